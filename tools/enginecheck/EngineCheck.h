#pragma once

#include <memory>
#include <string>

#include "graphics/KFont.h"
#include "graphics/KGraphic.h"

// The engine demonstration: writes a picture of every supported kind, loads them all, and each
// frame draws with every blit, blend, rectangle and line, writes text, shows the keys held, the
// mouse and the joystick, and shows a shrunken grab of an earlier frame.
class EngineCheck {
public:
    // Writes the sample pictures into folder and loads them; false if a picture failed.
    bool Load(const std::string& folder);
    void DrawFrame(int frame);
    // The frame drawn so far becomes the thumbnail picture.
    bool Grab();
    bool HasGrab() const { return grabbed; }

private:
    static constexpr int KindCount = 6;

    void DrawBackground(int frame);
    void DrawPictureRow();
    void DrawEffects(int frame);
    void DrawShapes(int frame);
    void DrawInputState(int frame);
    void DrawPointer();

    std::unique_ptr<KGraphic> kinds[KindCount];
    std::unique_ptr<KGraphic> tile;
    std::unique_ptr<KGraphic> glow;
    std::unique_ptr<KGraphic> grab;
    std::unique_ptr<KFont> font;
    bool grabbed = false;
};
