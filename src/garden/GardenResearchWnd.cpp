/*
 * Runs a gene research as a slot machine. The start button sends a request, the answer arrives as
 * a window message and is read from the garden state, and the outcome picks the reel symbols
 * before the reels turn. Drawing drives the rest: each frame advances the reels, the floating
 * number and the fragment counter, and the end of one stage starts the next. The buttons stay
 * locked from the request until the final animation or the upgrade panel is finished. A second
 * window shows the rules.
 */
#include "garden/GardenResearchWnd.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/ConfigData.h"
#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantUpgradeWnd.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenResearchWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenResearchWnd, CGardenResearchWnd::kSkin)
IMPLEMENT_TAGCLASS(CGardenResearchRuleWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenResearchRuleWnd, CGardenResearchRuleWnd::kSkin)

namespace {

constexpr int kResearchRequest = 38;
constexpr int kIntegrationRequest = 46;
constexpr int kConfirmOk = 32;
constexpr int kConfirmCancel = 33;
constexpr int kResultArrived = 34;
constexpr int kRulesType = 38;
constexpr int kPlantStatusType = 39;
constexpr int kOwnPlantStatus = 5;
constexpr int kNothingType = 41;
constexpr int kGuideShortStep = 15;
// An outcome overlay stays for this many ticks after its animation has ended. The fragments are
// paid out on the last of them.
constexpr int kLingerTicks = 100;
// The first of the six symbols in SymbolTable. A plants result uses this one and the next two.
constexpr int kFirstSymbol = 7939;
// A reel goes through these in order. It waits in kReelShown for the other reels, and
// OnReelsStopped then moves all of them to kReelDone together.
enum ReelState : int { kReelIdle, kReelStart, kReelSpin, kReelStop, kReelSettle, kReelShown, kReelDone };
enum ReelAnim : int { kAnimStart, kAnimSpin, kAnimStop, kAnimSettle };

int ResearchKind() { return ResultField<WORD>(g_GardenMgr.m_research, 0); }
// A plants result names the plant at byte 2 and the count at byte 4.
WORD ResultPlant() { return ResultField<WORD>(g_GardenMgr.m_research, 2); }
int ResultCount() { return ResultField<WORD>(g_GardenMgr.m_research, 4); }
// The signed fragment gain at byte 16 of the result.
int ResultFragments() { return ResultField<std::int32_t>(g_GardenMgr.m_research, 16); }
// The aim of the garden guide's current step, 0 without one.
int GuideAim() {
  const CGuideStep* step = g_GardenGuide.GetCurStep();
  return step != nullptr ? step->key : 0;
}
// Lies at byte 5 of the level-up reply, behind the plant id at 0 and the level at 3.
int LvlupValue() { return ResultField<std::int32_t>(g_GardenMgr.m_plantLvlup, 5); }

// Takes a random element among the first n, moves it to place n - 1 and answers it.
template <typename T, std::size_t N>
T PickAmong(std::array<T, N>& list, int n) {
  // n must be at least 1. Calling again with n - 1 cannot return the same element, since it now
  // lies outside the range: from {0, 1, 2} with n = 3, a pick of place 0 gives {2, 1, 0}, and the
  // next draw is between 2 and 1.
  const int at = Rand() % n;
  std::swap(list[static_cast<std::size_t>(at)], list[static_cast<std::size_t>(n - 1)]);
  return list[static_cast<std::size_t>(n - 1)];
}

// An area of the window and its tip. The first line is the title, and a null line stands for
// today's number of researches, which is known only when the tip is shown.
struct TipArea {
  RECT rect;
  std::vector<const char*> lines;
};

}  // namespace

CGardenResearchWnd::CGardenResearchWnd() = default;

CGardenResearchWnd::~CGardenResearchWnd() = default;

std::array<int, CGardenResearchWnd::kSymbols>& CGardenResearchWnd::SymbolTable() {
  // One table for the life of the process. The draws reorder it, but it stays a permutation of the
  // six symbols, so it never needs a reset.
  static std::array<int, kSymbols> table = {7939, 7940, 7941, 7942, 7943, 7944};
  return table;
}

