/*
 * Drives the guild functions window, the magic-core window and the dialog for contributing cores.
 * In the main window a mode chooses the visible set of cards, the arrows renumber those cards
 * instead of making new ones, and leadership decides what may be changed. The core button leads to
 * the second window, which looks for cores in the bag and passes their count on to the dialog. The
 * notice and the contributed number leave through one shared sender, and the windows are opened by
 * messages to the root window.
 */
#include "social/GuildFunWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/ItemPrompt.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "render/Packages.h"
#include "social/GuildCards.h"
#include "social/GuildMgr.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CGuildFunWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGuildFunWnd, CGuildFunWnd::kSkin)
IMPLEMENT_TAGCLASS(CGuildMCrystalWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGuildMCrystalWnd, CGuildMCrystalWnd::kSkin)
IMPLEMENT_TAGCLASS(CGuildSetMCNum, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGuildSetMCNum, CGuildSetMCNum::kSkin)

namespace {

constexpr int kCoreIcon = 2353;
constexpr int kSocialPanel = 806;
constexpr int kSocialPage = 3629;
constexpr WORD kNoticeRequest = 117;
constexpr WORD kContributeRequest = 121;
// One pixel inside the event view, which OnCreate places at x 494 to 653 and y 170 to 360. Moving
// or resizing the view means changing this too.
constexpr RECT kEventArea{495, 171, 652, 359};
constexpr char kEventTip[] = "使用鼠标滑轮可查阅历史旅团事件。";
// The event view wraps its lines at its own width and shows as many as its height holds
// (159 x 190 pixels, 6-pixel columns, 12-pixel lines, 4 pixels of margin), so that its text
// stays inside it and the wheel has the older events to bring in.
constexpr int kEventColumns = (159 - 4) / 6;
// Both divisions round down: 155 / 6 gives 25 columns and 186 / 12 gives 15 lines, so a partial
// one is not counted.
constexpr int kEventLines = (190 - 4) / 12;

// A count keeps its 32 bits: the low word is +8, the high word +10 (0 up to 65,535).
void SendGuildText(WORD subType, DWORD p2, const std::string& body) {
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.at6 = subType;
  // For example 70,000 is 0x11170: +8 gets 0x1170 (4,464) and +10 gets 1.
  header.at8 = static_cast<WORD>(p2 & 0xFFFF);
  header.at10 = static_cast<WORD>(p2 >> 16);
  // An empty body goes as null with length 0, and a text goes without its terminating zero.
  g_pGameControl->SEND_Guild(header, body.empty() ? nullptr : body.data(), body.size());
}

}  // namespace

// ---- The guild main window ----

CGuildFunWnd::~CGuildFunWnd() { StoreClassState(); }

void CGuildFunWnd::OnCreate() {
  TRACE_SCOPE("CGuildFunWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(636, 5, tk::kCloseButtonType);
  m_pCores = CCtrlButtonS::AddTo(this, 15, 97, 779);
  m_pSocial = CCtrlButtonS::AddTo(this, 112, 97, 795);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 15, 138, 781, 3, 0, 107, false);
  m_pOwnSkills = new CCtrlButtonS;
  AddControl(m_pOwnSkills, -1);
  m_pOwnSkills->Create(this, 380, 138, kOwnSkillsType, 2);
  m_pLeft = CCtrlButtonS::AddTo(this, 18, 262, 787);
  m_pRight = CCtrlButtonS::AddTo(this, 467, 262, 788);
  // The building card and the skill card of the same i lie on the same spot, so SwitchCards must
  // never show both sets at once.
  for (int i = 0; i < kCards; ++i) {
    m_pConstructions[i] = new CConstructionCard(i + 1);
    AddControl(m_pConstructions[i], -1);
    m_pConstructions[i]->Create(this, 40 + 144 * i, 170, 137, 196);
    m_pSkills[i] = new CGuildSkillCard(i + 1);
    AddControl(m_pSkills[i], -1);
    m_pSkills[i]->Create(this, 40 + 144 * i, 170, 137, 196);
  }
  m_pThird = new CTheoPowerCard(1);
  AddControl(m_pThird, -1);
  m_pThird->Create(this, 115, 175, 285, 187);
  m_pThird->SetParam(2);
  m_pNotice = CCtrlButtonS::AddTo(this, 420, 37, 780);
  m_pNoticeEdit = new CCtrlMultiEdit(100);
  AddControl(m_pNoticeEdit, -1);
  m_pNoticeEdit->Create(this, 0, 213, 61, 270, 66);
  m_pEvents = new CCtrlMultiEdit(12288, kEventColumns, kEventLines, false);
  AddControl(m_pEvents, -1);
  m_pEvents->Create(this, 0, 494, 170, 159, 190);
  m_pEvents->SetTightLines(true);
  // The flag is static and outlives this window, so the learning view of an earlier window would
  // otherwise carry over.
  CGuildSkillCard::SetViewFlag(0);
  LoadEvents();
  LoadNotice();
  ApplyRights();
  // Set before SwitchCards and UpdateCardState, which both read it.
  m_byMode = kConstructions;
  SwitchCards();
  UpdateCardState();
  // Read back from the edit, not from the guild, so OnNoticeButton compares two texts obtained the
  // same way and sees just the player's changes.
  m_strNoticeSynced = m_pNoticeEdit->GetText();
}

