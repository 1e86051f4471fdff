#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Window.h"

namespace platform::headless {

class RecordingRenderer;

// No window: counts frames and hands control to a hook at every frame end, where a test or the
// simulation runner inspects the frame, sets the next frame's input or asks to close.
class HeadlessWindow : public Window {
public:
    using Hook = std::function<void()>;

    WindowOpenResult Open(const WindowRequest& request) override;
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    void SetTitle(const char* text) override { title = text ? text : ""; }
    void SetIcon(const char* picturePath) override { icon = picturePath ? picturePath : ""; }
    void GetDrawableSize(int& width, int& height) const override;
    bool SetSwapInterval(int) override { return false; }
    void Present() override;
    bool PumpEvents() override { return closeRequested; }
    void WaitForEvent(uint32_t ms) override;
    bool IsInBackground() const override { return inBackground; }
    void WaitWhileInBackground() override;

    // Called after each presented frame, and also while the program waits for input (a key
    // release) or waits in the background, so that such waits can end.
    void SetFrameHook(Hook hook) { frameHook = std::move(hook); }
    // Acts as the window's close box.
    void RequestClose() { closeRequested = true; }
    void SetInBackground(bool background) { inBackground = background; }
    // What the next Open answers (Ok at first), to exercise the display's set-up failures.
    void SetOpenResult(const WindowOpenResult& result) { openResult = result; }

    // Forgets that renderer's draws after each frame's hook, so a long run keeps one frame at most.
    void ClearDrawsAfterEachFrame(RecordingRenderer* renderer) { recorder = renderer; }

    uint64_t FrameCount() const { return frames; }
    const std::string& Title() const { return title; }
    const WindowRequest& Request() const { return request; }
    const std::string& Icon() const { return icon; }

private:
    void CallHook();

    bool open = false;
    bool closeRequested = false;
    bool inBackground = false;
    uint64_t frames = 0;
    std::string title;
    WindowRequest request;
    std::string icon;
    WindowOpenResult openResult{WindowResult::Ok, true};
    Hook frameHook;
    RecordingRenderer* recorder = nullptr;
};

}  // namespace platform::headless
