/*
 * Shows three tabs in one window: the first two draw three figures each from the six cached
 * values, the third draws the ranking page by page. SetTab and UpdateTab decide which controls are
 * visible, and OnDraw picks the drawing by the same tab number. The figures come from a copy taken
 * in the constructor and renewed by a message only while m_bRefresh is set, whereas the candy
 * field reads House() directly. A candy choice leaves as a server request, and kCandyChanged later
 * rewrites the field.
 */
#include "housing/HousePopularityWnd.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseText.h"
#include "items/FeatureWndHelpers.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "quests/HelpWndQ.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CHousePopularityWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CHousePopularityWnd, 227)

using feature::IsClick;

namespace {

constexpr int kCandyRequest = 4;
constexpr int kFirstCard = 2;
constexpr const char* kHelpNames[CHousePopularityWnd::kTabs] = {"homepopular", "homecandy", nullptr};
constexpr POINT kCandyPlace{196, 118};

}  // namespace

CHousePopularityWnd::CHousePopularityWnd() {
  CacheValues();
  m_bRefresh = false;
}

void CHousePopularityWnd::CacheValues() {
  const auto& house = House();
  // The order matters: DrawFigures reads entry 3 * tab + row, so the first three belong to tab 0
  // and the rest to tab 1, with the candy reward at entry 4.
  m_cache = {house.popularity[0], house.popularity[1], house.popularity[2],
             house.popularity[3], house.candyReward,   house.popularityMore[1]};
}

void CHousePopularityWnd::OnCreate() {
  TRACE_SCOPE("CHousePopularityWnd::OnCreate");
  SetAutoTitle("小屋人气榜");
  CCtrlWindowSAuto::OnCreate();
  SetTitlePos(m_nWidth / 2, 13);
  SetCloseButton(308, 3, 1);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 55, 35, 676, kTabs, m_nTab, 76, false);
  // The arrow lies over the right end of the candy field: made first, it stands in front of it.
  const int mode = g_HouseMiscMgr.GetOperMode();
  // In the other modes m_pArrow stays null and m_bRefresh false, so the window keeps the values it
  // had when it opened.
  if (mode == CHouseMiscMgr::kOutside || mode == CHouseMiscMgr::kOwnHouse) {
    m_pArrow = CCtrlButtonS::AddTo(this, kCandyPlace.x + 42 - 16, kCandyPlace.y, 405);
    m_bRefresh = true;
  }
  m_pCandy = new CChoiceEdit;
  AddControl(m_pCandy, -1);
  m_pCandy->Create(this, 0, -1, kWhite, 0, kCandyPlace.x, kCandyPlace.y, 42, 14);
  // The number can only be picked from the list, not typed.
  m_pCandy->m_bTypingAllowed = 0;
  UpdateCandyNum();
  m_pPrev = CCtrlButtonS::AddTo(this, 38, 358, 312);
  m_pNext = CCtrlButtonS::AddTo(this, 248, 358, 313);
  // Rounds up: 21 houses need (21 + 9) / 10 = 3 pages.
  m_nPageCount = (g_HomeDetailMgr.Popularity().Count() + kRowsPerPage - 1) / kRowsPerPage;
  UpdateTab();
}

void CHousePopularityWnd::SetTab(int tab) {
  // Wraps in both directions: 3 becomes 0, and -1 becomes 2.
  m_nTab = ((tab % kTabs) + kTabs) % kTabs;
  UpdateTab();
}

void CHousePopularityWnd::UpdateTab() {
  TRACE_SCOPE("CHousePopularityWnd::UpdateTab");
  const auto show = housing::ShowCtrl;
  show(m_pCandy, m_nTab == 1);
  show(m_pArrow, m_nTab == 1);
  show(m_pPrev, m_nTab == 2);
  show(m_pNext, m_nTab == 2);
  // Cleared before the early return, so that the ranking, which has no help file, doesn't keep the
  // help link of the tab left behind.
  m_linkTexts.clear();
  if (kHelpNames[m_nTab] == nullptr) return;
  // The tab number travels with the command and comes back to Msg as the second parameter, where
  // it selects the help file.
  const CLinkText::Command command{kId, kHelp, m_nTab};
  AddLinkedText("点击察看更多帮助信息", 190, 365, "", &command, "点击显示详细");
}

void CHousePopularityWnd::UpdateCandyNum() {
  if (m_pCandy != nullptr) m_pCandy->SetText(Fmt("%d", House().candyReward).c_str());
}

void CHousePopularityWnd::PopSugarSel() {
  // The choices are filled in before the root window is told to open the list for m_pCandy. The
  // pick comes back to Msg as kNtChoiceTaken.
  TRACE_SCOPE("CHousePopularityWnd::PopSugarSel");
  CEditPoper::ClearChoice();
  for (const char* choice : {"1", "2", "3"}) CEditPoper::PushChoice(choice);
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pCandy));
}

void CHousePopularityWnd::SendNewAwardCandy(DWORD candies) {
  TRACE_SCOPE("CHousePopularityWnd::SendNewAwardCandy");
  std::string body;
  // The body is a single tagged field holding the candy number as a DWORD.
  TlvAppend(body, kCandyTag, &candies, sizeof candies);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kCandyRequest, body.data(), body.size());
}

