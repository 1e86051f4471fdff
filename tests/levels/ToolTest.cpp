/*
 * Runs the real level tool as a separate process through the shell and judges it by exit code,
 * error output and the files it leaves. Most tests write a variant of one good level into a
 * scratch folder, run one or more commands on it and check that a refusal leaves no output and
 * harms no earlier file. Exit code 0 means success, 1 refused content or a failed write, 2 a wrong
 * command line. The last test calls the preview directly and looks at a pixel of the picture.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Canvas.h"
#include "ContentFiles.h"
#include "Preview.h"
#include "TestLevels.h"
#include "session/LevelFile.h"

using namespace leveltool;

namespace {

// A level that passes every check, on a straight path along y 300.
const char* const kLevel = R"(name = "Straight"
timeline_start = 300
[[wave]]
path = [ { from = [-60, 300], c1 = [200, 300], c2 = [600, 300], to = [860, 300] } ]
aliens = [ { kind = "dart", at = [200, 100] }, { kind = "moth", at = [300, 100] } ]
)";

// The exit code stays -1 when the process did not end by itself, a value that no test expects.
struct ToolRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the level tool with its standard error caught.
ToolRun Tool(const ScratchFolder& scratch, const std::string& arguments)
{
    // Lies in the scratch folder and is overwritten by each run, so it counts when a test counts
    // the files there.
    const std::filesystem::path errors = scratch.Path() / "stderr.txt";
    // The arguments go to the shell as they are. Callers must quote paths, and may add
    // redirections such as >/dev/full.
    const std::string command =
        std::string("'") + QUORVEX_LEVEL_TOOL + "' " + arguments + " 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Single quotes keep spaces and backslashes as they are; the path itself must not contain a single
// quote.
std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// Begins with a space so that it can be appended to a command, even after a redirection, which the
// shell takes out of the arguments wherever it stands.
const std::string kData = std::string(" --data '") + QUORVEX_DATA_DIR + "'";

TEST(LevelTool, CompilesAndDecompilesToTheSameBytes)
{
    const ScratchFolder scratch;
    const auto text = scratch.Write("straight.toml", kLevel);
    const auto binary = scratch.Path() / "straight.lev";
    const auto back = scratch.Path() / "back.toml";
    const auto again = scratch.Path() / "again.lev";
    ASSERT_EQ(Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData).exitCode, 0);
    EXPECT_EQ(std::filesystem::file_size(binary), kLevelFileSize);
    ASSERT_EQ(Tool(scratch, "decompile " + Quoted(binary) + " " + Quoted(back) + kData).exitCode, 0);
    ASSERT_EQ(Tool(scratch, "compile " + Quoted(back) + " " + Quoted(again) + kData).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(binary), ReadFileBytes(again));
}

TEST(LevelTool, RefusesBrokenTextNamingItsLineAndWritesNothing)
{
    const ScratchFolder scratch;
    std::string broken = kLevel;
    broken.replace(broken.find("\"moth\""), 6, "\"mouth\"");
    const auto text = scratch.Write("broken.toml", broken);
    const auto binary = scratch.Path() / "broken.lev";
    const ToolRun run = Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("broken.toml:5: wave[1].aliens[2].kind: unknown kind \"mouth\""),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(binary));
}

TEST(LevelTool, RefusesALevelThatFailsItsChecks)
{
    const ScratchFolder scratch;
    std::string late = kLevel;
    // The wave would start at clock value 300 + 80 - 500 = -120. Later waves have smaller values,
    // so this one lies beyond the -1 at which the clock stops. The finding names the [[wave]]
    // line, not the 'start' line inserted after it.
    late.replace(late.find("[[wave]]\n"), 9, "[[wave]]\nstart = 500\n");
    const auto text = scratch.Write("late.toml", late);
    const auto binary = scratch.Path() / "late.lev";
    const ToolRun validate = Tool(scratch, "validate " + Quoted(text) + kData);
    EXPECT_EQ(validate.exitCode, 1);
    EXPECT_NE(validate.errors.find("late.toml:3: wave 1: error: the level clock stops at -1"),
              std::string::npos)
        << validate.errors;
    // Compile applies the same check before it writes, so a level that validate rejects does not
    // become a file.
    EXPECT_EQ(Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(binary));
}

// A whole number beyond 2^53 does not survive the level file's 64-bit float: it is refused,
// naming file, line and field, where it used to compile into a file that decompile could not
// write back. Large numbers that the field does hold come back exactly.
TEST(LevelTool, RefusesNumbersTheLevelFileCannotHold)
{
    const ScratchFolder scratch;
    // Both lie between neighbouring doubles: 2^63 - 1 would be stored as 2^63, and -(2^53 + 1) as
    // -2^53.
    for (const char* value : {"9223372036854775807", "-9007199254740993"}) {
        std::string huge = kLevel;
        huge.replace(huge.find("c1 = [200, 300]"), 15, std::string("c1 = [") + value + ", 300]");
        const auto text = scratch.Write("huge.toml", huge);
        const auto binary = scratch.Path() / "huge.lev";
        const ToolRun run = Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData);
        EXPECT_EQ(run.exitCode, 1) << value;
        EXPECT_NE(run.errors.find("huge.toml:4: wave[1].path[1].c1: outside what the level file holds"),
                  std::string::npos)
            << value << ": " << run.errors;
        EXPECT_FALSE(std::filesystem::exists(binary)) << value;
    }
    // 2^53 is the last of the whole numbers that a double holds without gaps, and the other two
    // are written as floating-point numbers.
    for (const char* value : {"9007199254740992", "9.223372036854775808e18", "-1e300"}) {
        std::string large = kLevel;
        // Placed in spare0, so the path keeps its shape and the large value does not disturb the
        // checks on it.
        large.replace(large.find("to = [860, 300] }"), 17, std::string("to = [860, 300], spare0 = ") + value + " }");
        const auto text = scratch.Write("large.toml", large);
        const auto binary = scratch.Path() / "large.lev";
        ASSERT_EQ(Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData).exitCode, 0) << value;
        // The dash sends the text to standard output, where it is dropped; the exit code and the
        // errors are what counts here.
        const ToolRun back = Tool(scratch, "decompile " + Quoted(binary) + " - >/dev/null" + kData);
        EXPECT_EQ(back.exitCode, 0) << value << ": " << back.errors;
    }
}

// Output that cannot be written is a failure: the tool says so and exits 1, and a file written
// before stays whole (new files go through a temporary file renamed over the old one).
TEST(LevelTool, AWriteThatFailsIsAFailure)
{
    const ScratchFolder scratch;
    const auto text = scratch.Write("straight.toml", kLevel);
    const auto binary = scratch.Path() / "straight.lev";
    ASSERT_EQ(Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData).exitCode, 0);
    const std::vector<std::byte> before = ReadFileBytes(binary);

    // Every write to /dev/full fails as if the disk had no room. The good file from the step
    // before is only the input here.
    const ToolRun full = Tool(scratch, "decompile " + Quoted(binary) + " - >/dev/full" + kData);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.errors.find("standard output: cannot be written"), std::string::npos) << full.errors;

    // A disk that fills up: no file may grow past 64 KB.
    const std::string limited = "(ulimit -f 64; trap '' XFSZ; '" + std::string(QUORVEX_LEVEL_TOOL) + "' compile " +
                                Quoted(text) + " " + Quoted(binary) + kData + ")";
    // Called without the helper, since the limit and the trap must be set in the same shell that
    // starts the tool. Ignoring XFSZ is inherited by the tool: the write then returns an error
    // that it can report, where the signal would otherwise kill it. The limit is far below the
    // 238120 bytes of a level, so the write cannot complete.
    const int status = std::system(limited.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadFileBytes(binary), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
        ++files;
    EXPECT_EQ(files, 3) << "the text, the level and the captured errors: no temporary left";
}

// A level file longer than 238120 bytes loads in the game, which reads only those: validate
// warns and does not fail.
TEST(LevelTool, ValidateWarnsOfBytesPastALevelsEnd)
{
    const ScratchFolder scratch;
    const auto text = scratch.Write("straight.toml", kLevel);
    const auto binary = scratch.Path() / "long.lev";
    ASSERT_EQ(Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData).exitCode, 0);
    // Appends a single byte, so the level in front of it stays valid and the warning is the one
    // thing to report.
    std::ofstream(binary, std::ios::binary | std::ios::app) << 'x';
    ASSERT_EQ(std::filesystem::file_size(binary), kLevelFileSize + 1);
    const ToolRun run = Tool(scratch, "validate " + Quoted(binary) + kData);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("long.lev: warning: 1 bytes after the level's 238120 are ignored"), std::string::npos)
        << run.errors;
}

// A route whose level path would lead out of the data folder is refused before anything of the
// last build is removed or written over.
TEST(LevelTool, BuildChecksEveryOutputBeforeTouchingAny)
{
    const ScratchFolder scratch;
    const std::filesystem::path content = scratch.Path() / "content";
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::create_directories(data);
    // The build needs pictures but must write into the scratch folder, so only the sprites are
    // linked in from the real data.
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEX_DATA_DIR) / "sprites", data / "sprites");
    scratch.Write("content/levels/music.toml", "jungle = 'data\\audio\\jungle.ogg'\n");
    const std::string level = "fire_rarity = 500\ndive_limit = 1\nscene = \"jungle\"\nscroll = 1\n";
    scratch.Write("content/levels/eagle/route.toml", "ini = 'data\\levels\\eagle\\levels.ini'\n"
                                                     "[[level]]\nfile = \"01-straight.toml\"\n" + level +
                                                     "[[level]]\nfile = \"..\\\\..\\\\x.toml\"\n" + level);
    scratch.Write("content/levels/eagle/01-straight.toml", kLevel);
    // On a system with forward slashes this is one odd file name inside the eagle folder. The
    // content file thus exists, and the refusal must come from where its output would go, not from
    // a missing input.
    scratch.Write("content/levels/eagle/..\\..\\x.toml", kLevel);
    std::filesystem::create_directories(content / "kamikaze");
    // One good dive path, so the missing kamikaze folder at the end shows that valid parts were
    // not written either.
    std::filesystem::copy_file(std::filesystem::path(QUORVEX_CONTENT_DIR) / "kamikaze" / "00-plunge.toml",
                               content / "kamikaze" / "00-plunge.toml");
    // The first level is valid and would be written to this very path, so a build that worked
    // level by level would already have replaced or removed it.
    const auto old = scratch.Write("data/levels/eagle/01-straight.lev", "the last build's level");

    const ToolRun run = Tool(scratch, "build --content " + Quoted(content) + " --data " + Quoted(data));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("route.toml:9: level[2].file: the level file"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(data / "levels" / "eagle" / "levels.ini"));
    EXPECT_FALSE(std::filesystem::exists(data / "kamikaze"));
}

// A missing argument, an unknown option and an unknown command. Code 2 sets them apart from
// content that was read and refused, which gives 1.
TEST(LevelTool, WrongUseIsAnErrorOfItsOwn)
{
    const ScratchFolder scratch;
    EXPECT_EQ(Tool(scratch, "compile only-one-file.toml").exitCode, 2);
    EXPECT_EQ(Tool(scratch, "preview x.toml --colour red").exitCode, 2);
    EXPECT_EQ(Tool(scratch, "fly").exitCode, 2);
}

TEST(LevelPreview, DrawsEachWavePathInItsColour)
{
    const ScratchFolder scratch;
    const CompiledLevel compiled = CompileLevel(kLevel, UniformPictures());
    const auto png = scratch.Path() / "straight.png";
    PreviewLevel(*compiled.level, UniformPictures(), LevelNotes{"test", {}, false}, png);
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.string().c_str());
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so this comes before any use of the image.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1580);
    // 600 pixels of screen and a margin of 170 above and below.
    EXPECT_EQ(cairo_image_surface_get_height(image), 940);
    // A point of the path, away from its arrows: (150, 300) on the screen, 170 pixels of margin.
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Rows are stride bytes apart, which may be more than the width times 4.
    const int stride = cairo_image_surface_get_stride(image);
    // Cairo keeps a pixel as one 32-bit number in the machine's byte order with red in bits 16 to
    // 23, so it is read whole and then shifted. The point lies at column 320, row 470 of the
    // picture.
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + (170 + 300) * stride + (170 + 150) * 4);
    const Colour wave = WaveColour(0);
    // The tolerance of 0.2, about 51 of 255 steps, leaves room for the line being blended with
    // what lies beneath it.
    EXPECT_NEAR(((pixel >> 16) & 0xFF) / 255.0, wave.r, 0.2);
    EXPECT_NEAR(((pixel >> 8) & 0xFF) / 255.0, wave.g, 0.2);
    EXPECT_NEAR((pixel & 0xFF) / 255.0, wave.b, 0.2);
    cairo_surface_destroy(image);
}

}  // namespace
