#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "FramePacer.h"
#include "platform/NativeBackends.h"
#include "platform/Window.h"

namespace sim {

// The real game window for watching a run: frames are shown in the machine's own window at the
// game's own pace (14 ms apart in real time), while the game still runs on the runner's manual
// clock and input, so a watched run plays exactly as a headless one. Closing the window ends the run.
// The runner's frame hook runs at every frame end, as with the headless window.
class WatchWindow : public platform::Window {
public:
    using Hook = std::function<void()>;

    // Unpaced, frames follow each other as fast as they are drawn (for benchmarks).
    explicit WatchWindow(bool paced) : paced(paced) {}

    platform::WindowOpenResult Open(const platform::WindowRequest& request) override { return window->Open(request); }
    void Close() override { window->Close(); }
    bool IsOpen() const override { return window->IsOpen(); }
    void SetTitle(const char* text) override { window->SetTitle(text); }
    void SetIcon(const char* picturePath) override { window->SetIcon(picturePath); }
    void GetDrawableSize(int& width, int& height) const override { window->GetDrawableSize(width, height); }
    bool SetSwapInterval(int interval) override { return window->SetSwapInterval(interval); }
    void Present() override;
    bool PumpEvents() override { return window->PumpEvents(); }
    void WaitForEvent(uint32_t ms) override;
    // The run goes on while the window is in the background: nobody waits for it.
    bool IsInBackground() const override { return false; }
    void WaitWhileInBackground() override {}

    void SetFrameHook(Hook hook) { frameHook = std::move(hook); }
    uint64_t FrameCount() const { return frames; }

private:
    void CallHook();

    std::unique_ptr<platform::Window> window = platform::MakeNativeWindow();
    Hook frameHook;
    bool paced;
    uint64_t frames = 0;
    FramePacer pacer;
};

}  // namespace sim