const char* CGardenResearchWnd::DiscountText(DWORD researchesToday) {
  if (researchesToday == 0) return "折扣：二五折";
  // The argument counts finished researches. With 29 done the next is the 30th and still costs
  // half; with 30 done the discount is gone.
  return researchesToday < 30 ? "折扣：五折" : "折扣：无";
}

// Turns a result into three symbols. Reels that no branch fills stay 0, as with a plants count
// found in neither list.
std::array<int, CGardenResearchWnd::kReels> CGardenResearchWnd::PickSymbols(int kind, int count) {
  std::array<int, kReels> symbols{};
  std::array<int, kSymbols>& table = SymbolTable();
  std::array<int, kReels> reels = {0, 1, 2};
  if (kind == kFailure) {
    // Both ranges shrink together: the reel is drawn among 3, 2 and 1 and the symbol among 6, 5
    // and 4. A failure therefore shows three different symbols.
    for (int n = kReels; n >= 1; --n) symbols[static_cast<std::size_t>(PickAmong(reels, n))] = PickAmong(table, kSymbols - (kReels - n));
  } else if (kind == kPlants) {
    const int pairs[] = {10, 15, 25};
    const int triples[] = {20, 30, 50};
    for (int i = 0; i < 3; ++i) {
      const int symbol = kFirstSymbol + i;
      // The count alone decides the picture: 20 gives three times 7939, and 15 gives a pair of
      // 7940 with one other symbol.
      if (count == triples[i]) symbols = {symbol, symbol, symbol};
      if (count != pairs[i]) continue;
      symbols[static_cast<std::size_t>(PickAmong(reels, 3))] = symbol;
      symbols[static_cast<std::size_t>(PickAmong(reels, 2))] = symbol;
      const auto at = std::find(table.begin(), table.end(), symbol);
      // Moves the pair's symbol to the end of the table, out of reach of the draw among the first
      // five. The third reel then cannot turn the pair into a triple.
      std::rotate(at, at + 1, table.end());
      // The two draws above moved their reels to places 2 and 1, so place 0 holds the one left
      // over.
      symbols[static_cast<std::size_t>(reels[0])] = PickAmong(table, kSymbols - 1);
    }
  } else if (kind >= kChance2 && kind <= kAllUp) {
    // These kinds show one symbol on all reels: 7942 for kChance2 and the following symbols for
    // the kinds after it, so the enum order matters.
    symbols.fill(7942 + kind - kChance2);
  }
  return symbols;
}

