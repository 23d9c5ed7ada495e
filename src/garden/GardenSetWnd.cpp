/*
 * Runs the three set-up pages on one skin. SetParam must come before OnCreate, because the page it
 * stores decides which controls OnCreate makes; the pointers of the other pages stay null, so
 * later code tests the pointer or the page. Lists asked for with GardenRequest are read from
 * g_GardenMgr, not handed in as arguments. What the player changes stays in the controls, or in
 * m_wChosenBg for a background, until OnOK writes or sends it.
 */
#include "garden/GardenSetWnd.h"

#include <cstring>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "net/Tlv.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenSetWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenSetWnd, CGardenSetWnd::kSkin)

namespace {

constexpr int kSetLeaveWords = 19;
constexpr int kGetLeaveWords = 20;
constexpr int kBackgrounds = 41;
constexpr int kChooseBackground = 42;
constexpr int kSecondsPerDay = 86400;
// A background with more whole days than this is shown as permanent; 1000 itself still prints as a
// day count.
constexpr int kPermanentDays = 1000;
constexpr std::size_t kTipBytes = 127;
// This is only the space reserved up front; a longer body still grows.
constexpr std::size_t kBodyBytes = 256;
constexpr WORD kWordIndexItem = 14;
constexpr WORD kWordTextItem = 15;
constexpr DWORD kLabelColour = 0xFFE6FF15;

// The seconds of validity left of the background entry with that id; 0 when none matches.
int SecondsLeft(WORD id) {
  for (const GardenBackgroundEntry& entry : g_GardenMgr.m_backgrounds) {
    if (entry.id != id) continue;
    std::int32_t seconds = 0;
    // The validity field is copied byte by byte into an integer, which avoids reading it through a
    // cast pointer of the wrong type or alignment.
    std::memcpy(&seconds, entry.validity, sizeof seconds);
    return seconds;
  }
  return 0;
}

}  // namespace

// The page is not known yet, so the background list is asked for whichever page opens.
CGardenSetWnd::CGardenSetWnd() { GardenRequest(kBackgrounds); }

std::string CGardenSetWnd::BackgroundTip(int seconds, const std::string& tip) {
  // Whole days only: 90000 seconds give 1 day, and 86399 seconds give 0.
  const int days = seconds / kSecondsPerDay;
  std::string text = days > kPermanentDays ? Fmt("有效使用时间为永久,%s", tip.c_str())
                                           : Fmt("有效使用时间剩余%d天,%s", days, tip.c_str());
  // The limit counts bytes while the text holds two-byte characters, so the cut goes through
  // GbkFitLength and not straight to 127, which could split a character.
  text.resize(GbkFitLength(text, kTipBytes));
  return text;
}

// The struct is copied, so the pointer needs to hold only during this call. A zero param gives the
// default, page 0.
void CGardenSetWnd::SetParam(LPARAM param) {
  TRACE_SCOPE("CGardenSetWnd::SetParam");
  m_param = param != 0 ? *reinterpret_cast<const Param*>(param) : Param{};
  m_nPage = static_cast<int>(m_param.page);
  SetSkinBase(kSkin);
  // Nothing is filled in here: the edits do not exist yet. Msg fills them when kSetupTextsCmd
  // arrives.
  if (m_nPage == kWords) GardenRequest(kGetLeaveWords);
}

