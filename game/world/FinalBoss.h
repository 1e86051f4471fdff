#pragma once

struct Alien;

// The final boss (kind 22). Its phase lives in actionTimer and moves on with its hit points:
// entry and sweep (1000), trunk lasers (900), ricochet (800), ghost behind an escort (700),
// return to the centre (600), rise and fall (599), bouncing spin (590), a last turn (500) and
// trunk lasers for the rest of the fight (300). Between some phases it flies to a new place
// like any other alien and carries on there.
void UpdateFinalBoss(Alien& boss);
void DrawFinalBoss(Alien& boss, float angle);

// One shot from the boss's rotating muzzle every period + 1 calls (one counter for all calls).
void SpinShot(const Alien& boss, float period);

// A fresh kind-8 escort flying in from above, in the first free slot of the level (slot 0 of
// every layer, then slot 1, and so on); nothing when every slot is taken.
void SpawnEscort();