void CGardenResearchWnd::OnCreate() {
  TRACE_SCOPE("CGardenResearchWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  CentreIn(*this);
  SetCloseButton(m_nWidth - 121, 78, 1);
  if (m_pCloseBtn != nullptr) m_pCloseBtn->m_nGardenGuideAim = 15;
  for (int i = 0; i < kReels; ++i) AddButton(159 + 106 * i, 129, &m_pReels[static_cast<std::size_t>(i)], 864, true, true, nullptr);
  // CheckGuideStep and OnReelsStopped compare the guide's current aim with numbers from this
  // series, so they have to change together.
  m_pReels[0]->m_nGardenGuideAim = 13;
  AddButton(261, 480, &m_pStart, 866, true, true, nullptr);
  m_pStart->m_nGardenGuideAim = 12;
  m_pAuto = new CCtrlButtonS();
  AddControl(m_pAuto, -1);
  // Placed relative to the start button, which must already exist and have its size.
  m_pAuto->Create(this, m_pStart->m_nX + m_pStart->m_nWidth + 4, m_pStart->m_nY + 7, 506, 2);
  AddButton(130, 480, &m_pRules, 865, true, true, nullptr);
  AddButton(392, 480, &m_pStatus, 867, true, true, nullptr);
  for (int i = 0; i < kIntegrations; ++i)
    AddButton(605, 354 + 63 * i, &m_pIntegrations[static_cast<std::size_t>(i)], 881, true, true, nullptr);
  // The shared random generator is not reseeded here: the symbols draw on the process's
  // sequence like every other user of it.
  for (int i = 0; i < kReels; ++i) {
    auto& anims = m_reelAnims[static_cast<std::size_t>(i)];
    anims[kAnimStart].Load(7947);
    // The spin and stop animations alternate in the package: 7949 and 7950 for the first reel,
    // 7951 and 7952 for the second, 7953 and 7954 for the third.
    anims[kAnimSpin].Load(7949 + 2 * i);
    anims[kAnimStop].Load(7950 + 2 * i);
    anims[kAnimSettle].Load(7961);
  }
  m_success.Load(7956);
  m_failure.Load(7957);
  if (g_pGameData != nullptr) g_pGameData->GetConfig().ReadGenePointSetting();
  // Shown and target start out equal, so the counter does not run when the window opens.
  // EnableIntegrations reads the shown number and therefore comes after this.
  m_nShown = m_nTarget = static_cast<int>(g_GardenMgr.m_ownInfo.geneFragments);
  EnableIntegrations();
}

void CGardenResearchWnd::EnableIntegrations() {
  // Goes by the number on screen, which may still be counting towards the target. The advanced
  // integration is left alone, because its price depends on the plant's level.
  m_pIntegrations[kBasic]->SetEnable(m_nShown >= kBasicPrice);
  m_pIntegrations[kMiddle]->SetEnable(m_nShown >= kMiddlePrice);
}

void CGardenResearchWnd::SetButtons(bool enabled) {
  m_pStart->SetEnable(enabled);
  for (CCtrlButtonS* button : m_pIntegrations) button->SetEnable(enabled);
  // The loop has just enabled every integration, so the two with fixed prices must be checked
  // afterwards.
  if (enabled) EnableIntegrations();
}

// Only the target moves here; DrawFloat brings the shown number after it one step per frame. The
// amount may be negative.
void CGardenResearchWnd::StartFloat(int amount) {
  m_nFly = kFlyFrames;
  m_nFlyAmount = amount;
  m_nTarget += amount;
}

void CGardenResearchWnd::DoResearch() {
  TRACE_SCOPE("CGardenResearchWnd::DoResearch");
  const GardenInfo& own = g_GardenMgr.m_ownInfo;
  // Checked before sending, so a player short of points gets a tip and the buttons stay usable.
  if (own.genePoints < own.genePointsPerResearch) {
    FloatTip({"你的基因点数不足，请去商城购买基因点数！"}, kWhite);
  } else {
    GardenRequest(kResearchRequest);
    // Locked until the outcome has been played, so no second research can start over a running
    // one.
    SetButtons(false);
    m_success.Reset();
    m_failure.Reset();
  }
  CheckGuideStep();
}

void CGardenResearchWnd::CheckGuideStep() {
  if (!g_GardenGuide.IsRunning()) return;
  const GardenInfo& own = g_GardenMgr.m_ownInfo;
  // Being short of points sends the guide to its own step, whatever the current one is.
  if (own.genePoints < own.genePointsPerResearch) {
    DebugPrintf("新手基因不足\n");
    // With the automatic mode on nobody clicks a reel, so the step that waits for that click (13)
    // is passed over.
    g_GardenGuide.GotoStep(kGuideShortStep);
  } else if (m_pAuto->GetState() != 0 && GuideAim() == 13) {
    g_GardenGuide.NextStep();
  }
}

void CGardenResearchWnd::OnResearchResult() {
  TRACE_SCOPE("CGardenResearchWnd::OnResearchResult");
  m_nKind = ResearchKind();
  // The comparisons here rely on the order of the kinds: those below kFragments5 come from the
  // reels, the others from an integration.
  if (m_nKind < kFragments5) {
    for (int i = 0; i < kReels; ++i) {
      m_reelState[static_cast<std::size_t>(i)] = kReelIdle;
      // In automatic mode each reel starts at once; otherwise its button appears and waits for a
      // click.
      if (m_pAuto->GetState() != 0)
        OnReelClick(i);
      else
        m_pReels[static_cast<std::size_t>(i)]->SetShow(true);
    }
  }
  if (m_nKind <= kAllUp) {
    // The symbols are settled before any reel stops. The animations only delay showing them.
    m_reelSymbol = PickSymbols(m_nKind, ResultCount());
  } else if (m_nKind <= kFragments6) {
    // The upgrade panel for these kinds opens later, when DrawFloat has finished the floating
    // number.
    StartFloat(ResultFragments());
  } else if (m_nKind == kAdvancedKind && m_pUpgrade != nullptr) {
    m_pUpgrade->Msg(kGardenWndId, kResultArrived, 0);
  }
}

void CGardenResearchWnd::OnReelClick(int reel) {
  m_reelState[static_cast<std::size_t>(reel)] = kReelStart;
  m_reelAnims[static_cast<std::size_t>(reel)][kAnimStart].Start(1, kTicksPerFrame);
  // Hiding the button keeps a turning reel from being started again.
  m_pReels[static_cast<std::size_t>(reel)]->SetShow(false);
}

void CGardenResearchWnd::OnIntegration(int which) {
  TRACE_SCOPE("CGardenResearchWnd::OnIntegration");
  SetButtons(false);
  if (which != kAdvanced) {
    // The basic and middle integrations are decided by the server, and their answer comes back
    // through OnResearchResult.
    GardenRequest(kIntegrationRequest, static_cast<WORD>(which));
    return;
  }
  m_nKind = kAdvancedKind;
  const WORD mode = kAdvancedKind;
  // The advanced integration sends no request at this point. Its kind is written over the first
  // two bytes of the stored result, so readers of the result see this kind and not the last one
  // received.
  std::memcpy(g_GardenMgr.m_research, &mode, sizeof mode);
  OpenUpgrade(656, m_nHeight, (m_nWidth - 656) / 2, 0);
}

void CGardenResearchWnd::OpenUpgrade(int width, int height, int x, int y) {
  TRACE_SCOPE("CGardenResearchWnd::OpenUpgrade");
  // There is one panel at a time. Closing the old one also enables the controls it covered before
  // the new set is collected.
  CloseUpgrade();
  m_pUpgrade = new CGardenPlantUpgradeWnd();
  // In front of the window's buttons: drawn over them and pointed at before them; the controls it
  // covers rest until it closes.
  AddControl(m_pUpgrade, 0);
  m_pUpgrade->Create(this, x, y, width, height, kStyleNoBack, 0, nullptr);
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    // Controls that are already disabled are not remembered, so closing the panel does not enable
    // them by mistake.
    if (child == m_pUpgrade || child->m_bEnable == 0) continue;
    // Two rectangles overlap when each starts before the other ends, on both axes. Controls that
    // merely touch the panel's edge stay usable.
    if (child->m_nX < x + width && x < child->m_nX + child->m_nWidth && child->m_nY < y + height &&
        y < child->m_nY + child->m_nHeight) {
      child->SetEnable(false);
      m_underUpgrade.push_back(child);
    }
  }
}

