#pragma once

struct Alien;

// The final boss (kind 22): its phases while in state 3, and its drawing.
void UpdateFinalBoss(Alien& alien);
void DrawFinalBoss(Alien& alien);
