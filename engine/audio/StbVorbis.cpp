/*
 * Compiles the stb_vorbis implementation and wraps its interleaved decoding in a call that counts
 * bytes.
 */
#include "audio/StbVorbis.h"

#undef STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

uint32_t DecodeStbFrames(stb_vorbis* vorbis, int channels, uint8_t* into, uint32_t bytes)
{
    const uint32_t frameBytes = static_cast<uint32_t>(channels) * 2;
    if (!vorbis || channels <= 0 || bytes < frameBytes)
        return 0;
    // Shorts are little-endian on every machine Windows runs on.
    const int shorts = static_cast<int>(bytes / frameBytes * channels);
    // The library takes a count of shorts but returns frames: 10 bytes of stereo hold 2 whole
    // frames, so 4 shorts are asked for and at most 8 bytes reported.
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, channels, reinterpret_cast<short*>(into), shorts);
    return frames > 0 ? static_cast<uint32_t>(frames) * frameBytes : 0;
}
