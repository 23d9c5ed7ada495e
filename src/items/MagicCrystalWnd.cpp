/*
 * Runs three item windows whose requests go out through g_pGameControl. SetParam copies a crystal
 * record into a crystal window, and OnCreate reads it, so it has to come first. A click on the
 * start button hides that button and starts the count-down; OnDraw then steps it on each frame
 * until Step returns true once, which sends the request. The dye window sends nothing itself: its
 * OK button puts up a confirmation carrying the colour index, and the answer handler registered by
 * InstallClothColorAnswer sends it. Zoomed digit drawing is separate from the windows.
 */
#include "items/MagicCrystalWnd.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/ConfigData.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/FigureStep.h"
#include "items/WindowText.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "items/Wiring.h"

IMPLEMENT_TAGCLASS(CMagicCrystalInfoWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CMagicCrystalInfoWnd, 260)
IMPLEMENT_TAGCLASS(CMagicCrystalChangeWnd, CCtrlWindowSAuto)
WindowClassState CMagicCrystalChangeWnd::s_classState{10, 100, 261, true, 0, 0};
IMPLEMENT_TAGCLASS(CClothColorWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CClothColorWnd, 263)

int CMagicCrystalInfoWnd::s_nLastPicture = -1;
// -1 matches no count-down picture, so the first picture drawn plays its sound. Being static, the
// value carries over to the next window: a full count-down leaves a number below 7324, and the
// next one, starting at 7324, sounds at once.
int CMagicCrystalChangeWnd::s_nLastPicture = -1;
// Outlives the window: a recombination result without a gem id still knows the gem used last, and
// FindGem tries that one first. 0 until a gem is set or found.
DWORD CMagicCrystalChangeWnd::s_dwRecombineGemId = 0;
// Shared by the dye windows, while the frame it advances belongs to the single window.
int CClothColorWnd::s_nFrameCounter = 0;

using feature::IsClick;
using feature::kDarkText;

namespace {

// The two 17s are unrelated: this one is a worn slot, the next a sound.
constexpr int kCrystalSlot = 17;
constexpr int kSpinSound = 17;
constexpr float kSpinScale = 0.3f;
// The order is that of the attribute pairs in CrystalParam; index k picks the label, the value and
// the bonus together, so reordering the labels alone would mislabel the numbers.
constexpr const char* kLabels[4] = {"物攻", "魔攻", "物防", "魔防"};

// Class 0 counts as physical and any other class as magic; without own data the answer is
// physical.
bool OwnJobIsMagic() { return g_pSelfData != nullptr && g_pSelfData->m_character.m_record.classId != 0; }

// The pairs lie interleaved: attributes 0, 2, 4, 6 go to values and 1, 3, 5, 7 to seconds. The
// second number is a bonus for the info window and the value after recombination for the change
// window.
void Unpack(const CrystalParam& param, int values[4], int seconds[4]) {
  for (int k = 0; k < 4; ++k) {
    values[k] = param.attributes[2 * k];
    seconds[k] = param.attributes[2 * k + 1];
  }
}

CCtrlButtonS* AddStartButton(CCtrlWindowSAuto* window, int x, int y, int skin) {
  return CCtrlButtonS::AddTo(window, x, y, skin);
}

// The button is disabled and hidden so that a second click cannot restart a running count-down. A
// null button still starts the spin.
void StartSpin(CCrystalSpin& spin, CCtrlButtonS* button) {
  spin.Start();
  if (button == nullptr) return;
  button->SetEnable(false);
  button->SetShow(false);
}

}  // namespace

// Picture numbers follow the character codes: '0' is 48 and gives 4330, '-' is 45 and gives 4327.
// The position is summed as a float and cut to whole pixels per digit, so rounding does not add
// up: at scale 0.5 three digits stand at 0, 8 and 17.
std::vector<ZoomDigit> ZoomNumberLayout(int value, float scaleX) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  std::vector<ZoomDigit> digits;
  float x = 0.0f;
  for (const char* p = text; *p != 0; ++p) {
    digits.push_back({4282 + static_cast<BYTE>(*p), static_cast<int>(x)});
    x += scaleX * 17.0f;
  }
  return digits;
}

// Offsets come from the layout, not from the textures, so a digit whose picture cannot be loaded
// leaves a gap and the digits after it keep their places.
void DrawZoomNumber(int x, int y, float scaleX, float scaleY, int value) {
  TRACE_SCOPE("DrawZoomNumber");
  for (const ZoomDigit& digit : ZoomNumberLayout(value, scaleX)) {
    if (ITexture* texture = tk::GetTex(tk::kInterfacePackage, digit.picture))
      tk::DrawTextureZoom(x + digit.offset, y, texture, scaleX, scaleY, kWhite);
  }
}

