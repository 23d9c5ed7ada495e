/*
 * Shows the voucher exchange and turns clicks and typing into changes of the shared CYuanBaoMgr.
 * An icon keeps only an index and looks its record up each time, so the buy window scrolls by
 * giving its icons new indexes. The sale icons override GetYuanBao and Update to work on the
 * face-value slots, and pass typed prices and counts to the manager. Buy and Sell send the
 * manager's text to the NPC and close through the close-button handler.
 */
#include "trade/YuanBaoWnds.h"

#include <algorithm>
#include <string>

#include "core/NumberHelpers.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "net/GameControl.h"
#include "trade/TradeUi.h"
#include "trade/TradeWndQ.h"
#include "trade/YuanBaoMgr.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/Scroll.h"

IMPLEMENT_TAGCLASS(CYuanBaoIcon, CControlContainer)
IMPLEMENT_TAGCLASS(CYuanBaoProtoIcon, CYuanBaoIcon)
IMPLEMENT_TAGCLASS(CYuanBaoBuyWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CYuanBaoBuyWnd, 108)
IMPLEMENT_TAGCLASS(CYuanBaoSaleWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CYuanBaoSaleWnd, 109)

using namespace tradeui;

namespace {

constexpr int kPriceEditWidth = 66;  // eleven half-width characters
constexpr int kPriceDigits = 11;
constexpr int kLargeSaleSkin = 161;

CYuanBaoMgr& Vouchers() { return GetYuanBaoMgr(); }

// Mode 1 is the one mode for which InitProto uses the large faces, so pictures and faces must
// switch on the same test.
int IconMode() { return Vouchers().GetMode() == 1 ? 1 : 0; }

std::int64_t Typed(const CCtrlEdit* edit) {
  std::uint32_t value = 0;
  // Text that ReadAmount refuses counts as the largest 32-bit number; as a count, SetProtoNum then
  // cuts it to what the balance allows.
  return CTradeWndQ::ReadAmount(edit != nullptr ? edit->GetText() : nullptr, value) ? value : 0xFFFFFFFFll;
}

}  // namespace

// ---- One offer ----

bool CYuanBaoIcon::CreateAt(CControl* parent, int x, int y, int index) {
  // Stored before Create, since OnCreate ends in Update, which finds the record by this index.
  m_nIndex = index;
  // The middle of the picture, not of the whole icon, lands on y: for (51, 65) the corner is at
  // (15, 45), and the edits hang below the picture.
  return CControl::Create(parent, x - kWidth / 2, y - kPictureMiddle, kWidth, kHeight, kStyleNoBack, 0xFFFFFFFF,
                          nullptr);
}

CCtrlEdit* CYuanBaoIcon::AddEdit(int y, int maxLen) {
  auto* edit = new CCtrlEdit;
  AddControl(edit, -1);
  edit->Create(this, 1, -1, TypeColour(1), 1, (kWidth - kPriceEditWidth) / 2, y, kPriceEditWidth, 14);
  edit->SetMaxLen(maxLen);
  return edit;
}

void CYuanBaoIcon::OnCreate() {
  TRACE_SCOPE("CYuanBaoIcon::OnCreate");
  m_pPicture = new CCtrlButtonS;
  AddControl(m_pPicture, -1);
  m_pPicture->Create(this, kWidth / 2 - kPictureMiddle, 0, 0, 1);
  m_pPicture->ReSize(2 * kPictureMiddle, 2 * kPictureMiddle);
  m_pPrice = AddEdit(kPictureMiddle + 30, kPriceDigits);
  // Read-only for an offer; the sale icon enables the same edit again after this OnCreate has run.
  m_pPrice->SetEnable(false);
  Update();
}

// Fetched anew on each use, because a new offer list replaces the objects. It gives null past the
// end of the list, which Update and OnDraw handle.
CYuanBao* CYuanBaoIcon::GetYuanBao() { return Vouchers().GetYuanBao(m_nIndex); }

void CYuanBaoIcon::Update() {
  const CYuanBao* offer = GetYuanBao();
  if (m_pPrice != nullptr) m_pPrice->SetText(offer != nullptr ? FormatThousands(offer->m_dwPrice).c_str() : "");
}

