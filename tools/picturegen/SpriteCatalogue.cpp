// "data\sprites\sprites.ini": the pictures of the sprite catalogue (section ALIENSGFX, written
// from the alien picture list) followed by the kinds and their hit points (section SPRITES,
// copied from content/sprites/life.ini, where the level designer tunes them).

#include "Art.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace picturegen {

namespace {

// The source lines without their line ends; blank lines dropped.
std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The game stops reading at the first missing SP number and finds keys by plain substring
// search, so the section must start with its header and number its kinds from 2 without gaps.
void CheckLifeSection(const std::vector<std::string>& lines, const std::filesystem::path& path)
{
    if (lines.empty() || lines[0] != "[SPRITES]") {
        throw std::runtime_error(path.string() + ": must start with [SPRITES]");
    }
    int expected = 2;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string sp = "SP" + std::to_string(expected) + "=";
        const std::string life = "LIFE" + std::to_string(expected) + "=";
        if (line.rfind(sp, 0) == 0) {
            continue;
        }
        if (line.rfind(life, 0) == 0) {
            ++expected;
            continue;
        }
        throw std::runtime_error(path.string() + ": line " + std::to_string(i + 1) +
                                 " should be " + sp + "... or " + life + "...");
    }
}

}  // namespace

void WriteSpriteCatalogue(Output& out)
{
    std::ostringstream ini;
    ini << "[ALIENSGFX]\r\n";
    int expected = 1;
    for (const AlienPicture& p : AlienPictures()) {
        if (p.number != expected++) {
            throw std::runtime_error("alien pictures are not numbered without gaps");
        }
        ini << "A" << p.number << "=" << p.file << "\r\n";
    }
    const std::filesystem::path lifePath = out.Dirs().content / "sprites" / "life.ini";
    const std::vector<std::string> lines = ReadLines(lifePath);
    CheckLifeSection(lines, lifePath);
    ini << "\r\n";
    for (const std::string& line : lines) {
        ini << line << "\r\n";
    }
    out.Text("data\\sprites\\sprites.ini", ini.str());
}

}  // namespace picturegen