// ---- The spin ----

void CCrystalSpin::Start() {
  // The duration must be set again here, because Step clears it to 0 when the time has run out.
  m_dwStart = GetTickCount();
  m_dwTime = kSpinTime;
  m_nState = kCounting;
}

// Must be called on each frame after Start, since no timer drives it. Time running out takes two
// calls: the first clears m_dwTime, the next sees the 0 and moves to kOver, then straight to
// kSent, and returns true. Later calls draw nothing and return false, so the caller sends one
// request per Start.
bool CCrystalSpin::Step(CControl& window, int x, int y, int& lastPicture) {
  if (m_nState == kCounting) {
    const DWORD now = GetTickCount();
    if (m_dwTime == 0 || m_dwStart == 0) {
      // A start tick of 0 also lands here, which ends the count-down at once.
      m_nState = kOver;
    } else if (now - m_dwStart > m_dwTime || now < m_dwStart) {
      // Reached after more than 5000 ms, or when the tick counter has wrapped below the start; a
      // wrap therefore ends the wait early instead of prolonging it.
      m_dwTime = 0;
    } else {
      // Whole seconds elapsed count the picture down: 0 to 999 ms give 7324, 2500 ms give 7322,
      // and exactly 5000 ms give 7319.
      const int picture = kFirstPicture - static_cast<int>((now - m_dwStart) / 1000);
      window.DrawTextureZoom(x, y, kSpinScale, kSpinScale, picture, tk::kInterfacePackage, kWhite);
      // Step runs once per drawn frame; comparing with the last picture keeps the sound to one per
      // second.
      if (picture != lastPicture) {
        PlayInterfaceSound(kSpinSound);
        lastPicture = picture;
      }
    }
  }
  // Idle, counting and already sent all leave here.
  if (m_nState != kOver) return false;
  m_nState = kSent;
  return true;
}

// ---- Upgrade result ----

void CMagicCrystalInfoWnd::SetParam(LPARAM param) {
  // The record is copied, so the caller's may go away afterwards. A null parameter leaves the
  // defaults, with op 0, for which OnDraw shows neither result text.
  const auto* record = reinterpret_cast<const CrystalParam*>(param);
  if (record == nullptr) return;
  m_param = *record;
  Unpack(m_param, m_values, m_bonuses);
}

