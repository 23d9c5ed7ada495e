#include "sweep/SweepRecords.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "ArenaStream.h"
#include "events/TreasureBoxMgr.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/NpcListMgr.h"
#include "gamedata/TeamList.h"
#include "gamedata/WindowHelpMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "hud/CommonDlgWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/Tlv.h"
#include "quests/ImportHelpMgr.h"
#include "support/BagGood.h"
#include "support/BareGood.h"
#include "support/CurrentPet.h"
#include "support/GameStageRig.h"
#include "support/HousingFixture.h"
#include "support/IslandProperty.h"
#include "ui/ButtonS.h"
#include "world/HandsFreeWndS.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"
#include "ui/ChoiceEdit.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/WindowSAuto.h"
#include "world/MapCellGrid.h"

namespace sweep::records {
namespace {

// The server's messages, delivered as the rig delivers them.
struct Server : stagetest::GameStageRig {
  using GameStageRig::Handle;
};

// The volcano island's state: the flags and times of its property message.
void IslandProperty(std::initializer_list<std::pair<WORD, DWORD>> tags) {
  Server::Handle(1744, islandtest::IslandPropertyBody(tags));
}
using namespace islandtest;
constexpr DWORD kAltarSeconds = 600;

// The first control of a kind in an open window's tree.
template <typename Kind>
Kind* FirstIn(CControl* parent) {
  auto* container = dynamic_cast<CControlContainer*>(parent);
  if (container == nullptr) return nullptr;
  for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (auto* found = dynamic_cast<Kind*>(child)) return found;
    if (Kind* found = FirstIn<Kind>(child)) return found;
  }
  return nullptr;
}

}  // namespace

// The installation's NPC list, on a map that it lists.
void NpcListOnItsMap() {
  g_NpcListMgr.LoadFile("../data/help/npclist.xml");
  g_pMapCellGrid->LoadMap("101");
}

namespace {

CControl* OpenNpcFinder() {
  NpcListOnItsMap();
  RootWndMsg(4446, 2, 0);
  return g_pMainWnd != nullptr ? *g_pMainWnd->FindAutoWndSlot(4446) : nullptr;
}

}  // namespace

void OnIsland() { IslandProperty({{kOnIsland, 1}}); }
void IslandDefended() { IslandProperty({{kDefending, 1}, {kWizardMagic, 1}}); }
void AltarClosed() {
  IslandProperty({{kOnIsland, 1}, {kAltarDelay, kAltarSeconds}, {kAltarClosedPeriod, kAltarSeconds}});
}
void AltarOpens() {
  constexpr WORD kAltarOpened = 8;
  IslandProperty({{kOnIsland, 1}, {kAltarOpenTime, kAltarSeconds}});
  Server::Handle(841, {}, 0, kAltarOpened);
}
void LeaveIsland() { g_VolcanoIslandMgr.Reset(); }

void UrgentTutorialHelp() {
  constexpr WORD kTutorialHelp[2] = {22, 1};
  g_pClientData->m_importHelpMgr.Init(CImportHelpMgr::kFile);
  Server::Handle(1537, {}, 0, kTutorialHelp[0], kTutorialHelp[1], PendingHelp::kUrgent);
}
void ReviveCountDown() { Server::Handle(841); }

void PetOut() { PutCurrentPet({}); }
void PetExtraData() { Server::Handle(875, std::string(CGoodRecord::kExtraSize, '\0')); }

// A top-attribute ball of level 80, which its window takes into its buffer.
void BallInBag() { PutInBag(0, kBallId, 283).SetIndex(6107); }

// A legend card and its key in the bag, the card chosen.
void CardAndKey() {
  PutInBag(0, 70, 174, 1);
  PutInBag(1, 71, 175, 1);
  g_TreasureBoxMgr.SetCardType(1, 70);
}
// Afresh for every opening, with the default flags and on the first page: neither a flag that a
// press ticked nor the page it turned to is carried into the next opening of the same state.
void HandsFreeSettings() {
  GetAutoPickMgr().Clear();
  GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
  GetAutoPickMgr().SetDefaultFlag();
  CHandsFreeWndS::SetStartPage(0);
}
void NoHandsFreeSettings() { GetAutoPickMgr().Clear(); }

void NoCard() { g_TreasureBoxMgr = CTreasureBoxMgr(); }

// The installation's furniture table as the start-up loads it; then the server's house
// messages: the player enters the own house and the piece is placed in the middle of the view.
void OwnHouse() {
  constexpr WORD kHouseOper = 1428;
  constexpr WORD kEnterHouse = 7;
  constexpr int kHouseIdTag = 0;
  constexpr int kOwnerTag = 2;
  constexpr DWORD kHouseId = 0x55;
  g_HouseScene.LoadElements();
  const std::string owner = LoginCharName();
  std::string property;
  TlvAppend(property, kHouseIdTag, &kHouseId, sizeof kHouseId);
  TlvAppend(property, kOwnerTag, owner.data(), owner.size());
  Server::Handle(kHouseOper, property, 0, kEnterHouse);
}
void OwnHouseWith(int element) {
  constexpr WORD kElementAdd = 1426;
  OwnHouse();
  const DoodadRecord piece = housetest::PieceRecord(kPieceId, element, g_HouseScene.ScreenToUnitX(tk::ScreenWidth() / 2),
                                                    g_HouseScene.ScreenToUnitY(tk::ScreenHeight() / 2));
  Server::Handle(kElementAdd, std::string(reinterpret_cast<const char*>(&piece), sizeof piece), kPieceId);
}
void LeaveHouse() {
  g_HouseScene.Reset();
  g_HomeDetailMgr.Property().Clear();
  g_HouseMiscMgr.UpdateWndOperPrivacy();
}

