/*
 * Asks for the numbers printed at given coordinates of the player's security card. ParseCoordinate
 * takes the card type and the coordinates from the received data, DrawCoordinate marks the current
 * one on the card picture, and the edit fields, filled by keyboard or digit buttons, are joined by
 * AnswerText for sending. The card type is static because ParseSecurity, which needs no window,
 * later picks its advice by it.
 */
#include "login/SafeCardWnd.h"

#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "login/LoginShared.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CSafeCardWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSafeCardWnd, 290)

int CSafeCardWnd::s_nCardType = 2;

namespace {

constexpr int kCardSkin = 290;
constexpr int kCardPicture = 7455;
constexpr int kMaxColumns = 8;
constexpr int kMaxRows = 15;
constexpr int kColumnPitch = 23;
constexpr int kCardRowPitch = 19;
constexpr int kCardFont = 2;

}  // namespace

// A label is a column letter and a row number from 1, stored from 0: "C7" gives column 2, row 6,
// and "H15" gives column 7, row 10 * 1 + 5 - 1 = 14.
CCoordinate& CCoordinate::operator=(const std::string& text) {
  m_strLabel = text;
  m_nColumn = text.empty() ? -1 : text[0] - 'A';
  if (text.size() == 2) {
    m_nRow = text[1] - '1';
  } else if (text.size() == 3) {
    m_nRow = 10 * (text[1] - '0') + (text[2] - '0') - 1;
  }
  // The limits are those of the larger card. A position outside them falls back to the first cell
  // so drawing stays on the grid, while the label keeps the received text.
  if (m_nColumn < 0 || m_nColumn >= kMaxColumns || m_nRow < 0 || m_nRow >= kMaxRows) {
    m_nColumn = 0;
    m_nRow = 0;
  }
  return *this;
}

CSafeCardWnd::CSafeCardWnd() { m_nSkinNumber = kCardSkin; }

void CSafeCardWnd::OnCreate() {
  TRACE_SCOPE("CSafeCardWnd::OnCreate");
  AddButton(281, 282, &m_pLoginBtn, 885, true, true, nullptr);
  AddButton(281, 320, &m_pBackBtn, 886, true, true, nullptr);
  for (int d = 0; d <= 9; ++d) {
    // Two rows of five buttons: digit 7 lands at x 252 + 58 = 310, y 221 + 23 = 244, with button
    // type 894.
    AddButton(252 + 29 * (d % 5), 221 + 23 * (d / 5), &m_pDigitBtn[d], 887 + d, true, true, nullptr);
  }
  for (int j = 0; j < kCells; ++j) {
    m_pEdits[j] = new CCtrlEdit();
    AddControl(m_pEdits[j], -1);
    m_pEdits[j]->Create(this, 1, -1, kBlack, kStyleNoBack, 345, 119 + 26 * j, 50, 16);
    // Two characters per field, the same limit that OnNumInput applies to the digit buttons.
    m_pEdits[j]->SetMaxLen(2);
  }
  m_pEdits[0]->SetFocus();
  m_pCurrentEdit = m_pEdits[0];
  const int centredX = (tk::ScreenWidth() - m_nWidth) / 2;
  // Centred, then moved 15 down, and on a small screen also 37 to the left.
  Move(login::IsSmallScreen() ? centredX - 37 : centredX, (tk::ScreenHeight() - m_nHeight) / 2 + 15);
}

// Hands the focus on to the field last in use, because OnNumInput writes only to a field that has
// it.
void CSafeCardWnd::OnSetFocus() {
  if (m_pCurrentEdit != nullptr) m_pCurrentEdit->SetFocus();
}

