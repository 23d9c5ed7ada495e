/*
 * Builds a panel item out of three stacked bands and keeps its size, buttons and body in step with
 * whether it is open. Create loads the skin and works out the bands; SetMainBT, SetScroll and
 * SetRoot place their parts by those bands, so they must come after it. OpenItem sets the size,
 * drops the body when closed, lets OnOpenItem build a new one and arranges the header buttons
 * last. Skin pictures belong to one item, while the body picture is shared and goes with the last
 * living item.
 */
#include "ui/CtrlClubItem.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/CtrlFolderR.h"
#include "ui/LockButtonS.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CCtrlClubItem, CControlContainer)
IMPLEMENT_TAGCLASS(CCtrlSingleItem, CCtrlClubItem)

ITexture* CCtrlClubItem::s_pBodyTex = nullptr;
int CCtrlClubItem::s_nLiving = 0;

namespace {

constexpr DWORD kPlainStyle = 1;
constexpr int kClubScrollSkin = 243;
constexpr int kButtonTop = 7;
constexpr int kButtonRightMargin = 5;
constexpr int kClubButtonGap = 2;
// The classes of the kinds 0-5, registered by the social subsystem.
constexpr const char* kKindClasses[] = {"CElfItem",         "CClubGroupItem", "CClubFriendItem",
                                        "CClubGuildItem",   "CClubPartnerItem", "CClubMsgItem"};

// Loads a picture of the interface package into a texture made when missing; false when the
// picture is not there.
bool LoadPicture(ITexture*& texture, int number) {
  if (texture == nullptr) texture = tk::NewTexture();
  return tk::LoadTexture(texture, tk::kInterfacePackage, number);
}

}  // namespace

// The skin follows from the kind: kind 1 gives skin 244, whose three pictures start at 500 + 3 *
// 244 = 1232. A derived class that wants another skin has to set it before Create.
CCtrlClubItem::CCtrlClubItem(int kind) : m_nKind(kind), m_nSkin(kind + kSkinOfKind) { ++s_nLiving; }

CCtrlClubItem::~CCtrlClubItem() {
  for (ITexture*& texture : m_pSkinTex) tk::DeleteTexture(texture);
  // The background may still point to one of the skin textures just deleted, so it is cleared
  // before the base destructors run.
  m_pBackTex = nullptr;
  if (--s_nLiving == 0) tk::DeleteTexture(s_pBodyTex);
}

// The range check also guards the index into kKindClasses. The registry may hand back an object
// that is not a club item; it is deleted here, and the caller gets null.
CCtrlClubItem* CCtrlClubItem::MakeItem(int kind) {
  TRACE_SCOPE("CCtrlClubItem::MakeItem");
  if (kind < kHelp || kind > kMessage) return nullptr;
  const CTagClass* record = CTagClass::FindType(kKindClasses[kind]);
  CCtrlBaseTag* object = record != nullptr ? record->CreateObject(static_cast<std::uintptr_t>(kind)) : nullptr;
  auto* item = dynamic_cast<CCtrlClubItem*>(object);
  if (item == nullptr) delete object;
  return item;
}

// ---- Layout ------------------------------------------------------------------------------------

void CCtrlClubItem::LoadSkins() {
  for (int i = 0; i < 3; ++i) {
    ITexture*& texture = m_pSkinTex[static_cast<std::size_t>(i)];
    // A missing picture is skipped, so the closed size comes from the last of the three that
    // loads, or stays at 188 by 35 when none does.
    if (!LoadPicture(texture, kSkinPictureBase + 3 * m_nSkin + i)) continue;
    m_nClosedWidth = texture->GetWidth() + texture->GetOffsetX();
    m_nClosedHeight = texture->GetHeight() + texture->GetOffsetY();
    m_nOpenWidth = m_nClosedWidth;
  }
}

// With the default sizes (closed 35, open 321) the plain layout puts the short band at 0, the body
// at 25 with height 321 - 25 - 35 = 261, and the header at 286. The list layout puts the header at
// 0, the short band at 35 and the body at 60, again 261 high. The layout flag and the skin must be
// set before this runs.
void CCtrlClubItem::LayOutBands() {
  if (m_bListLayout != 0) {
    m_nHeaderBand = 0;
    m_nShortBand = 1;
    m_nBodyBand = 2;
  }
  if (m_nSkin > 0) {
    LoadSkins();
  } else {
    ReSize(m_nOpen != 0 ? m_nOpenWidth : m_nClosedWidth, m_nOpen != 0 ? m_nOpenHeight : m_nClosedHeight);
  }
  const bool hadBody = s_pBodyTex != nullptr;
  // LoadPicture leaves a texture object behind even when the load fails, so later items do not try
  // again. The height test then keeps the default open height.
  if ((hadBody || LoadPicture(s_pBodyTex, kBodyPicture)) && s_pBodyTex->GetHeight() > 0)
    m_nOpenHeight = m_nClosedHeight + s_pBodyTex->GetHeight() + s_pBodyTex->GetOffsetY();
  int above = 0;
  for (int i = 0; i < m_nBodyBand; ++i) above += i == m_nHeaderBand ? m_nClosedHeight : kShortBandHeight;
  const int body = m_nOpenHeight - above - (m_nHeaderBand > m_nBodyBand ? m_nClosedHeight : 0);
  int y = 0;
  for (int i = 0; i < 3; ++i) {
    const int height = i == m_nHeaderBand ? m_nClosedHeight : i == m_nShortBand ? kShortBandHeight : body;
    m_bands[static_cast<std::size_t>(i)] = Band{0, y, m_nClosedWidth, height};
    y += height;
  }
}

