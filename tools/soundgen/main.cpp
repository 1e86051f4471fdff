// The sound generator: synthesises every effect and music track of the game from the recipes
// and scores under content/, into the game's data/audio folder, plus a review listing and
// pictures.
//
//   soundgen CONTENT_FOLDER AUDIO_OUT_FOLDER [REVIEW_FOLDER]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "soundgen/Review.h"
#include "soundgen/SoundSet.h"
#include "soundgen/TomlSource.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: soundgen CONTENT_FOLDER AUDIO_OUT_FOLDER [REVIEW_FOLDER]\n");
    return 2;
  }
  const auto begin = std::chrono::steady_clock::now();
  try {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const soundgen::SoundSet set(argv[1]);
    const auto files = set.Generate(threads);
    soundgen::WriteFiles(files, argv[2]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (argc == 4) soundgen::WriteReview(files, seconds, argv[3], threads);
    std::printf("soundgen: %zu files in %.1f s\n", files.size(), seconds);
  } catch (const soundgen::ContentError& error) {
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
