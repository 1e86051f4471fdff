#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "RunSummary.h"
#include "SimRunner.h"

// The test route's data folder in the build tree (see TestData.h).
std::string TestRouteData();

// What one in-process run of the runner gave.
struct SimResult {
    sim::ExitCode code = sim::exitError;
    sim::RunSummary summary;
    std::string problem;
};

// Runs the runner in this process with these command-line arguments (after the program name).
SimResult RunSim(std::initializer_list<std::string> arguments);

// A file name of its own in a fresh temporary folder, removed with the folder at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path folder;
};