void CGardenSetWnd::OnCreate() {
  TRACE_SCOPE("CGardenSetWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(348, 2, 1);
  CentreIn(*this);
  AddButton(155, 320, &m_pOk, 4, true, true, nullptr);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 33, 40, 852, 3, m_nPage, 87, false);
  if (m_nPage == kStealCards) {
    const CConfigData* config = g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr;
    // Without game data both boxes start unticked. Index 0 is the automatic use and index 1 the
    // tip; OnOK writes them back in the same order.
    const BYTE flags[2] = {config != nullptr ? config->m_bAutoUseStealCard : BYTE{0},
                           config != nullptr ? config->m_bOpenStealCardTip : BYTE{0}};
    const int ys[2] = {133, 206};
    for (int i = 0; i < 2; ++i) {
      m_pChecks[i] = new CCtrlButtonS();
      AddControl(m_pChecks[i], -1);
      m_pChecks[i]->Create(this, 255, ys[i], 146, 2);
      m_pChecks[i]->SetState(flags[i] != 0 ? 1 : 0);
    }
  } else if (m_nPage == kWords) {
    for (int i = 0; i < kLeaveWords; ++i) {
      m_pEdits[i] = new CCtrlEdit();
      AddControl(m_pEdits[i], -1);
      // The rows are 50 pixels apart, here from y 128. OnDraw places the labels from 110 and the
      // pictures from 125 with the same step, so the three must be changed together.
      m_pEdits[i]->Create(this, 1, -1, kWhite, 0, 35, 128 + 50 * i, 316, 14);
      m_pEdits[i]->SetMaxLen(kLeaveWordBytes);
    }
  } else if (m_nPage == kBackground) {
    m_pBgChoice = new CChoiceEdit();
    AddControl(m_pBgChoice, -1);
    m_pBgChoice->Create(this, 1, -1, -1, 2049, kBgChoice.left, kBgChoice.top, kBgChoice.right - kBgChoice.left,
                        kBgChoice.bottom - kBgChoice.top);
    const WORD current = g_GardenMgr.m_ownInfo.background;
    std::string name, tip;
    // A background without a name in the garden data leaves the edit without text and tip.
    if (g_XmlGardenMgr.GetBackground(current, name)) {
      m_pBgChoice->SetText(name.c_str());
      g_XmlGardenMgr.GetBackgroundTip(current, tip);
      m_pBgChoice->SetTips(BackgroundTip(SecondsLeft(current), tip).c_str());
    }
    AddButton(282, 168, &m_pPopBg, 405, true, true, "选择背景");
  }
}

void CGardenSetWnd::OnDraw() {
  TRACE_SCOPE("CGardenSetWnd::OnDraw");
  static constexpr char kTitle[] = "花园设置";
  DrawString(150 - STRLEN(kTitle, 1) / 2, 14, kTitle, kWhite, 0, 0, 0, 1);
  if (m_nPage == kStealCards) {
    DrawString(55, 135, "自动使用幻影助收卡", kWhite, 0, 0, 0, 1);
    DrawString(55, 212, "开启使用幻影助收卡提示", kWhite, 0, 0, 0, 1);
  } else if (m_nPage == kWords) {
    static constexpr const char* kLabels[kLeaveWords] = {"好友帮我浇水时，我会说：", "好友帮我捉虫时，我会说：",
                                                         "好友来采摘我的果实时，我会说：", "好友来我家种地时，我会说："};
    DrawString(32, 80, "你可以在这里进行一些有趣的游戏设置", kCyan, 0, 0, 0, 1);
    for (int i = 0; i < kLeaveWords; ++i) {
      DrawString(33, 110 + 50 * i, kLabels[i], kLabelColour, 0, 0, 0, 1);
      DrawImm(*this, 30, 125 + 50 * i, kInterfacePackage, 7749);
    }
  } else if (m_nPage == kBackground) {
    DrawString(67, 124, "选择你想要更换的背景:", kWhite, 0, 0, 0, 1);
    DrawImm(*this, kBgWellAt.x, kBgWellAt.y, kInterfacePackage, kBgWell);
  }
}

bool CGardenSetWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenSetWnd::Msg");
  const CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pTabs) {
      // A click on the tab already open does nothing more, as re-creating the window would throw
      // away what was typed.
      if (m_pTabs->m_nSelected != m_nPage) {
        // This Param lives on the stack, so the receiver has to read it before SendGardenWnd
        // returns.
        const Param next{static_cast<DWORD>(m_pTabs->m_nSelected)};
        SendGardenWnd(kTypeSetUp, reinterpret_cast<LPARAM>(&next));
      }
      return true;
    }
    if (sender == m_pOk) {
      // The page is applied before the close request, while its controls still exist to be read.
      OnOK();
      TellParentClose(*this);
      return true;
    }
    if (sender == m_pPopBg) {
      OnPopBg();
      return true;
    }
  }
  // The choice edit can ask for its list itself; it gets the same list as the button beside it.
  if (code == kNtChoiceFill && sender != nullptr && sender == m_pBgChoice) {
    OnPopBg();
    return true;
  }
  // The sender is not compared here. The edit exists on the background page alone, so the null
  // test keeps the other pages out; first is the index of the choice.
  if (code == kNtChoiceTaken && m_pBgChoice != nullptr) {
    OnSetBg(static_cast<int>(first));
    return true;
  }
  // There is no return after the fill, so the base class sees this command too.
  if (code == kSetupTextsCmd && m_nPage == kWords) GetLeaveWords();
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenSetWnd::OnClickCloseButton() { TellParentClose(*this); }

