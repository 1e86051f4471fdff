/*
 * Loads, frees and plays the sound effects, driven by one table, kEntries, that ties each
 * SoundBank member to its file, volume and looping flag. Loading, freeing and the functions for
 * continuous sounds walk this table, so its order is also the order of the values in
 * ContinuousVolumes. The functions at the end take one entry and treat a null pointer as silence,
 * so callers need no check of their own, even after FreeSoundBank.
 */
#include "shell/SoundBank.h"

#include <algorithm>
#include <string>

#include "system/KSystem.h"

SoundBank soundBank;

namespace {

// A new sound needs a member, a row and a larger kSoundBankSize. Surplus rows do not compile, but
// a size raised without a row leaves a zeroed row with null pointers.
struct BankEntry {
    // A pointer to member: it names a field without an object, and soundBank.*entry.entry reaches
    // that field in the bank.
    Sound SoundBank::*entry;
    const char* file;
    int volume;  // bank volume; the continuous entries start at 0
    bool continuous;
};

// The load order.
constexpr BankEntry kEntries[kSoundBankSize] = {
    {&SoundBank::insectexplo, "insectexplo.wav", 70, false},
    {&SoundBank::simplealienhit, "simplealienhit.ogg", 70, false},
    {&SoundBank::explowolf, "explowolf.wav", 70, false},
    {&SoundBank::snakedead, "snakedead.ogg", 70, false},
    {&SoundBank::wavestart, "wavestart.ogg", 70, false},
    {&SoundBank::shot, "shot.wav", 50, false},
    {&SoundBank::fireballhit, "fireballhit.wav", 40, false},
    {&SoundBank::explowe, "explowe.ogg", 75, false},
    {&SoundBank::elephantevil, "elephantevil.ogg", 100, false},
    {&SoundBank::mante, "mante.wav", 75, false},
    {&SoundBank::mante80, "mante.wav", 80, false},
    {&SoundBank::killship, "killship.ogg", 50, false},
    {&SoundBank::firewolf, "firewolf.ogg", 75, false},
    {&SoundBank::eyegloup, "eyegloup.wav", 85, false},
    {&SoundBank::firesnake, "firesnake.wav", 50, false},
    {&SoundBank::laser, "laser.wav", 70, false},
    {&SoundBank::laserguntiny2, "laserguntiny2.ogg", 60, false},
    {&SoundBank::missile, "missile.ogg", 70, false},
    {&SoundBank::tir2, "tir2.ogg", 45, false},
    {&SoundBank::weirdxplo, "weirdxplo.ogg", 95, false},
    {&SoundBank::oeuf, "oeuf.wav", 65, false},
    {&SoundBank::alert, "alert.ogg", 80, false},
    {&SoundBank::worm, "worm.ogg", 80, false},
    {&SoundBank::flyshot, "flyshot.ogg", 60, false},
    {&SoundBank::birth, "birth.ogg", 70, false},
    {&SoundBank::teleport, "teleport.ogg", 80, false},
    {&SoundBank::gotbonus, "gotbonus.wav", 50, false},
    {&SoundBank::teleportback, "teleportback.ogg", 80, false},
    {&SoundBank::elephant, "elephant.ogg", 100, false},
    {&SoundBank::laserelph, "laserelph.ogg", 90, false},
    {&SoundBank::gameover, "gameover.ogg", 100, false},
    {&SoundBank::electric, "electric.wav", 0, true},
    {&SoundBank::pump, "pump.ogg", 0, true},
    {&SoundBank::beaming, "beaming.wav", 0, true},
    {&SoundBank::tchoo, "tchoo.wav", 0, true},
    {&SoundBank::fireball1, "fireball.wav", 40, false},
    {&SoundBank::fireball2, "fireball.wav", 40, false},
    {&SoundBank::fireball3, "fireball.wav", 40, false},
    {&SoundBank::octopus, "octopus.wav", 0, true},
    {&SoundBank::razorlaser, "razorlaser.ogg", 0, true},
    {&SoundBank::razor2, "razor2.ogg", 80, false},
};
// HoldContinuousSounds writes one value per continuous row into an array of this size, so a
// seventh such row without a larger count would write past its end.
static_assert(std::ranges::count_if(kEntries, &BankEntry::continuous) == kContinuousSoundCount);

Sound LoadEntry(const BankEntry& entry)
{
    const std::string path = std::string("data\\audio\\") + entry.file;
    auto sample = std::make_unique<KSample>();
    // The load volume is replaced by the bank volume at once.
    sample->Load(KSystem::MakePath(path.c_str()), entry.continuous ? 0 : 200, entry.continuous);
    sample->SetVolume(entry.volume);
    if (entry.continuous) {
        // Started only after the volume has been set to 0, so the loop begins unheard.
        sample->Play();
    }
    return sample;
}

}  // namespace

void LoadSoundBank()
{
    for (const BankEntry& entry : kEntries) {
        // The assignment destroys a sample already held, so a second load replaces the bank.
        soundBank.*entry.entry = LoadEntry(entry);
    }
}

void FreeSoundBank()
{
    for (const BankEntry& entry : kEntries) {
        (soundBank.*entry.entry).reset();
    }
}

void SilenceContinuousSounds()
{
    for (const BankEntry& entry : kEntries) {
        if (entry.continuous) {
            SetSoundVolume(soundBank.*entry.entry, 0);
        }
    }
}

// Each volume is read before it is set to 0. With the shield at 60 and the rest silent the result
// is {60, 0, 0, 0, 0, 0}, electric being the first continuous row. A second hold before the
// restore would read the zeros, so the first result is the one to keep.
ContinuousVolumes HoldContinuousSounds()
{
    ContinuousVolumes volumes{};
    auto held = volumes.begin();
    for (const BankEntry& entry : kEntries) {
        if (entry.continuous) {
            const Sound& sound = soundBank.*entry.entry;
            *held++ = sound ? sound->GetVolume() : 0;
            SetSoundVolume(sound, 0);
        }
    }
    return volumes;
}

void RestoreContinuousSounds(const ContinuousVolumes& volumes)
{
    auto held = volumes.begin();
    for (const BankEntry& entry : kEntries) {
        if (entry.continuous) {
            // Values are matched by position alone. The iterator also advances for an entry that
            // is not loaded, which keeps the following ones aligned.
            SetSoundVolume(soundBank.*entry.entry, *held++);
        }
    }
}

// The const covers only the pointer; the sample behind it is still changed by playing.
void PlaySound(const Sound& sound)
{
    if (sound) {
        sound->Play();
    }
}

void PlaySoundIfSilent(const Sound& sound)
{
    // Judged per entry, not per file: mante and mante80 share "mante.wav", yet one playing does
    // not hold back the other.
    if (sound && !sound->IsPlaying()) {
        sound->Play();
    }
}

void SetSoundVolume(const Sound& sound, int percent)
{
    if (sound) {
        sound->SetVolume(percent);
    }
}

bool IsSoundPlaying(const Sound& sound)
{
    return sound && sound->IsPlaying();
}

void StopSound(const Sound& sound)
{
    if (sound) {
        sound->Stop();
    }
}
