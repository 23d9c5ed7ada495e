/*
 * Shows the inspected player from the record and texts held in g_pClientData: worn goods, pet
 * goods, figure, names and portrait, with buttons that visit the player's garden, restaurant or
 * castle or ask for the wardrobe. The name, id and status are taken once in the constructor,
 * whereas drawing and the buttons read the shared record again each time and do nothing with it
 * when it is absent. A visit sends its request first and closes the window last. The second class
 * is a popup that keeps its own copy of one good and takes its size from the description.
 */
#include "items/OtherPlayerWndQ.h"

#include <cstdio>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "events/OVKCallBack.h"
#include "events/OVKMgr.h"
#include "gamedata/OPInfo.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "items/FigureStep.h"
#include "items/ItemWndHelpers.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantData.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

IMPLEMENT_TAGCLASS(COtherPlayerWndQ, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(COtherPlayerWndQ, 8)
IMPLEMENT_TAGCLASS_PARAM(CItemPropWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CItemPropWnd, 0)

int COtherPlayerWndQ::s_nFrameCounter = 0;


namespace {

constexpr int kOtherEquipPack = COtherPlayerWndQ::kEquipPack;
constexpr int kOtherPetPack = 17;
// Slots 10 to 15 and 18 share the place of a slot below 10 (10 lies on 9, 15 on 1), which is why
// OnCreate decides which icon of a pair is visible. Slots 16 and 17 have places of their own.
constexpr POINT kOtherEquipSlotPlaces[COtherPlayerWndQ::kEquipSlots] = {
    {213, 82}, {103, 82}, {103, 130}, {268, 130}, {158, 82},  {103, 178}, {268, 178}, {103, 226}, {268, 226}, {268, 82},
    {268, 82}, {158, 82}, {103, 226}, {268, 130}, {268, 226}, {103, 82},  {32, 226},  {32, 272},  {268, 178}};
constexpr int kGardenVisit = 4;
constexpr int kGardenWindow = 4453;
constexpr std::size_t kVisitNameBytes = 128;
// The names and titles are drawn as text kind 6; the name keeps to the space before the title.
constexpr int kTextKind = 6;
constexpr int kNameWidth = 96;

// Points into shared data and is null without it, so callers test the result before use.
const OPInfoRecord* Record() { return g_pClientData != nullptr ? &g_pClientData->m_opInfo.Record() : nullptr; }

std::string Text(int n) {
  return g_pClientData != nullptr ? std::string(g_pClientData->m_opInfo.GetText(n)) : std::string();
}

// The inspected player's fields past the looks and the three bytes: grade, temper, style, id.
BYTE Grade(const OPInfoRecord& r) { return r.bytes15[0]; }
// Reads by byte offset, so the callers' 16 and 18, like the 20 in ObjectId, depend on the record's
// exact layout.
int Word(const OPInfoRecord& r, std::size_t offset) {
  return ReadLE16(reinterpret_cast<const BYTE*>(&r) + offset);
}
DWORD ObjectId(const OPInfoRecord& r) {
  DWORD id = 0;
  // Copied bytewise, so the field's alignment does not matter.
  std::memcpy(&id, reinterpret_cast<const BYTE*>(&r) + 20, sizeof id);
  return id;
}

}  // namespace

COtherPlayerWndQ::COtherPlayerWndQ() {
  m_strName = Text(0);
  if (const OPInfoRecord* record = Record()) m_dwObjectId = ObjectId(*record);
  // The status is looked up on the map by name, and the first match ends the search. For a player
  // not on the map the member keeps its initial value.
  for (const auto& [id, character] : GetMapArray().GetCharacters()) {
    if (character == nullptr || character->GetName() != m_strName) continue;
    m_dwStatus = character->m_record.statusMask;
    break;
  }
}

// Holds at most 127 bytes. That cut can fall inside a two-byte GBK character, hence the pass
// through GbkTruncate.
std::string COtherPlayerWndQ::VisitName() {
  char name[kVisitNameBytes];
  std::snprintf(name, sizeof name, "%s", Text(0).c_str());
  GbkTruncate(name, static_cast<int>(std::strlen(name)));
  return name;
}

void COtherPlayerWndQ::OnCreate() {
  TRACE_SCOPE("COtherPlayerWndQ::OnCreate");
  SetCloseButton(290, 1, 1);
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    auto* icon = new CCtrlGoodIcon;
    AddControl(icon, -1);
    icon->Create(this, kOtherEquipSlotPlaces[slot].x, kOtherEquipSlotPlaces[slot].y, kOtherEquipPack, slot);
    m_slots[static_cast<std::size_t>(slot)] = icon;
  }
  for (int j = 0; j < 2; ++j) {
    auto* icon = new CCtrlGoodIcon;
    AddControl(icon, -1);
    icon->Create(this, 207 + 61 * j, 275, kOtherPetPack, j);
    m_pets[static_cast<std::size_t>(j)] = icon;
  }
  // A paired slot's good shows over its empty main slot, whose icon stays shown but leaves the
  // pointer to the good; an empty paired slot lies over nothing.
  const auto holds = [](CCtrlGoodIcon* icon) {
    const CGoodRecord* good = icon->GetGood();
    return good != nullptr && !good->IsEmpty();
  };
  // Decided once, at creation, so the goods must already be in the pack. The paired icon shows
  // just when the main slot is empty and the paired one is filled; the main icon is then disabled
  // so that the pointer reaches the good on top. If both are filled, the main one wins.
  for (int paired = 10; paired < kEquipSlots; ++paired) {
    const int main = CCtrlGoodIcon::GetMainSlot(paired);
    if (main < 0 || main >= kEquipSlots || main == paired) continue;
    CCtrlGoodIcon* mainIcon = m_slots[static_cast<std::size_t>(main)];
    CCtrlGoodIcon* pairIcon = m_slots[static_cast<std::size_t>(paired)];
    const bool shown = !holds(mainIcon) && holds(pairIcon);
    pairIcon->SetShow(shown);
    pairIcon->SetEnable(shown);
    mainIcon->SetEnable(!shown);
  }
  m_pWardrobe = CCtrlButtonS::AddTo(this, 27, 170, 564);
  m_pGarden = CCtrlButtonS::AddTo(this, 145, 227, 842, "访问花园");
  m_pRestaurant = CCtrlButtonS::AddTo(this, 225, 227, 972, "访问餐厅");
  m_pCastle = CCtrlButtonS::AddTo(this, 185, 227, 1015, "访问城堡");
}