void CGardenSetWnd::OnOK() {
  TRACE_SCOPE("CGardenSetWnd::OnOK");
  if (m_nPage == kStealCards) {
    if (g_pGameData == nullptr) return;
    CConfigData& config = g_pGameData->GetConfig();
    // A box that was not created is stored as off.
    config.WriteGardenSetting(ConfigExKey::AutoUseStealCard, m_pChecks[0] != nullptr && m_pChecks[0]->GetState() != 0);
    config.WriteGardenSetting(ConfigExKey::OpenStealCardTip, m_pChecks[1] != nullptr && m_pChecks[1]->GetState() != 0);
  } else if (m_nPage == kWords) {
    SetLeaveWords();
  } else if (m_nPage == kBackground) {
    // m_wChosenBg is the id stored by OnSetBg, and 0 as long as no choice has been taken.
    GardenRequest(kChooseBackground, m_wChosenBg);
  }
}

void CGardenSetWnd::SetLeaveWords() {
  TRACE_SCOPE("CGardenSetWnd::SetLeaveWords");
  std::string body;
  body.reserve(kBodyBytes);
  // The counter is a WORD because its own two bytes are written as the index item; another type
  // would change the size of that item. Indexes on the wire start at 1, so m_pEdits[0] goes out as
  // 1. An empty or missing edit still sends its pair, with an empty text.
  for (WORD i = 1; i <= kLeaveWords; ++i) {
    const CCtrlEdit* edit = m_pEdits[i - 1];
    const char* text = edit != nullptr && edit->GetText() != nullptr ? edit->GetText() : "";
    TlvAppend(body, kWordIndexItem, &i, sizeof i);
    TlvAppend(body, kWordTextItem, text, std::strlen(text));
  }
  GardenRequest(kSetLeaveWords, 0, 0, 0, body);
}

void CGardenSetWnd::GetLeaveWords() {
  TRACE_SCOPE("CGardenSetWnd::GetLeaveWords");
  for (const GardenTipText& tip : g_GardenMgr.m_tipTexts) {
    // The low 16 bits of the slot hold the index, counted from 1: slot 0x00010002 gives 2 and
    // fills m_pEdits[1]. Indexes outside 1 to 4 are skipped, which keeps the array access in
    // range.
    const WORD index = static_cast<WORD>(tip.slot & 0xFFFF);
    if (index >= 1 && index <= kLeaveWords && m_pEdits[index - 1] != nullptr) m_pEdits[index - 1]->SetText(tip.text.c_str());
  }
}

void CGardenSetWnd::OnPopBg() {
  TRACE_SCOPE("CGardenSetWnd::OnPopBg");
  if (m_pBgChoice == nullptr) return;
  // The choice list is shared, so old entries must go first; leftovers would also shift the
  // indexes that OnSetBg counts by.
  CEditPoper::ClearChoice();
  std::string name;
  for (const GardenBackgroundEntry& entry : g_GardenMgr.m_backgrounds) {
    // Entries without a name are left out, and OnSetBg has to skip the same ones.
    if (g_XmlGardenMgr.GetBackground(entry.id, name)) CEditPoper::PushChoice(name.c_str());
  }
  if (!g_GardenMgr.m_backgrounds.empty() && g_pControl != nullptr)
    g_pControl->Msg(kCmdChoicePoper, 1, CtrlParam(m_pBgChoice));
}

void CGardenSetWnd::OnSetBg(int choice) {
  TRACE_SCOPE("CGardenSetWnd::OnSetBg");
  if (m_pBgChoice == nullptr || g_GardenMgr.m_backgrounds.empty()) return;
  // The choices are the named entries in list order; a choice beyond them is ignored.
  int named = 0;
  std::string name, tip;
  for (const GardenBackgroundEntry& entry : g_GardenMgr.m_backgrounds) {
    if (!g_XmlGardenMgr.GetBackground(entry.id, name)) continue;
    // Only named entries advance the count. With a named, an unnamed and a named entry, choice 1
    // passes the first at count 0, skips the second and takes the third.
    if (named++ != choice) continue;
    // The id is only remembered here; OnOK sends it.
    m_wChosenBg = entry.id;
    g_XmlGardenMgr.GetBackgroundTip(entry.id, tip);
    m_pBgChoice->SetTips(BackgroundTip(SecondsLeft(entry.id), tip).c_str());
    return;
  }
}
