#include "events/AltarRewardWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/SelfFrameMsg.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/GameData.h"
#include "items/CtrlTemplateIcon.h"
#include "items/MagicCrystalWnd.h"
#include "items/WindowText.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CAltarGetRewardWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CAltarGetRewardWnd, 0)
IMPLEMENT_TAGCLASS(CUseLuckyWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CUseLuckyWnd, 0)

namespace {

constexpr int kDigitBase = 4282;
constexpr int kCountBase = 7271;
constexpr int kTickSound = 17;
constexpr int kRebirthOp = 6;
constexpr int kCmdLucky = 4426;
constexpr int kIconX = 236;
constexpr int kIconY[3] = {64, 101, 138};

struct BagRect {
  int left;
  int top;
  int right;
  int bottom;
};

BagRect BagRectOf(int i) {
  const int left = i % 2 == 0 ? 352 : 404;
  const int top = 57 + 58 * (i / 2);
  return {left, top, left + 48, top + 47};
}

void SendChoice(int bag, int mode) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Rebirth_Drug(kRebirthOp, bag, mode);
}

// The seconds of the choice: digit pictures 25 pixels apart, "9" for any character above it.
void DrawSeconds(CControl& window, int x, int y, int seconds) {
  for (const char c : std::to_string(seconds)) {
    window.DrawTextureByNum(x, y, kDigitBase + std::min<BYTE>(static_cast<BYTE>(c), '9'), kInterfacePackage, kWhite);
    x += 25;
  }
}

}  // namespace

int PickRandomBag(const CVolcanoIslandMgr& island, int start) {
  static constexpr int kSums[10] = {0, 1, 3, 6, 10, 15, 21, 28, 36, 45};
  for (const int sum : kSums) {
    const int candidate = (start + sum) % 10;
    if (!island.IsBagOpened(candidate + 1)) return candidate + 1;
  }
  for (int bag = 1; bag <= CVolcanoIslandMgr::kBagCount; ++bag)
    if (!island.IsBagOpened(bag)) return bag;
  return 0;
}

// ---- Reward window ----

CAltarGetRewardWnd::CAltarGetRewardWnd() : m_dwOpened(GetTickCount()) {}

CAltarGetRewardWnd::~CAltarGetRewardWnd() { g_VolcanoIslandMgr.Reset(); }

void CAltarGetRewardWnd::OnCreate() {
  TRACE_SCOPE("CAltarGetRewardWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  if (m_nWidth == 0) TakeCodeSize(468, 340);
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  static_assert(sizeof(LooksRecord) <= sizeof island.m_chooserLooks);
  std::memcpy(&m_looks, island.m_chooserLooks, sizeof m_looks);
  m_avatar.SetLooks(&m_looks, island.m_byChooserBody, island.m_byChooserSecond, 0, 4, 0, 0);
  for (int i = 0; i < 3; ++i) {
    auto* icon = new CCtrlTemplateIcon;
    AddControl(icon, -1);
    icon->Create(this, kIconX, kIconY[i], kTemplatePack, 0);
    icon->ReSize(52, 52);
    icon->SetScale(0.8f);
    icon->SetEnable(false);
    m_pIcons[i] = icon;
  }
  for (CFrameAnim& anim : m_anims) anim.Clear();
}

int CAltarGetRewardWnd::BagAt(int x, int y) {
  for (int i = 0; i < CVolcanoIslandMgr::kBagCount; ++i) {
    const BagRect r = BagRectOf(i);
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return i + 1;
  }
  return 0;
}

bool CAltarGetRewardWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CAltarGetRewardWnd::OnLeftButtonUp");
  CCtrlWindowSAuto::OnLeftButtonUp(x, y);  // the window lets go of the press (and of a drag)
  if (!m_bPicking || m_bPicked) return true;
  const int bag = BagAt(x, y);
  if (bag == 0 || g_VolcanoIslandMgr.IsBagOpened(bag)) return true;
  g_VolcanoIslandMgr.m_byChosenBag = static_cast<BYTE>(bag);
  SelfFrameMsg(kCmdLucky, 1, 0);
  m_bPicking = false;
  m_bPicked = true;
  return true;
}

bool CAltarGetRewardWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked) return true;
  return CCtrlWindowSAuto::Msg(code, first, second);
}

