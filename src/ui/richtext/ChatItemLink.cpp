/*
 * Turns a fixed-size item record into link text by compressing and then armouring it, and turns
 * such text back by the reverse steps, each direction giving up at the first step that yields
 * nothing.
 */
#include "ui/richtext/ChatItemLink.h"

#include <algorithm>

#include "core/Compression.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "net/FrameArmour.h"

namespace {
constexpr std::size_t kMaxArmouredLength = 255;
}

std::string EncodeChatItemData(const BYTE* wire) {
  TRACE_SCOPE("EncodeChatItemData");
  if (!wire) return {};
  const auto compressed = CompMsg(wire, CGoodRecord::WireSize());
  if (!compressed || compressed->empty()) return {};
  const std::string armour = ArmourEncode(compressed->data(), compressed->size());
  if (armour.size() > kMaxArmouredLength) return {};
  std::string link = "#I";
  // The cast stores the length as one raw byte, which the parser reads back through BYTE.
  link += static_cast<char>(armour.size());
  link += armour;
  return link;
}

bool DecodeChatItemData(const char* armoured, std::size_t length, std::string& record) {
  TRACE_SCOPE("DecodeChatItemData");
  if (!armoured || length == 0) return false;
  const std::string compressed = ArmourDecode(armoured, length);
  if (compressed.empty()) return false;
  const auto inflated = DeCompMsg(compressed.data(), compressed.size());
  if (!inflated || inflated->empty()) return false;
  record.assign(reinterpret_cast<const char*>(inflated->data()),
                std::min(inflated->size(), CGoodRecord::WireSize()));
  // An inflated result of 100 bytes gains 56 zero bytes here.
  record.resize(CGoodRecord::WireSize(), '\0');
  return true;
}
