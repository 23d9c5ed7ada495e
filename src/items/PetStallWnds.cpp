/*
 * Shows another player's pet, views of a pet's stall in two modes, and a window for buying from a
 * stall. The pet window draws from the record and detail block in the client data and keeps no
 * copy. The stall windows take their heading from the last pet skill body as they are constructed,
 * and their goods lie in shared icon packs, which they empty on creation and again on destruction.
 * Answers and orders leave through SendStall, which sends them all under one request code with the
 * answer code as a parameter.
 */
#include "items/PetStallWnds.h"

#include <cstdio>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/NumberHelpers.h"
#include "core/ScratchText.h"
#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "items/FigureStep.h"
#include "items/ItemWndHelpers.h"
#include "items/PetPicture.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(COtherPetWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(COtherPetWndQ, 32)
IMPLEMENT_TAGCLASS_PARAM(COtherPetSaleWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(COtherPetSaleWndQ, CPetMiscWndQ::kListSkin)
IMPLEMENT_TAGCLASS_PARAM(COPetSaleWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(COPetSaleWndS, 71)

int COtherPetWndQ::s_nFrameCounter = 0;

using itemwnd::Number;

namespace {

constexpr int kStallPack = CCtrlGoodIcon::kPackStallView;
constexpr int kBasketPack = CCtrlGoodIcon::kPackSubmit;
constexpr int kStallRequest = 4;
constexpr PetSkillPlaces kOtherActive{201, 157, 58, 53, 20, 323, 51};
constexpr PetSkillPlaces kOtherPassive{220, 177, 58, 53, 40, 342, 51};

DWORD Palette(int index) { return GetPaletteColor(static_cast<BYTE>(index)); }

// A fixed-width text of a block, up to its NUL.
std::string BlockText(const BYTE* bytes, std::size_t width) {
  // A text that fills its whole field has no NUL, so the search stops at the width and does not
  // run into the next field.
  const void* end = std::memchr(bytes, 0, width);
  return std::string(reinterpret_cast<const char*>(bytes),
                     end != nullptr ? static_cast<const BYTE*>(end) - bytes : width);
}

void SendStall(DWORD object, int code, std::size_t length, int p3) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(object, kStallRequest, code, length, p3);
}

}  // namespace

// The scratch text starts with a DWORD length, followed by that many bytes. A length that cannot
// fit the buffer gives an empty string. The result may hold NUL bytes, so callers that want text
// cut it at the first one.
std::string LastPetSkillBody() {
  const char* scratch = GetScratchText();
  if (scratch == nullptr) return {};
  DWORD length = 0;
  std::memcpy(&length, scratch, sizeof length);
  if (length > kScratchTextBytes - sizeof length - 1) return {};
  return std::string(scratch + sizeof length, length);
}

// ---- Another player's pet ----

COtherPetWndQ::~COtherPetWndQ() { StoreClassState(); }

void COtherPetWndQ::OnCreate() {
  TRACE_SCOPE("COtherPetWndQ::OnCreate");
  SetCloseButton(293, 10, 1);
  m_skills.Create(this, kOtherActive, kOtherPassive);
  m_pToggle = CCtrlButtonS::AddTo(this, 215, 130, 422);
  // Must follow m_skills.Create, since the panel's Show methods use the buttons without a null
  // test.
  Update();
}

void COtherPetWndQ::Update() {
  TRACE_SCOPE("COtherPetWndQ::Update");
  // Only one of the two sets is filled below, so clearing first blanks the other set and any
  // active buttons the pet does not need.
  m_skills.Clear();
  if (g_pClientData == nullptr) return;
  const CGoodRecord& pet = g_pClientData->GetSingleGood();
  if (m_nMode == 1)
    m_skills.ShowPassive(pet);
  else
    m_skills.ShowActive(pet, kOtherActive, 0, 1);
}

bool COtherPetWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pToggle != nullptr && ParamCtrl(second) == m_pToggle) {
    // Flips between 0 (active skills) and 1 (passive skills).
    m_nMode = 1 - m_nMode;
    Update();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void COtherPetWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 1, 0); }

