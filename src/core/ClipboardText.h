// Putting a GBK text on the desktop clipboard (copy in edits and text views).
#pragma once

// Copies length bytes of text as CF_TEXT with a terminating zero; true when the clipboard took
// it. On failure the clipboard's old content may already be gone, and nothing is leaked.
bool CopyTextToClipboard(const char* text, int length);
