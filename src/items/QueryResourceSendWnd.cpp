/*
 * Runs eight item services through one window class: resource query, repair, lifting a curse,
 * renaming, a gift to an NPC and three purchases. The kind given at creation picks the skin, the
 * controls, the drawing and what OK sends. The good being handled lies in the shared slot pack,
 * not in the window, and the methods read it there when they need it. OnOK sets m_bConfirmed
 * before it acts, because OnClickCloseButton uses that flag to decide whether the cart's goods go
 * back. Closing ends with the kind's own command to the root window, and ReturnItem, reached
 * through a hook, empties the slot.
 */
#include "items/QueryResourceSendWnd.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/Colours.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "trade/TradeHelper.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "items/Wiring.h"

IMPLEMENT_TAGCLASS_PARAM(CQueryResourceSendWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CQueryResourceSendWnd, 98)

DWORD CQueryResourceSendWnd::s_dwNpcId = 0;

namespace {

using Wnd = CQueryResourceSendWnd;

// Both tables are indexed by m_nKind, as is kCommands, so a new kind needs an entry in each and at
// the same position.
constexpr int kKindSkins[Wnd::kKinds] = {98, 180, 180, 180, 180, 203, 203, 203};
constexpr const char* kKindTitles[Wnd::kKinds] = {"", "修理道具", "清除诅咒", "装备重命名", "赠送贺礼", "", "", ""};
constexpr int kGiftOkType = 574;
constexpr int kGiftExType = 575;
constexpr POINT kClosePlace{164, 14};
constexpr POINT kSendOkPlace{28, 148};
constexpr POINT kCancelPlace{119, 148};
constexpr POINT kSlotPlace{29, 67};
constexpr int kCartSlotY = 36;
constexpr int kCartCancelX = 180;
constexpr int kGiftOkX = 12;
constexpr int kGiftCancelX = 196;
constexpr int kGiftExX = 76;
constexpr int kInputX = 78;
constexpr int kInputY = 92;
constexpr int kWordsY = 114;
constexpr int kInputLineHeight = 14;
constexpr int kGiftLabelGap = 54;
constexpr RECT kGreetingBox{78, 56, 78 + 100, 56 + 80};
constexpr int kGreetingBytes = 60;
constexpr int kGreetingPicture = 4456;
constexpr int kAnswerBytes = 128;
constexpr int kTitleCentre = 82;
constexpr int kKindTitleY = 27;
constexpr int kPlaceRight = 200;
constexpr int kPlaceY = 200;
constexpr WORD kCouponStdMode = 280;
constexpr WORD kTicketStdMode = 172;
constexpr WORD kDoubleIndex = 6124;
constexpr int kPointCurrency = 2;

std::string WireName(const CGoodRecord& good) {
  // The name may fill its whole field without a closing NUL, so the length is bounded by the
  // field's size.
  return std::string(good.Wire().name, strnlen(good.Wire().name, sizeof good.Wire().name));
}

// The first good of the whole bag of the category whose sub-kind is `shape`.
const CGoodRecord* FindBagGood(WORD stdMode, WORD shape) {
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int size = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag);
  for (int i = 0; bag != nullptr && i < size; ++i) {
    // The answer points into the bag itself, so callers use it at once or copy what they need
    // instead of storing it.
    if (!bag[i].IsEmpty() && bag[i].Wire().StdMode == stdMode && bag[i].GetShape() == shape) return &bag[i];
  }
  return nullptr;
}

// Without the player's own data the balance counts as zero.
DWORD CouponPoints() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.couponPoints : 0; }

}  // namespace

// Fills two hooks through which other code reaches this window by its base class. The dynamic_cast
// makes a null pointer or a window of another class do nothing.
void InstallSendWnd() {
  FeatureWndCalls().returnItem = [](CControl* window) {
    if (auto* service = dynamic_cast<Wnd*>(window)) service->ReturnItem();
  };
  FeatureWndCalls().setQueryParam = [](CControl* window, LPARAM param) {
    if (auto* service = dynamic_cast<Wnd*>(window)) service->SetParam(param);
  };
}

