/*
 * Makes the numbered pages and gives them their common behaviour: one shared profile, text links
 * and a way to move between pages. Constructing a page raises s_nRefs and destroying it lowers it,
 * so the record lives until the last page goes. Clicks pass from OnLeftButtonUp to OnLink, which
 * asks the root window for another page or opens a help text. Code that uses the profile must test
 * it for null, since its allocation may fail.
 */
#include "social/LoverWnd.h"

#include <cstring>
#include <new>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "quests/HelpWndQ.h"
#include "social/LoverData.h"
#include "social/LoverPages.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CLoverWnd, CCtrlWindowS)

CLoverData* CLoverWnd::s_pProfile = nullptr;
int CLoverWnd::s_nRefs = 0;

namespace {

constexpr int kLoverPageFont = 1;
constexpr int kStepLinkX = 26;
constexpr int kStepLinkY[3] = {56, 77, 98};
constexpr const char* kStepTexts[3] = {"●身份确认&保护", "●联系方式", "●自我介绍"};

struct HelpLink {
  int target;
  const char* file;
};
constexpr HelpLink kHelpLinks[] = {{-1, "help/jieshi.txt"}, {-2, "help/xuyuan.txt"}, {-3, "help/piaoliu.txt"}};

}  // namespace

void DrawPageText(const CControl& window, int x, int y, const char* text, DWORD colour) {
  if (text != nullptr) tk::DrawText(window.m_nScreenX + x, window.m_nScreenY + y, text, colour, kLoverPageFont, 0, 0, 0);
}

CLoverWnd* CLoverWnd::CreateLoveWnd(int page) {
  TRACE_SCOPE("CLoverWnd::CreateLoveWnd");
  CLoverWnd* window = nullptr;
  switch (page) {
    case kRegister1: window = new CRegister1; break;
    case kRegister2: window = new CRegister2; break;
    case kRegister3: window = new CRegister3; break;
    case kRegister4: window = new CRegister4; break;
    case kSearchAge: window = new CSearchAge; break;
    case kSearchConstellation: window = new CSearchConstellation; break;
    case kSearchDefault: window = new CSearchDefault; break;
    case kInfo1: window = new CInfo1; break;
    case kInfo2: window = new CInfo2; break;
    case kInfo3: window = new CInfo3; break;
    default: return nullptr;
  }
  // The number is set only after construction, so a page's constructor still sees page 0 whatever
  // page it is.
  window->m_nPage = page;
  return window;
}

CLoverWnd::CLoverWnd() {
  if (s_pProfile == nullptr) {
    s_pProfile = new (std::nothrow) CLoverData;
    if (s_pProfile != nullptr) s_pProfile->Clear();
    s_nRefs = 1;
  } else {
    ++s_nRefs;
  }
}

CLoverWnd::~CLoverWnd() {
  // Only the destructor that brings the count to zero deletes the record: with three pages open,
  // the first two to close leave it for the third.
  if (--s_nRefs > 0) return;
  s_nRefs = 0;
  delete s_pProfile;
  s_pProfile = nullptr;
}

void CLoverWnd::CloseInSlot(int slot) const { RootWndMsg(slot, static_cast<WPARAM>(m_nPage), 0); }

void CLoverWnd::OnClickCloseButton() { CloseInSlot(kSlotA); }

void CLoverWnd::AddStepLinks(int first, int current) {
  for (int step = 0; step < 3; ++step) {
    // With first 7 and current 8 the targets are 7, 8 and 9, and the second link is lit.
    const int target = first + step;
    AddTextLink(m_links, kStepLinkX, kStepLinkY[step], kStepTexts[step], target,
                target == current ? kCurrentLink : kOtherLink);
  }
}

void CLoverWnd::LoadOwnProfile() {
  TRACE_SCOPE("CLoverWnd::LoadOwnProfile");
  if (s_pProfile == nullptr) return;
  const std::string own = LoginCharName();
  // An equal name keeps the shared record as it stands, because copying again would discard
  // changes held only there.
  if (s_pProfile->GetName() == own) return;
  if (const CLoverData* record = g_LoverDataMgr.FindLover(own.c_str())) *s_pProfile = *record;
}

void CLoverWnd::OnLink(int target) {
  TRACE_SCOPE("CLoverWnd::OnLink");
  if (target == m_nPage) return;
  if (target >= 0 && target < kPages) {
    RootWndMsg(kSlotA, static_cast<WPARAM>(target), 0);
    return;
  }
  for (const HelpLink& help : kHelpLinks) {
    if (help.target == target) CHelpWndQ::OpenFile(help.file);
  }
}

bool CLoverWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CLoverWnd::OnLeftButtonUp");
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  // Only the default search page follows its links here; the result stays that of the base class
  // even when a link was hit.
  if (m_nPage == kSearchDefault) {
    if (const tagTextLink* link = m_links.HitTest(x, y)) OnLink(link->target);
  }
  return handled;
}

void CLoverWnd::Draw() {
  TRACE_SCOPE("CLoverWnd::Draw");
  CCtrlWindowS::Draw();
  if (m_nPage == kSearchDefault) {
    const POINT pointer = partner::PointerIn(*this);
    m_links.SetHover(pointer.x, pointer.y, 1);
  }
  m_links.Draw(m_nScreenX, m_nScreenY);
  DrawPage();
}
