/*
 * Lays out the pet bag, trade, advertisement, parcel, stall, training and rename windows and
 * writes the request bodies of those that send one. Goods reach a window through shared item
 * packs, which the icon grids show and OnOk reads. On an OK click the base calls OnOk, which
 * checks the input and returns the body length, or 0 to send nothing. The parcel and the stall use
 * the same pack, emptied when either window is constructed. The rename window stands outside this
 * path and sends its text as an NPC message.
 */
#include "items/PetServiceWnds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/NumberHelpers.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CPetPackWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetPackWndQ, 9)
IMPLEMENT_TAGCLASS(CPetTradeWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetTradeWndQ, 71)
IMPLEMENT_TAGCLASS(CPetAdWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetAdWndQ, CPetMiscWndQ::kAdSkin)
IMPLEMENT_TAGCLASS(CPetParcelWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetParcelWndQ, CPetParcelWndQ::kSkin)
IMPLEMENT_TAGCLASS(CPetSaleWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetSaleWndQ, CPetMiscWndQ::kListSkin)
IMPLEMENT_TAGCLASS(CPetTrainWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetTrainWndQ, CPetMiscWndQ::kTrainSkin)
IMPLEMENT_TAGCLASS(CPetRenameWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPetRenameWnd, 35)

CPetRenameWnd::~CPetRenameWnd() { StoreClassState(); }

using itemwnd::Pointer;

namespace {

constexpr int kPetBagPack = CCtrlGoodIcon::kPackPetBag;
constexpr int kParcelPack = CCtrlGoodIcon::kPackPetParcel;
constexpr int kListPack = CCtrlGoodIcon::kPackSubmit;
constexpr int kPetOkSkin = 4;
constexpr BYTE kActiveBit = 0x40;
constexpr int kPackSkill = 1;
constexpr std::size_t kNameField = 16;

// Without an own record the money counts as 0, so a purchase with a price is refused.
DWORD OwnMoney() { return feature::OwnRecord() != nullptr ? feature::OwnRecord()->money : 0; }

CCtrlButtonS* AddStateButton(CControlContainer* parent, int x, int y, int type, int states) {
  auto* button = new CCtrlButtonS;
  parent->AddControl(button, -1);
  button->Create(parent, x, y, type, states);
  return button;
}


// The goods of a list pack, in slot order.
template <typename Visit>
void ForEachGood(int pack, int count, Visit visit) {
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  // The count is capped by the pack's capacity, so a count that is too large cannot lead past the
  // array. The visitor gets a reference and may change the good, as the stall does when it resets
  // prices.
  const int slots = std::min(count, CCtrlGoodIcon::FindPackMax(pack));
  for (int i = 0; head != nullptr && i < slots; ++i)
    if (!head[i].IsEmpty()) visit(head[i]);
}

// A body of a 32-bit count followed by entries; entries that would not fit are left out.
class CountedBody {
 public:
  // Reserves the first four bytes for the count, which Add rewrites after each accepted entry. Two
  // parcel goods give a count of 2 and two ids, 12 bytes together.
  CountedBody() { m_writer.PutDword(0); }
  template <typename Write>
  void Add(Write write) {
    // A refused entry is not counted, so the writer passed in must write all of its entry or
    // nothing; bytes left from half an entry would shift what follows.
    if (!write(m_writer)) return;
    ++m_nCount;
    m_writer.PatchDword(0, m_nCount);
  }
  DWORD Count() const { return m_nCount; }
  PetSkillBodyWriter& Writer() { return m_writer; }

 private:
  PetSkillBodyWriter m_writer;
  DWORD m_nCount = 0;
};

}  // namespace

// ---- Pack window ----

