/*
 * Runs a paged bar of shortcut slots and a smaller strip of item icons beside it. OnCreate builds
 * the controls of the current page: item icons on page 0, otherwise a skill button and a pet-skill
 * button per slot, which RefreshSkills fills from the skill book. A press makes StartDrag hand the
 * skill to the book as the pending cast; EndDrag binds it to a key, takes it off or leaves it,
 * then clears it. Skill changes and the bar command can both turn the page, and s_nPrevPage holds
 * the page to go back to.
 */
#include "hud/AccelWndQ.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/PKMgr.h"
#include "hud/HudRoot.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CAccelWndQ, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CAccelExtWnd, CCtrlWindowS)
WindowClassState CAccelWndQ::s_classState{-1, 195, 40, true, 0, 0};
WindowClassState CAccelExtWnd::s_classState{-104, 0, 173, true, 0, 0};

int CAccelWndQ::s_nPrevPage = 0;

namespace {

constexpr int kCmdAccelBar = 804;
constexpr int kCmdAccelExtBar = 882;
constexpr int kCmdClicked = 513;
constexpr int kCmdPressed = 521;
constexpr int kCmdReleased = 522;
constexpr int kCmdDragEnd = 1304;
constexpr int kCmdSkillsChanged = 1305;
constexpr int kCmdAttributesChanged = 1332;
constexpr int kArenaPage = 2;
constexpr int kOwnSkillOnKey = 1;
constexpr int kPetSkillOnKey = 2;
constexpr DWORD kStatusBerserk = 0x8000000;  // status bit 27
constexpr int kBerserkSkill = 50;

// Slot i stands at firstY + i * step, so slot 3 is at 7 + 3 * 37 = 118 here and at 7 + 3 * 46 =
// 145 in the wide layout. The shift applies to item icons only.
const CAccelWndQ::Layout kNarrowLayout{5, 7, 37, 0.8f, {2, 1}, 175};
const CAccelWndQ::Layout kWideLayout{5, 7, 46, 1.0f, {0, 0}, 40};

constexpr int kExtNarrowX = -88;
constexpr int kExtWideX = -104;
constexpr int kExtNarrowSkin = 172;
constexpr int kExtWideSkin = 173;
constexpr int kExtIconX = 8;
constexpr int kExtIconY = 8;

bool InArena() {
  return g_pSelfData != nullptr && CPKMgr::IsArenaState(g_pSelfData->m_character.m_record.pkState);
}

bool IsToggleSkill(int id) { return id == 50 || id == 51 || (id >= 60 && id <= 62); }

// A toggle skill whose effect is on for the own character.
bool ToggleIsOn(int id) {
  if (g_pSelfData == nullptr) return false;
  const CCharacter& self = g_pSelfData->m_character;
  const int bit = GetMagicShowControl().GetMagicParam(id);
  // Berserk counts as on from either source, the switch or the status bit. Masking with 31 keeps
  // the shift inside the 32-bit word.
  if (id == kBerserkSkill) return self.HasSwitch(1u << (bit & 31)) || (self.m_record.statusMask1 & kStatusBerserk) != 0;
  return self.HasSkillBit(bit);
}

CCtrlGoodIcon* NewItemIcon(CCtrlWindowS* parent, int x, int y, int slot, float scale) {
  auto* icon = new CCtrlGoodIcon;
  parent->AddControl(icon, -1);
  icon->Create(parent, x, y, CAccelWndQ::kItemPack, slot);
  if (scale != 1.0f) icon->SetScale(scale);
  return icon;
}

}  // namespace

// Only the exact narrow width picks the narrow layout; any other width, even a smaller one, gets
// the wide one.
const CAccelWndQ::Layout& CAccelWndQ::LayoutFor(int screenWidth) {
  return screenWidth == kNarrowScreenWidth ? kNarrowLayout : kWideLayout;
}

CAccelWndQ::CAccelWndQ() {
  TRACE_SCOPE("CAccelWndQ::CAccelWndQ");
  m_nPageCount = kPages;
  m_bSkinIgnoresPage = 1;
  m_bRestorePage = 0;
  s_nPrevPage = 0;
}