CCtrlBaseTag* CQueryResourceSendWnd::CreateWithParam(std::uintptr_t kind) {
  // The parameter is unsigned, so a negative number cast to it becomes huge and is refused by this
  // single test. Null also comes back when memory runs out.
  if (kind >= static_cast<std::uintptr_t>(kKinds)) return nullptr;
  return new (std::nothrow) CQueryResourceSendWnd(static_cast<int>(kind));
}

// A kind out of range becomes kQuery, so m_nKind can index the kind tables everywhere without
// further checks.
CQueryResourceSendWnd::CQueryResourceSendWnd(int kind) : m_nKind(kind >= 0 && kind < kKinds ? kind : kQuery) {
  m_nSkinNumber = kKindSkins[m_nKind];
  m_dwCreateTime = GetTickCount();
  // OnDraw releases this hold after kFocusHoldMs, but only for the kinds from kRepair to kGift;
  // the purchases keep it.
  if (m_nKind != kQuery) m_bKeepFocus = 1;
}

// Reads the slot pack afresh on each call and answers a reference into it, so what it names
// changes as soon as the slot does. The pack must exist, since its head is not checked.
const CGoodRecord& CQueryResourceSendWnd::SlotGood() const { return CCtrlGoodIcon::FindPackHead(kPackSlot)[0]; }

CCtrlEdit* CQueryResourceSendWnd::AddInput(int y, int width, int maxLength, const char* tip) {
  auto* edit = new CCtrlEdit;
  AddControl(edit, -1);
  // The skins these services share leave the inputs to the edits: each fills its own dark well.
  edit->Create(this, 1, -1, kWhite, kStyleColorBack, kInputX, y, width, kInputLineHeight);
  edit->SetMaxLen(maxLength);
  edit->SetTips(tip);
  return edit;
}

void CQueryResourceSendWnd::OnCreate() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  // Taken once at creation, so SendGift answers the NPC talked to when the window opened. It is
  // static: a newer window of this class replaces it.
  s_dwNpcId = static_cast<DWORD>(TalkNpc());
  if (m_pCloseBtn == nullptr) SetCloseButton(kClosePlace.x, kClosePlace.y, tk::kCloseButtonType);
  m_pOk = CCtrlButtonS::AddTo(this, kSendOkPlace.x, kSendOkPlace.y, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, kCancelPlace.x, kCancelPlace.y, tk::kCancelButtonType);
  // The mode belongs to the shared pack rather than to this window, so each new window sets it
  // again before making the icon that shows the pack.
  CCtrlGoodIcon::PackMode(kPackSlot) = m_nKind;
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  m_pSlot->Create(this, kSlotPlace.x, kSlotPlace.y, kPackSlot, 0);
  // Kinds that take no typed text leave m_pInput and m_pGreeting null, so later code tests them
  // before use.
  switch (m_nKind) {
    case kQuery:
      m_pInput = AddInput(kInputY, 106, 30, "请输入相关资源的名称进行查询");
      m_pSlot->SetTips("请将相关的资源放在该处进行查询");
      break;
    case kRename:
      // The limit of 8 fits the tip: four Chinese characters of two bytes each, or eight
      // single-byte ones.
      m_pInput = AddInput(kInputY, 106, 8, "新的名字，仅限4个汉字或8个字符");
      m_pSlot->SetTips("需要重命名的装备");
      break;
    case kGift:
      m_pGreeting = new CCtrlMultiEdit(kGreetingBytes, 16, 4, true);
      AddControl(m_pGreeting, -1);
      m_pGreeting->Create(this, 0, kGreetingBox.left, kGreetingBox.top, kGreetingBox.right - kGreetingBox.left,
                          kGreetingBox.bottom - kGreetingBox.top);
      break;
    default:
      break;
  }
  if (IsCartKind()) {
    m_pSlot->Move(kSlotPlace.x, kCartSlotY);
    ShowCartCopy();
    // The slot shows only a copy of the cart's good, so the player must not take it out or put
    // another in.
    m_pSlot->SetEnable(false);
    if (m_pCloseBtn != nullptr) {
      // With the corner button hidden, the player leaves a purchase through the buttons below,
      // where Cancel is told apart from a confirmed order.
      m_pCloseBtn->SetShow(false);
      m_pCloseBtn->SetEnable(false);
    }
    m_pCancel->Move(kCartCancelX, kCancelPlace.y);
  }
  // Must follow the general cart layout, because it moves Cancel once more, from x 180 to 196, to
  // make room for the third button.
  if (m_nKind == kGiftCart) {
    m_pOk->ChangeType(kGiftOkType);
    m_pOk->Move(kGiftOkX, kSendOkPlace.y);
    m_pCancel->Move(kGiftCancelX, kCancelPlace.y);
    m_pEx = CCtrlButtonS::AddTo(this, kGiftExX, kSendOkPlace.y, kGiftExType);
    m_pInput = AddInput(kInputY, 160, 16, "收礼人名字");
    m_pWords = AddInput(kWordsY, 160, 128, "请输入想说的话");
  }
  // Opens to the right of the centre: a window 224 wide on a screen of 1024 starts at 400 + 200 =
  // 600.
  MoveScreen((tk::ScreenWidth() - m_nWidth) / 2 + kPlaceRight, kPlaceY);
}

