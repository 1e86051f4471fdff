#include "platform/openal/QuietAudioLibraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace platform {

namespace {

// ALSA's error handler: file, line, function, error and a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL loads ALSA itself; loaded here first, it is the same library, and the handler stays.
void QuietAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
}

}  // namespace

void QuietAudioLibraries()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (std::getenv("ALSOFT_LOGLEVEL"))
        return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    QuietAlsa();
}

}  // namespace platform
