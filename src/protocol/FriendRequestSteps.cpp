// The friend-group requests, which the messenger takes over while it is logged in, and the
// engagement request, which may carry the basket.
#include <string>
#include <string_view>

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "protocol/ExchangeHelpers.h"
#include "social/KeboVorel.h"

namespace {

// Checks the names of a friend-group edit, then passes it to the messenger or sends it to the
// server as '/'-joined text. Adding, deleting and renaming share EditFriendGroup, which chooses
// the route by the messenger's log-in state, while moving a friend between groups is refused
// during such a log-in. The engagement request stands apart: its operation decides whether the
// body is the basket, the caller's bytes or empty.
enum FriendGroupOp { kAddGroup = 1, kDeleteGroup = 2, kRenameGroup = 3 };

bool IsGiven(const char* text) {
  // Null, empty and spaces-only texts count as not given; a tab would count as given.
  return text != nullptr && std::string_view(text).find_first_not_of(' ') != std::string_view::npos;
}

// The edit goes to the messenger while it is logged in; else the request is sent.
int EditFriendGroup(CGameControl& control, WORD id, FriendGroupOp op, const char* name, const char* newName) {
  if (g_KeboVorel.IsLoggedIn()) {
    g_KeboVorel.KEBO_opFriendGroup(static_cast<int>(op), name, newName);
    // This route reports 0 whatever comes of the edit; the other returns the result of
    // SendRequest.
    return 0;
  }
  std::string body = name;
  // Only a rename has a second name and so a slash: "old/new". Adding and deleting send the bare
  // group name.
  if (newName != nullptr) body.append("/").append(newName);
  MsgHeader header{};
  header.id = id;
  return control.SendRequest(header, body.data(), body.size());
}

}  // namespace

int CFriendFamily::SEND_Add_Frined_Team(const char* group) {
  TRACE_SCOPE("CGameControl::SEND_Add_Frined_Team");
  if (!IsGiven(group)) return -1;
  return EditFriendGroup(Control(), 70, kAddGroup, group, nullptr);
}

int CFriendFamily::SEND_Del_Frined_Team(const char* group) {
  TRACE_SCOPE("CGameControl::SEND_Del_Frined_Team");
  if (!IsGiven(group)) return -1;
  return EditFriendGroup(Control(), 71, kDeleteGroup, group, nullptr);
}

int CFriendFamily::SEND_Ren_Frined_Team(const char* oldName, const char* newName) {
  TRACE_SCOPE("CGameControl::SEND_Ren_Frined_Team");
  if (!IsGiven(oldName) || !IsGiven(newName)) return -1;
  return EditFriendGroup(Control(), 72, kRenameGroup, oldName, newName);
}

int CFriendFamily::SEND_ReTeam_Friend(const char* name, const char* group, const char* group2) {
  TRACE_SCOPE("CGameControl::SEND_ReTeam_Friend");
  if (!IsGiven(name) || !IsGiven(group) || !IsGiven(group2) || g_KeboVorel.IsLoggedIn()) return -1;
  const std::string body = std::string(name) + '/' + group + '/' + group2;
  MsgHeader header{};
  header.id = 73;
  return Control().SendRequest(header, body.data(), body.size());
}

int CFriendFamily::SEND_Engage_Oper(std::int32_t a, int operation, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Engage_Oper");
  MsgHeader header{};
  header.id = 292;
  header.value = a;
  header.at6 = static_cast<WORD>(operation);
  std::string body;
  // The basket must be read before the pack is cleared, or the body would be empty. at6 already
  // carries the operation, so the entry count is not sent.
  if (operation == 0) {
    protocol::AppendBasket(body);
    CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackSubmit, 0);
  } else if (operation == 1 && data != nullptr) {
    // Copies exactly length bytes, so the data may contain zero bytes.
    body.assign(static_cast<const char*>(data), length);
  }
  return Control().SendRequest(header, body.data(), body.size());
}
