/*
 * Turns interleaved float samples into Ogg Vorbis bytes and back, entirely in memory. Encoding
 * goes through one writer object, which must emit the headers first, then the frames in order,
 * then finish once; completed pages collect in its output vector. Decoding gives vorbisfile a
 * cursor over the caller's bytes through read, seek and tell callbacks, and converts the 16-bit
 * result to floats.
 */
#include "soundgen/OggFile.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace soundgen {

namespace {

constexpr int kBlockFrames = 1024;

void AppendPage(const ogg_page& page, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the encoder's state for one file.
class VorbisWriter {
 public:
  VorbisWriter(int channels, int rate, float quality) {
    vorbis_info_init(&info_);
    vorbis_encode_init_vbr(&info_, channels, rate, quality);
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "ENCODER", "quorvex soundgen");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kOggSerial);
  }
  // Clears in reverse order of setup, because the block refers to the analysis state and that
  // state refers to the info.
  ~VorbisWriter() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisWriter(const VorbisWriter&) = delete;
  VorbisWriter& operator=(const VorbisWriter&) = delete;

  void WriteHeaders() {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // Flushing instead of waiting for full pages ends the headers on a page of their own, so audio
    // begins on a fresh page as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) AppendPage(page, out_);
  }

  void WriteFrames(const Sound& sound, std::size_t first, std::size_t count) {
    float** buffer = vorbis_analysis_buffer(&dsp_, int(count));
    for (std::size_t f = 0; f < count; ++f) {
      for (int c = 0; c < sound.channels; ++c) buffer[c][f] = sound.samples[(first + f) * sound.channels + c];
    }
    vorbis_analysis_wrote(&dsp_, int(count));
    Drain();
  }

  std::vector<std::uint8_t> Finish() {
    // A count of zero marks the end of the stream, which lets the encoder release its last blocks
    // and close the final page.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain();
    return std::move(out_);
  }

 private:
  void Drain() {
    // Blocks appear only once enough samples are buffered, so a call may yield none or several;
    // pageout likewise holds packets back until a page is full or the stream ends.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) AppendPage(page, out_);
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::vector<std::uint8_t> out_;
};

struct MemoryFile {
  const std::vector<std::uint8_t>* bytes;
  std::size_t pos = 0;
};

std::size_t ReadMemory(void* dest, std::size_t size, std::size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  const std::size_t n = std::min(size * count, file->bytes->size() - file->pos);
  std::memcpy(dest, file->bytes->data() + file->pos, n);
  file->pos += n;
  return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int origin) {
  auto* file = static_cast<MemoryFile*>(source);
  const ogg_int64_t size = ogg_int64_t(file->bytes->size());
  ogg_int64_t target = origin == SEEK_SET   ? offset
                       : origin == SEEK_CUR ? ogg_int64_t(file->pos) + offset
                                            : size + offset;
  // Landing exactly on the end is allowed, since vorbisfile seeks there to learn the length.
  if (target < 0 || target > size) return -1;
  file->pos = std::size_t(target);
  return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->pos); }

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Sound& sound, float quality) {
  VorbisWriter writer(sound.channels, sound.rate, quality);
  writer.WriteHeaders();
  for (std::size_t first = 0; first < sound.Frames(); first += kBlockFrames)
    writer.WriteFrames(sound, first, std::min<std::size_t>(kBlockFrames, sound.Frames() - first));
  return writer.Finish();
}

std::optional<Sound> DecodeOgg(const std::vector<std::uint8_t>& bytes) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  // There is no close callback, as the bytes stay the caller's.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&vf, -1);
  Sound sound;
  sound.channels = info->channels;
  sound.rate = int(info->rate);
  char buffer[16384];
  int section = 0;
  long got = 0;
  while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
    for (long i = 0; i + 1 < got; i += 2) {
      // ov_read was asked for little-endian signed 16-bit words, so the low byte comes first:
      // bytes 00 C0 make 0xC000, which is -16384 and becomes -0.5.
      const std::int16_t s = std::int16_t(std::uint8_t(buffer[i]) | (std::uint8_t(buffer[i + 1]) << 8));
      sound.samples.push_back(float(s) / 32768.0f);
    }
  }
  ov_clear(&vf);
  // Zero is the normal end; a negative result is a stream error, and the samples gathered so far
  // are dropped.
  if (got < 0) return std::nullopt;
  return sound;
}

}  // namespace soundgen
