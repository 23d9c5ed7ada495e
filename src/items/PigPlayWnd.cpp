/*
 * Runs two betting games with a pig: guessing one of eight numbers, and guessing the side it falls
 * to. Both are state machines driven by drawing: OnDraw looks for the server's result in the
 * shared treasure box flags, and DrawTurn or Tick moves the state on by elapsed time. Clicks and
 * message box answers arrive in Msg. After a turn AskNextTurn puts the question, and NewTurn
 * resets the state and the result flags; a result left there would start the next round at once.
 */
#include "items/PigPlayWnd.h"

#include <string>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/TreasureBoxMgr.h"
#include "items/FeatureWndHelpers.h"
#include "items/WindowText.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/PigState.h"

IMPLEMENT_TAGCLASS(CPigPlayWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPigPlayWnd, 238)
IMPLEMENT_TAGCLASS(CPigPlayLRWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CPigPlayLRWnd, 249)

using feature::IsClick;

namespace {

constexpr int kPigPlayPackage = 81;
constexpr int kExitSkin = 1;
constexpr int kStartSkin = 707;
constexpr char kCloseQuestion[] = "您确定要关闭本窗口吗？";
// Indexed from zero, so number n stands at entry n - 1; kFields follows the same rule.
constexpr POINT kPlaces[CPigPlayWnd::kNumbers] = {{21, 49},  {187, 49},  {21, 101}, {187, 101},
                                                  {21, 153}, {187, 153}, {21, 205}, {187, 205}};
constexpr RECT kFields[CPigPlayWnd::kNumbers] = {{11, 371, 37, 392},   {38, 371, 64, 392},   {65, 371, 91, 392},
                                                 {92, 371, 118, 392},  {121, 371, 147, 392}, {150, 371, 176, 392},
                                                 {179, 371, 205, 392}, {202, 371, 228, 392}};
constexpr int kRunEffect = 3910;
constexpr int kStopEffect = 3909;
constexpr int kSelection = 7337;

CTreasureBoxMgr& Flags() { return g_TreasureBoxMgr; }

// An OK/Cancel question that answers Cancel by itself after 30 seconds.
void AskTimed(const char* text, int okId, WPARAM okWord, int cancelId, WPARAM cancelWord) {
  tagMsgBoxInfo box;
  box.strText = text;
  // Command and value name the message for each answer: kId with kClose, for instance, is the pair
  // the windows' Msg takes as a request to close.
  box.nOkCmd = okId;
  box.nOkValue = static_cast<int>(okWord);
  box.nCancelCmd = cancelId;
  box.nCancelValue = static_cast<int>(cancelWord);
  box.dwFlags = kMsgBoxCancel | kMsgBoxTimed;
  box.dwTimeout = CPigPlayWnd::kQuestionTime;
  g_MsgBoxMgr.PushMsg(box);
}

void DrawCentredTitle(CControl& window, int centreX, const char* title) {
  // Half the title's width is taken off the centre: a width of 60 around 102 starts at x 72.
  window.DrawString(centreX - STRLEN(title, 1) / 2, 12, title, kWhite, 0, 0, 0, 1);
}

// The number game reports operation 5 after a win only, the left-or-right game operation 11 after
// every finished turn.
void SendTurnDone(int operation) {
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(feature::OwnId()), operation, 0, 0);
}

}  // namespace

// ---- Guess the number ----

int CPigPlayWnd::FieldAt(int x, int y) {
  // Edges don't count as inside, and the first match wins: x 203 lies in both of the last two
  // fields and gives 7. Zero means no field.
  for (int i = 0; i < kNumbers; ++i) {
    const RECT& f = kFields[i];
    if (x > f.left && x < f.right && y > f.top && y < f.bottom) return i + 1;
  }
  return 0;
}

// Takes a number from 1 to 8 and returns a place from 0 to 7. A lost turn must never stop at the
// chosen number, so a hit moves to a neighbour: chosen 4 with random 11 gives r = 3, which is the
// choice, so the result is 2. For chosen 1 and r = 0 it is 1. A negative random value would lead
// outside kPlaces.
int CPigPlayWnd::PickTarget(int chosen, bool win, int random) {
  if (win) return chosen - 1;
  const int r = random % kNumbers;
  if (r + 1 != chosen) return r;
  return r == 0 ? 1 : r - 1;
}

