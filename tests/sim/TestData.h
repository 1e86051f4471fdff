#pragma once

#include <filesystem>
#include <string>

// A data folder for the simulation tests: the real pictures, sounds and sprite catalogue (linked
// from the game's data folder), with a short test route of three levels, the same on all three
// routes, and four dive paths, all written with the game's own level codec. The levels are small
// but use the behaviours the autopilot must handle: plain and aimed fire, dives, a tractor beam,
// a laser ray, bonuses and a heavy turret that holds its level open.
//
// Returns false with the reason when the folder cannot be written.
bool WriteTestData(const std::filesystem::path& dataFolder, const std::filesystem::path& gameData,
                   std::string& error);
