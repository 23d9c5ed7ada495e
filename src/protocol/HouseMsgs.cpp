// Housing: the house operation message (1428, sub-code at +6) routed to the house managers and
// windows, the house elements that come and go, and the house and love-advert boards; the
// restaurant's messages go whole to its parser.
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/WishMgr.h"
#include "housing/FurUpgrade.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpAssisWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "housing/MouseGameData.h"
#include "net/GameControl.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SideMsgHelpers.h"
#include "protocol/WorldMsgHelpers.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "social/LoveAdWnd.h"
#include "trade/EmbedIE.h"
#include "ui/MainWin.h"
#include "world/MapArray.h"

using namespace protocol;

namespace {

// Feeds housing messages into the global house managers and tells windows about them by number.
// Where a body fills a manager that a window shows, the parse comes before the window message, so
// the window can find the new data. Small helpers read short bodies as zero or empty text instead
// of running past their end. The property and enter-house steps open a window only while no other
// house window is open and the home guide is not running. Some pointers sent to windows lead to
// strings that end with the handler, so they must be used during the call.
constexpr int kCmdHomeSetting = 4354;
constexpr int kCmdHomeDetail = 4355;
constexpr int kCmdFurnitureContent = 4366;
constexpr int kCmdMagicWish = 4367;
constexpr int kCmdMagicWishLearn = 4368;
constexpr int kCmdMagicWishCfg = 4369;
constexpr int kCmdFireplaceTransport = 4376;
constexpr int kCmdPopularity = 4377;
constexpr int kCmdPointingTransport = 4378;
constexpr int kCmdFireplaceIntro = 4384;
constexpr int kCmdPowerUpgrade = 4402;
constexpr int kCmdFurEleChange = 4403;
constexpr int kCmdMouseGame = 4407;
constexpr int kCmdLoveAdBoard = 908;
constexpr int kCmdOwnerCard = 911;
constexpr int kMapListSelector = 1;
constexpr int kOpShow = 8;
constexpr int kOpRefresh = 6;
constexpr int kOpSettingPage = 10;
constexpr std::size_t kIntroRecordOffset = 6;
constexpr std::size_t kDoodadRecordBytes = 68;
// Twelve header bytes and at least one byte of patch.
constexpr int kShortestElementPatch = 13;
constexpr std::size_t kBoardTitleBytes = 40;
constexpr std::size_t kBoardTextBytes = 44;
constexpr int kBoardLineType = 3;
constexpr DWORD kBoardLineColour = 251;

// The i32 at the body's start, 0 for a shorter body.
std::int32_t FirstI32(std::string_view body) { return body.size() >= 4 ? BodyValue<std::int32_t>(body.data()) : 0; }
// A body shorter than two bytes also gives 0, so a caller that must tell the two apart has to test
// the size itself, as sub-codes 56 and 57 do.
int FirstU16(std::string_view body) { return body.size() >= 2 ? BodyValue<WORD>(body.data()) : 0; }

// A text field of a body: from the offset up to its first zero, its size or the body's end,
// cut on a character boundary.
std::string Field(std::string_view body, std::size_t offset, std::size_t size) {
  // Needed before substr, which throws when the offset lies beyond the end. The size needs no such
  // test because substr clips it to what is there.
  if (offset >= body.size()) return {};
  std::string_view field = body.substr(offset, size);
  field = field.substr(0, strnlen(field.data(), field.size()));
  // A lead byte whose pair the field does not hold is dropped.
  std::size_t whole = 0;
  // Walks character by character, counting a byte from 0x80 up as the first of a pair. For the
  // bytes 41 B0 A1 B0 the count goes 1, 3, and then stops because 5 exceeds 4, so three bytes are
  // kept.
  while (whole < field.size()) {
    const std::size_t step = static_cast<BYTE>(field[whole]) >= 0x80 ? 2 : 1;
    if (whole + step > field.size()) break;
    whole += step;
  }
  return std::string(field.substr(0, whole));
}

// Whether a house window may open by itself: none is open and the home guide does not run.
bool HouseWindowsFree() {
  return !g_HouseMiscMgr.IsAnyHomeWndOpen() &&
         !g_HomeGuide.IsRunning();
}

bool VisitingTheHouse() { return g_HouseMiscMgr.GetOperMode() == CHouseMiscMgr::kVisitor; }

void OpenAndShow(int id) {
  RootWndMsg(id, kOpOpen, 0);
  RootWndMsg(id, kOpShow, 0);
}

// 3 and 5: the property record, the detail or setting window when the house asks for it, and
// the wish windows refreshed.
void HouseProperty(int subCode, std::string_view body) {
  // The record is filled before any window is told. A visitor gets no window from here; otherwise
  // sub-code 3 opens 4355 and 5 opens 4354. The wish windows are refreshed in either case.
  g_HomeDetailMgr.Property().ParseData(body.data(), body.size());
  if (HouseWindowsFree() && !VisitingTheHouse())
    OpenAndShow(subCode == 3 ? kCmdHomeDetail : kCmdHomeSetting);
  RootWndMsg(kCmdMagicWish, kOpRefresh, 0);
  RootWndMsg(kCmdMagicWish, kOpRefresh, 0);
  RootWndMsg(kCmdMagicWishCfg, kOpRefresh, 0);
}

// 7: the player enters a house.
void EnterHouse(std::string_view body) {
  g_HouseScene.SetHouseMode(1);
  CHomeDetailMgr::CHomeProperty& property = g_HomeDetailMgr.Property();
  // Emptied first so that nothing of the previous house survives where the new body is silent. The
  // owner is taken from the record and so has to wait for the parse.
  property.Clear();
  property.ParseData(body.data(), body.size());
  g_HouseScene.SetOwner(property.owner.c_str());
  // The opposite of the test in HouseProperty: on entering, the detail window opens by itself for
  // a visitor only.
  if (HouseWindowsFree() && VisitingTheHouse()) OpenAndShow(kCmdHomeDetail);
  g_HouseScene.ShouldOpenBoard();
}

// 22: the wishes to learn.
void WishesToLearn(std::string_view body) {
  const std::int32_t value = FirstI32(body);
  // Bytes 0 to 3 are the value, byte 4 is a flag and the wishes start at byte 5. An 8-byte body
  // thus carries 3 bytes of wishes, while a 5-byte body has only the flag and leaves the current
  // wishes as they were.
  if (body.size() >= 6)
    g_WishMgr.SetCurrentWishes(reinterpret_cast<const BYTE*>(body.data() + 5), body.size() - 5);
  if (body.size() >= 5 && body[4] != 0) g_WishMgr.GenerateRandomId();
  RootWndMsg(kCmdMagicWishLearn, kOpOpen, value);
}

// 46: the fireplace introduction: {u32 kind, 2 bytes, the 68-byte record of the house's piece};
// a body too short for the whole record opens the introduction without a piece.
void FireplaceIntro(std::string_view body) {
  RootWndMsg(kCmdFireplaceIntro, kOpOpen, FirstI32(body));
  // The record needs 6 + 68 = 74 bytes; with 73 the window stays open without it.
  if (body.size() < kIntroRecordOffset + kDoodadRecordBytes) return;
  static char record[kDoodadRecordBytes];  // the window copies it while it is told
  std::memcpy(record, body.data() + kIntroRecordOffset, kDoodadRecordBytes);
  RootWndMsg(kCmdFireplaceIntro, kOpRefresh, reinterpret_cast<LPARAM>(record));
}

void ShowOwnerCard(DWORD owner) {
  CMapArray* registry = MapRegistry();
  CSimpleCharacter* character = registry != nullptr ? registry->GetCharacter(owner) : nullptr;
  if (character == nullptr) return;  // the card shows only an owner in view
  // Message 1 goes first, then the two texts by 3 and 4, the same order MSG_BBS_Owner uses for
  // this card.
  RootWndMsg(kCmdOwnerCard, 1, 0);
  RootWndMsg(kCmdOwnerCard, 3, reinterpret_cast<LPARAM>(character->GetTextField(0)));
  RootWndMsg(kCmdOwnerCard, 4, reinterpret_cast<LPARAM>(character->GetTextField(6)));
}

}  // namespace

