/*
 * Stands in for a real renderer by keeping draw calls as data instead of rasterising them. Clears,
 * lines and quads go into one list, and a running count rises for each even while recording is
 * off; ClearDraws empties the list but not the count. Textures live in a map by id, and a filter
 * change goes to the bound one, which creating or drawing with a texture selects.
 */
#include "platform/headless/RecordingRenderer.h"

#include <cstring>

namespace platform::headless {

bool RecordingRenderer::Start(int w, int h, bool)
{
    width = w;
    height = h;
    started = true;
    draws.reserve(4096);
    return true;
}

TextureId RecordingRenderer::CreateTexture(const TextureDescription& description, const uint8_t*)
{
    const TextureId id = nextTexture++;
    textures[id] = {description, description.linearFilter};
    bound = id;
    return id;
}

void RecordingRenderer::DeleteTexture(TextureId texture)
{
    textures.erase(texture);
    if (bound == texture)
        bound = 0;
}

void RecordingRenderer::SetBoundTextureFilter(bool linear)
{
    auto found = textures.find(bound);
    if (found != textures.end())
        found->second.linearFilter = linear;
}

void RecordingRenderer::Clear(const Color& color)
{
    DrawRecord record;
    record.kind = DrawRecord::Kind::Clear;
    record.color = color;
    Record(record);
}

void RecordingRenderer::DrawQuad(const Quad& quad)
{
    // An untextured quad leaves the previous binding, so a later filter change still reaches that
    // texture.
    if (quad.texture != 0)
        bound = quad.texture;
    if (!recording) {
        ++drawCount;
        return;
    }
    DrawRecord record;
    record.kind = DrawRecord::Kind::Quad;
    record.texture = quad.texture;
    record.target = quad.target;
    for (int i = 0; i < 4; ++i)
        record.corners[i] = quad.corners[i];
    record.color = quad.color;
    record.blend = quad.blend;
    Record(record);
}

void RecordingRenderer::DrawLine(const Line& line)
{
    DrawRecord record;
    record.kind = DrawRecord::Kind::Line;
    record.corners[0] = {line.x1, line.y1, 0.0f, 0.0f};
    record.corners[1] = {line.x2, line.y2, 0.0f, 0.0f};
    record.color = line.color;
    record.blend = line.blend;
    record.lineWidth = line.width;
    Record(record);
}

bool RecordingRenderer::ReadPixels(uint8_t* rgba)
{
    if (!started || width <= 0 || height <= 0)
        return false;
    // The cast comes first so the product is computed in size_t, not int; the caller's buffer must
    // hold four bytes per pixel.
    std::memset(rgba, 0, static_cast<size_t>(width) * height * 4);
    return true;
}

const TextureRecord* RecordingRenderer::Texture(TextureId texture) const
{
    auto found = textures.find(texture);
    // The pointer survives later insertions into the map, but not deletion of that texture.
    return found == textures.end() ? nullptr : &found->second;
}

void RecordingRenderer::Record(const DrawRecord& record)
{
    ++drawCount;
    if (!recording)
        return;
    // Copied because the view in force is stamped on here, once for all kinds of draw.
    DrawRecord kept = record;
    kept.view = view;
    draws.push_back(kept);
}

}  // namespace platform::headless
