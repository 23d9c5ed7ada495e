#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "events/ArenaWnds.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "world/MagicShowControl.h"
#include "world/SelfHelper.h"
#include "events/Wiring.h"

IMPLEMENT_TAGCLASS(CSingleChallengeWndS, CSingleArenaWndS)
IMPLEMENT_WINDOWS_STATE(CSingleChallengeWndS, arena::kChallengeSkin)
IMPLEMENT_TAGCLASS(CMatchChallengeWnds, CSingleArenaWndS)
IMPLEMENT_WINDOWS_STATE(CMatchChallengeWnds, arena::kBannerSkin)
IMPLEMENT_TAGCLASS(CArenaEnterWnds, CMatchChallengeWnds)
IMPLEMENT_WINDOWS_STATE(CArenaEnterWnds, arena::kBannerSkin)
IMPLEMENT_TAGCLASS(CArenaLeaveWnds, CSingleArenaWndS)
IMPLEMENT_WINDOWS_STATE(CArenaLeaveWnds, arena::kLeaveSkin)
IMPLEMENT_TAGCLASS(CPKScoreWnd, CPKBaseWndS)
IMPLEMENT_WINDOWS_STATE(CPKScoreWnd, arena::kScoreSkin)
IMPLEMENT_TAGCLASS(CPKScoreRankWnd, CPKBaseWndS)
IMPLEMENT_WINDOWS_STATE(CPKScoreRankWnd, arena::kRankSkin)

namespace {

using namespace arena;

constexpr DWORD kSingleChallengeMs = 30000;
constexpr DWORD kBannerMs = 15000;
constexpr int kCmdTimedNotice = 3103;
constexpr WPARAM kNoticeMs = 4000;
constexpr int kBannerMiddle = 3192;
constexpr int kLeftSideEffect = 113;
constexpr int kRightSideEffect = 112;
constexpr DWORD kSideFrameMs = 40;
constexpr int kMemberMark = 4343;
constexpr int kMarkedMember = 3230;
constexpr DWORD kMarkBit = 0x2;

// The emblem of a squad's result, or 0.
int ResultEmblem(int result) {
  switch (result) {
    case 0:
    case 4:
    case 6: return 4350;
    case 1:
    case 3:
    case 5: return 4348;
    case 8: return 4349;
    default: return 0;
  }
}

void DrawRight(CControl* control, int right, int y, const char* text, DWORD colour) {
  control->DrawString(right - STRLEN(text, 1), y, text, colour, 0, 0, 0, 1);
}

}  // namespace

// The root window's calls on the open arena windows.
void InstallArenaCalls() {
  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.arenaRefresh = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CPKBaseWndS))) static_cast<CPKBaseWndS*>(window)->Update();
  };
  calls.groupArenaSetMode = [](CControl* window, int mode) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CGroupArenaWndS)))
      static_cast<CGroupArenaWndS*>(window)->SetMode(mode);
  };
}

// ---- CSingleChallengeWndS ----

CSingleChallengeWndS::CSingleChallengeWndS() : CSingleArenaWndS(6) {
  m_nVisibleRows = 1;
  m_wordsBox = {103, 12, 213, 47};
  m_timerBar = {24, 141, 295, 4};
}

const CArenaBlock::CSingleData* CSingleChallengeWndS::GetItem(int index) const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr && index == 0 ? manager->m_challenger.GetItem(0) : nullptr;
}

int CSingleChallengeWndS::CountRows() const { return GetItem(0) != nullptr ? 1 : 0; }

int CSingleChallengeWndS::GetNpcNumber() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? manager->m_challenger.m_wNpcNumber : 0;
}

void CSingleChallengeWndS::OnCreate() {
  TRACE_SCOPE("CSingleChallengeWndS::OnCreate");
  m_pAccept = CCtrlButtonS::AddTo(this, 120, 150, 471);
  SetCloseButton(208, 150, 472);
  const CPKMgr* manager = PkManager();
  if (const CArenaBlock::CSingleData* first = GetItem(0); first != nullptr && manager != nullptr)
    Arm(manager->m_challenger.m_bySubKind, -1, first->m_szName);
  SetNpcWords();
  StartTimer(kSingleChallengeMs);
  CPKBaseWndS::OnCreate();
}