void COtherPetWndQ::Draw() {
  TRACE_SCOPE("COtherPetWndQ::Draw");
  CPetMiscWndQ::Draw();
  if (IsFolded() || g_pClientData == nullptr) return;
  const CGoodRecord& pet = g_pClientData->GetSingleGood();
  const bool isPet = pet.Wire().kind == 1;
  const WORD picture = PetWord(pet, 60);
  // Picture 0 falls back to picture 1.
  DrawTextureByNum(23, 123, kPetPictureBase + (picture != 0 ? picture : 1), kPetPicturePackage, 0xFFFFFFFF);
  for (int i = 0; i < 4; ++i) {
    const int y = 54 + 18 * i;
    const int value = PetByte(pet, kPetAttributes + static_cast<std::size_t>(i));
    // An attribute of 0 counts as unknown: it shows question marks and gets no bonus pair.
    DrawString(244, y, value != 0 ? Number("%d", value).c_str() : "????", m_dwTextColors[1], 0, 0, 0, 1);
    if (value == 0 || !isPet) continue;
    // The template leaves gaps that the next two calls fill in their own colours; the width of
    // three in %3d keeps the digits in place.
    DrawString(262, y, "+   /", 0xFFFFFFFF, 0, 0, 0, 1);
    DrawString(268, y, Number("%3d", PetByte(pet, kPetBonusFirst[i])).c_str(), Palette(254), 0, 0, 0, 1);
    DrawString(292, y, Number("%3d", PetByte(pet, kPetBonusSecond[i])).c_str(), Palette(140), 0, 0, 0, 1);
  }
  // Both names in the window's first colour with the rest of the look of text kind 6.
  const BYTE rim = itemwnd::TextRim(6);
  // The x of 134 - 100 with a width of 200 sets the middle of the text at 134; the other aligned
  // texts with such a subtraction work the same way.
  DrawStringAlign(134 - 100, 56, 200, pet.Wire().name, 1, m_dwTextColors[0], 0, 0, rim, 1);
  const std::string second = BlockText(reinterpret_cast<const BYTE*>(&pet.Wire()) + 84, 12);
  DrawStringAlign(134 - 100, 103, 200, second.c_str(), 1, m_dwTextColors[0], 0, 0, rim, 1);
  DrawString(262, 34, Number("%d", PetByte(pet, 35)).c_str(), m_dwTextColors[1], 0, 0, 0, 1);
  char intimacy[32];
  std::snprintf(intimacy, sizeof intimacy, "%d/%d", PetWord(pet, 68), PetWord(pet, 70));
  DrawStringAlign(162 - 100, 79, 200, intimacy, 1, m_dwTextColors[1], 0, 0, 0, 1);
  DrawStringAlign(0, 79, 78, Number("%d", PetWord(pet, 72)).c_str(), 2, m_dwTextColors[1], 0, 0, 0, 1);
  // Everything below, from the vitality bar to the detail line, is left out when this word is 0.
  if (PetWord(pet, kPetKind) == 0) return;
  const int cap = PetByte(pet, kPetAttributes);
  // The test prevents a division by zero, and the casts keep the fraction: 30 of 60 gives 0.5,
  // where integers would give 0.
  if (cap != 0) DrawBar(28, 130, 18, static_cast<float>(pet.Wire().vitality) / static_cast<float>(cap), 0);
  if (isPet && PetByte(pet, kPetTrial) != 0)
    DrawString(35, 150, Number("考验进阶 %d", PetByte(pet, kPetTrial)).c_str(), m_dwTextColors[2], 0, 0, 0, 1);
  // The counter is static and so shared by the class, while the frame belongs to this window.
  StepFigureFrame(kPetActionRows, s_nFrameCounter, m_nFrame);
  LooksRecord looks{};
  // Works on a copy, so setting the kind to 3 for drawing leaves the pet's record unchanged.
  std::memcpy(&looks, reinterpret_cast<const BYTE*>(&pet.Wire()) + kPetLooks, sizeof looks);
  looks.kind = 3;
  FigureLook figure;
  figure.looks = &looks;
  figure.direction = 3;
  figure.frame = m_nFrame;
  // Takes screen coordinates, unlike the text calls around it, which take places within the
  // window.
  DrawFigureLook(m_nScreenX - 21 + 4, m_nScreenY + 43 + 70, figure);
  // The block holds a text of 16 bytes, one of 14, then a little-endian word at 16 + 14 = 30.
  // Empty texts and a 0 are not drawn.
  const BYTE* block = g_pClientData->m_viewedPetDetail;
  const std::string textA = BlockText(block, 16);
  const std::string textB = BlockText(block + 16, 14);
  if (!textA.empty()) DrawString(57, 364, textA.c_str(), m_dwTextColors[0], 0, 0, 0, 1);
  if (!textB.empty()) DrawString(170, 364, textB.c_str(), m_dwTextColors[0], 0, 0, 0, 1);
  const int number = ReadLE16(block + 30);
  if (number != 0) DrawString(288, 364, Number("%d", number).c_str(), m_dwTextColors[1], 0, 0, 0, 1);
}

