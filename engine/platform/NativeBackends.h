#pragma once

#include <memory>

// The machine's own backends one at a time, for the code that picks them itself rather than
// taking the whole set (sdl/SdlPlatform.h, win32/Win32Platform.h): the audio installation and the
// simulation runner's watch window. Linux has SDL and OpenAL Soft behind them
// (sdl/SdlNativeBackends.cpp), Windows its own interfaces (win32/Win32NativeBackends.cpp).
namespace platform {

class AudioDevice;
class Clock;
class Renderer;
class Window;

// The sound card; its Open fails when the machine has none.
std::unique_ptr<AudioDevice> MakeSoundCard();
std::unique_ptr<Window> MakeNativeWindow();
// The OpenGL renderer, finding its entry points through the native window's GL.
std::unique_ptr<Renderer> MakeNativeRenderer();
// The machine's steady millisecond clock.
std::unique_ptr<Clock> MakeNativeClock();

}  // namespace platform