void CSingleChallengeWndS::SetNpcWords() {
  const CArenaBlock::CSingleData* record = GetItem(0);
  if (record == nullptr || CPKMgr::GetDifficultyText(record->m_byDifficulty) == nullptr) return;
  FormatWords("%s向你发起了挑战，%s和对方的战斗将是%s的。你想接受这个挑战吗？", record->m_szName, YouText(),
              CPKMgr::GetDifficultyText(record->m_byDifficulty));
}

// ---- CMatchChallengeWnds ----

CMatchChallengeWnds::CMatchChallengeWnds() : CSingleArenaWndS(0) {
  PlacesItself();
  m_nVisibleRows = 2;
  m_timerBar = {24, 185, 135, 5};
}

const CArenaBlock::CSingleData* CMatchChallengeWnds::GetItem(int index) const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr && index < 2 ? manager->m_challenger.GetThird(index) : nullptr;
}

int CMatchChallengeWnds::CountRows() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? std::min(2, manager->m_challenger.GetThirdCount()) : 0;
}

bool CMatchChallengeWnds::Create(CControl* parent, int page) {
  TRACE_SCOPE("CMatchChallengeWnds::Create");
  if (!CSingleArenaWndS::Create(parent, page)) return false;
  ReSize(m_nWidth * 2, m_nHeight);
  if (m_pCloseBtn != nullptr) m_pCloseBtn->Move(m_nWidth - 100, m_nHeight - 40);
  // On the narrow screen the banner spans it from x 0; on a wider one it stands in its middle.
  const bool narrow = tk::ScreenWidth() == 800;
  if (m_pParent != nullptr) MoveScreen(narrow ? 0 : (tk::ScreenWidth() - m_nWidth) / 2, m_nScreenY - (narrow ? 70 : 110));
  return true;
}

void CMatchChallengeWnds::OnCreate() {
  TRACE_SCOPE("CMatchChallengeWnds::OnCreate");
  SetCloseButton(m_nWidth - 100, m_nHeight - 40, 4);
  if (m_pCloseBtn != nullptr) m_pCloseBtn->SetShow(false);
  Arm(5, 1, "");
  m_dwOpened = GetTickCount();
  StartTimer(kBannerMs);
  CPKBaseWndS::OnCreate();
}

int CMatchChallengeWnds::SlideOffset(DWORD elapsed, int width) {
  if (elapsed < kSlideMs) return -static_cast<int>(static_cast<long long>(width) * (kSlideMs - elapsed) / kSlideMs);
  if (elapsed < kSlideMs + kBounceMs) return static_cast<int>((kSlideMs + kBounceMs - elapsed) / 10);
  return 0;
}

bool CMatchChallengeWnds::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kEvKeyDown && first == VK_RETURN) {
    CloseLater();
    return true;
  }
  return CSingleArenaWndS::Msg(code, first, second);
}

void CMatchChallengeWnds::OnDraw() {
  TRACE_SCOPE("CMatchChallengeWnds::OnDraw");
  if (m_pBackTex != nullptr) DrawTexture(m_nWidth / 2 - m_nTexOffsetX, -m_nTexOffsetY, m_pBackTex, m_dwBackColor);
  const DWORD elapsed = GetTickCount() - m_dwOpened;
  const int offset = SlideOffset(elapsed, m_nWidth);
  if (offset == 0 && !m_bHideClose && m_pCloseBtn != nullptr) m_pCloseBtn->SetShow(true);
  const int middle = m_nWidth / 2 + offset;
  if (offset == 0) {
    DrawSideAnimations(elapsed - kSlideMs - kBounceMs);
    DrawTextureByNum(middle - 32, m_nHeight / 2 - 32, kBannerMiddle, kInterfacePackage, kWhite);
  }
  for (int side = 0; side < 2; ++side) {
    const CArenaBlock::CSingleData* record = GetItem(side);
    if (record == nullptr) continue;
    const int x = (side == 0 ? m_nWidth / 4 : 3 * m_nWidth / 4) + offset;
    CSelfHelper::DrawPortait(this, x - 15, 40, 31, 31, record->m_wLook1, record->m_wLook2, record->m_byLook3, 0.45f);
    DrawCentred(x, 80, record->m_szName, HighlightColour());
    DrawCentred(x, 96, record->m_szSecondLine, NormalColour());
    char line[48];
    const char* job = CPKMgr::GetJobName(record->m_byJob);
    std::snprintf(line, sizeof line, "%s   等级:%2d", job != nullptr ? job : "", record->m_byLevel);
    DrawCentred(x, 112, line, NormalColour());
  }
  CPKBaseWndS::OnDraw();
}

