/*
 * Runs the framed windows, which restore their page, fold state and position from values saved per
 * class and write them back in StoreClassState. Create settles page and state first, then loads
 * the skins, takes its size from them and places the window. A press starts either a border or
 * splitter drag, tracked as bits in m_dwDragKinds, or a move of the whole window. Windows can be
 * tied together as a holder and its targets: they move, fold and take the focus as a group, and
 * both sides hold plain pointers that must be cleared together.
 */
#include "ui/WindowS.h"

#include <algorithm>
#include <vector>

#include "core/Audio.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Win32.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/WindowSFrame.h"

IMPLEMENT_TAGCLASS(CCtrlWindowS, CCtrlWindowR)

int CCtrlWindowS::s_nPieceHolders = 0;
// Before any window has loaded its splitter pieces, the distances of pieces of no size.
int CCtrlWindowS::s_nVGrabDistance = 4;
int CCtrlWindowS::s_nHGrabDistance = 4;

namespace {

constexpr int kCloseAllCommand = 1311;
constexpr int kSwitchSound = 9;
constexpr int kWindowCloseSound = 4;

struct ClassStateStart {
  WindowClassState* state;
  WindowClassState start;
};

std::vector<ClassStateStart>& ClassStateStarts() {
  // A static inside a function is built on first use, so entries made during static initialisation
  // find the list ready in whatever order they run.
  static std::vector<ClassStateStart> starts;
  return starts;
}

}  // namespace

CWindowClassStateEntry::CWindowClassStateEntry(WindowClassState& state) {
  // Keeps the address and a copy of the value at this moment, which is what a reset writes back.
  // The state must therefore outlive the list's use and hold its starting values by now.
  ClassStateStarts().push_back({&state, state});
}

void ResetWindowClassStates() {
  for (const ClassStateStart& entry : ClassStateStarts()) *entry.state = entry.start;
}

CCtrlWindowS::CCtrlWindowS() {
  m_nKind = kKindWindowS;
  // Framed windows count their states 0 (open) and 1 (folded).
  m_nState = 0;
}

CCtrlWindowS::~CCtrlWindowS() {
  for (ITexture*& skin : m_pSkin) tk::DeleteTexture(skin);
  for (ITexture*& skin : m_pTinted) tk::DeleteTexture(skin);
  if (HasStyleEx(kExFramePieces)) {
    --s_nPieceHolders;
    for (ITexture*& piece : m_pFramePieces) tk::DeleteTexture(piece);
  }
  // Tab links are plain pointers between windows: neither side may keep one to a window
  // that is gone.
  if (m_pTabHolder != nullptr) m_pTabHolder->RemoveTabTarget(this);
  RemoveTabTarget(nullptr);
}

// Below 250 the numbers go in twos (10 gives 20), from 250 to 455 they continue in twos higher up
// (250 gives 20000), and from 456 on they go in ones (456 gives 20).
int CCtrlWindowS::SkinTextureNumber(int n) {
  if (n < 250) return 2 * n;
  if (n < 456) return 2 * n + 19500;
  return n - 436;
}

int CCtrlWindowS::ActiveSkinNumber() { return m_nSkinNumber != 0 ? m_nSkinNumber : GetSkinBase(); }

void CCtrlWindowS::LoadSkins(int n) {
  // The page is added before the conversion: skin 100 on page 2 is skin 102, so textures 204 for
  // the open window and 205 for the folded one. The clamp keeps a page still at -1 from picking
  // the skin before.
  const int number = SkinTextureNumber(n + (m_bSkinIgnoresPage != 0 ? 0 : std::max(0, m_nCurPage)));
  for (int i = 0; i < 2; ++i) {
    if (m_pSkin[i] == nullptr) m_pSkin[i] = tk::NewTexture();
    tk::LoadTexture(m_pSkin[i], tk::kInterfacePackage, number + i, m_bAsyncLoad != 0);
    if (m_bTintedSkins == 0) continue;
    if (m_pTinted[i] == nullptr) m_pTinted[i] = tk::NewTexture();
    tk::LoadTexture(m_pTinted[i], tk::kInterfacePackage, number + i, true);
  }
}

void CCtrlWindowS::TakeSkinSize() {
  ITexture* skin = GetSkin(m_nState);
  // A skin without frames has no size to give, so the window shrinks to nothing.
  if (skin == nullptr || skin->GetFrameCount() == 0) {
    ReSize(0, 0);
    return;
  }
  ReSize(skin->GetWidth() + skin->GetOffsetX(), skin->GetHeight() + skin->GetOffsetY());
}

