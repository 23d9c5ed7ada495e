// What the own character and the other characters do alike with their records: walking a run
// of field patches, writing the head-talk lines, and choosing the shown texts of a masked or
// anonymous character.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/Types.h"

// One entry of a patch run: {u16 length, u16 offset, data}.
struct FieldPatchEntry {
  int offset;
  int length;
  const BYTE* data;
};

// Calls apply(entry) for each entry whose data lies within the record (offset + length at
// most recordSize); an entry that reaches past the record is reported as
// "<source>(<line>):error" and skipped. A head or data that runs past the run's end ends the
// walk. Answers the number of entries applied.
template <typename Apply>
int WalkFieldPatch(const BYTE* bytes, std::size_t length, std::size_t recordSize, const char* source, Apply apply);

void ReportPatchError(const char* source, int line);

// Head talk: three lines of 42 bytes. Line 0 clears the whole area and stamps the tick; the
// text is cut to 41 bytes on a character boundary. A text starting 0xF2 1-4 or 0xF4 1 sends
// the root window command 2322 with the character id and that second byte.
void WriteTalkLine(char (&area)[128], DWORD& talkTick, int line, const char* text, DWORD id);

// The shown name and texts: the masked or anonymous replacement, or the field itself.
const char* ShownName(bool masked, bool anonymous, const char* name);
const char* ShownText(bool masked, bool anonymous, const char* text);

// Address of text n (0-11) of a record that shares the head layout, or null.
const char* TextFieldOf(const void* record, int n);

template <typename Apply>
int WalkFieldPatch(const BYTE* bytes, std::size_t length, std::size_t recordSize, const char* source, Apply apply) {
  int applied = 0;
  if (bytes == nullptr) return 0;
  std::size_t position = 0;
  while (position < length) {
    if (length - position < 4) break;
    WORD entryLength = 0;
    WORD offset = 0;
    std::memcpy(&entryLength, bytes + position, 2);
    std::memcpy(&offset, bytes + position + 2, 2);
    position += 4;
    if (entryLength == 0) continue;
    if (length - position < entryLength) break;
    const BYTE* data = bytes + position;
    position += entryLength;
    if (static_cast<std::size_t>(offset) + entryLength > recordSize) {
      ReportPatchError(source, __LINE__);
      continue;
    }
    apply(FieldPatchEntry{offset, entryLength, data});
    ++applied;
  }
  return applied;
}
