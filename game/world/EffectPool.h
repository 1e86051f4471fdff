#pragma once

#include <array>
#include <cstddef>

// A fixed pool of effect records, used like an array. A spawn takes the first free record in
// index order; bursts spawn many records a frame into a pool that is often full, so the pool
// remembers how far the last search went (every record before that was in use) and the next
// one starts there. Writing to the records by any other way may free some of them, so it sends
// the next search back to the first record.
template <typename Record, std::size_t N>
class EffectPool {
public:
    using value_type = Record;

    static constexpr std::size_t size() { return N; }

    Record& operator[](std::size_t i)
    {
        searchFrom = 0;
        return records[i];
    }
    const Record& operator[](std::size_t i) const { return records[i]; }
    Record* begin()
    {
        searchFrom = 0;
        return records.data();
    }
    Record* end()
    {
        searchFrom = 0;
        return records.data() + N;
    }
    const Record* begin() const { return records.data(); }
    const Record* end() const { return records.data() + N; }

    // The first free record, which the caller then fills; null when every record is in use.
    template <typename IsFree>
    Record* FirstFree(IsFree isFree)
    {
        for (; searchFrom < N; ++searchFrom) {
            if (isFree(records[searchFrom])) {
                return &records[searchFrom];  // searched again next time, in case it stays free
            }
        }
        return nullptr;
    }

private:
    std::array<Record, N> records{};
    std::size_t searchFrom = 0;
};