// The slot shows a copy of the cart's first good; the item 6124 comes as a pair at half the
// price of the whole stack.
void CQueryResourceSendWnd::ShowCartCopy() {
  const CGoodRecord* cart = CCtrlGoodIcon::FindPackHead(kPackCart);
  CGoodRecord* slot = CCtrlGoodIcon::FindPackHead(kPackSlot);
  // With an empty cart the slot is left alone, and DrawCartGood is not reached while the slot
  // holds nothing.
  if (cart == nullptr || slot == nullptr || cart[0].IsEmpty()) return;
  slot[0].Copy(cart[0]);
  CCtrlGoodIcon::PackCount(kPackSlot) = 1;
  // Read before the count is changed below, so it is the total of the cart's whole stack. For item
  // 6124 a total of 300 then shows as 2 pieces for 150; an odd total is rounded down.
  m_dwCartPrice = slot[0].GetTotalPrice();
  if (slot[0].GetTemplateIndex() == kDoubleIndex) {
    slot[0].SetCount(2);
    m_dwCartPrice /= 2;
  }
}

// A good without a coupon but with a mall mark may be paid with a ticket of that mark.
void CQueryResourceSendWnd::FindTicket() {
  const CGoodRecord& good = SlotGood();
  // Cleared first because this runs every frame: a ticket that has left the bag stops counting at
  // the next draw. The old name may remain but is read only while the flag is set.
  m_bTicket = false;
  if (good.Wire().byte31 != 0 || good.Wire().kind != 0 || good.GetMallMark() == 0) return;
  if (const CGoodRecord* ticket = FindBagGood(kTicketStdMode, good.GetMallMark())) {
    m_bTicket = true;
    m_strTicketName = WireName(*ticket);
  }
}

DWORD CQueryResourceSendWnd::GetShownPrice() const {
  // byte31 names the coupon the good accepts, 0 meaning none. The coupon must be in the bag to
  // count; otherwise the full price is shown.
  const BYTE coupon = SlotGood().Wire().byte31;
  if (coupon == 0) return m_dwCartPrice;
  const CGoodRecord* found = FindBagGood(kCouponStdMode, coupon);
  if (found == nullptr) return m_dwCartPrice;
  // A coupon worth more than the price makes it free, never negative.
  const DWORD off = found->Wire().AC1;
  // The values are unsigned, so a plain subtraction would wrap to a huge price. With a price of
  // 500, a coupon of 120 gives 380 and one of 600 gives 0.
  return m_dwCartPrice > off ? m_dwCartPrice - off : 0;
}

