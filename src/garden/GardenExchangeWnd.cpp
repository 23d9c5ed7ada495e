#include "garden/GardenExchangeWnd.h"

#include <algorithm>
#include <cstdlib>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenExchangeWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenExchangeWnd, 289)

namespace {

constexpr int kBuySeeds = 1;
constexpr int kGiveFruit = 14;
constexpr int kSalePage = 28;
constexpr int kFocus = 6;
constexpr int kPage = 7;
constexpr int kData = 8;
constexpr int kConfirmGene = 9;
constexpr int kPageSkins[] = {289, 288, 287};

}  // namespace

CGardenExchangeWnd::CGardenExchangeWnd() {
  m_nPageCount = 3;
  // Every opening starts on the sale page, in its own skin: the page skin is class-wide, and the
  // last opening may have left another page's.
  m_bRestorePage = 0;
  s_classState.skin = kPageSkins[kSale];
}

void CGardenExchangeWnd::OnCreate() {
  TRACE_SCOPE("CGardenExchangeWnd::OnCreate");
  // A page switch has removed the page's controls and runs the creation again.
  m_pEdit = nullptr;
  m_pScroll = nullptr;
  m_pMinus = m_pPlus = m_pConfirm = m_pFriendButton = nullptr;
  m_pFriend = nullptr;
  ClearPageAreas();
  m_wQuantity = 1;
  m_nMin = m_nMax = 1;
  m_dwPrice = 0;
  InitGeneral();
  switch (m_nCurPage) {
    case kPresent:
      InitPresent();
      break;
    case kBuy:
      InitBuy();
      break;
    default:
      InitSale();
      break;
  }
}

void CGardenExchangeWnd::InitGeneral() {
  SetCloseButton(m_nWidth - 33, 4, 1);
  AddButton(20, 189, &m_pMinus, 241, true, true, nullptr);
  AddButton(263, 189, &m_pPlus, 240, true, true, nullptr);
  m_pScroll = new CCtrlScroll();
  m_pScroll->m_bVertical = 0;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 50, 190, 208, 20, CCtrlScroll::kFactorySkin);
  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, kSmallFont, -1, kWhite, 0, 185, 161, 30, 14);
  m_pEdit->SetNumberOnly(true);
  m_pEdit->SetMaxLen(4);
  m_pEdit->SetText("1");
  m_pEdit->SetFocus();
  AddButton(120, 220, &m_pConfirm, 4, true, true, nullptr);
}

void CGardenExchangeWnd::InitSale() {
  m_pEdit->SetTips(Fmt("一次最多只能出售%d个", kSaleMax).c_str());
  m_nMax = kSaleMax;
  m_nMin = 1;
  m_pScroll->SetRange(kSaleMax - 1);
  GardenRequest(kSalePage);
}

void CGardenExchangeWnd::InitPresent() {
  AddButton(260, 81, &m_pFriendButton, 449, true, true, "选择你想赠送的朋友");
  m_pFriend = new CChoiceEdit();
  AddControl(m_pFriend, -1);
  m_pFriend->Create(this, 1, -1, static_cast<DWORD>(-1), 2049, 158, 84, 100, 14);
  m_pEdit->SetTips(Fmt("一次最多只能出售%d个", kPresentMax).c_str());
  m_nMax = kPresentMax;
  m_nMin = 1;
  m_pScroll->SetRange(kPresentMax - 1);
}

void CGardenExchangeWnd::InitBuy() {
  m_pEdit->SetTips(Fmt("一次最多只能购买%d个", kSaleMax).c_str());
  m_nMax = kSaleMax;
  m_nMin = 1;
  m_pScroll->SetRange(kSaleMax - 1);
}

void CGardenExchangeWnd::DoSwitchWnd(int page) {
  TRACE_SCOPE("CGardenExchangeWnd::DoSwitchWnd");
  SetSkinBase(page == kPresent ? kPageSkins[kPresent] : page == kBuy ? kPageSkins[kBuy] : kPageSkins[kSale]);
  SwitchToPage(page);
}

void CGardenExchangeWnd::Close() { PushFrameMsg(kId, 0, 0, nullptr); }

void CGardenExchangeWnd::DoSetData(LPARAM data) {
  TRACE_SCOPE("CGardenExchangeWnd::DoSetData");
  WORD plantId = 0;
  if (m_nCurPage == kBuy) {
    plantId = static_cast<WORD>(data);
  } else if (const auto* fruit = reinterpret_cast<const GardenFruitEntry*>(data)) {
    m_fruit = *fruit;
    plantId = fruit->plantId;
    m_dwPrice = fruit->price;
    const DWORD count = fruit->count;
    if (m_nCurPage == kSale) {
      m_nMax = static_cast<int>(std::min<DWORD>(count, kSaleMax));
      m_pScroll->SetRange(m_nMax - 1);
    } else {
      m_pScroll->SetRange(count >= 1 && count <= 9 ? static_cast<int>(count) - 1 : 9);
    }
  }
  if (!g_XmlGardenMgr.GetPlant(plantId, m_plant) || !g_GardenMgr.GetOwnSeedListEntry(plantId, m_seedList)) Close();
}

