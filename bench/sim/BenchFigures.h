#pragma once

#include <map>
#include <string>

// Named figures that benchmark children hand back to the parent through a small text file, one
// "name value" line each.
using BenchFigures = std::map<std::string, double>;

void WriteFigures(const std::string& path, const BenchFigures& figures);
BenchFigures ReadFigures(const std::string& path);

// A figure against its target: "met" or "missed by N%".
struct Target {
    const char* name;     // what is measured
    const char* figure;   // the key in the figures
    const char* unit;
    double limit;
    bool atMost;  // true: the figure must stay at or below the limit; false: at or above
};

// One line per target: the figure, its target and whether it is met (and by how much not).
std::string TargetReport(const BenchFigures& figures, const Target& target);
