#include "platform/openal/OpenAlSampleVoice.h"

#include "platform/openal/OpenAlAudio.h"

namespace platform {

std::unique_ptr<OpenAlSampleVoice> OpenAlSampleVoice::Create(const PcmFormat& format,
                                                             const uint8_t* pcm, uint32_t size)
{
    if (size == 0) return nullptr;
    std::unique_ptr<OpenAlSampleVoice> voice(new OpenAlSampleVoice);
    alGetError();
    alGenBuffers(1, &voice->buffer);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alBufferData(voice->buffer, OpenAlFormat(format), pcm, static_cast<ALsizei>(size),
                 static_cast<ALsizei>(format.samplesPerSecond));
    alGenSources(1, &voice->source);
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
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    if (buffer) alDeleteBuffers(1, &buffer);
}

void OpenAlSampleVoice::Play(bool loop)
{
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
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void MakeFlatSource(ALuint source)
{
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

}  // namespace platform