void CGardenExchangeWnd::SetQuantity(int quantity) {
  m_wQuantity = static_cast<WORD>(quantity);
  if (m_pEdit != nullptr) m_pEdit->SetText(Fmt("%d", quantity).c_str());
}

void CGardenExchangeWnd::OnSetNum(const CControl* button) {
  int quantity = m_wQuantity;
  if (button == m_pPlus && quantity + 1 <= m_nMax) ++quantity;
  if (button == m_pMinus && quantity != 1) --quantity;
  SetQuantity(quantity);
  if (m_pScroll != nullptr) m_pScroll->SetPos(quantity - 1);
}

void CGardenExchangeWnd::OnScrollMove() {
  if (m_pScroll == nullptr) return;
  SetQuantity(std::max(std::min(m_pScroll->GetPos() + 1, m_nMax), m_nMin));
}

void CGardenExchangeWnd::UpdateEditInput() {
  if (m_pEdit == nullptr) return;
  const char* text = m_pEdit->GetText();
  const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
  if (value < m_nMin)
    SetQuantity(m_nMin);
  else if (value > m_nMax)
    SetQuantity(m_nMax);
  else
    m_wQuantity = static_cast<WORD>(value);
}

void CGardenExchangeWnd::OnPopFriend() {
  if (m_pFriend == nullptr) return;
  CEditPoper::ClearChoice();
  for (const std::string& name : g_GardenMgr.m_presentFriends) CEditPoper::PushChoice(name.c_str());
  if (g_pControl != nullptr) g_pControl->Msg(kCmdChoicePoper, 1, CtrlParam(m_pFriend));
}

void CGardenExchangeWnd::OnSelectFriend() { SetFocus(); }

void CGardenExchangeWnd::DoConfirmGene() {
  GardenRequest(kBuySeeds, static_cast<WORD>(m_plant.m_id), m_wQuantity);
  Close();
}

void CGardenExchangeWnd::OnConfirm() {
  TRACE_SCOPE("CGardenExchangeWnd::OnConfirm");
  if (m_wQuantity < m_nMin || m_wQuantity > m_nMax) {
    g_MsgBoxMgr.PopSimpleAlert("数量输入有误！", 0, 0, nullptr, false);
    return;
  }
  const auto plant = static_cast<WORD>(m_plant.m_id);
  switch (m_nCurPage) {
    case kSale:
      GardenRequest(kSellFruit, plant, 0, m_wQuantity);
      GardenRequest(kFruitStore);
      Close();
      break;
    case kPresent: {
      const char* name = m_pFriend != nullptr ? m_pFriend->GetText() : nullptr;
      GardenRequest(kGiveFruit, plant, m_wQuantity, 0, name != nullptr ? name : "");
      GardenRequest(kFruitStore);
      Close();
      break;
    }
    case kBuy: {
      const long long cost = static_cast<long long>(m_wQuantity) * m_plant.m_buyPrice;
      if (m_plant.m_type == 0) {
        if (static_cast<long long>(g_GardenMgr.m_shownInfo.wealth) < cost) {
          g_MsgBoxMgr.PopSimpleAlert("您当前财富不足，不能购买", 0, 0, nullptr, false);
          return;
        }
        GardenRequest(kBuySeeds, plant, m_wQuantity);
        Close();
      } else if (IsSpecial()) {
        g_MsgBoxMgr.PopSimpleComfirm(
            Fmt("购买%d个%s种子需要%lld基因点，确认购买吗？", m_wQuantity, m_plant.m_name.c_str(), cost).c_str(), kId,
            kConfirmGene, nullptr, false, 4, 5);
      }
      break;
    }
    default:
      break;
  }
}

