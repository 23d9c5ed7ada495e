/*
 * Runs a tree of folders that lays itself out while drawing. Create links a folder to its parent's
 * root and view, and the switch's click comes back through Msg to open or close it. Draw places
 * the children from top to bottom, and a nested folder works out its own height in its draw before
 * the parent adds it up. The root then matches the scroll bar to the total and moves the whole
 * tree. The pick lives in the root, so folders read and write it through m_pRoot.
 */
#include "ui/CtrlFolderR.h"

#include <algorithm>

#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlFolderR, CControlContainer)

namespace {

std::array<DWORD, 5> s_sharedColours{};
bool s_bSharedColoursSet = false;

}  // namespace

// The first folder made fills the colours for the whole program; later ones leave them as they
// are. Index 1, for example, holds the colour of text type 7. Until then GetSharedColour gives 0.
CCtrlFolderR::CCtrlFolderR() {
  if (s_bSharedColoursSet) return;
  s_bSharedColoursSet = true;
  const int types[] = {0, 7, 8, 0, 8};
  for (std::size_t i = 0; i < s_sharedColours.size(); ++i) {
    s_sharedColours[i] = GetPaletteColor(CTextColor::GetColorIndex(types[i]));
  }
}

CCtrlFolderR::~CCtrlFolderR() = default;

DWORD CCtrlFolderR::GetSharedColour(int index) {
  return index >= 0 && index < static_cast<int>(s_sharedColours.size()) ? s_sharedColours[static_cast<std::size_t>(index)]
                                                                        : 0;
}

