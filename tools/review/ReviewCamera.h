#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace review {

// Keeps frames of the real window as they were drawn, and writes them out: each as a picture of
// its own, and all of them together on one contact sheet.
class ReviewCamera {
public:
    // The frame just presented, under this file name and caption.
    void Take(const std::string& name, const std::string& caption);
    // Replaces the frame taken under this name (the busiest moment of a run so far).
    void Retake(const std::string& name, const std::string& caption);
    bool Has(const std::string& name) const;
    // NAME.png for every frame and "sheet.png"; false, with the reason, when a file cannot be
    // written.
    bool WriteAll(const std::filesystem::path& folder, std::string& error) const;

private:
    struct Frame {
        std::string name;
        std::string caption;
        std::vector<uint8_t> rgba;  // 800 x 600, top row first
    };

    std::vector<Frame> frames;
};

}  // namespace review