void CGardenResearchWnd::CloseUpgrade() {
  if (m_pUpgrade == nullptr) return;
  RemoveControlVar(m_pUpgrade);
  // Wakes exactly the controls that OpenUpgrade disabled.
  for (CControl* child : m_underUpgrade) child->SetEnable(true);
  m_underUpgrade.clear();
}

bool CGardenResearchWnd::OnMouseMove(int x, int y) {
  static const TipArea kAreas[] = {
      {{375, 444, 375 + 124, 444 + 21}, {"折扣", nullptr, "折扣规则", "第1次:二五折", "第2－30次:五折", "第30次以上:无折扣"}},
      {{527, 270, 527 + 158, 270 + 23}, {"基因碎片", "每次进行基因研究后可能会额", "外获得基因碎片，这些碎片可", "以在下面的基因整合时使用"}},
      {{533, 323, 533 + 145, 323 + 49}, {"基因整合－初级", "效果：获得一次升级机会"}},
      {{533, 386, 533 + 145, 386 + 49}, {"基因整合－中级", "效果：获得一次加强的升级", "机会，随机出现5种植物，选", "择1种进行升级"}},
      {{533, 449, 533 + 145, 449 + 49}, {"基因整合－高级", "效果：在已经拥有的所有", "植物中，选择一种，100%", "升级，升级需要基因碎片"}},
  };
  // The first area under the pointer wins. The base class gets the movement in any case.
  for (const TipArea& area : kAreas) {
    if (!PointInRect(x, y, area.rect.left, area.rect.top, area.rect.right - area.rect.left, area.rect.bottom - area.rect.top))
      continue;
    g_MultiLineTip.Reset();
    bool title = true;
    for (const char* line : area.lines) {
      const std::string text =
          line != nullptr ? line : Fmt("今日研究次数：%u", static_cast<unsigned>(g_GardenMgr.m_ownInfo.researchesToday));
      g_MultiLineTip.AddLine(title ? kTitleColour : kTextColour, text);
      title = false;
    }
    break;
  }
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CGardenResearchWnd::OnMouseEnterChild(CControl* child) {
  if (child != nullptr && child == m_pAuto) {
    g_MultiLineTip.Reset();
    g_MultiLineTip.AddLine(kTextColour, "勾选后点击[开始研究]按钮");
    g_MultiLineTip.AddLine(kTextColour, "后进行自动研究");
  }
  return CCtrlWindowSAuto::OnMouseEnterChild(child);
}

void CGardenResearchWnd::OnClickCloseButton() { TellParentClose(*this); }

bool CGardenResearchWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenResearchWnd::Msg");
  const CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    for (int i = 0; i < kReels; ++i) {
      if (sender == m_pReels[static_cast<std::size_t>(i)]) return OnReelClick(i), true;
    }
    for (int i = 0; i < kIntegrations; ++i) {
      if (sender == m_pIntegrations[static_cast<std::size_t>(i)]) return OnIntegration(i), true;
    }
    if (sender == m_pRules) return SendGardenWnd(kRulesType, 0), true;
    if (sender == m_pStatus) return SendGardenWnd(kPlantStatusType, kOwnPlantStatus), true;
    if (sender == m_pStart) {
      // A saved setting skips the question. Otherwise the box answers with kConfirmOk or
      // kConfirmCancel under the garden window id, and both arrive in the switch below.
      if (g_pGameData != nullptr && g_pGameData->GetConfig().m_bAutoUseGenePoint != 0) {
        DoResearch();
      } else {
        tagMsgBoxInfo box;
        box.nOkCmd = kGardenWndId;
        box.nOkValue = kConfirmOk;
        box.nCancelCmd = kGardenWndId;
        box.nCancelValue = kConfirmCancel;
        box.dwFlags = kMsgBoxCancel | kMsgBoxCheck;
        box.strText = Fmt("本次研究需要耗费%u点基因点数，确认进行研究吗？",
                          static_cast<unsigned>(g_GardenMgr.m_ownInfo.genePointsPerResearch));
        box.strCheckCaption = "以后不再显示";
        g_MsgBoxMgr.PushMsg(box);
      }
      return true;
    }
  }
  if (code != kGardenWndId) return CCtrlWindowSAuto::Msg(code, first, second);
  switch (static_cast<int>(first)) {
    case kConfirmOk: {
      IMsgBoxQueue* queue = GetMsgBoxQueue();
      CCtrlMsgBoxS* box = queue != nullptr ? queue->GetAnsweredBox() : nullptr;
      // The checkbox counts only together with OK; a cancelled box changes no setting.
      if (box != nullptr && box->IsChecked() && g_pGameData != nullptr)
        g_pGameData->GetConfig().WriteGardenSetting(ConfigExKey::AutoUseGenePoint, true);
      DoResearch();
      return true;
    }
    case kConfirmCancel:
    case kNothingType:
      return true;
    case kResultArrived:
      OnResearchResult();
      return true;
    case kLvlupArrived:
      // The advanced kind is booked as soon as the level-up arrives. The two chance kinds are
      // booked when their panel is done, so each value counts once.
      if (m_nKind == kAdvancedKind) m_nTarget += LvlupValue();
      if (m_pUpgrade != nullptr) m_pUpgrade->Msg(code, first, second);
      return true;
    case kPanelDone:
      // Closing enables the covered controls again, so SetButtons has to run after it to check the
      // prices.
      CloseUpgrade();
      if (m_nKind == kChance2 || m_nKind == kChance3) StartFloat(LvlupValue());
      // Cleared only after the test above has used it. DrawFloat also looks at the kind when a
      // float ends, and 0 keeps it from opening another panel.
      m_nKind = 0;
      SetButtons(true);
      return true;
    default:
      return CCtrlWindowSAuto::Msg(code, first, second);
  }
}

