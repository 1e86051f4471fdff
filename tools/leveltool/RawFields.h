#pragma once

#include <string>

#include "TomlReader.h"
#include "session/LevelModel.h"

// Every stored field of the level records by its model name, for the values the text's own
// keys do not express: editor data, the spare words, anything a foreign file holds. The
// decompiler writes the fields where a record differs from what the compiler would make of the
// text, and the compiler applies them last, so that a decompiled file compiles to the same
// bytes. The level text shows them as "fields = { width = 40, editorData = "0a0b" }".
namespace leveltool {

// "{ name = value, ... }" for every field whose bits differ from the reference; "" when none.
std::string RawFieldsText(const Alien& actual, const Alien& reference);
std::string RawFieldsText(const LevelLayer& actual, const LevelLayer& reference);
std::string RawFieldsText(const LevelData& actual, const LevelData& reference);

// Sets the record's fields named in the table; unknown names and unfit values are errors.
void ReadRawFields(const TableReader& fields, Alien& alien);
void ReadRawFields(const TableReader& fields, LevelLayer& layer);
void ReadRawFields(const TableReader& fields, LevelData& level);

}  // namespace leveltool