void CMatchChallengeWnds::DrawSideAnimations(DWORD settled) {
  const DWORD frame = settled / kSideFrameMs;
  const int y = m_nScreenY + m_nHeight / 2;
  DrawEffectFrame(kLeftSideEffect, m_nScreenX + m_nWidth / 4, y, frame, 1.0f);
  DrawEffectFrame(kRightSideEffect, m_nScreenX + 3 * m_nWidth / 4, y, frame, 1.0f);
}

// ---- CArenaEnterWnds ----

CArenaEnterWnds::CArenaEnterWnds() { m_bHideClose = true; }

void CArenaEnterWnds::OnCreate() {
  TRACE_SCOPE("CArenaEnterWnds::OnCreate");
  CMatchChallengeWnds::OnCreate();
  Arm(8, 1, SelfTextName());
  StartTimer(kLength);
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.SetCountDown(0, m_dwTimerStart + kLength);
}

void CArenaEnterWnds::OnDraw() {
  TRACE_SCOPE("CArenaEnterWnds::OnDraw");
  if (!m_bNoticePosted && m_dwTimerStart != 0 && GetTickCount() - m_dwTimerStart + kNoticeBefore >= kLength) {
    m_bNoticePosted = true;
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kCmdTimedNotice, kNoticeMs, 0, nullptr);
  }
  CMatchChallengeWnds::OnDraw();
}

// ---- CArenaLeaveWnds ----

CArenaLeaveWnds::~CArenaLeaveWnds() {
  KeepPlace();
  if (CPKMgr* manager = PkManager()) manager->m_comment.Clear();
}

int CArenaLeaveWnds::GetNpcNumber() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? manager->m_comment.m_wNpcNumber : 0;
}

void CArenaLeaveWnds::OnCreate() {
  TRACE_SCOPE("CArenaLeaveWnds::OnCreate");
  m_pAgain = CCtrlButtonS::AddTo(this, 0, 103, 4);
  m_pAgain->Move((m_nWidth - m_pAgain->m_nWidth) / 2, 103);
  CPKBaseWndS::OnCreate();
}

bool CArenaLeaveWnds::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CArenaLeaveWnds::Msg");
  if (code == kNtClicked && ParamCtrl(second) == m_pAgain) {
    const CPKMgr* manager = PkManager();
    if (manager != nullptr && g_pGameControl != nullptr) {
      const std::string own = SelfTextName();
      g_pGameControl->SEND_QueryArena(10, manager->m_comment.m_byOptionFlags, manager->m_comment.m_wNpcNumber,
                                      own.data(), own.size());
    }
    CloseLater();
    return true;
  }
  return CSingleArenaWndS::Msg(code, first, second);
}

void CArenaLeaveWnds::OnDraw() {
  TRACE_SCOPE("CArenaLeaveWnds::OnDraw");
  CPKBaseWndS::OnDraw();
  std::vector<std::string> lines;
  ParseStringToMultiLine("您想重新开始别的挑战吗？", 300, 1, lines);
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) * kLineStep < 64; ++i)
    DrawString(35, 28 + static_cast<int>(i) * kLineStep, lines[i].c_str(), NormalColour(), 0, 0, 0, 1);
}

