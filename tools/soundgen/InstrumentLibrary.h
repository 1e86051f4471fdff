#pragma once
// What every score plays with: the synthesiser instruments of one shared file and the drum
// kit, whose hits are sound recipes rendered once and reused. One library for all the music
// keeps the tracks in one style.

#include <filesystem>
#include <map>
#include <string>

#include "soundgen/Instrument.h"
#include "soundgen/Sound.h"

namespace soundgen {

struct InstrumentLibrary {
  std::map<std::string, Instrument> instruments;
  std::map<std::string, Sound> drums;
};

// instrumentsFile holds [instrument.NAME] tables; every recipe in kitFolder is a drum named
// after its file.
InstrumentLibrary ReadInstrumentLibrary(const std::filesystem::path& instrumentsFile,
                                        const std::filesystem::path& kitFolder);

}  // namespace soundgen
