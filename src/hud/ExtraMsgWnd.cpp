#include "hud/ExtraMsgWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "events/ActivityBulletinMgr.h"
#include "gamedata/DataBlocks.h"
#include "hud/ChannelViewer.h"
#include "hud/ChatMainWnd.h"
#include "hud/ChatSend.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/HistoryEdit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/WindowSFrame.h"
#include "ui/richtext/TypedChatText.h"

IMPLEMENT_TAGCLASS(CExtraMsgWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CExtraMsgWnd, 0)

DWORD CExtraMsgWnd::s_dwLayout = 0;
int CExtraMsgWnd::s_nDockedHeight = 0;

namespace {

constexpr int kNarrowTalkCols = 60;
constexpr int kWideTalkCols = 80;
constexpr int kMargin = 5;
constexpr int kInputHeight = 16;
constexpr int kSingleTabHeight = 30;
constexpr int kButtonsRightGap = 40;
constexpr int kViewerStartHeight = 200;
constexpr int kDockedViewerTop = CExtraMsgWnd::kBorderGrip + 1;
constexpr DWORD kInputFrame = 0xFF00FFFF;
enum LimitIndex { kMinHeight = 0, kMaxWidthIndex = 1, kMaxHeight = 2, kMinWidthIndex = 3 };

// The bottom panel of the main root, when this window lives there.
const CControl* BottomPanel(const CControl* parent) {
  if (parent == nullptr || !parent->IsKindOf(TAGCLASS(CMainWnd))) return nullptr;
  return static_cast<const CMainWnd*>(parent)->m_pGamePanelWnd;
}

// The right edge of a viewer's last tab in the window (0 without tabs).
int TabRowEnd(const CChannelViewer* viewer) {
  const CCtrlRadioGroup* tabs = viewer != nullptr ? viewer->GetTabs() : nullptr;
  if (tabs == nullptr || tabs->GetRadioCount() == 0) return 0;
  const CControl* last = tabs->GetRadio(tabs->GetRadioCount() - 1);
  return viewer->m_nX + tabs->m_nX + last->m_nX + last->m_nWidth;
}

}  // namespace

CExtraMsgWnd::CExtraMsgWnd() {
  TRACE_SCOPE("CExtraMsgWnd::CExtraMsgWnd");
  SetSizeLimit(kMinWidthIndex, kMinWidth);
  SetSizeLimit(kMaxWidthIndex, tk::ScreenWidth());
  SetSizeLimit(kMinHeight, kDockedMinHeight);
  if (g_pClientData != nullptr)
    g_pClientData->m_talkMgr.InitTalkCols(tk::ScreenWidth() == kNarrowScreenWidth ? kNarrowTalkCols : kWideTalkCols);
}

CExtraMsgWnd::~CExtraMsgWnd() {
  TRACE_SCOPE("CExtraMsgWnd::~CExtraMsgWnd");
  if (m_nMode == kDocked && m_nHeight > 0) s_nDockedHeight = m_nHeight;
}

