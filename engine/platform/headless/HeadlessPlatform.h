#pragma once

#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordedDialogs.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/headless/ScriptedInput.h"

namespace platform::headless {

// The headless backends as one set. Constructing it installs them as the current backends
// (the audio slot is left as it is); destroying it uninstalls them. A test typically writes:
//
//     platform::headless::HeadlessPlatform headless;
//     headless.input.SetKey(KKeyScancode(KKey::Space), true);
//     headless.window.SetFrameHook([&] { ...inspect headless.renderer.Draws()... });
//     KDisplay::FlipBackBuffer(true);  // presents, calls the hook, advances the clock 14 ms
class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    HeadlessWindow window;
    RecordingRenderer renderer;
    ScriptedInput input;
    ManualClock clock;
    RecordedDialogs dialogs;
};

}  // namespace platform::headless