// Without a guild the player counts as no leader. Msg calls this again on kRights, so changed
// rights take effect in an open window.
void CGuildFunWnd::ApplyRights() {
  TRACE_SCOPE("CGuildFunWnd::ApplyRights");
  const CGuildMgr* guild = OwnGuild();
  const bool leader = guild != nullptr && guild->IsHeader();
  m_pNotice->SetEnable(leader);
  m_pNotice->SetShow(leader);
  m_pNoticeEdit->SetEditable(leader);
  for (int i = 0; i < kCards; ++i) {
    m_pConstructions[i]->EnableAction(leader);
    m_pSkills[i]->EnableAction(leader);
  }
}

void CGuildFunWnd::LoadNotice() {
  TRACE_SCOPE("CGuildFunWnd::LoadNotice");
  const CGuildMgr* guild = OwnGuild();
  // With no notice to show, the edit keeps the text it has.
  if (guild == nullptr || guild->notice.empty()) return;
  m_pNoticeEdit->m_dwTextColor = kWhite;
  m_pNoticeEdit->SetText(guild->notice.c_str());
  m_pNoticeEdit->SetTopLine(0);
}

void CGuildFunWnd::LoadEvents() {
  TRACE_SCOPE("CGuildFunWnd::LoadEvents");
  const CGuildMgr* guild = OwnGuild();
  std::string text;
  if (guild != nullptr) {
    // The separator stands before each event except the first, so no empty line follows the last
    // one.
    for (std::size_t i = 0; i < guild->events.size(); ++i) text += (i == 0 ? "" : "\r\n") + guild->events[i];
  }
  m_pEvents->SetText(text.c_str());
  m_pEvents->SetEditable(false);
  m_pEvents->SetTopLine(std::max(0, m_pEvents->GetLineCount() - m_pEvents->GetPageLines()));
}

void CGuildFunWnd::SwitchCards() {
  TRACE_SCOPE("CGuildFunWnd::SwitchCards");
  const auto show = [](CControl* card, bool on) {
    card->SetShow(on);
    card->SetEnable(on);
  };
  for (int i = 0; i < kCards; ++i) {
    show(m_pConstructions[i], m_byMode == kConstructions);
    show(m_pSkills[i], m_byMode == kSkills);
  }
  show(m_pThird, m_byMode == kThirdCard);
}

// Runs on every draw, so OnTab and Page can change the mode or the numbers without touching the
// arrows. In the power view neither branch applies and both arrows are hidden.
void CGuildFunWnd::UpdateCardState() {
  m_pOwnSkills->m_bFlashing = 0;
  bool left = false;
  bool right = false;
  if (m_byMode == kConstructions) {
    left = m_pConstructions[0]->GetIndex() > 1;
    right = m_pConstructions[kCards - 1]->GetIndex() < kLastConstruction;
  } else if (m_byMode == kSkills) {
    left = m_pSkills[0]->GetIndex() > 1;
    right = m_pSkills[kCards - 1]->GetIndex() < kLastSkill;
    // One skill whose own level is below the guild's is enough to make the button flash. Only the
    // cards on the current page are asked, so paging can start or stop it.
    for (const CGuildSkillCard* card : m_pSkills)
      if (card->CanUpGradeSelfSkill()) m_pOwnSkills->m_bFlashing = 1;
  }
  m_pLeft->SetShow(left);
  m_pLeft->SetEnable(left);
  m_pRight->SetShow(right);
  m_pRight->SetEnable(right);
}

