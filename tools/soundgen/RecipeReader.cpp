/*
 * Builds a Recipe from a TOML file, going from the root settings to the effects chain and then to
 * one Layer per [[layer]] table. The table readers name the keys they know and then read values
 * with defaults and limits; an absent optional table leaves its struct's own defaults, which mean
 * off. Code after a failed check counts on Fail not returning, as it goes on to use the value just
 * tested.
 */
#include "soundgen/RecipeReader.h"

#include <cmath>
#include <sstream>

#include "soundgen/Pitch.h"
#include "soundgen/TomlSource.h"

namespace soundgen {

namespace {

constexpr float kMaxHz = 20000.0f;

Wobble ReadWobble(const TomlSource& source, const toml::table& parent, std::string_view key) {
  Wobble wobble;
  if (const toml::table* table = source.Table(parent, key)) {
    source.CheckKeys(*table, {"rate", "depth"});
    wobble.rate = float(source.Number(*table, "rate", 0.0, 0.0, 200.0));
    wobble.depth = float(source.Number(*table, "depth", 0.0, 0.0, 24.0));
  }
  return wobble;
}

FilterSweep ReadFilter(const TomlSource& source, const toml::table& parent) {
  FilterSweep filter;
  const toml::table* table = source.Table(parent, "filter");
  if (!table) return filter;
  source.CheckKeys(*table, {"type", "cutoff", "q"});
  filter.type = source.ReadFilterType(*table);
  // The presence of the table is what switches the filter on; the keys in it only shape it.
  filter.enabled = true;
  filter.cutoff = source.ReadCurve(*table, "cutoff", CurveScale::Logarithmic, 1000.0f, 10.0f, kMaxHz);
  filter.q = float(source.Number(*table, "q", 0.707, 0.1, 30.0));
  return filter;
}

// "g4:0.2 r:0.1 c5:0.4": notes and rests with their lengths in seconds.
std::vector<ToneNote> ReadTune(const TomlSource& source, const toml::table& table) {
  std::vector<ToneNote> notes;
  // The caller has checked that the key exists, so get cannot return null here.
  const toml::node& node = *table.get("notes");
  std::istringstream words(source.String(table, "notes", ""));
  std::string word;
  float time = 0.0f;
  while (words >> word) {
    const auto colon = word.find(':');
    if (colon == std::string::npos) source.Fail(node, "'" + word + "' is not note:seconds");
    float length = 0.0f;
    try {
      // stof throws both for text that is not a number and for a number outside the float range;
      // either ends in the same error.
      length = std::stof(word.substr(colon + 1));
    } catch (const std::exception&) {
      source.Fail(node, "'" + word + "' has no length");
    }
    const std::string name = word.substr(0, colon);
    // A rest adds no note and only moves the clock: in "g4:0.2 r:0.1 c5:0.4", g4 starts at 0 and
    // c5 at 0.3.
    if (name != "r") {
      const auto midi = ParseNoteName(name);
      if (!midi) source.Fail(node, "'" + name + "' is not a note");
      // For example, g4 is MIDI 67, about 392 Hz.
      notes.push_back({time, length, MidiToHz(*midi)});
    }
    time += length;
  }
  if (notes.empty()) source.Fail(node, "a tune needs at least one note");
  return notes;
}

Layer ReadLayer(const TomlSource& source, const toml::table& table) {
  // Keep this list in step with the keys read below when adding a setting.
  source.CheckKeys(table, {"wave", "pitch", "notes", "bend", "amp", "level", "start", "decay", "width", "voices",
                           "detune", "vibrato", "tremolo", "fm", "filter", "drive"});
  Layer layer;
  layer.wave = source.ReadWave(table, "sine");
  if (table.get("notes")) {
    if (table.get("pitch")) source.Fail(table, "a layer has either a pitch or notes");
    layer.notes = ReadTune(source, table);
  }
  // For a tune the key is known to be absent, so this only fills in the default, which goes
  // unused.
  layer.pitch = source.ReadCurve(table, "pitch", CurveScale::Logarithmic, 440.0f, 1.0f, kMaxHz);
  layer.bend = source.ReadCurve(table, "bend", CurveScale::Linear, 0.0f, -48.0f, 48.0f);
  layer.amp = source.ReadCurve(table, "amp", CurveScale::Linear, 1.0f, 0.0f, 1.0f);
  // Each note of a tune lasts as long as its envelope; one that does not fall silent would be cut.
  if (!layer.notes.empty() && layer.amp.At(layer.amp.EndTime()) != 0.0f)
    source.Fail(table, "the amp curve of a tune must end at 0");
  // Decibels become a linear factor: a level of -6 gives 10 to the power -0.3, about 0.5, and 0
  // gives 1.
  layer.gain = std::pow(10.0f, float(source.Number(table, "level", 0.0, -60.0, 12.0)) / 20.0f);
  layer.start = float(source.Number(table, "start", 0.0, 0.0, 60.0));
  layer.decay = float(source.Number(table, "decay", 0.0, 0.0, 60.0));
  layer.width = float(source.Number(table, "width", 0.5, 0.02, 0.98));
  layer.voices = int(source.Number(table, "voices", 1, 1, 8));
  layer.detune = float(source.Number(table, "detune", 0.0, 0.0, 1200.0));
  layer.vibrato = ReadWobble(source, table, "vibrato");
  layer.tremolo = ReadWobble(source, table, "tremolo");
  // Without the table the ratio stays 0, which is off; an empty table already turns modulation on,
  // with ratio 1 and index 1.
  if (const toml::table* fm = source.Table(table, "fm")) {
    source.CheckKeys(*fm, {"ratio", "index"});
    layer.fm.ratio = float(source.Number(*fm, "ratio", 1.0, 0.01, 32.0));
    layer.fm.index = source.ReadCurve(*fm, "index", CurveScale::Linear, 1.0f, 0.0f, 50.0f);
  }
  layer.filter = ReadFilter(source, table);
  layer.drive = float(source.Number(table, "drive", 0.0, 0.0, 50.0));
  return layer;
}

void ReadEffects(const TomlSource& source, const toml::table& table, Recipe& recipe) {
  source.CheckKeys(table, {"drive", "filter", "echo", "reverb"});
  recipe.drive = float(source.Number(table, "drive", 0.0, 0.0, 50.0));
  recipe.filter = ReadFilter(source, table);
  // A missing echo or reverb table leaves its mix at 0, while a table without a mix key gets 0.3
  // or 0.2.
  if (const toml::table* echo = source.Table(table, "echo")) {
    source.CheckKeys(*echo, {"time", "feedback", "mix"});
    recipe.echo.time = float(source.Number(*echo, "time", 0.1, 0.001, 2.0));
    recipe.echo.feedback = float(source.Number(*echo, "feedback", 0.3, 0.0, 0.95));
    recipe.echo.mix = float(source.Number(*echo, "mix", 0.3, 0.0, 1.0));
  }
  if (const toml::table* reverb = source.Table(table, "reverb")) {
    source.CheckKeys(*reverb, {"room", "damping", "mix"});
    recipe.reverb.room = float(source.Number(*reverb, "room", 0.5, 0.0, 1.0));
    recipe.reverb.damping = float(source.Number(*reverb, "damping", 0.5, 0.0, 1.0));
    recipe.reverb.mix = float(source.Number(*reverb, "mix", 0.2, 0.0, 1.0));
  }
}

}  // namespace

Recipe ReadRecipe(const std::filesystem::path& path) {
  const TomlSource source(path);
  const toml::table& root = source.Root();
  source.CheckKeys(root, {"file", "length", "loop", "crossfade", "peak", "loudness", "bank_volume", "effects", "layer"});
  Recipe recipe;
  recipe.name = path.stem().string();
  recipe.file = source.String(root, "file", "");
  if (!root.get("length")) source.Fail(root, "'length' is missing");
  // Must be read before the crossfade, whose upper limit is half of it: a 2 second recipe allows
  // at most 1 second.
  recipe.length = float(source.Number(root, "length", 0.0, 0.01, 30.0));
  recipe.loop = source.Bool(root, "loop", false);
  recipe.crossfade = float(source.Number(root, "crossfade", 0.05, 0.001, recipe.length / 2));
  recipe.peakDb = float(source.Number(root, "peak", -1.0, -30.0, -0.1));
  // Set only when the key is there, so that having no loudness target stays distinct from any
  // value.
  if (root.contains("loudness")) recipe.loudnessDb = float(source.Number(root, "loudness", -12.0, -30.0, -1.0));
  recipe.bankVolume = int(source.Number(root, "bank_volume", -1, -1, 100));
  if (const toml::table* effects = source.Table(root, "effects")) ReadEffects(source, *effects, recipe);
  // get_as gives null both for a missing key and for one that is not an array, so one check covers
  // these and the empty list.
  const toml::array* layers = root.get_as<toml::array>("layer");
  if (!layers || layers->empty()) source.Fail(root, "a recipe needs at least one [[layer]]");
  for (const toml::node& node : *layers) {
    if (!node.is_table()) source.Fail(node, "a layer must be a table");
    recipe.layers.push_back(ReadLayer(source, *node.as_table()));
  }
  return recipe;
}

}  // namespace soundgen
