// quorvex-level: the level tool.
//
//   quorvex-level compile FILE.toml OUT [--data DIR]      a level (.lev) or dive path (.spl)
//   quorvex-level decompile FILE OUT.toml|- [--data DIR]  back to text that compiles to the same bytes
//   quorvex-level validate FILE... [--data DIR]           levels, dive paths (text or binary), route.toml
//   quorvex-level preview FILE... --out PNG [--data DIR]  one level, or dive paths side by side
//   quorvex-level build --content DIR --data DIR [--review DIR]
//                                                         every route and dive path into the data folder
//
// DIR of --data is the game's data folder (default: the one beside this program); the alien
// pictures there give the aliens their sizes.

#include <cstdio>
#include <string>
#include <vector>

#include "Preview.h"
#include "Commands.h"

namespace {

constexpr const char* kUsage = "usage: quorvex-level compile FILE.toml OUT [--data DIR]\n"
                               "       quorvex-level decompile FILE OUT.toml|- [--data DIR]\n"
                               "       quorvex-level validate FILE... [--data DIR]\n"
                               "       quorvex-level preview FILE... --out PNG [--data DIR]\n"
                               "       quorvex-level build --content DIR --data DIR [--review DIR]\n";

int Dispatch(const std::string& command, const std::vector<std::string>& arguments)
{
    if (command == "compile") {
        return leveltool::Compile(arguments);
    }
    if (command == "decompile") {
        return leveltool::Decompile(arguments);
    }
    if (command == "validate") {
        return leveltool::Validate(arguments);
    }
    if (command == "preview") {
        return leveltool::Preview(arguments);
    }
    if (command == "build") {
        return leveltool::Build(arguments);
    }
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 1 ? 2 : argc), argv + argc);
    const int code = Dispatch(argc > 1 ? argv[1] : "", arguments);
    leveltool::ReleaseTextCaches();
    return code;
}
