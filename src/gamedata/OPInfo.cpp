/*
 * Keeps the inspected player's record as raw bytes and reads its texts in place through a table of
 * offsets and widths. Start-up and reset steps empty the record and the extra data together, and
 * do nothing while the client block does not exist.
 */
#include "gamedata/OPInfo.h"

#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"

void COPInfo::Clear() {
  TRACE_SCOPE("COPInfo::Clear");
  std::memset(m_record.looks, 0, sizeof m_record.looks);
  m_record.byte12 = 0;
  m_record.sex = 0;
  m_record.job = 0;
  std::memset(m_record.texts, 0, sizeof m_record.texts);
}

bool COPInfo::Assign(const void* body, std::size_t length) {
  TRACE_SCOPE("COPInfo::Assign");
  // A longer body is accepted, and only its first 164 bytes are copied.
  if (body == nullptr || length < kSize) return false;
  std::memcpy(&m_record, body, kSize);
  return true;
}

std::string_view COPInfo::GetText(int n) const {
  if (n < 0 || n >= kTextCount) return {};
  const TextPlace place = kTextPlaces[n];
  const char* text = reinterpret_cast<const char*>(&m_record) + place.offset;
  // A text that fills its whole width has no terminator, so the search stops at the width: text 0
  // covers at most bytes 24 to 39. The view points into the record and changes with it.
  const void* end = std::memchr(text, 0, place.width);
  return {text, end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : place.width};
}

void ClearOtherPlayerExtra() {
  TRACE_SCOPE("ClearOtherPlayerExtra");
  if (g_pClientData == nullptr) return;
  OtherPlayerExtra& extra = g_pClientData->m_opExtra;
  extra.buffer.reset();
  extra.bufferSize = 0;
  std::memset(extra.values, 0, sizeof extra.values);
  std::memset(extra.bytes, 0, sizeof extra.bytes);
}

namespace {

void ClearOtherPlayer() {
  TRACE_SCOPE("ClearOtherPlayer");
  if (g_pClientData == nullptr) return;
  g_pClientData->m_opInfo.Clear();
  ClearOtherPlayerExtra();
}

const DataStep kStartupOtherPlayer{DataStage::Startup, 15, ClearOtherPlayer};
const DataStep kResetOtherPlayer{DataStage::Reset, 25, ClearOtherPlayer};

}  // namespace
