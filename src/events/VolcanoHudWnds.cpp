/*
 * Both windows hold almost no game state of their own: each draw reads g_VolcanoIslandMgr afresh,
 * so gauges, count-downs and pictures follow the server without a message. Messages serve only
 * what a draw does not renew, namely the soul-gem tips and the start of the wizard's flash.
 * Pictures are fetched by number and may not be there yet, so both windows start at a size worked
 * out from constants and grow once a texture can be had. Clicks on the monitor's hot spots go out
 * through g_pControl as toggle messages carrying a dialog's command id.
 */
#include "events/VolcanoHudWnds.h"

#include <algorithm>
#include <cstdio>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/ItemPrompt.h"
#include "items/CtrlTemplateIcon.h"
#include "items/MagicCrystalWnd.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CVolcanoIslandMonWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CVolcanoIslandMonWnd, 0)
IMPLEMENT_TAGCLASS(CVolcanoWizardWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CVolcanoWizardWnd, 0)

namespace {

constexpr DWORD kCoverColour = 0xD0808080;
constexpr int kAltarAnimation = 3946;
constexpr int kWaveSound = 40;
constexpr int kCmdSoulBall = 4410;
constexpr int kCmdAltarClosed = 4412;
constexpr int kCmdAltarOpen = 4413;
constexpr int kCmdPubExp = 4416;
constexpr int kToggle = 2;

struct HotSpot {
  int x;
  int y;
  int width;
  int height;
};
// The order is fixed: OnCreate, Msg and OnDraw use index 0 for the soul gem, 1 for the altar and 2
// for the coin. Together the spots reach to x 292 (247 + 45) and y 75 (30 + 45), which becomes the
// monitor's first size.
constexpr HotSpot kHotSpots[CVolcanoIslandMonWnd::kButtons] = {{8, 8, 46, 56}, {64, 30, 38, 45}, {247, 30, 45, 45}};

// A missing texture counts as height 0, which makes the gauge and cover heights 0 as well, so
// DrawLowerPart then draws nothing.
int PictureHeight(int picture) {
  ITexture* texture = tk::GetTex(kInterfacePackage, picture);
  return texture != nullptr ? texture->GetHeight() : 0;
}

// The window grown to hold a picture drawn at a window point, as the picture arrives.
void GrowToHold(CControl& window, int picture, int x, int y) {
  ITexture* texture = tk::GetTex(kInterfacePackage, picture);
  if (texture == nullptr) return;
  // The maximum with the present size means the window only ever grows here. The comparison below
  // skips ReSize once the picture fits, so this can be called on every draw.
  const int width = std::max(window.m_nWidth, x + texture->GetWidth());
  const int height = std::max(window.m_nHeight, y + texture->GetHeight());
  if (width != window.m_nWidth || height != window.m_nHeight) window.ReSize(width, height);
}

// The wizard window begins at the magic gauge, which stands 20 pixels left of the wizard: the
// wizard and the map header lie that far in, and the gauge's tip lies inside the window.
constexpr int kWizardX = 20;
constexpr POINT kHeaderText{kWizardX + 6, 122};
constexpr POINT kHeaderBack{kWizardX + 88, 142};
constexpr int kHeaderTextHeight = 14;
// The header's back: its own picture while the server's hour is daylight.
constexpr int kHeaderBackPicture = 3207;
constexpr int kDaylightHeaderBackPicture = 3206;

// The lower `shown` rows of a picture at a window point whose picture fills `height` rows.
void DrawLowerPart(CControl& window, int x, int y, int picture, int shown, DWORD colour) {
  ITexture* texture = tk::GetTex(kInterfacePackage, picture);
  if (texture == nullptr || shown <= 0) return;
  const int height = texture->GetHeight();
  // The source rectangle and the target move down by the same number of rows, which keeps the
  // picture's bottom edge in place. With 40 rows and shown 10, rows 30 to 40 are drawn 30 pixels
  // below y. The caller must keep shown within the picture's height, or the source would begin
  // above row 0.
  const RECT source{0, height - shown, texture->GetWidth(), height};
  tk::DrawTextureZoom(window.m_nScreenX + x, window.m_nScreenY + y + height - shown, texture, 1.0f, 1.0f, colour,
                      &source);
}

}  // namespace

// ---- Monitor ----

