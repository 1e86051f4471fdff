/*
 * Pins down the lookup rules of KConfigFile, which searches the loaded bytes as text instead of
 * sorting lines into sections. A lookup goes to the first matching section header, then to the
 * first place after it where the key and an equals sign stand, and takes the value up to the CR LF
 * or the end of the data. Tests write a small file, open it and read it back through one ini
 * object, so a second Open also shows what is left of the first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "system/KConfigFile.h"

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = ::testing::TempDir() + "ini_" + name;
        // Binary mode keeps the line ends as given; the results differ between CR LF and LF alone.
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    // Returns what the buffer holds whether or not the key was found, so a failed lookup must
    // leave an empty string there. The size may be 512 at most, the length of the buffer.
    std::string Get(const char* section, const char* key, int size = 256)
    {
        char out[512];
        // Filled with a visible letter, so that a missing terminator shows as trailing z's.
        std::memset(out, 'z', sizeof out);
        found = ini.GetString(section, key, out, size);
        return out;
    }

    KConfigFile ini;
    bool found = false;
};

// Names of the longest length a lookup takes whole; the first section shares all but the
// last character of the second.
const std::string LongKey(255, 'k');
const std::string LongerKey(256, 'k');  // cut to 255 characters
// 255 characters like LongSection: a comparison that ignored the last one would stop at this
// section and answer near instead of long.
const std::string NearSection = std::string(254, 's') + "a";
const std::string LongSection(255, 's');

// XL1 stands after L1 here, as a key also matches the tail of a longer one and the first match
// wins.
const std::string Levels =
    "[Level1]\r\nL1=jungle\r\nXL1=wrong\r\nBlank = spaced \r\nEmpty=\r\nN=12abc\r\n"
    "[Level2]\r\nOnlyHere=two\r\nL1=second\r\n" + LongKey + "=v\r\n"
    "[" + NearSection + "]\r\nq=near\r\n"
    "[" + LongSection + "]\r\nq=long\r\n"
    "[Level1]\r\nLater=ignored\r\nLast=tail";

struct Lookup {
    const char* section;
    const char* key;
    bool found;
    const char* value;
};

TEST_F(ConfigFileTest, SubstringSearchRules)
{
    ASSERT_TRUE(ini.Open(Write("levels.ini", Levels).c_str()));
    const Lookup cases[] = {
        {"Level1", "L1", true, "jungle"},
        {"Level2", "L1", true, "second"},
        {"Level1", "OnlyHere", true, "two"},       // the key may lie in a later section
        {"Level2", "Later", true, "ignored"},
        {"Level1", "Blank ", true, " spaced "},     // blanks belong to the names and the value
        {"Level1", "Blank", false, ""},
        {"Level1", "Empty", true, ""},
        {"Level1", "Last", true, "tail"},           // the data ends right after the last value
        {"Level3", "L1", false, ""},
        {"level1", "L1", false, ""},                // case-sensitive
        {"Level1", "Missing", false, ""},
        {"Level2", LongKey.c_str(), true, "v"},
        {"Level2", LongerKey.c_str(), true, "v"},
        {NearSection.c_str(), "q", true, "near"},
        {LongSection.c_str(), "q", true, "long"},
    };
    for (const Lookup& c : cases) {
        EXPECT_EQ(Get(c.section, c.key), c.value) << c.section << "/" << c.key;
        // Checked after Get, which sets found anew on each call.
        EXPECT_EQ(found, c.found) << c.section << "/" << c.key;
    }
}

TEST_F(ConfigFileTest, KeyMatchesTheTailOfALongerKeyThatComesFirst)
{
    ASSERT_TRUE(ini.Open(Write("tail.ini", "[S]\r\nXL1=long\r\nL1=short\r\n").c_str()));
    // The search meets L1= inside XL1= before it reaches the line that begins with L1.
    EXPECT_EQ(Get("S", "L1"), "long");
}

TEST_F(ConfigFileTest, OnlyTheFirstSectionHeaderStartsTheSearch)
{
    ASSERT_TRUE(ini.Open(Write("twice.ini", "[A]\r\nk=1\r\n[B]\r\n[A]\r\nq=2\r\n").c_str()));
    EXPECT_EQ(ini.GetInt("A", "k"), 1);
    // The search from the first [A] runs on through [B] and the second [A] to reach q.
    EXPECT_EQ(ini.GetInt("A", "q"), 2);
    ASSERT_TRUE(ini.Open(Write("twice2.ini", "[B]\r\nk=1\r\n[A]\r\n[B]\r\nj=3\r\n").c_str()));
    EXPECT_EQ(ini.GetInt("A", "k"), 0);  // k comes before the first [A]
}

TEST_F(ConfigFileTest, LineFeedOnlyFilesRunValuesToTheEnd)
{
    ASSERT_TRUE(ini.Open(Write("lf.ini", "[S]\nk=abc\nother=1\n").c_str()));
    // Without a CR LF nothing ends the value, so it takes in the other line and the last line
    // feed.
    EXPECT_EQ(Get("S", "k"), "abc\nother=1\n");
    // Six bytes hold five characters and the terminator: a, b, c, the line feed and o.
    EXPECT_EQ(Get("S", "k", 6), "abc\no");
}

TEST_F(ConfigFileTest, ValuesAreCutToTheBuffer)
{
    const std::string forty(40, 'v');
    ASSERT_TRUE(ini.Open(Write("long.ini", "[S]\r\nk=" + forty + "\r\n").c_str()));
    // A shortened value still counts as found; 16 bytes leave room for 15 characters.
    EXPECT_EQ(Get("S", "k", 16), std::string(15, 'v'));
    EXPECT_TRUE(found);

    char out[4] = {'a', 'b', 'c', 'd'};
    EXPECT_FALSE(ini.GetString("S", "k", out, 1));
    EXPECT_EQ(out[0], 'a');  // a buffer of one byte is left alone
    EXPECT_FALSE(ini.GetString("S", "k", nullptr, 16));
}

TEST_F(ConfigFileTest, IntegersReadLikeAtoi)
{
    ASSERT_TRUE(ini.Open(Write("ints.ini",
                               "[S]\r\na=12abc\r\nb=abc\r\nc= -7\r\nd=+5\r\ne=99999999999\r\nf=0\r\n").c_str()));
    EXPECT_EQ(ini.GetInt("S", "a"), 12);
    EXPECT_EQ(ini.GetInt("S", "b"), 0);
    EXPECT_EQ(ini.GetInt("S", "c"), -7);
    EXPECT_EQ(ini.GetInt("S", "d"), 5);
    // Too large for 32 bits, so the result stays at the maximum, a case in which atoi itself
    // promises nothing.
    EXPECT_EQ(ini.GetInt("S", "e"), INT32_MAX);
    EXPECT_EQ(ini.GetInt("S", "f"), 0);
    // A missing key, text without digits and a stored 0 all read as 0, so GetInt alone can't tell
    // them apart.
    EXPECT_EQ(ini.GetInt("S", "missing"), 0);
}

TEST_F(ConfigFileTest, MissingAndEmptyFiles)
{
    EXPECT_FALSE(ini.GetString("S", "k", nullptr, 0));
    EXPECT_EQ(Get("S", "k"), "");
    EXPECT_FALSE(found);  // never opened

    ASSERT_TRUE(ini.Open(Write("good.ini", "[S]\r\nk=kept\r\n").c_str()));
    EXPECT_FALSE(ini.Open((::testing::TempDir() + "no_such.ini").c_str()));
    EXPECT_EQ(Get("S", "k"), "kept");  // a missing file keeps the older data

    // Fails like a missing file, but drops the data held before.
    EXPECT_FALSE(ini.Open(Write("empty.ini", "").c_str()));
    EXPECT_EQ(Get("S", "k"), "");  // an empty one leaves nothing
    EXPECT_FALSE(found);
    EXPECT_FALSE(ini.Open(nullptr));
}

TEST_F(ConfigFileTest, BytesAfterAZeroAreStillSearched)
{
    // The length is passed because the string would otherwise end at the zero byte: 5 + 1 + 2 + 7
    // + 2 = 17.
    ASSERT_TRUE(ini.Open(Write("zero.ini", std::string("[S]\r\n\0\r\nk=after\r\n", 17)).c_str()));
    EXPECT_EQ(Get("S", "k"), "after");
}

}  // namespace
