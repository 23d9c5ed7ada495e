/*
 * Runs a picture test in which the player marks three of nine cells and sends them to the server.
 * Server messages arrive through Msg and are sorted by sub-code in OnServerMessage; those with a
 * picture go on to CImageIdentifyData, which splits the body into question text and texture. Mouse
 * presses and releases toggle marks in the cell array, which OnDraw paints over the picture and
 * Answer packs into one number when OK is clicked. HitTestCell serves both clicking and the hover
 * highlight.
 */
#include "quests/ImageIdentifyWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "render/Packages.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CImageIdentifyWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CImageIdentifyWndQ, 123)

namespace {

constexpr int kNewPicture = 1;
constexpr int kWrongAnswer = 2;
constexpr int kSuccess = 3;
constexpr int kProgress = 4;

constexpr int kClearType = 406;
constexpr POINT kAnswerOkPlace{28, 265};
constexpr POINT kClearPlace{108, 265};
constexpr POINT kQuestionPlace{28, 45};
constexpr int kQuestionBytes = 512;
constexpr int kQuestionColumns = 24;
constexpr int kQuestionLines = 3;
constexpr DWORD kYellowText = 0xFFFFFF00;
constexpr POINT kTitlePlace{81, 21};
constexpr POINT kQuestionPicturePlace{36, 81};
constexpr POINT kFirstCell{35, 80};
constexpr int kCellPitch = 43;
constexpr DWORD kMarkedFill = 0x7FFF0000;
constexpr DWORD kHoverFill = 0x7FFFFF00;
constexpr int kSegmentPicture = 2626;
constexpr POINT kFirstSegment{38, 215};
constexpr int kSegmentPitch = 9;
constexpr int kSegments = 14;

}  // namespace

// ---- The picture ------------------------------------------------------------------------------

void CImageIdentifyData::Init(DWORD pictureSize, const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CImageIdentifyData::Init");
  m_dwPictureSize = pictureSize;
  // The block starts as zeros, so a short body yields a length or text of zero bytes instead of
  // leftover memory.
  BYTE block[kQuestionBlock] = {};
  std::memcpy(block, body, std::min(length, sizeof block));
  DWORD questionLength = 0;
  std::memcpy(&questionLength, block, sizeof questionLength);
  const char* text = reinterpret_cast<const char*>(block + sizeof questionLength);
  // Inside this class kQuestionBytes is the class's own 128, not the file's 512, which is the size
  // of the edit control. The limit keeps a larger length sent by the server from reading past the
  // block.
  m_strQuestion.assign(text, std::min<std::size_t>(questionLength, kQuestionBytes));
  if (!m_pPicture) m_pPicture.reset(tk::NewTexture());
  // The picture is as long as the server says and as many bytes as came, whichever is less.
  const std::size_t present = length > kQuestionBlock ? length - kQuestionBlock : 0;
  // Both sizes include the 132-byte question block. The test before each subtraction matters
  // because they are unsigned: 100 - 132 would wrap to a huge length. A body of 1132 bytes with a
  // stated size of 932 gives a picture of min(1000, 800) = 800 bytes.
  const std::size_t claimed = pictureSize > kQuestionBlock ? pictureSize - kQuestionBlock : 0;
  const Dxt1Image picture{body + std::min(length, kQuestionBlock), 1, std::min(present, claimed)};
  // With no picture data, or when the texture cannot be made, the previous picture is released so
  // that it does not stand beside the new question. The texture object itself stays for the next
  // Init.
  if (m_pPicture != nullptr && (picture.length == 0 || m_pPicture->CreateTexFromDXT1(picture) == 0))
    m_pPicture->ReleaseTexture(-1);
}

// This drops the texture object as well, so the next Init creates a new one.
void CImageIdentifyData::Clear() {
  m_dwPictureSize = 0;
  m_strQuestion.clear();
  m_pPicture.reset();
}

// ---- The form ---------------------------------------------------------------------------------

void CImageIdentifyWndQ::OnCreate() {
  TRACE_SCOPE("CImageIdentifyWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  for (int i = 0; i < kCells; ++i) {
    // Cells are numbered row by row. Cell 5 is column 2, row 1, so its corner is 35 + 2 * 43 = 121
    // across and 80 + 43 = 123 down.
    const int left = kFirstCell.x + kCellPitch * (i % 3);
    const int top = kFirstCell.y + kCellPitch * (i / 3);
    m_cells[static_cast<std::size_t>(i)].rect = RECT{left, top, left + kCellPitch, top + kCellPitch};
  }
  m_pQuestion = new CCtrlMultiEdit(kQuestionBytes, kQuestionColumns, kQuestionLines, false);
  AddControl(m_pQuestion, -1);
  m_pQuestion->Create(this, 0, kQuestionPlace.x, kQuestionPlace.y, kQuestionColumns * 6, kQuestionLines * 16);
  m_pQuestion->m_dwTextColor = kYellowText;
  // The edit control only displays the question, so it is disabled to keep the player from typing
  // in it.
  m_pQuestion->SetEnable(false);
  m_pOk = CCtrlButtonS::AddTo(this, kAnswerOkPlace.x, kAnswerOkPlace.y, tk::kOkButtonType);
  m_pClear = CCtrlButtonS::AddTo(this, kClearPlace.x, kClearPlace.y, kClearType);
}

