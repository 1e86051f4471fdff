/*
 * Builds the library in two stages: the instruments are parsed from one TOML file into plain
 * settings, and the drum recipes of a folder are rendered to finished sounds straight away.
 * ReadInstrument fills one Instrument, handing envelopes to ReadAdsr and the filter to ReadFilter.
 * Settings whose table is left out keep the defaults of the Instrument struct.
 */
#include "soundgen/InstrumentLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "soundgen/EffectRenderer.h"
#include "soundgen/RecipeReader.h"
#include "soundgen/TomlSource.h"

namespace soundgen {

namespace {

// The fallback values repeat the member defaults of Adsr, so an empty table and an absent one give
// the same envelope. A default changed in one place has to be changed in the other.
Adsr ReadAdsr(const TomlSource& source, const toml::table& table) {
  source.CheckKeys(table, {"attack", "decay", "sustain", "release"});
  Adsr adsr;
  adsr.attack = float(source.Number(table, "attack", 0.005, 0.0, 10.0));
  adsr.decay = float(source.Number(table, "decay", 0.2, 0.0, 20.0));
  adsr.sustain = float(source.Number(table, "sustain", 1.0, 0.0, 1.0));
  adsr.release = float(source.Number(table, "release", 0.1, 0.0, 10.0));
  return adsr;
}

void ReadFilter(const TomlSource& source, const toml::table& table, Instrument& instrument) {
  source.CheckKeys(table, {"type", "cutoff", "keytrack", "env", "q"});
  instrument.filterType = source.ReadFilterType(table);
  // The presence of a filter table is what switches the filter on; there is no key for it.
  instrument.filterOn = true;
  instrument.cutoff = float(source.Number(table, "cutoff", 2000.0, 20.0, 20000.0));
  instrument.keytrack = float(source.Number(table, "keytrack", 0.0, 0.0, 1.5));
  instrument.envAmount = float(source.Number(table, "env", 0.0, 0.0, 20000.0));
  instrument.q = float(source.Number(table, "q", 0.707, 0.1, 20.0));
}

Instrument ReadInstrument(const TomlSource& source, const std::string& name, const toml::table& table) {
  source.CheckKeys(table, {"oscillators", "amp", "filter", "filter_env", "vibrato", "fm", "drive", "level"});
  Instrument instrument;
  instrument.name = name;
  const toml::array* oscillators = table.get_as<toml::array>("oscillators");
  // The loop below dereferences the pointer, so this relies on Fail not returning. A missing key
  // and a value that is not an array both give a null pointer here.
  if (!oscillators || oscillators->empty()) source.Fail(table, "an instrument needs its oscillators");
  for (const toml::node& node : *oscillators) {
    if (!node.is_table()) source.Fail(node, "an oscillator is a table");
    const toml::table& osc = *node.as_table();
    source.CheckKeys(osc, {"wave", "semitones", "detune", "level", "width"});
    // The values follow the field order of VoiceOscillator, so reordering that struct would mix
    // them up. This level is a linear factor, unlike the instrument's own, which is in dB.
    instrument.oscillators.push_back(
        {source.ReadWave(osc, "saw"), float(source.Number(osc, "semitones", 0.0, -36.0, 36.0)),
         float(source.Number(osc, "detune", 0.0, -100.0, 100.0)), float(source.Number(osc, "level", 1.0, 0.0, 4.0)),
         float(source.Number(osc, "width", 0.5, 0.02, 0.98))});
  }
  if (const toml::table* amp = source.Table(table, "amp")) instrument.amp = ReadAdsr(source, *amp);
  if (const toml::table* filter = source.Table(table, "filter")) ReadFilter(source, *filter, instrument);
  // A filter envelope without a filter table is read but has no effect, because Play consults it
  // only when filterOn is set.
  if (const toml::table* env = source.Table(table, "filter_env")) instrument.filterEnv = ReadAdsr(source, *env);
  if (const toml::table* vibrato = source.Table(table, "vibrato")) {
    source.CheckKeys(*vibrato, {"rate", "depth", "delay"});
    // These fallbacks count only once a vibrato table exists. Without one the depth stays 0, and
    // Play skips vibrato.
    instrument.vibratoRate = float(source.Number(*vibrato, "rate", 5.0, 0.0, 20.0));
    instrument.vibratoDepth = float(source.Number(*vibrato, "depth", 0.1, 0.0, 2.0));
    instrument.vibratoDelay = float(source.Number(*vibrato, "delay", 0.2, 0.0, 5.0));
  }
  if (const toml::table* fm = source.Table(table, "fm")) {
    source.CheckKeys(*fm, {"ratio", "index", "decay"});
    // A ratio above 0 is how Play knows that FM is on, so the lower bound here is 0.01 rather than
    // 0. The bound on decay likewise keeps Play's division by fmDecay off zero.
    instrument.fmRatio = float(source.Number(*fm, "ratio", 1.0, 0.01, 32.0));
    instrument.fmIndex = float(source.Number(*fm, "index", 1.0, 0.0, 20.0));
    instrument.fmDecay = float(source.Number(*fm, "decay", 1.0, 0.001, 60.0));
  }
  instrument.drive = float(source.Number(table, "drive", 0.0, 0.0, 20.0));
  // Converts dB to a linear factor: 0 gives 1, and -6 gives about 0.5.
  instrument.gain = std::pow(10.0f, float(source.Number(table, "level", 0.0, -40.0, 12.0)) / 20.0f);
  return instrument;
}

}  // namespace

InstrumentLibrary ReadInstrumentLibrary(const std::filesystem::path& instrumentsFile,
                                        const std::filesystem::path& kitFolder) {
  InstrumentLibrary library;
  const TomlSource source(instrumentsFile);
  source.CheckKeys(source.Root(), {"instrument"});
  const toml::table* instruments = source.Table(source.Root(), "instrument");
  if (!instruments) source.Fail(source.Root(), "no [instrument.NAME] tables");
  for (const auto& [key, node] : *instruments) {
    if (!node.is_table()) source.Fail(node, "an instrument is a table");
    library.instruments[std::string(key.str())] = ReadInstrument(source, std::string(key.str()), *node.as_table());
  }
  std::vector<std::filesystem::path> kit;
  for (const auto& entry : std::filesystem::directory_iterator(kitFolder))
    if (entry.path().extension() == ".toml") kit.push_back(entry.path());
  // A directory is listed in no particular order; sorting makes the recipes render in the same
  // order on each run. The file name without its extension becomes the name by which a track asks
  // for the drum.
  std::sort(kit.begin(), kit.end());
  for (const auto& path : kit) library.drums[path.stem().string()] = RenderRecipe(ReadRecipe(path));
  return library;
}

}  // namespace soundgen
