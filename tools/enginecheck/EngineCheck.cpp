/*
 * Writes sample pictures to a folder, reads them back through the engine and draws a test scene
 * from them, one frame at a time. Load must succeed before DrawFrame or Grab is called, because
 * both use the pictures and the font without testing for null. DrawFrame paints from back to front
 * and hands the frame number to the moving parts as their only clock, so the speed of the motion
 * follows the frame rate. A successful Grab fills a picture that later frames show as a thumbnail.
 */
#include "EngineCheck.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GlyphSheet.h"
#include "PictureWriter.h"
#include "input/KControls.h"
#include "system/KSystem.h"

namespace {

struct Kind {
    const char* file;
    const char* label;
    PictureType type;
    bool alpha;
};

// The order matters: the drawing code picks pictures by position, for example the mirrored one at
// 0 and the fading one at 5. The length must stay equal to KindCount, because Load and
// DrawPictureRow index this table that far.
constexpr Kind Kinds[] = {
    {"check.tga", "TGA", PictureType::Tga, true}, {"check.png", "PNG", PictureType::Png, true},
    {"check.bmp", "BMP", PictureType::Bmp, false}, {"check.jpg", "JPG", PictureType::Jpg, false},
    {"check.pcx", "PCX", PictureType::Pcx, false}, {"check.tif", "TIF", PictureType::Tif, true},
};

constexpr int Side = 64;

// Indexed by the numeric value of KKey, so the order must follow that enum. A list with too few
// names would still compile and leave null pointers at the end, which DrawInputState would then
// print.
const char* const KeyNames[KKeyCount] = {
    "Left", "Up", "Down", "Right", "Space", "LShift", "RShift", "Return", "RCtrl", "LCtrl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Backspace", "Tab", "Escape",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Pad0", "Pad1", "Pad2", "Pad3", "Pad4", "Pad5", "Pad6", "Pad7", "Pad8", "Pad9",
    "Pad*", "Pad+", "Pad-", "Pad.", "Pad/", "Clear", "Alt", "LWin", "RWin", "NumLock", "ScrollLock",
    ";", "=", ",", "-", ".", "/", "BackQuote", "[", "Backslash", "]", "Quote",
};

SamplePicture MakeChecker()
{
    SamplePicture picture{Side, Side, std::vector<uint8_t>(Side * Side * 4)};
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // Squares are 16 texels wide: (20, 5) gives 1 + 0, odd and dark, while (20, 20) gives
            // 1 + 1, even and light. Four squares fit a side, an even number, so the pattern runs
            // on unbroken when tiles lie side by side.
            const bool light = ((x / 16) + (y / 16)) % 2 == 0;
            uint8_t* texel = picture.At(x, y);
            texel[0] = light ? 70 : 40;
            texel[1] = light ? 90 : 55;
            texel[2] = light ? 120 : 80;
            texel[3] = 255;
        }
    return picture;
}

SamplePicture MakeGlow()
{
    SamplePicture picture{Side, Side, std::vector<uint8_t>(Side * Side * 4)};
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // The half texel puts the centre between texels 31 and 32, so the glow is symmetric: x
            // = 0 gives -0.984 and x = 63 gives 0.984.
            const double dx = (x - Side / 2 + 0.5) / (Side / 2);
            const double dy = (y - Side / 2 + 0.5) / (Side / 2);
            // Corner texels lie about 1.39 from the centre. Without the clamp their negative fall
            // would turn positive when squared below, and the corners would light up.
            const double fall = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
            uint8_t* texel = picture.At(x, y);
            texel[0] = 255;
            texel[1] = 180;
            texel[2] = 60;
            texel[3] = static_cast<uint8_t>(255 * fall * fall);
        }
    return picture;
}

