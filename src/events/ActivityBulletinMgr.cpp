#include "events/ActivityBulletinMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "events/SelfFrameMsg.h"
#include "gamedata/DataBlocks.h"
#include "quests/ActivityBulletinWnds.h"
#include "ui/Control.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CActivityBulletin, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CActivityBulletinMgr, CCtrlBaseTag)

CActivityBulletinMgr g_ActivityBulletinMgr;


const char* CActivityBulletinMgr::s_wndClasses[3] = {"CActivityBulletinWndQ", "CActivityBulletinPicWndQ",
                                                          "CActivityBulletinCartoonWndQ"};

const CActivityBulletin& CActivityBulletinMgr::DefaultNotice() {
  static const CActivityBulletin notice("活动看板", 0xFFFF00FF, 0, 0);
  return notice;
}

void CActivityBulletinMgr::PushActivity(const char* text, DWORD colour, int first, int second) {
  TRACE_SCOPE("CActivityBulletinMgr::PushActivity");
  m_queue.emplace_back(text, colour, static_cast<short>(first), static_cast<short>(second));
  CheckAndPop();
}

void CActivityBulletinMgr::CheckAndPop() {
  TRACE_SCOPE("CActivityBulletinMgr::CheckAndPop");
  if (m_queue.empty()) return;
  const int kind = m_queue.front().GetKind();
  const int waiting =
      g_pSelfData != nullptr ? g_pSelfData->m_helper.CountFrameMsg(kCmdNotice, static_cast<WPARAM>(kind), 0) : 0;
  if (static_cast<int>(m_windows.size()) + waiting >= 1) return;
  SelfFrameMsg(kCmdNotice, static_cast<WPARAM>(kind), 0);
}

CControl* CActivityBulletinMgr::CreateWnd(int kind) {
  TRACE_SCOPE("CActivityBulletinMgr::CreateWnd");
  if (kind < 1 || kind > 3) return nullptr;
  const CTagClass* type = CTagClass::FindType(s_wndClasses[kind - 1]);
  if (type == nullptr) return nullptr;
  auto* window = dynamic_cast<CControl*>(type->CreateObject());
  if (window == nullptr) return nullptr;
  m_windows.push_back({window, kind});
  const CActivityBulletin notice = PopActivity();
  if (auto* noticeWnd = dynamic_cast<CActivityBulletinWndQ*>(window)) noticeWnd->SetAB(notice);
  return window;
}

CActivityBulletin CActivityBulletinMgr::PopActivity() {
  TRACE_SCOPE("CActivityBulletinMgr::PopActivity");
  if (m_queue.empty()) return DefaultNotice();
  CActivityBulletin notice = m_queue.front();
  m_queue.erase(m_queue.begin());
  return notice;
}

void CActivityBulletinMgr::RemoveWnd(CControl* window) {
  TRACE_SCOPE("CActivityBulletinMgr::RemoveWnd");
  std::erase_if(m_windows, [window](const OpenWnd& open) { return open.window == window; });
  CheckAndPop();
}

void CActivityBulletinMgr::ArrangeWndPos() {
  TRACE_SCOPE("CActivityBulletinMgr::ArrangeWndPos");
  if (g_pControl == nullptr) return;
  int y = -1;
  for (const OpenWnd& open : m_windows) {
    CControl* window = open.window;
    auto* noticeWnd = dynamic_cast<CActivityBulletinWndQ*>(window);
    if (noticeWnd != nullptr && noticeWnd->GetLifeState() == kLeaving) continue;
    const int margin = open.kind == 3 ? kCartoonRightMargin : kRightMargin;
    const int x = g_pControl->m_nWidth - window->m_nWidth - margin;
    if (y < 0) y = g_pControl->m_nHeight - kBottomMargin - window->m_nHeight;
    if (noticeWnd != nullptr) {
      noticeWnd->MoveTo(x, y, kMoveTime);
    } else {
      window->Move(x, y);
    }
    y -= window->m_nHeight;
  }
}

void CActivityBulletinMgr::Clear() {
  TRACE_SCOPE("CActivityBulletinMgr::Clear");
  m_queue.clear();
  const std::vector<OpenWnd> open = std::move(m_windows);
  m_windows.clear();
  for (const OpenWnd& entry : open) RootWndMsg(kCmdNotice, 0, reinterpret_cast<LPARAM>(entry.window));
}
