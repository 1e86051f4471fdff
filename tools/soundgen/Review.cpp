/*
 * Writes a text listing of the generated files and then pictures of each, all into one folder. A
 * picture has a waveform drawn with cairo on top and a spectrogram below, written straight into
 * the pixels of the same surface, both computed from the mono mix. The listing is made on the
 * calling thread, while the pictures are shared out among worker threads, with a separate surface
 * for each picture.
 */
#include "soundgen/Review.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "audio/VolumeLaw.h"
#include "soundgen/Mastering.h"
#include "soundgen/Parallel.h"
#include "soundgen/Spectrum.h"
#include "soundgen/TomlSource.h"

namespace soundgen {

namespace {

constexpr int kWidth = 1000;
constexpr int kWaveHeight = 120;
constexpr int kSpectrumHeight = 200;
// At 48000 Hz this is a window of about 43 ms with bins about 23.4 Hz apart.
constexpr std::size_t kFftSize = 2048;
constexpr double kLowHz = 30.0;
constexpr double kHighHz = 20000.0;

void DrawWaveform(cairo_t* cr, const std::vector<float>& mono) {
  cairo_set_source_rgb(cr, 0.08, 0.09, 0.12);
  cairo_rectangle(cr, 0, 0, kWidth, kWaveHeight);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
  cairo_rectangle(cr, 0, kWaveHeight / 2.0, kWidth, 1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.35, 0.85, 0.55);
  const double half = kWaveHeight / 2.0 - 2.0;
  for (int x = 0; x < kWidth; ++x) {
    // A column covers its share of the samples and at least one, so a sound with fewer samples
    // than columns still fills the width: with 500 samples, columns 0 and 1 both show sample 0.
    const std::size_t first = mono.size() * x / kWidth;
    const std::size_t last = std::max(first + 1, mono.size() * (x + 1) / kWidth);
    // Starting from 0 rather than from the first sample makes each bar reach the centre line.
    float low = 0.0f, high = 0.0f;
    for (std::size_t i = first; i < last && i < mono.size(); ++i) {
      low = std::min(low, mono[i]);
      high = std::max(high, mono[i]);
    }
    cairo_rectangle(cr, x, kWaveHeight / 2.0 - high * half, 1, std::max(1.0, (high - low) * half));
  }
  cairo_fill(cr);
}

constexpr double kFloorDb = -80.0;  // below the file's loudest partial
constexpr double kDetailSeconds = 6.0;

// Dark blue through red to yellow as the level rises from the floor to the loudest.
void LevelColour(double db, double& r, double& g, double& b) {
  // This is 0 at the floor and 1 at the loudest. At -40 dB v is 0.5, giving red 0.7, green 0 and
  // blue 0.65.
  const double v = std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0);
  r = std::clamp(v * 2.0 - 0.3, 0.0, 1.0);
  g = std::clamp(v * 2.0 - 1.0, 0.0, 1.0);
  b = std::clamp(0.25 + v * 0.8 - std::max(0.0, v - 0.5) * 1.6, 0.0, 1.0);
}

// Columns of band levels on a logarithmic frequency scale, in dB.
std::vector<std::vector<double>> SpectrogramColumns(const std::vector<float>& mono, int rate) {
  const double logSpan = std::log(kHighHz / kLowHz);
  std::vector<std::vector<double>> columns(kWidth, std::vector<double>(kSpectrumHeight));
  for (int x = 0; x < kWidth; ++x) {
    const std::size_t centre = mono.size() * x / kWidth;
    // Centres the window on the column's time, except near the start, where it begins at sample 0
    // so that the unsigned subtraction cannot wrap.
    const std::size_t first = centre > kFftSize / 2 ? centre - kFftSize / 2 : 0;
    const std::vector<double> magnitudes = MagnitudeSpectrum(mono, first, kFftSize);
    for (int y = 0; y < kSpectrumHeight; ++y) {
      // Row 0 is the top, so it gets the highest band, ending at 20000 Hz; the last row starts at
      // 30 Hz.
      const double lowHz = kLowHz * std::exp(logSpan * (kSpectrumHeight - 1 - y) / kSpectrumHeight);
      const double highHz = kLowHz * std::exp(logSpan * (kSpectrumHeight - y) / kSpectrumHeight);
      const std::size_t lowBin = std::size_t(lowHz * kFftSize / rate);
      // Low rows are narrower than a bin, so at least one bin is read: at 48000 Hz the bottom row
      // spans about 30 to 31 Hz, which lies wholly in bin 1.
      const std::size_t highBin = std::max(lowBin + 1, std::size_t(highHz * kFftSize / rate));
      double peak = 0.0;
      for (std::size_t bin = lowBin; bin < highBin && bin < magnitudes.size(); ++bin)
        peak = std::max(peak, magnitudes[bin]);
      // The lower bound avoids the logarithm of zero and makes silence -240 dB, the value from
      // which the search for the loudest starts.
      columns[x][y] = 20.0 * std::log10(std::max(peak, 1e-12));
    }
  }
  return columns;
}

// Straight into the surface's pixels: a cairo fill per pixel would be far too slow here.
void DrawSpectrogram(cairo_surface_t* surface, const std::vector<float>& mono, int rate) {
  const auto columns = SpectrogramColumns(mono, rate);
  double loudest = -240.0;
  for (const auto& column : columns) loudest = std::max(loudest, *std::max_element(column.begin(), column.end()));
  // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kSpectrumHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + (kWaveHeight + y) * stride);
    for (int x = 0; x < kWidth; ++x) {
      double r = 0, g = 0, b = 0;
      LevelColour(columns[x][y] - loudest, r, g, b);
      // RGB24 keeps a pixel in a 32-bit word with red in bits 16 to 23; the top byte is unused.
      row[x] = (std::uint32_t(r * 255) << 16) | (std::uint32_t(g * 255) << 8) | std::uint32_t(b * 255);
    }
  }
  cairo_surface_mark_dirty(surface);
}