void CExtraMsgWnd::OnCreate() {
  TRACE_SCOPE("CExtraMsgWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  // Docked on the panel or filling the pop-out window, it stays there: a drag on it moves
  // only its edge or its split.
  m_bFixedPos = 1;
  if (m_pParent != nullptr && m_pParent->IsKindOf(TAGCLASS(CChatMainWnd))) {
    m_nMode = kPopOut;
    SetSizeLimit(kMinHeight, kPopOutMinHeight);
    SetSizeLimit(kMaxHeight, m_pParent->m_nHeight);
    Move(0, 0);
    ReSize(m_pParent->m_nWidth, m_pParent->m_nHeight);
    CreateInput();
    // The player drags the split between the two viewers.
    if ((s_dwLayout & kTwoViewers) != 0) {
      SetStyleEx(kExHSplitter);
      m_wSplitMargin[kSideTop] = m_wSplitMargin[kSideBottom] = kSplitMargin;
    }
  } else {
    m_nMode = kDocked;
    m_dwStyle = (m_dwStyle & ~static_cast<DWORD>(kStyleNoBack | kStyleTextureBack)) | kStyleColorBack;
    SetBack(kBackColour, nullptr);
    SetSizeLimit(kMinHeight, kDockedMinHeight);
    Dock();
    // The player drags the bar's top edge up to see more lines.
    SetStyleEx(kDragTop);
    m_wVGrip = kBorderGrip;
  }
  m_pSwitchButton = CCtrlButtonS::AddTo(this, 0, 0, m_nMode == kDocked ? kSwitchToPopOut : kSwitchToDocked,
                                        m_nMode == kDocked ? "切换外置聊天框" : "切换内置聊天框");
  m_pHangUpButton = CCtrlButtonS::AddTo(this, 0, 0, kHangUpButton, "挂断电话或者停止当前语音");
  CreateViewers();
  SetSplit(m_nHeight / 2);
  OnDragBorder(0, 0);
}

// Above the bottom panel at its width, at the remembered height (the minimum the first time).
void CExtraMsgWnd::Dock() {
  const int height = s_nDockedHeight > 0 ? s_nDockedHeight : kDockedMinHeight;
  const CControl* panel = BottomPanel(m_pParent);
  if (panel == nullptr) {
    ReSize(std::max(m_nWidth, kMinWidth), height);
    return;
  }
  // Docked on the panel's height over the root's bottom edge, where the panel stands once its
  // picture has loaded (it may not have moved there yet when the chat opens).
  const int panelTop = m_pParent->m_nHeight - panel->m_nHeight;
  SetSizeLimit(kMaxHeight, panelTop - kPanelGap);
  ReSize(DockedWidth(*panel), height);
  Move(0, panelTop - m_nHeight);
  // The notices that came while the chat had its own window move clear of the bar's top edge.
  g_ActivityBulletinMgr.ArrangeWndPos();
}

// From the left edge to the lower-right bar's first shown button, at either screen size, so
// that no world shows between the two: the chat's top edge rises past the bar as the player
// drags it, and neither may cover the other's buttons on the way. Without the bar, the panel's
// width.
int CExtraMsgWnd::DockedWidth(const CControl& panel) const {
  const auto* bar = dynamic_cast<const CControlContainer*>(static_cast<const CMainWnd*>(m_pParent)->m_pLowerRightWnd);
  if (bar == nullptr) return panel.m_nWidth;
  int left = bar->m_nWidth;
  for (const CControl* button = bar->m_pFirstChild; button != nullptr; button = button->m_pNext) {
    if (button->m_bShow != 0) left = std::min(left, button->m_nX);
  }
  return std::max(bar->m_nX + left, kMinWidth);
}

void CExtraMsgWnd::CreateViewers() {
  TRACE_SCOPE("CExtraMsgWnd::CreateViewers");
  const auto add = [this](int index, std::vector<int> channels, int options, int tabHeight) {
    auto* viewer = new CChannelViewer;
    viewer->SetChannels(std::move(channels), options, tabHeight);
    AddControl(viewer, -1);
    viewer->Create(this, 0, 0, m_nWidth, kViewerStartHeight, kStyleNoBack, 0xFFFFFFFF, nullptr);
    m_pViewers[index] = viewer;
  };
  if ((s_dwLayout & kTwoViewers) != 0) {
    add(0, {0, 1, 2, 4, 5, 6}, CChannelViewer::kOptionSwitchInput, CChannelViewer::kDefaultTabHeight);
    add(1, {3}, 0, CChannelViewer::kDefaultTabHeight);
  } else {
    add(0, {0, 1, 2, 3, 4, 5, 6}, CChannelViewer::kOptionSwitchInput, kSingleTabHeight);
  }
}

void CExtraMsgWnd::CreateInput() {
  // The line keeps what the player sent, as the panel's chat line does.
  m_pInput = new CHistoryEdit;
  AddControl(m_pInput, -1);
  m_pInput->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, kMargin, InputTop(), m_nWidth - 2 * kMargin, kInputHeight);
}

int CExtraMsgWnd::InputTop() const { return m_nHeight - kInputHeight - kMargin; }

void CExtraMsgWnd::OnReSize() {
  TRACE_SCOPE("CExtraMsgWnd::OnReSize");
  m_dwResizeTick = GetTickCount();
  OnDragBorder(0, 0);
  if (m_pInput != nullptr) {
    m_pInput->ReSize(m_nWidth - 2 * kMargin, kInputHeight);
    m_pInput->Move(kMargin, InputTop());
  }
  // The activity notices keep clear of the docked bar's top edge.
  if (m_nMode == kDocked) g_ActivityBulletinMgr.ArrangeWndPos();
}

