#pragma once

#include "Picture.h"

#include <filesystem>

namespace picturegen {

// Our own writers, so the bytes depend on nothing but the pixels. Each creates the folders it
// needs and throws std::runtime_error when the file cannot be written.

// 32-bit uncompressed Targa with an 8-bit alpha channel, rows stored top first.
void WriteTga(const std::filesystem::path& path, const RgbaImage& image);
// 24-bit Windows bitmap, rows stored bottom first; alpha is dropped.
void WriteBmp(const std::filesystem::path& path, const RgbaImage& image);
// Baseline JPEG (libjpeg), no metadata; alpha is dropped.
void WriteJpeg(const std::filesystem::path& path, const RgbaImage& image, int quality);
// PNG with alpha, for the review sheets and the desktop icons.
void WritePng(const std::filesystem::path& path, Picture& picture);

}  // namespace picturegen
