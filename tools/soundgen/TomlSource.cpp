/*
 * Gives typed, checked access to one parsed TOML file. The getters return a fallback when a key is
 * absent, but a present value of the wrong type or outside its range is an error. Such errors go
 * through Fail, which adds the path and line and throws ContentError, so callers can go on as if
 * the value were good.
 */
#include "soundgen/TomlSource.h"

#include <algorithm>
#include <sstream>

namespace soundgen {

TomlSource::TomlSource(const std::filesystem::path& path) : path_(path) {
  try {
    root_ = toml::parse_file(path.string());
  } catch (const toml::parse_error& error) {
    std::ostringstream text;
    text << path.string() << ":" << error.source().begin.line << ": " << error.description();
    throw ContentError(text.str());
  }
}

// Does not return. Callers rely on this when they dereference a pointer or optional right after
// the check.
void TomlSource::Fail(const toml::node& at, const std::string& message) const {
  std::ostringstream text;
  text << path_.string() << ":" << at.source().begin.line << ": " << message;
  throw ContentError(text.str());
}

// Catches misspelled keys, which would otherwise be ignored while the default quietly took effect.
void TomlSource::CheckKeys(const toml::table& table, std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : table) {
    if (std::find(known.begin(), known.end(), key.str()) == known.end())
      Fail(value, "unknown key '" + std::string(key.str()) + "'");
  }
}

double TomlSource::ToNumber(const toml::node& node, double min, double max) const {
  double value = 0.0;
  if (auto f = node.as_floating_point()) {
    value = f->get();
  } else if (auto i = node.as_integer()) {
    value = double(i->get());
  } else {
    Fail(node, "a number was expected");
  }
  // Both limits are themselves allowed.
  if (value < min || value > max) {
    std::ostringstream text;
    text << "value " << value << " is outside " << min << " .. " << max;
    Fail(node, text.str());
  }
  return value;
}

double TomlSource::Number(const toml::table& table, std::string_view key, double fallback, double min,
                          double max) const {
  const toml::node* node = table.get(key);
  // The fallback is returned as it is, without a range check.
  return node ? ToNumber(*node, min, max) : fallback;
}

std::string TomlSource::String(const toml::table& table, std::string_view key, std::string fallback) const {
  const toml::node* node = table.get(key);
  if (!node) return fallback;
  if (!node->is_string()) Fail(*node, "'" + std::string(key) + "' must be text");
  return node->as_string()->get();
}

std::string TomlSource::RequireString(const toml::table& table, std::string_view key) const {
  if (!table.get(key)) Fail(table, "'" + std::string(key) + "' is missing");
  return String(table, key, "");
}

bool TomlSource::Bool(const toml::table& table, std::string_view key, bool fallback) const {
  const toml::node* node = table.get(key);
  if (!node) return fallback;
  if (!node->is_boolean()) Fail(*node, "'" + std::string(key) + "' must be true or false");
  return node->as_boolean()->get();
}

const toml::table* TomlSource::Table(const toml::table& table, std::string_view key) const {
  const toml::node* node = table.get(key);
  if (!node) return nullptr;
  if (!node->is_table()) Fail(*node, "'" + std::string(key) + "' must be a table");
  return node->as_table();
}

Wave TomlSource::ReadWave(const toml::table& table, std::string_view fallback) const {
  const std::string name = String(table, "wave", std::string(fallback));
  const auto wave = WaveNamed(name);
  // The fallback must be a known wave name: the error path dereferences the "wave" entry, which
  // exists only if the file sets it.
  if (!wave) Fail(*table.get("wave"), "unknown wave '" + name + "'");
  return *wave;
}

FilterType TomlSource::ReadFilterType(const toml::table& table) const {
  const std::string name = String(table, "type", "lowpass");
  const auto type = FilterTypeNamed(name);
  if (!type) Fail(*table.get("type"), "unknown filter type '" + name + "'");
  return *type;
}

// Accepts three forms: a missing key gives a constant fallback, a single number a constant, and a
// list such as [[0, 200], [0.5, 800]] a curve through those points. The limits apply to the
// values, while times have their own range.
Curve TomlSource::ReadCurve(const toml::table& table, std::string_view key, CurveScale scale, float fallback, float min,
                            float max) const {
  const toml::node* node = table.get(key);
  if (!node) return Curve::Constant(fallback);
  if (!node->is_array()) return Curve::Constant(float(ToNumber(*node, min, max)));
  std::vector<Curve::Point> points;
  for (const toml::node& item : *node->as_array()) {
    const toml::array* pair = item.as_array();
    if (!pair || pair->size() != 2) Fail(item, "a curve point is [time, value]");
    const float time = float(ToNumber(*pair->get(0), 0.0, 600.0));
    const float value = float(ToNumber(*pair->get(1), min, max));
    // Equal times are allowed; only a step backwards is refused.
    if (!points.empty() && time < points.back().first) Fail(item, "curve times must not go back");
    points.emplace_back(time, value);
  }
  if (points.empty()) Fail(*node, "a curve needs at least one point");
  return Curve(std::move(points), scale);
}

}  // namespace soundgen