// Matched by the same message with 0 in DoBeforeClose; the two have to stay paired.
void COtherPlayerWndQ::OnAfterOpen() { RootWndMsg(kHotSale, 1, 0); }

void COtherPlayerWndQ::DoBeforeClose() {
  RootWndMsg(kHotSale, 0, 0);
  StoreClassState();
}

bool COtherPlayerWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("COtherPlayerWndQ::Msg");
  // Stays null for anything but a click, so other messages fall through to the base class.
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender != nullptr && sender == m_pWardrobe) {
    // Without a record nothing is sent, yet the click still counts as handled.
    if (g_pGameControl != nullptr && Record() != nullptr) g_pGameControl->SEND_ClothesWndOper(ObjectId(*Record()), 0, 0);
  } else if (sender != nullptr && sender == m_pGarden) {
    DoVisitGarden();
  } else if (sender != nullptr && sender == m_pRestaurant) {
    DoVisitRestaurant();
  } else if (sender != nullptr && sender == m_pCastle) {
    DoVisitAirHaven();
  } else {
    return CCtrlWindowSAuto::Msg(code, first, second);
  }
  return true;
}

// Takes the same way out as the close button. The visit methods call it as their last step and do
// not touch the window afterwards.
void COtherPlayerWndQ::CloseAfterVisit() { OnClickCloseButton(); }

void COtherPlayerWndQ::DoVisitGarden() {
  TRACE_SCOPE("COtherPlayerWndQ::DoVisitGarden");
  if (g_pGameControl == nullptr || g_pControl == nullptr) return;
  const std::string name = VisitName();
  MsgHeader header{};
  header.at6 = kGardenVisit;
  // The name goes without its terminator: a name of 8 bytes sends 8.
  g_pGameControl->SEND_Garden(header, name.data(), static_cast<int>(name.size()));
  RootWndMsg(kGardenWindow, 13, 0);
  CloseAfterVisit();
}

void COtherPlayerWndQ::DoVisitRestaurant() {
  TRACE_SCOPE("COtherPlayerWndQ::DoVisitRestaurant");
  g_RestaurantData.SendVisit(VisitName().c_str());
  CloseAfterVisit();
}

void COtherPlayerWndQ::DoVisitAirHaven() {
  TRACE_SCOPE("COtherPlayerWndQ::DoVisitAirHaven");
  COVKMgr::GetSingleton()->OpenAirHaven(COVKCallBack::Instance(), VisitName().c_str());
  CloseAfterVisit();
}