void CQueryResourceSendWnd::OnDraw() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnDraw");
  // The range test depends on the kinds from kRepair to kGift being consecutive. The unsigned
  // difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (m_nKind >= kRepair && m_nKind <= kGift && m_bKeepFocus != 0 && GetTickCount() - m_dwCreateTime >= kFocusHoldMs)
    m_bKeepFocus = 0;
  CCtrlWindowS::OnDraw();
  DrawTitle();
  const CGoodRecord& good = SlotGood();
  switch (m_nKind) {
    case kRepair:
      if (m_pSlot->NoRefGood()) break;
      DrawString(90, 66, WireName(good).c_str(), kWhite, 0, 0, 0, 1);
      // Durability is kept in hundredths and rounded to the nearest whole: 4950 shows as 50, 4949
      // as 49.
      DrawString(90, 82,
                 Fmt("持久力%d/%d", (good.Wire().Dura + 50) / 100, (good.Wire().DuraMax + 50) / 100).c_str(), kWhite,
                 0, 0, 0, 1);
      break;
    case kUncurse:
      DrawBoxed(90, 60, 90, 70, "放入因镶嵌宝石失败而被诅咒的装备。");
      break;
    case kRename:
      DrawBoxed(20, 112, 172, 32, "特别注意：如果该装备已有了自己的名字，则会进行替换");
      break;
    case kGift: {
      const char* hint = "放入贺礼并输入贺词(30字内)";
      DrawString(100 - STRLEN(hint, 1) / 2, 126, hint, kWhite, 0, 0, 0, 1);
      DrawTextureByNum(kGreetingBox.left, kGreetingBox.top, kGreetingPicture, tk::kInterfacePackage, kWhite);
      break;
    }
    default:
      if (IsCartKind() && !m_pSlot->NoRefGood()) DrawCartGood();
      break;
  }
}

void CQueryResourceSendWnd::DrawTitle() {
  const char* title = kKindTitles[m_nKind];
  // Half the text's width is taken off the centre, so a title 60 wide starts at 82 - 30 = 52.
  if (*title != '\0') DrawString(kTitleCentre - STRLEN(title, 1) / 2, kKindTitleY, title, kWhite, 0, 0, 0, 1);
}

void CQueryResourceSendWnd::DrawBoxed(int x, int y, int width, int height, const char* text) {
  // This call takes screen coordinates, so the window's position is added; the DrawString calls
  // take places inside the window.
  tk::DrawScrollText(m_nScreenX + x, m_nScreenY + y, text, kWhite, width, height, 0, 16, 4, 0);
}

void CQueryResourceSendWnd::DrawCartGood() {
  const CGoodRecord& good = SlotGood();
  // Looked up on each draw so that the question below follows what is in the bag now.
  FindTicket();
  DrawString(100, 40, WireName(good).c_str(), GetPaletteColor(CTextColor::GetColorIndex(6)), 0, 0, 0, 1);
  const char* currency = GetMoneyTypeName(good.Wire().moneyType);
  // A currency without a name must not reach the %s below as a null pointer.
  if (currency == nullptr) currency = "";
  const int price = static_cast<int>(GetShownPrice());
  DrawString(100, 69, Fmt("%d %s", price, currency).c_str(), kWhite, 0, 0, 0, 1);
  // The gift's input fields lie where the question would be drawn, so this kind shows their labels
  // instead and stops.
  if (m_nKind == kGiftCart) {
    DrawString(kInputX - kGiftLabelGap, kInputY + 2, "收礼人", kYellow, 0, 0, 0, 1);
    DrawString(kInputX - kGiftLabelGap, kWordsY + 2, "想说的话", kYellow, 0, 0, 0, 1);
    return;
  }
  const std::string question = m_bTicket ? Fmt("你确认使用%s%s这件商品吗？", m_strTicketName.c_str(), "购买")
                                         : Fmt("你确定支付 %d %s，%s这件商品吗？", price, currency, "购买");
  DrawString((m_nWidth - STRLEN(question.c_str(), 1)) / 2, 96, question.c_str(), kWhite, 0, 0, 0, 1);
}

