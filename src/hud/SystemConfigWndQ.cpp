/*
 * Runs a three-tab settings dialog on an edit copy of the running configuration. The constructor
 * makes the copy, OnCreate builds the controls of the current page, OnOK reads them back into the
 * copy, and the destructor hands both configurations to SaveSystemConfig. Destruction saves
 * whatever the copy holds, so Cancel works by leaving out OnOK, not by preventing the save. The
 * tint and the screen-saver value act at once while the dialog is open, which is why their opening
 * values are kept apart.
 */
#include "hud/SystemConfigWndQ.h"

#include <algorithm>

#include "core/ConfigData.h"
#include "core/HsvColor.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkServices.h"
#include "hud/HudRoot.h"
#include "hud/SystemConfigSave.h"
#include "hud/SystemWndQ.h"
#include "mainwnd/MsgBoxMgr.h"
#include "render/GraphicD3Dn.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CSystemConfigWndQ, CCtrlWindowS)
// The dialog opens beside the system menu that holds it: its remembered place is read relative
// to the menu.
WindowClassState CSystemConfigWndQ::s_classState{CSystemConfigWndQ::kBesideMenuX, 0, CSystemConfigWndQ::kSkin, true, 0, 0};

namespace {

constexpr int kConfigTabTypes[3] = {163, 164, 165};
constexpr int kConfigTabX = 18;
constexpr int kConfigTabY[3] = {22, 73, 124};
constexpr int kDefaultType = 162;
constexpr int kBottomY = 177;
constexpr int kDisplayModeType = 166;
constexpr int kWindowedType = 180;
constexpr int kTintMinusType = 88;
constexpr int kTintPlusType = 89;
constexpr int kSliderRange = 100;
constexpr int kSliderX = 50;
constexpr int kSliderWidth = 170;
constexpr int kSliderHeight = 20;
constexpr int kSliderThumbType = 338;
constexpr int kEnemyHpStatusBit = 8;
constexpr WORD kTintBase = 4004;

// The toggles of each tab: place in the table, position, button type.
enum GraphicToggle { kDisplayMode, kWindowed, kLightToggle, kWeatherToggle, kSmooth };
// Each tab's indices start again at 0 because the tabs share m_pToggles and only the open tab
// fills it: slot 0 is kDisplayMode, kSoundOn or kDropAlert.
enum SoundToggle { kSoundOn, kMusicOn };
enum GameToggle { kDropAlert, kSelfCursor, kEnemyHp, kNameShow };
enum SoundSlider { kSoundVolume, kMusicVolume };
// The same slot as kSoundVolume, so a use of this slider must also check that the game tab is
// open.
constexpr int kScrSaverSlider = 0;

// Both helpers dereference g_pGameData without a test, so it must be checked before they are
// reached.
CConfigData& Running() { return g_pGameData->GetConfig(); }
CConfigData& Edited() { return g_pGameData->GetEditConfig(); }

}  // namespace

CSystemConfigWndQ::CSystemConfigWndQ() {
  TRACE_SCOPE("CSystemConfigWndQ::CSystemConfigWndQ");
  m_nPageCount = 3;
  if (g_pGameData == nullptr) return;
  // A fresh copy at each opening replaces whatever an earlier dialog left in the edit
  // configuration.
  Edited() = Running();
  m_nScrSaverAtOpening = Running().m_nScrSaver;
  // Control colour 4 is the tint this dialog edits. The clamp keeps a stored value outside 0 to
  // kMaxTint from becoming the starting point of the plus and minus steps.
  m_nTintAtOpening = std::clamp(Running().GetControlColor(4), 0, kMaxTint);
  m_nTint = m_nTintAtOpening;
}

CSystemConfigWndQ::~CSystemConfigWndQ() {
  TRACE_SCOPE("CSystemConfigWndQ::~CSystemConfigWndQ");
  if (g_pGameData == nullptr) return;
  if (SaveSystemConfig(Running(), Edited(), m_nScrSaverAtOpening)) {
    // The question goes to the message-box manager, because this dialog is being destroyed and
    // can't hold the box itself.
    g_MsgBoxMgr.PopSimpleComfirm(kRestartText, kCmdRestartBox, 0, nullptr, false, tk::kOkButtonType, tk::kCancelButtonType);
  }
}