// Advances the animation as well as drawing it, so it should run once per frame. The place is
// relative to the window.
void COtherPlayerWndQ::DrawPlayer(int x, int y) {
  const OPInfoRecord* record = Record();
  if (record == nullptr) return;
  StepFigureFrame(kPlayerActionRows, s_nFrameCounter, m_nFrame);
  LooksRecord looks{};
  std::memcpy(&looks, record->looks, sizeof looks);
  FigureLook figure;
  figure.looks = &looks;
  figure.direction = 4;
  figure.frame = m_nFrame;
  figure.sex = record->sex;
  figure.job = record->job;
  DrawFigureLook(m_nScreenX + x, m_nScreenY + y, figure);
}

// The base class draws first, so the figure and texts lie above it. A folded window or a missing
// record stops after that.
void COtherPlayerWndQ::Draw() {
  TRACE_SCOPE("COtherPlayerWndQ::Draw");
  CCtrlWindowSAuto::Draw();
  const OPInfoRecord* record = Record();
  if (IsFolded() || record == nullptr) return;
  DrawStringAlign(160 - 100, 12, 200, "对方装备", 1, m_dwTextColors[0], 0, 0, 0, 1);
  DrawPlayer(80, 68);
  CSelfHelper::DrawName(this, 80, 39, kNameWidth, m_strName.c_str(), kTextKind, m_dwStatus);
  const DWORD look = CTextColor::GetTextColor(kTextKind).dwColor;
  // Centres text by giving it a 200-pixel field that begins 100 to the left of the centre. The
  // colour word holds the palette index in bits 16-23 and a draw flag in bit 0: 0x00050001 means
  // palette colour 5 with the flag set.
  const auto centred = [&](int centreX, int y, const std::string& text) {
    DrawStringAlign(centreX - 100, y, 200, text.c_str(), 1, GetPaletteColor(static_cast<BYTE>(look >> 16)), 0, 0,
                    static_cast<BYTE>(look & 1), 1);
  };
  centred(94, 63, Text(3) + Text(4));
  centred(230, 39, Text(7) + Text(2));
  centred(132, 278, Text(5));
  centred(132, 303, Text(6));
  CSelfHelper::DrawPortait(this, 25, 94, 62, 62, Word(*record, 18), Word(*record, 16), static_cast<int>(record->sex),
                           0.7f);
  if (g_pSelfData != nullptr)
    g_pSelfData->m_helper.DrawDesignation(this, 246, 139, static_cast<int>(record->job), static_cast<int>(record->sex),
                                          static_cast<int>(Grade(*record)));
}

// ---- Item property popup ----

CItemPropWnd::CItemPropWnd(const CGoodRecord* record) {
  // A copy, so the popup does not depend on the caller's record after construction; null gives a
  // cleared record.
  if (record != nullptr)
    m_record.Copy(*record);
  else
    m_record.Clear(0);
}

// The pointer travels as an integer and must be valid during this call. If memory runs out the
// result is null.
CCtrlBaseTag* CItemPropWnd::CreateWithParam(std::uintptr_t record) {
  return new (std::nothrow) CItemPropWnd(reinterpret_cast<const CGoodRecord*>(record));
}

void CItemPropWnd::OnCreate() {
  TRACE_SCOPE("CItemPropWnd::OnCreate");
  SetCloseButton(0, 0, 455);
  m_pTip = new CCtrlTip;
  AddControl(m_pTip, -1);
  m_pTip->Create(this);
  // Has to come before the tip's size is read below, because the description decides it.
  m_pTip->DumpInfo(&m_record);
  m_pTip->m_bFollowMouse = 0;  // the description stays in the popup
  m_pTip->Move(0, 17);
  // The 17 extra rows hold the close button above the description: a tip of 200 by 150 makes a
  // window of 200 by 167, with the button moved to x 180.
  ReSize(m_pTip->m_nWidth, m_pTip->m_nHeight + 17);
  // Its size comes from the description: it is placed again by that size.
  const POINT place = OpeningPlace(m_nWidth, m_nHeight);
  Move(place.x, place.y);
  // The small close button is 16 pixels high: at y 1 it ends where the description starts.
  if (m_pCloseBtn != nullptr) m_pCloseBtn->Move(m_nWidth - 20, 1);
}

void CItemPropWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