bool CAltarGetRewardWnd::OwnIsChooser() const { return g_VolcanoIslandMgr.m_strChooser == LoginCharName(); }

void CAltarGetRewardWnd::DrawChoiceCountDown() {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  if (island.m_dwRewardTick == 0 || m_dwTimeOut == 0 || island.m_byChoiceOpen == 0) return;
  const DWORD now = GetTickCount();
  if (now - island.m_dwRewardTick > m_dwTimeOut || now < island.m_dwRewardTick) {
    m_dwTimeOut = 0;
    return;
  }
  const int d = static_cast<int>((island.m_dwRewardTick + m_dwTimeOut - now) / 1000);
  if (d == 0 && OwnIsChooser() && island.m_byAutoChoiceSent == 0) {
    island.m_byAutoChoiceSent = 1;
    // Bag 0 when every bag is open: the server still hears that the time is up.
    SendChoice(PickRandomBag(island, Rand() % 10), 0);
    SelfFrameMsg(kCmdLucky, 0, 0);
  }
  DrawSeconds(*this, 260, 314, d + 1);
  if (d != m_nLastSecond[0]) PlayInterfaceSound(kTickSound);
  m_nLastSecond[0] = d;
}

void CAltarGetRewardWnd::DrawBagCountDown() {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  const DWORD elapsed = GetTickCount() - island.m_dwChoiceStart;
  if (elapsed > kCountTime || GetTickCount() < island.m_dwChoiceStart) {
    island.m_byChoiceCounting = 0;
    SendChoice(island.m_byChosenBag, island.m_nCloverMode);
    return;
  }
  const int n = static_cast<int>((kCountTime - elapsed) / 1000) + 1;
  const float f = static_cast<float>((kCountTime - elapsed) % 1000) / 1000.0f;
  const float scale = 0.6f + 0.4f * f;
  const DWORD alpha = static_cast<DWORD>(f * 255.0f) << 24;
  const std::string text = std::to_string(n);
  int x = 220;
  for (const char c : text) {
    const int picture = kCountBase + std::min<BYTE>(static_cast<BYTE>(c), '9');
    DrawTextureZoom(x - static_cast<int>(67 * scale), 154 - static_cast<int>(67 * scale), scale, scale, picture, kInterfacePackage,
                    alpha | 0xFFFFFF);
    x += static_cast<int>(135 * scale);
  }
  if (n != m_nLastSecond[1]) PlayInterfaceSound(kTickSound);
  m_nLastSecond[1] = n;
}

void CAltarGetRewardWnd::DrawRewards() {
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  for (int i = 0; i < 3; ++i) {
    CCtrlTemplateIcon* icon = m_pIcons[i];
    if (icon == nullptr || island.m_rewards[i].item == 0) continue;
    icon->m_nTemplate = island.m_rewards[i].item;
    icon->SetShow(true);
    DrawTextureByNum(icon->m_nX + 48, icon->m_nY + 7, 7318, kInterfacePackage, kWhite);
    DrawZoomNumber(m_nScreenX + icon->m_nX + 77, m_nScreenY + icon->m_nY + 7, 1.0f, 1.0f, island.m_rewards[i].count);
  }
}

void CAltarGetRewardWnd::DrawRanking() {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  const bool rising = GetTickCount() - m_dwOpened < 3000;
  const std::size_t rows = std::min<std::size_t>(island.m_rankRows.size(), kRows);
  for (std::size_t r = 0; r < rows; ++r) {
    VolcanoRankRow& row = island.m_rankRows[r];
    const int x = 22;
    const int y = 63 + 26 * static_cast<int>(r);
    if (row.name == island.m_strChooser)
      tk::DrawRect(kBlue, m_nScreenX + x, m_nScreenY + y, m_nScreenX + x + 194, m_nScreenY + y + 23, 1);
    DrawString(x + 8, y + 3, row.name.c_str(), kBlack, 0, 0, 0, 1);
    if (rising) row.shown = std::min<std::uint32_t>(row.shown + 1111, row.exp);
    DrawZoomNumber(m_nScreenX + x + 120, m_nScreenY + y + 4, 0.6f, 0.6f, static_cast<int>(rising ? row.shown : row.exp));
  }
}