void CServerDialogFamily::MSG_HouseOper(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_HouseOper");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  ProtocolServices& services = GetProtocolServices();
  const int subCode = header.at6;
  switch (subCode) {
    case 3:
    case 5:
      HouseProperty(subCode, body);
      break;
    case 7:
      EnterHouse(body);
      break;
    case 10:
    case 13:
    case 14:
    case 15:
    case 17:
      // Five sub-codes share the call, and the sub-code goes along so that the manager can tell
      // them apart.
      g_HouseMiscMgr.WndFx(body.data(), body.size(), subCode);
      break;
    case 21:
      RootWndMsg(kCmdMagicWish, 0, 0);
      break;
    case 22:
      WishesToLearn(body);
      break;
    case 24:
    case 26:
      // Both sub-codes update a card; the flag is true for 24 and false for 26.
      g_HomeHelpMgr.UpdateCard(body.data(), body.size(), subCode == 24);
      break;
    case 27:
      RootWndMsg(kCmdFurnitureContent, kOpOpen, 0);
      break;
    case 28:
      g_HouseSearchList.Parse(body.data(), body.size());
      break;
    case 30:
      RootWndMsg(kCmdMagicWish, kOpOpen, FirstI32(body));
      break;
    case 32:
      RootWndMsg(kCmdHomeSetting, kOpSettingPage, 0);
      break;
    case 33:
      CHomeHelpAssisWnd::SetAssistantText(body.data(), body.size());
      break;
    case 34:
      g_HouseTargetData.ParseTargetSearch(body.data(), body.size());
      break;
    case 36:
      // With the window already open the whole message is dropped, parse included, so the targets
      // behind an open window do not change under it.
      if (protocol::IsAutoWndOpen(kCmdFireplaceTransport)) break;
      g_HouseTargetData.ParseFireplaceTargets(body.data(), body.size());
      RootWndMsg(kCmdFireplaceTransport, kOpOpen, 0);
      break;
    case 37:
      RootWndMsg(kCmdFireplaceTransport, 0, 0);
      break;
    case 38:
      // The first byte names the list, so an empty body has to leave before it is read. A 1 sends
      // the rest to the transport service, a 0 to the house targets, and any other value is
      // ignored. Both parsers start after that byte.
      if (body.empty()) break;
      if (static_cast<BYTE>(body[0]) == kMapListSelector)
        services.transportParseDetails(body.data() + 1, body.size() - 1);
      else if (body[0] == 0)
        g_HouseTargetData.ParseTargetList(body.data() + 1, body.size() - 1);
      break;
    case 39:
      g_HouseTargetData.ParseMapTargets(body.data(), body.size());
      break;
    case 40:
      services.transportParseList(body.data(), body.size());
      // An open teleporter stays and shows the new list from its next frame on.
      RootWndMsg(kCmdPointingTransport, kOpOpen, 0);
      break;
    case 42:
      RootWndMsg(kCmdPointingTransport, 0, 0);
      break;
    case 44:
      g_HomeDetailMgr.ReadPopularity(body.data(), body.size());
      RootWndMsg(kCmdPopularity, kOpOpen, 0);
      break;
    case 45:
      g_HouseTargetData.targetsShown = 1;
      break;
    case 46:
      FireplaceIntro(body);
      break;
    case 50:
      RootWndMsg(kCmdPowerUpgrade, kOpRefresh, FirstU16(body));
      break;
    case 53:
      RootWndMsg(kCmdFurEleChange, kOpRefresh, FirstI32(body));
      break;
    case 54:
      g_MouseGameData.StartGame(body.data(), body.size());
      RootWndMsg(kCmdMouseGame, kOpOpen, 0);
      break;
    case 55:
      g_MouseGameData.SetExchange(body.data(), body.size());
      break;
    case 56:
    case 57:
      // Without the size test a short body would be stored as result 0. Sub-code 56 passes 0 as
      // the second argument and 57 passes 1.
      if (body.size() >= 2) g_FurUpgradeState.SetResult(static_cast<WORD>(FirstU16(body)), subCode == 56 ? 0 : 1);
      break;
    default:
      break;
  }
}

