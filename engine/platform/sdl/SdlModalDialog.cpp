/*
 * Shows one modal dialog and returns what its procedure ended it with. RunSdlModalDialog brings up
 * video and the font, and RunShown then builds the model, opens a DialogWindow and loops until the
 * model has ended. Input flows one way: Handle and HandleKey turn SDL events into calls on the
 * model, which may run the procedure's logic and end the dialog. Output flows the other way: Draw
 * repaints the whole window from the model's rectangles and its hot, pressed, focused and checked
 * states. The window keeps only SDL resources, with one texture slot per control under the
 * control's index.
 */
#include "platform/sdl/SdlModalDialog.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

#include "platform/sdl/ModalDialogModel.h"
#include "platform/sdl/SdlPictureSurface.h"

namespace platform::sdl {

namespace {

constexpr int FontPixels = 12;
// The tick strokes in DrawCheckBox use fixed offsets that fit this side length, so they must be
// changed along with it.
constexpr int CheckBoxSide = 13;

constexpr SDL_Color Backdrop{22, 27, 44, 255};
// Serves both as the bottom colour of the window gradient and as the inside of an unpressed check
// box.
constexpr SDL_Color BackdropLow{12, 15, 27, 255};
constexpr SDL_Color Frame{78, 92, 130, 255};
constexpr SDL_Color Text{214, 222, 238, 255};
constexpr SDL_Color DimText{140, 152, 184, 255};
constexpr SDL_Color ButtonFace{44, 53, 82, 255};
constexpr SDL_Color ButtonHot{60, 72, 110, 255};
constexpr SDL_Color ButtonDown{30, 36, 58, 255};
constexpr SDL_Color Accent{255, 178, 52, 255};
constexpr SDL_Color AccentText{30, 22, 8, 255};

// Everything one shown dialog holds, released in reverse order of creation.
class DialogWindow {
public:
    DialogWindow(const DialogTemplate& dialog, ModalDialogModel& model, TTF_Font* font);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Tests the renderer rather than the window, because Open can fail after the window exists but
    // before there is anything to draw with.
    bool IsOpen() const { return renderer != nullptr; }
    void Draw();
    void Handle(const SDL_Event& event);

private:
    void Open(const DialogTemplate& dialog);
    void LoadTextures();
    SDL_Texture* RenderText(const char* text);
    SDL_Texture* LoadPictureTexture(const char* path);
    SDL_Texture* TakeIntoTexture(SDL_Surface* surface);
    void Fill(const PixelRect& rect, SDL_Color color);
    void Outline(const PixelRect& rect, SDL_Color color);
    void DrawText(int index, int x, int y, SDL_Color color);
    void DrawPicture(int index);
    void DrawCheckBox(int index);
    void DrawButton(int index);
    void DrawLabel(int index);
    void DrawFocus(const PixelRect& rect);
    void HandleKey(const SDL_KeyboardEvent& key);

