// The game's entry point on Windows: the Win32 backends (window with WGL, input, clock, dialogs;
// the sound card through XAudio2, or a silent virtual device without one), then the program.
#include "audio/AudioInstall.h"
#include "platform/win32/Win32Platform.h"
#include "shell/TopLevelFlow.h"

int main()
{
    platform::win32::Win32Platform machine;
    InstallAudioDevice();
    return RunProgram();
}