void CGuildFunWnd::OnNoticeButton() {
  TRACE_SCOPE("CGuildFunWnd::OnNoticeButton");
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr || !guild->IsHeader()) return;
  const std::string text = m_pNoticeEdit->GetText();
  if (text.empty()) {
    PopAlert("输入旅团公告不能为空");
  } else if (text == m_strNoticeSynced) {
    PopAlert(" 您尚未修改旅团公告内容，请直接在旅团公告栏内编辑，之后再点击修改公告按钮。");
  } else {
    // Confirming comes back to Msg as kSendNotice, which reads the edit again, so the text sent is
    // the one standing there at that moment.
    g_MsgBoxMgr.PopSimpleComfirm("是否确认修改？", kSendNotice, 0, nullptr);
  }
}

void CGuildFunWnd::OnTab(int tab) {
  TRACE_SCOPE("CGuildFunWnd::OnTab");
  // Must come before the early return: the own-skills view also runs in kSkills mode, so a click
  // on the skill tab finds the mode unchanged but still has to leave the learning view.
  CGuildSkillCard::SetViewFlag(0);
  m_pOwnSkills->SetState(0);
  if (tab == m_byMode) return;
  // The tab's index is the mode itself, so the order of the tabs has to match the mode values.
  m_byMode = static_cast<BYTE>(tab);
  SwitchCards();
}

void CGuildFunWnd::OnOwnSkills() {
  TRACE_SCOPE("CGuildFunWnd::OnOwnSkills");
  m_pOwnSkills->SetState(1);
  m_pTabs->SetState(m_pTabs->GetRadioCount());  // no tab selected
  m_byMode = kSkills;
  SwitchCards();
  CGuildSkillCard::SetViewFlag(1);
}

// Shifts every card of the visible row by one number, so the numbers stay consecutive. Moving left
// needs a first number of at least 2: a row starting at 2 goes to 1, and the next click is
// refused, so no card reaches 0. Moving right is refused once the last card shows the final
// number. The lambda is generic because the two arrays hold different card types.
void CGuildFunWnd::Page(int step) {
  TRACE_SCOPE("CGuildFunWnd::Page");
  const auto move = [step](auto& cards, int last) {
    const bool allowed = step < 0 ? cards[0]->GetIndex() >= 2 : cards[kCards - 1]->GetIndex() < last;
    if (!allowed) return;
    for (auto* card : cards) card->SetIndex(card->GetIndex() + step);
  };
  if (m_byMode == kConstructions) move(m_pConstructions, kLastConstruction);
  if (m_byMode == kSkills) move(m_pSkills, kLastSkill);
}

