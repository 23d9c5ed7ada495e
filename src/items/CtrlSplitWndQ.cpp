/*
 * Lets the player pick a count from one stack and hands that part on. The edit's text is the
 * master copy of the count: slider and plus or minus buttons write into it through ShowCount, and
 * ReadEdit turns it back into m_nCount and moves the slider to match. OnDraw calls ReadEdit too,
 * which is how typed digits arrive. OnOk parses the text once more, clamps it to the stack and
 * either sends a linked sale request or splits onto the mouse, from where PutIntoTarget may move
 * the part into a pack.
 */
#include "items/CtrlSplitWndQ.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/FatalError.h"
#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "trade/LinkSaleWnds.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS_PARAM(CCtrlSplitWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCtrlSplitWndQ, CCtrlSplitWndQ::kPlainSkin)

namespace {

constexpr int kPlusButtonType = 240;
constexpr int kMinusButtonType = 241;
constexpr int kEditWidth = 67;
constexpr int kEditHeight = 12;
constexpr int kEditY = 26;
// Five digits keep a typed count at 99999 or below, well inside what atoi and an int can hold.
constexpr int kMaxDigits = 5;
constexpr int kUnitPriceX = 105;
constexpr int kTotalX = 215;
constexpr int kCmdShopSplitDone = 3075;
constexpr int kCmdBasketChanged = 876;
constexpr int kCmdLinkedItemBuy = 4441;

constexpr int kLinkSaleBuyOp = 2;

bool IsShopList(int pack) { return pack == CCtrlGoodIcon::kPackNpcGoods || pack == 19; }

}  // namespace

// The skin is chosen once, here; OnCreate places the edit by it and OnDraw shows prices only with
// kPriceSkin.
CCtrlSplitWndQ::CCtrlSplitWndQ(CGoodRecord* good, int pack, int slot) : m_pGood(good), m_nPack(pack), m_nSlot(slot) {
  const bool priced = good != nullptr && !good->IsEmpty() && good->Wire().price != 0;
  SetSkinBase(priced ? kPriceSkin : kPlainSkin);
}

CCtrlSplitWndQ::~CCtrlSplitWndQ() {
  // Only a dialog that stood on the screen has a place to keep.
  if (m_pEdit != nullptr) StoreClassState();
}

CCtrlBaseTag* CCtrlSplitWndQ::CreateWithParam(std::uintptr_t param) {
  const auto* args = reinterpret_cast<const GoodSlotParam*>(param);
  if (args == nullptr) return TagClassCreate<CCtrlSplitWndQ>();
  // The nothrow form yields null when memory runs out, so the caller has to expect a null dialog.
  return new (std::nothrow) CCtrlSplitWndQ(args->good, args->pack, args->slot);
}

int CCtrlSplitWndQ::StackCount() const {
  if (m_pGood == nullptr || m_pGood->IsEmpty() || !m_pGood->IsGoods()) return 0;
  return m_pGood->Wire().count;
}

void CCtrlSplitWndQ::OnCreate() {
  TRACE_SCOPE("CCtrlSplitWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(215, 90, tk::kCancelButtonType);
  m_pOkButton = new CCtrlButtonS();
  AddControl(m_pOkButton, -1);
  m_pOkButton->Create(this, 35, 90, tk::kOkButtonType, 1);

  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  const int editX = GetSkinBase() == kPriceSkin ? 19 : 107;
  m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, 1, editX, kEditY, kEditWidth, kEditHeight);
  m_pEdit->SetNumberOnly(true);
  m_pEdit->SetMaxLen(kMaxDigits);
  // Both counts start at 1 to agree with the text, so the first ReadEdit sees no change. Without a
  // good the edit stays blank.
  if (m_pGood != nullptr) {
    m_pEdit->SetText("1");
    m_nCount = m_nLastCount = 1;
  }

  m_pSlider = new CCtrlScroll();
  m_pSlider->m_bVertical = 0;
  AddControl(m_pSlider, -1);
  m_pSlider->Create(this, 48, 50, 222, 17, CCtrlScroll::kFactorySkin);
  const int range = m_pGood != nullptr ? m_pGood->Wire().count : 1;
  m_pSlider->SetRange(range);
  m_pSlider->SetPos(1);
  // One step is a tenth of the stack, but at least 1: a stack of 250 steps by 25, a stack of 7 by
  // 1 because 7 / 10 is 0.
  m_pSlider->m_nStep = std::max(1, range / 10);

  m_pPlusButton = new CCtrlButtonS();
  AddControl(m_pPlusButton, -1);
  m_pPlusButton->Create(this, 275, 50, kPlusButtonType, 1);
  m_pMinusButton = new CCtrlButtonS();
  AddControl(m_pMinusButton, -1);
  m_pMinusButton->Create(this, 18, 50, kMinusButtonType, 1);
  m_pEdit->SetFocus();
}

