#include "platform/Platform.h"

namespace platform {

Backends& Current()
{
    static Backends backends;
    return backends;
}

}  // namespace platform