bool CGardenExchangeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenExchangeWnd::Msg");
  if (code == kId) {
    switch (static_cast<int>(first)) {
      case kFocus:
        SetFocus();
        if (m_pEdit != nullptr) m_pEdit->SetFocus();
        return true;
      case kPage:
        DoSwitchWnd(static_cast<int>(second));
        return true;
      case kData:
        DoSetData(second);
        return true;
      case kConfirmGene:
        DoConfirmGene();
        return true;
      default:
        break;
    }
  }
  const CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pPlus || sender == m_pMinus) return OnSetNum(sender), true;
    if (sender == m_pConfirm) return OnConfirm(), true;
    if (sender == m_pFriendButton) return OnPopFriend(), true;
  }
  if (code == kNtScrollPos && sender == m_pScroll && m_pScroll != nullptr) return OnScrollMove(), true;
  if (code == kNtChoiceTaken && m_pFriend != nullptr) {
    CCtrlWindowSAuto::Msg(code, first, second);
    OnSelectFriend();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- Drawing ----

void CGardenExchangeWnd::OnDraw() {
  TRACE_SCOPE("CGardenExchangeWnd::OnDraw");
  UpdateEditInput();
  if (!tk::HasRenderer()) return;
  DrawPlantPic();
  if (m_nCurPage == kPresent)
    DrawPresentInfo();
  else if (m_nCurPage == kBuy)
    DrawBuyInfo();
  else
    DrawSaleInfo();
}

void CGardenExchangeWnd::DrawPlantPic() {
  int frame = CGardenMgr::GetFruitPileTex(0);
  if (m_nCurPage == kBuy) frame = IsSpecial() ? 7825 : CGardenMgr::GetFruitPileTex(m_seedList.value);
  DrawImm(*this, 24, 45, kInterfacePackage, frame);
  int width = 0;
  int height = 0;
  PictureSize(kGardenPackage, m_plant.m_tex, width, height);
  DrawImm(*this, 102 - width, 127 - height, kGardenPackage, m_plant.m_tex);
  if (m_nCurPage == kBuy && !IsSpecial() && m_seedList.value >= 46 && m_seedList.value <= 50)
    DrawImm(*this, 84, 41, kInterfacePackage, 7818);
}

void CGardenExchangeWnd::DrawSaleInfo() {
  DrawStringAlign(0, 15, m_nWidth, "出售果实", 1, kWhite, 0, 0, 0, kSmallFont);
  DrawString(30, 164, "出售果实数量", kWhite, 0, 0, 0, kSmallFont);
  DrawString(120, 50, CutToWidth(m_plant.m_name, m_nWidth - 130, kSmallFont).c_str(), kWhite, 0, 0, 0, kSmallFont);
  DrawString(120, 85, Fmt("市场售价：%u财富", m_dwPrice).c_str(), kWhite, 0, 0, 0, kSmallFont);
  DrawString(120, 115, Fmt("预计收入：%llu财富", static_cast<unsigned long long>(m_wQuantity) * m_dwPrice).c_str(), kWhite,
             0, 0, 0, kSmallFont);
}

void CGardenExchangeWnd::DrawPresentInfo() {
  DrawImm(*this, 155, 80, kInterfacePackage, 7934);
  DrawStringAlign(0, 15, m_nWidth, "赠送果实", 1, kWhite, 0, 0, 0, kSmallFont);
  DrawString(30, 164, "赠送果实数量", kWhite, 0, 0, 0, kSmallFont);
  DrawString(120, 50, CutToWidth(m_plant.m_name, m_nWidth - 130, kSmallFont).c_str(), kWhite, 0, 0, 0, kSmallFont);
  DrawString(115, 85, "赠送给", kWhite, 0, 0, 0, kSmallFont);
  DrawString(128, 113, "每个好友每天仅可赠送一次", kGreen, 0, 0, 0, kSmallFont);
  DrawString(143, 128, "每次赠送（1 - 10）", kGreen, 0, 0, 0, kSmallFont);
}

void CGardenExchangeWnd::DrawBuyInfo() {
  DrawStringAlign(0, 15, m_nWidth, "购买种子", 1, kWhite, 0, 0, 0, kSmallFont);
  DrawString(30, 164, "购买种子数量", kWhite, 0, 0, 0, kSmallFont);
  if (!IsSpecial()) {
    DrawString(40, 131, Fmt("等级：%d", m_seedList.value).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(120, 70, Fmt("种子单价：%d财富", m_plant.m_buyPrice).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(120, 89, Fmt("生长周期：%d小时", m_plant.m_growthCycle).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(120, 108, Fmt("基础产量：%d个", m_plant.m_baseYield).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(120, 127, Fmt("市场售价：%d财富", m_plant.m_salePrice).c_str(), kWhite, 0, 0, 0, kSmallFont);
  } else {
    DrawString(120, 70, Fmt("种子单价：%d基因点", m_plant.m_buyPrice).c_str(), kWhite, 0, 0, 0, kSmallFont);
    DrawString(120, 89, Fmt("生长周期：%d小时", g_XmlGardenMgr.GetSpecialPlantGuardTime(m_plant.m_id)).c_str(), kWhite, 0,
               0, 0, kSmallFont);
    DrawString(120, 108, "基础产量：", kWhite, 0, 0, 0, kSmallFont);
    DrawString(120 + STRLEN("基础产量：", kSmallFont), 108, Fmt("%d%%", m_plant.m_baseYield).c_str(), kWhite, 0, 0, 0,
               kSmallFont);
    DrawString(120, 127, "市场售价：未知", kWhite, 0, 0, 0, kSmallFont);
  }
  DrawString(120, 49, CutToWidth(m_plant.m_name, m_nWidth - 130, kSmallFont).c_str(), kYellow, 0, 0, 0, kSmallFont);
}