void CPetPackWndQ::OnCreate() {
  TRACE_SCOPE("CPetPackWndQ::OnCreate");
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 6; ++column) {
      auto* icon = new CCtrlGoodIcon;
      AddControl(icon, -1);
      // Slots run row by row: row 2, column 5 shows slot 17 at 278, 151.
      icon->Create(this, 28 + 50 * column, 53 + 49 * row, kPetBagPack, column + 6 * row);
    }
  }
  m_pHandOver = CCtrlButtonS::AddTo(this, 262, 26, 328, "宠物背包里的物品\n全部上交到主人的\n包裹中");
}

// The coordinates are relative to the window. The load tip needs a limit, and a point outside both
// areas gives an empty string, which removes the tip.
std::string CPetPackWndQ::TipAt(int x, int y) {
  if (x >= 21 && x <= 87 && y >= 13 && y <= 27) return "宠物自己有个小\n背包，协助你存\n储更多物品";
  if (x >= 111 && x <= 259 && y >= 36 && y <= 41 && PetLoadLimit() != 0) {
    char text[48];
    std::snprintf(text, sizeof text, "宠物负重： %d/%d", PetLoadNow(), PetLoadLimit());
    return text;
  }
  return {};
}

void CPetPackWndQ::OnDraw() {
  const POINT p = Pointer(*this);
  const std::string tip = TipAt(p.x, p.y);
  // Runs on each draw, so the tip is set again only when its text has changed.
  if (tip == m_strTip) return;
  m_strTip = tip;
  SetTips(tip.empty() ? nullptr : tip.c_str());
}

bool CPetPackWndQ::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pHandOver != nullptr && ParamCtrl(second) == m_pHandOver) {
    // This button has its own request and bypasses SendSkill and OnOk.
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PetPack_Clear();
    return true;
  }
  return CPetMiscWndQ::Msg(code, first, second);
}

// ---- Trade window ----

CPetTradeWndQ::~CPetTradeWndQ() { CCtrlGoodIcon::ClearItems(kListPack, 0); }

void CPetTradeWndQ::CreateGrids(int goodsPack, const GridPlace& top, const GridPlace& bottom, int scrollX,
                                int topScrollY, int bottomScrollY) {
  m_goods.Create(this, goodsPack, top);
  m_list.Create(this, kListPack, bottom);
  m_goods.AddScroll(this, scrollX, topScrollY, 17, 96, 5);
  m_list.AddScroll(this, scrollX, bottomScrollY, 17, 96, 5);
}

void CPetTradeWndQ::OnCreate() {
  TRACE_SCOPE("CPetTradeWndQ::OnCreate");
  SetCloseButton(245, 290, 5);
  SetOKButton(165, 290, kPetOkSkin);
  CreateGrids(CCtrlGoodIcon::kPackNpcGoods, {28, 34, 52, 48, 5, 2}, {28, 191, 52, 48, 5, 2}, 282, 28, 185);
  CCtrlGoodIcon::PackMode(kListPack) = 26;
  m_pToggle = AddStateButton(this, 125, 292, 146, 2);
  const CXmlPetSkill* pack = g_pSelfData != nullptr ? g_pSelfData->m_xmlPetSkillMgr.FindSkill(kPackSkill) : nullptr;
  // The pack skill is requested only while its entry is missing or lacks the active bit, so
  // opening the window again does not repeat the request.
  if (pack == nullptr || (pack->m_wSkill & kActiveBit) == 0) {
    // The id comes from the own record because TrackPet runs in Draw, and m_dwPetId may still be 0
    // here.
    const DWORD pet = feature::OwnRecord() != nullptr ? feature::OwnRecord()->petId : 0;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(pet, 1, kPackSkill, 0, 0);
    RootWndMsg(4360, 1, 0);
  }
}

int CPetTradeWndQ::ToggleState() const { return m_pToggle != nullptr ? m_pToggle->GetState() : 0; }

DWORD CPetTradeWndQ::TotalPrice() const {
  DWORD total = 0;
  ForEachGood(kListPack, m_list.Count(), [&total](const CGoodRecord& good) { total += good.GetTotalPrice(); });
  return total;
}

