// The card game's settings window, yesterday's ranking and the tip bubble the card window
// shares with other windows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

// Draws the settings window for automatic card opening, yesterday's ranking with its reward claim,
// and a tip bubble as a free function. The settings window loads two switches from
// g_TreasureBoxMgr, lets the ticking of one clear the other, and writes them back on OK. The
// ranking window empties g_TreasureBoxRecMgr when it is constructed and sends its request in
// OnCreate; ReadData appends the records, and OnDraw and Claim both filter them by the chosen
// kind. Stored order serves as rank order, as nothing here sorts the records.
IMPLEMENT_TAGCLASS(CTreasureBoxSetWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CTreasureBoxSetWnd, CTreasureBoxSetWnd::kSkin)
IMPLEMENT_TAGCLASS(CTreasureBoxRecWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CTreasureBoxRecWnd, CTreasureBoxRecWnd::kSkin)

CTreasureBoxRecMgr g_TreasureBoxRecMgr;

namespace {

constexpr DWORD kTreasureText = 0xFF101010;
constexpr int kCheckBox = 146;
constexpr int kClaimOp = 25;
constexpr int kRankingOp = 22;
constexpr int kRows = 11;
constexpr int kTopThree = 3;

CCtrlButtonS* AddCheckBox(CControlContainer* window, int x, int y, bool on) {
  auto* box = new CCtrlButtonS;
  window->AddControl(box, -1);
  box->Create(window, x, y, kCheckBox, 2);
  box->SetState(on ? 1 : 0);
  return box;
}

// The name field may fill its array with no terminating zero, so the length is bounded by the
// array size; printing record.name directly could read past it.
std::string RecordName(const TreasureBoxRankRecord& record) {
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// ---- The tip bubble ----
constexpr int kLineBytes = 63;
constexpr int kTileWidth = 36;
constexpr int kTileHeight = 20;
// First of nine consecutive pictures, three rows of three: 4460 is the top left corner, 4464 the
// middle and 4468 the bottom right corner.
constexpr int kFirstTile = 4460;
constexpr int kPointerAbove = 4469;
constexpr int kPointerBelow = 4470;
constexpr int kFont = 1;

// Splits at newlines first, then cuts each piece into lines of at most kLineBytes bytes. The loop
// ends only because GbkFitLength returns a length above zero for a piece that still has text.
std::vector<std::string> TipLines(const char* text) {
  std::vector<std::string> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t newline = rest.find('\n');
    std::string_view piece = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
    // Runs at least once, so an empty piece still yields a line: "a\n\nb" gives three lines, the
    // middle one blank. A newline at the very end adds none, because rest is then already empty.
    do {
      const std::size_t cut = GbkFitLength(piece, kLineBytes);
      lines.emplace_back(piece.substr(0, cut));
      piece.remove_prefix(cut);
    } while (!piece.empty());
  }
  return lines;
}

void DrawTile(int x, int y, int rowKind, int columnKind) {
  if (ITexture* tile = tk::GetTex(tk::kInterfacePackage, kFirstTile + 3 * rowKind + columnKind))
    tk::DrawTextureNL(x, y, tile, kWhite);
}

}  // namespace

void DrawTipBubble(int x, int y, const char* text) {
  TRACE_SCOPE("DrawTipBubble");
  if (text == nullptr || text[0] == 0) return;
  const std::vector<std::string> lines = TipLines(text);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, STRLEN(line.c_str(), kFont));
  // The 42 extra pixels leave room for the borders, and the width is rounded down to whole tiles:
  // a widest line of 200 gives 242 / 36 = 6 columns, a short text 138 / 36 = 3.
  const int columns = std::max(2, (widest < 96 ? 138 : widest + 42) / kTileWidth);
  // One row per text line plus the top and bottom border rows.
  const int rows = static_cast<int>(lines.size()) + 2;
  int top = y - kTileHeight * rows;
  // The bubble goes above y unless it would leave the screen at the top. With y = 50 and one line,
  // three rows need 60 pixels, top becomes -10, and the bubble is put at y + 40 = 90 with the
  // other pointer picture.
  const bool below = top < 0;
  if (below) top = y + 40;
  // A fifth of the bubble lies left of x, so the pointer drawn at x sits near its left end: 3
  // columns are 108 wide and start 21 pixels to the left.
  const int left = x - kTileWidth * columns / 5;
  for (int r = 0; r < rows; ++r) {
    const int rowKind = r == 0 ? 0 : (r == rows - 1 ? 2 : 1);
    for (int c = 0; c < columns; ++c) DrawTile(left + kTileWidth * c, top + kTileHeight * r, rowKind, c == 0 ? 0 : (c == columns - 1 ? 2 : 1));
  }
  if (ITexture* pointer = tk::GetTex(tk::kInterfacePackage, below ? kPointerBelow : kPointerAbove))
    tk::DrawTextureNL(x, below ? y + 26 : y - 6, pointer, kWhite);
  const int textX = x - (lines.empty() ? 0 : STRLEN(lines[0].c_str(), kFont)) / 5 + 7;
  int textY = below ? y + 54 : y - 46;
  for (const std::string& line : lines) {
    tk::DrawText(textX, textY, line.c_str(), kBlack, kFont, 0, 0, 0);
    textY += tk::FontHeight(kFont) + 8;
  }
}