bool CGuildFunWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildFunWnd::Msg");
  switch (code) {
    case kRights: ApplyRights(); return true;
    case kSendNotice: {
      const std::string text = m_pNoticeEdit->GetText();
      SendGuildText(kNoticeRequest, 0, text);
      // Marked as synced without waiting for an answer, so OnNoticeButton turns away the same text
      // until it is edited again.
      m_strNoticeSynced = text;
      return true;
    }
    case kReloadNotice:
      LoadNotice();
      // The baseline is renewed after loading, or a newly arrived notice would look like an edit
      // by the player.
      m_strNoticeSynced = m_pNoticeEdit->GetText();
      return true;
    case kReloadEvents: LoadEvents(); return true;
    default: break;
  }
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && m_pParent != nullptr) {
    if (sender == m_pCores) {
      RootWndMsg(CGuildMCrystalWnd::kId, 1);
    } else if (sender == m_pSocial) {
      RootWndMsg(kSocialPanel, 2);
      RootWndMsg(kSocialPage, 3);
    } else if (sender == m_pTabs) {
      OnTab(static_cast<int>(first));
    } else if (sender == m_pOwnSkills) {
      OnOwnSkills();
    } else if (sender == m_pLeft || sender == m_pRight) {
      Page(sender == m_pRight ? 1 : -1);
    } else if (sender == m_pNotice) {
      OnNoticeButton();
    } else {
      return CCtrlWindowSAuto::Msg(code, first, second);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

bool CGuildFunWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CGuildFunWnd::OnMouseMove");
  const bool overEvents = x >= kEventArea.left && x <= kEventArea.right && y >= kEventArea.top && y <= kEventArea.bottom;
  SetTips(overEvents ? kEventTip : nullptr);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

void CGuildFunWnd::OnDraw() {
  TRACE_SCOPE("CGuildFunWnd::OnDraw");
  // Stands before the guild check, so the arrows are kept up to date without a guild too.
  UpdateCardState();
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return;
  DrawString(78, 47, guild->name.c_str(), kWhite, 0, 0, 0, 1);
  const int honour = static_cast<std::int32_t>(g_pSelfData->m_character.m_record.honourPoints);
  DrawString(120, 73, std::to_string(honour).c_str(), kWhite, 0, 0, 0, 1);
  // The level shown for the guild is that of construction 1.
  DrawString(495, 60, Fmt("旅团等级： %d", CGuildMgr::LevelOf(guild->constructions, 1)).c_str(), kWhite, 0, 0, 0, 1);
  char members[64];
  std::snprintf(members, sizeof members, "旅团人数： %d/%d", guild->memberCount, guild->GetMaxMembers());
  DrawString(495, 78, members, kWhite, 0, 0, 0, 1);
  DrawString(495, 98, Fmt("库存魔核数量： %d", guild->GetCoreStock()).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(495, 118, Fmt("每日消耗魔核： %d", guild->dailyCoreUse).c_str(), kWhite, 0, 0, 0, 1);
}

// ---- The magic-core window ----

void CGuildMCrystalWnd::OnCreate() {
  TRACE_SCOPE("CGuildMCrystalWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(373, 5, tk::kCloseButtonType);
  m_pContribute = CCtrlButtonS::AddTo(this, 18, 115, 784);
  m_pBuy = CCtrlButtonS::AddTo(this, 144, 115, 785);
  m_pRank = CCtrlButtonS::AddTo(this, 270, 115, 786);
  CountCores();
}

// Stops at the first core item found, so m_wCoreCount is the size of that stack: with stacks of 5
// and then 10 it is 5. An item that is not IsGoods sets m_bHasCores but leaves the count at 0. A
// missing bag ends the loop at once, with both fields cleared.
void CGuildMCrystalWnd::CountCores() {
  TRACE_SCOPE("CGuildMCrystalWnd::CountCores");
  m_bHasCores = 0;
  m_wCoreCount = 0;
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int slots = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; bag != nullptr && i < slots; ++i) {
    const CGoodRecord& good = bag[i];
    if (good.IsEmpty() || good.Wire().StdMode != kCoreStdMode || good.GetShape() != kCoreShape) continue;
    m_bHasCores = 1;
    m_wCoreCount = good.IsGoods() ? good.Wire().count : 0;
    return;
  }
}

void CGuildMCrystalWnd::OnContribute() {
  TRACE_SCOPE("CGuildMCrystalWnd::OnContribute");
  // Counted again on each click, as the bag may have changed since the window was created.
  CountCores();
  if (m_bHasCores == 0) {
    PopAlert("对不起，您的包裹中没有魔核，完成每日旅团任务即可获得魔核。");
    return;
  }
  RootWndMsg(CGuildSetMCNum::kId, 2, m_wCoreCount);
}

void CGuildMCrystalWnd::OnBuy() {
  TRACE_SCOPE("CGuildMCrystalWnd::OnBuy");
  // Static because the message carries its address: a local would be gone if the record is read
  // after this method returns. Each click overwrites the same record.
  static ItemPromptRecord offer(0, 0, 0, nullptr);
  offer = ItemPromptRecord(kCoreItem, m_nX + 180, m_nY, Fmt("   购买魔核数量2 /  价格%d点券", 1).c_str());
  RootWndMsg(kCmdAutoSaleWnd, 2, reinterpret_cast<LPARAM>(&offer));
}

bool CGuildMCrystalWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildMCrystalWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pContribute) {
      OnContribute();
      return true;
    }
    if (sender == m_pBuy) {
      OnBuy();
      return true;
    }
    if (sender == m_pRank) {
      RootWndMsg(4450, 2, 0);
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGuildMCrystalWnd::OnDraw() {
  TRACE_SCOPE("CGuildMCrystalWnd::OnDraw");
  DrawTextureByNum(52, 55, kCoreIcon, kItemPackage, kWhite);
  if (const CGuildMgr* guild = OwnGuild()) {
    DrawString(248, 52, std::to_string(guild->GetCoreStock()).c_str(), kWhite, 0, 0, 0, 1);
    DrawString(248, 80, std::to_string(guild->dailyCoreUse).c_str(), kWhite, 0, 0, 0, 1);
  }
  constexpr std::pair<int, const char*> kRules[] = {
      {160, "1、魔核拥有维持旅团正常运作的神奇能量，旅团每天的运作都"},
      {185, "需要不断的消耗魔核，一旦消耗中断，旅团功能就会暂停；"},
      {205, "2、每贡献1颗魔核可以获得2点旅团荣誉点，荣誉点用于学习"},
      {225, "各种旅团技能；"},
      {245, "3、魔核可以通过游戏内各种途径获得"},
  };
  for (const auto& [y, text] : kRules) DrawString(30, y, text, kWhite, 0, 0, 0, 1);
}

// ---- The contribution dialog ----

void CGuildSetMCNum::OnCreate() {
  TRACE_SCOPE("CGuildSetMCNum::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pOk = CCtrlButtonS::AddTo(this, 55, 102, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, 210, 102, tk::kCancelButtonType);
  m_pNumber = new CCtrlEdit;
  AddControl(m_pNumber, -1);
  m_pNumber->Create(this, 1, -1, kWhite, 1, 182, 10, 120, 23);
  m_pNumber->SetNumberOnly(true);
  // Holds typed numbers to 999; OnOk then applies m_nMaximum.
  m_pNumber->SetMaxLen(3);
  m_pNumber->SetCaretColor(kWhite);
  m_pNumber->SetTips("手动输入数量");
  m_pSlider = new CCtrlScroll;
  AddControl(m_pSlider, -1);
  m_pSlider->m_bVertical = 0;  // the slider lies along the dialog, between the minus and plus buttons
  m_pSlider->Create(this, 97, 58, 190, 20, CCtrlScroll::kFactorySkin);
  // Range and step are taken from m_nMaximum here, so it has to be set before creation. A maximum
  // of 0 still gets a range of 1, which keeps the starting position 1 inside it.
  m_pSlider->SetRange(m_nMaximum == 0 ? 1 : m_nMaximum);
  m_pSlider->SetPos(1);
  // A tenth of the maximum, but at least 1: 45 gives 4, while 7 would give 0 and the slider would
  // not step.
  m_pSlider->m_nStep = std::max(1, m_nMaximum / 10);
  m_pMinus = CCtrlButtonS::AddTo(this, 74, 58, 241);
  m_pPlus = CCtrlButtonS::AddTo(this, 292, 58, 240);
  m_pNumber->SetFocus();
}

void CGuildSetMCNum::ShowCurrent() {
  m_pSlider->SetPos(m_nCurrent);
  m_pNumber->SetText(std::to_string(m_nCurrent).c_str());
}

void CGuildSetMCNum::Close() { RootWndMsg(kId, 0); }

void CGuildSetMCNum::OnOk() {
  TRACE_SCOPE("CGuildSetMCNum::OnOk");
  const char* text = m_pNumber->GetText();
  // The number field decides here, because Msg does not follow typing into m_nCurrent. With a
  // maximum of 20, a typed 50 becomes 20.
  m_nCurrent = std::min(m_nMaximum, text != nullptr ? std::atoi(text) : 0);
  // An empty or zero number goes as 0: the world judges what the player confirmed.
  SendGuildText(kContributeRequest, static_cast<DWORD>(m_nCurrent), {});
  Close();
}

bool CGuildSetMCNum::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildSetMCNum::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtScrollPos && sender == m_pSlider && m_pSlider != nullptr) {
    // With a maximum of 0, slider moves are taken as handled but change nothing.
    if (m_nMaximum != 0) {
      m_nCurrent = m_pSlider->GetPos();
      // A slider at 0 is pushed back to 1, the same lower bound the minus button keeps.
      if (m_nCurrent == 0) {
        m_nCurrent = 1;
        m_pSlider->SetPos(1);
      }
      m_pNumber->SetText(std::to_string(std::min(m_nCurrent, m_nMaximum)).c_str());
    }
    return true;
  }
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pPlus) {
      // A maximum of 0 fails this test too, so plus then leaves the number alone.
      if (m_nCurrent < m_nMaximum) ++m_nCurrent;
      ShowCurrent();
    } else if (sender == m_pMinus) {
      if (m_nCurrent > 1) --m_nCurrent;
      ShowCurrent();
    } else if (sender == m_pOk) {
      OnOk();
    } else if (sender == m_pCancel) {
      Close();
    } else {
      return CCtrlWindowSAuto::Msg(code, first, second);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGuildSetMCNum::OnDraw() {
  TRACE_SCOPE("CGuildSetMCNum::OnDraw");
  DrawTextureByNum(23, 47, kCoreIcon, kItemPackage, kWhite);
  // The maximum is drawn at the core icon's corner and left out when it is 0.
  if (m_nMaximum != 0) DrawString(19, 44, std::to_string(m_nMaximum).c_str(), kYellow, 0, 0, 0, 1);
  DrawString(20, 20, "请选择您要贡献的魔核数量", kYellow, 0, 0, 0, 1);
}
