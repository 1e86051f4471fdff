#pragma once

#include <cstdint>

// stb_vorbis for the Windows build's two Ogg decoders (StbOggFileDecoder.cpp, StbOggStream.cpp);
// StbVorbis.cpp compiles it once. Both read from memory.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

// Decodes as many whole frames of 16-bit little-endian PCM as fit into bytes; returns the bytes
// written, 0 at the end of the stream (and where a damaged stream stops decoding).
uint32_t DecodeStbFrames(stb_vorbis* vorbis, int channels, uint8_t* into, uint32_t bytes);