// The viewers stay hidden until the drag ends: the pointer crosses their places on the way,
// and its moves reach the window, not them. The steps of the drag lay them out.
void CExtraMsgWnd::OnDragBorder(int, int started) {
  TRACE_SCOPE("CExtraMsgWnd::OnDragBorder");
  CChannelViewer* upper = m_pViewers[0];
  CChannelViewer* lower = m_pViewers[1];
  const bool dragging = started != 0 || m_dwDragKinds != 0;
  for (CChannelViewer* viewer : m_pViewers) {
    if (viewer != nullptr) viewer->SetShow(!dragging);
  }
  if (started == 0) {
    const int width = m_nWidth - 2 * kMargin;
    const int bottom = m_pInput != nullptr ? InputTop() : m_nHeight;
    if (lower != nullptr) {
      upper->Move(kMargin, kMargin);
      upper->ReSize(width, std::max(0, GetSplit() - 2 * kMargin));
      lower->Move(kMargin, GetSplit() + kMargin);
      lower->ReSize(width, std::max(0, bottom - (GetSplit() + kMargin) - 2 * kMargin));
    } else if (upper != nullptr && m_nMode == kDocked) {
      // Below the grip rows: the top edge is grabbed over the tabs as beside them. Down to the
      // bar's bottom edge: the viewer's own margin is the bottom margin, which its view may take
      // for its last line.
      upper->Move(kMargin, kDockedViewerTop);
      upper->ReSize(width, std::max(0, m_nHeight - kDockedViewerTop));
    } else if (upper != nullptr) {
      upper->Move(kMargin, kMargin);
      upper->ReSize(width, std::max(0, bottom - 2 * kMargin));
    }
  }
  const int y = m_nMode == kPopOut && lower != nullptr ? GetSplit() + kMargin : 0;
  if (m_pSwitchButton != nullptr) {
    // Beside the tab row that shares the buttons' row, never over its last tab.
    const int tabsEnd = TabRowEnd(m_nMode == kPopOut && lower != nullptr ? lower : upper);
    m_pSwitchButton->Move(std::max(m_nWidth - kButtonsRightGap - m_pSwitchButton->m_nWidth, tabsEnd + 1), y);
    if (m_pHangUpButton != nullptr)
      m_pHangUpButton->Move(m_pSwitchButton->m_nX - kMargin - m_pHangUpButton->m_nWidth, y);
  }
}

void CExtraMsgWnd::OnDraw() {
  TRACE_SCOPE("CExtraMsgWnd::OnDraw");
  // The bar's buttons come and go (the level help): the docked chat follows its first one.
  if (const CControl* panel = m_nMode == kDocked ? BottomPanel(m_pParent) : nullptr; panel != nullptr) {
    if (const int width = DockedWidth(*panel); width != m_nWidth) ReSize(width, m_nHeight);
  }
  if (m_dwResizeTick != 0 && GetTickCount() - m_dwResizeTick > kSettleMs && m_dwDragKinds == 0) {
    SetSplit(std::max(std::min(GetSplit(), m_nHeight - kSplitMargin), kSplitMargin));
    OnDragBorder(0, 0);
    m_dwResizeTick = 0;
  }
  if (m_pInput != nullptr) {
    const int left = m_nScreenX + m_pInput->m_nX - 2;
    const int top = m_nScreenY + m_pInput->m_nY - 2;
    tk::DrawRect(kInputFrame, left, top, left + m_pInput->m_nWidth + 3, top + m_pInput->m_nHeight + 3, 1);
  }
  // Without the messenger there is never a voice peer to hang up on.
  if (m_pHangUpButton != nullptr) {
    m_pHangUpButton->SetShow(false);
    m_pHangUpButton->SetEnable(false);
  }
}

bool CExtraMsgWnd::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CExtraMsgWnd::OnKeyDown");
  for (CChannelViewer* viewer : m_pViewers) {
    if (viewer != nullptr && viewer->OnKeyDown(high, first)) return true;
  }
  return CCtrlWindowS::OnKeyDown(high, first);
}

void CExtraMsgWnd::SendMsg(const std::string& text) {
  TRACE_SCOPE("CExtraMsgWnd::SendMsg");
  ChatSendContext context;
  context.advertAllowed = OwnStatusOn(kAdvertStatus);
  context.emoteSentences = OwnStatusOn(kEmoteSentenceStatus);
  context.parseSentence = [](const char* line) -> const char* {
    return g_pClientData != nullptr ? g_pClientData->m_emoteMgr.ParseSentence(line) : nullptr;
  };
  CarryOutChatSend(PlanExtraMsgSend(TypedChatText(text), context));
}

bool CExtraMsgWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CExtraMsgWnd::Msg");
  CControl* sender = ParamCtrl(second);
  switch (code) {
    case kNtClicked:
      if (sender != nullptr && sender == m_pSwitchButton) {
        if (g_pControl != nullptr) g_pControl->Msg(kCmdExtraMsg, m_nMode == kDocked ? 2 : 1, 0);
        return true;
      }
      // The messenger's voice call: absent, so there is nothing to stop.
      if (sender != nullptr && sender == m_pHangUpButton) return true;
      break;
    case kNtEditEnter:
      if (sender != nullptr && sender == m_pInput) {
        const char* text = m_pInput->GetText();
        SendMsg(text != nullptr ? text : "");
        m_pInput->ClearText();
        return true;
      }
      break;
    case kCmdDock:
      Dock();
      return true;
    case kCmdFocusInput:
      return m_pInput != nullptr && m_pInput->SetFocus();
    case CChannelViewer::kCmdFlash: {
      bool taken = false;
      for (CChannelViewer* viewer : m_pViewers) {
        if (viewer != nullptr) taken = viewer->Msg(code, first, second) || taken;
      }
      return taken;
    }
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}