CAccelWndQ::~CAccelWndQ() {
  TRACE_SCOPE("CAccelWndQ::~CAccelWndQ");
  if (m_pTabHolder == nullptr) {
    StoreClassState();
  } else {
    SetSavedState(GetState());
    SetFirstOpen(false);
  }
}

bool CAccelWndQ::Create(CControl* parent, int page) {
  TRACE_SCOPE("CAccelWndQ::Create");
  // The skin number depends on the layout, so both are settled before the base class creates the
  // window.
  m_pLayout = &LayoutFor(tk::ScreenWidth());
  SetSkinBase(m_pLayout->skin);
  return CCtrlWindowS::Create(parent, page);
}

void CAccelWndQ::OnCreate() {
  TRACE_SCOPE("CAccelWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // The bar turns its pages by command only: a click beside a slot leaves it as it is.
  ClearPageAreas();
  if (m_pLayout == nullptr) m_pLayout = &LayoutFor(tk::ScreenWidth());
  const Layout& layout = *m_pLayout;
  // A page fills only its own kind of control. The other arrays must read as null, because
  // RefreshSkills and the pointer search take null as a slot without that button.
  m_itemIcons.fill(nullptr);
  m_skillButtons.fill(nullptr);
  m_petButtons.fill(nullptr);
  for (int i = 0; i < kSlots; ++i) {
    const int y = layout.firstY + i * layout.step;
    const std::size_t slot = static_cast<std::size_t>(i);
    if (m_nCurPage == 0) {
      m_itemIcons[slot] = NewItemIcon(this, layout.x + layout.iconShift.x, y + layout.iconShift.y, i, layout.scale);
      continue;
    }
    auto* skill = new CCtrlSkillButton;
    AddControl(skill, -1);
    skill->Create(this, layout.x, y - 1, 0);
    skill->SetScale(layout.scale);
    m_skillButtons[slot] = skill;
    // Both buttons share the slot's place, so the kind of skill on the key decides which one has
    // something to show.
    auto* pet = new CCtrlPetSkillBt;
    AddControl(pet, -1);
    pet->Create(this, layout.x, y, CCtrlPetSkillBt::kSize, CCtrlPetSkillBt::kSize, 0x4004, 0, nullptr);
    pet->SetScale(layout.scale);
    pet->Clear();
    m_petButtons[slot] = pet;
  }
  if (m_nCurPage != 0) RefreshSkills();
}

// The book counts slots from 1, so slot 0 is passed as 1. In an arena the mode is 2 whatever page
// is open, so the slots then read the second skill row.
int CAccelWndQ::KeyOfSlot(int slot) const {
  const int mode = InArena() ? kArenaPage : m_nCurPage;
  return GetMagicDataMgr().AdjustKeySlot(slot + 1, mode);
}

void CAccelWndQ::RefreshSkills() {
  TRACE_SCOPE("CAccelWndQ::RefreshSkills");
  CMagicDataMgr& book = GetMagicDataMgr();
  const DWORD ownId = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.id : 0;
  for (int i = 0; i < kSlots; ++i) {
    CCtrlSkillButton* skill = m_skillButtons[static_cast<std::size_t>(i)];
    CCtrlPetSkillBt* pet = m_petButtons[static_cast<std::size_t>(i)];
    if (skill == nullptr || pet == nullptr) continue;
    const int key = KeyOfSlot(i);
    const MagicEntry* entry = book.FindByKey(key);
    // A key without a skill gets id 0 and the kind kNone, which wipes what the button held before.
    skill->SetMagic(entry != nullptr ? entry->record.id : 0);
    skill->m_byKind = CCtrlSkillButton::kNone;
    if (entry != nullptr) {
      const int id = entry->record.id;
      skill->m_byKind = CCtrlSkillButton::kUse;
      skill->m_byLevel = entry->record.level;
      skill->m_byKey = entry->record.key;
      skill->SetEnable(true);
      if (IsToggleSkill(id) && ToggleIsOn(id)) skill->m_byKind = CCtrlSkillButton::kSwitchedOn;
      // Comes last so that it wins: a toggle skill that is on and is also being dragged shows as
      // selected.
      if (id == book.GetPendingMagic()) skill->m_byKind = CCtrlSkillButton::kSelected;
    }
    int kind = 0;
    int id = 0;
    pet->Clear();
    // The pet button was cleared just above and is filled only when the key holds a pet skill, so
    // a key with an own skill leaves it empty.
    if (book.DecodeKey(key, kind, id) && kind == kPetSkillOnKey) pet->SetSkill(CSelfHelper::FindCurPetSkill(id));
    pet->m_nDisplayKind = CCtrlPetSkillBt::kPlain;
    pet->m_dwPetId = ownId;
  }
}

void CAccelWndQ::RootMsg(int code, WPARAM first, LPARAM second) {
  if (m_pRootWnd != nullptr) m_pRootWnd->Msg(code, first, second);
}

void CAccelWndQ::PageOver() {
  TRACE_SCOPE("CAccelWndQ::PageOver");
  CCtrlMainWin* root = m_pRootWnd;  // kept: closing the bar ends this object
  if (m_nCurPage >= m_nPageCount - 1) {
    RootMsg(kCmdAccelBar, 0, 0);  // this bar closes
  } else {
    int next = m_nCurPage + 1;
    // In an arena page 0 is followed by page 2, and the next turn closes the bar.
    if (InArena() && next == 1) next = kArenaPage;
    SwitchToPage(next);
    SetShow(true);
    SetEnable(true);
  }
  // Sent whether the bar turned or closed, through the saved pointer because this object may be
  // gone.
  if (root != nullptr) root->Msg(kCmdAccelExtBar, 1, 0);
}

void CAccelWndQ::OnSkillListChanged() {
  TRACE_SCOPE("CAccelWndQ::OnSkillListChanged");
  if (InArena()) {
    // Goes by way of the bar command so that Msg notes the page being left. A player on page 1
    // gets page 2 with 1 remembered; the first change after the arena brings page 1 back.
    RootMsg(kCmdAccelBar, 2, kArenaPage);
  } else if (s_nPrevPage >= 0) {
    const int page = s_nPrevPage;
    // Cleared before the switch so that the page is restored once and later skill changes leave
    // the player's choice alone.
    s_nPrevPage = kNoPage;
    SwitchToPage(page);
  }
  RefreshSkills();
}

void CAccelWndQ::StartDrag(WPARAM first, LPARAM sender) {
  auto* control = reinterpret_cast<CControl*>(sender);
  if (control == nullptr) return;
  // The high word carries the kind: 0x20000 gives 2, a pet skill. The sender is only compared with
  // the bar's own buttons, so a foreign sender or an empty button leaves id at 0 and no drag
  // starts.
  const int kind = static_cast<int>(first >> 16);
  int id = 0;
  for (int i = 0; i < kSlots; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    if (kind == kOwnSkillOnKey && control == m_skillButtons[slot]) id = m_skillButtons[slot]->m_wMagicId;
    if (kind == kPetSkillOnKey && control == m_petButtons[slot]) id = m_petButtons[slot]->GetSkillId();
  }
  if (id == 0) return;
  int x = 0;
  int y = 0;
  if (m_pInput != nullptr) m_pInput->GetMousePos(x, y);
  GetMagicDataMgr().SetPendingCast(kind, id, 1, 1, x, y);
}

// The two buttons of a slot overlap, so the kind being dragged decides which set is searched.
// Outside them all the answer is 0 with a null button.
int CAccelWndQ::SlotUnderPointer(int kind, CControl*& button) {
  button = nullptr;
  int x = 0;
  int y = 0;
  if (m_pInput != nullptr) m_pInput->GetMousePos(x, y);
  for (int i = 0; i < kSlots; ++i) {
    CControl* candidate = kind == kPetSkillOnKey ? static_cast<CControl*>(m_petButtons[static_cast<std::size_t>(i)])
                                            : static_cast<CControl*>(m_skillButtons[static_cast<std::size_t>(i)]);
    if (candidate != nullptr && candidate->PointInControl(x, y)) {
      button = candidate;
      return i + 1;
    }
  }
  return 0;
}

void CAccelWndQ::EndDrag(LPARAM sender) {
  TRACE_SCOPE("CAccelWndQ::EndDrag");
  CMagicDataMgr& book = GetMagicDataMgr();
  if (book.GetPendingMagic() != 0 && (m_nCurPage == 1 || m_nCurPage == 2)) {
    PendingCast held;
    book.GetPendingCast(held);
    CControl* button = nullptr;
    const int slot = SlotUnderPointer(held.kind, button);
    int x = 0;
    int y = 0;
    if (m_pInput != nullptr) m_pInput->GetMousePos(x, y);
    // Dropping on another slot's button binds the skill there, the third slot passing 3. Dropping
    // on the button it came from changes nothing, nor does a gap inside the bar; only a drop
    // outside the whole window passes 0, which takes the skill off its key.
    if (button != nullptr && CtrlParam(button) != sender)
      book.BindPendingToKey(slot);
    else if (button == nullptr && held.mark1 == 1 && !PointInControl(x, y))
      book.BindPendingToKey(0);
  }
  // A drag that ends on the item page, or anywhere else, leaves nothing waiting.
  book.SetPendingCast(0, 0, 0, 0, PendingCast::kNoPoint, PendingCast::kNoPoint);
}

bool CAccelWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CAccelWndQ::Msg");
  switch (code) {
    case kCmdClicked:
      return true;
    case kCmdPressed:
      StartDrag(first, second);
      return true;
    // Both codes may end the same drag: the first clears the pending cast, so the second finds
    // nothing to bind.
    case kCmdReleased:
    case kCmdDragEnd:
      EndDrag(second);
      return true;
    case kCmdSkillsChanged:
    case kCmdAttributesChanged:
      OnSkillListChanged();
      return true;
    case kCmdAccelBar:
      // From the root window: 1 turns the page, 2 shows page `second` (remembering this one).
      if (first == 1) PageOver();
      // Testing first before m_nCurPage matters, since PageOver may have ended this object. Asking
      // for the page already shown is ignored, which keeps the remembered page from being
      // overwritten.
      if (first == 2 && m_nCurPage != static_cast<int>(second)) {
        s_nPrevPage = m_nCurPage;
        SwitchToPage(static_cast<int>(second));
      }
      return true;
    default:
      return CCtrlWindowS::Msg(code, first, second);
  }
}

