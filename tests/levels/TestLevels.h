#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AlienPictures.h"
#include "LevelText.h"

// Helpers shared by the level tests.

// An opaque white picture of that size.
DecodedPicture PlainPicture(int width, int height);
// A catalogue of plain pictures of the given sizes, picture number n at index n - 1.
leveltool::AlienPictures PicturesOfSizes(const std::vector<leveltool::Size>& sizes);
// Every kind's picture 40 x 30, except those the test sets.
leveltool::AlienPictures UniformPictures(float width = 40.0f, float height = 30.0f);

leveltool::CompiledLevel CompileLevel(const std::string& text, const leveltool::AlienPictures& pictures);

// Little-endian fields of an image at a byte offset.
int32_t Int32At(const std::vector<std::byte>& image, std::size_t offset);
int16_t Int16At(const std::vector<std::byte>& image, std::size_t offset);
float FloatAt(const std::vector<std::byte>& image, std::size_t offset);
double DoubleAt(const std::vector<std::byte>& image, std::size_t offset);
uint8_t ByteAt(const std::vector<std::byte>& image, std::size_t offset);

// A folder of its own under the temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return root; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path root;
};
