#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace picturegen {

// The words of the generated screens, read from content/pictures/texts.toml.
class ScreenTexts {
public:
    // Reads the file; throws std::runtime_error naming the file and line on a syntax error.
    explicit ScreenTexts(const std::filesystem::path& contentFolder);

    // "section.key"; throws std::runtime_error when it is missing.
    const std::string& Get(const std::string& key) const;
    const std::vector<std::string>& Lines(const std::string& key) const;

private:
    std::filesystem::path path;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<std::string>> lists;
};

}  // namespace picturegen
