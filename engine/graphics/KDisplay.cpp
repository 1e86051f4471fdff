/*
 * Opens the game window with its renderer, runs the end of each frame and keeps the quit flag.
 * CreateGameWindow must succeed before frames are flipped; it records in displayState what the
 * window and driver can do, and the static queries read it from there. FlipBackBuffer presents,
 * pumps events and paces the loop. Events and RequestQuit only raise the quit flag, so loops have
 * to poll IsQuitRequested themselves.
 */
#include "graphics/KDisplay.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "graphics/FramePacing.h"
#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "system/KSystem.h"

DisplayState displayState;

namespace {

platform::Backends& Machine()
{
    return platform::Current();
}

std::string Lower(const char* text)
{
    std::string lower(text ? text : "");
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Shows what went wrong while setting up the context; true when it is ready.
bool ReportContext(platform::WindowResult result)
{
    switch (result) {
    case platform::WindowResult::Ok:
        return true;
    case platform::WindowResult::NoPixelFormat:
        KSystem::ShowError("Could not initialize openGL", "Please install your video drivers");
        KSystem::ShowError("Could not select fixel format", "OpenGl error : video drivers probably missing.");
        return false;
    case platform::WindowResult::ContextFailed:
        KSystem::ShowError("Could not create openGL Context", "OpenGl error");
        return false;
    case platform::WindowResult::MakeCurrentFailed:
        KSystem::ShowError("Could not make  openGL Context", "OpenGl error");
        return false;
    // Gives no message; CreateGameWindow already returns on this result before asking here.
    case platform::WindowResult::WindowFailed:
        break;
    }
    return false;
}

}  // namespace

KDisplay::KDisplay()
{
    // Constructing a KDisplay is what lowers the quit flag again, since the destructor leaves it
    // raised.
    displayState.quitRequested = false;
    KSystem::InitPaths();
}

KDisplay::~KDisplay()
{
    KControls::ShowMouse();
    platform::Backends& machine = Machine();
    if (displayState.windowOpen) {
        // The renderer stops while its window still exists. Both calls are skipped when
        // CreateGameWindow did not get as far as setting windowOpen.
        machine.renderer->Stop();
        machine.window->Close();
    }
    displayState.windowOpen = false;
    displayState.quitRequested = true;
}

bool KDisplay::CreateGameWindow(int16_t width, int16_t height, int16_t bpp, bool windowed, const char* title)
{
    platform::Backends& machine = Machine();
    displayState.width = width;
    displayState.height = height;
    KGraphic::SetScreenSize(width, height, bpp);

    platform::WindowRequest request;
    request.width = width;
    request.height = height;
    request.windowed = windowed;
    request.title = title ? title : "";
    const platform::WindowOpenResult opened = machine.window->Open(request);
    // Leaves before the controls are initialised, as there is no window for them.
    if (opened.result == platform::WindowResult::WindowFailed)
        return false;
    KControls::Initialize();
    if (!ReportContext(opened.result))
        return false;
    displayState.windowHoldsFrame = opened.windowHoldsFrame;
    if (!machine.renderer->Start(width, height, opened.windowHoldsFrame)) {
        ReportContext(platform::WindowResult::ContextFailed);
        // Closed here because windowOpen is still false, so the destructor would not do it.
        machine.window->Close();
        return false;
    }
    displayState.windowOpen = true;

    const platform::RendererInfo info = machine.renderer->Info();
    displayState.hasTextureRectangle = ExtensionsHaveTextureRectangle(info.extensions.c_str());
    displayState.hasSwapControl = machine.window->SetSwapInterval(1);
    // Repeated now that the renderer has started, so the filter reset inside SetScreenSize is also
    // made on a running renderer.
    KGraphic::SetScreenSize(width, height, bpp);
    KControls::Initialize();
    KSystem::InitPaths();

    KGraphic::SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    KGraphic::SetView(0.0f, 0.0f, 0.0f, 1.0f, true);
    // Shows one black frame before returning. This already pumps events and may block while the
    // window is in the background, so a quit can be pending when creation succeeds.
    FlipBackBuffer(true);
    // Both signs must agree: the window has to report an accelerated visual, and the driver's
    // names must not be those of a software renderer.
    displayState.accelerated =
        opened.acceleratedVisual && !IsSoftwareRenderer(info.vendor.c_str(), info.renderer.c_str());
    KGraphic::ResetView();
    return true;
}

void KDisplay::FlipBackBuffer(bool waitWhileInactive)
{
    platform::Backends& machine = Machine();
    const uint32_t now = KSystem::GetMilliseconds();
    int drawableWidth = 0;
    int drawableHeight = 0;
    machine.window->GetDrawableSize(drawableWidth, drawableHeight);
    machine.renderer->EndFrame(drawableWidth, drawableHeight);
    machine.window->Present();
    PumpMessage();

    // With the last end at 1000 and a minimum of 14, a now of 1010 leaves 4 ms, so the clock
    // waits; at 1020 it does not. The result only decides whether to wait: the clock gets the last
    // frame end itself, so time spent presenting is not added on top.
    if (FrameWaitMs(now, displayState.lastFrameEnd, displayState.minFrameMs) > 0)
        machine.clock->WaitUntilElapsed(displayState.lastFrameEnd, displayState.minFrameMs);
    // Taken after the wait, so the next interval counts from the real end of this frame.
    displayState.lastFrameEnd = KSystem::GetMilliseconds();

    if (waitWhileInactive && machine.window->IsInBackground()) {
        machine.window->WaitWhileInBackground();
        // Handles what arrived during the block, so that a close request is seen before the
        // caller's next frame.
        PumpMessage();
    }
}

void KDisplay::PumpMessage()
{
    if (Machine().window->PumpEvents())
        displayState.quitRequested = true;
    KControls::UpdateJoysticks();
}

bool KDisplay::IsQuitRequested()
{
    return displayState.quitRequested;
}

void KDisplay::RequestQuit()
{
    displayState.quitRequested = true;
}

bool KDisplay::HasTextureRectangle()
{
    // False until CreateGameWindow has read the extensions, so a picture loaded earlier would be
    // laid out without rectangle textures.
    return displayState.hasTextureRectangle;
}

bool KDisplay::IsHardwareAccelerated()
{
    return displayState.accelerated;
}

void KDisplay::SetTitle(const char* title)
{
    Machine().window->SetTitle(title ? title : "");
}

bool KDisplay::IsSoftwareRenderer(const char* vendor, const char* renderer)
{
    const std::string vendorName = Lower(vendor);
    const std::string rendererName = Lower(renderer);
    if (Contains(vendorName, "microsoft corporation"))
        return true;
    // These names must stay in lower case, because they are compared with text already lowered. A
    // substring is enough: "llvmpipe (LLVM, 256 bits)" matches.
    for (const char* software : {"gdi generic", "llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (Contains(rendererName, software))
            return true;
    return false;
}

bool KDisplay::ExtensionsHaveTextureRectangle(const char* extensions)
{
    // A null string counts as no extensions. Unlike the renderer names, the match is
    // case-sensitive.
    const std::string names(extensions ? extensions : "");
    return Contains(names, "GL_EXT_texture_rectangle") || Contains(names, "GL_NV_texture_rectangle");
}
