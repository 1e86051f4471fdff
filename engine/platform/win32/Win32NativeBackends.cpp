/*
 * Factories that give portable code the Windows sound, window, renderer and clock behind their
 * abstract interfaces. Each call makes a new object owned by the caller; the renderer gets
 * WglProcAddress to look up its GL functions.
 */
#include "platform/NativeBackends.h"

#include "platform/gl/GlRenderer.h"
#include "platform/win32/PerformanceClock.h"
#include "platform/win32/Win32Window.h"
#include "platform/win32/WglProcAddress.h"
#include "platform/win32/XAudio2Audio.h"

namespace platform {

std::unique_ptr<AudioDevice> MakeSoundCard()
{
    return std::make_unique<win32::XAudio2Audio>();
}

std::unique_ptr<Window> MakeNativeWindow()
{
    return std::make_unique<win32::Win32Window>();
}

std::unique_ptr<Renderer> MakeNativeRenderer()
{
    return std::make_unique<gl::GlRenderer>(win32::WglProcAddress);
}

std::unique_ptr<Clock> MakeNativeClock()
{
    return std::make_unique<win32::PerformanceClock>();
}

}  // namespace platform