// Positive values count from the near side starting at 1, negative ones from the far side, and 0
// centres. With a screen of 800 and a size of 200, 1 gives 0, -1 gives 600 and 0 gives 300.
int CCtrlWindowS::PlaceAxis(int saved, int screen, int size) {
  if (saved < 0) return screen - size + 1 + saved;
  if (saved == 0) return (screen - size) / 2;
  return saved - 1;
}

bool CCtrlWindowS::Create(CControl* parent, int, int, int, int, DWORD, DWORD, ITexture*) { return Create(parent, 0); }

bool CCtrlWindowS::Create(CControl* parent, int, int, int, int, int) { return Create(parent, 0); }

bool CCtrlWindowS::Create(CControl* parent, int page) {
  TRACE_SCOPE("CCtrlWindowS::Create");
  if (m_bRestorePage != 0) m_nCurPage = GetSavedPage();
  if (m_bRestoreState != 0) ChangeState(GetSavedState());
  // On a first opening the caller's page overrides the saved one. The range check comes after
  // both, since either may lie outside this window's pages.
  if (IsFirstOpen()) m_nCurPage = page;
  if (m_nCurPage < 0 || m_nCurPage >= m_nPageCount) m_nCurPage = 0;
  const int skin = ActiveSkinNumber();
  DWORD style = kStyleNoBack;
  if (skin >= 1) {
    LoadSkins(skin);
    TakeSkinSize();
    style = kStyleTextureBack;
  } else {
    ReSize(0, 0);
  }
  const int width = m_nWidth;
  const int height = m_nHeight;
  MakePageAreas(width, height);
  const POINT place = OpeningPlace(width, height);
  // Known before OnCreate runs, which lays out the window's controls against it.
  m_rcCreated = RECT{0, 0, width, height};
  if (!CControl::Create(parent, place.x, place.y, width, height, style, 0xFFFFFFFF, m_pSkin[0])) return false;
  // A window that opens folded, as the player left it, shows only its title band.
  if (m_nState == 1) FoldChildren(true);
  return true;
}

POINT CCtrlWindowS::OpeningPlace(int width, int height) {
  POINT place{GetSavedX(), GetSavedY()};
  // The position of a first opening goes through the placement rule even in a window that
  // otherwise keeps plain coordinates.
  if (IsFirstOpen() || m_bSavedPosAsIs == 0) {
    place.x = PlaceAxis(place.x, tk::ScreenWidth(), width);
    place.y = PlaceAxis(place.y, tk::ScreenHeight(), height);
  }
  return place;
}

void CCtrlWindowS::TakeCodeSize(int width, int height) {
  TRACE_SCOPE("CCtrlWindowS::TakeCodeSize");
  ReSize(width, height);
  MakePageAreas(width, height);
  m_bLightingRect = 1;
  // Placed anew because centred and far-side positions depend on the size, which has just changed.
  const POINT place = OpeningPlace(width, height);
  Move(place.x, place.y);
}

void CCtrlWindowS::SetSwitchButton(int x, int y, int buttonType) {
  TRACE_SCOPE("CCtrlWindowS::SetSwitchButton");
  // An earlier button is removed first, so calling this again replaces the button instead of
  // stacking a second one.
  if (m_pSwitchBtn != nullptr) RemoveControlVar(m_pSwitchBtn);
  auto* button = new CCtrlButtonS();
  button->SetClickSound(kSwitchSound);
  AddControl(button, -1);
  AddAlwaysDraw(button);
  button->m_bAsyncLoad = m_bAsyncLoad;
  button->Create(this, x, y, buttonType, 2);
  // The window may have been restored as folded before its button existed, so the button is
  // brought to the same state.
  button->SetState(m_nState);
  m_pSwitchBtn = button;
}

void CCtrlWindowS::SetCloseButton(int x, int y, int buttonType) {
  TRACE_SCOPE("CCtrlWindowS::SetCloseButton");
  if (m_pCloseBtn != nullptr) RemoveControlVar(m_pCloseBtn);
  auto* button = new CCtrlButtonS();
  button->SetClickSound(kWindowCloseSound);
  AddControl(button, -1);
  AddAlwaysDraw(button);
  button->m_bAsyncLoad = m_bAsyncLoad;
  button->Create(this, x, y, buttonType, 1);
  m_pCloseBtn = button;
}