// With the toggle away from 0 the pet's load does not matter: the result is 0, which cannot exceed
// the limit in OnOk and is also what Draw shows.
int CPetTradeWndQ::CheckedLoad() const { return ToggleState() == 0 ? PetLoadNow() : 0; }

void CPetTradeWndQ::FollowGrids() {
  for (CIconGrid* grid : {&m_goods, &m_list}) {
    // Five goods to a row, rounded up, and two rows in view: 11 goods make 3 rows and a scroll
    // range of 1. The lower bound of 2 keeps the range at 0 for a short or empty list.
    const int rows = (grid->Count() + 4) / 5;
    grid->Follow(std::max(rows, 2) - 2);
  }
}

void CPetTradeWndQ::Draw() {
  TRACE_SCOPE("CPetTradeWndQ::Draw");
  // The base draw comes first because it also refreshes the pet id that a later request uses.
  CPetMiscWndQ::Draw();
  if (IsFolded()) return;
  FollowGrids();
  const DWORD money = OwnMoney();
  const DWORD total = TotalPrice();
  const std::string moneyText = FormatThousands(money);
  const std::string totalText = FormatThousands(total);
  DrawStringAlign(0, 136, 138, moneyText.c_str(), 2, m_dwTextColors[0], 0, 0, 0, 1);
  DrawStringAlign(0, 163, 303, totalText.c_str(), 2, money < total ? m_dwTextColors[4] : m_dwTextColors[0], 0, 0, 0, 1);
  const int load = CheckedLoad();
  const std::string loadText = PetLoadText(load);
  DrawStringAlign(0, 136, 303, loadText.c_str(), 2, PetLoadColour(load), 0, 0, 0, 1);
}

std::size_t CPetTradeWndQ::OnOk() {
  TRACE_SCOPE("CPetTradeWndQ::OnOk");
  // Both checks come before the body is written, and an exact match passes: a total equal to the
  // money or a load equal to the limit is accepted.
  if (TotalPrice() > OwnMoney()) {
    PopAlert("你的钱不够。");
    return 0;
  }
  if (CheckedLoad() > PetLoadLimit()) {
    PopAlert("你的宠物不能带那么重的物品。");
    return 0;
  }
  // The body is the toggle state followed by 20-byte entries, a 16-byte name field and a 32-bit
  // count; three goods make 64 bytes.
  PetSkillBodyWriter writer;
  writer.PutDword(static_cast<DWORD>(ToggleState()));
  ForEachGood(kListPack, m_list.Count(), [&writer](const CGoodRecord& good) {
    if (!good.IsGoods() || good.Wire().count == 0) return;
    // Checks room for the whole entry first, since the name could still fit where the count would
    // not.
    if (writer.Room() < kNameField + sizeof(DWORD)) return;
    writer.Put(good.Wire().name, kNameField);
    writer.PutDword(good.Wire().count);
  });
  return writer.Size();
}

// ---- Advertisement ----

void CPetAdWndQ::OnCreate() {
  TRACE_SCOPE("CPetAdWndQ::OnCreate");
  SetCloseButton(137, 7, 1);
  SetOKButton(60, 100, kPetOkSkin);
  m_pEdit = new CCtrlMultiEdit;
  AddControl(m_pEdit, -1);
  const int cell = FontFullWidth(1);
  // Rounds the size down to whole character cells: with a cell of 12, a window 150 wide leaves
  // 118, which becomes 108. The larger of this and one cell is used below, so a small window still
  // gets an edit field.
  const int width = ((m_nWidth - 32) / cell) * cell;
  const int height = ((m_nHeight - 80) / cell) * cell;
  m_pEdit->Create(this, 0, 14, 15, std::max(cell, width), std::max(cell, height));
  m_pEdit->m_nMaxLen = kMaxText;
}

std::size_t CPetAdWndQ::OnOk() {
  const char* text = m_pEdit != nullptr ? m_pEdit->GetText() : nullptr;
  if (text == nullptr || text[0] == '\0') return 0;
  PetSkillBodyWriter writer;
  // The text goes out without its terminator and is cut at kMaxText; the body length tells where
  // it ends.
  writer.Put(text, std::min<std::size_t>(std::strlen(text), kMaxText));
  return writer.Size();
}

