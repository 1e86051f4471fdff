#pragma once

#include <memory>
#include <string>

#include "AlienPictures.h"
#include "TomlReader.h"
#include "session/LevelModel.h"

// The text form of a dive path: the path of one layer record, drawn as offsets from the place
// where the dive begins (so it starts at [0, 0]):
//
//     path = [
//         { from = [0, 0], c1 = [0, 120], c2 = [-160, 260], to = [-120, 420] },
//         { c2 = [40, 700], to = [60, 760] },
//     ]
//
// The game reads only the path; "aliens" and "fields" (as in a level wave) exist so that any
// layer record can be written as text and back.
namespace leveltool {

// True when the document is a dive path (a path and no waves).
bool IsDivePathText(const TomlDocument& document);

// Throws a ContentError naming the file, line and field of the first problem.
std::unique_ptr<LevelLayer> ReadDivePathText(const TomlDocument& document, const AlienPictures& pictures);

std::string DivePathText(const LevelLayer& path, const AlienPictures& pictures);

}  // namespace leveltool