// ---- Stall views of modes 2 and 3 ----

COtherPetSaleWndQ::COtherPetSaleWndQ(int mode, DWORD petId) : m_nMode(mode), m_dwObjectId(petId) {
  // The skin lives in the class state, not in the object, so each construction sets it again for
  // its own mode.
  s_classState.skin = mode == 3 ? 63 : kListSkin;
  m_strTitle = LastPetSkillBody();
  // Cuts the title at its first NUL, as the body's length may count bytes after the text.
  m_strTitle = m_strTitle.substr(0, std::strlen(m_strTitle.c_str()));
}

COtherPetSaleWndQ::~COtherPetSaleWndQ() {
  CCtrlGoodIcon::ClearItems(GetPack(), 0);
  CCtrlGoodIcon::PackMode(kStallPack) = 0;
}

// The parameter is a pointer to a pair of mode and object id, not a plain number; null builds a
// window with the default arguments.
CCtrlBaseTag* COtherPetSaleWndQ::CreateWithParam(std::uintptr_t pair) {
  const auto* values = reinterpret_cast<const WndParamPair*>(pair);
  if (values == nullptr) return new (std::nothrow) COtherPetSaleWndQ();
  return new (std::nothrow) COtherPetSaleWndQ(static_cast<int>(values->wParam), static_cast<DWORD>(values->lParam));
}

void COtherPetSaleWndQ::OnCreate() {
  TRACE_SCOPE("COtherPetSaleWndQ::OnCreate");
  const bool own = m_nMode != 3;
  m_pOkButton = CCtrlButtonS::AddTo(this, own ? 15 : 38, own ? 322 : 145, 4);
  SetCloseButton(own ? 85 : 148, own ? 322 : 145, own ? 205 : 5);
  const int pack = GetPack();
  // Mode 3 lays four goods side by side; the other modes stack four in one column, 49 pixels
  // apart, and add a scroll bar.
  m_grid.Create(this, pack, own ? GridPlace{24, 129, 0, 49, 1, 4} : GridPlace{21, 91, 52, 0, 4, 1});
  if (own) m_grid.AddScroll(this, 124, 130, 19, 185, 1);
  CCtrlGoodIcon::ClearItems(pack, 0);
  CCtrlGoodIcon::PackMode(pack) = m_nMode;
}

// Lets a window answer once. Code 0 marks it as answered without sending anything.
void COtherPetSaleWndQ::Answer(int code) {
  if (m_bAnswered) return;
  m_bAnswered = true;
  if (code != 0) SendStall(m_dwObjectId, code, 0, 0);
}

bool COtherPetSaleWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
    // Must come before the close call, which gives an answer of its own. In mode 2, OK thus sends
    // nothing and holds back the 250 of closing; in mode 3 it sends 254 in place of 255.
    Answer(m_nMode == 3 ? 254 : 0);
    OnClickCloseButton();
    return true;
  }
  return CPetMiscWndQ::Msg(code, first, second);
}