// ---- CPKScoreWnd ----

int CPKScoreWnd::LineCount(const CPkScore& score) { return 2 + score.GetMemberCount(0) + score.GetMemberCount(1); }

int CPKScoreWnd::CountRows() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? LineCount(manager->m_score) : 0;
}

int CPKScoreWnd::GetNpcNumber() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? manager->m_score.m_wNpcNumber : 0;
}

void CPKScoreWnd::OnCreate() {
  TRACE_SCOPE("CPKScoreWnd::OnCreate");
  m_nVisibleRows = kLines;
  m_nRowHeight = 36;
  SetCloseButton(475, 462, 404);
  CreateScroll(534, 91, 22, 363);
  CPKBaseWndS::OnCreate();
}

void CPKScoreWnd::DrawSideHeader(int side, const CPkScore& score) {
  const CGroupArena::CGroupData& squad = score.GetSquad(side);
  const int x = 175 + 209 * side;
  char text[48];
  std::snprintf(text, sizeof text, squad.m_byMemberCount != 0 ? "%s小队" : "%s", squad.m_szName);
  DrawCentred(x, 30, text, HighlightColour());
  std::snprintf(text, sizeof text, "%d人", squad.m_byMemberCount);
  DrawCentred(x, 46, text, NormalColour());
  if (const int emblem = ResultEmblem(squad.m_byResult); emblem != 0)
    DrawTextureByNum(side == 0 ? 105 : 489, 17, emblem, kInterfacePackage, kWhite);
}

void CPKScoreWnd::DrawLine(int line, int y, const CPkScore& score) {
  const int side = line <= score.GetMemberCount(0) ? 0 : 1;
  const int index = side == 0 ? line - 1 : line - score.GetMemberCount(0) - 2;
  char text[48];
  if (index < 0) {
    DrawString(30, y + 12, "成员信息", HighlightColour(), 0, 0, 0, 1);
    if (score.GetMemberCount(side) > 0) {
      unsigned sum = 0;
      for (int i = 0; i < score.GetMemberCount(side); ++i) sum += score.GetMember(side, i)->m_byLevel;
      std::snprintf(text, sizeof text, "平均等级: %u", sum / static_cast<unsigned>(score.GetMemberCount(side)));
      DrawString(105, y + 12, text, NormalColour(), 0, 0, 0, 1);
    }
    std::snprintf(text, sizeof text, "击敌总人数: %u", static_cast<unsigned>(score.GetSquad(side).m_dwKnockDowns));
    DrawString(185, y + 12, text, NormalColour(), 0, 0, 0, 1);
    DrawString(412, y + 12, "积分", HighlightColour(), 0, 0, 0, 1);
    return;
  }
  const CPkScore::CMemberScore* member = score.GetMember(side, index);
  if (member == nullptr) return;
  DrawTextureByNum(23, y + 5, kMemberMark, kInterfacePackage, kWhite);
  DrawString(32, y + 12, member->m_szName, NormalColour(), 0, 0, 0, 1);
  if ((member->m_dwMarks & kMarkBit) != 0)
    DrawTextureByNum(32 + STRLEN(member->m_szName, 1) + 2, y + 8, kMarkedMember, kInterfacePackage, kWhite);
  const char* job = CPKMgr::GetJobName(member->m_byJob);
  DrawString(153, y + 12, job != nullptr ? job : "", NormalColour(), 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d级", member->m_byLevel);
  DrawRight(this, 235, y + 12, text, NormalColour());
  std::snprintf(text, sizeof text, "击倒%u人", static_cast<unsigned>(member->m_dwKnockDowns));
  DrawRight(this, 312, y + 12, text, NormalColour());
  CSelfHelper::DrawLevelBar(this, 326, y, 12, member->m_dwScores, member->m_byScoreLevel);
}

void CPKScoreWnd::OnDraw() {
  TRACE_SCOPE("CPKScoreWnd::OnDraw");
  CPKBaseWndS::OnDraw();
  const CPKMgr* manager = PkManager();
  if (manager == nullptr) return;
  const CPkScore& score = manager->m_score;
  for (int side = 0; side < 2; ++side) DrawSideHeader(side, score);
  const int first = GetFirstShown();
  for (int row = 0; row < kLines && first + row < LineCount(score); ++row) DrawLine(first + row, 94 + 36 * row, score);
}

// ---- CPKScoreRankWnd ----

int CPKScoreRankWnd::CountRows() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? manager->m_rank.GetScoreCount() : 0;
}

