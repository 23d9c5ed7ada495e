/*
 * Makes web pages through an installed maker function, counts the open ones and places them on the
 * screen; all of its state is static and shared by every caller.
 */
#include "ui/EmbedIE.h"

#include <utility>

#include "core/Trace.h"
#include "ui/Control.h"

namespace {

CEmbedIE::PageMaker& Maker() {
  static CEmbedIE::PageMaker s_maker;
  return s_maker;
}

int s_nOpenPages = 0;

}  // namespace

CEmbedIE* CEmbedIE::GetInstance() {
  static CEmbedIE s_instance;
  return &s_instance;
}

void CEmbedIE::SetPageMaker(PageMaker maker) { Maker() = std::move(maker); }

int CEmbedIE::GetOpenPages() { return s_nOpenPages; }

IWebPage* CEmbedIE::CreateWeb(CControl* owner) {
  TRACE_SCOPE("CEmbedIE::CreateWeb");
  if (!Maker()) return nullptr;
  IWebPage* page = Maker()(owner);
  // The maker may answer null. Such a page is not counted, so destroying a real page balances the
  // call that made it.
  if (page != nullptr) ++s_nOpenPages;
  return page;
}

void CEmbedIE::DestroyWeb(IWebPage*& page) {
  TRACE_SCOPE("CEmbedIE::DestroyWeb");
  if (page == nullptr) return;
  delete page;
  page = nullptr;
  --s_nOpenPages;
}

void CEmbedIE::MoveWeb(IWebPage* page, const CControl* owner, const RECT& rect) {
  TRACE_SCOPE("CEmbedIE::MoveWeb");
  if (page == nullptr || owner == nullptr) return;
  // A rectangle starting at (10, 20) in an owner at (100, 50) is placed at (110, 70).
  const RECT screen{owner->m_nScreenX + rect.left, owner->m_nScreenY + rect.top, owner->m_nScreenX + rect.right,
                    owner->m_nScreenY + rect.bottom};
  page->Place(screen);
  page->Show(true);
}

// ---- The board being shown ----

CEmbedIE::BBSInfo& CEmbedIE::BoardInfo() {
  static BBSInfo s_info;
  return s_info;
}

namespace {

std::string& WebToken() {
  static std::string s_token;
  return s_token;
}

}  // namespace

// Null is stored as an empty token, because a std::string must not be assigned from a null
// pointer.
void CEmbedIE::SetWebToken(const char* token) { WebToken() = token != nullptr ? token : ""; }

const std::string& CEmbedIE::GetWebToken() { return WebToken(); }