void CAccelWndQ::Draw() {
  if (m_bShow == 0) return;
  CCtrlWindowS::Draw();
  // Drawn after the base class so that the frame lies over the slots.
  if (ITexture* frame = GetSkin(1); frame != nullptr) DrawTexture(0, 0, frame, 0xFFFFFFFF);
}

CAccelExtWnd::CAccelExtWnd() {
  TRACE_SCOPE("CAccelExtWnd::CAccelExtWnd");
  const bool narrow = tk::ScreenWidth() == kNarrowScreenWidth;
  m_nPageCount = 1;
  // Set on each construction, because the class state starts with the wide values and would not
  // suit a narrow screen.
  SetSavedPos(narrow ? kExtNarrowX : kExtWideX, 0);
  SetSkinBase(narrow ? kExtNarrowSkin : kExtWideSkin);
  SetFirstOpen(true);
}

void CAccelExtWnd::OnCreate() {
  TRACE_SCOPE("CAccelExtWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  const bool narrow = tk::ScreenWidth() == kNarrowScreenWidth;
  const CAccelWndQ::Layout& layout = CAccelWndQ::LayoutFor(tk::ScreenWidth());
  // The icons show slots 0 to 2 of the same pack as the bar's item page. The last one stands at 8
  // + 72 = 80 on a narrow screen and at 8 + 90 = 98 on a wide one.
  for (int i = 0; i < kSlots; ++i)
    m_itemIcons[static_cast<std::size_t>(i)] =
        NewItemIcon(this, kExtIconX, kExtIconY + (narrow ? 36 : 45) * i, i, layout.scale);
}