// The first byte is the card type and the rest is label text separated by bars, ended by a zero
// byte or the length. Any type other than 1 counts as 2. Null or empty data leaves the window as
// it was.
void CSafeCardWnd::ParseCoordinate(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CSafeCardWnd::ParseCoordinate");
  if (data == nullptr || length == 0) return;
  s_nCardType = data[0] == 1 ? 1 : 2;
  m_nColumns = s_nCardType == 1 ? 5 : 8;
  m_nRows = s_nCardType == 1 ? 8 : 15;
  std::string piece;
  int pieces = 0;
  // The remainder keeps the index inside the array, so surplus pieces overwrite cells from the
  // first one on.
  const auto assign = [&] {
    // A piece longer than a label can be is cut, never between the bytes of a character.
    m_cells[pieces % kCells] = piece.substr(0, GbkFitLength(piece, kPieceBytes));
    ++pieces;
    piece.clear();
  };
  for (std::size_t i = 1; i < length && data[i] != 0; ++i) {
    if (data[i] == '|') {
      // Two bars in a row store an empty label, so the pieces after them keep their places.
      assign();
    } else if (piece.size() <= kPieceBytes) {
      piece.push_back(static_cast<char>(data[i]));
    }
  }
  // The last label needs no closing bar; a text that does end in one adds no empty piece.
  if (!piece.empty()) assign();
}

// Answers -1 while no field is current, which DrawCoordinate takes as nothing to mark.
int CSafeCardWnd::CurrentCell() const {
  for (int j = 0; j < kCells; ++j) {
    if (m_pEdits[j] != nullptr && m_pEdits[j] == m_pCurrentEdit) return j;
  }
  return -1;
}

// The digit is appended to the focused field. A field that already holds two characters ignores
// it, and without a focused field nothing happens.
void CSafeCardWnd::OnNumInput(int digit) {
  TRACE_SCOPE("CSafeCardWnd::OnNumInput");
  if (digit < 0 || digit > 9) return;
  for (CCtrlEdit* edit : m_pEdits) {
    if (edit == nullptr || !edit->HasFocus()) continue;
    const std::string text = edit->GetText();
    if (text.size() < 2) edit->SetText((text + static_cast<char>('0' + digit)).c_str());
    return;
  }
}

// Joins label and entry in cell order, for example "A1:23|B2:45". An unfilled field is sent as an
// empty entry after its colon.
std::string CSafeCardWnd::AnswerText() const {
  std::string answer;
  for (int j = 0; j < kCells; ++j) {
    if (j != 0) answer += '|';
    answer += m_cells[j].m_strLabel + ":" + (m_pEdits[j] != nullptr ? m_pEdits[j]->GetText() : "");
  }
  return answer;
}

bool CSafeCardWnd::OnLogin() {
  TRACE_SCOPE("CSafeCardWnd::OnLogin");
  // Succeeds only when a connection object exists and the send does not answer a negative value.
  return g_pGameControl != nullptr && g_pGameControl->SEND_SafeCard(AnswerText().c_str()) >= 0;
}

// The empty command reaches CLoginWnd::OnSafeCard, which finds this window open, removes it and
// shows the account window again.
void CSafeCardWnd::OnBack() { login::PostRootCmd(kCmdLoginSafeCard, 0, 0); }

bool CSafeCardWnd::ParseSecurity(const BYTE* report, std::size_t length, std::string& text) {
  TRACE_SCOPE("CSafeCardWnd::ParseSecurity");
  text.clear();
  if (report == nullptr || length < kReportBytes) return false;
  // The report starts with three 16-bit little-endian numbers: uses, days and score.
  const int uses = ReadLE16(report);
  const int days = ReadLE16(report + 2);
  const int score = ReadLE16(report + 4);
  char line[64];
  text = "安全卡验证通过！";
  std::snprintf(line, sizeof line, "您的帐号绑定这张安全卡已经%d天了，", days);
  text += line;
  std::snprintf(line, sizeof line, "该卡已经使用了%d次，", uses);
  text += line;
  std::snprintf(line, sizeof line, "您的帐号安全系数为：%d。 ", score);
  text += line;
  // The advice changes at 31 and 61 uses for type 1, and at 61 and 121 for type 2. With 45 uses,
  // type 1 already gets the second text and type 2 still the first.
  const int first = s_nCardType == 1 ? 31 : 61;
  const int second = s_nCardType == 1 ? 61 : 121;
  if (uses < first) {
    text += "恒岳网络祝您游戏愉快！";
  } else if (uses < second) {
    text += "恒岳网络提醒您游戏之余准备一张新的安全卡来保护帐号！";
  } else {
    text += "恒岳网络强烈建议您尽快更换一张新的安全卡来保护帐号！";
  }
  return true;
}

