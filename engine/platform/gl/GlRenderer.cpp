#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Letterbox.h"
#include "platform/gl/ScreenArea.h"
#include "platform/gl/TexelCentres.h"

namespace platform::gl {

namespace {

// Framebuffer objects are not in OpenGL 1.1; they come from the driver's entry points.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};
FramebufferCalls fbo;

template <typename Call>
bool Load(ProcLoader loader, Call& call, const char* name)
{
    call = reinterpret_cast<Call>(loader(name));
    return call != nullptr;
}

GLenum TargetOf(TextureTarget target)
{
    return static_cast<GLenum>(target);
}

const char* Text(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void ApplyFilter(GLenum target, bool linear)
{
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
}

}  // namespace

bool GlRenderer::LoadFramebufferCalls()
{
    return Load(loader, fbo.genFramebuffers, "glGenFramebuffers") &&
           Load(loader, fbo.deleteFramebuffers, "glDeleteFramebuffers") &&
           Load(loader, fbo.bindFramebuffer, "glBindFramebuffer") &&
           Load(loader, fbo.genRenderbuffers, "glGenRenderbuffers") &&
           Load(loader, fbo.deleteRenderbuffers, "glDeleteRenderbuffers") &&
           Load(loader, fbo.bindRenderbuffer, "glBindRenderbuffer") &&
           Load(loader, fbo.renderbufferStorage, "glRenderbufferStorage") &&
           Load(loader, fbo.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Load(loader, fbo.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           Load(loader, fbo.blitFramebuffer, "glBlitFramebuffer");
}

bool GlRenderer::Start(int frameWidth, int frameHeight, bool windowHoldsFrame)
{
    Stop();
    if (frameWidth <= 0 || frameHeight <= 0 || !loader || !LoadFramebufferCalls())
        return false;
    width = frameWidth;
    height = frameHeight;
    started = true;
    if (!windowHoldsFrame && !MakeOffscreenFrame()) {
        Stop();
        return false;
    }
    viewApplied = false;
    DrawIntoWindow(windowHoldsFrame);
    const std::string extensions = Text(GL_EXTENSIONS);
    hasCombine = extensions.find("GL_ARB_texture_env_combine") != std::string::npos ||
                 extensions.find("GL_EXT_texture_env_combine") != std::string::npos;
    hasRectangle = extensions.find("_texture_rectangle") != std::string::npos;
    GLint largest = 0;
    glGetIntegerv(hasRectangle ? GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB : GL_MAX_TEXTURE_SIZE, &largest);
    // Pages made by an earlier start stay; their kind must not change.
    pagesPossible = largest >= PageSide && (pages.empty() || hasRectangle == pagesAreRectangles);
    pagesAreRectangles = hasRectangle;
    ResetState();
    return true;
}

// The offscreen frame, made when it is first needed.
bool GlRenderer::MakeOffscreenFrame()
{
    if (framebuffer)
        return true;
    fbo.genRenderbuffers(1, &colorbuffer);
    fbo.bindRenderbuffer(GL_RENDERBUFFER, colorbuffer);
    fbo.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    fbo.genFramebuffers(1, &framebuffer);
    fbo.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorbuffer);
    const bool complete = fbo.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    fbo.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        DeleteOffscreenFrame();
    return complete;
}

void GlRenderer::DeleteOffscreenFrame()
{
    if (framebuffer)
        fbo.deleteFramebuffers(1, &framebuffer);
    if (colorbuffer)
        fbo.deleteRenderbuffers(1, &colorbuffer);
    framebuffer = 0;
    colorbuffer = 0;
}

void GlRenderer::ResetState()
{
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    blend = {};
    glDisable(GL_BLEND);
    glBlendFunc(static_cast<GLenum>(blend.src), static_cast<GLenum>(blend.dst));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    textureMode = TextureMode::Multiply;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (hasCombine) {  // what ReplaceColour combines, in force whenever the mode is GL_COMBINE
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
    }
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    enabledTarget = 0;
    bound2D = 0;
    boundRectangle = 0;
    clearColor = {-1.0f, -1.0f, -1.0f, -1.0f};
    clearPending = false;
    lineWidth = 1.0f;
    glLineWidth(lineWidth);
    view = {};
    viewApplied = false;
    batchVertices = 0;
}

void GlRenderer::Stop()
{
    if (!started)
        return;
    fbo.bindFramebuffer(GL_FRAMEBUFFER, 0);
    DeleteOffscreenFrame();
    batchVertices = 0;
    clearPending = false;
    started = false;
}

RendererInfo GlRenderer::Info()
{
    if (!started)
        return {};
    return {Text(GL_VENDOR), Text(GL_RENDERER), Text(GL_EXTENSIONS)};
}

TextureId GlRenderer::CreateTexture(const TextureDescription& description, const uint8_t* rgba)
{
    if (!started)
        return 0;
    Flush();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    UseTexture(description.target, texture);
    const GLenum target = TargetOf(description.target);
    glTexImage2D(target, 0, static_cast<GLint>(description.format), description.width, description.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    ApplyFilter(target, description.linearFilter);
    const bool rectangle = description.target == TextureTarget::Rectangle;
    TextureRecord& record = textures[texture];
    record = {};
    record.width = rectangle ? 1.0f : static_cast<float>(description.width);
    record.height = rectangle ? 1.0f : static_cast<float>(description.height);
    record.linear = record.linearNow = description.linearFilter;
    record.texelsWide = description.width;
    record.texelsHigh = description.height;
    // Rectangle textures cannot repeat.
    const bool repeat = description.wrapRepeat && description.target == TextureTarget::Texture2D;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    LearnTexels(record, description, rgba);
    if (rgba && !description.wrapRepeat && IsPackable(description))
        PutOnPage(record, description, rgba);
    LastPicture(description.target) = texture;
    return texture;
}

// Which texels have alpha, as far as the quads drawn from the texture can tell.
void GlRenderer::LearnTexels(TextureRecord& record, const TextureDescription& description, const uint8_t* rgba)
{
    const TexelBox whole{0, 0, description.width, description.height};
    const bool keepsAlpha = description.format == TextureFormat::Rgba8 || description.format == TextureFormat::Rgba;
    if (!keepsAlpha) {  // alpha reads 1 everywhere
        record.opaque = true;
        record.visible = whole;
    } else if (rgba) {
        record.opaque = EveryTexelOpaque(rgba, description.width, description.height);
        record.visible = VisibleTexels(rgba, description.width, description.height);
    } else {
        record.visible = whole;
    }
    // A cut quad's texture coordinates are worked out again: exactly so only in texels, or in
    // fractions of a power of two.
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const bool exactUnits = description.target == TextureTarget::Rectangle ||
                            (powerOfTwo(description.width) && powerOfTwo(description.height));
    record.cuttable = exactUnits && !description.wrapRepeat;
}

// Small pictures that keep their alpha share pages; the others, and the ones that repeat at their
// edges, stay in textures of their own.
bool GlRenderer::IsPackable(const TextureDescription& description) const
{
    const bool keepsAlpha = description.format == TextureFormat::Rgba8 || description.format == TextureFormat::Rgba;
    return pagesPossible && keepsAlpha && description.width <= LargestPacked && description.height <= LargestPacked;
}

// A copy of the texture on a shared page, its edge texels repeated into the margin: sampled
// anywhere within the margin the copy gives what the texture gives, clamped at its edges.
void GlRenderer::PutOnPage(TextureRecord& record, const TextureDescription& description, const uint8_t* rgba)
{
    const std::optional<ShelfPacker::Place> place = packer.Add(description.width, description.height);
    if (!place)
        return;
    while (static_cast<int>(pages.size()) <= place->page)
        pages.push_back(MakePage());
    const int wide = description.width + 2 * PageMargin;
    const int high = description.height + 2 * PageMargin;
    marginedTexels.resize(static_cast<size_t>(wide) * high * 4);
    for (int y = 0; y < high; ++y) {
        const int fromRow = std::clamp(y - PageMargin, 0, description.height - 1);
        for (int x = 0; x < wide; ++x) {
            const int fromColumn = std::clamp(x - PageMargin, 0, description.width - 1);
            const uint8_t* from = rgba + (static_cast<size_t>(fromRow) * description.width + fromColumn) * 4;
            std::copy(from, from + 4, &marginedTexels[(static_cast<size_t>(y) * wide + x) * 4]);
        }
    }
    const Page& page = pages[static_cast<size_t>(place->page)];
    UseTexture(PageTarget(), page.name);
    glTexSubImage2D(TargetOf(PageTarget()), 0, place->x - PageMargin, place->y - PageMargin, wide, high, GL_RGBA,
                    GL_UNSIGNED_BYTE, marginedTexels.data());
    record.place = *place;
    record.onPage = true;
}

GlRenderer::Page GlRenderer::MakePage()
{
    Page page;
    glGenTextures(1, &page.name);
    UseTexture(PageTarget(), page.name);
    const GLenum target = TargetOf(PageTarget());
    glTexImage2D(target, 0, GL_RGBA8, PageSide, PageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplyFilter(target, false);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return page;
}

TextureTarget GlRenderer::PageTarget() const
{
    return hasRectangle ? TextureTarget::Rectangle : TextureTarget::Texture2D;
}

GLuint& GlRenderer::LastPicture(TextureTarget target)
{
    return target == TextureTarget::Rectangle ? lastPictureRectangle : lastPicture2D;
}

void GlRenderer::DeleteTexture(TextureId texture)
{
    if (!started || texture == 0)
        return;
    Flush();
    const GLuint name = texture;
    if (const TextureRecord* record = RecordOf(name); record && record->onPage)
        packer.Remove(record->place);
    glDeleteTextures(1, &name);
    textures.erase(name);
    for (GLuint* known : {&bound2D, &boundRectangle, &lastPicture2D, &lastPictureRectangle})
        if (*known == name)
            *known = 0;
}

void GlRenderer::SetBoundTextureFilter(bool linear)
{
    if (!started)
        return;
    Flush();
    const std::pair<GLuint, GLenum> pictures[] = {{lastPicture2D, GL_TEXTURE_2D},
                                                  {lastPictureRectangle, GL_TEXTURE_RECTANGLE_ARB}};
    for (const auto& [picture, target] : pictures) {
        TextureRecord* record = RecordOf(picture);
        if (record)
            record->linear = linear;
        const GLuint boundNow = target == GL_TEXTURE_2D ? bound2D : boundRectangle;
        if (picture && boundNow == picture) {
            ApplyFilter(target, linear);
            if (record)
                record->linearNow = linear;
        }
    }
}

void GlRenderer::SetView(const ViewTransform& next)
{
    if (!started || (next == view && viewApplied))
        return;
    Flush();
    view = next;
    ApplyView();
}

// The offscreen frame is drawn upside down: the rasteriser then meets every quad as it meets it in
// the window, whose rows the driver counts the other way, so both give the same pixels (edges,
// filtering and all). Its rows are turned back when it is read or copied.
void GlRenderer::ApplyView()
{
    viewApplied = true;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (drawingIntoWindow)
        glOrtho(0.0, view.width, 0.0, view.height, -100.0, 100.0);
    else
        glOrtho(0.0, view.width, view.height, 0.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(static_cast<float>(view.width / 2), static_cast<float>(view.height / 2), 0.0f);
    glRotatef(view.angle, 0.0f, 0.0f, 1.0f);
    glScalef(view.zoom, view.zoom, 1.0f);
    glTranslatef(static_cast<float>(-(view.width / 2)), static_cast<float>(-(view.height / 2)), 0.0f);
    glTranslatef(view.offsetX, view.offsetY, 0.0f);
}

// Frames go into the window or off screen from here on.
void GlRenderer::DrawIntoWindow(bool intoWindow)
{
    drawingIntoWindow = intoWindow;
    fbo.bindFramebuffer(GL_FRAMEBUFFER, intoWindow ? 0 : framebuffer);
    if (viewApplied)
        ApplyView();
}

// Made when something else is drawn or the frame is read or shown, unless an opaque quad that
// covers the frame comes first.
void GlRenderer::Clear(const Color& color)
{
    if (!started)
        return;
    Flush();
    clearPending = true;
    pendingClear = color;
}

void GlRenderer::ApplyClear()
{
    if (!clearPending)
        return;
    clearPending = false;
    if (!(pendingClear == clearColor)) {
        clearColor = pendingClear;
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::ClearUnlessCovered(const Quad& quad, bool unblended)
{
    if (!clearPending)
        return;
    if ((unblended || !quad.blend.enabled) && CoversFrame(quad, view))
        clearPending = false;
    else
        ApplyClear();
}

void GlRenderer::UseTexture(TextureTarget target, TextureId texture)
{
    const GLenum wanted = texture ? TargetOf(target) : 0;
    if (wanted != enabledTarget) {
        if (enabledTarget)
            glDisable(enabledTarget);
        if (wanted)
            glEnable(wanted);
        enabledTarget = wanted;
    }
    if (!texture)
        return;
    GLuint& bound = target == TextureTarget::Rectangle ? boundRectangle : bound2D;
    if (bound != texture) {
        glBindTexture(wanted, texture);
        bound = texture;
    }
}

GlRenderer::TextureRecord* GlRenderer::RecordOf(TextureId texture)
{
    const auto found = textures.find(texture);
    return found == textures.end() ? nullptr : &found->second;
}

// Multiplying by white changes nothing, and the multiplication is work on every pixel.
GlRenderer::TextureMode GlRenderer::ModeFor(const Quad& quad) const
{
    const Color& color = quad.color;
    if (!quad.texture || color.r != 1.0f || color.g != 1.0f || color.b != 1.0f)
        return TextureMode::Multiply;
    if (color.a == 1.0f)
        return TextureMode::Replace;
    return hasCombine ? TextureMode::ReplaceColour : TextureMode::Multiply;
}

void GlRenderer::UseTextureMode(TextureMode mode)
{
    if (mode == textureMode)
        return;
    const GLint names[] = {GL_REPLACE, GL_COMBINE, GL_MODULATE};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, names[static_cast<int>(mode)]);
    textureMode = mode;
}

void GlRenderer::UseBlend(const BlendState& wanted)
{
    if (wanted.enabled != blend.enabled) {
        if (wanted.enabled)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        blend.enabled = wanted.enabled;
    }
    if (wanted.enabled && (wanted.src != blend.src || wanted.dst != blend.dst)) {
        glBlendFunc(static_cast<GLenum>(wanted.src), static_cast<GLenum>(wanted.dst));
        blend.src = wanted.src;
        blend.dst = wanted.dst;
    }
}

// Whether the state in force draws the quad as it should be drawn. The cheaper texture modes and
// nearest filtering are for the quads that allow them, but the general ones serve those quads
// too: a batch is not broken to switch to a cheaper way, only to a more general one.
bool GlRenderer::Serves(const Quad& quad, const bool* linearNow, bool linear, bool onCentres, TextureMode mode,
                        bool unblended) const
{
    const GLenum wantedTarget = quad.texture ? TargetOf(quad.target) : 0;
    const GLuint boundNow = quad.target == TextureTarget::Rectangle ? boundRectangle : bound2D;
    const bool sameTexture = wantedTarget == enabledTarget && (!quad.texture || boundNow == quad.texture);
    const bool filterServes = !linearNow || *linearNow == linear || (*linearNow && onCentres);
    const bool samplingServes = !quad.texture || (mode <= textureMode && filterServes);
    const bool sameBlend = quad.blend.enabled == blend.enabled &&
                           (!quad.blend.enabled || (quad.blend.src == blend.src && quad.blend.dst == blend.dst));
    const bool normalBlend = blend.src == BlendFactor::SrcAlpha && blend.dst == BlendFactor::OneMinusSrcAlpha;
    const bool blendServes = sameBlend || (unblended && (!blend.enabled || normalBlend));
    return sameTexture && samplingServes && blendServes;
}

GlRenderer::Blending GlRenderer::BlendingOf(const BlendState& blend)
{
    if (!blend.enabled)
        return unblended;
    if (blend.src == BlendFactor::SrcAlpha && blend.dst == BlendFactor::OneMinusSrcAlpha)
        return normal;
    return blend.src == BlendFactor::SrcAlpha && blend.dst == BlendFactor::DstAlpha ? glow : otherBlend;
}

// Normal blending of a fragment with alpha 1 keeps the fragment's colour and nothing of the
// frame's: blending it is wasted work.
bool GlRenderer::MayGoUnblended(const Quad& quad, const TextureRecord* record)
{
    const bool normal = quad.blend.enabled && quad.blend.src == BlendFactor::SrcAlpha &&
                        quad.blend.dst == BlendFactor::OneMinusSrcAlpha;
    const bool opaqueTexels = record ? record->opaque : quad.texture == 0;
    return normal && quad.color.a == 1.0f && opaqueTexels;
}

// A blended fragment with alpha 0 leaves the frame as it is, with each blend the game uses
// (destination alpha reads 1): a quad on texel centres loses the columns and rows of texels
// without alpha round the visible ones. False when nothing of it would show.
bool GlRenderer::CutToVisible(Quad& quad, const TextureRecord& record) const
{
    const BlendFactor dst = quad.blend.dst;
    const bool clearTexelsKeepTheFrame = quad.blend.enabled && quad.blend.src == BlendFactor::SrcAlpha &&
                                         (dst == BlendFactor::OneMinusSrcAlpha || dst == BlendFactor::DstAlpha ||
                                          dst == BlendFactor::One);
    if (!clearTexelsKeepTheFrame || !record.cuttable || !LandsOnTexelCentres(quad, view, record.width, record.height))
        return true;
    // Beyond its edges the texture repeats its edge texels.
    constexpr int beyond = 1 << 20;
    TexelBox kept = record.visible;
    if (!kept.Empty()) {
        kept.left = kept.left == 0 ? -beyond : kept.left;
        kept.top = kept.top == 0 ? -beyond : kept.top;
        kept.right = kept.right == record.texelsWide ? beyond : kept.right;
        kept.bottom = kept.bottom == record.texelsHigh ? beyond : kept.bottom;
    }
    return CutToTexels(quad, kept, record.width, record.height);
}

// The quad drawn from the picture's copy on its page, when all it samples lies within the copy's
// margin; false leaves it to the picture's own texture.
bool GlRenderer::MoveOntoPage(Quad& quad, const TextureRecord& record) const
{
    constexpr float reach = PageMargin - 1.0f;
    for (const Vertex& corner : quad.corners) {
        const float u = corner.u * record.width;
        const float v = corner.v * record.height;
        if (u < -reach || v < -reach || u > record.texelsWide + reach || v > record.texelsHigh + reach)
            return false;
    }
    const float scale = hasRectangle ? 1.0f : 1.0f / PageSide;
    for (Vertex& corner : quad.corners) {
        corner.u = (corner.u * record.width + static_cast<float>(record.place.x)) * scale;
        corner.v = (corner.v * record.height + static_cast<float>(record.place.y)) * scale;
    }
    quad.texture = pages[static_cast<size_t>(record.place.page)].name;
    quad.target = PageTarget();
    return true;
}

void GlRenderer::DrawQuad(const Quad& given)
{
    if (!started)
        return;
    // A texture this renderer did not make keeps whatever filter it has.
    TextureRecord* record = given.texture ? RecordOf(given.texture) : nullptr;
    if (given.texture)
        LastPicture(given.target) = given.texture;
    Quad quad = given;
    if (record && !CutToVisible(quad, *record))
        return;
    const bool unblended = MayGoUnblended(quad, record);
    ClearUnlessCovered(quad, unblended);
    bool* linearNow = record ? &record->linearNow : nullptr;
    float unitWide = record ? record->width : 1.0f;
    float unitHigh = record ? record->height : 1.0f;
    if (record && record->onPage && MoveOntoPage(quad, *record)) {
        linearNow = &pages[static_cast<size_t>(record->place.page)].linearNow;
        unitWide = unitHigh = hasRectangle ? 1.0f : static_cast<float>(PageSide);
    }
    const bool onCentres = record && LandsOnTexelCentres(quad, view, unitWide, unitHigh);
    const bool linear = record && record->linear && !onCentres;
    const TextureMode mode = ModeFor(quad);
    if (!Serves(quad, linearNow, linear, onCentres, mode, unblended) ||
        batchVertices + 4 > static_cast<int>(batch.size())) {
        Flush();
        UseTexture(quad.target, quad.texture);
        if (linearNow && *linearNow != linear) {
            ApplyFilter(TargetOf(quad.target), linear);
            *linearNow = linear;
        }
        if (quad.texture)
            UseTextureMode(mode);
        UseBlend(unblended ? BlendState{} : quad.blend);
    }
    const Blending blending = BlendingOf(unblended ? BlendState{} : quad.blend);
    ++counts.quads[blending];
    counts.pixels[blending] += ScreenArea(quad, view);
    for (const Vertex& corner : quad.corners)
        batch[batchVertices++] = {corner.x, corner.y, corner.u, corner.v, quad.color};
}

void GlRenderer::DrawLine(const Line& line)
{
    if (!started)
        return;
    Flush();
    ApplyClear();
    UseTexture(TextureTarget::Texture2D, 0);
    UseBlend(line.blend);
    if (line.width != lineWidth) {
        lineWidth = line.width;
        glLineWidth(lineWidth);
    }
    glColor4f(line.color.r, line.color.g, line.color.b, line.color.a);
    ++batches;
    ++counts.lines;
    glBegin(GL_LINE_LOOP);
    glVertex2f(line.x1, line.y1);
    glVertex2f(line.x2, line.y2);
    glEnd();
}

void GlRenderer::Flush()
{
    if (batchVertices == 0)
        return;
    // Immediate mode beats client arrays here: Mesa sends a constant colour once, not per vertex.
    ++batches;
    ++counts.runs[BlendingOf(blend)];
    glBegin(GL_QUADS);
    const Color* color = nullptr;
    for (int i = 0; i < batchVertices; ++i) {
        const BatchVertex& vertex = batch[i];
        if (!color || !(vertex.color == *color)) {
            color = &vertex.color;
            glColor4f(color->r, color->g, color->b, color->a);
        }
        glTexCoord2f(vertex.u, vertex.v);
        glVertex2f(vertex.x, vertex.y);
    }
    glEnd();
    batchVertices = 0;
}

bool GlRenderer::ReadPixels(uint8_t* rgba)
{
    if (!started || !rgba)
        return false;
    Flush();
    ApplyClear();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!drawingIntoWindow) {  // the offscreen frame is upside down
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        for (int row = 0; row < height / 2; ++row)
            std::swap_ranges(rgba + row * rowBytes, rgba + (row + 1) * rowBytes,
                             rgba + (height - 1 - row) * rowBytes);
    }
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::EndFrame(int drawableWidth, int drawableHeight)
{
    if (!started)
        return;
    Flush();
    ApplyClear();
    batchesLastFrame = batches;
    batches = 0;
    countsLastFrame = counts;
    counts = {};
    if (drawingIntoWindow) {
        if (drawableWidth == width && drawableHeight == height)
            return;  // the frame is where it is shown
        MoveOffScreen();
    }
    CopyIntoWindow(drawableWidth, drawableHeight);
}

// The drawable has changed size: the frame moves off screen, so that it is scaled like the next
// ones and a grab after the swap finds it there. It stays there even if the window gets its old
// size back: Mesa's software driver rounds some colours of a window buffer made anew after a
// resize otherwise than those of the first one and of the offscreen frame.
void GlRenderer::MoveOffScreen()
{
    if (!MakeOffscreenFrame())
        return;
    fbo.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    fbo.blitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    DrawIntoWindow(false);
}

// Scaled to fit with its aspect kept, and turned the right way up.
void GlRenderer::CopyIntoWindow(int drawableWidth, int drawableHeight)
{
    const Letterbox box = FitLetterbox(width, height, drawableWidth, drawableHeight);
    fbo.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    if (box.width != drawableWidth || box.height != drawableHeight) {  // black bars
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    }
    // Whole multiples stay sharp; other scales are smoothed.
    const bool wholeMultiple = box.width % width == 0 && box.height % height == 0;
    const int bottom = drawableHeight - box.y - box.height;
    fbo.blitFramebuffer(0, height, width, 0, box.x, bottom, box.x + box.width, bottom + box.height,
                        GL_COLOR_BUFFER_BIT, wholeMultiple ? GL_NEAREST : GL_LINEAR);
    fbo.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void GlRenderer::Finish()
{
    if (!started)
        return;
    Flush();
    ApplyClear();
    glFinish();
}

}  // namespace platform::gl
