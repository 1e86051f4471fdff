#pragma once

#include <array>
#include <memory>

#include "audio/KSample.h"

// Every sound effect of the game, loaded once at start-up and freed at exit. An entry is named
// after its file in "data\audio\"; a missing file leaves a silent entry. The continuous entries
// loop from start-up at volume 0: their users raise the volume to make them heard.
using Sound = std::unique_ptr<KSample>;

struct SoundBank {
    Sound insectexplo;
    Sound simplealienhit;
    Sound explowolf;
    Sound snakedead;
    Sound wavestart;
    Sound shot;
    Sound fireballhit;
    Sound explowe;
    Sound elephantevil;
    Sound mante;      // "mante.wav" at 75: enemy bullet hits
    Sound mante80;    // "mante.wav" at 80: insect deaths
    Sound killship;
    Sound firewolf;
    Sound eyegloup;
    Sound firesnake;
    Sound laser;
    Sound laserguntiny2;
    Sound missile;
    Sound tir2;
    Sound weirdxplo;
    Sound oeuf;
    Sound alert;
    Sound worm;
    Sound flyshot;
    Sound birth;
    Sound teleport;
    Sound gotbonus;
    Sound teleportback;
    Sound elephant;
    Sound laserelph;
    Sound gameover;
    Sound electric;  // continuous: the shield
    Sound pump;      // continuous: tentacles draining
    Sound beaming;   // continuous: the tractor beam
    Sound tchoo;     // continuous: the beam weapon
    Sound fireball1;
    Sound fireball2;
    Sound fireball3;
    Sound octopus;     // continuous: tentacles out
    Sound razorlaser;  // continuous: the laser hum
    Sound razor2;
};

extern SoundBank soundBank;

constexpr int kSoundBankSize = 41;

// Builds the bank in its load order (needs the audio device chosen first).
void LoadSoundBank();
// Destroys every entry.
void FreeSoundBank();

// Sets every continuous entry to volume 0.
void SilenceContinuousSounds();

// The continuous entries' own volumes, in load order: a screen that interrupts the play holds
// them silent and gives them back, since some users raise a volume only while it grows.
constexpr int kContinuousSoundCount = 6;
using ContinuousVolumes = std::array<int, kContinuousSoundCount>;
ContinuousVolumes HoldContinuousSounds();
void RestoreContinuousSounds(const ContinuousVolumes& volumes);

// Plays from the start; nothing for an entry that is not loaded.
void PlaySound(const Sound& sound);
// Plays only when the same sample is not already playing.
void PlaySoundIfSilent(const Sound& sound);
void SetSoundVolume(const Sound& sound, int percent);
bool IsSoundPlaying(const Sound& sound);
void StopSound(const Sound& sound);
