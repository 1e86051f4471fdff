#pragma once

#include <stdexcept>
#include <string>

namespace leveltool {

// A content file the tool cannot use. The message names the file and, where there is one, the
// line and the field: "content/levels/eagle/01.toml:14: wave[2].aliens[5].kind: unknown kind".
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace leveltool