bool CCtrlClubItem::Create(CControl* parent) {
  TRACE_SCOPE("CCtrlClubItem::Create");
  LayOutBands();
  return CControl::Create(parent, 0, 0, 0, 0, m_bListLayout != 0 ? kListStyle : kPlainStyle, kWhite, nullptr);
}

// ---- Opening and closing ------------------------------------------------------------------------

void CCtrlClubItem::OpenItem(bool open) {
  TRACE_SCOPE("CCtrlClubItem::OpenItem");
  if (m_bOpenable != 0) m_nOpen = open ? 1 : 0;
  if (m_bListLayout != 0 && m_nOpen == 0) {
    ReSize(m_nClosedWidth, m_nClosedHeight);
  } else {
    ReSize(m_nOpenWidth, m_nOpenHeight);
  }
  if (m_nOpen == 0) RemoveBody();
  OnOpenItem();
  // OnOpenItem in the base shows every header button, so the mask is applied again afterwards. The
  // initial mask of -1 has all bits set and hides none.
  AdjustMainBT(m_nButtonMask);
}

void CCtrlClubItem::OnOpenItem() {
  for (CCtrlButtonS* button : m_pMainBT) {
    if (button == nullptr) continue;
    button->SetShow(true);
    button->SetEnable(true);
  }
}

// Every child but the header buttons goes.
void CCtrlClubItem::RemoveBody() {
  // The pointers are cleared first, because the parts they name are removed in the loop below.
  m_pScroll = nullptr;
  m_pView = nullptr;
  m_pRoot = nullptr;
  for (CControl* child = m_pFirstChild; child != nullptr;) {
    // The next child is read before the removal, which may delete this one.
    CControl* next = child->m_pNext;
    if (std::find(m_pMainBT.begin(), m_pMainBT.end(), child) == m_pMainBT.end()) RemoveControl(&child);
    child = next;
  }
}

// ---- Header buttons -----------------------------------------------------------------------------

CCtrlButtonS* CCtrlClubItem::GetMainBT(int index) const {
  return index >= 0 && index < kHeaderButtons ? m_pMainBT[static_cast<std::size_t>(index)] : nullptr;
}

void CCtrlClubItem::SetMainBT(int index, int texture, int value, const char* tip) {
  TRACE_SCOPE("CCtrlClubItem::SetMainBT");
  if (index < 0 || index >= kHeaderButtons) return;
  CCtrlButtonS*& slot = m_pMainBT[static_cast<std::size_t>(index)];
  // Setting a slot again replaces its old button. The new one starts at the left edge of the
  // header; AdjustMainBT gives it its final place.
  RemoveControlVar(slot);
  const Band& header = GetBand(m_nHeaderBand);
  if (index == kLockSlot) {
    auto* lock = new CCtrlLockButtonS;
    AddControl(lock, -1);
    lock->Create(this, header.x, header.y + kButtonTop, texture, value);
    slot = lock;
  } else {
    slot = new CCtrlButtonS;
    AddControl(slot, -1);
    slot->Create(this, header.x, header.y + kButtonTop, texture, 1);
  }
  slot->SetTips(tip);
}

// Works from slot 3 down to 0, so the highest shown slot sits rightmost and hidden buttons leave
// no gap. In a header 188 wide the start is 183; two shown buttons 20 wide land at 161 and 139.
void CCtrlClubItem::AdjustMainBT(int mask) {
  TRACE_SCOPE("CCtrlClubItem::AdjustMainBT");
  m_nButtonMask = mask;
  const Band& header = GetBand(m_nHeaderBand);
  int x = header.x + header.width - kButtonRightMargin;
  for (int i = kHeaderButtons - 1; i >= 0; --i) {
    CCtrlButtonS* button = m_pMainBT[static_cast<std::size_t>(i)];
    if (button == nullptr) continue;
    const bool shown = ((mask >> i) & 1) != 0;
    button->SetShow(shown);
    button->SetEnable(shown);
    if (!shown) continue;
    x -= button->m_nWidth + kClubButtonGap;
    button->Move(x, button->m_nY);
  }
}

void CCtrlClubItem::UpdateButtonMask(int mask) {
  if (mask != m_nButtonMask) AdjustMainBT(mask);
}