bool CQueryResourceSendWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CQueryResourceSendWnd::Msg");
  // The confirm box opened in OnOK reports back with this code, and a first parameter of 0 is the
  // go-ahead. Any other answer goes to the base class and sends no rename.
  if (code == kRenameAnswer && m_nKind == kRename && first == 0) {
    OnRenameAnswer();
    return true;
  }
  if (code == kNtClicked && second != 0) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pOk) {
      OnOK();
      return true;
    }
    if (sender == m_pCancel) {
      OnClickCloseButton();
      return true;
    }
    if (m_pEx != nullptr && sender == m_pEx) {
      OnEx();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CQueryResourceSendWnd::OnOK() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnOK");
  // Set before the branches because several of them close the window, and an unconfirmed close
  // gives the cart's goods back.
  m_bConfirmed = true;
  const CGoodRecord& good = SlotGood();
  // Copied before any branch closes the window, since closing can lead to the slot being emptied.
  const DWORD id = good.Wire().id;
  CGameControl* control = g_pGameControl;
  switch (m_nKind) {
    case kQuery:
      if (control == nullptr) break;
      // Typed text wins over the good in the slot; only without it is the good's id sent. The
      // window stays open, so the player can query again.
      if (m_pInput != nullptr && *m_pInput->GetText() != '\0')
        control->SEND_QueryResource(0, 0, 0, m_pInput->GetText());
      else
        control->SEND_QueryResource(0, static_cast<std::int32_t>(id), 0, nullptr);
      break;
    case kRepair:
      if (id != 0 && control != nullptr) control->SEND_QueryResource(1, static_cast<std::int32_t>(id), m_dwParam, nullptr);
      OnClickCloseButton();
      break;
    case kUncurse:
      if (id != 0 && control != nullptr) control->SEND_JEWEL_OPERATE(id, m_dwParam, 1, nullptr, 0);
      OnClickCloseButton();
      break;
    case kRename:
      // Without a new name there is nothing to confirm, so OK just closes the window.
      if (m_pInput == nullptr || *m_pInput->GetText() == '\0') {
        OnClickCloseButton();
        break;
      }
      // Nothing is sent yet: the window stays open behind the question, and OnRenameAnswer sends
      // the name once the player agrees.
      g_MsgBoxMgr.PopSimpleComfirm(Fmt("是否确定将%s命名为%s?", WireName(good).c_str(), m_pInput->GetText()).c_str(),
                                   kRenameAnswer, 0, nullptr, false, tk::kOkButtonType, tk::kCancelButtonType);
      break;
    case kGift:
      SendGift();
      OnClickCloseButton();
      break;
    case kQuickBuy:
      OnQuickBuy();
      break;
    // The two cart kinds, buying and giving, share this path.
    default:
      CheckGiftAndSend();
      break;
  }
}

// The gift's answer to the NPC: the item id in decimal, a NUL, then the greeting.
void CQueryResourceSendWnd::SendGift() {
  const DWORD id = SlotGood().Wire().id;
  // If anything needed is absent the gift is silently not sent; OnOK closes the window all the
  // same.
  if (s_dwNpcId == 0 || id == 0 || m_pGreeting == nullptr || g_pGameControl == nullptr) return;
  char answer[kAnswerBytes] = {};
  const int digits = std::snprintf(answer, sizeof answer, "%d", static_cast<int>(id));
  const char* greeting = m_pGreeting->GetText();
  // The room leaves space for the digits and the NUL between the parts. Id 12345 takes 5 bytes, so
  // up to 122 remain for the greeting, which starts at offset 6. It is sent without a NUL of its
  // own: "hello" makes 5 + 1 + 5 = 11 bytes.
  const std::size_t room = sizeof answer - static_cast<std::size_t>(digits) - 1;
  const std::size_t length = strnlen(greeting, room);
  std::memcpy(answer + digits + 1, greeting, length);
  g_pGameControl->SEND_Npc_Msgbox(static_cast<std::int32_t>(s_dwNpcId), answer,
                                  digits + 1 + static_cast<int>(length));
}

