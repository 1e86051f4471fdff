/*
 * Plays a block of PCM from one OpenAL buffer attached to one source. Create uploads the data,
 * widening mono to two equal channels first, and gives back a voice only if each checked step
 * succeeded. Play, Stop and IsPlaying then act directly on the source, with no play state kept
 * here.
 */
#include "platform/openal/OpenAlSampleVoice.h"

#include <vector>

#include "platform/openal/OpenAlAudio.h"

namespace platform {

namespace {

// OpenAL pans a mono buffer across the speakers of a stereo device and loses about 4.5 dB on
// each; the same sound held as two equal channels reaches each speaker at its full level, as the
// stereo music does (and a mono device sums the two as it sums the music's).
PcmFormat StereoFormat(const PcmFormat& mono)
{
    PcmFormat stereo = mono;
    stereo.channels = 2;
    // The sizes must follow the channel count: 16-bit mono at 22050 Hz goes from 2 to 4 bytes per
    // block and from 44100 to 88200 per second.
    stereo.blockAlign = static_cast<uint16_t>(mono.blockAlign * 2);
    stereo.bytesPerSecond = mono.bytesPerSecond * 2;
    return stereo;
}

std::vector<uint8_t> BothChannels(const uint8_t* pcm, uint32_t size, uint16_t blockAlign)
{
    std::vector<uint8_t> stereo;
    stereo.reserve(size * 2u);
    // Writes each block twice, so samples A B become A A B B. blockAlign must not be 0, or the
    // loop would not advance.
    for (uint32_t at = 0; at + blockAlign <= size; at += blockAlign) {
        stereo.insert(stereo.end(), pcm + at, pcm + at + blockAlign);
        stereo.insert(stereo.end(), pcm + at, pcm + at + blockAlign);
    }
    return stereo;
}

}  // namespace

std::unique_ptr<OpenAlSampleVoice> OpenAlSampleVoice::Create(const PcmFormat& format,
                                                             const uint8_t* pcm, uint32_t size)
{
    if (size == 0) return nullptr;
    if (format.channels == 1) {
        const std::vector<uint8_t> stereo = BothChannels(pcm, size, format.blockAlign);
        // Recurses once, as the new format has two channels. The temporary vector may go
        // afterwards because alBufferData copies the data.
        return Create(StereoFormat(format), stereo.data(), static_cast<uint32_t>(stereo.size()));
    }
    std::unique_ptr<OpenAlSampleVoice> voice(new OpenAlSampleVoice);
    // Clears any earlier error so that the checks below see only these calls.
    alGetError();
    alGenBuffers(1, &voice->buffer);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alBufferData(voice->buffer, OpenAlFormat(format), pcm, static_cast<ALsizei>(size),
                 static_cast<ALsizei>(format.samplesPerSecond));
    alGenSources(1, &voice->source);
    // Also catches a failed alBufferData, as the error stays set until read. On an early return
    // the voice's destructor frees what was generated.
    if (alGetError() != AL_NO_ERROR) return nullptr;
    MakeFlatSource(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(voice->buffer));
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return voice;
}

OpenAlSampleVoice::~OpenAlSampleVoice()
{
    if (source) {
        alSourceStop(source);
        // OpenAL will not delete a buffer still attached to a source, so the source lets go of it
        // first.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    if (buffer) alDeleteBuffers(1, &buffer);
}

void OpenAlSampleVoice::Play(bool loop)
{
    // Goes back to the start, so Play on a sounding voice restarts it.
    alSourceRewind(source);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void OpenAlSampleVoice::Stop()
{
    alSourceStop(source);
}

void OpenAlSampleVoice::SetAttenuation(int hundredthsOfDb)
{
    alSourcef(source, AL_GAIN, OpenAlGain(hundredthsOfDb));
}

bool OpenAlSampleVoice::IsPlaying()
{
    // Preset so that a failed query reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void MakeFlatSource(ALuint source)
{
    // Relative to the listener, position zero stays at the listener wherever it moves.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

}  // namespace platform
