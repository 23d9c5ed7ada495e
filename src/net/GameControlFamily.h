// The base of every message family of the game-control object. CGameControl derives publicly
// from each family (no family shares a base with another), so a family's builders and handlers
// reach the object they belong to through Control(), and send with the request forms below.
// A family holds no data: its state stays in CGameControl. Every family then sits at the
// object's own address, and a handler called through the dispatcher's pointer to a member of
// CGameControl needs no adjusted (and possibly misaligned) object pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "net/MsgHeader.h"
#include "platform/Types.h"

class CGameControl;

template <class Family>
class CGameControlFamily {
 protected:
  CGameControlFamily() { static_assert(std::is_empty_v<Family>, "a family keeps its state in CGameControl"); }

  // The game-control object this family is a part of.
  CGameControl& Control() { return static_cast<CGameControl&>(static_cast<Family&>(*this)); }
  const CGameControl& Control() const {
    return static_cast<const CGameControl&>(static_cast<const Family&>(*this));
  }

  // Sends a request whose body is a text (without its terminating zero).
  int SendText(WORD id, std::string_view body, std::int32_t value = 0) {
    MsgHeader header{};
    header.value = value;
    header.id = id;
    return Control().SendRequest(header, body.data(), body.size());
  }
  int SendBare(WORD id, std::int32_t value = 0) { return SendText(id, {}, value); }
  // A caller's header with the id written into it, then the data.
  int SendCallerHeader(WORD id, MsgHeader& header, const void* data, std::size_t length) {
    header.id = id;
    return Control().SendRequest(header, data, data != nullptr ? length : 0);
  }
};
