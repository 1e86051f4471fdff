#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

// A fixed pool of effect records, used like an array; IsFree(const Record&), found beside the
// record's type, says which are free. A spawn takes the first free record in index order. Bursts
// spawn many records a frame into a pool that is often full, and the records in use gather at
// its start, so the pool keeps two marks: every record before the first is in use (the next
// search starts there), every record from the second on is free (the updates stop there).
// Writing to the records as to an array may change any of them, and resets both marks.
template <typename Record, std::size_t N>
class EffectPool {
public:
    using value_type = Record;

    static constexpr std::size_t size() { return N; }

    Record& operator[](std::size_t i)
    {
        Touch();
        return records[i];
    }
    const Record& operator[](std::size_t i) const { return records[i]; }
    Record* begin()
    {
        Touch();
        return records.data();
    }
    Record* end()
    {
        Touch();
        return records.data() + N;
    }
    const Record* begin() const { return records.data(); }
    const Record* end() const { return records.data() + N; }

    // The first free record, which the caller then fills; null when every record is in use.
    Record* FirstFree()
    {
        for (; searchFrom < N; ++searchFrom) {
            if (IsFree(records[searchFrom])) {
                usedUpTo = std::max(usedUpTo, searchFrom + 1);
                return &records[searchFrom];  // searched again next time, in case it stays free
            }
        }
        return nullptr;
    }

    // The records up to the last one in use; all after them are free. Through these the records
    // may change and be freed, but none may come to life.
    std::span<Record> InUse()
    {
        searchFrom = 0;
        while (usedUpTo > 0 && IsFree(records[usedUpTo - 1])) {
            --usedUpTo;
        }
        return {records.data(), usedUpTo};
    }

private:
    void Touch()
    {
        searchFrom = 0;
        usedUpTo = N;
    }

    std::array<Record, N> records{};
    std::size_t searchFrom = 0;
    std::size_t usedUpTo = N;
};
