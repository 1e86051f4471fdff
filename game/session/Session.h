#pragma once

#include <cstdint>

// One play-through of a route: from level 1 until the route is complete, the player leaves at
// the game-over screen or the window is closed. The session owns the player ship and the
// playfield (session.playerShip, session.playfield) while it runs.

// The whole session: BeginSession, RunSessionFrame until it reports the end, EndSession.
void RunSession(int16_t route);

// The steps of RunSession, for a caller that drives the frames itself (the simulation runner).
// BeginSession returns false when the route's first level could not start (the route names
// none): then no frame is run, and EndSession is still to be called. RunSessionFrame runs one
// whole frame, ending with KDisplay::FlipBackBuffer, and returns false once the session is over
// (the frame that ended it has run; EndSession is still to be called).
bool BeginSession(int16_t route);
bool RunSessionFrame();
void EndSession();

// The next level: levelNumber + 1, started at once.
void AdvanceLevel();

// Keeps the ship's score as the best of the current route and difficulty when it beats it.
void RecordBestScore();

// One frame of the level title's slide (and its drawing).
void UpdateLevelTitle();

// One frame of the score text (and its drawing).
void DrawScoreText();
