// Wardrobe message bodies for the tests: menu records {10 main, 11 sub, 12 name} and item
// records {10 main, 11 sub, 13 key, 1 the 156-byte good}, written as TLV lists.
#pragma once

#include <cstdio>
#include <string>

#include "gamedata/GoodRecord.h"
#include "net/Tlv.h"

namespace itemstest {

// Builds a message body by appending tagged values to one string. Each appending call returns the
// same object, so records chain in call order, and that order matters: in
// Main(1).Sub(2).Key(5).Item(10) the ids and key come before the item they file.
class WardrobeBody {
 public:
  WardrobeBody& Main(DWORD id, const char* name = nullptr) { return Value(10, id).Name(name); }
  WardrobeBody& Sub(DWORD id, const char* name = nullptr) { return Value(11, id).Name(name); }
  WardrobeBody& Key(WORD key) {
    TlvAppend(m_body, 13, &key, sizeof key);
    return *this;
  }
  WardrobeBody& Item(DWORD id, WORD stdMode = 28, BYTE flags = 0, DWORD kind = 0, const char* name = "") {
    // Zeroed first, so every field not set below is sent as 0.
    GoodWire wire{};
    std::snprintf(wire.name, sizeof wire.name, "%s", name);
    wire.id = id;
    wire.kind = kind;
    wire.StdMode = stdMode;
    wire.itemFlags = flags;
    TlvAppend(m_body, 1, &wire, sizeof wire);
    return *this;
  }
  // Takes a value of any length, which lets a test write a record shorter than its width.
  WardrobeBody& Raw(WORD type, const std::string& value) {
    TlvAppend(m_body, type, value.data(), value.size());
    return *this;
  }
  WardrobeBody& Value(WORD type, DWORD value) {
    TlvAppend(m_body, type, &value, sizeof value);
    return *this;
  }
  WardrobeBody& Name(const char* name) {
    // The length leaves out the terminator, so "M" is a one-byte value.
    if (name != nullptr) TlvAppend(m_body, 12, name, std::char_traits<char>::length(name));
    return *this;
  }
  // Valid only until the next append or the end of this object.
  const BYTE* Data() const { return reinterpret_cast<const BYTE*>(m_body.data()); }
  std::size_t Size() const { return m_body.size(); }
  const std::string& Bytes() const { return m_body; }

 private:
  std::string m_body;
};

}  // namespace itemstest