bool CCtrlWindowS::RemoveControl(CControl** variable) {
  TRACE_SCOPE("CCtrlWindowS::RemoveControl");
  if (variable == nullptr || *variable == nullptr) return false;
  CControl* child = *variable;
  if (!HasChild(child)) return false;
  // The lists hold plain pointers, so the child leaves them before the base class removes it;
  // otherwise drawing or unfolding could reach a control that is gone.
  RemoveAlwaysDraw(child);
  std::erase(m_foldHidden, child);
  if (child == m_pSwitchBtn) m_pSwitchBtn = nullptr;
  if (child == m_pCloseBtn) m_pCloseBtn = nullptr;
  return CControlContainer::RemoveControl(variable);
}

void CCtrlWindowS::RemoveBodyChildControl() {
  TRACE_SCOPE("CCtrlWindowS::RemoveBodyChildControl");
  // Null empties the whole list, so that no entry is left for a body child about to be removed.
  RemoveAlwaysDraw(nullptr);
  CCtrlWindowR::RemoveBodyChildControl();
  // The window's own buttons stay, and stay visible while folded.
  if (m_pSwitchBtn != nullptr) AddAlwaysDraw(m_pSwitchBtn);
  if (m_pCloseBtn != nullptr) AddAlwaysDraw(m_pCloseBtn);
}

void CCtrlWindowS::MoveScreen(int x, int y) {
  const int parentX = m_pParent != nullptr ? m_pParent->m_nScreenX : 0;
  const int parentY = m_pParent != nullptr ? m_pParent->m_nScreenY : 0;
  // Move takes coordinates relative to the parent, so the parent's screen position is subtracted;
  // without a parent the two are the same.
  Move(x - parentX, y - parentY);
}

void CCtrlWindowS::MoveDelta(int dx, int dy) {
  TRACE_SCOPE("CCtrlWindowS::MoveDelta");
  // The targets take the same step as the holder. Those beside it are then placed again, because
  // the side they stand on depends on the room left at the holder's new position.
  for (CCtrlWindowS* target : m_tabTargets) target->Move(target->m_nX + dx, target->m_nY + dy);
  Move(m_nX + dx, m_nY + dy);
  for (CCtrlWindowS* target : m_tabTargets)
    if (target->m_bBesideHolder != 0) PlaceBeside(*target);
}

void CCtrlWindowS::ChangeState(int state) {
  TRACE_SCOPE("CCtrlWindowS::ChangeState");
  if (state != 0 && state != 1) return;
  // The resize comes before the test for an unchanged state, so asking for the present state still
  // sets the size from its skin.
  if (ITexture* skin = GetSkin(state)) ReSize(skin->GetWidth(), skin->GetHeight());
  if (state == m_nState) return;
  // The button shows the state the window takes ("+" folded, "-" open): its click has already
  // stepped it on, and setting it back to the old state would show each state's opposite.
  if (m_pSwitchBtn != nullptr) m_pSwitchBtn->SetState(state);
  m_nState = state;
  // Must follow the resize, as folding compares each control's position with the window's new
  // size.
  FoldChildren(state == 1);
  int dx = 0;
  int dy = 0;
  if (m_pSkin[0] != nullptr && m_pSkin[1] != nullptr) {
    // The differences move the targets along with the shrinking edge: with skins 300 high open and
    // 24 folded, dy is 276, and a target stored at y 300 goes to 24. An offset of 0 is left alone,
    // so a target level with the window's top or left stays level.
    dx = m_pSkin[0]->GetWidth() - m_pSkin[1]->GetWidth();
    dy = m_pSkin[0]->GetHeight() - m_pSkin[1]->GetHeight();
  }
  for (CCtrlWindowS* target : m_tabTargets) {
    int sx = target->GetSavedX();
    int sy = target->GetSavedY();
    if (state == 1) {
      if (sx != 0) sx -= dx;
      if (sy != 0) sy -= dy;
    }
    target->MoveScreen(m_nScreenX + sx, m_nScreenY + sy);
  }
}

void CCtrlWindowS::FoldChildren(bool folded) {
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (!folded) {
      // Only controls that folding itself hid are shown again; one that was already hidden before
      // the fold stays hidden.
      if (std::ranges::find(m_foldHidden, child) != m_foldHidden.end()) child->SetShow(true);
      continue;
    }
    // Folded, the window draws and feeds only the controls it always draws (its switch and
    // close buttons): any other control, even one within the band, would stand there unseen
    // and deaf to the pointer.
    const bool alwaysDrawn = std::ranges::find(m_alwaysDraw, child) != m_alwaysDraw.end();
    const bool outside = child->m_nY >= m_nHeight || child->m_nX >= m_nWidth;
    if (child->m_bShow != 0 && (!alwaysDrawn || outside)) {
      child->SetShow(false);
      if (std::ranges::find(m_foldHidden, child) == m_foldHidden.end()) m_foldHidden.push_back(child);
    }
  }
  if (!folded) m_foldHidden.clear();
}

