#pragma once
// One parsed content file and the typed look-ups the readers share. Every error names the
// file and line, and unknown keys are errors too, so a misspelt field never goes unnoticed.

#include <toml++/toml.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "soundgen/Curve.h"
#include "soundgen/Filter.h"
#include "soundgen/Oscillator.h"

namespace soundgen {

struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TomlSource {
 public:
  explicit TomlSource(const std::filesystem::path& path);

  const toml::table& Root() const { return root_; }
  const std::filesystem::path& Path() const { return path_; }

  [[noreturn]] void Fail(const toml::node& at, const std::string& message) const;

  void CheckKeys(const toml::table& table, std::initializer_list<std::string_view> known) const;
  double Number(const toml::table& table, std::string_view key, double fallback, double min, double max) const;
  std::string String(const toml::table& table, std::string_view key, std::string fallback) const;
  std::string RequireString(const toml::table& table, std::string_view key) const;
  bool Bool(const toml::table& table, std::string_view key, bool fallback) const;
  const toml::table* Table(const toml::table& table, std::string_view key) const;
  Wave ReadWave(const toml::table& table, std::string_view fallback) const;
  FilterType ReadFilterType(const toml::table& table) const;
  // A number (constant) or an array of [time, value] pairs with rising times.
  Curve ReadCurve(const toml::table& table, std::string_view key, CurveScale scale, float fallback, float min,
                  float max) const;

 private:
  double ToNumber(const toml::node& node, double min, double max) const;

  std::filesystem::path path_;
  toml::table root_;
};

}  // namespace soundgen
