/*
 * Runs three event windows: a strip sliding behind a frame, a table whose numbers count up to
 * their values, and a cartoon played from a table of scene records. The strip and the cartoon
 * compare GetTickCount with a start time, so a slow frame skips ahead, while the table advances
 * one step per draw. Both timed windows hold a CDarkenedWorld and raise the brightness just around
 * their own drawing. They end by queueing their own command through SelfFrameMsg, because they are
 * still inside Draw when their time is up. A cartoon scene set before OnCreate also decides the
 * position, the music and the preloaded pictures.
 */
#include "events/PuppetWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/ConfigData.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/SelfFrameMsg.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "protocol/WorldMsgHelpers.h"
#include "platform/Win32.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/MapCellGrid.h"

IMPLEMENT_TAGCLASS_PARAM(CPuppetEffectWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPuppetEffectWnd, 0)
IMPLEMENT_TAGCLASS(CPuppetScoreWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPuppetScoreWnd, 0)
IMPLEMENT_TAGCLASS(CBUOUIntroduceWnd, CCtrlWindowS)

int CBUOUIntroduceWnd::s_nLastValue = 0;

namespace {

constexpr int kDark = -100;
constexpr int kLit = 100;
constexpr int kStripWidth = 506;
constexpr int kStripHeight = 129;
constexpr int kEffectSound = 30;
// Both bases are offset so that the raw character code can be added: '0' is 48 and gives picture
// 4330, 'A' is 65 and gives 4357.
constexpr int kDigitPictureBase = 4282;
constexpr int kLetterBase = 4292;
constexpr int kTextRight = 263;
constexpr int kCharStep = 17;
// Cartoon times in milliseconds. The speech state lasts 8000 with its text panel up for the first
// 6000, a held page's clock stops at 2000, and a picture fades over its last 2000. The two
// defaults apply when the frame number is past the record's count.
constexpr DWORD kSpeechTime = 8000;
constexpr DWORD kPanelTime = 6000;
constexpr DWORD kHeldTime = 2000;
constexpr DWORD kFadeTime = 2000;
constexpr DWORD kDefaultEnd = 8000;
constexpr DWORD kDefaultFade = 6000;
constexpr int kPanelTexture = 4959;
constexpr int kFarewellWidth = 280;
constexpr const char* kSkipHint = "按鼠标右键可以直接跳过动画哦！";

CConfigData* Config() { return g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr; }

// Drops the override, then has the map grid play its own music; without a grid only the override
// is dropped.
void ResumeMapMusic() {
  SetMusicOverride(nullptr);
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->PlayMapMusic(0);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The scenes whose pictures stand further left.
bool LeftScene(int scene) {
  return InRange(scene, 9, 13) || InRange(scene, 15, 17) || InRange(scene, 19, 29);
}

// Builds a record at compile time with the same length for each of its frames. The loop stops at
// 16, the size of frameEnds, and unused entries stay zero.
constexpr BuouSceneRecord Scene(BYTE n, BYTE start, BYTE mode, BYTE frames, WORD first, WORD each, std::int16_t offset = 0,
                                WORD variant = 0) {
  BuouSceneRecord record{n, start, mode, frames, first, variant, offset, 0, {}};
  for (int i = 0; i < frames && i < 16; ++i) record.frameEnds[i] = each;
  return record;
}

// Pictures 4960-4965 with a length of their own for each, since frames 1-5 are accompanied by
// voice files. Scene is called with a length of 0 and the real ones are filled in afterwards.
constexpr BuouSceneRecord FirstScene() {
  BuouSceneRecord record = Scene(0, 10, 0, 6, 4960, 0, 12);
  const WORD ends[6] = {8000, 18000, 12000, 24000, 21000, 20000};
  for (int i = 0; i < 6; ++i) record.frameEnds[i] = ends[i];
  return record;
}

// The first picture stays 10 seconds, the two after it 8.
constexpr BuouSceneRecord SecondScene() {
  BuouSceneRecord record = Scene(1, 20, 0, 3, 4930, 8000, -40);
  record.frameEnds[0] = 10000;
  return record;
}

// Scenes 0, 1, 13, 14, 24 and 27-29 as the event defines them; the others are this client's
// own: guide pages of the world (3, 18 and 20 open with the guide's speech), two to four
// pictures of 10 seconds from the interface pictures 4800-4869 (6, 19 and 23 by the own
// character's sex).
const BuouSceneRecord kSceneRecords[CBUOUIntroduceWnd::kScenes] = {
    FirstScene(),
    SecondScene(),
    Scene(2, 20, 0, 3, 4933, 10000, -40),
    Scene(3, 10, 0, 6, 4800, 10000, 0, 1),
    Scene(4, 20, 0, 2, 4806, 12000),
    Scene(5, 20, 0, 2, 4808, 10000),
    Scene(6, 20, 0, 2, 4810, 10000, 0, 1),
    Scene(7, 20, 0, 2, 4812, 10000),
    Scene(8, 20, 0, 3, 4814, 10000),
    Scene(9, 20, 0, 2, 4817, 10000),
    Scene(10, 20, 0, 2, 4819, 10000),
    Scene(11, 20, 0, 2, 4821, 10000),
    Scene(12, 20, 0, 2, 4823, 10000),
    Scene(13, 20, 1, 5, 4756, 10000),
    Scene(14, 20, 1, 0, 0, 0),
    Scene(15, 20, 0, 2, 4825, 10000),
    Scene(16, 20, 0, 2, 4827, 10000),
    Scene(17, 20, 0, 2, 4829, 10000),
    Scene(18, 10, 0, 3, 4831, 10000),
    Scene(19, 20, 0, 2, 4834, 10000, 0, 1),
    Scene(20, 10, 0, 3, 4836, 10000),
    Scene(21, 20, 0, 2, 4839, 10000),
    Scene(22, 20, 0, 2, 4841, 10000),
    Scene(23, 20, 0, 2, 4843, 10000, 0, 1),
    Scene(24, 20, 2, 11, 7400, 5000),
    Scene(25, 20, 0, 2, 4845, 10000),
    Scene(26, 20, 0, 2, 4847, 10000),
    Scene(27, 20, 0, 1, 7413, 10000, 0, 1),
    Scene(28, 20, 0, 1, 7414, 10000, 0, 1),
    Scene(29, 20, 0, 1, 7415, 10000, 0, 1),
};

// One row per page of scene 24, whose record has 11 frames to match. The second column may be
// empty; TutorialLines appends the footer to it.
const char* const kTutorial[11][2] = {
    {"打开布置界面可以摆放家具，鼠标左键点击家具图标选中", "家具。"},
    {"选中家具后移动鼠标，家具会跟随鼠标移动。", ""},
    {"选好合适的位置后，点击鼠标左键将家具放下。", ""},
    {"若觉得家具摆放的位置不合适，也可以重新摆放。", ""},
    {"点击单独重放按钮后再点击已摆放家具即可重新摆放。", ""},
    {"选中家具后，可按鼠标右键改变家具的方向，或按下ESC键", "可以取消选择。"},
    {"家具的持久会随时间降低，隔段时间需用家具修补粉修理一次", ""},
    {"家具功能需能源支持，可购买能源水晶补充，或每天提取", "有限的太阳能源。"},
    {"夜晚的小屋会变得一片黑暗，需要开灯来照亮小屋。", ""},
    {"开灯后小屋就会恢复明亮，否则来访的朋友可能会因黑暗", "碰坏家具。"},
    {"精灵家居图册会告诉你如何制造家具，你应该仔细阅读。", "接下来看看自己的小屋吧~~"},
};

// The lowest bit of the sex field, so the result is 0 or 1 and can be used as a multiplier; 0
// without own data.
int OwnSex() { return g_pSelfData != nullptr ? static_cast<int>(g_pSelfData->m_character.m_record.sex & 1) : 0; }

void DrawZoomText(int x, int y, const char* text, DWORD colour, float scale) {
  if (g_pFontCache != nullptr) g_pFontCache->DrawTextZoom(x, y, text, colour, scale, 0, 0, 1, 1);
}

}  // namespace

// ---- The darkened world ----

void CDarkenedWorld::Push() {
  if (CConfigData* config = Config(); config != nullptr && !m_bPushed) m_bPushed = config->PushScrSaver(kDark, false);
}

// Pops only after a push that succeeded, so the config's pushes and pops stay paired even if the
// window was never created.
CDarkenedWorld::~CDarkenedWorld() {
  if (CConfigData* config = Config(); config != nullptr && m_bPushed) config->PopScrSaver(false);
}

// Sets the level without pushing anything, so each use needs a Dark after the window's drawing or
// the world stays bright.
void CDarkenedWorld::Lit() {
  if (CConfigData* config = Config()) config->SetScrSaver(kLit);
}

void CDarkenedWorld::Dark() {
  if (CConfigData* config = Config()) config->SetScrSaver(kDark);
}

// ---- Effect strip ----

CPuppetEffectWnd::CPuppetEffectWnd(DWORD duration) : m_dwDuration(duration), m_dwStart(GetTickCount()) {}

CPuppetEffectWnd::~CPuppetEffectWnd() {
  tk::DeleteTexture(m_pFrame);
  tk::DeleteTexture(m_pStrip);
}

// A parameter of 0 means the default of 500 ms. The result is null when memory runs out.
CCtrlBaseTag* CPuppetEffectWnd::CreateWithParam(std::uintptr_t duration) {
  return new (std::nothrow) CPuppetEffectWnd(duration != 0 ? static_cast<DWORD>(duration) : 500);
}

void CPuppetEffectWnd::OnCreate() {
  TRACE_SCOPE("CPuppetEffectWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  // Taken again here so that time spent between construction and creation does not shorten the
  // effect.
  m_dwStart = GetTickCount();
  m_pFrame = tk::NewTexture();
  tk::LoadTexture(m_pFrame, kInterfacePackage, 4389);
  m_pStrip = tk::NewTexture();
  tk::LoadTexture(m_pStrip, kInterfacePackage, 4390);
  // The frame picture gives the size; the world shows through it, so no panel behind.
  if (m_pFrame != nullptr && m_pFrame->GetWidth() > 0) {
    const POINT place = OpeningPlace(m_pFrame->GetWidth(), m_pFrame->GetHeight());
    ReSize(m_pFrame->GetWidth(), m_pFrame->GetHeight());
    Move(place.x, place.y);
  }
  PlayInterfaceSound(kEffectSound);
  SetEnable(false);
  m_dark.Push();
}

void CPuppetEffectWnd::SetPhase(int phase) {
  if (phase == 0 || phase == 1) m_nPhase = phase;
}

void CPuppetEffectWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// The strip crosses its full travel in the first 40% of the duration and then stands still: p is
// capped at 0.4, and 0.4 * 2.5 is 1. A strip 1506 wide has 1000 to travel, so with a duration of
// 1000 ms it is at 500 after 200 ms and at 1000 from 400 ms on. A strip no wider than the window
// part does not move.
int CPuppetEffectWnd::StripOffset(DWORD elapsed, DWORD duration, int width) {
  if (duration == 0 || width <= kStripWidth) return 0;
  const double p = std::min(static_cast<double>(elapsed) / duration, 0.4);
  return static_cast<int>(p * 2.5 * (width - kStripWidth));
}

void CPuppetEffectWnd::Draw() {
  CDarkenedWorld::Lit();
  CCtrlWindowS::Draw();
  CDarkenedWorld::Dark();
}

void CPuppetEffectWnd::OnDraw() {
  TRACE_SCOPE("CPuppetEffectWnd::OnDraw");
  const DWORD elapsed = GetTickCount() - m_dwStart;
  if (elapsed > m_dwDuration) {
    // The window goes on being drawn until the queued command is handled; the flag keeps later
    // draws from queueing it again.
    if (!m_bClosing) SelfFrameMsg(kCmd, 0, 0);
    m_bClosing = true;
    return;
  }
  if (m_nPhase == 0 && m_pStrip != nullptr && m_pStrip->GetWidth() > 0) {
    const int width = m_pStrip->GetWidth();
    const int height = m_pStrip->GetHeight();
    const int left = StripOffset(elapsed, m_dwDuration, width);
    const RECT source{left, 0, left + kStripWidth, height};
    // A strip taller than 129 is raised by half the excess to stay centred on the same band: a
    // height of 169 puts it at 120 instead of 140.
    tk::DrawTextureZoom(m_nScreenX + 28, m_nScreenY + 140 - (height - kStripHeight) / 2, m_pStrip, 1.0f, 1.0f, kWhite,
                        &source);
  } else if (m_nPhase == 1) {
    // The source edge runs from 1400 down to 0 over the duration, 700 at half time. The 64-bit
    // product cannot overflow for long durations, and the lower bound of 1 prevents a division by
    // zero.
    const int left = 1400 - static_cast<int>(1400LL * elapsed / std::max<DWORD>(m_dwDuration, 1));
    const RECT source{left, 0, left + kStripWidth, kStripHeight};
    for (int picture = 4393; picture <= 4397; ++picture) {
      if (ITexture* texture = tk::GetTex(kInterfacePackage, picture))
        tk::DrawTextureZoom(m_nScreenX + 28, m_nScreenY + 140, texture, 1.0f, 1.0f, kWhite, &source);
    }
    // Moves at 300 pixels per duration but stops at 120, reached after 40% of the time, or 200 ms
    // of 500.
    const int shift = std::min<int>(static_cast<int>(300LL * elapsed / std::max<DWORD>(m_dwDuration, 1)), 120);
    DrawTextureByNum(28 + shift, 140, 4398, kInterfacePackage, kWhite);
  }
  if (m_pFrame != nullptr) DrawTexture(0, 0, m_pFrame, kWhite);
}

// ---- Score table ----

int CPuppetScoreWnd::Points(int item, std::int32_t value) {
  // Every item but the time is its own score. For the time a shorter one earns more: 1799 seconds
  // give 1000 points and grade SS, 3000 give 699 and B, and from 14400 on it is 0 and D.
  if (item != 4) return value;
  if (value < 1800) return 1000;
  if (value < 2400) return 949;
  if (value < 3000) return 849;
  if (value < 3300) return 699;
  if (value < 3600) return 499;
  if (value < 14400) return 299;
  return 0;
}

// Bands include their low end and exclude their high end, so 300 is already a C and 1000 still an
// SS. Negative points or more than 1000 fall in no band and return a null letter, which OnDraw
// takes as nothing to draw.
CPuppetScoreWnd::Grade CPuppetScoreWnd::GradeOf(int points) {
  struct Band {
    int low;
    int high;
    Grade grade;
  };
  static constexpr Band kBands[] = {{0, 300, {"D", 4383}},   {300, 500, {"C", 4384}}, {500, 700, {"B", 4385}},
                                    {700, 800, {"A", 4386}}, {800, 950, {"S", 4387}}, {950, 1001, {"SS", 4388}}};
  for (const Band& band : kBands)
    if (points >= band.low && points < band.high) return band.grade;
  return Grade{nullptr, 0};
}

void CPuppetScoreWnd::OnCreate() {
  TRACE_SCOPE("CPuppetScoreWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(440, 300);
  SetCloseButton(410, 265, 404);
}

bool CPuppetScoreWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPuppetScoreWnd::Msg");
  if (code == kCmd && first == 3) {
    std::memset(m_values, 0, sizeof m_values);
    // The parameter carries the address of the body, which must hold at least 28 bytes, seven
    // 32-bit values. With a null address the values stay at the zeros just written.
    if (const auto* body = reinterpret_cast<const BYTE*>(second)) std::memcpy(m_values, body, kBodyBytes);
    SetClientRank();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPuppetScoreWnd::SetClientRank() {
  TRACE_SCOPE("CPuppetScoreWnd::SetClientRank");
  const CConfigData* config = Config();
  const bool halved = config != nullptr && config->m_nFrameControl == 2;
  for (int i = 0; i < kItems; ++i) {
    // Larger values take larger steps, so the count stays short: 1000 gives a step of 70 and is
    // reached in 15 draws. Under frame control 2 the step is 35 and it takes 29.
    m_steps[i] = m_values[i] / 50 + 50;
    if (halved) m_steps[i] /= 2;
    m_shown[i] = 0;
    m_grades[i] = GradeOf(Points(i, m_values[i]));
  }
}

void CPuppetScoreWnd::OnClickCloseButton() { RootWndMsg(kCmd, 1, 0); }

void CPuppetScoreWnd::OnDraw() {
  TRACE_SCOPE("CPuppetScoreWnd::OnDraw");
  for (int i = 0; i < kItems; ++i) {
    const int y = 28 + 37 * i;
    // The step is at least 1 and the target at least 0, so the count always reaches its end and a
    // negative value shows as 0.
    m_shown[i] = std::min(m_shown[i] + std::max(m_steps[i], 1), std::max(m_values[i], 0));
    char text[32] = {};
    if (i <= 2) {
      std::snprintf(text, sizeof text, "%d", m_shown[i]);
    } else if (i == 4) {
      const int s = m_shown[i];
      // Hours, minutes and seconds with blanks between them: 3725 becomes "01 02 05".
      std::snprintf(text, sizeof text, "%02d %02d %02d", s / 3600, s / 60 % 60, s % 60);
    }
    int x = kTextRight;
    // Characters are placed from the last to the first so that the text ends at 263 whatever its
    // length: in "42" the 2 stands at 246 and the 4 at 229. A blank draws nothing but still takes
    // its 17 pixels.
    for (int k = static_cast<int>(std::strlen(text)) - 1; k >= 0; --k, x -= kCharStep) {
      const BYTE c = static_cast<BYTE>(text[k]);
      if (c == ' ') continue;
      DrawTextureByNum(x - kCharStep, y, (c >= 'A' && c <= 'Z' ? kLetterBase : kDigitPictureBase) + c, kInterfacePackage, kWhite);
    }
    // A grade waits until its number has finished counting. Items 3 and 5 show neither number nor
    // grade, and item 6 shows a grade alone, at a place of its own.
    if (m_shown[i] < std::max(m_values[i], 0) || m_grades[i].letter == nullptr || i == 3 || i == 5) continue;
    if (i == 6) {
      DrawTextureByNum(143, 265, m_grades[i].texture, kInterfacePackage, kWhite);
    } else {
      DrawTextureByNum(348, y + 2, m_grades[i].texture, kInterfacePackage, kWhite);
    }
  }
}

// ---- The cartoon ----

CBUOUIntroduceWnd::CBUOUIntroduceWnd() { m_record = kSceneRecords[1]; }

// Covers every way of closing, so a scene's music does not outlast its window.
CBUOUIntroduceWnd::~CBUOUIntroduceWnd() { StopMusic(); }

void CBUOUIntroduceWnd::SetScene(int scene) {
  TRACE_SCOPE("CBUOUIntroduceWnd::SetScene");
  if (scene < 0 || scene >= kScenes) return;
  // The record and the state change together, while the frame number and the clock are left alone.
  // That suits the step from 13 to 14, as scene 14 is drawn from its animation and uses neither.
  m_record = kSceneRecords[scene];
  m_nScene = scene;
  m_nState = m_record.startState;
  if (scene != 14) return;
  // Emptied first so that choosing the scene again does not add the three frames twice.
  m_farewell.Clear();
  for (int effect = 3731; effect <= 3733; ++effect) m_farewell.AddFrame(static_cast<DWORD>(effect));
  m_farewell.SetMode(0);
}

void CBUOUIntroduceWnd::SetLock(int flag) {
  if (flag == 0 || flag == 1) m_bLock = flag == 1;
}

void CBUOUIntroduceWnd::OnCreate() {
  TRACE_SCOPE("CBUOUIntroduceWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  if (m_nWidth == 0) ReSize(500, 400);
  OnChangeFrame(0);
  m_nStep = 1;
  m_dwFrameStart = m_dwNow = GetTickCount();
  const int screen = tk::ScreenWidth();
  // For a 500 wide window on a 1024 screen this gives 262 + 75 + 30 = 367. A left scene takes the
  // same 105 off again and so ends up centred at 262; on other widths both shifts are 75.
  int x = (screen - m_nWidth) / 2 + 75 + (screen == 1024 ? 30 : 0);
  if (LeftScene(m_nScene)) x -= screen == 1024 ? 105 : 75;
  Move(x, m_nY);
  // The results are not used; asking now brings the loading forward from the first drawing.
  for (int picture = 4800; picture <= 4869; ++picture) tk::GetTex(kInterfacePackage, picture);
  if (m_nScene <= 2)
    for (int picture = 4930; picture <= 4989; ++picture) tk::GetTex(kInterfacePackage, picture);
  m_dark.Push();
}

void CBUOUIntroduceWnd::OnChangeFrame(int frame) {
  TRACE_SCOPE("CBUOUIntroduceWnd::OnChangeFrame");
  // Each new page starts held, so in click mode 2 one click releases one page only.
  m_bHold = true;
  if (m_nScene == 0) {
    if (frame == 0) {
      SetMusicOverride("buoudiary.ogg");
    } else if (frame <= 5) {
      char voice[32];
      std::snprintf(voice, sizeof voice, "diaryvoice_0%d.ogg", frame);
      PlayFileSound(voice, 500, 1);
    } else {
      ResumeMapMusic();
    }
  } else if (m_nScene == 13 && frame == 0) {
    SetMusicOverride("cwez.ogg");
  }
}

void CBUOUIntroduceWnd::StopMusic() {
  // Scene 14 starts no music itself but follows 13, whose music is still playing.
  if (m_nScene == 0 || m_nScene == 13 || m_nScene == 14) ResumeMapMusic();
}

void CBUOUIntroduceWnd::Close() {
  if (m_bClosing) return;
  m_bClosing = true;
  SelfFrameMsg(kCmd, 0, 0);
}

bool CBUOUIntroduceWnd::OnKeyDown(int high, WPARAM key) {
  if (key == VK_ESCAPE && m_nScene == 24 && m_bLock) {
    Close();
    return true;
  }
  return CCtrlWindowS::OnKeyDown(high, key);
}

bool CBUOUIntroduceWnd::OnLeftButtonDown(int x, int y) {
  if (m_nScene == 1 || m_bLock) return true;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CBUOUIntroduceWnd::OnLeftButtonUp(int x, int y) { return CCtrlWindowS::OnLeftButtonUp(x, y); }

bool CBUOUIntroduceWnd::OnRightButtonDown(int x, int y) {
  if (m_nScene == 1 || m_bLock) return true;
  return CCtrlWindowS::OnRightButtonDown(x, y);
}

bool CBUOUIntroduceWnd::OnRightButtonUp(int, int) {
  TRACE_SCOPE("CBUOUIntroduceWnd::OnRightButtonUp");
  if (m_record.clickMode == 1) return true;
  if (m_nScene == 20 && g_pGameControl != nullptr) g_pGameControl->SEND_Progress_Step(1000, nullptr, 0);
  // The click does not turn the page itself; it lifts the 2000 ms cap on the page's clock. With
  // pages of 5000 ms, one read for longer turns at the next draw, while one clicked after a second
  // stays until its 5 seconds are over.
  if (m_record.clickMode == 2) {
    m_bHold = false;
  } else {
    Close();
  }
  return true;
}

std::pair<std::string, std::string> CBUOUIntroduceWnd::TutorialLines(int page, bool locked) {
  if (page < 0 || page > 10) return {};
  // The last page has its own footer whether locked or not. Escape is offered only when locked,
  // the condition OnKeyDown tests.
  const char* footer = page == 10 ? "（右键结束）" : locked ? "（右键点击进入下一页或按ESC结束）" : "（右键点击进入下一页）";
  char second[256];
  std::snprintf(second, sizeof second, "%s%s", kTutorial[page][1], footer);
  return {kTutorial[page][0], second};
}

int CBUOUIntroduceWnd::PictureOf(int frame) const {
  int picture = m_record.firstTexture + frame;
  if (m_record.variant != 0 && (m_nScene == 6 || m_nScene == 19 || m_nScene == 23 || (m_nScene == 3 && frame == 5)))
    picture += OwnSex() * m_record.frameCount;
  // Later pairs follow the five base pictures 4756-4760. A last value of 2 adds 3, turning frames
  // 2 and 3 into 4761 and 4762; 3 adds 5 and gives 4763 and 4764. Up to 1 the base pictures stay.
  if (m_nScene == 13 && (frame == 2 || frame == 3) && s_nLastValue > 1) picture += 2 * s_nLastValue - 1;
  return picture;
}

void CBUOUIntroduceWnd::DrawPanel(const char* first, const char* second) {
  DrawTextureByNum(0, m_nHeight - 80, kPanelTexture, kInterfacePackage, kWhite);
  DrawString(20, m_nHeight - 60, first, kWhite, 0, 0, 1, 1);
  DrawString(20, m_nHeight - 40, second, kWhite, 0, 0, 1, 1);
}

void CBUOUIntroduceWnd::DrawFarewell() {
  const int screen = tk::ScreenWidth();
  const int y = screen == 1024 ? 128 : 64;
  // A false result is taken as the end of the animation, and only then is the goodbye sent.
  if (m_farewell.Draw((screen - kFarewellWidth) / 2, y)) return;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Pet_ByeBye(1);
  StopMusic();
  Close();
}

void CBUOUIntroduceWnd::NextAfterLastFrame() {
  switch (m_nScene) {
    case 0:
      m_nState = kClosing;
      // The closing state measures its own 8 seconds, so the clock starts again here.
      m_dwFrameStart = m_dwNow;
      break;
    case 1:
      if (g_pSelfData != nullptr) protocol::ShowOn(590, g_pSelfData->m_character.m_record.id);
      Close();
      break;
    case 13:
      SetScene(14);
      break;
    default:
      Close();
      break;
  }
}

void CBUOUIntroduceWnd::DrawPictures(DWORD t) {
  const int frame = std::min(m_nFrame, 15);
  const bool inCount = m_nFrame < m_record.frameCount;
  // Lengths count from the picture's own start, not from the scene's, because the clock is reset
  // at each page turn.
  const DWORD end = inCount ? m_record.frameEnds[frame] : kDefaultEnd;
  const DWORD fade = inCount ? kFadeTime : kDefaultFade;
  if (t > end) {
    m_nFrame += m_nStep;
    m_dwFrameStart = m_dwNow;
    if (m_nFrame >= m_record.frameCount) {
      NextAfterLastFrame();
      return;
    }
    OnChangeFrame(m_nFrame);
    return;
  }
  // Opaque until the fade begins, then falling to 0: with an end of 10000 and a fade of 2000,
  // alpha is 127 at 9000. The return above guarantees t <= end, so the unsigned subtraction cannot
  // wrap.
  const DWORD alpha = t + fade > end ? static_cast<DWORD>(255 * (end - t) / fade) : 255;
  DrawTextureByNum(0, m_record.offsetY, PictureOf(m_nFrame), kInterfacePackage, (alpha << 24) | 0xFFFFFF);
  const bool sparkle = m_nFrame == 0 && !InRange(m_nScene, 9, 12) && !InRange(m_nScene, 25, 27);
  if (sparkle) {
    // One step per 200 ms, standing at 10 from the second second on.
    m_nSparkle = std::min(static_cast<int>(t / 200), 10);
    DrawTextureByNum(0, 0, 4840 + m_nSparkle, kInterfacePackage, kWhite);
    DrawTextureByNum(320, 0, 4860 + m_nSparkle, kInterfacePackage, kWhite);
  }
  if (m_nScene == 4)
    DrawPanel("您可以尝试到太极平原西部—仙桃林（268,491）附近打小树精和矿工鼠",
              "也可以尝试到太极平原东部—蘑菇林（416,216）附近打钉耙猪");
  if (m_nScene == 24) {
    const auto lines = TutorialLines(m_nFrame, m_bLock);
    DrawZoomText(m_nScreenX + 20, m_nScreenY + m_nHeight - 50, lines.first.c_str(), kYellow, 1.2f);
    DrawZoomText(m_nScreenX + 20, m_nScreenY + m_nHeight - 28, lines.second.c_str(), kYellow, 1.2f);
  }
}

void CBUOUIntroduceWnd::Draw() {
  TRACE_SCOPE("CBUOUIntroduceWnd::Draw");
  CDarkenedWorld::Lit();
  CCtrlWindowS::Draw();
  // Read once per draw, so the elapsed time and any new frame start set below come from the same
  // moment.
  m_dwNow = GetTickCount();
  if (m_nScene == 14) {
    DrawFarewell();
  } else {
    DWORD t = m_dwNow - m_dwFrameStart;
    // The cap lies below the point where a 5000 ms page starts to fade, so a held page stays fully
    // visible.
    if (m_record.clickMode == 2 && m_bHold) t = std::min(t, kHeldTime);
    if (m_nState == kSpeech) {
      if (t < kPanelTime && m_nScene == 0)
        DrawPanel("我是艾美，公主的魔法导师，辛苦各位了，本次任务", "就是找回我们可爱的小公主，事情的起因还是要从这说起。。。");
      if (t < kPanelTime && (m_nScene == 3 || m_nScene == 18 || m_nScene == 20))
        DrawPanel("您好，欢迎来到晴岚国度。", "现在我来做向导，为您介绍一下这个美丽的晴岚世界。");
      // The picture slides in from x = 200, is at 150 after 1000 ms and rests at 0 from 4000 on.
      // Signed 64-bit arithmetic lets the difference go below zero before it is clamped.
      const int glide = static_cast<int>(std::max<long long>(0, 200 - static_cast<long long>(t) / 20));
      DrawTextureByNum(glide, m_record.offsetY, PictureOf(0), kInterfacePackage, kWhite);
      if (t >= kSpeechTime) {
        // The clock restarts so that the first picture gets its full length. The hint is switched
        // on only here, so scenes that begin with pictures do not show it.
        m_nState = kPictures;
        m_dwFrameStart = m_dwNow;
        m_bSkipHint = true;
      }
    } else if (m_nState == kPictures) {
      DrawPictures(t);
    } else if (m_nState == kClosing) {
      if (t >= 2000) DrawPanel("现在，各位已经来到布偶军团所占的落落群岛，", "公主的安全全靠各位了，事不宜迟，行动吧~~");
      if (t >= kSpeechTime) Close();
    }
    if (m_bSkipHint) DrawString(20, 8, kSkipHint, kYellow, 0, 0, 1, 1);
  }
  CDarkenedWorld::Dark();
}