void CCtrlSplitWndQ::Close() { RootWndMsg(CCtrlGoodIcon::kCmdSplitDialog, 0, 0); }

void CCtrlSplitWndQ::OnClickCloseButton() {
  TRACE_SCOPE("CCtrlSplitWndQ::OnClickCloseButton");
  Close();
}

bool CCtrlSplitWndQ::OnKeyDown(int high, WPARAM first) {
  TRACE_SCOPE("CCtrlSplitWndQ::OnKeyDown");
  // Enter goes through the OK button's own click handler, as kNtEditEnter does in Msg, so that
  // confirming has one path.
  if (first == VK_RETURN && m_pOkButton != nullptr) return m_pOkButton->OnClick(0);
  if (first == VK_ESCAPE) {
    Close();
    return true;
  }
  return CCtrlWindowS::OnKeyDown(high, first);
}

void CCtrlSplitWndQ::OnSetFocus() {
  if (m_pEdit != nullptr) m_pEdit->SetFocus();
}

void CCtrlSplitWndQ::ShowCount(int count) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  if (m_pEdit != nullptr) m_pEdit->SetText(text);
  ReadEdit();
}

// Brings m_nCount and the slider in line with the text. Empty text gives 0 and is left alone so
// the player can erase and retype. There is no upper clamp here: on a stack of 80 a typed 500
// stays 500 until OnOk.
void CCtrlSplitWndQ::ReadEdit() {
  if (m_pEdit == nullptr || m_pGood == nullptr) return;
  const char* text = m_pEdit->GetText();
  m_nCount = std::atoi(text);
  // A typed 0 reads as 1 whatever was there before (an erased text leaves the last count at 0).
  if (text[0] != '\0' && m_nCount == 0) {
    m_pEdit->SetText("1");
    m_nCount = 1;
  }
  if (m_nCount == m_nLastCount) return;
  m_nLastCount = m_nCount;
  // When the change came from the slider, its position already matches and is not set again.
  if (m_pSlider != nullptr && m_pSlider->GetPos() != m_nCount) m_pSlider->SetPos(m_nCount);
}

void CCtrlSplitWndQ::OnDraw() {
  TRACE_SCOPE("CCtrlSplitWndQ::OnDraw");
  if (m_pEdit == nullptr || m_pGood == nullptr) return;
  ReadEdit();
  if (GetSkinBase() != kPriceSkin || g_pGameData == nullptr) return;
  const DWORD price = m_pGood->IsEmpty() ? 0 : m_pGood->Wire().price;
  const DWORD normal = g_pGameData->Palette(CTextColor::GetColorIndex(4));
  const DWORD warning = g_pGameData->Palette(CTextColor::GetColorIndex(5));
  char text[24];
  std::snprintf(text, sizeof text, "%u", price);
  tk::DrawText(m_nScreenX + kUnitPriceX, m_nScreenY + kEditY, text, normal, 1, 0, 0, 0);
  // The product is taken in 64 bits: 100000 times 99999 is 9999900000, which would wrap in 32. The
  // max keeps a negative count from turning into a huge unsigned one.
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(price) * static_cast<unsigned>(std::max(m_nCount, 0)));
  // The limit only picks the colour; it does not reduce the count.
  tk::DrawText(m_nScreenX + kTotalX, m_nScreenY + kEditY, text, m_nCount > m_nLimit ? warning : normal, 1, 0, 0, 0);
}

