/*
 * Shows one chat channel at a time and turns clicks on tabs and menu commands into changes of the
 * shared CExtraMsgMgr. SetChannels has to come first, since OnCreate builds the tabs from its
 * list; ShowTab then points the view at the manager's text for the chosen channel. Clicks and the
 * commands offered by FunctionMenu are handled in Msg. Without client data there is no manager,
 * and the view gets no document.
 */
#include "hud/ChannelViewer.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/ChatMainWnd.h"
#include "hud/ChatSend.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/RadioGroup.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

IMPLEMENT_TAGCLASS(CChannelViewer, CControlContainer)

namespace {

constexpr int kTabbedChannels = 7;
// Indexed by channel number, not by tab position; a channel outside 0 to 6 gets a tab without a
// tip.
constexpr const char* kTabTips[kTabbedChannels] = {
    "发送公共消息在文字前添加 !\n商业公告在文字前添加 &", "系统发布公告", "战斗中的相关信息", "和私人/圈内朋友聊天",
    "和队员聊天在文字前添加 !!", "和旅团成员聊天在文字前添加 !~", "喇叭公告频道"};
constexpr int kViewMargin = 5;
constexpr int kLineHeight = 16;  // a chat line in the view
constexpr int kShowTimeFlag = 0;
constexpr int kCmdPanelChannel = 2052;

CExtraMsgMgr* ExtraMsgMgr() { return g_pClientData != nullptr ? &g_pClientData->m_extraMsgMgr : nullptr; }

// Packs the two numbers of a command: Msg reads value as first and object as second. The object is
// a plain number held in a pointer field and must not be dereferenced.
MenuItem MakeItem(int command, int value, LPARAM object, const char* text) {
  MenuItem item;
  item.command = command;
  item.value = value;
  item.object = reinterpret_cast<void*>(object);
  std::strncpy(item.text, text, MenuItem::kTextSize - 1);
  return item;
}

}  // namespace

CChannelViewer::~CChannelViewer() {
  TRACE_SCOPE("CChannelViewer::~CChannelViewer");
  // The document on show belongs to the manager, so the view lets go of it before the controls are
  // torn down.
  if (m_pView != nullptr) m_pView->SetDoc(nullptr);
}

void CChannelViewer::SetChannels(std::vector<int> channels, int options, int tabHeight) {
  m_channels = std::move(channels);
  m_nOptions = options;
  m_nTabHeight = tabHeight;
}

void CChannelViewer::OnCreate() {
  TRACE_SCOPE("CChannelViewer::OnCreate");
  CControlContainer::OnCreate();
  if (!m_channels.empty()) {
    m_pTabs = new CCtrlRadioGroup;
    m_pTabs->m_bPacked = 1;
    AddControl(m_pTabs, -1);
    m_pTabs->Create(this, 0, 0, kFirstTabType + m_channels.front(), static_cast<int>(m_channels.size()), 0, 0, true);
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
      const int channel = m_channels[i];
      // The list may be in any order or have gaps, so a tab takes its type from its own channel:
      // channel 3 in first place is type 444.
      m_pTabs->SetRadioByttonType(kFirstTabType + channel, static_cast<int>(i));
      if (channel >= 0 && channel < kTabbedChannels) m_pTabs->SetRadioTips(kTabTips[channel], static_cast<int>(i));
    }
  }
  m_pView = new CRichTextViewer;
  AddControl(m_pView, -1);
  m_pView->Create(this, kViewMargin, m_nTabHeight, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pFunctionButton = CCtrlButtonS::AddTo(this, 0, 0, kFunctionButtonType, "功能按钮");
  // Needs the view and the tabs to exist, as it acts on both. With an empty list, tab 0 maps to
  // kNoChannel.
  ShowTab(0);
  ArrrangePos();
}

void CChannelViewer::ArrrangePos() {
  TRACE_SCOPE("CChannelViewer::ArrrangePos");
  if (m_pTabs != nullptr) m_pTabs->Move(0, 0);
  if (m_pView != nullptr) {
    // The view keeps room for one whole line where the viewer has it, taking the bottom margin
    // (the docked bar's least height leaves the margined view 12 pixels for a 16-pixel line).
    const int below = m_nHeight - m_nTabHeight;
    m_pView->Move(kViewMargin, m_nTabHeight);
    // With tab height 25 and viewer height 42, below is 17: the margin would leave 12, so the line
    // height of 16 wins. Height 100 gives 70, and height 35 gives the 10 pixels that are left.
    m_pView->ReSize(std::max(0, m_nWidth - 2 * kViewMargin),
                    std::max({0, below - kViewMargin, std::min(below, kLineHeight)}));
  }
  if (m_pFunctionButton != nullptr) m_pFunctionButton->Move(m_nWidth - m_pFunctionButton->m_nWidth, 0);
}

void CChannelViewer::OnReSize() { ArrrangePos(); }

bool CChannelViewer::OnKeyDown(int high, WPARAM first) {
  return m_pView != nullptr && m_pView->OnKeyDown(high, first);
}

bool CChannelViewer::IsInMask(int x, int y) {
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    // The point is relative to the viewer but children are tested in screen coordinates, hence the
    // added origin. Hidden children do not count.
    if (child->m_bShow != 0 && child->PointInControl(m_nScreenX + x, m_nScreenY + y)) return true;
  }
  return false;
}

int CChannelViewer::TabChannel(int tab) const {
  return tab >= 0 && tab < static_cast<int>(m_channels.size()) ? m_channels[static_cast<std::size_t>(tab)]
                                                                 : kNoChannel;
}

