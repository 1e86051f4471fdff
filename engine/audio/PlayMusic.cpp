/*
 * Keeps one looping music track, replaced only when a different path is asked for.
 */
#include "audio/PlayMusic.h"

#include "audio/KSample.h"

MusicGlobals musicGlobals;

void PlayMusic(const char* path)
{
    if (musicGlobals.CurrentMusicPath == path) return;
    // Stored before opening, so a track that fails is not tried again on every call.
    musicGlobals.CurrentMusicPath = path;
    delete musicGlobals.CurrentMusic;
    musicGlobals.CurrentMusic = new KSample;
    musicGlobals.CurrentMusic->OpenStream(path);
    musicGlobals.CurrentMusic->SetVolume(100);
    musicGlobals.CurrentMusic->PlayStream(true);
}

void ReleaseMusic()
{
    delete musicGlobals.CurrentMusic;
    musicGlobals = MusicGlobals{};
}
