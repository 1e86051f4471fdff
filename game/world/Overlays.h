#pragma once

#include <array>
#include <cstdint>

// The words a praise text shows, by its textIndex.
constexpr int32_t kPraiseWordCount = 12;
extern const std::array<const char*, kPraiseWordCount> kPraiseWords;