// ---- Settings ----

void CTreasureBoxSetWnd::OnCreate() {
  TRACE_SCOPE("CTreasureBoxSetWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(294, 2, 1);
  m_pOk = CCtrlButtonS::AddTo(this, 130, 95, 4);
  bool once = g_TreasureBoxMgr.LoadQuickOpen1();
  bool four = g_TreasureBoxMgr.LoadQuickOpen4();
  // The saved settings can hold both switches, but the two boxes exclude each other. Opening once
  // per card wins, and the correction is saved at once, so it holds even if the window is closed
  // without OK.
  if (once && four) {
    four = false;
    g_TreasureBoxMgr.SaveQuickOpen4(false);
  }
  m_pOnce = AddCheckBox(this, 36, 42, once);
  m_pFour = AddCheckBox(this, 36, 67, four);
}

void CTreasureBoxSetWnd::OnOk() {
  TRACE_SCOPE("CTreasureBoxSetWnd::OnOk");
  const bool once = m_pOnce->IsStateSet();
  const bool four = m_pFour->IsStateSet();
  // A key of the current card kind is needed only to switch something on; clearing both boxes is
  // saved without one. The window is closed in either case, and a refusal leaves the stored
  // settings as they were.
  if ((once || four) && CTreasureBoxMgr::FindKey(g_TreasureBoxMgr.GetCardKind()) == nullptr) {
    PopAlert("包裹中已没有相应的纸牌钥匙,无法设置自动开启");
  } else {
    g_TreasureBoxMgr.SaveQuickOpen1(once);
    g_TreasureBoxMgr.SaveQuickOpen4(four);
  }
  minigame::RootLater(kId, 0, 0);
}

bool CTreasureBoxSetWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTreasureBoxSetWnd::Msg");
  if (code == kNtClicked && ParamCtrl(second) != nullptr) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pOk) {
      OnOk();
      return true;
    }
    // Ticking one box unticks the other.
    const bool handled = CCtrlWindowSAuto::Msg(code, first, second);
    // The boxes are read after the base class has handled the click, so they show the new state.
    // Unticking a box leaves the other alone, which allows both to be off.
    if (sender == m_pOnce && m_pOnce->IsStateSet()) m_pFour->SetState(0);
    if (sender == m_pFour && m_pFour->IsStateSet()) m_pOnce->SetState(0);
    return handled;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CTreasureBoxSetWnd::OnDraw() {
  minigame::DrawTitle(*this, m_nWidth / 2, "开纸牌设置");
  DrawString(80, 45, "自动开启下一个纸牌,每个纸牌开一次", kWhite, 0, 0, 0, 1);
  DrawString(80, 70, "自动开启下一个纸牌,每个纸牌开四次", kWhite, 0, 0, 0, 1);
}

// ---- Yesterday's ranking ----

void CTreasureBoxRecMgr::ReadData(const char* data, std::size_t length) {
  TRACE_SCOPE("CTreasureBoxRecMgr::ReadData");
  // Records are appended, not replaced; the ranking window's constructor does the clearing. The
  // callback returns true for skipped entries too, so one unusable entry does not end the walk.
  minigame::WalkEntries(reinterpret_cast<const BYTE*>(data), length, [this](int tag, const BYTE* payload,
                                                                             std::size_t size) {
    // A ranking entry shorter than its record is skipped.
    if (tag == kTag && size >= sizeof(TreasureBoxRankRecord)) {
      TreasureBoxRankRecord record;
      // Copied byte by byte because the payload may start at an address not aligned for the record
      // type. Bytes beyond the record's size are ignored.
      std::memcpy(&record, payload, sizeof record);
      m_records.push_back(record);
    }
    return true;
  });
}

