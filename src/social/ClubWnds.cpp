/*
 * Implements the combined club window and the windows that show a single club. Both build their
 * items through AddItem and take the same open and rebuild commands, with the club kind as first
 * parameter. The combined window keeps its items in an array indexed by kind, opens at most one
 * and restacks them after each change. A single-club window holds one item, keeps it open and
 * answers only for its own kind.
 */
#include "social/ClubWnds.h"

#include "core/Trace.h"
#include "net/GameControl.h"
#include "social/ClubGuildItem.h"
#include "social/SocialUi.h"
#include "ui/CtrlClubItem.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CMMClubWndS, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CClubWndBase, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CClubWndS_Friend, CClubWndBase)
IMPLEMENT_TAGCLASS(CClubWndS_Lover, CClubWndBase)
IMPLEMENT_TAGCLASS(CClubWndS_Group, CClubWndBase)
IMPLEMENT_TAGCLASS(CClubWndS_Guild, CClubWndBase)

// Every club window first stands at the top of the screen's right edge, left of the shortcut
// bar there (56 pixels wide on the wide screen, 48 on the narrow one).
namespace {
constexpr int kRightOfScreen = -57;
}  // namespace
WindowClassState CMMClubWndS::s_classState{kRightOfScreen, 1, 72, true, 0, 0};
WindowClassState CClubWndBase::s_classState{kRightOfScreen, 1, 73, true, 0, 0};
WindowClassState CClubWndS_Friend::s_classState{kRightOfScreen, 1, 150, true, 0, 0};
WindowClassState CClubWndS_Lover::s_classState{kRightOfScreen, 1, 152, true, 0, 0};
WindowClassState CClubWndS_Group::s_classState{kRightOfScreen, 1, 149, true, 0, 0};
WindowClassState CClubWndS_Guild::s_classState{kRightOfScreen, 1, 151, true, 0, 0};

namespace {

enum KindCommand : int { kOpenKind = 3629, kRebuildKind = 3630 };
constexpr int kItemX = 15;
constexpr int kItemTop = 55;
constexpr int kSingleX = 16;
constexpr int kSingleY = 60;

// The commands the combined window hands to its guild item directly.
bool IsGuildCommand(int code) {
  // These numbers are command values of CClubGuildItem. A new guild command has to be added here
  // to reach the guild item through the combined window.
  return code == 3585 || (code >= 3587 && code <= 3593) || code == 3596 || code == 3598 || code == 3600 ||
         code == 3604 || code == 3614;
}

// A new item of the kind, added to the window, created and opened or closed.
CCtrlClubItem* AddItem(CCtrlWindowS& window, int kind, bool open) {
  // A kind for which no item can be made yields null, which the windows keep as an empty slot and
  // skip later.
  CCtrlClubItem* item = CCtrlClubItem::MakeItem(kind);
  if (item == nullptr) return nullptr;
  // The item joins the window before it is created, and is opened or closed last, once creation
  // has set it up.
  window.AddControl(item, -1);
  item->Create(&window);
  item->OpenItem(open);
  return item;
}

// Two pages that only change the skin: the items stay when the page changes.
void UseTwoSkinPages(CCtrlWindowS& window) {
  window.m_nPageCount = 2;
  window.m_bRebuildPage = 0;
  window.m_bRestorePage = 0;
}

}  // namespace

// ---- The combined window ---------------------------------------------------------------------------

CMMClubWndS::CMMClubWndS() { UseTwoSkinPages(*this); }

