// The edits' use of the shared scratch text buffer: pasted text and the visible part of a
// text pass through it.
#pragma once

// The scratch buffer, allocated on first use when the start-up has not done it yet.
char* ScratchText();

// The clipboard's CF_TEXT up to its terminating zero, copied into the scratch buffer; text
// longer than the buffer is cut at a character boundary. Null when the clipboard cannot be
// opened or holds no text. The clipboard is closed again on every path.
const char* PasteClipboardToScratch();