void CYuanBaoIcon::OnDraw() {
  const CYuanBao* offer = GetYuanBao();
  if (offer == nullptr) return;
  if (const int picture = YuanBaoPicture(IconMode(), offer->m_dwFace); picture != 0)
    DrawTextureByNum(kWidth / 2 - kPictureMiddle, 0, picture, 3, kWhite);
  if (offer->TestFlag(CYuanBao::kSelected))
    DrawTextureZoom(kWidth / 2 - 24, -4, 1.2f, 1.2f, kSelectFrame, 3, kWhite);
}

bool CYuanBaoIcon::Msg(int code, WPARAM first, LPARAM second) {
  if (tradeui::Clicked(code, second, m_pPicture)) {
    // Nothing has to be refreshed afterwards: OnDraw reads the flag itself and puts the frame on
    // the newly selected offer.
    Vouchers().SetStatus(m_nIndex, 0, true);
    return true;
  }
  if (code == kNtEditChanged && ParamCtrl(second) == m_pPrice && m_pParent != nullptr) {
    m_pParent->Msg(CYuanBaoSaleWnd::kCmdTotal, 0, 0);
    return true;
  }
  return CControlContainer::Msg(code, first, second);
}

// ---- One face value to sell ----

void CYuanBaoProtoIcon::OnCreate() {
  TRACE_SCOPE("CYuanBaoProtoIcon::OnCreate");
  CYuanBaoIcon::OnCreate();
  m_pPrice->SetEnable(true);
  m_pPrice->SetNumberOnly(true);
  m_pCount = AddEdit(kPictureMiddle + 60, kPriceDigits);
  m_pCount->SetNumberOnly(true);
  // The base OnCreate has already reached this class's Update through the virtual call, but before
  // the count edit existed; this second call fills it in.
  Update();
}

CYuanBao* CYuanBaoProtoIcon::GetYuanBao() { return Vouchers().GetYuanBaoProto(m_nIndex); }

void CYuanBaoProtoIcon::Update() {
  // The cast holds because this class's GetYuanBao takes its pointer from GetYuanBaoProto; an
  // override that returned a plain offer would break it.
  const auto* proto = static_cast<const CYuanBaoProtoType*>(GetYuanBao());
  if (proto == nullptr) return;
  if (m_pPrice != nullptr) m_pPrice->SetText(std::to_string(proto->m_dwPrice).c_str());
  if (m_pCount != nullptr) m_pCount->SetText(std::to_string(proto->m_dwCount).c_str());
}

bool CYuanBaoProtoIcon::Msg(int code, WPARAM first, LPARAM second) {
  // The click is swallowed before the base sees it, as the base would select the offer with the
  // same index in the buy list.
  if (tradeui::Clicked(code, second, m_pPicture)) return true;
  if (code == kNtEditChanged && m_pCount != nullptr && ParamCtrl(second) == m_pCount) {
    Vouchers().SetProtoNum(m_nIndex, Typed(m_pCount));
    return true;
  }
  if (code == kNtEditChanged && m_pPrice != nullptr && ParamCtrl(second) == m_pPrice) {
    Vouchers().SetProtoPrice(m_nIndex, Typed(m_pPrice));
    return true;
  }
  return CYuanBaoIcon::Msg(code, first, second);
}

// ---- Buying ----

void CYuanBaoBuyWnd::OnCreate() {
  TRACE_SCOPE("CYuanBaoBuyWnd::OnCreate");
  SetCloseButton(400, 6, 1);
  for (int i = 0; i < kIcons; ++i) {
    m_pIcons[i] = new CYuanBaoIcon;
    AddControl(m_pIcons[i], -1);
    // Lays the icons out row by row: icon 7 is in column 2 of row 1, centred on x = 51 + 156 = 207
    // and y = 65 + 80 = 145.
    m_pIcons[i]->CreateAt(this, 51 + 78 * (i % kColumns), 65 + 80 * (i / kColumns), i);
  }
  m_pScroll = new CCtrlScroll;
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 402, 40, 28, 310, CCtrlScroll::kFactorySkin);
  m_pBuy = CCtrlButtonS::AddTo(this, 184, 357, 384);
  Update();
}

void CYuanBaoBuyWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

int CYuanBaoBuyWnd::GetScrollRange() const {
  // Rounds up to whole rows: 23 offers take 5 rows, four of them fit, so the range is 1. With 20
  // offers or fewer it is 0.
  const int rows = (Vouchers().GetCount() + kColumns - 1) / kColumns;
  return std::max(rows - kIcons / kColumns, 0);
}