void CCtrlWindowS::ChangeType(int skinNumber) {
  TRACE_SCOPE("CCtrlWindowS::ChangeType");
  if (skinNumber == m_nSkinNumber) return;
  m_nSkinNumber = skinNumber;
  // A number below 1 means no skin: the window is disabled and hidden, and the textures loaded so
  // far are left as they are.
  if (skinNumber < 1) {
    SetEnable(false);
    SetShow(false);
    return;
  }
  LoadSkins(skinNumber);
  TakeSkinSize();
}

void CCtrlWindowS::SwitchToPage(int page) {
  TRACE_SCOPE("CCtrlWindowS::SwitchToPage");
  if (page == m_nCurPage || page < 0 || page >= m_nPageCount) return;
  // Set before LoadSkins, which adds the page to the skin number. A window without a skin stops
  // after this step and keeps its children.
  m_nCurPage = page;
  const int skin = ActiveSkinNumber();
  if (skin < 1) return;
  PlayInterfaceSound(m_nPageSound);
  LoadSkins(skin);
  TakeSkinSize();
  // Windows that do not rebuild keep the same controls on each page and change only the skin.
  if (m_bRebuildPage == 0) return;
  RemoveBodyChildControl();
  // The remembered controls belonged to the old page. OnCreate makes new ones that are visible, so
  // a folded window has to hide them again afterwards.
  m_foldHidden.clear();
  OnCreate();
  if (m_nState == 1) FoldChildren(true);
}

void CCtrlWindowS::OnClickSwitchButton() {
  if (m_bSwitchAllowed != 0) ChangeState(1 - m_nState);
}

void CCtrlWindowS::StoreClassState() {
  // A position read through the placement rule is stored one higher (n places at n - 1).
  const int ruled = m_bSavedPosAsIs != 0 ? 0 : 1;
  // For a window placed by the rule, x 0 is stored as 1, which reads back as 0; stored as plain 0
  // it would open centred.
  SetSavedPos(m_nX + ruled, m_nY + ruled);
  SetSavedPage(m_nCurPage);
  SetSavedState(GetState());
  SetFirstOpen(false);
}

void CCtrlWindowS::SetStyleEx(int n) {
  TRACE_SCOPE("CCtrlWindowS::SetStyleEx");
  // The argument is a bit number, so it must fit the 32 bits of the style word.
  if (n < 0 || n > 31) return;
  // A splitter starts in the middle of the present size, so the window should have its size before
  // this style is set.
  if (n == kExHSplitter) m_wHSplitter = static_cast<WORD>(m_nHeight / 2);
  if (n == kExVSplitter) m_wVSplitter = static_cast<WORD>(m_nWidth / 2);
  // The pieces are loaded and counted only the first time, which keeps the count in step with the
  // destructor. m_nFrameBase must be set before this call.
  if (n == kExFramePieces && !HasStyleEx(kExFramePieces)) {
    ++s_nPieceHolders;
    for (int i = 0; i < kFramePieceCount; ++i) {
      m_pFramePieces[i] = tk::NewTexture();
      if (!tk::LoadTexture(m_pFramePieces[i], tk::kInterfacePackage, m_nFrameBase + i)) {
        tk::DeleteTexture(m_pFramePieces[i]);
        continue;
      }
      // The grab distance is half the piece plus 4, so a piece 10 high gives 9. It is shared by
      // the whole class, and the last window to load its pieces sets it.
      if (i == 9) s_nVGrabDistance = PieceHeight(m_pFramePieces[i]) / 2 + 4;
      if (i == 12) s_nHGrabDistance = PieceWidth(m_pFramePieces[i]) / 2 + 4;
    }
  }
  m_dwStyleEx |= 1u << n;
}

void CCtrlWindowS::SetBorder(int side, int width) {
  // Widths are kept in one byte, so they must lie between 0 and 255.
  if (side >= 0 && side < 4) m_byBorder[side] = static_cast<BYTE>(width);
}

int CCtrlWindowS::GetBorder(int side) const { return side >= 0 && side < 4 ? m_byBorder[side] : 0; }

void CCtrlWindowS::SetSizeLimit(int index, int value) {
  if (index >= 0 && index < 4) m_wSizeLimit[index] = static_cast<WORD>(value);
}

