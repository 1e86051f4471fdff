// decodecheck: what the build's decoders make of files.
//
//   decodecheck DATA             every picture and Ogg file under the folder, in name order
//   decodecheck --any FILE...    each file as every kind, for damaged files: no crash, no hang
//
// The first report is the same on every platform whose decoders read the same sizes, lengths
// and pixels; the second shows only what opened.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DecodeReport.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsPicture(const std::string& extension)
{
    for (const char* known : {".tga", ".jpg", ".bmp", ".png", ".pcx", ".tif"})
        if (extension == known)
            return true;
    return false;
}

int ReportFolder(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (error) {
        std::fprintf(stderr, "decodecheck: %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(folder).generic_string();
        const std::string extension = Lower(file.extension().string());
        if (IsPicture(extension))
            decodecheck::ReportPicture(stdout, name, file);
        else if (extension == ".ogg")
            decodecheck::ReportSound(stdout, name, file);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--any") != 0)
        return ReportFolder(argv[1]);
    if (argc >= 2 && std::strcmp(argv[1], "--any") == 0) {
        for (int i = 2; i < argc; ++i)
            decodecheck::ReportAnyKind(stdout, fs::path(argv[i]).filename().string(), argv[i]);
        return 0;
    }
    std::fputs("usage: decodecheck DATA\n       decodecheck --any FILE...\n", stderr);
    return 2;
}
