#pragma once

#include <string>
#include <vector>

// The subcommands of quorvex-level. Each takes its arguments after the subcommand's name and
// returns the process's exit code; messages go to standard error.
namespace leveltool {

int Compile(const std::vector<std::string>& arguments);
int Decompile(const std::vector<std::string>& arguments);
int Validate(const std::vector<std::string>& arguments);
int Preview(const std::vector<std::string>& arguments);
int Build(const std::vector<std::string>& arguments);

}  // namespace leveltool