bool CCtrlWindowS::FitsSizeLimit(int width, int height) const {
  // The slots are, in order, least height, greatest width, greatest height and least width; 0 in a
  // slot means no limit.
  if (m_wSizeLimit[0] != 0 && height < m_wSizeLimit[0]) return false;
  if (m_wSizeLimit[1] != 0 && width > m_wSizeLimit[1]) return false;
  if (m_wSizeLimit[2] != 0 && height > m_wSizeLimit[2]) return false;
  if (m_wSizeLimit[3] != 0 && width < m_wSizeLimit[3]) return false;
  return true;
}

bool CCtrlWindowS::HitBorder(int x, int y, int kind) const {
  // Points in the outer margin, beyond the border widths, hit nothing. Inside it the edges are
  // coordinates in the window: with a bottom edge at 290 and a grip of 4, the bottom is caught
  // from y 286 down.
  if (x < m_byBorder[kSideLeft] || x > m_nWidth - m_byBorder[kSideRight]) return false;
  if (y < m_byBorder[kSideTop] || y > m_nHeight - m_byBorder[kSideBottom]) return false;
  switch (kind) {
    case kDragTop: return y <= m_wEdge[kSideTop] + m_wVGrip;
    case kDragRight: return x >= m_wEdge[kSideRight] - m_wHGrip;
    case kDragBottom: return y >= m_wEdge[kSideBottom] - m_wVGrip;
    case kDragLeft: return x <= m_wEdge[kSideLeft] + m_wHGrip;
    case kDragHSplitter:
      // The splitter is caught on both sides: at 150 with a distance of 9, from 141 to 159.
      return m_wHSplitter - s_nVGrabDistance <= y && y <= m_wHSplitter + s_nVGrabDistance;
    case kDragVSplitter:
      return m_wVSplitter - s_nHGrabDistance <= x && x <= m_wVSplitter + s_nHGrabDistance;
    default: return false;
  }
}

bool CCtrlWindowS::AddTabTarget(CCtrlWindowS* window) {
  TRACE_SCOPE("CCtrlWindowS::AddTabTarget");
  if (window == nullptr || window == this ||
      std::find(m_tabTargets.begin(), m_tabTargets.end(), window) != m_tabTargets.end()) {
    return false;
  }
  // Done first, as it detaches the window from an earlier holder, so that a window is never in two
  // target lists.
  window->SetTabHolder(this);
  int x = window->GetSavedX();
  int y = window->GetSavedY();
  // A negative offset counts from the target's own created size: -1 with a width of 200 puts it
  // 200 to the right of this window's left edge.
  x = x < 0 ? x + window->m_rcCreated.right + m_nScreenX + 1 : m_nScreenX + x;
  y = y < 0 ? y + window->m_rcCreated.bottom + m_nScreenY + 1 : m_nScreenY + y;
  if (m_pSkin[0] != nullptr && m_pSkin[1] != nullptr && m_nState == 1) {
    if (window->m_nScreenX != 0) x += m_pSkin[1]->GetWidth() - m_pSkin[0]->GetWidth();
    if (window->m_nScreenY != 0) y += m_pSkin[1]->GetHeight() - m_pSkin[0]->GetHeight();
  }
  window->MoveScreen(x, y);
  m_tabTargets.push_back(window);
  return true;
}

bool CCtrlWindowS::AddBesideTarget(CCtrlWindowS* window) {
  TRACE_SCOPE("CCtrlWindowS::AddBesideTarget");
  if (!AddTabTarget(window)) return false;
  // Set only after AddTabTarget, which clears this flag through SetTabHolder.
  window->m_bBesideHolder = 1;
  PlaceBeside(*window);
  return true;
}

// Right of this window where the screen has room for it, else left of it; where neither side
// has room, the side with more. The offset is stored, so that the window keeps its side when
// this one folds.
void CCtrlWindowS::PlaceBeside(CCtrlWindowS& window) {
  const int screen = window.m_pParent != nullptr ? window.m_pParent->m_nWidth : tk::ScreenWidth();
  const int roomRight = screen - (m_nScreenX + m_nWidth);
  // On a screen 800 wide, a holder at 500 with width 200 leaves 100 on the right. A window 150
  // wide does not fit there and the left has 500, so it gets offset -150 and stands at 350.
  const bool right = roomRight >= window.m_nWidth || roomRight >= m_nScreenX;
  const int offset = right ? m_nWidth : -window.m_nWidth;
  window.SetSavedPos(offset, 0);
  window.MoveScreen(m_nScreenX + offset, m_nScreenY);
}

