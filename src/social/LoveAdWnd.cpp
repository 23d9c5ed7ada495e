/*
 * Runs a short-lived menu around a board object in the world, using the board data held by the
 * CEmbedIE singleton, which must be filled before the window is created. OnCreate picks the button
 * set and builds its buttons hidden; each Draw then calls Place, which looks up the board's screen
 * position again and moves the buttons, timed by m_dwOpenTick. A click reaches Msg, is matched to
 * a slot and passed to OnAction, which hands the work to another window, the server or a question
 * box and then closes the menu.
 */
#include "social/LoveAdWnd.h"

#include <cstring>
#include <string>

#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "social/MessageBoardWnd.h"
#include "social/SocialWndHelpers.h"
#include "trade/EmbedIE.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MsgBoxInfo.h"
#include "ui/ToolkitRender.h"
#include "world/ArcPoints.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

IMPLEMENT_TAGCLASS(CLoveAdWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLoveAdWnd, 0)

namespace {

// Indexed by the Action enum, as are m_pButtons and the button types, so the order must match:
// kDestroy is 5, which gives the last tip and type 566 + 5 = 571.
constexpr const char* kButtonTips[CLoveAdWnd::kSlots] = {"发言", "发言", "放置红豆糕", "点评", "说明", "销毁"};
constexpr int kTitleField = 0;
constexpr int kMessageField = 6;
constexpr DWORD kConfirmLifetime = 30000;
constexpr int kBoardQueryCake = 1;

// The buttons a board offers, in fan order from the left.
int ButtonSet(const CEmbedIE& board, int (&indexes)[CLoveAdWnd::kMaxShown]) {
  using W = CLoveAdWnd;
  // A board that is not writable fills two entries only; the caller must use the returned count
  // and not read the rest of the array.
  if (board.GetBoardWritable() == 0) {
    indexes[0] = W::kRead;
    indexes[1] = W::kExplain;
    return 2;
  }
  const int sets[2][W::kMaxShown] = {{W::kWrite, W::kPlaceCake, W::kDestroy, W::kExplain},
                                     {W::kReadWrite, W::kPlaceCake, W::kDestroy, W::kExplain}};
  // The topic changes just the first button: kReadWrite loads the board's existing texts when
  // pressed, kWrite opens the board window without them.
  const int* chosen = sets[board.GetBoardTopic() != 0 ? 1 : 0];
  for (int i = 0; i < W::kMaxShown; ++i) indexes[i] = chosen[i];
  return W::kMaxShown;
}

// A text field of the board object, which fills its whole field when it has no terminator.
std::string BoardText(const CSimpleCharacter& object, int field, std::size_t width) {
  // strnlen stops at the field's width, so a field without a terminator is not read past its end.
  const char* text = object.GetTextField(field);
  return text != nullptr ? std::string(text, strnlen(text, width)) : std::string();
}

// Opens the board window with the board object's title and message, when it is in view.
void OpenBoardWithTexts(DWORD board) {
  // The window is opened before the object is looked up, so a board out of view still gets its
  // window, only without title and message.
  RootWndMsg(CMessageBoard::kCommand, 1, 0);
  const CMapArray* registry = FindMapArray();
  const CSimpleCharacter* object = registry != nullptr ? registry->GetCharacter(board) : nullptr;
  if (object == nullptr) return;
  const std::string title = BoardText(*object, kTitleField, sizeof(CharacterTexts::name));
  const std::string message = BoardText(*object, kMessageField, sizeof(CharacterTexts::guildTitle));
  // The pointers passed here belong to local strings and are valid only until this function
  // returns.
  RootWndMsg(CMessageBoard::kCommand, 3, reinterpret_cast<LPARAM>(title.c_str()));
  RootWndMsg(CMessageBoard::kCommand, 4, reinterpret_cast<LPARAM>(message.c_str()));
}

// The destroy question carries the board it asks about, so that a later board answer cannot
// turn it against another board.
void AskToDestroy(DWORD board) {
  tagMsgBoxInfo request;
  request.strText = "销毁这个公告板，您在这个公告板上的所有内容都会消失，您要继续吗？";
  request.nOkCmd = CLoveAdWnd::kDestroyConfirm;
  request.nOkValue = static_cast<int>(board);
  request.dwFlags = kMsgBoxTimed | kMsgBoxCancel;
  request.dwTimeout = kConfirmLifetime;
  g_MsgBoxMgr.PushMsg(request);
}

}  // namespace

void CLoveAdWnd::SetBoardInfo(const BbsInfoRecord* record) {
  TRACE_SCOPE("CLoveAdWnd::SetBoardInfo");
  if (record == nullptr) return;
  CEmbedIE::GetInstance()->SetBBSInfo(record->owner, record->value, record->kind, record->extra);
}