void CAltarGetRewardWnd::OnDraw() {
  TRACE_SCOPE("CAltarGetRewardWnd::OnDraw");
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  DrawWndTextCentred(*this, 234, 12, "祭坛奖励", kWhite);
  DrawString(45, 42, "角色名称", kWhite, 0, 0, 0, 1);
  DrawString(149, 42, "经验值", kWhite, 0, 0, 0, 1);
  DrawString(258, 42, "物品奖励", kWhite, 0, 0, 0, 1);
  DrawString(369, 42, "巫师的袋子", kWhite, 0, 0, 0, 1);
  if (!OwnIsChooser()) {
    const std::string waiting = "等待" + island.m_strChooser + "选择袋子……";
    DrawBoxText(*this, TextBox{241, 298, 85, 80}, waiting.c_str(), kWhite);
  } else {
    DrawString(241, 298, "请点击一个袋子", kWhite, 0, 0, 0, 1);
    DrawChoiceCountDown();
    if (!m_bPicked) m_bPicking = true;
  }
  for (CCtrlTemplateIcon* icon : m_pIcons)
    if (icon != nullptr) icon->SetShow(false);
  m_avatar.Draw(m_nScreenX + 155, m_nScreenY + 115);
  if (!island.m_strChooser.empty()) DrawWndTextCentred(*this, 285, 278, island.m_strChooser.c_str(), kYellow);
  if (island.m_byRewardArrived != 0) {
    m_strCaptured = island.m_strChooser;
    m_bAnimating = true;
    for (CFrameAnim& anim : m_anims) anim.Clear();
    if (island.m_rewards[0].item != 0) {
      m_anims[0].AddFrame(3962);
      m_anims[1].AddFrame(3961);
    } else {
      m_anims[0].AddFrame(3960);
    }
    island.m_byRewardArrived = 0;
  }
  DrawRewards();
  const bool running = m_anims[0].Draw(m_nScreenX + 150, m_nScreenY + 30);
  m_anims[1].Draw(m_nScreenX + 150, m_nScreenY + 30);
  if (!running && m_bAnimating) {
    m_bAnimating = false;
    if (!island.m_rankRows.empty() && island.m_rankRows.back().name == m_strCaptured && !m_bClosing) {
      m_bClosing = true;
      SelfFrameMsg(kId, 0, 0);
    }
  }
  DrawRanking();
  for (int i = 0; i < CVolcanoIslandMgr::kBagCount; ++i) {
    const BagRect r = BagRectOf(i);
    DrawTextureByNum(r.left + 5, r.top + 4, 2159, kItemPackage, kWhite);
    if (island.IsBagOpened(i + 1)) DrawTextureByNum(r.left + 5, r.top + 4, 3257, kInterfacePackage, kWhite);
  }
  if (island.m_byChoiceCounting != 0) DrawBagCountDown();
}

// ---- Lucky clover ----

CUseLuckyWnd::CUseLuckyWnd() : m_dwOpened(GetTickCount()) {}

void CUseLuckyWnd::OnCreate() {
  TRACE_SCOPE("CUseLuckyWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  if (m_nWidth == 0) TakeCodeSize(382, 250);
  m_strMain =
      "     在打开袋子时使用“幸运草”，将会有意想不到的惊喜哦！强烈建议您使用幸运草打开袋子。请选择是否使用幸运草开打袋子。";
  if (CSelfHelper::FindBagItemById(kClover) >= 0) {
    m_pUse = CCtrlButtonS::AddTo(this, 50, 200, 745);
  } else {
    m_strNote = "             （幸运草在商城购买）";
  }
  m_pPlain = CCtrlButtonS::AddTo(this, 195, 200, 746);
}

bool CUseLuckyWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CUseLuckyWnd::Msg");
  if (code == kNtClicked && (ParamCtrl(second) == m_pUse || ParamCtrl(second) == m_pPlain) && second != 0) {
    g_VolcanoIslandMgr.StartBagChoice(ParamCtrl(second) == m_pUse ? 1 : 0);
    SelfFrameMsg(kId, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CUseLuckyWnd::OnDraw() {
  if (GetTickCount() - m_dwOpened < 600 && m_bFocused == 0) SetFocus();
  DrawBoxText(*this, TextBox{31, 29, 320, 80}, m_strMain.c_str(), kBlack);
  if (!m_strNote.empty()) DrawBoxText(*this, TextBox{31, 111, 320, 80}, m_strNote.c_str(), kRed);
}