RECT CCtrlWindowS::BesideGroupRect() const {
  // In screen coordinates, starting from this window alone and grown by each target that stands
  // beside it; ordinary tab targets do not count.
  RECT group{m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight};
  for (const CCtrlWindowS* target : m_tabTargets) {
    if (target->m_bBesideHolder == 0) continue;
    group.left = std::min<LONG>(group.left, target->m_nScreenX);
    group.top = std::min<LONG>(group.top, target->m_nScreenY);
    group.right = std::max<LONG>(group.right, target->m_nScreenX + target->m_nWidth);
    group.bottom = std::max<LONG>(group.bottom, target->m_nScreenY + target->m_nHeight);
  }
  return group;
}

void CCtrlWindowS::SetTabHolder(CCtrlWindowS* holder) {
  // The old holder clears this window's link while removing it, so the new holder must be stored
  // afterwards.
  if (m_pTabHolder != nullptr && m_pTabHolder != holder) m_pTabHolder->RemoveTabTarget(this);
  m_pTabHolder = holder;
  m_bBesideHolder = 0;
}

bool CCtrlWindowS::RemoveTabTarget(CCtrlWindowS* window) {
  if (window == nullptr) {
    for (CCtrlWindowS* target : m_tabTargets) {
      target->m_pTabHolder = nullptr;
      target->m_bBesideHolder = 0;
    }
    m_tabTargets.clear();
    return true;
  }
  // Removing a window that is not in the list changes nothing and still answers true.
  const auto it = std::find(m_tabTargets.begin(), m_tabTargets.end(), window);
  if (it != m_tabTargets.end()) {
    (*it)->m_pTabHolder = nullptr;
    (*it)->m_bBesideHolder = 0;
    m_tabTargets.erase(it);
  }
  return true;
}

void CCtrlWindowS::CLinkText::Assign(const char* newText, int newX, int newY, int newFont, const char* newLinkValue,
                                     const Command* command, const char* newTip) {
  x = newX;
  y = newY;
  // Null arguments leave the earlier values in place, so a link can be moved or given a new font
  // without repeating its text. The size is then not measured again either.
  if (newText != nullptr) {
    text = newText;
    width = STRLEN(newText, newFont);
    height = tk::FontHeight(newFont);
  }
  if (newLinkValue != nullptr) linkValue = newLinkValue;
  if (newTip != nullptr) tip = newTip;
  font = newFont;
  if (command != nullptr) {
    code = command->code;
    first = command->first;
    second = command->second;
  }
}

void CCtrlWindowS::CLinkText::SetColor(DWORD normal, DWORD hover, DWORD pressed) {
  normalColor = normal;
  hoverColor = hover;
  pressedColor = pressed;
}

void CCtrlWindowS::CLinkText::SetPic(WORD package, WORD number) {
  picPackage = package;
  picNumber = number;
  // The picture's size with its offset replaces the text's as the clickable area; if there is no
  // picture, the old size stays.
  if (ITexture* picture = tk::GetTex(package, number)) {
    width = picture->GetWidth() + picture->GetOffsetX();
    height = picture->GetHeight() + picture->GetOffsetY();
  }
}

void CCtrlWindowS::AddLinkedText(const char* text, int x, int y, const char* linkValue,
                                 const CLinkText::Command* command, const char* tip) {
  TRACE_SCOPE("CCtrlWindowS::AddLinkedText");
  CLinkText link;
  link.Assign(text, x, y, 1, linkValue, command, tip);
  link.SetColor(m_dwTextColors[3], m_dwTextColors[4], m_dwTextColors[5]);
  m_linkTexts.push_back(link);
}

bool CCtrlWindowS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlWindowS::Msg");
  // A window that keeps the focus keeps the keys too, so the hotkeys are out of reach while it
  // is open: Escape in one of its edits cancels it, as Escape on it does.
  const bool escapeHere = code == kEvKeyDown && first == VK_ESCAPE;
  const bool escapeInEdit = code == kNtEditEscape && m_bKeepFocus != 0;
  if ((escapeHere || escapeInEdit) && m_bCloseOnEscape != 0 && m_pCloseBtn != nullptr) {
    CloseCurrentMenuWnd();
    OnClickCloseButton();
    return true;
  }
  if (code == kCloseAllCommand && m_bCloseOnCommand != 0) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowR::Msg(code, first, second);
}

