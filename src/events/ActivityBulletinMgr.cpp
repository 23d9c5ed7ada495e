/*
 * Queues notices and shows them one at a time, placing their windows above the lower right corner.
 * PushActivity stores a notice and CheckAndPop sends a message with its kind; the notice itself
 * stays queued until CreateWnd has built a window and takes it from the front. RemoveWnd forgets a
 * window and calls CheckAndPop again, which keeps the queue moving. ArrangeWndPos first finds a
 * free bottom edge through StackBottom, then places the windows over it.
 */
#include "events/ActivityBulletinMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "events/SelfFrameMsg.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "quests/ActivityBulletinWnds.h"
#include "ui/Control.h"
#include "ui/MainWin.h"
#include "ui/WindowS.h"
#include "world/SelfHelper.h"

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
  // Requests already sent but not yet handled count like open windows, so two quick pushes do not
  // ask for two windows.
  const int waiting =
      g_pSelfData != nullptr ? g_pSelfData->m_helper.CountFrameMsg(kCmdNotice, static_cast<WPARAM>(kind), 0) : 0;
  if (static_cast<int>(m_windows.size()) + waiting >= 1) return;
  SelfFrameMsg(kCmdNotice, static_cast<WPARAM>(kind), 0);
}

CControl* CActivityBulletinMgr::CreateWnd(int kind) {
  TRACE_SCOPE("CActivityBulletinMgr::CreateWnd");
  // Kinds run from 1 to 3 and index the table at kind - 1, so kind 1 is CActivityBulletinWndQ.
  if (kind < 1 || kind > 3) return nullptr;
  const CTagClass* type = CTagClass::FindType(s_wndClasses[kind - 1]);
  if (type == nullptr) return nullptr;
  auto* window = dynamic_cast<CControl*>(type->CreateObject());
  if (window == nullptr) return nullptr;
  m_windows.push_back({window, kind});
  // Taken after the checks that can fail, so a window that could not be made costs no notice. With
  // an empty queue the default notice comes back instead.
  const CActivityBulletin notice = PopActivity();
  if (auto* noticeWnd = dynamic_cast<CActivityBulletinWndQ*>(window)) noticeWnd->SetAB(notice);
  return window;
}

CActivityBulletin CActivityBulletinMgr::PopActivity() {
  TRACE_SCOPE("CActivityBulletinMgr::PopActivity");
  if (m_queue.empty()) return DefaultNotice();
  // Copied out first, since erasing destroys the element front() refers to.
  CActivityBulletin notice = m_queue.front();
  m_queue.erase(m_queue.begin());
  return notice;
}

void CActivityBulletinMgr::RemoveWnd(CControl* window) {
  TRACE_SCOPE("CActivityBulletinMgr::RemoveWnd");
  // Drops the entry without destroying the window.
  std::erase_if(m_windows, [window](const OpenWnd& open) { return open.window == window; });
  CheckAndPop();
}

// A notice window that is leaving gives up its place in the stack, yet its entry still holds back
// the next notice until RemoveWnd. Windows of other classes keep their place.
bool CActivityBulletinMgr::IsStacked(const OpenWnd& open) {
  const auto* noticeWnd = dynamic_cast<const CActivityBulletinWndQ*>(open.window);
  return noticeWnd == nullptr || noticeWnd->GetLifeState() != kLeaving;
}

// The stacked windows over a bottom edge, oldest first, each up by the height of the one before.
std::vector<CActivityBulletinMgr::Placed> CActivityBulletinMgr::StackPlaces(int bottom) const {
  std::vector<Placed> places;
  int y = -1;
  for (const OpenWnd& open : m_windows) {
    if (!IsStacked(open)) continue;
    const int margin = open.kind == 3 ? kCartoonRightMargin : kRightMargin;
    if (y < 0) y = bottom - open.window->m_nHeight;
    places.push_back({open.window, {g_pControl->m_nWidth - open.window->m_nWidth - margin, y}});
    // With a bottom of 700 and heights of 100 and then 80, the tops are 600 and 500.
    y -= open.window->m_nHeight;
  }
  return places;
}

// The bottom margin over the root's bottom edge, raised above the bottom panel, the lower-right
// bar and the docked chat where the stack would lie over them: their buttons and the chat's top
// edge, which the player drags, stay free. Over a chat so tall that the stack would rise above
// the chat's own highest reach, the stack stays on its lower lines, far below its top edge.
int CActivityBulletinMgr::StackBottom() const {
  int bottom = g_pControl->m_nHeight - kBottomMargin;
  const auto* root = dynamic_cast<const CMainWnd*>(g_pControl);
  if (root == nullptr) return bottom;
  const auto* chat = dynamic_cast<const CCtrlWindowS*>(root->m_pExtraMsgWnd);
  // A chat at y 500 with height 200 and a limit of 400 can reach up to 300.
  const int chatReach = chat != nullptr ? chat->m_nY + chat->m_nHeight - chat->m_wSizeLimit[2] : 0;
  const auto covers = [this](int edge, const CControl& below) {
    return std::ranges::any_of(StackPlaces(edge), [&below](const Placed& placed) {
      // Edges that merely touch do not overlap, so a window standing exactly on a panel's top edge
      // does not cover it.
      return placed.at.x < below.m_nX + below.m_nWidth && below.m_nX < placed.at.x + placed.window->m_nWidth &&
             placed.at.y < below.m_nY + below.m_nHeight && below.m_nY < placed.at.y + placed.window->m_nHeight;
    });
  };
  // Raising the stack can bring it over a control that was clear before, so the controls are
  // checked again until a pass changes nothing.
  for (bool raised = true; raised;) {
    raised = false;
    for (const CControl* below :
         std::initializer_list<const CControl*>{root->m_pGamePanelWnd, root->m_pLowerRightWnd, chat}) {
      if (below == nullptr || below->m_bShow == 0 || !covers(bottom, *below)) continue;
      // The last place is the newest window's. The list cannot be empty here, because covers has
      // just found a window in it.
      if (below == chat && StackPlaces(below->m_nY).back().at.y < chatReach) continue;
      bottom = below->m_nY;
      raised = true;
    }
  }
  return bottom;
}

void CActivityBulletinMgr::ArrangeWndPos() {
  TRACE_SCOPE("CActivityBulletinMgr::ArrangeWndPos");
  // StackBottom and StackPlaces use the root control without testing it.
  if (g_pControl == nullptr) return;
  for (const Placed& placed : StackPlaces(StackBottom())) {
    if (auto* noticeWnd = dynamic_cast<CActivityBulletinWndQ*>(placed.window)) {
      noticeWnd->MoveTo(placed.at.x, placed.at.y, kMoveTime);
    } else {
      placed.window->Move(placed.at.x, placed.at.y);
    }
  }
}

void CActivityBulletinMgr::Clear() {
  TRACE_SCOPE("CActivityBulletinMgr::Clear");
  m_queue.clear();
  // The list is emptied before the messages go out, so a RemoveWnd call made in response cannot
  // disturb this loop; with the queue cleared as well, it would start no new notice.
  const std::vector<OpenWnd> open = std::move(m_windows);
  m_windows.clear();
  for (const OpenWnd& entry : open) RootWndMsg(kCmdNotice, 0, reinterpret_cast<LPARAM>(entry.window));
}