// Null means that the write failed, the load failed or the width came back different; the height
// is not compared. The file stays on disk in each case.
std::unique_ptr<KGraphic> LoadWritten(const std::string& path, PictureType type, const SamplePicture& picture,
                                      bool alpha)
{
    if (!WritePicture(path.c_str(), type, picture, alpha))
        return nullptr;
    auto graphic = std::make_unique<KGraphic>();
    if (!graphic->LoadPicture(path.c_str(), true, true) || graphic->GetWidth() != picture.width)
        return nullptr;
    return graphic;
}

}  // namespace

// Stops at the first picture that fails, so a false result can leave the later members null and
// the object must not be drawn.
bool EngineCheck::Load(const std::string& folder)
{
    const SamplePicture quadrants = MakeQuadrants(Side, Side, true);
    for (int i = 0; i < KindCount; ++i) {
        kinds[i] = LoadWritten(folder + "/" + Kinds[i].file, Kinds[i].type, quadrants, Kinds[i].alpha);
        if (!kinds[i]) {
            std::fprintf(stderr, "enginecheck: the %s picture did not load\n", Kinds[i].label);
            return false;
        }
    }
    tile = LoadWritten(folder + "/tile.bmp", PictureType::Bmp, MakeChecker(), false);
    glow = LoadWritten(folder + "/glow.png", PictureType::Png, MakeGlow(), true);
    if (!tile || !glow)
        return false;
    glow->SetBlendMode(false);
    // The game's font picture once the data set has it; until then a sheet drawn here.
    std::string fontPath = KSystem::MakePath("data\\gfx\\trebuchet.tga");
    // Asks whether the file can be read, not just whether it exists, so an unreadable font picture
    // also leads to the drawn sheet.
    if (access(fontPath.c_str(), R_OK) != 0) {
        fontPath = folder + "/glyphs.tga";
        WriteGlyphSheet(fontPath.c_str(), TrebuchetCharTable);
    }
    font = std::make_unique<KFont>(fontPath.c_str(), TrebuchetCharTable);
    // Holds no grabbed screen yet; DrawFrame leaves it alone until the grabbed flag is set.
    grab = std::make_unique<KGraphic>();
    return true;
}

// The flag follows the latest attempt, so a failed grab after a good one hides the thumbnail
// again.
bool EngineCheck::Grab()
{
    grabbed = grab->GrabScreen();
    return grabbed;
}

void EngineCheck::DrawFrame(int frame)
{
    KGraphic::SetClearColor(0.05f, 0.05f, 0.1f, 1.0f);
    // A gentle sway of the whole view shows the view transform at work.
    KGraphic::SetView(static_cast<float>(std::sin(frame * 0.05) * 3.0), 0.0f, 0.0f, 1.0f, true);
    DrawBackground(frame);
    // Only the background sways. Everything after this is placed in plain screen coordinates,
    // which the pointer needs to match the mouse.
    KGraphic::ResetView();
    DrawPictureRow();
    DrawEffects(frame);
    DrawShapes(frame);
    DrawInputState(frame);
    if (grabbed)
        grab->BlitAlphaRectFx(0, 0, 800, 600, 560, 420, 0.0f, 0.25f, 1.0f);
    DrawPointer();
}