// Root and view are copied from the parent at this moment, so the root needs its view before
// folders are added; a view set later does not reach them. SetHomePos and SetSwitchless must also
// come first. A parent that is not a folder makes a non-root Create fail.
bool CCtrlFolderR::Create(CControl* parent, const char* caption, int switchSkin) {
  TRACE_SCOPE("CCtrlFolderR::Create");
  SetText(caption);
  if (switchSkin == 0) {
    m_pRoot = this;
    m_nIndent = 0;
    return CControl::Create(parent, m_nHomeX, m_nHomeY, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  auto* folder = dynamic_cast<CCtrlFolderR*>(parent);
  if (folder == nullptr) return false;
  m_pRoot = folder->m_pRoot;
  m_pView = folder->m_pView;
  folder->AddControl(this, -1);
  if (!CControl::Create(folder, m_nHomeX, m_nHomeY, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr)) return false;
  if (m_bSwitchless == 0) {
    m_pSwitch = new CCtrlButtonS;
    AddControl(m_pSwitch, -1);
    m_pSwitch->Create(this, 0, 0, switchSkin, kSwitchStyle);
    m_pSwitch->SetText(caption);
  }
  // Runs last, so that a derived list finds the folder joined to its tree and the switch, if it
  // has one, in place.
  OnFolderCreated();
  return true;
}

// False for a root or switchless folder, although Draw shows their children regardless.
bool CCtrlFolderR::IsOpen() const { return m_pSwitch != nullptr && m_pSwitch->IsStateSet(); }

// Goes through the switch's click and does not set the state directly, so that the click's message
// reaches Msg and the open or close handler runs as for a user's click. Without a switch nothing
// happens.
void CCtrlFolderR::SetOpen(bool open) {
  TRACE_SCOPE("CCtrlFolderR::SetOpen");
  if (m_pSwitch != nullptr && m_pSwitch->IsStateSet() != open) m_pSwitch->OnClick(0);
}

bool CCtrlFolderR::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlFolderR::Msg");
  // The switch has already changed its state when this message arrives, so a set state means the
  // folder has just opened.
  if (code == kNtClicked && first == 0 && m_pSwitch != nullptr && second == CtrlParam(m_pSwitch)) {
    if (m_pSwitch->IsStateSet()) {
      OnOpenFolder();
    } else {
      OnCloseFolder();
    }
    return true;
  }
  return CControl::Msg(code, first, second);
}

// Drops the pick if it lies in this folder, so that no hidden row stays picked. The pick's text
// and words are left as they were.
void CCtrlFolderR::OnCloseFolder() {
  TRACE_SCOPE("CCtrlFolderR::OnCloseFolder");
  if (m_pRoot == nullptr || m_pRoot->m_pick.folder != this) return;
  m_pRoot->m_pick.folder = nullptr;
  m_pRoot->m_pick.index = -1;
  m_pRoot->m_pick.kind = -1;
}

// A saved value of 0 means the sound is not switched off. With sound 5, the first call saves 5 and
// sets 0, and a second call returns early, as it would otherwise save the 0 over the 5.
void CCtrlFolderR::DisableSwitchSound() {
  if (m_nSavedSwitchSound != 0 || m_pSwitch == nullptr) return;
  m_nSavedSwitchSound = m_pSwitch->m_nClickSound;
  m_pSwitch->SetClickSound(0);
}

void CCtrlFolderR::EnableSwitchSound() {
  if (m_nSavedSwitchSound == 0 || m_pSwitch == nullptr) return;
  m_pSwitch->SetClickSound(m_nSavedSwitchSound);
  m_nSavedSwitchSound = 0;
}

// Returns a copy. A new root's pick has index 0 with a null folder and kind -1, so the index alone
// does not tell whether something is picked.
FolderPick CCtrlFolderR::GetCurPick() const {
  if (m_pRoot == nullptr) return FolderPick{nullptr, -1, -1, {}, {}};
  return m_pRoot->m_pick;
}

void CCtrlFolderR::SetCurPick(CControl* folder, int index, int kind, const char* text, const DWORD* words) {
  TRACE_SCOPE("CCtrlFolderR::SetCurPick");
  if (m_pRoot == nullptr) return;
  FolderPick& pick = m_pRoot->m_pick;
  // New text or words for the entry already picked are ignored as well. For a new entry, a null
  // text or null words keep the values of the previous pick.
  if (pick.folder == folder && pick.index == index && pick.kind == kind) return;
  pick.folder = folder;
  pick.index = index;
  pick.kind = kind;
  if (text != nullptr) pick.text = text;
  if (words != nullptr) {
    pick.words[0] = words[0];
    pick.words[1] = words[1];
  }
}

void CCtrlFolderR::SetHomePos(int x, int y) {
  m_nHomeX = x;
  m_nHomeY = y;
}

void CCtrlFolderR::SetClickCommand(int index, int command, WPARAM first, LPARAM second) {
  if (index < 0 || index >= static_cast<int>(m_clickCommands.size())) return;
  m_clickCommands[static_cast<std::size_t>(index)] = ClickCommand{command, first, second};
}

bool CCtrlFolderR::PickNamesThis() const { return m_pRoot != nullptr && m_pRoot->m_pick.folder == this; }

void CCtrlFolderR::SendToRoot(int command, WPARAM first, LPARAM second) {
  if (m_pRootWnd != nullptr) m_pRootWnd->Msg(command, first, second);
}

bool CCtrlFolderR::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlFolderR::OnLeftButtonUp");
  const bool handled = CControl::OnLeftButtonUp(x, y);
  const ClickCommand& click = m_clickCommands[0];
  // The edges are outside, so the initial empty rectangle matches no point. Command slot 0 is the
  // one sent, and command 0 stands for none.
  if (m_clickRect.left < x && x < m_clickRect.right && m_clickRect.top < y && y < m_clickRect.bottom &&
      click.command != 0) {
    SendToRoot(click.command, click.first, click.second);
  }
  return handled;
}

bool CCtrlFolderR::OnRightButtonDown(int x, int y) { return CControl::OnRightButtonDown(x, y); }

bool CCtrlFolderR::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlFolderR::OnRightButtonUp");
  if (!PickNamesThis() || m_pRoot->m_pick.index < 0 || m_nRightClickCommand == 0) {
    return CControl::OnRightButtonUp(x, y);
  }
  // The base handles the release first; the index sent below is read after it. The root window
  // gets the index and this folder.
  CControl::OnRightButtonUp(x, y);
  SendToRoot(m_nRightClickCommand, static_cast<WPARAM>(m_pRoot->m_pick.index), CtrlParam(this));
  return true;
}

