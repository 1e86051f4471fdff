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

struct ToolRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the level tool with its standard error caught.
ToolRun Tool(const ScratchFolder& scratch, const std::string& arguments)
{
    const std::filesystem::path errors = scratch.Path() / "stderr.txt";
    const std::string command =
        std::string("'") + QUORVEX_LEVEL_TOOL + "' " + arguments + " 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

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
    late.replace(late.find("[[wave]]\n"), 9, "[[wave]]\nstart = 500\n");
    const auto text = scratch.Write("late.toml", late);
    const auto binary = scratch.Path() / "late.lev";
    const ToolRun validate = Tool(scratch, "validate " + Quoted(text) + kData);
    EXPECT_EQ(validate.exitCode, 1);
    EXPECT_NE(validate.errors.find("late.toml:3: wave 1: error: the level clock stops at -1"),
              std::string::npos)
        << validate.errors;
    EXPECT_EQ(Tool(scratch, "compile " + Quoted(text) + " " + Quoted(binary) + kData).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(binary));
}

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
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1580);
    EXPECT_EQ(cairo_image_surface_get_height(image), 940);
    // A point of the path, away from its arrows: (150, 300) on the screen, 170 pixels of margin.
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + (170 + 300) * stride + (170 + 150) * 4);
    const Colour wave = WaveColour(0);
    EXPECT_NEAR(((pixel >> 16) & 0xFF) / 255.0, wave.r, 0.2);
    EXPECT_NEAR(((pixel >> 8) & 0xFF) / 255.0, wave.g, 0.2);
    EXPECT_NEAR((pixel & 0xFF) / 255.0, wave.b, 0.2);
    cairo_surface_destroy(image);
}

}  // namespace