bool CCtrlWindowS::PressEnterButton() {
  TRACE_SCOPE("CCtrlWindowS::PressEnterButton");
  // HasChild comes before the calls on the button, because RemoveControl does not clear this
  // pointer when the button goes.
  if (m_pEnterButton == nullptr || !HasChild(m_pEnterButton) || !m_pEnterButton->IsEnabled() ||
      !m_pEnterButton->IsVisible())
    return false;
  m_pEnterButton->OnClick(0);
  return true;
}

bool CCtrlWindowS::SetFocus() {
  try {
    // A target passes the request to its holder, which focuses itself first and then its targets.
    if (m_pTabHolder != nullptr) return m_pTabHolder->SetFocus();
    if (!CControl::SetFocus()) return false;
    for (CCtrlWindowS* target : m_tabTargets) {
      // The base version is called by name: the virtual one would send each target back to this
      // holder without end.
      if (!target->CControl::SetFocus()) return false;
    }
    return true;
  } catch (...) {
    return true;
  }
}

bool CCtrlWindowS::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlWindowS::OnRightButtonUp");
  const bool answer = CControl::OnRightButtonUp(x, y);
  const ToolkitServices& services = GetToolkitServices();
  if (services.nameStatusMenuWnd && services.nameStatusMenuWnd() == this && services.callNameStatusMenu) {
    services.callNameStatusMenu(1);
  }
  return answer;
}

bool CCtrlWindowS::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlWindowS::OnLeftButtonDown");
  // The drag kinds double as style bits, and several can be caught at once: a press in a corner
  // may set both right and bottom, which resizes both ways.
  for (int kind = kDragTop; kind <= kDragVSplitter; ++kind) {
    if (HasStyleEx(kind) && HitBorder(x, y, kind)) m_dwDragKinds |= 1u << kind;
  }
  if (m_dwDragKinds != 0) {
    m_wDragStartY = static_cast<WORD>(m_nY);
    m_wDragStartWidth = static_cast<WORD>(m_nWidth);
    m_wDragStartHeight = static_cast<WORD>(m_nHeight);
    m_wDragStartX = static_cast<WORD>(m_nX);
    // The press is kept in screen coordinates, since window coordinates shift while the left or
    // top border is dragged.
    m_nDragPointerX = m_nScreenX + x;
    m_nDragPointerY = m_nScreenY + y;
    OnDragBorder(7, 1);
  }
  return CCtrlWindowQ::OnLeftButtonDown(x, y);
}

void CCtrlWindowS::ClampSplitters(bool width, bool height) {
  if (width) {
    const int low = m_wEdge[kSideLeft] + m_wSplitMargin[kSideLeft];
    const int high = m_wEdge[kSideRight] - m_wSplitMargin[kSideRight];
    // The low limit is applied last, so it wins when the window is too small for both margins.
    m_wVSplitter = static_cast<WORD>(std::max(low, std::min<int>(m_wVSplitter, high)));
  }
  if (height) {
    const int low = m_wEdge[kSideTop] + m_wSplitMargin[kSideTop];
    const int high = m_wEdge[kSideBottom] - m_wSplitMargin[kSideBottom];
    m_wHSplitter = static_cast<WORD>(std::max(low, std::min<int>(m_wHSplitter, high)));
  }
}