void CYuanBaoBuyWnd::Update() {
  TRACE_SCOPE("CYuanBaoBuyWnd::Update");
  if (m_pScroll != nullptr) m_pScroll->SetRange(GetScrollRange());
  // A shorter list may have arrived since the last scroll, so the old position is pulled back into
  // the new range.
  m_nScroll = std::clamp(m_nScroll, 0, GetScrollRange());
  for (int i = 0; i < kIcons; ++i) {
    CYuanBaoIcon* icon = m_pIcons[i];
    if (icon == nullptr) continue;
    // One scroll step moves by a full row: at position 1 the first icon shows offer 5. Icons whose
    // index is past the list are hidden below.
    icon->SetIndex(i + kColumns * m_nScroll);
    icon->SetShow(icon->GetYuanBao() != nullptr);
    icon->Update();
  }
}

void CYuanBaoBuyWnd::Buy() {
  TRACE_SCOPE("CYuanBaoBuyWnd::Buy");
  const std::string ids = Vouchers().BuildPurchaseText();
  // With no offer selected the window stays open and nothing is sent.
  if (ids.empty()) return;
  // Pointer and size are passed together because zero bytes separate the ids; a plain C string
  // would end after the first.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), ids.data(), static_cast<int>(ids.size()));
  OnClickCloseButton();
}

bool CYuanBaoBuyWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kCmdList) {
    Update();
  } else if (code == kNtScrollPos) {
    m_nScroll = static_cast<int>(first);
    Update();
  } else if (tradeui::Clicked(code, second, m_pBuy)) {
    Buy();
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

void CYuanBaoBuyWnd::OnDraw() {
  const char* currency = GetMoneyTypeName(2);
  // The name is tested because building a std::string from a null pointer is undefined.
  const std::string title = Vouchers().GetMode() == 1 ? "声望公证平台" : std::string(currency != nullptr ? currency : "") + "公证平台";
  Centred(*this, m_nWidth / 2, 14, title);
}

// ---- Selling ----

void CYuanBaoSaleWnd::OnCreate() {
  TRACE_SCOPE("CYuanBaoSaleWnd::OnCreate");
  // The skin is chosen once here, so the manager's mode has to be set before this window is
  // created.
  if (Vouchers().GetMode() == 1) ChangeType(kLargeSaleSkin);
  SetCloseButton(379, 13, 1);
  for (int i = 0; i < 4; ++i) {
    m_pIcons[i] = new CYuanBaoProtoIcon;
    AddControl(m_pIcons[i], -1);
    // The centres are 82 apart and an icon is 72 wide, which leaves 10 between neighbours.
    m_pIcons[i]->CreateAt(this, 118 + 82 * i, 85, i);
  }
  m_pTotal = new CCtrlEdit;
  AddControl(m_pTotal, -1);
  m_pTotal->Create(this, 1, -1, kWhite, 1, 82, 177, 118, 14);
  m_pTotal->SetText("0");
  m_pTotal->SetEnable(false);
  m_pOk = CCtrlButtonS::AddTo(this, 240, 170, 4);
}

void CYuanBaoSaleWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// Rewrites the prices, counts and total from the manager, so the edits show the stored values
// after a clamp as well.
void CYuanBaoSaleWnd::Update() {
  for (CYuanBaoProtoIcon* icon : m_pIcons)
    if (icon != nullptr) icon->Update();
  if (m_pTotal != nullptr) {
    m_pTotal->SetMaxLen(32);
    m_pTotal->SetText(FormatThousands(Vouchers().SaleTotal()).c_str());
  }
}

void CYuanBaoSaleWnd::Sell() {
  TRACE_SCOPE("CYuanBaoSaleWnd::Sell");
  const std::string text = Vouchers().BuildSaleText();
  // The text holds zero bytes between its fields, hence the explicit size. The window closes below
  // even if nothing could be sent.
  if (!text.empty() && g_pGameControl != nullptr)
    g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), text.data(), static_cast<int>(text.size()));
  OnClickCloseButton();
}

bool CYuanBaoSaleWnd::Msg(int code, WPARAM first, LPARAM second) {
  // Reaches the window under the number the manager sends after each price or count change.
  if (code == kCmdTotal) {
    Update();
    return true;
  }
  if (tradeui::Clicked(code, second, m_pOk)) {
    Sell();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}
