/*
 * Checks how key bindings are written to text and read back, first on strings alone and then
 * through controls.ini on disk. The string tests compare whole binding tables, so a slot that
 * changed by accident fails as well as one that was misread. The file tests work on the global
 * controlBindings, which the fixture sets back to the defaults afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "player/ControlBindings.h"
#include "shell/ControlsFile.h"

namespace {

// The defaults with some slots changed.
ControlBindings DefaultsWith(std::initializer_list<std::tuple<Action, int, KKey>> changes)
{
    // Slots are set directly, with no clearing of the same key elsewhere. An expected table in
    // which a key moves must therefore empty the old slot itself, as the case with Up does by
    // giving MoveUp NoKey.
    ControlBindings bindings = DefaultBindings();
    for (const auto& [action, slot, key] : changes)
        bindings.At(action, slot) = key;
    return bindings;
}

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    // Every line gets CR LF, the last one too, so cases can be joined to other text without
    // running together.
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

TEST(ControlsFileText, WrittenTextReadsBackAsItWas)
{
    ControlBindings bindings = DefaultBindings();
    BindKey(bindings, Action::Fire, 0, KKey::NumpadAdd);
    BindKey(bindings, Action::MoveUp, 1, KKey::W);
    BindKey(bindings, Action::Pause, 0, KKey::Space);
    const std::string text = FormatControls(bindings);
    EXPECT_EQ(ParseControls(text), bindings);
    EXPECT_NE(text.find("[keys]\r\n"), std::string::npos);
    EXPECT_NE(text.find("fire1=Keypad +\r\n"), std::string::npos);
    EXPECT_NE(text.find("up2=W\r\n"), std::string::npos);
    // An unbound slot is still written, as a key with an empty value.
    EXPECT_NE(text.find("giveup2=\r\n"), std::string::npos);
    // Looks at the character before every LF, so a single bare LF anywhere in the text fails.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << "line end at " << at;
}

// Whatever a file holds, it loads what it can and defaults the rest, key by key, and no key ends
// up bound twice.
TEST(ControlsFileText, DamagedOrForeignFilesFallBackKeyByKey)
{
    // The value is 102400 letters long, so it names no key. The fire2 line after it must still be
    // read, which shows that the long line is skipped whole.
    const std::string longLine = "fire1=" + std::string(100 * 1024, 'Q');
    std::string junk(4096, '\0');
    // 131 is odd, so the bytes run through all 256 values before repeating, 16 times in 4096
    // bytes. The junk thus holds zero bytes, line ends, brackets and equals signs.
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 131 + 7) % 256);
    // An empty value clears a second key but leaves a first key at its default. When two entries
    // name the same key, the earlier one keeps it and the later action falls back to its default.
    // With fire1=Up and shield1=Up, Fire gets Up, Shield keeps its default, and MoveUp, whose
    // default was Up, ends with no first key.
    const struct {
        const char* what;
        std::string text;
        ControlBindings expected;
    } cases[] = {
        {"empty", "", DefaultBindings()},
        {"a hand-written file", Lines({"[keys]", "fire1 = F", "  shield2=Right Ctrl  ", "; a comment", "up1=w"}),
         DefaultsWith({{Action::Fire, 0, KKey::F}, {Action::Shield, 1, KKey::RightControl}, {Action::MoveUp, 0, KKey::W}})},
        {"only LF line ends", "[keys]\nfire1=F\npause1=Q\n",
         DefaultsWith({{Action::Fire, 0, KKey::F}, {Action::Pause, 0, KKey::Q}})},
        {"unknown actions", Lines({"[keys]", "jump1=J", "fire3=K", "fire=L", "=M", "fire1"}), DefaultBindings()},
        {"unknown key names", Lines({"[keys]", "fire1=Spacebar", "fire2=Shift", "up1=Up Arrow"}), DefaultBindings()},
        {"outside the section", Lines({"fire1=F", "[other]", "fire2=G", "[keys]", "fire2=H"}),
         DefaultsWith({{Action::Fire, 1, KKey::H}})},
        {"an empty second key", Lines({"[keys]", "fire2=", "fire1="}), DefaultsWith({{Action::Fire, 1, NoKey}})},
        {"one key for two actions", Lines({"[keys]", "fire1=Up", "shield1=Up"}),
         DefaultsWith({{Action::Fire, 0, KKey::Up}, {Action::MoveUp, 0, NoKey}})},
        {"a duplicate whose default is free", Lines({"[keys]", "fire1=Q", "shield1=Q"}),
         DefaultsWith({{Action::Fire, 0, KKey::Q}})},
        {"the later of two entries", Lines({"[keys]", "fire1=Q", "fire1=R"}), DefaultsWith({{Action::Fire, 0, KKey::R}})},
        {"a 100 KB line", Lines({"[keys]", longLine.c_str(), "fire2=J"}), DefaultsWith({{Action::Fire, 1, KKey::J}})},
        {"binary junk", junk, DefaultBindings()},
        {"junk around good lines", junk + "\r\n[keys]\r\npause1=Tab\r\n" + junk,
         DefaultsWith({{Action::Pause, 0, KKey::Tab}})},
    };
    for (const auto& c : cases) {
        const ControlBindings read = ParseControls(c.text);
        EXPECT_EQ(read, c.expected) << c.what;
        // Counts each key over every action and both slots, independently of the expected table,
        // so a mistake in a case's expectation cannot hide a key bound twice.
        for (int code = 0; code < KKeyCount; ++code) {
            int bound = 0;
            for (const auto& keys : read.keys)
                for (KKey key : keys)
                    bound += key == static_cast<KKey>(code);
            EXPECT_LE(bound, 1) << c.what << ": " << KKeyName(static_cast<KKey>(code));
        }
    }
}

class ControlsFileTest : public ShellFixture {
protected:
    // The bindings outlive the test, and the destructor runs even when an assertion ends the test
    // early, so later tests still start from the defaults.
    ~ControlsFileTest() override { controlBindings = DefaultBindings(); }
};

TEST_F(ControlsFileTest, LoadsAHandWrittenFileBesideThePreferences)
{
    // Plain LF line ends and a single entry, as an editor might leave them; all other slots must
    // come out as defaults.
    WriteBytes("controls.ini", {'[', 'k', 'e', 'y', 's', ']', '\n', 'f', 'i', 'r', 'e', '1', '=', 'F', '\n'});
    LoadControls();
    EXPECT_EQ(controlBindings, DefaultsWith({{Action::Fire, 0, KKey::F}}));
}

TEST_F(ControlsFileTest, WithoutAFileTheDefaultsStay)
{
    LoadControls();
    EXPECT_EQ(controlBindings, DefaultBindings());
}

TEST_F(ControlsFileTest, SavedBindingsLoadAgain)
{
    BindKey(controlBindings, Action::Shield, 0, KKey::Tab);
    ASSERT_TRUE(SaveControls());
    const std::vector<unsigned char> saved = ReadBytes("controls.ini");
    EXPECT_EQ(std::string(saved.begin(), saved.end()), FormatControls(controlBindings));
    // Puts the defaults back in memory, so the Tab found after loading can only have come from the
    // file.
    controlBindings = DefaultBindings();
    LoadControls();
    EXPECT_EQ(controlBindings.At(Action::Shield, 0), KKey::Tab);
}

}  // namespace
