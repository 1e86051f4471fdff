#pragma once
// Runs work(0) .. work(count - 1) on `threads` threads, each taking the next index as it
// finishes one. The first exception thrown by any call is rethrown once all threads are done.

#include <cstddef>
#include <functional>

namespace soundgen {

void ForEachInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work);

}  // namespace soundgen