// The notice that the pig is tired belongs to the first tired result; once told, the texts merely
// leave out the growth.
const char* CPigPlayWnd::ResultText(bool win, bool tired, bool toldTired) {
  if (win) {
    if (!tired) return "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。您是否还继续游戏？";
    if (!toldTired)
      return "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？";
    return "恭喜您猜中了，你获得45万金币的回报。您是否还继续游戏？";
  }
  if (!tired) return "您猜错了，但小猪玩得很开心，还获得了成长度。您是否还继续游戏？";
  if (!toldTired)
    return "您猜错了，但小猪玩得很开心，还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？";
  return "您猜错了，但小猪玩得很开心。您是否还继续游戏？";
}

void CPigPlayWnd::OnCreate() {
  TRACE_SCOPE("CPigPlayWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // If the pig is already tired when the window opens, the player counts as told and gets no
  // notice.
  m_bToldTired = Flags().NumberTired() != 0;
  m_dwOpenTick = GetTickCount();
  m_pExit = CCtrlButtonS::AddTo(this, 202, 4, kExitSkin, "退出");
  m_pStart = CCtrlButtonS::AddTo(this, 73, 406, kStartSkin);
  m_pig.Clear();
  m_pig.AddFrame(kRunEffect);
  m_pig.SetMode(1);
}

bool CPigPlayWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CPigPlayWnd::OnLeftButtonDown");
  // A number can be picked or changed only while choosing. It is stored before the player
  // confirms, but the state moves on only when kBetConfirmed arrives.
  if (m_nState == kChoose) {
    if (const int number = FieldAt(x, y); number != 0) {
      m_bHint = false;
      m_nChosen = number;
      const std::string text = "您选择了“" + std::to_string(number) +
                               "”做为您本轮的竞猜数字，系统将自动从您的包裹中扣除5万金币。确定之后，请您按下方的“开始”按钮开始小猪游戏！";
      g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), kId, kBetConfirmed, nullptr, false, 4, 5);
    }
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

// One bet at a time: the next waits for the server's answer (or refusal).
void CPigPlayWnd::PlaceBet() {
  // The pending flag is lifted by StartRun, NewTurn or a refusal. Until then further clicks on the
  // start button send no second bet.
  if (m_bBetPending || m_nChosen < 1) return;
  m_bBetPending = true;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PigPlayOper(4, m_nChosen);
}

void CPigPlayWnd::OnStart() {
  // After NewTurn the start button bets at once on the number still stored, without a new
  // confirmation. In a confirmed first round it starts the run, provided the result has arrived;
  // before that the click does nothing.
  if (m_bAutoStart) {
    PlaceBet();
  } else if (m_nState == kBetPlaced) {
    if (Flags().NumberResult() != 0) StartRun();
  } else if (m_nState == kChoose) {
    g_MsgBoxMgr.PopSimpleAlert("请您先选择一个数字！", 0, 0, nullptr, false);
  }
}

void CPigPlayWnd::StartRun() {
  m_nState = kRunning;
  m_bBetPending = false;
  m_dwStateTick = m_dwSpinHueStart = m_dwLastHue = GetTickCount();
  // The outcome is settled here, before the pigs are seen running: the win flag decides whether
  // the target is the chosen number.
  m_nTarget = PickTarget(m_nChosen, Flags().NumberWin() != 0, Rand());
}