void CSystemConfigWndQ::OnCreate() {
  TRACE_SCOPE("CSystemConfigWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // A tab fills only some of these slots and null marks the rest, which ToggleValue, SliderValue
  // and OnDefault test for. The sound tab, for instance, has two toggles and no tint buttons.
  std::fill(std::begin(m_pToggles), std::end(m_pToggles), nullptr);
  std::fill(std::begin(m_pSliders), std::end(m_pSliders), nullptr);
  m_pTintMinus = m_pTintPlus = nullptr;
  // Must be set before the controls are built: IniGeneral disables the open tab's button by it,
  // and OnOK later uses it to decide which fields the toggles stand for.
  m_nTab = m_nCurPage;
  IniGeneral();
  if (g_pGameData == nullptr) return;
  switch (m_nTab) {
    case kGraphic: InitGraphic(); break;
    case kSound: InitSound(); break;
    default: InitGame(); break;
  }
}

void CSystemConfigWndQ::IniGeneral() {
  TRACE_SCOPE("CSystemConfigWndQ::IniGeneral");
  for (int tab = 0; tab < 3; ++tab) {
    m_pTabs[tab] = CCtrlButtonS::AddTo(this, kConfigTabX, kConfigTabY[tab], kConfigTabTypes[tab]);
    m_pTabs[tab]->SetEnable(tab != m_nTab);
  }
  m_pDefault = CCtrlButtonS::AddTo(this, 30, kBottomY, kDefaultType);
  m_pOk = CCtrlButtonS::AddTo(this, 95, kBottomY, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, 160, kBottomY, tk::kCancelButtonType);
}

CCtrlButtonS* CSystemConfigWndQ::AddToggle(int index, int x, int y, int buttonType, int value) {
  auto* button = new CCtrlButtonS();
  AddControl(button, -1);
  button->Create(this, x, y, buttonType, 2);
  // Every value but 0 shows as on, so a 2 looks the same as a 1 and ToggleValue reads it back as
  // 1.
  button->SetState(value != 0 ? 1 : 0);
  m_pToggles[index] = button;
  return button;
}

CCtrlScroll* CSystemConfigWndQ::AddSlider(int index, int x, int y, int width, int value) {
  auto* slider = new CCtrlScroll(kSliderThumbType);
  slider->m_bVertical = 0;
  AddControl(slider, -1);
  // The dialog's skin draws each slider's groove: the bar has no track picture of its own.
  slider->Create(this, x, y, width, kSliderHeight, 0);
  slider->SetRange(kSliderRange);
  slider->SetPos(value);
  m_pSliders[index] = slider;
  return slider;
}

int CSystemConfigWndQ::ToggleValue(int index) const {
  return m_pToggles[index] != nullptr && m_pToggles[index]->m_nState != 0 ? 1 : 0;
}

int CSystemConfigWndQ::SliderValue(int index) const {
  return m_pSliders[index] != nullptr ? m_pSliders[index]->GetPos() : 0;
}

void CSystemConfigWndQ::InitGraphic() {
  TRACE_SCOPE("CSystemConfigWndQ::InitGraphic");
  const CConfigData& edit = Edited();
  AddToggle(kDisplayMode, 133, 28, kDisplayModeType, edit.m_b1024);
  AddToggle(kWindowed, 133, 52, kWindowedType, edit.m_bWindowed);
  AddToggle(kLightToggle, 162, 75, tk::kCheckBoxType, edit.m_nLight);
  AddToggle(kWeatherToggle, 162, 99, tk::kCheckBoxType, edit.m_nWeather);
  AddToggle(kSmooth, 162, 123, tk::kCheckBoxType, edit.m_nFrameControl == kSmoothSetting);
  m_pTintMinus = CCtrlButtonS::AddTo(this, 135, 153, kTintMinusType);
  m_pTintPlus = CCtrlButtonS::AddTo(this, 205, 153, kTintPlusType);
  ShowTint(m_nTint);
}

void CSystemConfigWndQ::InitSound() {
  TRACE_SCOPE("CSystemConfigWndQ::InitSound");
  const CConfigData& edit = Edited();
  AddToggle(kSoundOn, 180, 45, tk::kCheckBoxType, edit.m_bSound);
  AddSlider(kSoundVolume, kSliderX, 76, kSliderWidth, edit.m_nSoundVol);
  AddToggle(kMusicOn, 180, 108, tk::kCheckBoxType, edit.m_bMusicOn);
  AddSlider(kMusicVolume, kSliderX, 140, kSliderWidth, edit.m_nMusicVol);
}

void CSystemConfigWndQ::InitGame() {
  TRACE_SCOPE("CSystemConfigWndQ::InitGame");
  const CConfigData& edit = Edited();
  AddToggle(kDropAlert, 188, 28, tk::kCheckBoxType, edit.m_bDropGoodAlert);
  AddToggle(kSelfCursor, 188, 52, tk::kCheckBoxType, edit.m_nSelfCursor);
  // While this status bit is off, the box is shown unticked and disabled whatever the setting
  // says, and OnOK then reads it as 0.
  const bool enemyHpAllowed = TalkStatusOn(kEnemyHpStatusBit);
  CCtrlButtonS* enemyHp = AddToggle(kEnemyHp, 188, 77, tk::kCheckBoxType, enemyHpAllowed ? edit.m_bShowEnemyHP : 0);
  enemyHp->SetEnable(enemyHpAllowed);
  AddToggle(kNameShow, 188, 100, tk::kCheckBoxType, edit.m_nNameShow);
  // Starts from the running value, unlike the other controls, because dragging this slider changes
  // the running value directly.
  AddSlider(kScrSaverSlider, kSliderX, 145, kSliderWidth, Running().m_nScrSaver);
}

// Reads only the open tab, since the controls of the others don't exist. Msg calls it before each
// change of tab, so the copy gathers the values of all tabs visited. Nothing is written to the
// file here; that waits for the destructor.
void CSystemConfigWndQ::OnOK() {
  TRACE_SCOPE("CSystemConfigWndQ::OnOK");
  if (g_pGameData == nullptr) return;
  CConfigData& edit = Edited();
  switch (m_nTab) {
    case kGraphic:
      edit.m_b1024 = static_cast<BYTE>(ToggleValue(kDisplayMode));
      edit.m_bWindowed = static_cast<BYTE>(ToggleValue(kWindowed));
      edit.m_nLight = ToggleValue(kLightToggle);
      edit.m_nWeather = ToggleValue(kWeatherToggle);
      // Only two values can come out: ticked gives 2 and unticked gives 0, so a former 1 becomes
      // 0.
      edit.m_nFrameControl = ToggleValue(kSmooth) != 0 ? kSmoothSetting : 0;
      break;
    case kSound:
      edit.m_bSound = static_cast<BYTE>(ToggleValue(kSoundOn));
      edit.m_nSoundVol = SliderValue(kSoundVolume);
      edit.m_bMusicOn = static_cast<BYTE>(ToggleValue(kMusicOn));
      edit.m_nMusicVol = SliderValue(kMusicVolume);
      break;
    case kGame:
      edit.m_bDropGoodAlert = static_cast<BYTE>(ToggleValue(kDropAlert));
      edit.m_nSelfCursor = ToggleValue(kSelfCursor);
      edit.m_bShowEnemyHP = static_cast<BYTE>(ToggleValue(kEnemyHp));
      edit.m_nNameShow = ToggleValue(kNameShow);
      edit.m_nScrSaver = SliderValue(kScrSaverSlider);
      break;
    default:
      break;
  }
}

// Changes the open tab's controls and not the edit copy, which follows at the next OnOK. The tint
// keeps its value.
void CSystemConfigWndQ::OnDefault() {
  TRACE_SCOPE("CSystemConfigWndQ::OnDefault");
  struct Default {
    int tab;
    int toggle;
    int value;
  };
  // The tab has to be checked with the slot, because slots repeat between tabs: without it, the
  // kDropAlert entry would also set kDisplayMode, as both are slot 0.
  static constexpr Default kToggleDefaults[] = {
      {kGraphic, kDisplayMode, 1}, {kGraphic, kWindowed, 0},   {kGraphic, kLightToggle, 1},   {kGraphic, kWeatherToggle, 0},
      {kGraphic, kSmooth, 0},      {kSound, kSoundOn, 1},      {kSound, kMusicOn, 1},   {kGame, kDropAlert, 1},
      {kGame, kSelfCursor, 1},     {kGame, kEnemyHp, 1},       {kGame, kNameShow, 1}};
  for (const Default& entry : kToggleDefaults) {
    CCtrlButtonS* toggle = m_pToggles[entry.toggle];
    // A disabled toggle is passed over, so the enemy HP box stays off while the status bit forbids
    // it.
    if (entry.tab == m_nTab && toggle != nullptr && toggle->m_bEnable != 0) toggle->SetState(entry.value);
  }
  constexpr int kVolumeDefault = 80;
  constexpr int kScrSaverDefault = 100;
  if (m_nTab == kSound) {
    for (CCtrlScroll* slider : m_pSliders)
      if (slider != nullptr) slider->SetPos(kVolumeDefault);
  } else if (m_nTab == kGame && m_pSliders[kScrSaverSlider] != nullptr) {
    m_pSliders[kScrSaverSlider]->SetPos(kScrSaverDefault);
    // Matches what dragging the slider does in Msg, so the running value agrees with the slider
    // straight away.
    if (g_pGameData != nullptr) Running().m_nScrSaver = kScrSaverDefault;
  }
}

void CSystemConfigWndQ::ShowTint(int tint) {
  m_nTint = std::clamp(tint, 0, kMaxTint);
  // Tint 0 is the base colour itself, and the palette is counted from the next one: tint 1 reads
  // entry 0.
  const WORD colour = m_nTint == 0 ? kTintBase : GetPaletteColor(m_nTint - 1, kTintBase);
  CHsvColor swatch;
  // Keeps the three 4-bit channels and sets the top four bits: the base 4004 is 0x0FA4 and becomes
  // 0xFFA4.
  swatch.SetRGB444(static_cast<WORD>((colour & 0x0FFF) | 0xF000));
  m_dwSwatch = swatch.GetARGB();
}

// The renderer recolours the interface pictures marked for it as it next draws them: the
// preview reloads no picture.
void CSystemConfigWndQ::PreviewTint(int tint) {
  if (g_pGameData != nullptr) Running().SetCurColor(tint);
  if (g_pGraphic != nullptr) g_pGraphic->SetColorScheme(tint);
}

void CSystemConfigWndQ::SetTint(int tint) {
  TRACE_SCOPE("CSystemConfigWndQ::SetTint");
  // Clamps first, and the clamped m_nTint is what gets stored and previewed below. Minus at tint 0
  // asks for -1 and stays at 0.
  ShowTint(tint);
  if (g_pGameData == nullptr) return;
  Edited().SetControlColor(4, m_nTint);
  PreviewTint(m_nTint);
}

// The dialog doesn't delete itself; it asks the root window to close the system menu's child.
void CSystemConfigWndQ::Close() { RootWndMsg(CSystemWndQ::kCmdSystemChild, CSystemWndQ::kCloseChild, 0); }

// The open tab's changes are dropped and the tint preview goes back to the saved tint; the
// brightness returns to what the edit copy holds. The tabs the player left before keep what was
// taken from them, and closing saves those.
void CSystemConfigWndQ::Cancel() {
  TRACE_SCOPE("CSystemConfigWndQ::Cancel");
  if (g_pGameData != nullptr) {
    Edited().SetControlColor(4, m_nTintAtOpening);
    PreviewTint(m_nTintAtOpening);
    // Opened at 60 and dragged to 90, the value returns to 60. If the player changed tabs after
    // dragging, OnOK has already put 90 into the copy, and 90 stays.
    Running().m_nScrSaver = Edited().m_nScrSaver;
  }
  // Comes last because the destructor saves from both configurations, which must hold the restored
  // values by then.
  Close();
}

bool CSystemConfigWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSystemConfigWndQ::Msg");
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    for (int tab = 0; tab < 3; ++tab) {
      if (sender != nullptr && sender == m_pTabs[tab]) {
        // The values must be read before the switch, while the old tab's toggles and sliders are
        // still in their slots.
        OnOK();
        SwitchToPage(tab);
        return true;
      }
    }
    if (sender != nullptr && sender == m_pDefault) {
      OnDefault();
      return true;
    }
    if (sender != nullptr && sender == m_pOk) {
      OnOK();
      Close();
      return true;
    }
    if (sender != nullptr && sender == m_pCancel) {
      Cancel();
      return true;
    }
    // Both tint buttons are null outside the graphic tab, so without the test a null sender would
    // match them and change the tint.
    if (sender != nullptr && (sender == m_pTintMinus || sender == m_pTintPlus)) {
      SetTint(m_nTint + (sender == m_pTintPlus ? 1 : -1));
      return true;
    }
  } else if (code == kNtScrollPos && m_nTab == kGame && ParamCtrl(second) == m_pSliders[kScrSaverSlider]) {
    // Takes effect during the drag, without waiting for OK; the edit copy keeps its old value,
    // which Cancel uses to go back.
    if (g_pGameData != nullptr) Running().m_nScrSaver = static_cast<int>(first);
    return true;
  } else if (code == kCmdDropAlert && first == 0 && m_nTab == kGame) {
    // Only the tick follows this command; the edit copy takes it over at the next OnOK.
    if (m_pToggles[kDropAlert] != nullptr) m_pToggles[kDropAlert]->SetState(second != 0 ? 1 : 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CSystemConfigWndQ::Draw() {
  TRACE_SCOPE("CSystemConfigWndQ::Draw");
  CCtrlWindowS::Draw();
  // The swatch belongs to the graphic tab and is filled after the base has drawn, so it lies on
  // top of the skin. A hidden or folded dialog must not leave it on the screen.
  if (m_nTab != kGraphic || m_bShow == 0 || IsFolded()) return;
  tk::FillRect(m_dwSwatch, m_nScreenX + kSwatch.left, m_nScreenY + kSwatch.top, m_nScreenX + kSwatch.right,
               m_nScreenY + kSwatch.bottom);
}