void EngineCheck::DrawBackground(int frame)
{
    // Runs from 0 to 63 and wraps. The first row starts one tile above the screen to cover the gap
    // that scrolling opens: at 63 it sits at y = -1, and the wrap to 0 shows the same pattern.
    const int scroll = frame % Side;
    KGraphic::SetColor(0.6f, 0.6f, 0.6f, 1.0f);
    for (int y = -Side; y < 600; y += Side)
        for (int x = 0; x < 800; x += Side)
            tile->Blit(0, 0, Side, Side, static_cast<int16_t>(x), static_cast<int16_t>(y + scroll));
    // The colour was set through a static call and not on the tile, so white is put back before
    // the other pictures are drawn.
    KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void EngineCheck::DrawPictureRow()
{
    for (int i = 0; i < KindCount; ++i) {
        const int16_t x = static_cast<int16_t>(40 + i * 120);
        kinds[i]->BlitAlpha(0, 0, Side, Side, x, 40);
        font->DrawString(Kinds[i].label, x, 20, 1);
    }
    // The four mirrorings of one picture.
    for (int flip = 0; flip < 4; ++flip)
        kinds[0]->BlitAlpha(0, 0, Side, Side, static_cast<int16_t>(40 + flip * 80), 130, flip & 1, flip & 2);
    kinds[2]->Blit(0, 0, Side, Side, 380, 130);
}

void EngineCheck::DrawEffects(int frame)
{
    // Two degrees a frame, a full turn every 180 frames. The zoom below swings between 0.5 and
    // 1.5.
    const float angle = static_cast<float>(frame * 2 % 360);
    const float zoom = 1.0f + 0.5f * static_cast<float>(std::sin(frame * 0.04));
    kinds[1]->BlitAlphaRectFx(0, 0, Side, Side, 500, 140, angle, zoom, 1.0f);
    kinds[5]->BlitAlphaRectFx(0, 0, Side, Side, 640, 140, -angle, 1.0f,
                              0.5f + 0.5f * static_cast<float>(std::sin(frame * 0.1)));
    // The glows are 28 pixels apart but 64 wide before scaling, so neighbours overlap and show how
    // they blend.
    for (int i = 0; i < 5; ++i)
        glow->BlitAlphaRectFx(0, 0, Side, Side, static_cast<int16_t>(60 + i * 28), 250, 0.0f, 1.5f, 0.8f);
}

void EngineCheck::DrawShapes(int frame)
{
    KGraphic::DrawRect(300, 240, 420, 320, 0.8f, 0.2f, 0.2f, 1.0f);
    KGraphic::DrawRect(360, 270, 480, 350, 0.2f, 0.4f, 0.9f, 0.5f);
    KGraphic::SetLineWidth(3.0f);
    const double turn = frame * 0.03;
    KGraphic::DrawLine(620, 300, static_cast<float>(620 + 80 * std::cos(turn)),
                       static_cast<float>(300 + 80 * std::sin(turn)), 0.4f, 1.0f, 0.4f, 0.8f);
    // Put back to one because DrawPointer draws its lines later in the same frame.
    KGraphic::SetLineWidth(1.0f);
}

void EngineCheck::DrawInputState(int frame)
{
    char line[256];
    std::snprintf(line, sizeof line, "Frame %d  Mouse %d %d%s", frame, KControls::GetMouseX(), KControls::GetMouseY(),
                  KControls::IsMouseButtonDown() ? " button" : "");
    font->DrawString(line, 40, 400, 1);
    char held[512] = "Keys";
    // Each name is appended at the current end with only the remaining room as the limit. When
    // many keys are held the text is cut short, but it stays terminated and inside the buffer.
    for (int code = 0; code < KKeyCount; ++code)
        if (KControls::IsKeyDown(static_cast<KKey>(code)))
            std::snprintf(held + std::strlen(held), sizeof held - std::strlen(held), " %s", KeyNames[code]);
    font->DrawString(held, 40, 420, 1);
    std::snprintf(line, sizeof line, "Joystick %s%s%s%s buttons %s", KControls::JoyLeft(0) ? "left " : "",
                  KControls::JoyRight(0) ? "right " : "", KControls::JoyUp(0) ? "up " : "",
                  KControls::JoyDown(0) ? "down " : "", KControls::JoyButton(0, 0xFFFFFFFFu) ? "held" : "none");
    font->DrawString(line, 40, 440, 1);
    font->DrawCentered("Escape leaves  G grabs the screen", 0, 800, 570, 1);
}

void EngineCheck::DrawPointer()
{
    const float x = static_cast<float>(KControls::GetMouseX());
    const float y = static_cast<float>(KControls::GetMouseY());
    KGraphic::DrawLine(x - 8, y, x + 8, y, 1.0f, 1.0f, 1.0f, 1.0f);
    KGraphic::DrawLine(x, y - 8, x, y + 8, 1.0f, 1.0f, 1.0f, 1.0f);
}