void CMMClubWndS::OnCreate() {
  TRACE_SCOPE("CMMClubWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(185, 15, 1);
  ClearPageAreas();
  // The items are built before the two status requests go out, and they are there even when no
  // game control exists to send them.
  UpdateItem(kAllKinds);
  if (g_pGameControl == nullptr) return;
  g_pGameControl->SEND_Player_StatusEx(10);
  g_pGameControl->SEND_Player_StatusEx(33);
}

CCtrlClubItem* CMMClubWndS::GetItem(int kind) const {
  // Any kind outside 0 to 5 gives null, including kAllKinds itself.
  return kind >= 0 && kind < kAllKinds ? m_items[static_cast<std::size_t>(kind)] : nullptr;
}

void CMMClubWndS::UpdateItem(int kind) {
  TRACE_SCOPE("CMMClubWndS::UpdateItem");
  for (int i = 0; i < kAllKinds; ++i) {
    // A kind of kAllKinds rebuilds every slot but party and message, which are skipped even when
    // named directly, so those two slots stay null.
    if ((i != kind && kind != kAllKinds) || i == CCtrlClubItem::kParty || i == CCtrlClubItem::kMessage) continue;
    CCtrlClubItem*& slot = m_items[static_cast<std::size_t>(i)];
    // The old item leaves the window before its successor is added. The slot is a reference, so
    // the array entry itself is updated.
    RemoveControlVar(slot);
    slot = AddItem(*this, i, false);
  }
  ArrangeItems();
}

// Toggles the named item and closes the others. With the guild open, a click on the friends closes
// the guild and opens the friends on page 1; a second click closes the friends and returns to page
// 0. A kind without an item closes everything.
void CMMClubWndS::OpenItem(int kind) {
  TRACE_SCOPE("CMMClubWndS::OpenItem");
  bool toggledOpen = false;
  for (int i = 0; i < kAllKinds; ++i) {
    CCtrlClubItem* item = m_items[static_cast<std::size_t>(i)];
    if (item == nullptr) continue;
    if (i != kind) {
      item->OpenItem(false);
    } else if (item->IsOpenable()) {
      item->OpenItem(!item->IsItemOpen());
      // Read back from the item instead of assumed, so the page follows what the item really did.
      toggledOpen = item->IsItemOpen();
    } else {
      item->OpenItem(false);
    }
  }
  SwitchToPage(toggledOpen ? 1 : 0);
  ArrangeItems();
}

// Each item starts where the one above ends: heights of 30 and 40 put the first at y 55, the
// second at 85 and the next at 125. Empty slots take no room. It must run again whenever an item's
// height can have changed.
void CMMClubWndS::ArrangeItems() {
  int y = kItemTop;
  for (CCtrlClubItem* item : m_items) {
    if (item == nullptr) continue;
    item->Move(kItemX, y);
    y += item->m_nHeight;
  }
}

bool CMMClubWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMMClubWndS::Msg");
  if (code == kOpenKind) {
    OpenItem(static_cast<int>(first));
    return true;
  }
  if (code == kRebuildKind) {
    UpdateItem(static_cast<int>(first));
    return true;
  }
  if (code == kNtClicked) {
    // An item reports a click with itself as the sender. A sender that is none of the items falls
    // through to the base window.
    for (int i = 0; i < kAllKinds; ++i) {
      if (m_items[static_cast<std::size_t>(i)] == nullptr || CtrlParam(m_items[static_cast<std::size_t>(i)]) != second)
        continue;
      OpenItem(i);
      return true;
    }
  }
  if (IsGuildCommand(code)) {
    // The command counts as handled even when there is no guild item to take it.
    if (CCtrlClubItem* guild = GetItem(CCtrlClubItem::kGuild)) guild->Msg(code, first, second);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CMMClubWndS::OnClickCloseButton() { RootWndMsg(kCloseCommand, 0, 0); }

// ---- The single-club windows -----------------------------------------------------------------------

CClubWndBase::CClubWndBase(int kind, int closeCommand) : m_nClubKind(kind), m_nCloseCommand(closeCommand) {
  UseTwoSkinPages(*this);
}

void CClubWndBase::OnCreate() {
  TRACE_SCOPE("CClubWndBase::OnCreate");
  CCtrlWindowS::OnCreate();
  SetSwitchButton(168, 7, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  SetCloseButton(190, 26, 1);
  ClearPageAreas();
  UpdateItem();
  // Page 1 is the skin for an open item, and here the item is always open.
  SwitchToPage(1);
}

void CClubWndBase::UpdateItem() {
  TRACE_SCOPE("CClubWndBase::UpdateItem");
  RemoveControlVar(m_pItem);
  // Unlike in the combined window, the new item is opened at once.
  m_pItem = AddItem(*this, m_nClubKind, true);
  ArrangeItem();
}

void CClubWndBase::OpenItem() {
  // Always opens and never toggles, so repeating the command leaves the club open.
  if (m_pItem != nullptr) m_pItem->OpenItem(true);
  SwitchToPage(1);
  ArrangeItem();
}

void CClubWndBase::ArrangeItem() {
  if (m_pItem != nullptr) m_pItem->Move(kSingleX, kSingleY);
}

bool CClubWndBase::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClubWndBase::Msg");
  // Commands for another kind go on to the base class, so several club windows can be offered the
  // same command.
  if ((code == kOpenKind || code == kRebuildKind) && static_cast<int>(first) == m_nClubKind) {
    if (code == kOpenKind) {
      OpenItem();
    } else {
      UpdateItem();
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CClubWndBase::OnClickCloseButton() {
  // The default constructor sets the command to 0, and such a window sends nothing here.
  if (m_nCloseCommand != 0) RootWndMsg(m_nCloseCommand, 0, 0);
}

CClubWndS_Friend::CClubWndS_Friend() : CClubWndBase(CCtrlClubItem::kFriends, 807) {
  // Sent from the constructor, before OnCreate has built the item.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(33);
}
CClubWndS_Lover::CClubWndS_Lover() : CClubWndBase(CCtrlClubItem::kPartner, 808) {}
CClubWndS_Group::CClubWndS_Group() : CClubWndBase(CCtrlClubItem::kParty, 809) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(32);
}
CClubWndS_Guild::CClubWndS_Guild() : CClubWndBase(CCtrlClubItem::kGuild, 810) {}