void CQueryResourceSendWnd::OnRenameAnswer() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnRenameAnswer");
  // Slot and input are read again here, because the question may have been open for a while and
  // the good may be gone; then nothing is sent and the window just closes.
  const DWORD id = SlotGood().Wire().id;
  if (id != 0 && m_pInput != nullptr && g_pGameControl != nullptr)
    g_pGameControl->SEND_JEWEL_OPERATE(id, m_dwParam, 2, m_pInput->GetText(), 0);
  OnClickCloseButton();
}

bool CQueryResourceSendWnd::CheckCoupons() {
  const CGoodRecord& good = SlotGood();
  // Only goods priced in points are checked, and a balance equal to the price is enough. On false
  // the window has already been told to close, so callers must return at once.
  if (good.Wire().moneyType != kPointCurrency || CouponPoints() >= good.Wire().price) return true;
  PopAlert("很抱歉，您的点券数量不够。");
  OnClickCloseButton();
  return false;
}

void CQueryResourceSendWnd::CheckGiftAndSend() {
  TRACE_SCOPE("CQueryResourceSendWnd::CheckGiftAndSend");
  CTradeHelper& cart = GetTradeHelper();
  if (m_nKind == kGiftCart) {
    if (m_pInput == nullptr || *m_pInput->GetText() == '\0') {
      PopAlert("您还没有填写收礼人");
      // Nothing went out: a later Cancel still gives the cart's goods back.
      m_bConfirmed = false;
      return;
    }
    // The cart needs the recipient and the words before ConfirmPushcart sends the order.
    cart.SetGiftTexts(m_pInput->GetText(), m_pWords != nullptr ? m_pWords->GetText() : "");
  }
  if (!CheckCoupons()) return;
  // Must come before the close, which empties the cart for kBuyCart.
  cart.ConfirmPushcart();
  OnClickCloseButton();
}

void CQueryResourceSendWnd::OnQuickBuy() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnQuickBuy");
  if (!CheckCoupons()) return;
  const CGoodRecord& good = SlotGood();
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_BuySingleByItemIndex(good.Wire().kind == 0 ? good.Wire().Index : 0, 0, 1);
  OnClickCloseButton();
}

void CQueryResourceSendWnd::OnEx() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnEx");
  // This button bypasses OnOK, so it marks the order as confirmed itself.
  m_bConfirmed = true;
  // The mode has to be in place before CheckGiftAndSend confirms the cart.
  GetTradeHelper().SetBuyMode(2);
  CheckGiftAndSend();
}

void CQueryResourceSendWnd::OnClickCloseButton() {
  TRACE_SCOPE("CQueryResourceSendWnd::OnClickCloseButton");
  // Giving back must come before the plain emptying below, which would leave nothing to return. A
  // cancelled kBuyCart runs both lines, a confirmed one only the second, and a confirmed kGiftCart
  // neither.
  if (!m_bConfirmed && (m_nKind == kBuyCart || m_nKind == kGiftCart)) GetTradeHelper().ClearPushcart(true);
  if (m_nKind == kBuyCart || m_nKind == kQuickBuy) GetTradeHelper().ClearPushcart(false);
  RootWndMsg(kCommands[m_nKind], 0, 0);
}

void CQueryResourceSendWnd::ReturnItem() {
  TRACE_SCOPE("CQueryResourceSendWnd::ReturnItem");
  // An empty slot ends it here, so calling this for a window whose slot was never filled does
  // nothing.
  if (SlotGood().IsEmpty()) return;
  // The cart's buy and gift show a copy of a good the cart gives back itself: it only leaves the
  // slot. The quick purchase empties the cart without giving back, so its slot does.
  if (m_nKind == kBuyCart || m_nKind == kGiftCart)
    CCtrlGoodIcon::ClearItems(kPackSlot, 0);
  else
    CCtrlGoodIcon::ReturnItems(kPackSlot, 0);
}