void CCtrlClubItem::NotifyHeaderClick() {
  if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, 0, CtrlParam(this));
}

// ---- Body scaffold -----------------------------------------------------------------------------

void CCtrlClubItem::SetScroll(int band) {
  TRACE_SCOPE("CCtrlClubItem::SetScroll");
  RemoveControlVar(m_pScroll);
  if (band < 0 || band >= kNoBand) return;
  const Band& at = GetBand(band);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, at.x + at.width - kScrollWidth, at.y, kScrollWidth,
                    GetBand(m_nBodyBand).height + GetBand(m_nShortBand).height - 5,
                    m_bScrollStyle != 0 ? kClubScrollSkin : 0);
}

void CCtrlClubItem::SetRoot(int band) {
  TRACE_SCOPE("CCtrlClubItem::SetRoot");
  // The root goes first, since it holds pointers to the view and the scroll bar that are removed
  // after it.
  RemoveControlVar(m_pRoot);
  RemoveControlVar(m_pView);
  if (band < 0 || band >= kNoBand) {
    SetScroll(kNoBand);
    return;
  }
  SetScroll(m_nShortBand);
  const Band& at = GetBand(band);
  // The last band the view may cover: in the plain layout it stops at band 1, because band 2 is
  // the header. SetRoot(1) there gives a view 261 - 10 = 251 high; a band past the last gives
  // height 0.
  const int last = m_bListLayout != 0 ? 2 : 1;
  int height = 0;
  for (int i = band; i <= last; ++i) height += GetBand(i).height;
  BuildBody(Band{at.x + kViewInset, at.y + kViewTop, at.width, std::max(0, height - 2 * kViewTop)});
}

// Measures from the item's current size and not from the bands, so the size must be set before. An
// item 188 by 321 with top 40 gets a bar 281 high and a view 148 by 271 at (10, 45).
void CCtrlClubItem::SetRootBelow(int top) {
  TRACE_SCOPE("CCtrlClubItem::SetRootBelow");
  RemoveControlVar(m_pRoot);
  RemoveControlVar(m_pView);
  RemoveControlVar(m_pScroll);
  const int height = std::max(0, m_nHeight - top);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - kScrollWidth, top, kScrollWidth, height, kClubScrollSkin);
  BuildBody(Band{kViewInset, top + kViewTop, std::max(0, m_nWidth - kScrollWidth - 2 * kViewInset),
                 std::max(0, height - 2 * kViewTop)});
}

// The clipping view and the root folder at its corner, scrolling with the bar.
void CCtrlClubItem::BuildBody(const Band& view) {
  m_pView = new CControl();
  AddControl(m_pView, -1);
  m_pView->Create(this, view.x, view.y, view.width, view.height, kStyleNoBack, kWhite, nullptr);
  m_pView->SetEnable(false);
  m_pRoot = new CCtrlFolderR();
  AddControl(m_pRoot, -1);
  m_pRoot->SetView(m_pView);
  m_pRoot->SetScrollBar(m_pScroll);
  // The home position must be set before Create, which places the root there; switch skin 0 is
  // what makes it a root.
  m_pRoot->SetHomePos(view.x, view.y);
  m_pRoot->Create(this, "Root", 0);
}

// ---- Events and drawing ------------------------------------------------------------------------

bool CCtrlClubItem::InHeaderBand(int y) const {
  const Band& header = GetBand(m_nHeaderBand);
  return y > header.y && y < header.y + header.height;
}

bool CCtrlClubItem::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlClubItem::OnLeftButtonUp");
  if (InHeaderBand(y)) NotifyHeaderClick();
  return CControlContainer::OnLeftButtonUp(x, y);
}

bool CCtrlClubItem::Msg(int code, WPARAM first, LPARAM second) { return CControl::Msg(code, first, second); }

void CCtrlClubItem::Draw() {
  TRACE_SCOPE("CCtrlClubItem::Draw");
  // Held or open takes picture 2, the pointer over the item picture 1, otherwise picture 0.
  const int skin = (m_bLButtonHeld != 0 || m_nOpen != 0) ? 2 : m_bPointInside != 0 ? 1 : 0;
  if (m_bListLayout != 0) SetBack(kWhite, m_pSkinTex[static_cast<std::size_t>(skin)]);
  // The body lies below the header's background and under the rows the item writes itself.
  if (m_nOpen != 0 && m_bListLayout != 0 && s_pBodyTex != nullptr) {
    const Band& band = GetBand(m_nShortBand);
    DrawTexture(band.x + 5, band.y, s_pBodyTex, kWhite);
  }
  CControl::Draw();
  if (m_nOpen != 0) {
    DrawContainerParts();
    return;
  }
  // A closed item draws just its shown header buttons, one by one, and leaves out the other
  // container parts.
  for (CCtrlButtonS* button : m_pMainBT)
    if (button != nullptr && button->m_bShow != 0) DrawControl(button);
}