// ---- Parcel ----

CPetParcelWndQ::CPetParcelWndQ() { CCtrlGoodIcon::ClearItems(kParcelPack, 0); }

// The trade list is simply cleared, but goods still in this pack when the window goes are handed
// to ReturnItems.
CPetParcelWndQ::~CPetParcelWndQ() { CCtrlGoodIcon::ReturnItems(kParcelPack, 0); }

void CPetParcelWndQ::OnCreate() {
  TRACE_SCOPE("CPetParcelWndQ::OnCreate");
  SetCloseButton(85, 320, 5);
  SetOKButton(15, 320, kPetOkSkin);
  m_grid.Create(this, kParcelPack, {27, 129, 50, 49, 2, 4});
  CCtrlGoodIcon::PackMode(kParcelPack) = 24;
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, 28, 65, 104, 14);
  m_pName->SetMaxLen(static_cast<int>(CGoodRecord::kNameBytes));
  m_grid.AddScroll(this, 121, 131, 19, 183, 2);
}

void CPetParcelWndQ::Draw() {
  TRACE_SCOPE("CPetParcelWndQ::Draw");
  CPetMiscWndQ::Draw();
  if (IsFolded()) return;
  m_grid.Follow(std::max(4, (m_grid.Count() + 1) / 2));
  const std::string load = PetLoadText(PetLoadNow());
  DrawStringAlign(0, 106, 132, load.c_str(), 2, PetLoadColour(PetLoadNow()), 0, 0, 0, 1);
}

bool CPetParcelWndQ::OnLeftButtonUp(int x, int y) {
  // A release that the grid matches to an icon is passed on as if it had hit the icon itself.
  if (CCtrlGoodIcon* icon = m_grid.IconInRow(x, y, 160))
    return icon->OnLeftButtonUp(0, 0);
  return CPetMiscWndQ::OnLeftButtonUp(x, y);
}

std::size_t CPetParcelWndQ::OnOk() {
  TRACE_SCOPE("CPetParcelWndQ::OnOk");
  CountedBody body;
  ForEachGood(kParcelPack, m_grid.Count(), [&body](const CGoodRecord& good) {
    body.Add([&good](PetSkillBodyWriter& writer) { return writer.PutDword(good.Wire().id); });
  });
  // An empty parcel ends quietly here, before the load and name checks can raise an alert.
  if (body.Count() == 0) return 0;
  if (PetLoadNow() > PetLoadLimit()) {
    PopAlert("邮包超重，发送失败。");
    return 0;
  }
  const char* name = m_pName != nullptr ? m_pName->GetText() : "";
  if (name == nullptr || name[0] == '\0') {
    PopAlert("接收人名字错误，发送失败。");
    return 0;
  }
  // The name follows the ids without a terminator, so two goods and a 5-byte name make 17 bytes.
  // If the name does not fit, nothing is sent.
  if (!body.Writer().Put(name, std::strlen(name))) return 0;
  return body.Writer().Size();
}

// ---- Stall ----

CPetSaleWndQ::CPetSaleWndQ() { CCtrlGoodIcon::ClearItems(kParcelPack, 0); }

CPetSaleWndQ::~CPetSaleWndQ() { CCtrlGoodIcon::ReturnItems(kParcelPack, 0); }