// One step of a border or splitter drag; answers whether the step was one.
bool CCtrlWindowS::DragStep(int ax, int ay) {
  const auto dragging = [this](int kind) { return (m_dwDragKinds & (1u << kind)) != 0; };
  int x = m_nX;
  int y = m_nY;
  int width = m_nWidth;
  int height = m_nHeight;
  bool border = false;
  bool splitter = false;
  if (dragging(kDragTop)) {
    // The bottom edge stays put: with y 100, height 300 and a press at 110, a pointer at 90 gives
    // y 80 and height 320, and the bottom remains at 400.
    y = ay + m_wDragStartY - m_nDragPointerY;
    height = m_wDragStartHeight + m_nDragPointerY - ay;
    border = true;
  } else if (dragging(kDragBottom)) {
    height = ay + m_wDragStartHeight - m_nDragPointerY;
    border = true;
  }
  if (dragging(kDragRight)) {
    width = ax + m_wDragStartWidth - m_nDragPointerX;
    border = true;
  } else if (dragging(kDragLeft)) {
    width = m_wDragStartWidth + m_nDragPointerX - ax;
    x = ax + m_wDragStartX - m_nDragPointerX;
    border = true;
  }
  if (dragging(kDragHSplitter)) {
    const int moved = m_wHSplitter + ay - m_nDragPointerY;
    const int high = m_wEdge[kSideBottom] - m_wSplitMargin[kSideBottom];
    const int low = m_wEdge[kSideTop] + m_wSplitMargin[kSideTop];
    m_wHSplitter = static_cast<WORD>(std::max(low, std::min(moved, high)));
    // Splitters move by the step since the last event, so the reference point advances each time,
    // while borders measure from the original press.
    m_nDragPointerY = ay;
    splitter = true;
  }
  if (dragging(kDragVSplitter)) {
    const int moved = m_wVSplitter + ax - m_nDragPointerX;
    const int high = m_wEdge[kSideRight] - m_wSplitMargin[kSideRight];
    const int low = m_wEdge[kSideLeft] + m_wSplitMargin[kSideLeft];
    m_wVSplitter = static_cast<WORD>(std::max(low, std::min(moved, high)));
    m_nDragPointerX = ax;
    splitter = true;
  }
  // Where a splitter and a border were caught together, the splitter wins and the window keeps its
  // size.
  if (splitter) border = false;
  if ((border || splitter) && FitsSizeLimit(width, height)) {
    ClampSplitters(width != m_nWidth, height != m_nHeight);
    if (border) {
      Move(x, y);
      ReSize(width, height);
    } else {
      OnDragBorder(4, 0);
    }
  }
  // A step refused by the size limits still counts as one; otherwise OnMouseMove would start
  // moving the whole window.
  return border || splitter;
}

bool CCtrlWindowS::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CCtrlWindowS::OnMouseMove");
  g_nCursorShape = 1;
  const int ax = m_nScreenX + x;
  const int ay = m_nScreenY + y;
  const bool stepped = m_bLButtonHeld != 0 && DragStep(ax, ay);
  if (m_bDragging != 0 && m_bLButtonHeld != 0 && m_bFixedPos == 0 && !stepped &&
      (ax != m_nLastPointerX || ay != m_nLastPointerY)) {
    // Dragging a target drags its holder, and MoveDelta then carries the whole group along.
    CCtrlWindowS* mover = m_pTabHolder != nullptr ? m_pTabHolder : this;
    // The windows that move with it keep their title bands on the screen too, below the
    // screen's bottom; sideways they take the side where the screen has room as the holder moves.
    POINT step = CaptionKeptDelta(*mover, ax - m_nLastPointerX, ay - m_nLastPointerY);
    // Each target cuts the vertical step left by the one before it, so the tightest limit holds
    // for the group and the windows keep their distances.
    for (const CCtrlWindowS* target : mover->m_tabTargets) step.y = CaptionKeptDelta(*target, step.x, step.y).y;
    mover->MoveDelta(step.x, step.y);
  }
  // Screen coordinates are used because window coordinates change as the window follows the
  // pointer, which would make the next step wrong.
  m_nLastPointerX = ax;
  m_nLastPointerY = ay;
  return true;
}

bool CCtrlWindowS::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlWindowS::OnLeftButtonUp");
  const bool answer = CCtrlWindowQ::OnLeftButtonUp(x, y);
  const ToolkitServices& services = GetToolkitServices();
  if (services.nameStatusMenuWnd && services.nameStatusMenuWnd() == this && services.callNameStatusMenu) {
    services.callNameStatusMenu(0);
  }
  if (m_dwDragKinds != 0) {
    // Cleared before OnDragBorder, so that the hook sees the drag as finished.
    m_dwDragKinds = 0;
    OnDragBorder(7, 0);
  }
  m_wDragStartY = m_wDragStartWidth = m_wDragStartHeight = m_wDragStartX = 0;
  m_nDragPointerX = m_nDragPointerY = 0;
  if (m_pRootWnd != nullptr && m_pRootWnd == g_pControl && services.openMessageBox) {
    if (CControl* box = services.openMessageBox()) box->SetFocus();
  }
  m_strClickedLink.clear();
  for (const CLinkText& link : m_linkTexts) {
    // A link without a command code cannot be clicked, and the edges themselves do not count: x 10
    // with width 50 is hit from 11 to 59.
    if (link.code == 0 || x <= link.x || x >= link.x + link.width || y <= link.y || y >= link.y + link.height) {
      continue;
    }
    // Stored before the message goes out, so that its handler can read which link was clicked. The
    // loop ends right after the first hit, without using the link again.
    m_strClickedLink = link.linkValue;
    Msg(link.code, static_cast<WPARAM>(link.first), link.second);
    break;
  }
  return answer;
}