void CHouseFamily::MSG_House_Element_Add(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_House_Element_Add");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  g_HouseScene.AddElement(static_cast<DWORD>(header.value), body.data(), body.size());
  // Runs after the element is in the scene, so the mapped items are worked out from the new set;
  // removal follows the same order.
  g_HouseMiscMgr.UpdateMappedItems();
}

void CHouseFamily::MSG_House_Element_Remove(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_House_Element_Remove");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  g_HouseScene.RemoveElement(static_cast<DWORD>(header.value));
  g_HouseMiscMgr.UpdateMappedItems();
}

void CHouseFamily::MSG_House_Element_Patch(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_House_Element_Patch");
  MsgHeader header;
  if (length < kShortestElementPatch || !ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // A patch changes an element in place by its id and, unlike adding or removing, does not update
  // the mapped items.
  g_HouseScene.PatchElement(static_cast<DWORD>(header.value), reinterpret_cast<const BYTE*>(body.data()), body.size());
}

void CHouseFamily::MSG_Restaurant(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Restaurant");
  g_RestaurantData.ParseRestaurantMsg(msg, length);
}

void CHouseFamily::MSG_BBS_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_BBS_Info");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  // An empty body counts as 0, which further down means that a window may open.
  const BYTE firstByte = body.empty() ? 0 : static_cast<BYTE>(body[0]);
  if (!body.empty()) CopyToScratch(body.data(), body.size());
  static BbsInfoRecord record;  // the windows read it after the call
  // The second value is joined from two halves: at10 = 0x1234 and at8 = 0x5678 give 0x12345678.
  // The last two are the single header bytes 6 and 7.
  record = BbsInfoRecord{header.value,
                         static_cast<std::int32_t>(header.at8 | static_cast<DWORD>(header.at10) << 16),
                         static_cast<BYTE>(HeaderByte(header, 6)), static_cast<BYTE>(HeaderByte(header, 7))};
  const bool hasBoard = record.value != 0 || record.kind != 0;
  // A board of the current house goes to the embedded web control, which gets its details before
  // the request is sent. Any other board goes on to the windows below.
  if (static_cast<DWORD>(header.value) == g_HomeDetailMgr.Property().houseId) {
    if (!hasBoard) {
      PushTalkLine("没有留言。请稍后再试", kBoardLineType, kBoardLineColour);
      return;
    }
    CEmbedIE::GetInstance()->SetBBSInfo(record.owner, record.value, record.kind, record.extra);
    CEmbedIE::GetInstance()->SendGUIDRequest(1);
    return;
  }
  if (!hasBoard) {
    PushTalkLine("牌子的主人还没想好写些什么。请稍后再试", kBoardLineType, kBoardLineColour);
    return;
  }
  CEmbedIE::GetInstance()->SetBBSInfo(record.owner, record.value, record.kind, record.extra);
  // The web control already has the board's details here; a non-zero first byte ends the message
  // without opening a window.
  if (firstByte != 0) return;
  if (record.kind != 0)
    RootWndMsg(kCmdLoveAdBoard, 1, reinterpret_cast<LPARAM>(&record));
  else
    ShowOwnerCard(static_cast<DWORD>(header.value));
}