void CPetSaleWndQ::OnCreate() {
  TRACE_SCOPE("CPetSaleWndQ::OnCreate");
  SetCloseButton(85, 322, 5);
  SetOKButton(15, 322, kPetOkSkin);
  m_grid.Create(this, kParcelPack, {24, 129, 0, 49, 1, kRows});
  for (int row = 0; row < kRows; ++row) {
    CCtrlGoodIcon* icon = m_grid.Icon(row);
    auto* price = new CInputEdit;
    AddControl(price, -1);
    // Placed relative to the row's icon, so the grid must be created first. The field stays
    // disabled until Draw finds a good in the row.
    price->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, icon->m_nX + 56, icon->m_nY + 30, 75, 12);
    price->SetEnable(false);
    m_prices[static_cast<std::size_t>(row)] = price;
  }
  CCtrlGoodIcon::PackMode(kParcelPack) = 25;
  m_grid.AddScroll(this, 124, 130, 19, 185, 1);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, 30, 67, 105, 14);
  m_pName->SetMaxLen(16);
  // Comes last because it fills the pack behind the grid and the name field made above.
  RestoreLastStall();
}

// Rebuilds the stall from the saved entries. Each id is looked up in packs 1-8 and the first match
// is moved over; goods no longer found are skipped. It ends when the entries or the stall's slots
// run out.
void CPetSaleWndQ::RestoreLastStall() {
  if (g_pSelfData == nullptr) return;
  CSelfHelper& helper = g_pSelfData->m_helper;
  CGoodRecord* target = CCtrlGoodIcon::FindPackHead(kParcelPack);
  const int room = CCtrlGoodIcon::FindPackMax(kParcelPack);
  int moved = 0;
  for (std::size_t n = 0; target != nullptr && moved < room; ++n) {
    const CSelfHelper::PetSaleEntry* entry = helper.GetPetSaleEntry(n);
    if (entry == nullptr) break;
    for (int pack = 1; pack <= 8; ++pack) {
      CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
      const int slots = CCtrlGoodIcon::FindPackMax(pack);
      int slot = 0;
      while (head != nullptr && slot < slots && (head[slot].IsEmpty() || head[slot].Wire().id != entry->id)) ++slot;
      if (head == nullptr || slot >= slots) continue;
      CGoodRecord& good = head[slot];
      // Set before the copy so that the stall's record carries the price too.
      good.SetPrice(entry->price);
      target[moved].Copy(good);
      // Pack and slot of origin are recorded on the copy while they are still known from the
      // search.
      target[moved].SetSrcPack(static_cast<DWORD>(pack));
      target[moved].SetSrcSlot(static_cast<DWORD>(slot));
      ++moved;
      // Only after the copy is the id cleared, which would otherwise be lost; the good then no
      // longer stands in both packs under its id.
      good.SetId(0);
      break;
    }
  }
  CCtrlGoodIcon::PackCount(kParcelPack) = moved;
  if (m_pName != nullptr) m_pName->SetText(helper.GetVName().c_str());
}

// Called when a price field loses the focus. The price goes to the good the row shows at that
// moment, and an empty field gives 0.
void CPetSaleWndQ::OnInputUpdata(CInputEdit* edit) {
  for (int row = 0; row < kRows; ++row) {
    if (m_prices[static_cast<std::size_t>(row)] != edit) continue;
    CGoodRecord* good = m_grid.Icon(row)->GetGood();
    if (good != nullptr && !good->IsEmpty()) good->SetPrice(static_cast<DWORD>(std::strtoul(edit->GetText(), nullptr, 10)));
  }
}

void CPetSaleWndQ::Draw() {
  TRACE_SCOPE("CPetSaleWndQ::Draw");
  CPetMiscWndQ::Draw();
  if (IsFolded()) return;
  const int count = m_grid.Count();
  m_grid.Follow(count - kRows, count);
  for (int row = 0; row < kRows; ++row) {
    CCtrlGoodIcon* icon = m_grid.Icon(row);
    // An icon scrolled to an index past the count is treated as an empty row.
    const CGoodRecord* good = icon->GetIndex() < count ? icon->GetGood() : nullptr;
    const DWORD id = good != nullptr ? good->Wire().id : 0;
    DWORD& shown = m_shownIds[static_cast<std::size_t>(row)];
    // The field is refilled only when another good appears in the row; doing it on each draw would
    // overwrite digits being typed.
    if (id == shown) continue;
    shown = id;
    CInputEdit* price = m_prices[static_cast<std::size_t>(row)];
    char text[16] = "";
    if (id != 0) std::snprintf(text, sizeof text, "%u", good->Wire().price);
    price->SetText(text);
    price->SetEnable(id != 0);
  }
  const std::string load = PetLoadText(PetLoadNow());
  DrawStringAlign(0, 107, 80, load.c_str(), 2, itemwnd::TextColour(4), 0, 0, 0, 1);
}