void CGardenResearchWnd::DrawReels() {
  for (int i = 0; i < kReels; ++i) {
    const auto reel = static_cast<std::size_t>(i);
    auto& anims = m_reelAnims[reel];
    const int x = m_nScreenX + 92 + 105 * i;
    const int y = m_nScreenY + 44;
    int& state = m_reelState[reel];
    const auto frame = [&] { DrawImm(*this, 92 + 105 * i + 93, 44 + 129, kInterfacePackage, 7935 + i); };
    // Each phase ends on the frame its animation ends and starts the next one.
    const auto phase = [&](int anim, int ax, int ay, int next, int nextAnim, int repeat) {
      // A result below 1 means that the animation is still running, so the reel stays in its
      // state.
      if (anims[static_cast<std::size_t>(anim)].Step(ax, ay) < 1) return;
      anims[static_cast<std::size_t>(anim)].Reset();
      state = next;
      if (nextAnim >= 0) anims[static_cast<std::size_t>(nextAnim)].Start(repeat, kTicksPerFrame);
    };
    switch (state) {
      case kReelIdle: frame(); break;
      case kReelStart: phase(kAnimStart, x + 93, y + 74, kReelSpin, kAnimSpin, 1); break;
      case kReelSpin: phase(kAnimSpin, x + 93, y + 129, kReelStop, kAnimStop, 1); break;
      case kReelStop: phase(kAnimStop, x + 93, y + 129, kReelSettle, kAnimSettle, 2); break;
      case kReelSettle:
        // The frame is drawn first so that the settling symbol appears over it.
        frame();
        phase(kAnimSettle, x + 83, y + 346, kReelShown, -1, 0);
        break;
      // Covers both kReelShown and kReelDone, so the symbols stay visible after the round is over.
      default:
        frame();
        DrawImm(*this, 92 + 105 * i + 90, 44 + 346, kInterfacePackage, m_reelSymbol[reel]);
        break;
    }
  }
}