bool CHousePopularityWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHousePopularityWnd::Msg");
  if (code == kId) {
    // Messages under the window's own id are consumed even when m_bRefresh is off and nothing is
    // updated.
    if (first == kCandyChanged && m_bRefresh) UpdateCandyNum();
    if (first == kFiguresChanged && m_bRefresh) CacheValues();
    if (first == kHelp) {
      const char* name = kHelpNames[static_cast<int>(second) % kTabs];
      if (name != nullptr) CHelpWndQ::OpenFile(Fmt("help/%s.txt", name).c_str());
    }
    return true;
  }
  if (code == kNtClicked && second == CtrlParam(m_pTabs)) {
    if (static_cast<int>(first) != m_nTab) SetTab(static_cast<int>(first));
    return true;
  }
  if (IsClick(code, second, m_pArrow) || (code == kNtChoiceFill && second == CtrlParam(m_pCandy))) {
    PopSugarSel();
    return true;
  }
  if (code == kNtChoiceTaken && second == CtrlParam(m_pCandy)) {
    // The pick is a position counted from 0, so position 0 stands for "1" and position 2 for "3".
    SendNewAwardCandy(static_cast<DWORD>(first) + 1);
    return true;
  }
  if (IsClick(code, second, m_pPrev)) {
    m_nPage = std::max(m_nPage - 1, 0);
    return true;
  }
  if (IsClick(code, second, m_pNext)) {
    // With no pages the upper bound is max(-1, 0) = 0, so the page stays at 0.
    m_nPage = std::min(m_nPage + 1, std::max(m_nPageCount - 1, 0));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CHousePopularityWnd::DrawFigures() {
  for (int row = 0; row < 3; ++row) {
    const int y = 69 + 90 * row;
    // Tab 0 uses cards 2 to 4 and tab 1 cards 5 to 7, one for each row.
    const CCardHelper* card = g_SeriesContentMgr.GetCard(kFirstCard + 3 * m_nTab + row);
    const std::string name = card != nullptr ? card->m_name : "";
    const bool candy = m_nTab == 1 && row == 1;
    // For the candy row this string is normally only measured: padded to seven characters, it
    // reserves room for the edit field, so that the text after it starts further right.
    const std::string value = Fmt(candy ? "%7d" : "%d", static_cast<int>(m_cache[static_cast<std::size_t>(3 * m_nTab + row)]));
    int x = 40;
    DrawString(x, y, name.c_str(), kYellow, 0, 0, 0, 0);
    x += STRLEN(name.c_str(), 0) + 6;
    if (candy && m_pCandy != nullptr) {
      // The field follows the width of the card's name, which is measured here, so its place from
      // OnCreate is replaced at each draw. The arrow moves along to keep covering the last 16
      // pixels of the field.
      m_pCandy->Move(x, y - 2);
      if (m_pArrow != nullptr) m_pArrow->Move(x + m_pCandy->m_nWidth - 16, y - 2);
    } else {
      DrawString(x, y, value.c_str(), kWhite, 0, 0, 0, 0);
    }
    x += STRLEN(value.c_str(), 0) + 6;
    if (card != nullptr) DrawString(x, y, card->m_surName.c_str(), kYellow, 0, 0, 0, 0);
    if (card != nullptr && !card->m_text.empty())
      DrawHouseText(m_nScreenX + 40, m_nScreenY + y + 16, card->m_text.c_str(), kWhite, 265, 80, 0);
  }
}

void CHousePopularityWnd::DrawRanking() {
  DrawTextureByNum(0, 0, 7313, tk::kInterfacePackage, kWhite);
  DrawString(42, 68, "名次", kWhite, 0, 0, 0, 0);
  DrawString(135, 68, "屋主姓名", kWhite, 0, 0, 0, 0);
  DrawString(248, 68, "人气值", kWhite, 0, 0, 0, 0);
  const auto& list = g_HomeDetailMgr.Popularity();
  for (int row = 0; row < kRowsPerPage; ++row) {
    const int index = m_nPage * kRowsPerPage + row;
    const CHomeDetailMgr::PopEntry* entry = list.GetEntry(index);
    // The last page may be short; the first missing entry ends it.
    if (entry == nullptr) break;
    const int y = 89 + 26 * row;
    DrawStringAlign(55 - 20, y, 40, Fmt("%d", index + 1).c_str(), 1, kWhite, 0, 0, 0, 0);
    // Read as signed, so 65535 counts as -1 and gets picture 7316, a rise gets 7315 and no change
    // 7314.
    const auto trend = static_cast<SHORT>(entry->value16);
    DrawTextureByNum(92 - 8, y - 4, trend == 0 ? 7314 : trend > 0 ? 7315 : 7316, tk::kInterfacePackage, kWhite);
    DrawStringAlign(161 - 60, y, 120, entry->text.c_str(), 1, kWhite, 0, 0, 0, 0);
    DrawStringAlign(307 - 100, y, 100, Fmt("%u", entry->value32).c_str(), 2, kWhite, 0, 0, 0, 0);
  }
  DrawStringAlign(164 - 80, 343, 160, Fmt("我的排名: %u", House().popularityMore[2]).c_str(), 1, kYellow, 0, 0, 0, 0);
  // Pages are shown from 1, and as "0/0" when the ranking is empty.
  DrawStringAlign(170 - 40, 366, 80, Fmt("%d/%d", m_nPageCount != 0 ? m_nPage + 1 : 0, m_nPageCount).c_str(), 1,
                  kWhite, 0, 0, 0, 0);
}

void CHousePopularityWnd::OnDraw() {
  TRACE_SCOPE("CHousePopularityWnd::OnDraw");
  if (m_nTab == 2)
    DrawRanking();
  else
    DrawFigures();
}