void COtherPetSaleWndQ::OnClickCloseButton() {
  // Closing without OK is an answer too: 250 in mode 2 and 255 in mode 3.
  if (m_nMode == 2 || m_nMode == 3) Answer(m_nMode == 2 ? 250 : 255);
  StoreClassState();
  RootWndMsg(kCmd, 0, 0);
}

void COtherPetSaleWndQ::Draw() {
  TRACE_SCOPE("COtherPetSaleWndQ::Draw");
  CPetMiscWndQ::Draw();
  if (IsFolded()) return;
  const bool own = m_nMode != 3;
  DrawString(own ? 30 : 105, own ? 67 : 60, m_strTitle.c_str(), itemwnd::TextColour(6), 0, 0, 0, 1);
  const int count = m_grid.Count();
  // Four goods are visible, so 6 goods leave 2 steps to scroll. The grid of mode 3 has no bar and
  // skips this.
  if (m_grid.Scroll() != nullptr) m_grid.Follow(count - 4, count);
  if (m_nMode != 2) return;
  for (int i = 0; i < m_grid.IconCount(); ++i) {
    CCtrlGoodIcon* icon = m_grid.Icon(i);
    // Icons past the last good have no record to read a price from.
    const CGoodRecord* good = icon->GetIndex() < count ? icon->GetGood() : nullptr;
    if (good == nullptr || good->IsEmpty()) continue;
    const std::string price = Number("%d", static_cast<int>(good->Wire().price));
    DrawStringAlign(icon->m_nX + 77 - 50, icon->m_nY + 30, 100, price.c_str(), 1, m_dwTextColors[1], 0, 0, 0, 1);
  }
  const std::string load = PetLoadText(PetLoadNow());
  DrawStringAlign(80 - 50, 107, 100, load.c_str(), 1, m_dwTextColors[1], 0, 0, 0, 1);
}

// ---- Buying from another pet's stall ----

COPetSaleWndS::COPetSaleWndS(DWORD petId) : m_dwObjectId(petId) {
  // The seller's name takes up to 19 bytes at the start of the body, and a word follows at byte
  // 20. The word needs 22 bytes, so a shorter body leaves it at its initial value.
  const std::string body = LastPetSkillBody();
  if (!body.empty()) {
    m_strSeller = body.substr(0, 19);
    m_strSeller = m_strSeller.substr(0, std::strlen(m_strSeller.c_str()));
  }
  if (body.size() >= 22) m_wSellerWord = ReadLE16(body.data() + 20);
}

COPetSaleWndS::~COPetSaleWndS() {
  CCtrlGoodIcon::ClearItems(kBasketPack, 0);
  CCtrlGoodIcon::ClearItems(kStallPack, 0);
  CCtrlGoodIcon::PackMode(kStallPack) = 0;
  CCtrlTip::ClearStallCache();
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  // A good still held by the mouse would point back to a stall pack that has just been emptied, so
  // it is dropped as well.
  if (mouse.state != 0 && mouse.srcPack == kStallPack) CCtrlGoodIcon::ClearMouse();
}

CCtrlBaseTag* COPetSaleWndS::CreateWithParam(std::uintptr_t petId) {
  return new (std::nothrow) COPetSaleWndS(static_cast<DWORD>(petId));
}

void COPetSaleWndS::OnCreate() {
  TRACE_SCOPE("COPetSaleWndS::OnCreate");
  SetCloseButton(195, 295, 5);
  m_pOkButton = CCtrlButtonS::AddTo(this, 75, 295, 4);
  // Two grids of five columns and two rows: the stall's goods above, the goods chosen to buy
  // below.
  CreateGrids(kStallPack, {28, 42, 52, 48, 5, 2}, {28, 199, 52, 48, 5, 2}, 284, 36, 193);
  CCtrlGoodIcon::ClearItems(kStallPack, 0);
  CCtrlGoodIcon::ClearItems(kBasketPack, 0);
  CCtrlGoodIcon::PackMode(kStallPack) = 1;
  CCtrlGoodIcon::PackMode(kBasketPack) = 9;
}