bool CPigPlayWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPigPlayWnd::Msg");
  if (code == kId) {
    switch (first) {
      case kBetConfirmed:
        // Set before the bet is sent, since a refusal returns to choosing only from this state.
        m_nState = kBetPlaced;
        PlaceBet();
        return true;
      case kNewTurn:
        NewTurn();
        return true;
      case kClose:
        feature::RootLater(kId, 0, 0);
        return true;
      case kRefused:
        // Not enough gold: the waiting game goes back to choosing.
        m_bBetPending = false;
        // A repeated bet is placed while still in kChoose and needs no step back.
        if (m_nState == kBetPlaced) m_nState = kChoose;
        return true;
      default:
        break;
    }
  }
  if (IsClick(code, second, m_pStart)) {
    OnStart();
    return true;
  }
  if (IsClick(code, second, m_pExit)) {
    if (m_nState == kChoose || m_nState == kStopping) {
      feature::RootLater(kId, 0, 0);
    } else {
      g_MsgBoxMgr.PopSimpleComfirm(kCloseQuestion, kId, kClose, nullptr, false, 4, 5);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CPigPlayWnd::AskNextTurn() {
  const bool win = Flags().NumberWin() != 0;
  const bool tired = Flags().NumberTired() != 0;
  if (win) SendTurnDone(5);
  // The text must be picked before m_bToldTired is set, or the notice would never be shown.
  const char* text = ResultText(win, tired, m_bToldTired);
  if (tired) m_bToldTired = true;
  // OK sends command 1621, not kNewTurn; the next turn begins when kNewTurn reaches Msg.
  AskTimed(text, 1621, 0, kId, kClose);
}

void CPigPlayWnd::DrawTurn() {
  const DWORD now = GetTickCount();
  // Read in every state, so m_nTarget must stay between 0 and 7 even when no run is on.
  const POINT target = kPlaces[m_nTarget];
  switch (m_nState) {
    case kChoose: {
      const POINT p = feature::PointerIn(*this);
      if (const int number = FieldAt(p.x, p.y); number != 0)
        DrawTextureByNum(kFields[number - 1].left, kFields[number - 1].top, kSelection, tk::kInterfacePackage, kWhite);
      break;
    }
    case kRunning:
      // For two seconds the pig runs at all eight places. The tick difference is unsigned, so it
      // stays right when the tick count wraps.
      if (now - m_dwStateTick > 2000) {
        m_stop.Clear();
        m_stop.AddFrame(kStopEffect);
        m_stop.SetMode(1);
        m_nState = kStopping;
        m_dwStateTick = now;
      } else {
        for (const POINT& place : kPlaces) m_pig.Draw(m_nScreenX + place.x, m_nScreenY + place.y);
      }
      break;
    case kStopping:
      m_pig.Draw(m_nScreenX + target.x, m_nScreenY + target.y);
      m_stop.Draw(m_nScreenX + target.x, m_nScreenY + target.y);
      if (now - m_dwStateTick > 1000) {
        // The state changes before the question is put, so later frames don't ask again.
        m_nState = kStopped;
        AskNextTurn();
      }
      break;
    case kStopped:
      m_pig.Draw(m_nScreenX + target.x, m_nScreenY + target.y);
      m_stop.Draw(m_nScreenX + target.x, m_nScreenY + target.y);
      break;
    default:
      break;
  }
}

void CPigPlayWnd::OnDraw() {
  TRACE_SCOPE("CPigPlayWnd::OnDraw");
  DrawBoxText(*this, {15, 263, 209, 80},
              "猜猜看：小猪会挑选哪个数字？每次竞猜，小猪会先收走5万金币；如果你猜中小猪挑选的数字，可获得45万金币；"
              "猜错的话，5万金币就进小猪的肚子喽！每次玩耍能额外增加小猪50点成长度",
              kBlack | (GetColor() & 0xFF000000));
  // In a repeated round the run starts by itself once the result is in. Clearing the flag keeps
  // the next frame from starting it again.
  if (m_bAutoStart && Flags().NumberResult() != 0) {
    StartRun();
    m_bAutoStart = false;
  }
  DrawCentredTitle(*this, 102, "富贵猪玩耍");
  DrawTextureByNum(0, 0, 7339, tk::kInterfacePackage, kWhite);
  static constexpr int kPigPictures[] = {10843, 10896, 10946};
  const int stage = GetPigState().GetSizeClass();
  // Other size classes draw no pig picture; class 2 has its own offset.
  if (stage >= 0 && stage < 3)
    DrawTextureByNum(stage == 2 ? 50 : 52, stage == 2 ? 54 : 79, kPigPictures[stage], kPigPlayPackage, kWhite);
  DrawTurn();
  if (m_nChosen >= 1 && m_nChosen <= kNumbers)
    DrawTextureByNum(kFields[m_nChosen - 1].left, kFields[m_nChosen - 1].top, kSelection, tk::kInterfacePackage, kWhite);
  if (m_bHint) DrawHintBubble(m_nScreenX + 180, m_nScreenY + 360, "点此请选择你想猜的数字", false);
}

void CPigPlayWnd::DrawNumbers() {
  const DWORD now = GetTickCount();
  for (int i = 0; i < kNumbers; ++i) {
    const int x = kPlaces[i].x + 9;
    const int y = kPlaces[i].y + 9;
    if (i + 1 != m_nChosen) {
      DrawTextureZoom(x, y, 2.0f, 2.0f, 3901 + i, tk::kInterfacePackage, GetColor());
      continue;
    }
    // The chosen number changes colour at most every 100 milliseconds; between changes the stored
    // colour is used.
    if (now - m_dwLastHue > 99) {
      m_dwLastHue = now;
      // At least 1, because it serves as a divisor below.
      const DWORD elapsed = std::max<DWORD>(now - m_dwSpinHueStart, 1);
      m_hue.SetARGB(kInitialHue);
      m_hue.RGBToHSV();
      // Gives a hue from 0 to 359: with 1000 ms elapsed and a random value of 2500, 500 * 360 /
      // 1000 = 180.
      m_hue.m_fHue = static_cast<float>(static_cast<DWORD>(Rand()) % elapsed * 360 / elapsed);
      m_hue.HSVToRGB();
      // Keeps the colour but replaces its alpha with 0x7F.
      m_dwHueColour = (m_hue.GetARGB() & 0x00FFFFFF) | 0x7F000000;
    }
    if (tk::GetTex(tk::kInterfacePackage, 3900) == nullptr) continue;
    tk::SetDrawMode(2);
    DrawTextureZoom(x, y, 2.0f, 2.0f, 3901 + i, tk::kInterfacePackage, m_dwHueColour);
    // Back to mode 0, so that the numbers after this one are not drawn in mode 2.
    tk::SetDrawMode(0);
  }
}

void CPigPlayWnd::Draw() {
  // For 600 milliseconds after opening or a new turn the window takes the focus back whenever it
  // has lost it.
  if (GetTickCount() - m_dwOpenTick < 600 && m_pRootWnd != nullptr && m_pRootWnd->GetFocus() != this) SetFocus();
  CCtrlWindowSAuto::Draw();
  // Drawn after the base class, so the numbers lie over the window's own picture.
  if (m_bShow != 0) DrawNumbers();
}

// m_nChosen is left as it is, which lets the start button repeat the bet on the same number.
void CPigPlayWnd::NewTurn() {
  TRACE_SCOPE("CPigPlayWnd::NewTurn");
  m_nState = kChoose;
  m_bAutoStart = true;
  m_bBetPending = false;
  Flags().NumberWin() = 0;
  // Must be zeroed along with setting m_bAutoStart; otherwise OnDraw would take the old result for
  // the new round's and run at once.
  Flags().NumberResult() = 0;
  m_stop.Clear();
  m_dwHueColour = kInitialHue;
  m_dwOpenTick = GetTickCount();
}

// ---- Guess left or right ----

const char* CPigPlayLRWnd::ResultText(bool win, bool tired, bool toldTired) {
  if (win) {
    if (!tired) return "恭喜你答对了！你获得了200000金币。小猪还额外获得50点成长度。你是否还继续游戏？";
    if (!toldTired)
      return "恭喜你答对了！你获得了200000金币。小猪还额外获得50点成长度.今天玩得有点累了，之后的游戏中小猪将无法再获得成长度。你是否还继续游戏？";
    return "恭喜你答对了！你获得了200000金币。你是否还继续游戏？";
  }
  if (!tired) return "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度。你是否还继续游戏？";
  if (!toldTired)
    return "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度.今天玩得有点累了，之后的游戏中小猪将无法再获得成长度。你是否还继续游戏？";
  return "很抱歉，你答错了！你是否还继续游戏？";
}

// The flags outlive the window, so they are cleared here for the next one to open.
CPigPlayLRWnd::~CPigPlayLRWnd() { Flags().ClearTreasureOpenFlags(); }

// The side buttons and the start button share one strip of the window, so showing one group hides
// and disables the other.
void CPigPlayLRWnd::ShowSideButtons(bool show) {
  for (CCtrlButtonS* button : {m_pLeft, m_pRight}) {
    button->SetShow(show);
    button->SetEnable(show);
  }
  m_pStart->SetShow(!show);
  m_pStart->SetEnable(!show);
}

void CPigPlayLRWnd::OnCreate() {
  TRACE_SCOPE("CPigPlayLRWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_bToldTired = Flags().LrTired() != 0;
  m_pLeft = CCtrlButtonS::AddTo(this, 15, 404, 723);
  m_pRight = CCtrlButtonS::AddTo(this, 129, 404, 722);
  m_pStart = CCtrlButtonS::AddTo(this, 70, 404, kStartSkin);
  m_pExit = CCtrlButtonS::AddTo(this, 202, 4, kExitSkin, "退出");
  ShowSideButtons(false);
  m_back.Clear();
  m_back.AddFrame(3919);
  m_back.SetMode(1);
}

void CPigPlayLRWnd::RebuildPig(int effect, bool loop) {
  m_pig.Clear();
  m_pig.AddFrame(static_cast<DWORD>(effect));
  // A pig that does not loop comes to an end, which Tick learns from the return value of Draw.
  m_pig.SetMode(loop ? 1 : 0);
}

bool CPigPlayLRWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPigPlayLRWnd::Msg");
  if (IsClick(code, second, m_pLeft) || IsClick(code, second, m_pRight)) {
    // The first side clicked counts, -1 for left and 1 for right; later clicks are ignored until
    // NewTurn unlocks it.
    if (!m_bSideLocked) {
      m_nSide = ParamCtrl(second) == m_pLeft ? -1 : 1;
      m_bSideLocked = true;
    }
    return true;
  }
  if (IsClick(code, second, m_pStart)) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PigPlayOper(10, 0);
    // The pig is not drawn in this state; OnDraw leaves it when the result arrives.
    m_nState = kAsked;
    return true;
  }
  if (IsClick(code, second, m_pExit)) {
    // Before a round and after its result is shown the window closes without asking; during a
    // round the player must confirm.
    if (m_nState == kIdle || m_nState == kShown) {
      feature::RootLater(kId, 0, 0);
    } else {
      g_MsgBoxMgr.PopSimpleComfirm(kCloseQuestion, kId, kClose, nullptr, false, 4, 5);
    }
    return true;
  }
  if (code == kId && first == kNextTurn) {
    NewTurn();
    return true;
  }
  if (code == kId && first == kClose) {
    feature::RootLater(kId, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CPigPlayLRWnd::OnDraw() {
  TRACE_SCOPE("CPigPlayLRWnd::OnDraw");
  DrawCentredTitle(*this, 105, "猜左右");
  if (m_nSide < 0) DrawTextureByNum(25, 47, 7701, tk::kInterfacePackage, kWhite);
  if (m_nSide > 0) DrawTextureByNum(145, 47, 7702, tk::kInterfacePackage, kWhite);
  // The side is picked after the result is in: the flags say win or loss, and the pig's side
  // follows from that and the choice.
  if (m_nState == kAsked && Flags().LrResult() != 0) {
    ShowSideButtons(true);
    m_dwStateTick = GetTickCount();
    m_nState = kSwinging;
  }
  if (m_nState == kLanded || m_nState == kShown) {
    DrawTextureByNum(60, 170, 7700, tk::kInterfacePackage, kWhite);
  } else {
    m_back.Draw(m_nScreenX + 60, m_nScreenY + 170);
  }
  // Comes after the background so that the pig is drawn over it.
  Tick();
}

void CPigPlayLRWnd::AskNextTurn() {
  const bool win = Flags().LrWin() != 0;
  const bool tired = Flags().LrTired() != 0;
  const char* text = ResultText(win, tired, m_bToldTired);
  if (tired) m_bToldTired = true;
  AskTimed(text, kId, kNextTurn, kId, kClose);
}

void CPigPlayLRWnd::Tick() {
  const int stage = GetPigState().GetSizeClass();
  // Also true in the first frame after NewTurn, which sets the stored class to -1. That puts the
  // pig back in its start position with the looping swing picture, 3923 for class 1.
  if (stage != m_nPigStage) {
    static constexpr int kStageDy[] = {0, 5, -23};
    m_nPigStage = stage;
    m_nDy = stage >= 0 && stage < 3 ? kStageDy[stage] : 0;
    m_nDx = 0;
    RebuildPig(3921 + 2 * stage, true);
  }
  DrawBoxText(*this, {15, 315, 209, 80},
              m_nState == kIdle ? "猜猜看：小猪会从哪边掉下来？每次竞猜，小猪会先收走10万金币；如果你猜中小猪掉落的方向，"
                                  "可获得20万金币；猜错的话，10万金币就进小猪的肚子喽！点击“开始”后继续！"
                                : "请选择您认为小猪这次会掉在“左边”还是“右边”，点击下方按钮进行选择！猜中可获得20万金币；"
                                  "猜错的话，10万金币就进小猪的肚子里喽！",
              kBlack | (GetColor() & 0xFF000000));
  // Stays true while the pig is not drawn, so a skipped drawing is not taken for an ended
  // animation.
  bool pigPlaying = true;
  if (m_nState != kAsked) pigPlaying = m_pig.Draw(m_nScreenX + 55 + m_nDx, m_nScreenY + 100 + m_nDy);
  const DWORD now = GetTickCount();
  switch (m_nState) {
    case kSwinging:
      // The pig moves one pixel a frame and turns once past 30: at 31 the velocity becomes -1 and
      // the next position is 30.
      if (m_nDx > 30) m_nVelocity = -1;
      if (m_nDx < -30) m_nVelocity = 1;
      if (m_nSide != 0 && now - m_dwStateTick > kSwingBeforeFall) {
        // A win drops the pig on the chosen side, a loss on the other: choosing left (-1) and
        // losing gives 1, the right.
        m_nFallSide = Flags().LrWin() != 0 ? m_nSide : -m_nSide;
        // The fall waits for the exact end of the swing on the falling side, so the pig may swing
        // on for a while after the choice.
        const bool right = m_nDx == 30 && m_nFallSide > 0;
        const bool left = m_nDx == -30 && m_nFallSide < 0;
        if (right || left) {
          // The falling picture needs another offset than the swinging one. The velocity is still
          // added once after this, in the same frame.
          m_nDx = right ? 10 : -85;
          m_nDy -= 25;
          m_nState = kFalling;
          RebuildPig(3920 + 2 * stage, false);
        }
      }
      m_nDx += m_nVelocity;
      break;
    case kFalling:
      // The fall lasts as long as its animation; no timer is involved.
      if (!pigPlaying) {
        m_nDx = m_nFallSide * 55;
        static constexpr int kLandDy[] = {0, 80, 75};
        // Class 0 lands relative to its height: 0 - 25 + 100 = 75. Classes 1 and 2 take fixed
        // heights.
        m_nDy = stage == 0 ? m_nDy + 100 : stage >= 0 && stage < 3 ? kLandDy[stage] : m_nDy;
        RebuildPig(3883 + 5 * stage, true);
        m_nState = kLanded;
        m_dwStateTick = now;
      }
      break;
    case kLanded:
      if (now - m_dwStateTick > 1000) {
        // Set first, so that the turn is reported and the question asked a single time.
        m_nState = kShown;
        SendTurnDone(11);
        AskNextTurn();
      }
      break;
    default:
      break;
  }
}

void CPigPlayLRWnd::NewTurn() {
  TRACE_SCOPE("CPigPlayLRWnd::NewTurn");
  m_nState = kIdle;
  m_nDx = m_nDy = 0;
  m_nVelocity = -1;
  // No real class matches, so Tick rebuilds the swinging pig in place of the landed one.
  m_nPigStage = -1;
  m_nSide = 0;
  m_nFallSide = 0;
  // Otherwise the next start would find the old result and begin swinging before the server has
  // answered.
  Flags().ClearTreasureOpenFlags();
  ShowSideButtons(false);
  m_bSideLocked = false;
}
