/*
 * Gives the tests a simulator run inside their own process and a temporary folder that removes
 * itself.
 */
#include "SimFixture.h"

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

std::string TestRouteData()
{
    return QUORVEX_SIM_TEST_DATA;
}

SimResult RunSim(std::initializer_list<std::string> arguments)
{
    std::vector<const char*> argv = {"quorvex-sim"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    SimResult result;
    const std::optional<sim::SimOptions> options =
        sim::ParseOptions(static_cast<int>(argv.size()), argv.data(), result.problem);
    // Refused options leave the reason in problem, while code and summary keep their initial
    // values.
    if (!options) {
        return result;
    }
    sim::SimRunner runner(*options);
    result.code = runner.Run();
    result.summary = runner.Summary();
    result.problem = runner.Problem();
    return result;
}

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    // The random number keeps tests that run at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("quorvex-sim-test-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(folder, ignored);
}

void ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    // Binary mode keeps line endings as given, and the temporary stream closes the file before the
    // call returns.
    std::ofstream(folder / name, std::ios::binary) << text;
}

std::string ScratchFolder::Read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(folder / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
