// "data\sprites\sprites.ini" and the alien pictures it names, read with the game's INI rules
// (a value runs to the carriage return; keys are found by plain search from the section).

#include "DecodedPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's lookup: first "[section]", then the first "key=" after it, value up to CR.
std::optional<std::string> Lookup(const std::string& ini, const std::string& section,
                                  const std::string& key)
{
    const size_t start = ini.find("[" + section + "]");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const size_t at = ini.find(key + "=", start);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const size_t value = at + key.size() + 1;
    return ini.substr(value, ini.find('\r', value) - value);
}

class SpriteCatalogue : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ini = ReadAll(DataFile("data\\sprites\\sprites.ini"));
        for (int n = 1; n <= 150; ++n) {
            const auto name = Lookup(ini, "ALIENSGFX", "A" + std::to_string(n));
            if (!name) {
                break;
            }
            pictures[n] = DecodeGamePath("data\\sprites\\" + *name);
        }
    }
    static std::string ini;
    static std::map<int, DecodedPicture> pictures;
};

std::string SpriteCatalogue::ini;
std::map<int, DecodedPicture> SpriteCatalogue::pictures;

TEST_F(SpriteCatalogue, LinesEndWithCarriageReturnLineFeed)
{
    ASSERT_FALSE(ini.empty());
    for (size_t i = 0; i < ini.size(); ++i) {
        if (ini[i] == '\n') {
            ASSERT_TRUE(i > 0 && ini[i - 1] == '\r') << "bare line feed at byte " << i;
        }
    }
    EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");
}

TEST_F(SpriteCatalogue, NamesPictures1To36EachATargaWithAlpha)
{
    // The kinds, the spawners, the fade and the boss use pictures 1 to 36.
    ASSERT_EQ(pictures.size(), 36u);
    for (const auto& [n, p] : pictures) {
        EXPECT_GT(p.width, 0) << "picture " << n << " does not decode";
        EXPECT_TRUE(p.hasAlpha) << "picture " << n;
        EXPECT_EQ(Pixel(p, 0, 0)[3], 0) << "picture " << n << " should have a clear corner";
    }
}

TEST_F(SpriteCatalogue, SizesFitTheOffsetsTheGameUses)
{
    // Kinds 8 and 9 shoot from their centre at +60; the boss's muzzle circle is about
    // (+90, +90) and its trunks end at +187; small aliens are 30 to 50 pixels.
    for (int n : {15, 16}) {
        EXPECT_NEAR(pictures[n].width, 124, 6) << n;
        EXPECT_NEAR(pictures[n].height, 120, 4) << n;
    }
    for (int n = 33; n <= 36; ++n) {
        EXPECT_EQ(pictures[n].width, 203);
        EXPECT_EQ(pictures[n].height, 200);
    }
    for (int n : {1, 2, 11, 12, 13, 18, 19, 20, 21, 27}) {
        EXPECT_GE(std::min(pictures[n].width, pictures[n].height), 30) << n;
        EXPECT_LE(std::max(pictures[n].width, pictures[n].height), 50) << n;
    }
}

TEST_F(SpriteCatalogue, BossTrunksEndWhereTheLaserCurtainsStart)
{
    // At rest the boss is drawn turned by 180 degrees: screen (x + 52, y + 187) is picture
    // (203 - 52, 200 - 187), and the same on the other side.
    const DecodedPicture& boss = pictures[33];
    for (int screenX : {52, 151}) {
        EXPECT_GT(Pixel(boss, 203 - screenX, 200 - 187)[3], 200) << screenX;
    }
}

TEST_F(SpriteCatalogue, AnimationFramesDiffer)
{
    const std::pair<int, int> runs[] = {{1, 2}, {3, 6}, {7, 9}, {20, 21}, {22, 24}, {29, 31}, {33, 36}};
    for (const auto& [first, last] : runs) {
        for (int a = first; a <= last; ++a) {
            for (int b = a + 1; b <= last; ++b) {
                EXPECT_NE(pictures[a].rgba, pictures[b].rgba) << "pictures " << a << " and " << b;
            }
        }
    }
}

TEST_F(SpriteCatalogue, EveryKindLooksDifferent)
{
    // The first picture of each kind: its outline or its colouring must set it apart.
    const int firstPictures[] = {10, 11, 12, 13, 7, 3, 15, 16, 14, 1, 17, 20, 18, 19, 22, 27, 25, 26, 29, 32, 33};
    auto mean = [](const DecodedPicture& p, int c) {
        double sum = 0;
        double weight = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            sum += p.rgba[i + c] * p.rgba[i + 3];
            weight += p.rgba[i + 3];
        }
        return sum / weight / 255.0;
    };
    for (int a : firstPictures) {
        for (int b : firstPictures) {
            if (a >= b) {
                continue;
            }
            const DecodedPicture& pa = pictures[a];
            const DecodedPicture& pb = pictures[b];
            if (pa.width != pb.width || pa.height != pb.height) {
                continue;
            }
            int maskDiff = 0;
            for (size_t i = 3; i < pa.rgba.size(); i += 4) {
                maskDiff += (pa.rgba[i] > 128) != (pb.rgba[i] > 128);
            }
            double colourDiff = 0;
            for (int c = 0; c < 3; ++c) {
                colourDiff += std::abs(mean(pa, c) - mean(pb, c));
            }
            EXPECT_TRUE(maskDiff > pa.width * pa.height / 10 || colourDiff > 0.15)
                << "pictures " << a << " and " << b << " look alike";
        }
    }
}

TEST_F(SpriteCatalogue, KindsTwoToTwentyTwoHaveHitPoints)
{
    for (int kind = 2; kind <= 22; ++kind) {
        ASSERT_TRUE(Lookup(ini, "SPRITES", "SP" + std::to_string(kind))) << kind;
        const auto life = Lookup(ini, "SPRITES", "LIFE" + std::to_string(kind));
        ASSERT_TRUE(life) << kind;
        EXPECT_GT(std::stoi(*life), 0) << kind;
    }
    EXPECT_FALSE(Lookup(ini, "SPRITES", "SP23"));
    // Every behaviour phase of the heavy aliens must be reachable from their starting life.
    EXPECT_GT(std::stoi(*Lookup(ini, "SPRITES", "LIFE8")), 600);
    EXPECT_GE(std::stoi(*Lookup(ini, "SPRITES", "LIFE9")), 800);
    EXPECT_GE(std::stoi(*Lookup(ini, "SPRITES", "LIFE22")), 1700);
}

}  // namespace