// The viewer and the chat input number their channels differently: 4 becomes 2 and 5 becomes 1. A
// channel without a case of its own falls back to 12.
int CChannelViewer::InputChannel(int channel) {
  switch (channel) {
    case 3:
      return 3;
    case 4:
      return 2;
    case 5:
      return 1;
    case 6:
      return 6;
    default:
      return 12;
  }
}

// Without tabs, -1 stands for no selection and becomes kNoChannel.
int CChannelViewer::GetSelectedChannel() const { return TabChannel(m_pTabs != nullptr ? m_pTabs->m_nSelected : -1); }

bool CChannelViewer::HasChannel(int channel) const { return std::ranges::find(m_channels, channel) != m_channels.end(); }

bool CChannelViewer::InPopOutRoot() const { return m_pRootWnd != nullptr && m_pRootWnd->IsKindOf(TAGCLASS(CChatMainWnd)); }

void CChannelViewer::ShowTab(int tab) {
  TRACE_SCOPE("CChannelViewer::ShowTab");
  const CExtraMsgMgr* manager = ExtraMsgMgr();
  if (m_pView != nullptr) m_pView->SetDoc(manager != nullptr ? manager->GetChannel(TabChannel(tab)) : nullptr);
  if (m_pTabs != nullptr) m_pTabs->SetRadioFlash(tab, false);
}

std::vector<MenuItem> CChannelViewer::FunctionMenu(int channel, bool popOut) {
  TRACE_SCOPE("CChannelViewer::FunctionMenu");
  std::vector<MenuItem> items;
  const CExtraMsgMgr* manager = ExtraMsgMgr();
  items.push_back(MakeItem(kCmdClearChannel, channel, 0, "清除当前频道"));
  if (manager != nullptr && CExtraMsgMgr::IsPublicChannel(channel)) {
    // A set mask bit keeps the channel out of the public one, so a clear bit offers removal. The
    // item carries 1 to take the channel out and 0 to put it back, which Msg hands to SetPublic.
    const bool copied = (manager->GetPublicMask() >> channel & 1u) == 0;
    items.push_back(MakeItem(kCmdSetPublic, channel, copied ? 1 : 0, copied ? "移出公共频道" : "加入公共频道"));
  }
  if (manager != nullptr && channel == kPrivateChannel) {
    // The item carries the state wanted after the click, the opposite of the present one.
    const bool shown = (manager->GetFlags() >> kShowTimeFlag & 1u) != 0;
    items.push_back(MakeItem(kCmdShowTime, shown ? 0 : 1, 0, shown ? "隐藏私聊时间" : "显示私聊时间"));
  }
  if (popOut) {
    items.push_back(MakeItem(kCmdBackground, 0, 0, "更换底纹"));
    items.push_back(MakeItem(kCmdBackground, 1, 0, "更换主题形象"));
  }
  return items;
}

void CChannelViewer::OpenFunctionMenu() {
  TRACE_SCOPE("CChannelViewer::OpenFunctionMenu");
  if (m_pRootWnd == nullptr) return;
  g_MenuManager.BeginMenu();
  for (const MenuItem& item : FunctionMenu(GetSelectedChannel(), InPopOutRoot())) g_MenuManager.AddItem(item);
  g_MenuManager.EndMenu();
  // The menu has to be complete before the root is told to open it.
  m_pRootWnd->Msg(kNtPopupMenu, 1, 0);
}

bool CChannelViewer::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CChannelViewer::Msg");
  CExtraMsgMgr* manager = ExtraMsgMgr();
  const int word = static_cast<int>(first);
  switch (code) {
    case kNtClicked:
      if (m_pTabs != nullptr && ParamCtrl(second) == m_pTabs) {
        ShowTab(word);
        // The main root's chat input follows the tab: choosing channel 4 sends it 2.
        if ((m_nOptions & kOptionSwitchInput) != 0 && g_pControl != nullptr)
          g_pControl->Msg(kCmdPanelChannel, static_cast<WPARAM>(InputChannel(TabChannel(word))), 0);
        return true;
      }
      if (m_pFunctionButton != nullptr && ParamCtrl(second) == m_pFunctionButton) {
        OpenFunctionMenu();
        return true;
      }
      break;
    case kCmdClearChannel:
      if (manager != nullptr) {
        if (CTextContext* channel = manager->GetChannel(word)) channel->Clear();
      }
      return true;
    case kCmdShowTime:
      if (manager != nullptr) manager->SetFlag(kShowTimeFlag, word != 0);
      return true;
    case kCmdSetPublic:
      if (manager != nullptr) manager->SetPublic(word, second != 0);
      return true;
    case kCmdFlash:
      // Only the viewer that has tabs of the channel takes the message.
      if (!HasChannel(word) || m_pTabs == nullptr) return false;
      // Goes through the whole list, so a channel listed twice flashes on both tabs. The selected
      // tab is left out because its text is already in view.
      for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const int tab = static_cast<int>(i);
        if (m_channels[i] == word && tab != m_pTabs->m_nSelected) m_pTabs->SetRadioFlash(tab, true);
      }
      return true;
    case kCmdBackground:
      // Steps to the next picture and wraps around: with 4 tiles, 3 is followed by 0.
      if (manager != nullptr && word == 0)
        manager->SetTileBackground((manager->GetTileBackground() + 1) % manager->GetTileCount());
      if (manager != nullptr && word == 1)
        manager->SetSingleBackground((manager->GetSingleBackground() + 1) % manager->GetSingleCount());
      return true;
    case kCmdMessengerMenu:
      // The messenger's own menu: without the messenger there is nothing to run.
      return true;
    default:
      break;
  }
  return CControlContainer::Msg(code, first, second);
}