int CPKScoreRankWnd::GetNpcNumber() const {
  const CPKMgr* manager = PkManager();
  return manager != nullptr ? manager->m_rank.m_wNpcNumber : 0;
}

int CPKScoreRankWnd::GetPageCount() const { return (m_nRowCount + kPageRows - 1) / kPageRows; }

void CPKScoreRankWnd::OnCreate() {
  TRACE_SCOPE("CPKScoreRankWnd::OnCreate");
  m_nVisibleRows = 0;  // paged, not scrolled
  SetCloseButton(465, 492, 404);
  m_pPrevious = CCtrlButtonS::AddTo(this, 32, 493, 312);
  m_pNext = CCtrlButtonS::AddTo(this, 173, 493, 313);
  FormatWords("%s", "我的这个排名榜中所记录的了我们整个晴岚大陆中最优秀的人物，他们可是无数少男少女心目中的偶像；"
                    "你也想成为万人瞩目的英雄吗？好好努力，你也一定可以上榜的！");
  CPKBaseWndS::OnCreate();
}

void CPKScoreRankWnd::Update() {
  TRACE_SCOPE("CPKScoreRankWnd::Update");
  CPKBaseWndS::Update();
  m_nPage = std::clamp(m_nPage, 0, std::max(0, GetPageCount() - 1));
  const bool previous = m_nPage > 0;
  const bool next = (m_nPage + 1) * kPageRows < m_nRowCount;
  if (m_pPrevious != nullptr) {
    m_pPrevious->SetShow(previous);
    m_pPrevious->SetEnable(previous);
  }
  if (m_pNext != nullptr) {
    m_pNext->SetShow(next);
    m_pNext->SetEnable(next);
  }
}

bool CPKScoreRankWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPKScoreRankWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && (sender == m_pPrevious || sender == m_pNext)) {
    if (sender == m_pPrevious && m_nPage > 0) --m_nPage;
    if (sender == m_pNext && (m_nPage + 1) * kPageRows < m_nRowCount) ++m_nPage;
    Update();
    return true;
  }
  return CPKBaseWndS::Msg(code, first, second);
}

void CPKScoreRankWnd::OnDraw() {
  TRACE_SCOPE("CPKScoreRankWnd::OnDraw");
  CPKBaseWndS::OnDraw();
  const CPKMgr* manager = PkManager();
  if (manager == nullptr) return;
  DrawCentred(57, 104, "积分名次", HighlightColour());
  DrawCentred(165, 104, "玩家名称", HighlightColour());
  DrawCentred(273, 104, "职业", HighlightColour());
  DrawCentred(425, 104, "积分", HighlightColour());
  for (int row = 0; row < kPageRows; ++row) {
    const int index = m_nPage * kPageRows + row;
    const CPkScore::CMemberScore* entry = manager->m_rank.GetScore(index);
    if (entry == nullptr) break;
    const int y = 120 + 37 * row;
    char rank[16];
    std::snprintf(rank, sizeof rank, "%d", index + 1);
    DrawTextureByNum(21, y + 5, kMemberMark, kInterfacePackage, kWhite);
    DrawCentred(57, y + 12, rank, NormalColour());
    DrawCentred(165, y + 12, entry->m_szName, NormalColour());
    DrawCentred(273, y + 12, CPKMgr::GetJobName(entry->m_byJob), NormalColour());
    CSelfHelper::DrawLevelBar(this, 324, y, 40, entry->m_dwScores, entry->m_byScoreLevel);
  }
}