int CImageIdentifyWndQ::HitTestCell(int x, int y) const {
  // A negative coordinate asks for the live mouse position, which the root window holds in screen
  // coordinates, so the window's own origin is taken off.
  if ((x < 0 || y < 0) && m_pRootWnd != nullptr) {
    x = m_pRootWnd->m_nPointerX - m_nScreenX;
    y = m_pRootWnd->m_nPointerY - m_nScreenY;
  }
  // Points left of or above the picture are refused before dividing, as integer division rounds
  // towards zero and would count a point just outside as column or row 0. Point (85, 170) gives
  // column 49 / 43 = 1 and row 89 / 43 = 2, which is cell 7.
  if (x < kQuestionPicturePlace.x || y < kQuestionPicturePlace.y) return -1;
  const int column = (x - kQuestionPicturePlace.x) / kCellPitch;
  const int row = (y - kQuestionPicturePlace.y) / kCellPitch;
  return column < 3 && row < 3 ? column + 3 * row : -1;
}

bool CImageIdentifyWndQ::OnLeftButtonDown(int x, int y) {
  m_nPressedCell = HitTestCell(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CImageIdentifyWndQ::OnLeftButtonUp(int x, int y) {
  const int cell = HitTestCell(x, y);
  // A mark changes only when press and release fall on the same cell, so dragging off a cell
  // cancels the click. A second click takes the mark away.
  if (cell != -1 && cell == m_nPressedCell) m_cells[static_cast<std::size_t>(cell)].marked ^= true;
  m_nPressedCell = -1;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CImageIdentifyWndQ::Answer(DWORD& answer) const {
  answer = 0;
  int marked = 0;
  for (int i = 0; i < kCells; ++i) {
    if (!m_cells[static_cast<std::size_t>(i)].marked) continue;
    // Each marked cell takes one byte, lowest cell in the lowest byte: cells 1, 4 and 8 give
    // 0x080401. Counting goes on past three so that too many marks are noticed, but no further
    // cell is packed, since a fifth would shift by 32 bits, which a DWORD does not allow.
    if (marked < 3) answer |= static_cast<DWORD>(i) << (8 * marked);
    ++marked;
  }
  return marked == 3;
}

bool CImageIdentifyWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CImageIdentifyWndQ::Msg");
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    DWORD answer = 0;
    // With any number of marks other than three the player gets a notice and nothing is sent.
    if (!Answer(answer))
      PopAlert("结果只能为3个");
    else if (g_pGameControl != nullptr)
      g_pGameControl->SEND_Image_Check_Result(answer);
    return true;
  }
  if (code == kNtClicked && m_pClear != nullptr && ParamCtrl(second) == m_pClear) {
    for (Cell& cell : m_cells) cell.marked = false;
    return true;
  }
  // For this event the first parameter is the message length and the second its address. Messages
  // shorter than a header are not taken, because OnServerMessage reads the header at once.
  if (code == kEvent && second != 0 && static_cast<int>(first) >= static_cast<int>(sizeof(MsgHeader))) {
    OnServerMessage(reinterpret_cast<const char*>(second), static_cast<int>(first));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CImageIdentifyWndQ::OnServerMessage(const char* message, int length) {
  const MsgHeader header = ReadMsgHeader(message);
  switch (header.at6) {
    case kWrongAnswer: {
      char text[96];
      std::snprintf(text, sizeof text, "选择错误，请重试，您还有%d次机会", header.at8);
      PopAlert(text);
      // A wrong answer brings the next picture in the same message, so it is shown just as a new
      // one is.
      ShowPicture(message, length);
      break;
    }
    case kNewPicture:
      ShowPicture(message, length);
      break;
    case kSuccess:
      PopAlert("鉴定成功，系统将给予您奖励");
      break;
    case kProgress:
      m_nProgress = header.at8;
      break;
    default:
      break;
  }
}

void CImageIdentifyWndQ::ShowPicture(const char* message, int length) {
  // A message with only a header keeps the current picture and question.
  if (length <= static_cast<int>(sizeof(MsgHeader))) return;
  const MsgHeader header = ReadMsgHeader(message);
  m_data.Init(static_cast<DWORD>(header.value), reinterpret_cast<const BYTE*>(message) + sizeof(MsgHeader),
              static_cast<std::size_t>(length) - sizeof(MsgHeader));
  if (m_pQuestion != nullptr) m_pQuestion->SetText(m_data.GetTitle().c_str());
}

void CImageIdentifyWndQ::DrawCellFill(const RECT& rect, DWORD colour) {
  tk::FillRect(colour, m_nScreenX + rect.left, m_nScreenY + rect.top, m_nScreenX + rect.right,
               m_nScreenY + rect.bottom);
}

void CImageIdentifyWndQ::OnDraw() {
  TRACE_SCOPE("CImageIdentifyWndQ::OnDraw");
  CCtrlWindowS::OnDraw();
  DrawString(kTitlePlace.x, kTitlePlace.y, "考眼力", kWhite, 0, 0, 0, 0);
  if (ITexture* picture = m_data.GetPicture(); picture != nullptr && picture->GetWidth() > 0)
    DrawTexture(kQuestionPicturePlace.x, kQuestionPicturePlace.y, picture, kWhite);
  // Marks and hover are painted after the picture, and their fills are half transparent (alpha
  // 0x7F), so the picture stays visible beneath them.
  for (const Cell& cell : m_cells)
    if (cell.marked) DrawCellFill(cell.rect, kMarkedFill);
  if (const int hovered = HitTestCell(-1, -1); hovered != -1)
    DrawCellFill(m_cells[static_cast<std::size_t>(hovered)].rect, kHoverFill);
  // Progress is a percentage spread over 14 segments, rounded down: 50 gives 7, and 7 still gives
  // 0 because 98 / 100 is 0. The clamp keeps values below 0 or above 100 within the bar.
  const int segments = std::clamp(m_nProgress * kSegments / 100, 0, kSegments);
  for (int i = 0; i < segments; ++i)
    DrawTextureByNum(kFirstSegment.x + kSegmentPitch * i, kFirstSegment.y, kSegmentPicture, kInterfacePackage, kWhite);
}