void CHouseFamily::MSG_BBS_Owner(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_BBS_Owner");
  if (length < 12) return;
  const std::string_view body = Body(msg, length);
  const std::string title = Field(body, 0, kBoardTitleBytes);
  // The title takes bytes 0 to 39 and the text bytes 40 to 83. A 60-byte body leaves at most 20
  // bytes of text, and one of 40 or less leaves it empty. Both strings end with this method, so
  // the pointers sent below hold only during the calls.
  const std::string text = Field(body, kBoardTitleBytes, kBoardTextBytes);
  RootWndMsg(kCmdOwnerCard, 1, 0);
  RootWndMsg(kCmdOwnerCard, 3, reinterpret_cast<LPARAM>(title.c_str()));
  RootWndMsg(kCmdOwnerCard, 4, reinterpret_cast<LPARAM>(text.c_str()));
}

namespace {

// Message 1428 is listed here although its handler is defined on the server dialog family above.
const CGameControl::MsgHandlerEntry kHouseHandlers[] = {
    {886, &CGameControl::MSG_Restaurant},
    {1409, &CGameControl::MSG_BBS_Info},
    {1413, &CGameControl::MSG_BBS_Owner},
    {1426, &CGameControl::MSG_House_Element_Add},
    {1427, &CGameControl::MSG_House_Element_Remove},
    {1428, &CGameControl::MSG_HouseOper},
    {1457, &CGameControl::MSG_House_Element_Patch},
};
const CGameControl::CMsgFamily kHouseFamily(kHouseHandlers);

}  // namespace
