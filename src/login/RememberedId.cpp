/*
 * Converts the remembered account name to and from its fixed-size record and keeps that record in
 * one file. Saving encodes before it touches the file, and loading leaves the check of the size to
 * the decoder, so a missing or wrongly sized file simply yields an empty name.
 */
#include "login/RememberedId.h"

#include <cstdio>
#include <cstring>

#include "core/Trace.h"
#include "platform/Files.h"

std::optional<std::string> EncodeRememberedId(const std::string& name) {
  if (name.size() > kRememberedIdNameBytes) return std::nullopt;
  std::string record(kRememberedIdBytes, '\0');
  record[0] = static_cast<char>(~static_cast<BYTE>(name.size()));
  for (std::size_t i = 0; i < name.size(); ++i) {
    // For "abc" the record begins FC 9C 9D 9E: the inverted length 3, then c, b and a inverted.
    record[1 + i] = static_cast<char>(~static_cast<BYTE>(name[name.size() - 1 - i]));
  }
  return record;
}

std::string DecodeRememberedId(const BYTE* bytes, std::size_t length) {
  if (bytes == nullptr || length != kRememberedIdBytes) return {};
  // The area is one byte longer than the record, so that a full record still ends.
  char area[kRememberedIdBytes + 1] = {};
  std::memcpy(area, bytes, length);
  const std::size_t total = std::strlen(area);
  std::string name;
  // Runs from the last used byte down to byte 1, which undoes the reversal. The length byte is
  // skipped, not compared; a record of length 0 or 1 yields an empty name.
  for (std::size_t i = total; i-- > 1;) name.push_back(static_cast<char>(~static_cast<BYTE>(area[i])));
  return name;
}

std::string LoadRememberedId() {
  TRACE_SCOPE("LoadRememberedId");
  std::FILE* file = platform::OpenFile(kRememberedIdPath, "rb");
  if (file == nullptr) return {};
  // One byte more than a record, so a longer file reads as 23 bytes and is refused by the length
  // test.
  BYTE bytes[kRememberedIdBytes + 1] = {};
  const std::size_t length = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  return DecodeRememberedId(bytes, length);
}

SaveIdResult SaveRememberedId(const std::string& name) {
  TRACE_SCOPE("SaveRememberedId");
  const std::optional<std::string> record = EncodeRememberedId(name);
  // Leaves before the file is opened, because "wb" would already have emptied the old record.
  if (!record) return SaveIdResult::kTooLong;
  std::FILE* file = platform::OpenFile(kRememberedIdPath, "wb");
  if (file == nullptr) return SaveIdResult::kNotWritten;
  const bool written = std::fwrite(record->data(), 1, record->size(), file) == record->size();
  // fclose stands first so that it runs even after a short write. Its result counts too, since
  // buffered bytes may fail to reach the file only at that point.
  return std::fclose(file) == 0 && written ? SaveIdResult::kSaved : SaveIdResult::kNotWritten;
}