void CLoveAdWnd::OnCreate() {
  TRACE_SCOPE("CLoveAdWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  m_bFixedPos = 1;
  Move(0, 0);
  ReSize(tk::ScreenWidth(), tk::ScreenHeight());
  const CEmbedIE& board = *CEmbedIE::GetInstance();
  // With no board m_nShown stays 0, and Place then returns before it touches a button.
  if (board.GetBoardId() == 0) return;
  int indexes[kMaxShown] = {};
  m_nShown = ButtonSet(board, indexes);
  for (int position = 0; position < m_nShown; ++position) {
    const int index = indexes[position];
    m_shown[position] = index;
    m_pButtons[index] = CCtrlButtonS::AddTo(this, 0, 0, kFirstButtonType + index, kButtonTips[index]);
    // Hidden until Place has a position for it; otherwise it would show at 0, 0 before its turn to
    // start.
    m_pButtons[index]->SetShow(false);
  }
  m_dwOpenTick = GetTickCount();
}

void CLoveAdWnd::Place(DWORD now) {
  TRACE_SCOPE("CLoveAdWnd::Place");
  if (m_nShown == 0) return;
  // Taken anew on each call, which keeps the fan attached while the board moves on the screen.
  POINT centre = GetObjectScreenPos(static_cast<DWORD>(CEmbedIE::GetInstance()->GetBoardId()));
  centre.x += kCentreShiftX;
  CalcArcPoints(centre.x, centre.y, kInnerRadius, m_nShown, kStepDegrees, m_start.data(), true);
  CalcArcPoints(centre.x, centre.y, kOuterRadius, m_nShown, kStepDegrees, m_end.data(), true);
  const int total = m_nShown * kFlyPerButton;
  const DWORD elapsed = now - m_dwOpenTick;
  // The unsigned difference stays right when the tick counter wraps. A zero tick means the fly-out
  // is over, and from then on the end points are used directly.
  if (m_dwOpenTick != 0 && elapsed >= static_cast<DWORD>(total)) m_dwOpenTick = 0;
  for (int position = 0; position < m_nShown; ++position) {
    CCtrlButtonS* button = m_pButtons[m_shown[position]];
    POINT at = m_end[position];
    if (m_dwOpenTick != 0) {
      // Buttons start 60 ms apart but their spans end together. With four shown, total is 320:
      // position 0 travels from 0 to 320 ms, position 3 from 180 to 320, a span of 140. A negative
      // value means this button's turn has not come yet.
      const int moved = static_cast<int>(elapsed) - kStartGap * position;
      if (moved < 0) {
        button->SetShow(false);
        continue;
      }
      const int span = total - kStartGap * position;
      int dx = 0;
      int dy = 0;
      at.x = m_start[position].x + ScaleValue(dx, m_end[position].x - m_start[position].x, moved, span);
      at.y = m_start[position].y + ScaleValue(dy, m_end[position].y - m_start[position].y, moved, span);
    }
    // The arc points are screen coordinates, while a child control is moved relative to this
    // window.
    button->Move(at.x - m_nScreenX, at.y - m_nScreenY);
    button->SetShow(true);
  }
}

void CLoveAdWnd::Draw() {
  Place(GetTickCount());
  CCtrlWindowS::Draw();
}

bool CLoveAdWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLoveAdWnd::Msg");
  if (code == kNtClicked) {
    for (int index = 0; index < kSlots; ++index) {
      // Slots the board does not offer stay null and are skipped, so a message without a control
      // cannot match one of them.
      if (m_pButtons[index] != nullptr && ParamCtrl(second) == m_pButtons[index]) {
        OnAction(index);
        return true;
      }
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CLoveAdWnd::OnAction(int index) {
  TRACE_SCOPE("CLoveAdWnd::OnAction");
  const auto board = static_cast<DWORD>(CEmbedIE::GetInstance()->GetBoardId());
  switch (index) {
    case kWrite:
      RootWndMsg(CMessageBoard::kCommand, 1, 0);
      break;
    case kReadWrite:
    case kRead:
      OpenBoardWithTexts(board);
      break;
    case kPlaceCake:
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_BBS(static_cast<std::int32_t>(board), kBoardQueryCake);
      break;
    case kExplain:
      RootWndMsg(CMessageBoardExplainWnd::kCommand, 1, 0);
      break;
    case kDestroy:
      AskToDestroy(board);
      break;
    default:
      // An unknown index leaves the window open; the handled actions fall through to the close
      // below.
      return;
  }
  RootWndMsg(kCommand, 0, 0);
}

bool CLoveAdWnd::OnLeftButtonDown(int, int) {
  RootWndMsg(kCommand, 0, 0);
  return true;
}

bool CLoveAdWnd::OnRightButtonDown(int, int) {
  RootWndMsg(kCommand, 0, 0);
  return true;
}
