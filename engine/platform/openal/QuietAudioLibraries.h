#pragma once

namespace platform {

// Keeps OpenAL Soft and ALSA from printing their complaints (about a missing sound card, say)
// unless the player asked for OpenAL's log with ALSOFT_LOGLEVEL. Before the first device opens.
void QuietAudioLibraries();

}  // namespace platform
