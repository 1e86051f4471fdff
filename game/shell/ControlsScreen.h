#pragma once

// The Controls page, opened from the options page: each action with its two keys and the
// gamepad's control. Select a key (arrows and confirm, or a click) and press the new one; Escape
// cancels; a key bound elsewhere swaps places; Defaults brings back the original keys; Back or
// Escape returns. Changed bindings are saved on the way out.
void RunControlsScreen();