void CVolcanoIslandMonWnd::OnCreate() {
  TRACE_SCOPE("CVolcanoIslandMonWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  int right = 0;
  int bottom = 0;
  for (int i = 0; i < kButtons; ++i) {
    const HotSpot& spot = kHotSpots[i];
    m_pButtons[i] = CCtrlButtonS::AddHotSpot(this, spot.x, spot.y, spot.width, spot.height);
    right = std::max(right, spot.x + spot.width);
    bottom = std::max(bottom, spot.y + spot.height);
  }
  m_pCoin = new CCtrlTemplateIcon;
  AddControl(m_pCoin, -1);
  // The icon shares the third hot spot's corner, but a click is answered through that hot spot in
  // Msg, not through the icon.
  m_pCoin->Create(this, kHotSpots[2].x, kHotSpots[2].y, kTemplatePack, 0);
  m_pCoin->ReSize(52, 52);
  m_pCoin->m_nTemplate = kReviveCoin;
  m_pCoin->SetEnable(false);
  // The hot spots' extent until the frame picture arrives; the frame then sets the height.
  ReSize(right, bottom);
  m_altar.AddFrame(kAltarAnimation);
  m_altar.SetMode(1);
  RefreshTips();
}

// Puts the stored experience into the tips of the first two hot spots. It runs at creation and
// again on wparam 6, which ParseProperty sends after a packet that changed an experience or
// capacity value. The null checks allow for a call before the buttons exist.
void CVolcanoIslandMonWnd::RefreshTips() {
  TRACE_SCOPE("CVolcanoIslandMonWnd::RefreshTips");
  char tip[256];
  std::snprintf(tip, sizeof tip, "%s\n已储存经验 %u", "吸收怪物灵魂获得经验的神奇道具\n点击查看聚魂宝石内的相关信息",
                g_VolcanoIslandMgr.m_dwPersonalExp);
  if (m_pButtons[0] != nullptr) m_pButtons[0]->SetTips(tip);
  std::snprintf(tip, sizeof tip, "%s\n已储存经验 %u", "在远古祭坛中吸收怪物灵魂的神奇道具\n点击查看聚魂宝石内的相关信息",
                g_VolcanoIslandMgr.m_dwAltarExp);
  if (m_pButtons[1] != nullptr) m_pButtons[1]->SetTips(tip);
}

// Sends the toggle with the button's centre as the dialog's anchor, y in the upper bits and x in
// the lower 16. A centre at (131, 86) gives 86 * 65536 + 131 = 5636227. A non-zero extra takes the
// place of the point, so the receiver then gets no position.
void CVolcanoIslandMonWnd::ToggleAt(int id, const CControl* button, LPARAM extra) const {
  const int x = button->m_nScreenX + button->m_nWidth / 2;
  const int y = button->m_nScreenY + button->m_nHeight / 2;
  if (g_pControl != nullptr)
    g_pControl->Msg(id, kToggle, extra != 0 ? extra : (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF));
}

bool CVolcanoIslandMonWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CVolcanoIslandMonWnd::Msg");
  if (code == kId && first == 6) {
    RefreshTips();
    return true;
  }
  if (code == kNtClicked) {
    const CControl* sender = ParamCtrl(second);
    const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
    // The null test comes first because a hot spot that was not created is null too and would
    // otherwise match a missing sender.
    if (sender != nullptr && sender == m_pButtons[0]) {
      ToggleAt(kCmdSoulBall, sender);
      return true;
    }
    if (sender != nullptr && sender == m_pButtons[1]) {
      // Flag 6 outranks the altar's state: while it is set the experience dialog opens, whether
      // the altar is open or closed.
      const int id = island.VolcanoStateFlag6() ? kCmdPubExp : island.IsAltarOpen() ? kCmdAltarOpen : kCmdAltarClosed;
      ToggleAt(id, sender);
      return true;
    }
    if (sender != nullptr && sender == m_pButtons[2]) {
      // The prompt copies the record when it opens.
      const ItemPromptRecord offer(kReviveCoin, 0, 0, "");
      ToggleAt(kCmdAutoSaleWnd, sender, reinterpret_cast<LPARAM>(&offer));
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// Value 250 of capacity 1000 on a 60-row picture gives 15 rows. A value above the capacity fills
// the picture and no further, and capacity 0, as before the first packet, gives 0 instead of a
// division by zero. The product is taken in 64 bits because 100,000,000 * 60 would already
// overflow 32.
int CVolcanoIslandMonWnd::GaugeHeight(std::uint32_t value, std::uint32_t capacity, int height) {
  if (capacity == 0) return 0;
  const std::uint64_t clamped = std::min(value, capacity);
  return static_cast<int>(clamped * static_cast<std::uint64_t>(height) / capacity);
}

// 125 seconds are shown as 2 minutes 5 seconds. Mode 1 names two waves, the beaten one (wave - 1)
// and the coming one, while mode 2 ignores the wave.
std::vector<std::string> CVolcanoIslandMonWnd::CountDownLines(int mode, int wave, int seconds) {
  const int m = seconds / 60;
  const int s = seconds % 60;
  switch (mode) {
    case 0: return {Fmt("离第%d波怪物进攻还有：%d分%d秒", wave, m, s)};
    case 1:
      return {Fmt("第%d波怪物被消灭后黑暗巫师加快了召唤速度", wave - 1),
              Fmt("离第%d波怪物进攻还有：%d分%d秒", wave, m, s)};
    case 2: return {"黑暗巫师正聚集魔力关闭祭坛", Fmt("离黑暗巫师聚集足够魔力还有：%d分%d秒", m, s)};
    default: return {};
  }
}

void CVolcanoIslandMonWnd::DrawGauge(const CControl* button, int picture, std::uint32_t value, std::uint32_t capacity) {
  DrawLowerPart(*this, button->m_nX, button->m_nY, picture, GaugeHeight(value, capacity, PictureHeight(picture)), kWhite);
}

void CVolcanoIslandMonWnd::OnDraw() {
  TRACE_SCOPE("CVolcanoIslandMonWnd::OnDraw");
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  const CControl* soul = m_pButtons[0];
  const CControl* altar = m_pButtons[1];
  // The hot spots and the coin icon supply the drawing positions below, so nothing is drawn until
  // all of them exist.
  if (soul == nullptr || altar == nullptr || m_pCoin == nullptr) return;
  DrawGauge(soul, 7706, island.m_dwPersonalExp, island.m_dwPersonalCapacity);
  DrawGauge(altar, 7707, island.m_dwAltarExp, island.m_dwAltarCapacity);
  const bool open = island.IsAltarOpen();
  // IsAltarOpen is also false while the period is 0, so the second test is what keeps the division
  // below from dividing by zero.
  if (!open && island.m_dwAltarClosedPeriod != 0) {
    // The cover's height is the share of the closed period still to run: 30 of 120 seconds on a
    // 40-row picture leaves 10 rows. The cap on the next line is needed because the delay and the
    // period arrive as separate values, and the delay may be the larger.
    const long long shown = static_cast<long long>(island.GetRemainSeconds(0)) * PictureHeight(7709) /
                            island.m_dwAltarClosedPeriod;
    DrawLowerPart(*this, altar->m_nX, altar->m_nY, 7709, static_cast<int>(std::min<long long>(shown, PictureHeight(7709))),
                  kCoverColour);
  }
  if (island.VolcanoStateFlag5() && !island.VolcanoStateFlag6() && open)
    m_altar.Draw(m_nScreenX + altar->m_nX - 45, m_nScreenY + altar->m_nY - 40);
  DrawWndTextCentred(*this, 80, 10, open ? "已开放" : "未开放", kGreen);
  // The frame is drawn after the gauges, the cover and the altar animation, so it lies on top of
  // them.
  DrawTextureByNum(0, 0, 7705, kInterfacePackage, kWhite);
  GrowToHold(*this, 7705, 0, 0);
  // Zero stands both for a count-down that never arrived and for one that has run out, and no
  // lines are drawn in either case. Two lines land at y 77 and 91.
  if (const int seconds = island.GetRemainSeconds(2); seconds != 0) {
    int y = 77;
    for (const std::string& line : CountDownLines(island.m_byCountDownMode, island.m_byWave, seconds)) {
      DrawWndTextCentred(*this, 247, y, line.c_str(), kGreen);
      y += 14;
    }
  }
  DrawTextureByNum(m_pCoin->m_nX + 48, m_pCoin->m_nY + 20, 7318, kInterfacePackage, kWhite);
  DrawZoomNumber(m_nScreenX + m_pCoin->m_nX + 77, m_nScreenY + m_pCoin->m_nY + 20, 1.0f, 1.0f, island.m_nReviveCoins);
}

// ---- Wizard ----

void CVolcanoWizardWnd::OnCreate() {
  TRACE_SCOPE("CVolcanoWizardWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // A button without a picture of its own, as the monitor's hot spots: it takes the pointer, so
  // its tip shows over the gauge.
  m_pTip = new CCtrlButtonS;
  AddControl(m_pTip, -1);
  // Created with no size. OnDraw gives it the gauge picture's size once that texture is there.
  m_pTip->Create(this, 0, 0, 0, 0, kStyleNoBack, kWhite, nullptr);
  m_pTip->SetTips("黑暗巫师的魔力，魔力耗尽\n后黑暗巫师就会逃跑。");
  m_pTip->SetShow(false);  // shown with the gauge
  // This makes 108 by 136 pixels, enough for the header's text row until GrowToHold sees the
  // pictures.
  ReSize(kHeaderBack.x, kHeaderText.y + kHeaderTextHeight);
}

bool CVolcanoWizardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CVolcanoWizardWnd::Msg");
  if (code == kId && first == 6) {
    // A new wave flashes and sounds only in count-down mode 0. In the other modes the message is
    // still consumed, without effect.
    if (g_VolcanoIslandMgr.m_byCountDownMode == 0) {
      m_dwFlashStart = GetTickCount();
      PlayInterfaceSound(kWaveSound);
    }
    return true;
  }
  if (code == kId && first == 7) return true;
  return CCtrlWindowSAuto::Msg(code, first, second);
}

int CVolcanoWizardWnd::WizardPicture(int wave) {
  // Waves outside 4 to 10, including 0 for no wave, share one picture. Sorting out waves above 10
  // here ensures that the sum at the end sees only 8 to 10.
  if (wave <= 3 || wave > 10) return 7713;
  if (wave <= 5) return 7714;
  if (wave <= 7) return 7715;
  return 7708 + wave;  // 8 → 7716, 9 → 7717, 10 → 7718
}

void CVolcanoWizardWnd::OnDraw() {
  TRACE_SCOPE("CVolcanoWizardWnd::OnDraw");
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  if (g_pGameData != nullptr && g_pSelfData != nullptr && !g_pGameData->GetMapName().empty() &&
      g_pSelfData->m_character.GetTileX() >= 0) {
    const std::string label = g_pGameData->GetMapName() + " ";
    DrawString(kHeaderText.x, kHeaderText.y, label.c_str(), GamePalette(0), 0, 0, 0, 1);
    const std::string tile = Fmt("%d:%d", g_pSelfData->m_character.GetTileX(), g_pSelfData->m_character.GetTileY());
    // The coordinates start where the map name and its trailing space end, so the two differently
    // coloured strings read as one line.
    DrawString(kHeaderText.x + STRLEN(label.c_str(), 1), kHeaderText.y, tile.c_str(), GamePalette(251), 0, 0, 0, 1);
  }
  const bool daylight = g_pGameData != nullptr && g_pGameData->IsDaylight();
  const int headerBack = daylight ? kDaylightHeaderBackPicture : kHeaderBackPicture;
  DrawTextureByNum(kHeaderBack.x, kHeaderBack.y, headerBack, kInterfacePackage, kWhite);
  GrowToHold(*this, headerBack, kHeaderBack.x, kHeaderBack.y);
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
  // 512 ms. A start of 0 means that no flash is running.
  if (m_dwFlashStart != 0 && GetTickCount() - m_dwFlashStart >= kFlashTime) m_dwFlashStart = 0;
  const int wizard = m_dwFlashStart != 0 ? 7712 : WizardPicture(island.m_byWave);
  DrawTextureByNum(kWizardX, 0, wizard, kInterfacePackage, kWhite);
  GrowToHold(*this, wizard, kWizardX, 0);
  if (m_pTip == nullptr) return;
  m_pTip->SetShow(island.m_byWizardMagic != 0);
  if (island.m_byWizardMagic == 0) return;
  // The picture follows from how far the magic exceeds the wave: magic 5 in wave 3 gives 7722.
  // Without the test, a magic one below the wave would select 7719, the gauge's own frame, and
  // lower values unrelated pictures.
  if (island.m_byWizardMagic >= island.m_byWave)
    DrawTextureByNum(0, 0, 7720 + island.m_byWizardMagic - island.m_byWave, kInterfacePackage, kWhite);
  DrawTextureByNum(0, 0, 7719, kInterfacePackage, kWhite);
  GrowToHold(*this, 7719, 0, 0);
  if (ITexture* gauge = tk::GetTex(kInterfacePackage, 7719)) m_pTip->ReSize(gauge->GetWidth(), gauge->GetHeight());
}