void CMagicCrystalInfoWnd::OnCreate() {
  TRACE_SCOPE("CMagicCrystalInfoWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(318, 2, 1);
  m_pStart = AddStartButton(this, 265, 140, 749);
  // A reinforced crystal already has its bonus in the record, so there is nothing to spin for.
  if (m_param.op == 2) {
    m_pStart->SetEnable(false);
    m_pStart->SetShow(false);
  }
}

// Draws the text and also drives the spin, so the request for the two points depends on this
// window being drawn.
void CMagicCrystalInfoWnd::DrawPlainUpgrade(bool magic) {
  DrawString(14, 45, magic ? "恭喜！魔水晶升级了，魔攻和魔防各增加了1点。" : "恭喜！魔水晶升级了，物攻和物防各增加了1点。", kCyan,
             0, 0, 0, 1);
  DrawString(152, 86, "还有额外2点属性奖励究竟会", kDarkText, 0, 0, 0, 1);
  DrawString(152, 107, "加到哪一项就看你的运气啦！", kDarkText, 0, 0, 0, 1);
  // The changing label is decoration: it moves on after more than 200 ms, taken from the low two
  // bits of the tick (0 to 3), and plays no part in the request.
  static int s_label = 0;
  static DWORD s_labelTick = 0;
  const DWORD now = GetTickCount();
  if (now - s_labelTick > 200) {
    s_labelTick = now;
    s_label = static_cast<int>(now & 3);
  }
  DrawString(162, 153, kLabels[s_label], kYellow, 0, 0, 0, 1);
  DrawString(202, 153, "+ ?", kYellow, 0, 0, 0, 1);
  // While idle, a bubble points at the start button; after the click the count-down takes over the
  // same corner.
  if (m_spin.GetState() == CCrystalSpin::kIdle) {
    DrawArrowBubble(m_nScreenX + 325, m_nScreenY + 161, "按下开始试下你的运气吧", 2);
  } else if (m_spin.Step(*this, 278, 138, s_nLastPicture) && g_pGameControl != nullptr) {
    g_pGameControl->SEND_MagicCrystal(0, 0, nullptr, 0);
  }
}

void CMagicCrystalInfoWnd::DrawReinforced(bool magic) {
  DrawString(14, 40, "恭喜！魔水晶升级了，魔水晶得到了一次强化！", kCyan, 0, 0, 0, 1);
  DrawString(14, 55, magic ? "魔攻和魔防各增加了1点。" : "物攻和物防各增加了1点。", kCyan, 0, 0, 0, 1);
  for (int k = 0; k < 4; ++k) {
    // A bonus of 0 means the points did not go to this attribute.
    if (m_bonuses[k] == 0) continue;
    DrawString(162, 153, kLabels[k], kYellow, 0, 0, 0, 1);
    DrawString(202, 153, "+", kYellow, 0, 0, 0, 1);
    DrawString(210, 153, Fmt("%d", m_bonuses[k]).c_str(), kYellow, 0, 0, 0, 1);
    DrawString(152, 86, Fmt("恭喜你的魔水晶获得了%s+%d", kLabels[k], m_bonuses[k]).c_str(), kDarkText, 0, 0, 0, 1);
    DrawString(152, 107, "的属性！", kDarkText, 0, 0, 0, 1);
  }
}

void CMagicCrystalInfoWnd::OnDraw() {
  TRACE_SCOPE("CMagicCrystalInfoWnd::OnDraw");
  DrawString(134, 13, "魔水晶升级", kYellow, 0, 0, 0, 1);
  // The skill text depends on the level of the crystal worn now, not on the window's parameter;
  // with none worn, or at a level between these steps, nothing is added.
  if (const CGoodRecord* crystal = feature::WornGood(kCrystalSlot)) {
    switch (crystal->GetLevelByte()) {
      case 20: DrawString(15, 200, "恭喜你！你的魔水晶获得了攻击时一定概率击晕对方的技能", kDarkText, 0, 0, 0, 1); break;
      case 40: DrawString(15, 200, "恭喜你！你的魔水晶获得了攻击时一定概率一击必杀的技能", kDarkText, 0, 0, 0, 1); break;
      case 60: DrawString(10, 200, "恭喜你！你的魔水晶获得了攻击时一定概率全屏震击技能\t", kDarkText, 0, 0, 0, 1); break;
      case 80: DrawString(10, 200, "恭喜你！你的魔水晶获得了攻击时一定概率全屏秒杀技能\t", kDarkText, 0, 0, 0, 1); break;
      default: break;
    }
  }
  for (int k = 0; k < 4; ++k) {
    const int y = 98 + 25 * k;
    DrawString(23, y, kLabels[k], kYellow, 0, 0, 0, 1);
    DrawString(63, y, Fmt("%d", m_values[k]).c_str(), kYellow, 0, 0, 0, 1);
    // An attribute without a bonus shows its plain value, with no "+ 0" behind it.
    if (m_bonuses[k] == 0) continue;
    DrawString(83, y, "+", kYellow, 0, 0, 0, 1);
    DrawString(93, y, Fmt("%d", m_bonuses[k]).c_str(), kYellow, 0, 0, 0, 1);
  }
  if (m_param.op == 1) DrawPlainUpgrade(OwnJobIsMagic());
  if (m_param.op == 2) DrawReinforced(OwnJobIsMagic());
}

bool CMagicCrystalInfoWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMagicCrystalInfoWnd::Msg");
  // The click goes on to the base class as well; the request itself waits for the spin in OnDraw.
  if (IsClick(code, second, m_pStart)) StartSpin(m_spin, m_pStart);
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// Closing claims the points as the spin would.
void CMagicCrystalInfoWnd::OnClickCloseButton() {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_MagicCrystal(0, 0, nullptr, 0);
  feature::RootLater(kId, 0, 0);
}

// ---- Recombination ----

CMagicCrystalChangeWnd::CMagicCrystalChangeWnd() {
  // The class state is static, so the opening place is put back here for each new window, whatever
  // position an earlier one left in it.
  s_classState.savedX = 10;
  s_classState.savedY = 100;
}

void CMagicCrystalChangeWnd::SetParam(LPARAM param) {
  const auto* record = reinterpret_cast<const CrystalParam*>(param);
  if (record == nullptr) return;
  m_param = *record;
  Unpack(m_param, m_values, m_after);
  // A record without a gem id must not wipe the remembered gem, or the next spin would lose its
  // first choice.
  if (m_param.gemId != 0) s_dwRecombineGemId = m_param.gemId;
}

void CMagicCrystalChangeWnd::OnCreate() {
  TRACE_SCOPE("CMagicCrystalChangeWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(300, 2, 1);
  m_pStart = AddStartButton(this, 135, 80, 744);
}

void CMagicCrystalChangeWnd::OnDraw() {
  TRACE_SCOPE("CMagicCrystalChangeWnd::OnDraw");
  DrawString(127, 14, "魔水晶重组", kYellow, 0, 0, 0, 1);
  DrawString(31, 37, "重组前", kWhite, 0, 0, 0, 1);
  DrawString(232, 37, "重组后", kWhite, 0, 0, 0, 1);
  for (int k = 0; k < 4; ++k) {
    const int y = 69 + 25 * k;
    DrawString(31, y, kLabels[k], kWhite, 0, 0, 0, 1);
    DrawString(221, y, kLabels[k], kWhite, 0, 0, 0, 1);
    DrawString(71, y, Fmt("%d", m_values[k]).c_str(), kWhite, 0, 0, 0, 1);
    // Op 3 has the new values; any other op shows question marks. The second picture covers a fall
    // and an unchanged value alike: 5 to 7 draws 7732, 5 to 5 draws 7733.
    if (m_param.op == 3) {
      DrawString(261, y, Fmt("%d", m_after[k]).c_str(), kYellow, 0, 0, 0, 1);
      DrawTextureByNum(284, y, m_values[k] < m_after[k] ? 7732 : 7733, tk::kInterfacePackage, kWhite);
    } else {
      DrawString(261, y, "??", kYellow, 0, 0, 0, 1);
    }
  }
  // The id sent is the one FindGem settled at the click, some five seconds earlier.
  if (m_spin.Step(*this, 150, 84, s_nLastPicture) && g_pGameControl != nullptr)
    g_pGameControl->SEND_MagicCrystal(1, static_cast<std::int32_t>(s_dwRecombineGemId), nullptr, 0);
}

// The remembered gem in the bag, else the first recombination gem there.
bool CMagicCrystalChangeWnd::FindGem() {
  // With no bag both loops are skipped and the result is false.
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int size = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; bag != nullptr && i < size; ++i)
    if (!bag[i].IsEmpty() && bag[i].Wire().id == s_dwRecombineGemId) return true;
  // Runs when the remembered gem is gone. The find replaces the remembered id, which is what
  // OnDraw later sends.
  for (int i = 0; bag != nullptr && i < size; ++i) {
    if (!bag[i].IsEmpty() && bag[i].Wire().StdMode == 268 && bag[i].GetShape() == 35) {
      s_dwRecombineGemId = bag[i].Wire().id;
      return true;
    }
  }
  return false;
}

bool CMagicCrystalChangeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMagicCrystalChangeWnd::Msg");
  if (IsClick(code, second, m_pStart)) {
    // The bag is searched before the spin starts, so without a gem the button stays usable and no
    // request follows.
    if (FindGem()) {
      StartSpin(m_spin, m_pStart);
    } else {
      g_MsgBoxMgr.PopSimpleAlert("你没有适合的重组宝石", 0, 0, nullptr, false);
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CMagicCrystalChangeWnd::OnClickCloseButton() { feature::RootLater(kId, 0, 0); }

// ---- Coat dye ----

namespace {

constexpr int kPaletteLeft = 7;
constexpr int kPaletteTop = 217;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 36;

// Takes cell numbers and turns them into screen coordinates: column 2, row 1 starts 71 pixels
// right of and 253 below the window's corner.
void OutlineCell(CControl& window, int column, int row, DWORD colour) {
  const int left = window.m_nScreenX + kPaletteLeft + kCellWidth * column;
  const int top = window.m_nScreenY + kPaletteTop + kCellHeight * row;
  tk::DrawRect(colour, left, top, left + kCellWidth, top + kCellHeight, 1);
}

// The confirmed colour dyes the coat.
void SendClothColor(CMainWnd&, const BoxAnswer& answer) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_MagicCrystal_Answer(static_cast<int>(answer.word), nullptr, 0);
}
constexpr BoxAnswerEntry kDyeAnswers[] = {
    {CClothColorWnd::kConfirmCommand, BoxAnswerKind::kQueued, SendClothColor},
};

}  // namespace

// The right and bottom limits follow from the cells: 7 + 5 * 32 = 167 and 217 + 2 * 36 = 289. The
// edges themselves are outside, so the divisions stay within columns 0-4 and rows 0-1. Point (75,
// 260) gives column 2, row 1, which is colour 8. Outside, column and row are left as they were.
bool CClothColorWnd::PaletteCell(int x, int y, int& column, int& row) {
  if (x <= kPaletteLeft || x >= 167 || y <= kPaletteTop || y >= 289) return false;
  column = (x - kPaletteLeft) / kCellWidth;
  row = (y - kPaletteTop) / kCellHeight;
  return true;
}

void CClothColorWnd::OnCreate() {
  TRACE_SCOPE("CClothColorWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(158, 10, 455);
  m_pOk = CCtrlButtonS::AddTo(this, 62, 296, 4);
  m_pTurnLeft = CCtrlButtonS::AddTo(this, 48, 163, 88);
  m_pTurnRight = CCtrlButtonS::AddTo(this, 122, 163, 89);
  m_pTurnLeft->SetClickSound(8);
  m_pTurnRight->SetClickSound(8);
}

// A release outside the palette keeps the earlier choice. Choosing only changes the preview.
bool CClothColorWnd::OnLeftButtonUp(int x, int y) {
  int column = 0;
  int row = 0;
  if (PaletteCell(x, y, column, row)) {
    m_nSelCol = column;
    m_nSelRow = row;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

// Writes 12 bytes, zeros when there is no own data. The colour goes into the upper four bits of
// byte 1 and the lower four are kept: colour 8 turns 0x23 into 0x83. The indices 1 to 10 fit those
// bits; with nothing chosen the coat keeps its present colour.
void CClothColorWnd::PreviewLooks(BYTE looks[12]) const {
  std::memset(looks, 0, 12);
  if (g_pSelfData != nullptr) std::memcpy(looks, &g_pSelfData->m_character.m_record.looks2, 12);
  if (m_nSelCol >= 0) looks[1] = static_cast<BYTE>((looks[1] & 0x0F) | (GetColourIndex() << 4));
}

void CClothColorWnd::OnDraw() {
  TRACE_SCOPE("CClothColorWnd::OnDraw");
  DrawTextureByNum(9, 222, 7734, tk::kInterfacePackage, kWhite);
  DrawString(52, 10, "外套染色剂", kWhite, 0, 0, 0, 1);
  DrawString(14, 205, "请选择一种颜色：", kDarkText, 0, 0, 0, 1);
  // The preview takes twice the frame time while the frame-rate setting is on.
  const CConfigData* config = GetLiveConfig();
  StepFigureFrameBy(kPlayerActionRows, config != nullptr && config->m_nFrameControl != 0 ? 2 : 1, s_nFrameCounter,
                    m_nAnimFrame);
  BYTE looks[12];
  PreviewLooks(looks);
  FigureRecord figure;
  // The figure points at the local array, which has to stay alive until DrawLooks returns.
  figure.looks = looks;
  figure.direction = m_nDirection;
  figure.frame = m_nAnimFrame;
  if (g_pSelfData != nullptr) {
    figure.sex = g_pSelfData->m_character.m_record.sex;
    figure.job = g_pSelfData->m_character.m_record.classId;
  }
  CGameWnd::DrawLooks(m_nScreenX - 34, m_nScreenY + 5, figure);
  if (m_nSelCol >= 0) OutlineCell(*this, m_nSelCol, m_nSelRow, 0xFF0000FF);
  const POINT p = feature::PointerIn(*this);
  int column = 0;
  int row = 0;
  // Drawn last, so the outline under the pointer covers that of the chosen cell when both are the
  // same.
  if (PaletteCell(p.x, p.y, column, row)) OutlineCell(*this, column, row, 0xFFFF0000);
}

bool CClothColorWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CClothColorWnd::Msg");
  if (IsClick(code, second, m_pOk)) {
    // Without a chosen colour OK just closes the window and asks nothing.
    if (m_nSelCol >= 0)
      g_MsgBoxMgr.PopSimpleComfirm("你确定要选这种颜色染外套吗?", kConfirmCommand, GetColourIndex(), nullptr, false, 4, 5);
    feature::RootLater(kId, 0, 0);
    return true;
  }
  if (IsClick(code, second, m_pTurnLeft)) {
    m_nDirection = (m_nDirection + 1) % 8;
    return true;
  }
  if (IsClick(code, second, m_pTurnRight)) {
    // Adding 7 modulo 8 is one step back without going negative: from 0 it gives 7.
    m_nDirection = (m_nDirection + 7) % 8;
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CClothColorWnd::OnClickCloseButton() { feature::RootLater(kId, 0, 0); }

// Has to run before a confirmation is answered, since this table is what links kConfirmCommand to
// SendClothColor.
void InstallClothColorAnswer() { EnterBoxAnswers(kDyeAnswers); }