bool COPetSaleWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("COPetSaleWndS::Msg");
  if (code == kNtClicked && m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
    // The request buffer is shared, so it is zeroed before the order is written, to keep out bytes
    // of an earlier request.
    CGameControl::PetRequestBuffer().fill(0);
    const std::size_t length = OnOk();
    // An empty basket sends nothing and the window just closes. The seller's word from the
    // constructor goes back with the order.
    if (length != 0) SendStall(m_dwObjectId, 252, length, m_wSellerWord);
    OnClickCloseButton();
    return true;
  }
  if (code == kCmdSplitToMouse) {
    if (CCtrlGoodIcon* first = m_list.Icon(0)) first->ReserveItem();
    return true;
  }
  return CPetMiscWndQ::Msg(code, first, second);
}

std::size_t COPetSaleWndS::OnOk() {
  TRACE_SCOPE("COPetSaleWndS::OnOk");
  PetSkillBodyWriter writer;
  CGoodRecord* basket = CCtrlGoodIcon::FindPackHead(kBasketPack);
  // Takes the smaller of the list's count and the pack's size, so the index stays inside the pack.
  const int count = std::min(m_list.Count(), CCtrlGoodIcon::FindPackMax(kBasketPack));
  for (int i = 0; basket != nullptr && i < count; ++i) {
    const CGoodRecord& good = basket[i];
    // Each good takes 8 bytes, its id and then its count, so 3 goods make 24. Testing the room for
    // both values first means that no id is written without its count.
    if (good.IsEmpty() || good.GetSrcPack() == 0 || writer.Room() < 2 * sizeof(DWORD)) continue;
    writer.PutDword(good.Wire().id);
    writer.PutDword(static_cast<DWORD>(good.GetMoveCount()));
  }
  return writer.Size();
}

void COPetSaleWndS::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

void COPetSaleWndS::Draw() {
  TRACE_SCOPE("COPetSaleWndS::Draw");
  CPetMiscWndQ::Draw();
  if (IsFolded()) return;
  FollowGrids();
  DrawStringAlign(156 - 100, 15, 200, m_strSeller.c_str(), 1, 0xFFFFFFFF, 0, 0, 0, 1);
  // Worked out anew on each draw, so the total follows the basket; it turns to text colour 5 when
  // it exceeds the player's money.
  m_dwTotal = TotalPrice();
  const CharacterRecord* own = g_pSelfData != nullptr ? &g_pSelfData->m_character.m_record : nullptr;
  const int load = own != nullptr ? own->weight : 0;
  const int limit = own != nullptr ? own->weightLimit : 0;
  const DWORD money = own != nullptr ? own->money : 0;
  DrawStringAlign(0, 145, 138, FormatThousands(money).c_str(), 2, m_dwTextColors[1], 0, 0, 0, 1);
  DrawStringAlign(0, 170, 300, FormatThousands(m_dwTotal).c_str(), 2,
                  money < m_dwTotal ? itemwnd::TextColour(5) : m_dwTextColors[1], 0, 0, 0, 1);
  // A limit of 0, which also stands for absent player data, shows dashes and avoids the division
  // below.
  if (limit == 0) {
    DrawStringAlign(0, 145, 300, "----", 2, itemwnd::TextColour(5), 0, 0, 0, 1);
    return;
  }
  char ratio[32];
  // The factor 100.0 makes this a floating-point division: a load of 150 with a limit of 200 shows
  // 75.00%.
  const double percent = load * 100.0 / limit;
  std::snprintf(ratio, sizeof ratio, "%3.2f%%", percent);
  DrawStringAlign(0, 145, 300, ratio, 2, percent > 100.0 ? itemwnd::TextColour(5) : m_dwTextColors[1], 0, 0, 0, 1);
}
