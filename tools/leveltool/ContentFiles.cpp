/*
 * Loads and saves levels and dive paths in text or binary form. LoadContent reads the whole file
 * and picks one of four readers by content, first by zero bytes, then by size or by top-level
 * keys, so file extensions play no part. The image functions turn the structures back into the
 * game's bytes. The Exact functions chain both directions: they write text, parse it again and
 * compare the two images. Failures found here are thrown as ContentError.
 */
#include "ContentFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "ContentError.h"
#include "DivePathText.h"
#include "session/LevelFile.h"
#include "system/RegularFile.h"
#include "system/ReplaceContents.h"

namespace leveltool {

namespace {

// Lets unique_ptr own a C file handle, so it is closed on every way out, a throw included;
// unique_ptr does not call it for a null handle.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Needs at least kLevelFileSize bytes, as first<N>() has no defined result on a shorter span;
// LoadContent checks the size beforehand. Bytes past that size are not looked at.
std::unique_ptr<LevelData> LevelFromImage(std::span<const std::byte> bytes)
{
    auto level = std::make_unique<LevelData>();
    ReadLevelImage(bytes.first<kLevelFileSize>(), *level);
    return level;
}

std::unique_ptr<LevelLayer> DivePathFromRecord(std::span<const std::byte> bytes)
{
    auto path = std::make_unique<LevelLayer>();
    ReadLayerRecord(bytes.first<kLayerRecordSize>(), *path);
    return path;
}

// The binary files always hold zero bytes (padding, if nothing else); text never does.
bool LooksLikeText(std::span<const std::byte> bytes)
{
    // An empty file has no zero byte either, so it counts as text and is then refused for lacking
    // both a wave and a path.
    return std::none_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; });
}

LoadedContent LoadText(const std::filesystem::path& file, std::span<const std::byte> bytes,
                       const AlienPictures& pictures)
{
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const TomlDocument document = TomlDocument::FromText(text, file.string());
    LoadedContent loaded;
    loaded.fromText = true;
    // Waves are tested first. The source lines come only with a level; a dive path gets just the
    // file name.
    if (IsLevelText(document)) {
        CompiledLevel compiled = ReadLevelText(document, pictures);
        loaded.level = std::move(compiled.level);
        loaded.source = std::move(compiled.source);
    } else if (IsDivePathText(document)) {
        loaded.kind = ContentKind::DivePath;
        loaded.path = ReadDivePathText(document, pictures);
        loaded.source.file = file.string();
    } else {
        throw ContentError(file.string() +
                           ": neither a level ([[wave]] tables) nor a dive path (a path list)");
    }
    return loaded;
}

std::string FirstDifference(std::span<const std::byte> a, std::span<const std::byte> b)
{
    // The form with both end iterators stops at the shorter span, so images of unequal length are
    // handled too. The offset counts from 0: AA BB CC against AA BB CD gives byte 2.
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return "the text does not give the same bytes back (first difference at byte " +
           std::to_string(std::distance(a.begin(), mismatch.first)) + ")";
}

}  // namespace

LoadedContent LoadContent(const std::filesystem::path& file, const AlienPictures& pictures)
{
    const std::vector<std::byte> bytes = ReadFileBytes(file);
    if (LooksLikeText(bytes)) {
        return LoadText(file, bytes, pictures);
    }
    LoadedContent loaded;
    loaded.source.file = file.string();
    // A longer file still passes as a level, with a warning, whereas a dive path must match its
    // size exactly: 238121 bytes load with 1 ignored, 7425 bytes are refused.
    if (bytes.size() >= kLevelFileSize) {
        loaded.level = LevelFromImage(bytes);
        if (bytes.size() > kLevelFileSize) {
            loaded.loadWarnings.push_back(
                {Severity::Warning, -1, -1,
                 std::to_string(bytes.size() - kLevelFileSize) +
                     " bytes after the level's 238120 are ignored: the game reads only the first 238120"});
        }
    } else if (bytes.size() == kLayerRecordSize) {
        loaded.kind = ContentKind::DivePath;
        loaded.path = DivePathFromRecord(bytes);
    } else {
        throw ContentError(file.string() + ": " + std::to_string(bytes.size()) +
                           " bytes: neither a level file (238120 bytes) nor a dive path (7424 bytes)");
    }
    return loaded;
}

std::vector<std::byte> LevelImage(const LevelData& level)
{
    return WriteLevelImage(level);
}

std::vector<std::byte> DivePathImage(const LevelLayer& path)
{
    std::vector<std::byte> record(kLayerRecordSize);
    // The fixed-size span must cover exactly kLayerRecordSize bytes, which is why the vector is
    // created at full size rather than grown.
    WriteLayerRecord(path, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
    return record;
}

std::string ExactLevelText(const LevelData& level, const AlienPictures& pictures)
{
    const std::string text = LevelText(level, pictures);
    const std::vector<std::byte> original = LevelImage(level);
    // The second argument stands in for a file name in parse errors, since this text has no file.
    const CompiledLevel back = ReadLevelText(TomlDocument::FromText(text, "decompiled level"), pictures);
    // Images are compared, not structures, because the promise is about the bytes the game reads.
    const std::vector<std::byte> again = LevelImage(*back.level);
    if (original != again) {
        throw ContentError(FirstDifference(original, again));
    }
    return text;
}

std::string ExactDivePathText(const LevelLayer& path, const AlienPictures& pictures)
{
    const std::string text = DivePathText(path, pictures);
    const std::vector<std::byte> original = DivePathImage(path);
    const auto back = ReadDivePathText(TomlDocument::FromText(text, "decompiled dive path"), pictures);
    const std::vector<std::byte> again = DivePathImage(*back);
    if (original != again) {
        throw ContentError(FirstDifference(original, again));
    }
    return text;
}

std::vector<std::byte> ReadFileBytes(const std::filesystem::path& file)
{
    std::unique_ptr<std::FILE, FileCloser> in(OpenRegularFile(file.string().c_str()));
    std::vector<std::byte> bytes;
    std::byte piece[65536];
    // Reads in pieces, so the size need not be known: 70000 bytes arrive as 65536 and 4464. A null
    // handle skips the loop and is caught by the test below.
    for (size_t got; in && (got = std::fread(piece, 1, sizeof piece, in.get())) > 0;)
        bytes.insert(bytes.end(), piece, piece + got);
    // fread returns 0 both at the end and on an error; ferror tells them apart, so a partly read
    // file is not passed on as whole.
    if (!in || std::ferror(in.get())) {
        throw ContentError(file.string() + ": cannot be read");
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::span<const std::byte> bytes)
{
    std::error_code failed;
    if (file.has_parent_path()) {
        // The error code keeps create_directories from throwing filesystem_error. If the folder
        // could not be made, the write below fails and reports it as a ContentError.
        std::filesystem::create_directories(file.parent_path(), failed);
    }
    if (!ReplaceContents(file.string(), bytes.data(), bytes.size())) {
        throw ContentError(file.string() + ": cannot be written");
    }
}

void WriteStandardOutput(const std::string& text)
{
    // Output may sit in the buffer after fputs succeeds, so a full disk can show up only at the
    // flush.
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        throw ContentError("standard output: cannot be written");
    }
}

void WriteTextFile(const std::filesystem::path& file, const std::string& text)
{
    WriteFileBytes(file, std::as_bytes(std::span<const char>(text.data(), text.size())));
}

}  // namespace leveltool