void CSafeCardWnd::DrawCoordinate() {
  TRACE_SCOPE("CSafeCardWnd::DrawCoordinate");
  // The headings cover the full grid of 8 by 15 for either card type; only the bars below follow
  // the card's real size.
  for (int i = 0; i < kMaxColumns; ++i) {
    const char letter[2] = {static_cast<char>('A' + i), '\0'};
    DrawString(61 + kColumnPitch * i, 52, letter, kBlack, 0, 0, 0, kCardFont);
  }
  for (int j = 0; j < kMaxRows; ++j) {
    const std::string number = std::to_string(j + 1);
    DrawStringAlign(41 - 10, 72 + kCardRowPitch * j, 20, number.c_str(), 1, kBlack, 0, 0, 0, kCardFont);
  }
  const int cell = CurrentCell();
  if (cell < 0) return;
  const CCoordinate& c = m_cells[cell];
  const int x = m_nScreenX;
  const int y = m_nScreenY;
  // The fills add the window's screen position, while the text calls take window coordinates. For
  // "C7" the column bar spans x 100 to 121 and the row bar y 184 to 201, counted from the window's
  // corner.
  tk::FillRect(kYellow, x + 54 + kColumnPitch * c.m_nColumn, y + 70, x + 75 + kColumnPitch * c.m_nColumn,
               y + 68 + kCardRowPitch * m_nRows);
  tk::FillRect(kYellow, x + 54, y + 70 + kCardRowPitch * c.m_nRow, x + 52 + kColumnPitch * m_nColumns,
               y + 87 + kCardRowPitch * c.m_nRow);
  // Drawn after both bars, so the red label stays readable where they cross.
  DrawStringAlign(64 - 15 + kColumnPitch * c.m_nColumn, 72 + kCardRowPitch * c.m_nRow, 30, c.m_strLabel.c_str(), 1,
                  kRed, 0, 0, 0, kCardFont);
}

void CSafeCardWnd::OnDraw() {
  TRACE_SCOPE("CSafeCardWnd::OnDraw");
  // The card picture goes first, because the headings and the bars are drawn on top of it.
  DrawTextureByNum(31, 51, kCardPicture, tk::kInterfacePackage, kWhite);
  DrawCoordinate();
  DrawString(250, 50, "请依次输入恒岳安全卡", kYellow, 0, 0, 0, kCardFont);
  DrawString(250, 67, "3个坐标位置上对应的", kYellow, 0, 0, 0, kCardFont);
  DrawString(250, 84, "2位数字", kYellow, 0, 0, 0, kCardFont);
  for (int j = 0; j < kCells; ++j) {
    char label[32];
    std::snprintf(label, sizeof label, "坐标%d：", j);
    DrawString(261, 121 + 26 * j, label, kWhite, 0, 0, 0, kCardFont);
    DrawString(308, 121 + 26 * j, m_cells[j].m_strLabel.c_str(), kYellow, 0, 0, 0, kCardFont);
  }
}

bool CSafeCardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSafeCardWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pLoginBtn) {
      OnLogin();
      return true;
    }
    if (sender == m_pBackBtn) {
      OnBack();
      return true;
    }
    for (int d = 0; d <= 9; ++d) {
      if (sender == m_pDigitBtn[d]) {
        OnNumInput(d);
        return true;
      }
    }
  }
  // Remembers the field for the marked cell and for OnSetFocus. There is no return here, so the
  // base class still receives the notice.
  if (code == kNtEditFocus) {
    for (CCtrlEdit* edit : m_pEdits) {
      if (sender == edit) m_pCurrentEdit = edit;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}
