/*
 * Declares the call that reports an error as a title and a text.
 */
#pragma once

void ShowStreamErrorBox(const char* title, const char* text);