// Drops the records of an earlier visit before OnCreate asks for new ones, so the window shows its
// loading text until the new records arrive.
CTreasureBoxRecWnd::CTreasureBoxRecWnd() { g_TreasureBoxRecMgr.Clear(); }

void CTreasureBoxRecWnd::OnCreate() {
  TRACE_SCOPE("CTreasureBoxRecWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(264, 2, 1);
  static constexpr const char* kCaptions[] = {"传说纸牌", "魔幻纸牌", "艺术纸牌", "百宝袋"};
  static constexpr int kX[] = {27, 90, 153, 210};
  for (std::size_t i = 0; i < m_kinds.size(); ++i) {
    m_kinds[i] = CCtrlButtonS::AddTo(this, kX[i], 34, 706);
    m_kinds[i]->SetText(kCaptions[i]);
  }
  m_pClaim = CCtrlButtonS::AddTo(this, 108, 399, 765);
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(minigame::OwnId()), kRankingOp, 0, 0);
}

// Looks for the player's own name among the first three records of the chosen kind, and sends the
// claim only on a match. Without usable records it returns silently, since nothing can be said
// about the rank yet.
void CTreasureBoxRecWnd::Claim() {
  TRACE_SCOPE("CTreasureBoxRecWnd::Claim");
  const std::vector<TreasureBoxRankRecord>& records = g_TreasureBoxRecMgr.GetRecords();
  if (records.empty() || records.size() > kMaxRecords) return;
  const std::string own = SelfTextName();
  int seen = 0;
  for (const TreasureBoxRankRecord& record : records) {
    if (record.kind != m_nKind) continue;
    if (RecordName(record) == own) {
      if (g_pGameControl != nullptr)
        g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(minigame::OwnId()), kClaimOp, m_nKind, 0);
      return;
    }
    // Counted after the name check, so the third record of the kind is still compared: seen is 2
    // at that moment and becomes 3 afterwards, which ends the search before the fourth.
    if (++seen == kTopThree) break;
  }
  PopAlert("对不起,你的名字不在奖励范围内");
}

bool CTreasureBoxRecWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTreasureBoxRecWnd::Msg");
  if (code == kNtClicked && ParamCtrl(second) != nullptr) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pClaim) {
      Claim();
      return true;
    }
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
      if (sender != m_kinds[i]) continue;
      // Kinds count from 1 in the order of the buttons, so the fourth button selects kind 4, for
      // which OnDraw uses a different heading. Records hold the same numbers in their kind field.
      m_nKind = static_cast<int>(i) + 1;
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CTreasureBoxRecWnd::OnDraw() {
  TRACE_SCOPE("CTreasureBoxRecWnd::OnDraw");
  minigame::DrawTitle(*this, 138, "昨日排行榜");
  DrawString(30, 65,
             m_nKind == 4 ? "名次 角色名           开袋数量  玩家等级 " : "名次 角色名           开箱数量  玩家等级 ",
             kWhite, 0, 0, 0, 1);
  const std::vector<TreasureBoxRankRecord>& records = g_TreasureBoxRecMgr.GetRecords();
  if (!records.empty() && records.size() <= kMaxRecords) {
    int row = 0;
    for (const TreasureBoxRankRecord& record : records) {
      if (record.kind != m_nKind) continue;
      // The row counter advances only for records of the chosen kind, so it is also the printed
      // rank. The eleventh row lies at 91 + 26 * 10 = 351, just above the note at 360.
      if (row == kRows) break;
      const int y = 91 + 26 * row;
      char text[96];
      std::snprintf(text, sizeof text, "%d    %s   ", row + 1, RecordName(record).c_str());
      DrawString(30, y, text, kWhite, 0, 0, 0, 1);
      std::snprintf(text, sizeof text, "%u", record.count);
      DrawString(180, y, text, kWhite, 0, 0, 0, 1);
      // Level 0 marks a player who is not online, and a text takes the place of the number.
      if (record.level != 0)
        std::snprintf(text, sizeof text, "%d", record.level);
      else
        std::snprintf(text, sizeof text, "%s", "不在线");
      DrawString(220, y, text, kWhite, 0, 0, 0, 1);
      ++row;
    }
  } else {
    DrawString(30, 90, "数据读取中...", kRed, 0, 0, 0, 1);
  }
  DrawString(26, 360, "不同纸牌、百宝袋排行榜前3名，可在当天领取", kTreasureText, 0, 0, 0, 1);
  DrawString(26, 378, "奖励一份，要抓紧哦，过期就领不到了！", kTreasureText, 0, 0, 0, 1);
}
