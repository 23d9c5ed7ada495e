// Boards that characters hold up on the map, and the pet-race record lists.
#include "core/Compression.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "social/PetRun.h"
#include "ui/MainWin.h"
#include "world/MapArray.h"

using namespace protocol;

namespace {

constexpr int kShortestBoardMsg = 13;
constexpr int kLongestBoardMsg = 127;
constexpr int kCmdPetRun = 880;

}  // namespace

void CCharServerFamily::MSG_Bill_Board(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Bill_Board");
  MsgHeader header;
  // Lengths 13 to 127 pass, both ends included; anything else is dropped before the header is
  // read.
  if (length < kShortestBoardMsg || length > kLongestBoardMsg || !ReadHeader(msg, length, header)) return;
  CMapArray* registry = MapRegistry();
  CSimpleCharacter* character = registry != nullptr ? registry->GetCharacter(static_cast<DWORD>(header.value)) : nullptr;
  if (character == nullptr) return;
  // The word at +6 is the low half and the word at +8 the high half: 0x5678 and 0x1234 give
  // 0x12345678.
  character->m_dwBoardValue = static_cast<DWORD>(header.at6) | static_cast<DWORD>(header.at8) << 16;
  // The text is a temporary that ends with this statement, so the pointer is good just for the
  // call.
  character->SetTalk(0, BodyText(msg, length).c_str());
}

void CCharServerFamily::MSG_VoteList(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_VoteList");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // If the body can't be unpacked or unpacks to nothing, the old records stay, but the window
  // command below is sent all the same.
  if (const auto records = DeCompMsg(body.data(), body.size()); records && !records->empty()) {
    g_PetRunMgr.AssignRecords(records->data(), header.at6, records->size());
  }
  RootWndMsg(kCmdPetRun, 1);
}

void CCharServerFamily::MSG_VoteUpdate(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_VoteUpdate");
  const std::string_view body = Body(msg, length);
  // Unlike the list, an update is passed on as it came, without unpacking and without a header
  // check.
  g_PetRunMgr.UpdateRecord(reinterpret_cast<const BYTE*>(body.data()), body.size());
  RootWndMsg(kCmdPetRun, 2);
}

namespace {

// These handlers belong to CCharServerFamily but are listed here, apart from the table in
// CharServerMsgs.cpp.
const CGameControl::MsgHandlerEntry kBoardVoteHandlers[] = {
    {173, &CGameControl::MSG_Bill_Board},
    {1111, &CGameControl::MSG_VoteList},
    {1113, &CGameControl::MSG_VoteUpdate},
};
const CGameControl::CMsgFamily kBoardVoteFamily(kBoardVoteHandlers);

}  // namespace