void NoNpcList() { g_NpcListMgr.Clear(); }
void NoHelpOfNpcFinder() {
  g_WindowHelpMgr.Clear();
  NoNpcList();
}

// The NPC finder's help button, and its map chooser's drop-down button.
void HelpOfNpcFinder() {
  g_WindowHelpMgr.AutoLoadFile("../data/help/wndhelp");
  RootWndMsg(kCmdHelpWnd, 1, CtrlParam(OpenNpcFinder()));
}
void NpcFinderMapChoices() { RootWndMsg(kCmdChoicePoper, 0, CtrlParam(FirstIn<CChoiceEdit>(OpenNpcFinder()))); }
// The pet rename form's symbol button.
void RenameSymbols() {
  RootWndMsg(881, 1, 0);
  CControl* form = g_pMainWnd != nullptr ? g_pMainWnd->GetSonCtrl(CTagClass::FindType("CPetRenameWnd")) : nullptr;
  RootWndMsg(kCmdSymbolWnd, 1, CtrlParam(FirstIn<CSymboledEdit>(form)));
}

// The own team of two, as the team's member message lists it.
void TeamOfTwo() {
  constexpr int kAddMember = 2;
  std::string body;
  for (const auto& [name, role] : {std::pair{"Hero", 1}, std::pair{"Ann", 0}}) {
    TeamMemberRecord record{};
    record.role = static_cast<std::uint16_t>(role);
    std::snprintf(record.name, sizeof record.name, "%s", name);
    body.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  Server::Handle(667, body, kAddMember);
}
void TeamDissolved() { Server::Handle(667); }

// The score of the arena fight the own character is in: two squads of one and two fighters.
void ArenaScore() {
  using namespace testserver;
  constexpr int kOwnArenaStatus = 8;
  constexpr WORD kScoreList = 11;
  g_pSelfData->m_helper.SetStatus(kOwnArenaStatus, true);
  const std::string body = SquadEntry("Red", 2, 30, 1) + SectionEnd() + ArenaEntry("r1", 30, 1, 0) +
                           ArenaEntry("r2", 31, 1, 0) + SectionEnd() + SquadEntry("Blue", 1, 20, 1) + SectionEnd() +
                           ArenaEntry("b1", 20, 1, 0);
  Server::Handle(278, body, 0, kScoreList);
}

// A pet skill's service window, as the server opens it for the pet skill used.
void PetService(WORD skill) { Server::Handle(3603, {}, 0, 0, skill); }
// The player's last stall sold a good of the bag: the stall puts it back on its first row, whose
// price field takes a price.
void PetStallWithGood() {
  constexpr DWORD kGoodId = 81;
  PutInBag(0, kGoodId, 10);
  g_pSelfData->m_helper.AddPetSaleEntry(kGoodId, 1200);
  PetService(7);
}
// A pet offered for sale: another player's, or the own pet that is out.
constexpr std::int32_t kOwnPetId = 900;
constexpr WORD kPetOnSale = 251;
void OtherPetOnSale() { Server::Handle(3603, {}, kOwnPetId + 1, 0, kPetOnSale); }
void OwnPetOnSale() {
  PutCurrentPet({}, kOwnPetId);
  Server::Handle(3603, {}, kOwnPetId, 0, kPetOnSale);
}

// An NPC's goods to buy, and his sale form.
void NpcBuyMenu() {
  constexpr WORD kGoods = 2;
  constexpr WORD kBuyList = 1;
  Server::Handle(645, BareGood(501) + BareGood(502), 7, kGoods, kBuyList);
}
void NpcSaleForm() { Server::Handle(646); }

void SystemMenu() { RootWndMsg(kCmdSystemWnd, 2, 0); }

// The server's common dialog with its two buttons, and with an edit or a choice field.
void CommonDialog(DWORD fields) {
  using Item = CCommonDlgWnd::tagWndStyle::ItemType;
  const DWORD flags = CCommonDlgWnd::kFlagOk | CCommonDlgWnd::kFlagCancel | fields;
  const std::string text = "请选择";
  const std::string choices("一\0二", 5);
  std::string body;
  TlvAppend(body, Item::kFlags, &flags, sizeof flags);
  TlvAppend(body, Item::kText, text.data(), text.size());
  if (fields == CCommonDlgWnd::kFlagChoice) TlvAppend(body, Item::kChoice, choices.data(), choices.size());
  Server::Handle(2812, body, 31);
}

// The message boxes, each opened by the root as the request is queued.
constexpr int kBoxAnswer = 1600;
void ConfirmBox() {
  g_MsgBoxMgr.PopSimpleComfirm("确定吗？", kBoxAnswer, 0, nullptr, false, tk::kOkButtonType, tk::kCancelButtonType);
}
void CheckedBox() { g_MsgBoxMgr.PopCheckedBox("确定吗？", kBoxAnswer, 0, nullptr, "不再提示", 0, 0, nullptr); }
void EditBox() { g_MsgBoxMgr.PopEditBox("要放入多少钱？", kBoxAnswer, 0, nullptr, true, 0, 0, 0, nullptr); }
void NewbieAlert() { g_MsgBoxMgr.PopSimpleAlert("欢迎", kBoxAnswer, 0, nullptr, true); }

}  // namespace sweep::records