bool CPetSaleWndQ::OnLeftButtonUp(int x, int y) {
  for (int row = 0; row < kRows; ++row) {
    CCtrlGoodIcon* icon = m_grid.Icon(row);
    const int dy = y - icon->m_nY;
    // The sensitive area reaches from the icon's left edge to the price field, 56 pixels further
    // right, so clicks on the price are not taken for the icon.
    if (x > icon->m_nX && x < m_prices[static_cast<std::size_t>(row)]->m_nX && dy > 0 && dy < icon->m_nHeight)
      return icon->OnLeftButtonUp(0, 0);
  }
  return CPetMiscWndQ::OnLeftButtonUp(x, y);
}

std::size_t CPetSaleWndQ::OnOk() {
  TRACE_SCOPE("CPetSaleWndQ::OnOk");
  if (g_pSelfData == nullptr) return 0;
  CSelfHelper& helper = g_pSelfData->m_helper;
  // The saved stall is replaced by the goods now on offer, which RestoreLastStall reads when the
  // window is next opened.
  helper.ClearVenderBackup();
  CountedBody body;
  ForEachGood(kParcelPack, m_grid.Count(), [&body, &helper](CGoodRecord& good) {
    body.Add([&good](PetSkillBodyWriter& writer) {
      // Id and price need 8 bytes together; testing first keeps an id from being written without
      // its price.
      if (writer.Room() < 2 * sizeof(DWORD)) return false;
      return writer.PutDword(good.Wire().id) && writer.PutDword(good.Wire().price);
    });
    helper.AddPetSaleEntry(good.Wire().id, good.Wire().price);
    // The price is reset only after the body and the saved entry have taken it.
    good.SetPrice(0);
  });
  if (body.Count() == 0) return 0;
  const char* name = m_pName != nullptr ? m_pName->GetText() : "";
  body.Writer().Put(name, std::strlen(name));
  helper.SetVName(name);
  return body.Writer().Size();
}

// ---- Training ----

void CPetTrainWndQ::OnCreate() { SetCloseButton(276, 11, 1); }

// ---- Rename ----

void CPetRenameWnd::OnCreate() {
  TRACE_SCOPE("CPetRenameWnd::OnCreate");
  const int middle = m_nWidth / 2;
  SetCloseButton(middle + 50, 68, 5);
  // SetCloseButton was given the left edge; now that the width is known the button is centred on
  // middle + 50. In a window 300 wide, a 60-wide button moves from 200 to 170. OK is centred on
  // middle - 50 in the same way.
  if (m_pCloseBtn != nullptr) m_pCloseBtn->Move(middle + 50 - m_pCloseBtn->m_nWidth / 2, 68);
  m_pOk = AddStateButton(this, 0, 68, kPetOkSkin, 1);
  m_pOk->Move(middle - 50 - m_pOk->m_nWidth / 2, 68);
  m_pEdit = new CSymboledEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 28, 105, 242);
}

void CPetRenameWnd::OnDraw() {
  LineTextOut(27, 22, "请输入宠物的新名字：\n（需支付100金钱）", m_dwTextColors[0], 0, 19);
}

bool CPetRenameWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPetRenameWnd::Msg");
  // This window does not derive from the pet service base, so it handles its OK click itself. The
  // text is sent before closing because it belongs to the edit field.
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    const char* text = m_pEdit != nullptr ? m_pEdit->GetText() : "";
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), text, static_cast<int>(std::strlen(text)));
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPetRenameWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