bool CCtrlFolderR::OnLeftButtonDClick(int, int) {
  TRACE_SCOPE("CCtrlFolderR::OnLeftButtonDClick");
  if (!PickNamesThis() || g_pClientData == nullptr) return true;
  const int kind = m_pRoot->m_pick.kind;
  // The other kinds take the double click without any effect. For these four the name must be
  // accepted before the command goes out.
  if (kind != 0 && kind != 4 && kind != 5 && kind != 7) return true;
  if (g_pClientData->m_talkMgr.SetPrivateName(m_pRoot->m_pick.text.c_str())) SendToRoot(kPrivateTalkCommand, 0, 0);
  return true;
}

// The switch must fit in the view as a whole. With a view at 100 and 200 high, a switch 16 high is
// drawn from 100 to 284. Without a view it is not drawn.
bool CCtrlFolderR::SwitchInView() const {
  if (m_pSwitch == nullptr || m_pView == nullptr) return false;
  return m_pSwitch->m_nScreenY >= m_pView->m_nScreenY &&
         m_pSwitch->m_nScreenY + m_pSwitch->m_nHeight <= m_pView->m_nScreenY + m_pView->m_nHeight;
}

// A folder with a switch 16 high and a head extent of a = 2, d = 3 starts its rows at 21 when
// open; two rows 16 high go to 21 and 37, and the height is 53. Closed, it is 16 high and its
// children are neither moved nor drawn.
void CCtrlFolderR::Draw() {
  TRACE_SCOPE("CCtrlFolderR::Draw");
  int y = 0;
  int width = 0;
  if (m_pSwitch == nullptr && !IsRoot()) {
    const FolderHeadExtent head = GetHeadExtent();
    y = head.a + head.d;
    if (head.c >= 0) width = head.c;
  } else if (m_pSwitch != nullptr) {
    if (SwitchInView()) DrawControl(m_pSwitch);
    width = m_pSwitch->m_nWidth;
    if (m_pSwitch->IsStateSet()) {
      const FolderHeadExtent head = GetHeadExtent();
      y += head.a + head.d;
      if (head.c >= width) width = head.c;
    }
    y += m_pSwitch->m_nHeight;
  }
  m_nLaidOutHeight = y;
  if (IsRoot() || IsOpen() || m_pSwitch == nullptr) {
    for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child == m_pSwitch) continue;
      child->Move(m_nIndent, y);
      // Drawing comes before the height is read, because a nested folder sets m_nLaidOutHeight in
      // its own Draw.
      DrawControl(child);
      width = std::max(width, m_nIndent + child->m_nWidth);
      const auto* folder = dynamic_cast<const CCtrlFolderR*>(child);
      const int height = folder != nullptr ? folder->m_nLaidOutHeight : child->m_nHeight;
      y += height;
      m_nLaidOutHeight += height;
    }
  }
  ReSize(width, m_nLaidOutHeight);
  OnDraw();
  // Must follow the loop, as the scroll range needs this frame's full height.
  if (IsRoot()) ScrollRoot();
}

void CCtrlFolderR::ScrollRoot() {
  if (m_pScroll == nullptr || m_pView == nullptr) return;
  // With no margin, 400 of content in a view 251 high gives a range of 149, and position 30 moves
  // the root 30 above its home.
  const int range = 2 * m_nMargin + m_nLaidOutHeight - m_pView->m_nHeight;
  if (range == m_pScroll->GetRange()) {
    const int position = m_pScroll->GetPos() - m_nMargin;
    const int offset = position >= 0 ? position : 0;
    if (offset == m_nScrollOffset) return;
    m_nScrollOffset = offset;
  } else {
    m_pScroll->SetRange(range);
    if (range <= 1) m_nScrollOffset = 0;
    // When the content changes height, the bar is set to the kept offset and not read, so the tree
    // stays where it was; a range of 1 or less returns it to the top.
    m_pScroll->SetPos(m_nScrollOffset);
  }
  Move(m_nHomeX, m_nHomeY - m_nScrollOffset);
}