void CGardenResearchWnd::OnReelsStopped() {
  // Nothing happens until the last of the three reels has settled.
  if (std::any_of(m_reelState.begin(), m_reelState.end(), [](int s) { return s != kReelShown; })) return;
  if (m_nKind == kFailure) m_failure.Start(1, kTicksPerFrame);
  if (m_nKind == kPlants || m_nKind == kAllUp) m_success.Start(1, kTicksPerFrame);
  // The chance kinds get no success animation; the upgrade panel takes its place.
  if (m_nKind == kChance2 || m_nKind == kChance3) OpenUpgrade(246, 102, (m_nWidth - 246) / 2, (m_nHeight - 102) / 2);
  if (GuideAim() == 14) g_GardenGuide.NextStep();
  // Leaves kReelShown, so the outcome is started once and not again on every following frame.
  m_reelState.fill(kReelDone);
}

void CGardenResearchWnd::DrawPrices() {
  const GardenInfo& own = g_GardenMgr.m_ownInfo;
  DrawStringAlign(113, 447, 124, Fmt("基因点数：%u点", static_cast<unsigned>(own.genePoints)).c_str(), 1, kYellow, 0, 0, 0, 1);
  DrawStringAlign(244, 447, 124, Fmt("单次消耗：%u点", static_cast<unsigned>(own.genePointsPerResearch)).c_str(), 1, kYellow, 0,
                  0, 0, 1);
  DrawStringAlign(375, 447, 124, DiscountText(own.researchesToday), 1, kYellow, 0, 0, 0, 1);
  DrawStringAlign(527, 275, 157, Fmt("基因碎片:%d", m_nShown).c_str(), 1, kGreen, 0, 0, 0, 1);
  const char* captions[] = {"初级单次消耗", "中级单次消耗", "高级单次消耗"};
  const std::string values[] = {Fmt("%d块", kBasicPrice), Fmt("%d块", kMiddlePrice), "按等级"};
  // Rows are 63 pixels apart, the same step as the integration buttons created in OnCreate.
  for (int i = 0; i < 3; ++i) {
    DrawString(596, 324 + 63 * i, captions[i], kWhite, 0, 0, 0, 1);
    DrawString(621, 340 + 63 * i, values[i].c_str(), kGreen, 0, 0, 0, 1);
  }
}