    // Held by reference, so the model must outlive this object; RunShown declares it first for
    // that reason.
    ModalDialogModel& model;
    // Borrowed and possibly null: RunSdlModalDialog closes it after the window is gone, and
    // without it no text is drawn.
    TTF_Font* font = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;  // per control: its text, or its picture
};

TTF_Font* OpenLauncherFont()
{
    if (TTF_Init() != 0)
        return nullptr;
    TTF_Font* font = TTF_OpenFont(QUORVEX_LAUNCHER_FONT, FontPixels);
    // Undoes the TTF_Init above, so a null result leaves nothing for the caller to release.
    if (!font)
        TTF_Quit();
    return font;
}

// The dialog's base units from its font: the average width of the letters and the line height.
DialogUnits UnitsOf(TTF_Font* font)
{
    DialogUnits units;
    int width = 0;
    // Without a font, or if measuring fails, the default units are returned and the layout still
    // has something to work with.
    if (!font || TTF_SizeUTF8(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, nullptr) != 0)
        return units;
    // The string has 52 letters, so this is the average width rounded to the nearest pixel: 364
    // pixels give 364 / 26 = 14, then (14 + 1) / 2 = 7.
    units.baseX = (width / 26 + 1) / 2;
    units.baseY = TTF_FontHeight(font);
    return units;
}

DialogWindow::DialogWindow(const DialogTemplate& dialog, ModalDialogModel& dialogModel, TTF_Font* textFont)
    : model(dialogModel), font(textFont)
{
    Open(dialog);
}

DialogWindow::~DialogWindow()
{
    // Textures belong to the renderer and the renderer to the window, so they are released in that
    // order; slots without a texture hold null.
    for (SDL_Texture* texture : textures)
        if (texture)
            SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
}

void DialogWindow::Open(const DialogTemplate& dialog)
{
    const int width = model.WindowWidth();
    const int height = model.WindowHeight();
    // Starts out as the window's own size, so that a failed display query still leaves usable
    // numbers, with x coming out as 0.
    SDL_Rect screen{0, 0, width, height};
    SDL_GetDisplayBounds(0, &screen);
    // Centred as if the extra pixels below were not there.
    const int x = screen.x + (screen.w - width) / 2;
    const int y = screen.y + (screen.h - model.CentringHeight()) / 2;
    // Created hidden and shown only once the renderer and textures are ready, so no unpainted
    // window appears while pictures are loading.
    window = SDL_CreateWindow(dialog.caption ? dialog.caption : "", x, y, width, height, SDL_WINDOW_HIDDEN);
    if (!window)
        return;
    if (dialog.iconPath) {
        if (SDL_Surface* icon = LoadPictureSurface(dialog.iconPath)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // Presenting in step with the display is tried first; the software renderer is the fallback
    // where no such renderer can be made.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // The window stays behind for the destructor to destroy, while IsOpen already reports failure.
    if (!renderer)
        return;
    // DrawFocus depends on this, as its dots are partly transparent.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    LoadTextures();
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

void DialogWindow::LoadTextures()
{
    for (int i = 0; i < model.ControlCount(); ++i) {
        const DialogControl& control = model.Control(i);
        SDL_Texture* texture = nullptr;
        if (control.kind == DialogControlKind::Picture)
            texture = LoadPictureTexture(control.text);
        else
            texture = RenderText(control.text);
        // Null is stored as well, since the drawing methods look textures up by control index and
        // a skipped entry would shift all later ones.
        textures.push_back(texture);
    }
}

SDL_Texture* DialogWindow::RenderText(const char* text)
{
    // SDL_ttf reports an error for text of zero width, so an empty label simply gets no texture.
    if (!font || !text || !text[0])
        return nullptr;
    // White glyphs, so that one texture takes any colour through its colour modulation.
    return TakeIntoTexture(TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}));
}

SDL_Texture* DialogWindow::LoadPictureTexture(const char* path)
{
    return TakeIntoTexture(LoadPictureSurface(path));
}

// The surface becomes a texture and is freed; null stays null.
SDL_Texture* DialogWindow::TakeIntoTexture(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void DialogWindow::Fill(const PixelRect& rect, SDL_Color color)
{
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRect(renderer, &area);
}

void DialogWindow::Outline(const PixelRect& rect, SDL_Color color)
{
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderDrawRect(renderer, &area);
}

// Draws the control's text with its left edge at x and its vertical middle at y: with y = 50 and a
// texture 15 pixels high, the top lands at 50 - 7 = 43.
void DialogWindow::DrawText(int index, int x, int y, SDL_Color color)
{
    SDL_Texture* texture = textures[index];
    if (!texture)
        return;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The modulation stays with the texture between frames, so it is set before each copy; a
    // button's ink changes as it is pressed or becomes the default.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    const SDL_Rect area{x, y - height / 2, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &area);
}

void DialogWindow::DrawPicture(int index)
{
    SDL_Texture* texture = textures[index];
    if (!texture)
        return;
    const PixelRect& rect = model.ControlRect(index);
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Only the position comes from the control's rectangle; the size is the picture's own, so it
    // is never stretched.
    const SDL_Rect area{rect.x, rect.y, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &area);
    // The frame lies one pixel outside the picture: 100 by 50 at (10, 10) is outlined by 102 by 52
    // at (9, 9).
    Outline({rect.x - 1, rect.y - 1, width + 2, height + 2}, Frame);
}

void DialogWindow::DrawCheckBox(int index)
{
    const PixelRect& rect = model.ControlRect(index);
    // Centres the box in the control's height: a height of 17 leaves (17 - 13) / 2 = 2 pixels
    // above it.
    const int top = rect.y + (rect.height - CheckBoxSide) / 2;
    const PixelRect box{rect.x, top, CheckBoxSide, CheckBoxSide};
    Fill(box, model.IsPressed(index) ? ButtonDown : BackdropLow);
    Outline(box, model.IsHot(index) ? Accent : Frame);
    // The checked state is asked for by control id, whereas hot, pressed and focused go by index.
    if (model.IsChecked(model.Control(index).id)) {
        SDL_SetRenderDrawColor(renderer, Accent.r, Accent.g, Accent.b, Accent.a);
        // The two strokes of the tick are drawn twice, the second time one pixel lower, to make
        // them thicker.
        for (int thick = 0; thick < 2; ++thick) {
            SDL_RenderDrawLine(renderer, box.x + 3, top + 6 + thick, box.x + 5, top + 9 + thick);
            SDL_RenderDrawLine(renderer, box.x + 5, top + 9 + thick, box.x + 10, top + 3 + thick);
        }
    }
    DrawText(index, box.x + CheckBoxSide + 6, rect.y + rect.height / 2, Text);
    if (model.IsFocused(index)) {
        int width = 0;
        SDL_QueryTexture(textures[index], nullptr, nullptr, &width, nullptr);
        // The focus frame surrounds the text, not the box, with 3 pixels to spare on either side.
        DrawFocus({box.x + CheckBoxSide + 3, rect.y + 1, width + 6, rect.height - 2});
    }
}

void DialogWindow::DrawButton(int index)
{
    const PixelRect& rect = model.ControlRect(index);
    const bool isDefault = model.IsDefault(index);
    // Later choices override earlier ones: pressed beats default, and default beats hot, so a
    // default button does not change its face under the pointer.
    SDL_Color face = model.IsHot(index) ? ButtonHot : ButtonFace;
    if (isDefault)
        face = Accent;
    if (model.IsPressed(index))
        face = ButtonDown;
    Fill(rect, face);
    // A button of the default style keeps its accent outline even while another one is the current
    // default and has the accent face.
    Outline(rect, isDefault || model.Control(index).kind == DialogControlKind::DefaultStyleButton ? Accent : Frame);
    int width = 0;
    if (textures[index])
        SDL_QueryTexture(textures[index], nullptr, nullptr, &width, nullptr);
    // Dark ink is only for the accent face; a pressed default button has the dark face and needs
    // the light text.
    const SDL_Color ink = isDefault && !model.IsPressed(index) ? AccentText : Text;
    DrawText(index, rect.x + (rect.width - width) / 2, rect.y + rect.height / 2, ink);
    if (model.IsFocused(index))
        DrawFocus({rect.x + 3, rect.y + 3, rect.width - 6, rect.height - 6});
}

void DialogWindow::DrawLabel(int index)
{
    const PixelRect& rect = model.ControlRect(index);
    DrawText(index, rect.x, rect.y + rect.height / 2, DimText);
}

// Draws a dotted rectangle by setting every second pixel along each edge: a width of 10 from x = 0
// gives dots at 0, 2, 4, 6 and 8.
void DialogWindow::DrawFocus(const PixelRect& rect)
{
    SDL_SetRenderDrawColor(renderer, Text.r, Text.g, Text.b, 160);
    for (int x = rect.x; x < rect.x + rect.width; x += 2) {
        SDL_RenderDrawPoint(renderer, x, rect.y);
        SDL_RenderDrawPoint(renderer, x, rect.y + rect.height - 1);
    }
    for (int y = rect.y; y < rect.y + rect.height; y += 2) {
        SDL_RenderDrawPoint(renderer, rect.x, y);
        SDL_RenderDrawPoint(renderer, rect.x + rect.width - 1, y);
    }
}

void DialogWindow::Draw()
{
    const int width = model.WindowWidth();
    const int height = model.WindowHeight();
    // A soft vertical gradient behind the controls.
    for (int y = 0; y < height; ++y) {
        // Runs from 0 on the top row to 255 on the bottom one, with a guard against dividing by
        // zero for a height of 1. In a height of 201, row 100 gives t = 127, and red becomes 22 +
        // (12 - 22) * 127 / 255 = 18.
        const int t = y * 255 / (height > 1 ? height - 1 : 1);
        const auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(a + (b - a) * t / 255); };
        SDL_SetRenderDrawColor(renderer, mix(Backdrop.r, BackdropLow.r), mix(Backdrop.g, BackdropLow.g),
                               mix(Backdrop.b, BackdropLow.b), 255);
        SDL_RenderDrawLine(renderer, 0, y, width - 1, y);
    }
    // Controls are painted in model order, so where two overlap the later one ends up on top.
    for (int i = 0; i < model.ControlCount(); ++i) {
        switch (model.Control(i).kind) {
        case DialogControlKind::Picture: DrawPicture(i); break;
        case DialogControlKind::CheckBox: DrawCheckBox(i); break;
        case DialogControlKind::Label: DrawLabel(i); break;
        case DialogControlKind::Button:
        case DialogControlKind::DefaultStyleButton: DrawButton(i); break;
        }
    }
    SDL_RenderPresent(renderer);
}

void DialogWindow::HandleKey(const SDL_KeyboardEvent& key)
{
    // A held key counts once; otherwise holding Tab would race through the controls and holding
    // Return would keep reaching the model.
    if (key.repeat)
        return;
    switch (key.keysym.sym) {
    case SDLK_TAB: model.KeyDown(key.keysym.mod & KMOD_SHIFT ? DialogKey::ShiftTab : DialogKey::Tab); break;
    case SDLK_SPACE: model.KeyDown(DialogKey::Space); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: model.KeyDown(DialogKey::Return); break;
    case SDLK_ESCAPE: model.KeyDown(DialogKey::Escape); break;
    case SDLK_LEFT:
    case SDLK_UP: model.KeyDown(DialogKey::Previous); break;
    case SDLK_RIGHT:
    case SDLK_DOWN: model.KeyDown(DialogKey::Next); break;
    default: break;
    }
}

void DialogWindow::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: model.CloseBox(); break;  // also what SIGINT and SIGTERM arrive as
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            model.CloseBox();
        break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    case SDL_MOUSEMOTION: model.MouseMove(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
        // Only the left button reaches the model, for the press here and the release below, so the
        // two stay paired.
        if (event.button.button == SDL_BUTTON_LEFT)
            model.MouseDown(event.button.x, event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            model.MouseUp(event.button.x, event.button.y);
        break;
    default: break;
    }
}

int RunShown(const DialogTemplate& dialog, const DialogProcedure& procedure, TTF_Font* font)
{
    ModalDialogModel model(dialog, procedure, UnitsOf(font));
    // Runs before any window exists, so a dialog that ends itself while starting returns its
    // result without ever appearing.
    model.Start();
    if (model.HasEnded())
        return model.Result();
    // Declared after the model, and so destroyed before it, which the reference it holds requires.
    DialogWindow shown(dialog, model, font);
    if (!shown.IsOpen())
        return DialogNotShown;
    SDL_Event event;
    while (!model.HasEnded()) {
        shown.Draw();
        // Sleeps until something happens, so an idle dialog uses no processor time; the picture is
        // redrawn only after events.
        if (SDL_WaitEvent(&event))
            shown.Handle(event);
        // Empties the queue before the next redraw, so a burst of mouse movement costs one frame.
        // The end is checked before each event, so none reaches the model after it has finished.
        while (!model.HasEnded() && SDL_PollEvent(&event))
            shown.Handle(event);
    }
    return model.Result();
}

}  // namespace

int RunSdlModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: %s\n", dialog.caption ? dialog.caption : "", SDL_GetError());
        return DialogNotShown;
    }
    // A missing font is not fatal: the dialog runs with default units and without text.
    TTF_Font* font = OpenLauncherFont();
    const int result = RunShown(dialog, procedure, font);
    // TTF_Quit is called only with a font in hand, because OpenLauncherFont has already balanced
    // its own TTF_Init when it returns null.
    if (font) {
        TTF_CloseFont(font);
        TTF_Quit();
    }
    // SDL counts subsystem starts, so video that was already running before this call keeps
    // running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}

}  // namespace platform::sdl
