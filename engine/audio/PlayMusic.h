#pragma once

#include <string>

class KSample;

// The one music track of the game. Screens that want silence delete CurrentMusic and set it to
// null themselves; the path stays, so asking again for the same track then changes nothing.
struct MusicGlobals {
    KSample* CurrentMusic = nullptr;
    std::string CurrentMusicPath;
};

extern MusicGlobals musicGlobals;

// Switches the music to the track at this absolute path, looping at the object's full volume.
// Asking for the track already asked for (same path, same case) lets it play on. A track that
// cannot be played leaves the music silent.
void PlayMusic(const char* path);

// Ends the music for good at teardown: its stream stopped and joined, and the path forgotten.
void ReleaseMusic();
