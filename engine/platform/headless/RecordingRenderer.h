#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"

namespace platform::headless {

// One thing drawn, as the renderer received it.
struct DrawRecord {
    enum class Kind { Quad, Line, Clear };
    Kind kind = Kind::Quad;
    TextureId texture = 0;
    TextureTarget target = TextureTarget::Texture2D;
    Vertex corners[4];  // a quad's corners by platform::Corner; a line's two ends in 0 and 1
    Color color;        // the quad's or line's colour, or the clear colour
    BlendState blend;
    float lineWidth = 1.0f;
    ViewTransform view;  // the whole-screen transform in force
};

struct TextureRecord {
    TextureDescription description;
    bool linearFilter = false;  // as last set, at upload or through SetBoundTextureFilter
};

// Produces no pixels: keeps the draws of the current frame (until ClearDraws, which the headless
// platform calls after each frame's hook) and the live textures, for assertions.
class RecordingRenderer : public Renderer {
public:
    bool Start(int width, int height, bool windowHoldsFrame) override;
    void Stop() override { started = false; }
    RendererInfo Info() override { return info; }

    TextureId CreateTexture(const TextureDescription& description, const uint8_t* rgba) override;
    void DeleteTexture(TextureId texture) override;
    void SetBoundTextureFilter(bool linear) override;

    void SetView(const ViewTransform& transform) override { view = transform; }
    void Clear(const Color& color) override;
    void DrawQuad(const Quad& quad) override;
    bool NeedsQuadGeometry() const override { return recording; }
    void DrawLine(const Line& line) override;
    bool ReadPixels(uint8_t* rgba) override;
    void EndFrame(int, int) override { ++endedFrames; }
    void Finish() override {}

    const std::vector<DrawRecord>& Draws() const { return draws; }
    void ClearDraws() { draws.clear(); }
    // Keeps no draws at all (for long runs that only count them).
    void SetRecording(bool on) { recording = on; }
    size_t DrawCount() const { return drawCount; }

    const TextureRecord* Texture(TextureId texture) const;
    size_t LiveTextureCount() const { return textures.size(); }
    TextureId BoundTexture() const { return bound; }
    const ViewTransform& View() const { return view; }
    int EndedFrames() const { return endedFrames; }
    bool IsStarted() const { return started; }

    // What Info reports, e.g. an extension string with rectangle textures.
    void SetInfo(const RendererInfo& reported) { info = reported; }

private:
    void Record(const DrawRecord& record);

    RendererInfo info{"Quorvex", "headless recorder", ""};
    bool started = false;
    int width = 0;
    int height = 0;
    bool recording = true;
    size_t drawCount = 0;
    int endedFrames = 0;
    std::vector<DrawRecord> draws;
    std::unordered_map<TextureId, TextureRecord> textures;
    TextureId nextTexture = 1;
    TextureId bound = 0;
    ViewTransform view;
};

}  // namespace platform::headless