void CCtrlSplitWndQ::OnOk() {
  TRACE_SCOPE("CCtrlSplitWndQ::OnOk");
  // Parses the text afresh, since m_nCount may be older than the last key typed. With "250" on a
  // stack of 80 this gives 80; empty text gives 0.
  const int n = std::min(m_pEdit != nullptr ? std::atoi(m_pEdit->GetText()) : 0, StackCount());
  if (m_nTarget == kTargetLinkSale) {
    BuyLinkedSale(n);
    return;
  }
  if (m_pGood != nullptr && n > 0) CCtrlGoodIcon::SplitOnMouse(m_pGood, m_nPack, m_nSlot, n);
  if (m_nTarget != kTargetMouse) PutIntoTarget();
}

void CCtrlSplitWndQ::BuyLinkedSale(int count) {
  TRACE_SCOPE("CCtrlSplitWndQ::BuyLinkedSale");
  // A count of 0 sends no request, yet the root still gets the command below.
  if (count > 0 && g_pGameControl != nullptr) {
    const std::string body = LinkSaleBuyBody(GetLinkSaleRecord().values[0], static_cast<WORD>(count));
    g_pGameControl->SEND_LinkSale(kLinkSaleBuyOp, body.data(), body.size());
  }
  RootWndMsg(kCmdLinkedItemBuy, 0, 0);
}

void CCtrlSplitWndQ::PutIntoTarget() {
  TRACE_SCOPE("CCtrlSplitWndQ::PutIntoTarget");
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  // Nothing is carried, for instance when OnOk had a count of 0 and skipped the split.
  if (mouse.state == 0) return;
  // Held by reference, so the increment below changes the pack's own count.
  int& count = CCtrlGoodIcon::PackCount(m_nTarget);
  CGoodRecord* free = count < CCtrlGoodIcon::FindPackMax(m_nTarget)
                          ? FirstFreeRecord(CCtrlGoodIcon::PackRecords(m_nTarget))
                          : nullptr;
  if (free == nullptr) {
    // The part goes back onto its stack.
    DebugPrintf("CCtrlSplitWndQ: pack %d is full, the part goes back\n", m_nTarget);
    CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
    return;
  }
  free->Copy(mouse.good);
  free->SetSrcPack(static_cast<DWORD>(mouse.srcPack));
  free->SetSrcSlot(static_cast<DWORD>(mouse.srcSlot));
  // Raised before the mall recounts and the root is told, so both find the part already counted.
  ++count;
  if (m_nTarget == kTargetBasket) {
    // The part is in the basket; the mall in use counts anew.
    GetActiveMall().UpdatePushcart();
    RootWndMsg(kCmdBasketChanged, 3, 0);
  }
  // Comes last because the record and its source were read from the mouse above.
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackMouse, 0);
}

bool CCtrlSplitWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlSplitWndQ::Msg");
  switch (code) {
    case kNtClicked: {
      CControl* sender = ParamCtrl(second);
      if (sender != nullptr && sender == m_pOkButton) {
        // The root may delete the dialog as it closes: nothing of it is read after that.
        const bool shopList = IsShopList(m_nPack);
        OnOk();
        Close();
        if (shopList) RootWndMsg(kCmdShopSplitDone, 0, 0);
        return true;
      }
      if (sender != nullptr && sender == m_pPlusButton) {
        // At the full stack, or with a larger number typed, plus does nothing.
        if (m_nCount + 1 <= StackCount()) ShowCount(m_nCount + 1);
        return true;
      }
      if (sender != nullptr && sender == m_pMinusButton) {
        if (m_nCount - 1 >= 1) ShowCount(m_nCount - 1);
        return true;
      }
      break;
    }
    case kNtEditEscape:
      Close();
      return true;
    case kNtEditEnter:
      if (m_pOkButton != nullptr) m_pOkButton->OnClick(0);
      return true;
    case kNtScrollPos: {
      if (m_pSlider == nullptr) return true;
      int position = m_pSlider->GetPos();
      // A split takes at least one piece, so the slider is pushed back from 0.
      if (position == 0) {
        position = 1;
        m_pSlider->SetPos(1);
      }
      ShowCount(std::min(position, StackCount()));
      return true;
    }
    // A zero second parameter changes the limit alone and keeps the present target.
    case CCtrlGoodIcon::kCmdSplitLimit:
      SetLimit(static_cast<int>(first));
      // The mall names the basket (13) as where the chosen part goes, the linked sale its
      // purchase (39).
      if (second != 0) SetTarget(static_cast<int>(second));
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}