void WritePicture(const std::vector<float>& mono, int rate, const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kWaveHeight + kSpectrumHeight);
  cairo_t* cr = cairo_create(surface);
  DrawWaveform(cr, mono);
  cairo_destroy(cr);
  DrawSpectrogram(surface, mono, rate);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
  // Released before the status is checked, so the throw does not leak it.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw ContentError("cannot write " + path.string());
}

void DrawFile(const GeneratedFile& file, const std::filesystem::path& folder) {
  const std::vector<float> mono = MonoMix(file.played.samples, file.played.channels);
  WritePicture(mono, file.played.rate, folder / (file.name + ".png"));
  // Music also gets its first seconds drawn large, where single notes can be told apart.
  if (file.music) {
    // A shorter track is drawn whole. Six seconds over 1000 columns is 6 ms per column.
    const std::size_t frames = std::min(mono.size(), std::size_t(kDetailSeconds * file.played.rate));
    WritePicture({mono.begin(), mono.begin() + frames}, file.played.rate, folder / (file.name + ".start.png"));
  }
}

void WriteListing(const std::vector<GeneratedFile>& files, double totalSeconds, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::trunc);
  char line[256];
  // These widths pair with the row format further down; change the two together.
  std::snprintf(line, sizeof line, "%-22s %-8s %2s %6s %8s %7s %7s %7s %4s %8s %7s\n", "file", "kind", "ch", "rate",
                "length", "peak", "rms", "loud50", "vol", "at vol", "made");
  out << line;
  for (const GeneratedFile& file : files) {
    const char* kind = file.music ? "music" : file.loop ? "loop" : "one-shot";
    const float loud = LoudestWindowDb(file.played, 0.05);
    char atVolume[16] = "-";
    // Without a positive volume the column keeps its dash. The attenuation is scaled by 0.01 to dB
    // before it is taken off the loudness.
    if (file.bankVolume > 0)
      std::snprintf(atVolume, sizeof atVolume, "%.1f",
                    loud - 0.01f * float(VolumeAttenuationFor(100, file.bankVolume)));
    std::snprintf(line, sizeof line, "%-22s %-8s %2d %6d %7.3fs %7.2f %7.2f %7.2f %4d %8s %6.0fms\n", file.name.c_str(),
                  kind, file.played.channels, file.played.rate, file.played.Seconds(), PeakDb(file.played),
                  RmsDb(file.played), loud, file.bankVolume, atVolume, file.seconds * 1000.0);
    out << line;
    for (const TrackLevel& track : file.tracks) {
      std::snprintf(line, sizeof line, "    %-12s %6.1f dB in the mix\n", track.track.c_str(), track.rmsDb);
      out << line;
    }
  }
  std::snprintf(line, sizeof line, "\n%zu files, made in %.1f s (wall clock)\n", files.size(), totalSeconds);
  out << line;
  out << "peak, rms, loud50 (loudest 50 ms): dBFS of the decoded file; at vol: loud50 at the sound-bank volume\n";
}

}  // namespace

void WriteReview(const std::vector<GeneratedFile>& files, double totalSeconds, const std::filesystem::path& folder,
                 unsigned threads) {
  std::filesystem::create_directories(folder);
  WriteListing(files, totalSeconds, folder / "listing.txt");
  // File names must be distinct, since they decide the output paths and two workers could
  // otherwise write the same picture. If one drawing throws, the rest are still attempted and the
  // listing is already written.
  ForEachInParallel(files.size(), threads, [&](std::size_t i) { DrawFile(files[i], folder); });
}

}  // namespace soundgen