void CGardenResearchWnd::DrawFloat() {
  if (m_nFly > 0) {
    const std::string text = m_nFlyAmount < 0 ? Fmt("%d", m_nFlyAmount) : Fmt("+%d", m_nFlyAmount);
    // The number rises one pixel every two frames: 10 frames after the start it stands at 270.
    DrawString(660, 275 - (kFlyFrames - m_nFly) / 2, text.c_str(), kGreen, 0, 0, 0, 1);
    if (--m_nFly == 0) {
      // The fragments kinds open their panel only now, the second with the wider size.
      if (m_nKind == kFragments5) OpenUpgrade(246, 102, (m_nWidth - 246) / 2, (m_nHeight - 102) / 2);
      if (m_nKind == kFragments6) OpenUpgrade(410, 102, (m_nWidth - 410) / 2, (m_nHeight - 102) / 2);
    }
  }
  if (m_nShown < m_nTarget) {
    ++m_nShown;
    // The button wakes as the visible number reaches the price. Counting down leaves the buttons
    // as they are.
    if (m_nShown >= kBasicPrice) m_pIntegrations[kBasic]->SetEnable(true);
    if (m_nShown >= kMiddlePrice) m_pIntegrations[kMiddle]->SetEnable(true);
  } else if (m_nShown > m_nTarget) {
    --m_nShown;
  }
}

void CGardenResearchWnd::OnDraw() {
  TRACE_SCOPE("CGardenResearchWnd::OnDraw");
  static constexpr char kTitle[] = "植物基因研究";
  DrawString((m_nWidth - STRLEN(kTitle, 1)) / 2, 88, kTitle, kWhite, 0, 0, 0, 1);
  DrawReels();
  DrawPrices();
  // Runs after the reels are drawn, so a reel that settles in this frame counts at once.
  OnReelsStopped();
  DrawFloat();
}

void CGardenResearchWnd::DrawOverlay(CGardenOverlayAnim& anim, bool success) {
  const int overrun = anim.GetOverrun();
  // Outside this range there is no outcome to show: the animation is still short of its end or the
  // lingering is over.
  if (overrun < 0 || overrun >= kLingerTicks) return;
  // The shade and the animation cover the whole garden window when this window lies inside one.
  const CControl* garden = m_pParent != nullptr ? m_pParent : this;
  tk::FillRect(kShade, garden->m_nScreenX, garden->m_nScreenY, garden->m_nScreenX + garden->m_nWidth,
               garden->m_nScreenY + garden->m_nHeight);
  const int now = anim.Step(garden->m_nScreenX, garden->m_nScreenY);
  // The message appears once, on the first tick.
  if (now == 1) {
    if (!success)
      FloatTip({"很遗憾，本次研究失败"}, kGreen, 200);
    else if (m_nKind == kAllUp)
      FloatTip({"恭喜你,你的所有植物等级提升了一级！"}, kGreen);
    else if (m_nKind == kPlants)
      FloatTip({Fmt("恭喜你，此次基因研究你获得了%d个%s", ResultCount(), g_XmlGardenMgr.GetPlantName(ResultPlant()).c_str())},
               kGreen);
  }
  // The last tick, 99, pays out the fragments and unlocks the buttons. The next draw leaves at the
  // range check, so this happens once per outcome.
  if (now == kLingerTicks - 1) {
    StartFloat(ResultFragments());
    SetButtons(true);
    m_pIntegrations[kAdvanced]->SetEnable(true);
  }
}

void CGardenResearchWnd::OnDrawTop() {
  TRACE_SCOPE("CGardenResearchWnd::OnDrawTop");
  // Both are called on each draw; the range check inside lets through only an animation that has
  // been started.
  DrawOverlay(m_success, true);
  DrawOverlay(m_failure, false);
}

// ---- research rules ----

void CGardenResearchRuleWnd::OnCreate() {
  TRACE_SCOPE("CGardenResearchRuleWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // A fallback for a skin that gave the window no size. It has to come before centring, which
  // depends on the size.
  if (m_nWidth == 0 || m_nHeight == 0) ReSize(kWidth, kHeight);
  SetCloseButton(718, 5, 1);
  CentreIn(*this);
}

// Sends the same message as the research window's rules button, so the garden window handles
// opening and closing in one place.
void CGardenResearchRuleWnd::OnClickCloseButton() { SendGardenWnd(kRulesType, 0); }
