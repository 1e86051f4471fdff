/*
 * Carries named figures between processes as plain text and words the verdict on each target.
 * Reading splits on blanks and stops at the first pair that does not parse, so names must hold no
 * spaces, and a file that cannot be opened gives an empty map.
 */
#include "BenchFigures.h"

#include <cstdio>
#include <fstream>

void WriteFigures(const std::string& path, const BenchFigures& figures)
{
    std::ofstream out(path);
    for (const auto& [name, value] : figures) {
        out << name << ' ' << value << '\n';
    }
}

BenchFigures ReadFigures(const std::string& path)
{
    BenchFigures figures;
    std::ifstream in(path);
    std::string name;
    double value = 0.0;
    while (in >> name >> value) {
        figures[name] = value;
    }
    return figures;
}

std::string TargetReport(const BenchFigures& figures, const Target& target)
{
    char line[256];
    const auto found = figures.find(target.figure);
    if (found == figures.end()) {
        std::snprintf(line, sizeof line, "  %-44s not measured (target %s %g %s)\n", target.name,
                      target.atMost ? "<=" : ">=", target.limit, target.unit);
        return line;
    }
    const double value = found->second;
    const bool met = target.atMost ? value <= target.limit : value >= target.limit;
    char verdict[64];
    if (met) {
        std::snprintf(verdict, sizeof verdict, "met");
    } else {
        // The miss is relative to the limit: 2.5 against at most 2 gives 25%, and 45 against at
        // least 60 also gives 25%. A value equal to the limit counts as met.
        const double miss = target.atMost ? (value / target.limit - 1.0) : (1.0 - value / target.limit);
        std::snprintf(verdict, sizeof verdict, "MISSED by %.0f%%", miss * 100.0);
    }
    std::snprintf(line, sizeof line, "  %-44s %10.3f %-4s (target %s %g %s): %s\n", target.name, value, target.unit,
                  target.atMost ? "<=" : ">=", target.limit, target.unit, verdict);
    return line;
}
