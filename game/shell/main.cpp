// The game's entry point: the real backends (SDL window with OpenGL, input, clock, dialogs; the
// sound card through OpenAL, or a silent virtual device without one), then the program.
#include "audio/AudioInstall.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/TopLevelFlow.h"

int main()
{
    platform::sdl::SdlPlatform machine;
    InstallAudioDevice();
    return RunProgram();
}
