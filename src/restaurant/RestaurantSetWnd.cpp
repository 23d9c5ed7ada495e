/*
 * Implements two restaurant windows. The first edits the slogan and the dishwashing reward on page
 * 0, and on page 1 refills a chef's stamina from the restaurant's reserve; the second lists
 * employees page by page and picks one to go and eat. Controls report to Msg, which finds the
 * handler by comparing the sender with the stored pointers, and the handlers send their result
 * with RestaurantRequest. The refill's outcome comes back later through Msg as notice 107. Both
 * windows read employees from OwnRestaurant(), and OnDraw also refreshes state: the roast count in
 * the first, the row buttons in the second.
 */
#include "restaurant/RestaurantSetWnd.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/TimerMsg.h"

using namespace restaurant_ui;

IMPLEMENT_TAGCLASS(CRestaurantSetWnd, CRestaurantContainer)
IMPLEMENT_TAGCLASS(CRestaurantChooseChefEatWnd, CRestaurantContainer)

namespace {

constexpr int kSetSkin = 8505;
constexpr int kChooseSkin = 8510;
constexpr int kDropTex = 405;
constexpr int kRoastPicture = 2311;
constexpr int kRoastShape = 1616;
constexpr int kRoastUseSlot = 253;
constexpr int kMallPrice = 2;
constexpr int kRefillNotice = 107;
// UpdateGood and OnBtUse both walk these packs, so the count on screen and the item that gets used
// come from the same places.
constexpr int kPackKinds[] = {1, 6};

// One static record shared by all purchases: OnBtBuy overwrites it each time, and it outlives the
// window that filled it.
CGoodRecord s_basketOffer;

// Used for the box text as well as the drop-down entries, so both read alike. The maximum is
// attribute 4 times kStaminaPerPoint, as in the employee list further down.
std::string ChefChoiceText(const CRestaurantEmployee& chef) {
  return Fmt("%s    %u/%u", chef.GetName().c_str(), chef.GetStamina(),
             static_cast<DWORD>(chef.GetAttr(4)) * kStaminaPerPoint);
}

// A record with id 0 counts as empty and is refused first. Two template indexes pass as the same
// roast.
bool IsRoast(const CGoodRecord& good) {
  const WORD index = good.GetTemplateIndex();
  return good.Wire().id != 0 && good.IsGoods() &&
         (index == CRestaurantSetWnd::kRoastTemplate || index == CRestaurantSetWnd::kRoastTemplateB);
}

}  // namespace

// ---- CRestaurantSetWnd ------------------------------------------------------------------------

CRestaurantSetWnd::CRestaurantSetWnd() { m_nPageCount = 2; }

const CGoodRecord& CRestaurantSetWnd::GetBasketOffer() { return s_basketOffer; }

// Packs the settings as tagged fields: a 16-bit tag, a 16-bit byte length, then the data. Tag 2 is
// the reward and tag 1 the slogan, without a terminator. The slogan is cut before its length is
// written, so the length matches the bytes that follow. A 6-byte slogan gives 2+2+4 and 2+2+6, 18
// bytes in all.
std::string CRestaurantSetWnd::SettingsBody(DWORD reward, const std::string& slogan) {
  std::string body;
  auto put16 = [&body](WORD value) { body.append(reinterpret_cast<const char*>(&value), sizeof value); };
  put16(2);
  put16(sizeof reward);
  body.append(reinterpret_cast<const char*>(&reward), sizeof reward);
  const std::string words = slogan.substr(0, kSloganBytes);
  put16(1);
  put16(static_cast<WORD>(words.size()));
  body += words;
  return body;
}

// An m_nChef of -1 means that no chef is chosen.
void CRestaurantSetWnd::CleanData() {
  m_roast = CGoodRecord();
  m_dwReward = 0;
  m_dwRoastCount = 0;
  m_nChef = -1;
  m_strSlogan.clear();
  m_chefs.clear();
}

void CRestaurantSetWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantSetWnd::OnCreate");
  CleanData();
  // Each page creates just some of these controls. The others must be null, because
  // ShowChefChoice, OnSetReward and OnConfirm test for null and Msg compares senders with these
  // pointers.
  m_pOk = m_pCancel = m_pDrop = m_pUse = m_pBuy = m_pRefill = nullptr;
  m_pSlogan = nullptr;
  m_pReward = m_pChefChoice = nullptr;
  SetPageSkin(kSetSkin, m_nCurPage);
  SetCloseButton(m_nWidth - 35, 5, 1);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 20, 45, 909, 2, m_nCurPage, 80, false);
  if (m_nCurPage == 0)
    InitBase();
  else
    InitVigor();
}

// Starts from the restaurant's present settings, so confirming without choosing a new reward sends
// the old one back.
void CRestaurantSetWnd::InitBase() {
  TRACE_SCOPE("CRestaurantSetWnd::InitBase");
  const RestaurantInfo& info = OwnRestaurant().GetInfo();
  m_dwReward = info.washReward;
  m_strSlogan = WireText(info.leaveWord, sizeof info.leaveWord);
  AddButton(56, 218, &m_pOk, 584, true, true, nullptr);
  AddButton(222, 218, &m_pCancel, 585, true, true, nullptr);
  m_pSlogan = new CCtrlEdit();
  AddControl(m_pSlogan, -1);
  m_pSlogan->Create(this, 1, -1, kWhite, 0, 30, 95, 298, 14);
  m_pSlogan->SetMaxLen(kSloganBytes);
  m_pSlogan->SetText(CutText(m_strSlogan, kSloganBytes).c_str());
  m_pReward = new CChoiceEdit();
  AddControl(m_pReward, -1);
  m_pReward->Create(this, 1, -1, -1, kChoiceStyle, 30, 165, 279, 14);
  m_pReward->SetText(Fmt("%u", m_dwReward).c_str());
  AddButton(309, 166, &m_pDrop, kDropTex, true, true, nullptr);
}

// Sets no count; UpdateGood puts in the number held before the item tip is claimed.
void CRestaurantSetWnd::BuildRoastTemplate() {
  m_roast = RestaurantItemRecord("厨师烤肉", kRoastPicture, kRoastShape, kRoastTemplate);
}

void CRestaurantSetWnd::InitVigor() {
  TRACE_SCOPE("CRestaurantSetWnd::InitVigor");
  BuildRoastTemplate();
  OwnRestaurant().GetChefs(m_chefs);
  AddButton(56, 218, &m_pRefill, 999, true, true, nullptr);
  AddButton(222, 218, &m_pCancel, 585, true, true, nullptr);
  m_pChefChoice = new CChoiceEdit();
  AddControl(m_pChefChoice, -1);
  m_pChefChoice->Create(this, 1, -1, -1, kChoiceStyle, 30, 95, 279, 14);
  // The first chef is preselected. This must follow GetChefs and precede ShowChefChoice, which
  // reads both the list and the index.
  m_nChef = m_chefs.empty() ? -1 : 0;
  ShowChefChoice();
  AddButton(310, 95, &m_pDrop, kDropTex, true, true, nullptr);
  AddButton(246, 140, &m_pUse, 980, true, true, nullptr);
  AddButton(246, 164, &m_pBuy, 981, true, true, nullptr);
}

// Shows the chosen chef, or a notice if there are no chefs. With chefs present but none chosen,
// the box keeps the text it had.
void CRestaurantSetWnd::ShowChefChoice() {
  if (m_pChefChoice == nullptr) return;
  if (m_nChef >= 0 && m_nChef < static_cast<int>(m_chefs.size()))
    m_pChefChoice->SetText(ChefChoiceText(m_chefs[static_cast<std::size_t>(m_nChef)]).c_str());
  else if (m_chefs.empty())
    m_pChefChoice->SetText("没有可选择的厨师");
}

void CRestaurantSetWnd::CloseMe() { OnCloseButton(); }

// Offers one entry for each whole value from m_min to m_max, up to kMaxRewardChoices, so entry i
// stands for m_min + i; OnSetReward depends on this. Limits of 100 and 105 give six entries, if
// the cap allows. Without a record for the restaurant's level no list opens.
void CRestaurantSetWnd::OnPopReward() {
  TRACE_SCOPE("CRestaurantSetWnd::OnPopReward");
  CWashReward record;
  if (!g_XmlRestaurantMgr.GetWashReward(OwnRestaurant().GetInfo().level, record)) return;
  CEditPoper::ClearChoice();
  long long count = 0;
  for (long long value = record.m_min; value <= record.m_max && count < kMaxRewardChoices; ++value, ++count)
    CEditPoper::PushChoice(Fmt("%lld", value).c_str());
  OpenChoices(m_pReward);
}

// Turns a list position back into a reward. The limits are read again and checked, since the level
// may have changed while the list was open. With limits 100 and 105, index 3 gives 103, while
// index 6 is refused and the old reward stays.
void CRestaurantSetWnd::OnSetReward(int index) {
  CWashReward record;
  if (!g_XmlRestaurantMgr.GetWashReward(OwnRestaurant().GetInfo().level, record)) return;
  if (index < 0 || index >= kMaxRewardChoices || static_cast<long long>(record.m_min) + index > record.m_max) return;
  m_dwReward = static_cast<DWORD>(record.m_min + index);
  if (m_pReward != nullptr) m_pReward->SetText(Fmt("%u", m_dwReward).c_str());
}

// The slogan is read from its box here, whereas the reward comes from m_dwReward, which changes
// through the list and not through text in the box. The window closes without waiting for an
// answer.
void CRestaurantSetWnd::OnConfirm() {
  TRACE_SCOPE("CRestaurantSetWnd::OnConfirm");
  if (m_pSlogan != nullptr) m_strSlogan = m_pSlogan->GetText();
  RestaurantRequest(30, 0, 0, 0, SettingsBody(m_dwReward, m_strSlogan));
  CloseMe();
}

// Entries follow the order of m_chefs, so OnSetChef can use the chosen position directly as an
// index.
void CRestaurantSetWnd::OnPopChef() {
  CEditPoper::ClearChoice();
  for (const CRestaurantEmployee& chef : m_chefs) CEditPoper::PushChoice(ChefChoiceText(chef).c_str());
  OpenChoices(m_pChefChoice);
}

void CRestaurantSetWnd::OnSetChef(int index) {
  m_nChef = index >= 0 && index < static_cast<int>(m_chefs.size()) ? index : -1;
  ShowChefChoice();
}

// Asks the server to refill the chosen chef's stamina. The reserve is checked before the choice of
// chef, so an empty reserve leads to the purchase offer even when no chef is selected.
void CRestaurantSetWnd::OnBtRecruit() {
  TRACE_SCOPE("CRestaurantSetWnd::OnBtRecruit");
  if (m_nCurPage != 1) return;
  if (OwnRestaurant().GetInfo().staminaReserve == 0) {
    CRestaurantData::ShowTip("没有体力储备,请使用\"厨师烤肉\"增加体力储备");
    OnBtBuy();
    return;
  }
  if (m_nChef < 0) {
    CRestaurantData::ShowTip("请选择要补充体力的厨师");
    return;
  }
  // An index past the end of the list is dropped without a tip; the next click then asks for a
  // choice.
  if (m_nChef >= static_cast<int>(m_chefs.size())) {
    m_nChef = -1;
    return;
  }
  RestaurantRequest(62, 0, 0, static_cast<std::int32_t>(m_chefs[static_cast<std::size_t>(m_nChef)].GetId()),
                    SelfName());
}

// Handles the answer to request 62: 0 means the reserve was too small, 1 that the refill worked,
// and other values are ignored. m_chefs holds copies, so it must be fetched again to show the new
// stamina. The choice is kept by position and cleared if the list has become too short.
void CRestaurantSetWnd::OnRecruitResult(LPARAM value) {
  if (m_nCurPage != 1) return;
  if (value == 0) {
    CRestaurantData::ShowTip("体力储备库存不足");
  } else if (value == 1) {
    OwnRestaurant().GetChefs(m_chefs);
    if (m_nChef >= static_cast<int>(m_chefs.size())) m_nChef = -1;
    ShowChefChoice();
  }
}

// Recounts the roasts on each draw of page 1, giving 0 while there is no player data.
void CRestaurantSetWnd::UpdateGood() {
  DWORD held = 0;
  if (g_pSelfData != nullptr) {
    for (int pack : kPackKinds) {
      for (const CGoodRecord& good : g_pSelfData->GetGoodsPack(pack)) {
        if (IsRoast(good)) held += static_cast<DWORD>(good.GetMoveCount());
      }
    }
  }
  m_dwRoastCount = held;
  // The record's count is 16 bits wide, hence the cap: 70000 held becomes 65535 here instead of
  // wrapping to 4464, while m_dwRoastCount keeps the full number for the text.
  m_roast.SetCount(static_cast<WORD>(std::min<DWORD>(held, 0xFFFF)));
}

// Uses the first roast found, one per click, searching the packs in the order of kPackKinds. The
// tip appears when no roast turns up in either pack.
void CRestaurantSetWnd::OnBtUse() {
  TRACE_SCOPE("CRestaurantSetWnd::OnBtUse");
  if (g_pSelfData != nullptr) {
    for (int pack : kPackKinds) {
      const auto goods = g_pSelfData->GetGoodsPack(pack);
      for (std::size_t slot = 0; slot < goods.size(); ++slot) {
        if (!IsRoast(goods[slot])) continue;
        if (g_pGameControl != nullptr)
          g_pGameControl->SEND_Use_Item(&goods[slot], pack, static_cast<int>(slot), kRoastUseSlot, 0, 1, 0, 0);
        return;
      }
    }
  }
  CRestaurantData::ShowTip("没有可使用的物品");
}

// Count and price are set after the copy, because m_roast carries the number the player holds, not
// the number to buy.
void CRestaurantSetWnd::OnBtBuy() {
  TRACE_SCOPE("CRestaurantSetWnd::OnBtBuy");
  if (m_roast.Wire().id == 0) BuildRoastTemplate();
  s_basketOffer.Copy(m_roast);
  s_basketOffer.SetCount(kMallCount);
  s_basketOffer.SetPrice(kMallPrice);
  PutIntoMallBasket(s_basketOffer);
}

// The null test on the sender matters: controls of the page not shown are null pointers, and a
// null sender would match them.
bool CRestaurantSetWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantSetWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pTabs) {
      if (m_pTabs->m_nSelected != m_nCurPage) SwitchToPage(m_pTabs->m_nSelected);
      return true;
    }
    if (sender == m_pOk) {
      OnConfirm();
      return true;
    }
    if (sender == m_pCancel) {
      CloseMe();
      return true;
    }
    // Both pages store their drop-down button in m_pDrop, so the page decides which list opens.
    if (sender == m_pDrop) {
      if (m_nCurPage == 0) OnPopReward();
      else OnPopChef();
      return true;
    }
    if (sender == m_pRefill) {
      OnBtRecruit();
      return true;
    }
    if (sender == m_pUse) {
      OnBtUse();
      return true;
    }
    if (sender == m_pBuy) {
      OnBtBuy();
      return true;
    }
  }
  // Here first carries the position of the chosen entry.
  if (code == kNtChoiceTaken && sender != nullptr) {
    if (sender == m_pReward) OnSetReward(static_cast<int>(first));
    else if (sender == m_pChefChoice) OnSetChef(static_cast<int>(first));
    return true;
  }
  if (code == kNtChoiceFill && sender != nullptr) {
    if (sender == m_pReward) OnPopReward();
    else if (sender == m_pChefChoice) OnPopChef();
    return true;
  }
  if (code == kRestaurantWndCmd && first == kRefillNotice) {
    OnRecruitResult(second);
    return true;
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantSetWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantSetWnd::OnDraw");
  DrawString(150, 15, "餐厅设置", kWhite, 0, 0, 0, 1);
  if (m_nCurPage == 0) {
    DrawTextureByNum(25, 92, 8982, kInterface, kWhite);
    DrawTextureByNum(25, 162, 8982, kInterface, kWhite);
    DrawString(28, 77, "设置餐厅循环标语：", kWhite, 0, 0, 0, 1);
    DrawString(102, 119, "（最多只可输入20个汉字）", kNoteCyan, 0, 0, 0, 1);
    DrawString(28, 147, "设置刷盘工报酬：", kWhite, 0, 0, 0, 1);
    DrawString(26, 191, "（其他人帮你刷盘时，会从你的资金中扣除设定的报酬）", kNoteCyan, 0, 0, 0, 1);
    return;
  }
  // Must run before the drawing below, which shows m_dwRoastCount and passes m_roast to the item
  // tip.
  UpdateGood();
  DrawTextureByNum(26, 91, 8982, kInterface, kWhite);
  DrawTextureByNum(26, 138, 8983, kInterface, kWhite);
  DrawTextureByNum(32, 144, kRoastPicture, kGoodsPackage, kWhite);
  DrawString(97, 75, "请选择需要回复体力的厨师", 0xFFC7EDCC, 0, 0, 0, 1);
  DrawString(112, 117, Fmt("当前体力储备：%u", OwnRestaurant().GetInfo().staminaReserve).c_str(), kNoteCyan, 0, 0, 0, 1);
  DrawString(85, 145, "厨师烤肉", kYellow, 0, 0, 0, 1);
  DrawString(85, 168, Fmt("剩余数量：%u", m_dwRoastCount).c_str(), kWhite, 0, 0, 0, 1);
  DrawString(78, 192, "每份厨师烤肉可增加10000点体力储备", kNoteCyan, 0, 0, 0, 1);
  ClaimItemTip(*this, RECT{27, 139, 76, 188}, m_roast);  // strictly inside 26..76, 138..188
}

// ---- CRestaurantChooseChefEatWnd --------------------------------------------------------------

void CRestaurantChooseChefEatWnd::OnCreate() {
  TRACE_SCOPE("CRestaurantChooseChefEatWnd::OnCreate");
  SetPageSkin(kChooseSkin, 0);
  SetCloseButton(m_nWidth - 35, 5, 1);
  for (int i = 0; i < kRows; ++i) AddButton(494, 88 + 21 * i, &m_pChoose[i], 925, false, true, nullptr);
  if (m_pChoose[0] != nullptr) m_pChoose[0]->m_nRestaurantGuideAim = 25;
  AddButton(192, 308, &m_pPrev, 927, true, false, nullptr);
  AddButton(335, 308, &m_pNext, 928, true, false, nullptr);
  // The ids are taken once, when the window is created, and must be there before UpdateButtons
  // compares their number with the page. The employees themselves are looked up again by id
  // whenever a row is needed.
  OwnRestaurant().GetEmployeeIds(m_ids);
  UpdateButtons();
}

// Rounds up, and counts an empty list as one page. With ten rows to a page, 20 ids would give 2
// pages, 21 give 3 and none give 1.
int CRestaurantChooseChefEatWnd::GetPageCount() const {
  const int count = static_cast<int>(m_ids.size());
  return count / kRows + ((count % kRows != 0 || count == 0) ? 1 : 0);
}

// Must run after every change of m_nPage. It turns all row buttons off, and OnDraw turns on those
// of rows that have an employee, so a short last page shows no spare buttons. Next is enabled
// while ids remain beyond this page.
void CRestaurantChooseChefEatWnd::UpdateButtons() {
  for (CCtrlButtonS* button : m_pChoose) SetBotton(button, false, button != nullptr && button->m_bEnable != 0);
  if (m_pPrev != nullptr) m_pPrev->SetEnable(m_nPage > 1);
  if (m_pNext != nullptr) m_pNext->SetEnable(m_nPage * kRows < static_cast<int>(m_ids.size()));
}

// Pages count from 1, so row 3 of page 2 is id number kRows + 3, counted from 0. The result is
// null past the end of the list, and callers must check for it.
const CRestaurantEmployee* CRestaurantChooseChefEatWnd::RowEmployee(int row) const {
  const std::size_t at = static_cast<std::size_t>((m_nPage - 1) * kRows + row);
  return at < m_ids.size() ? OwnRestaurant().FindEmployee(m_ids[at]) : nullptr;
}

// An empty row changes nothing and sends nothing. Otherwise the closing of the window is handed to
// the timer manager under the window's serial, the seat flags are reset for a new meal, and the
// chef's id is stored before the request with table and chef goes out.
void CRestaurantChooseChefEatWnd::Choose(int row) {
  TRACE_SCOPE("CRestaurantChooseChefEatWnd::Choose");
  const CRestaurantEmployee* employee = RowEmployee(row);
  if (employee == nullptr) return;
  g_TimerMsgMgr.AddMsg(1, kRestaurantWndCmd, kCloseNotice, static_cast<LPARAM>(GetSerial()), 1);
  g_RestaurantData.m_bSeatRequested = 1;
  g_RestaurantData.m_bLeftSeat = 0;
  g_RestaurantData.m_bOrdered = 0;
  g_RestaurantData.m_dwEatingChef = employee->GetId();
  RestaurantRequest(11, 0, g_RestaurantData.m_bySeatTable, static_cast<std::int32_t>(employee->GetId()));
}

bool CRestaurantChooseChefEatWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantChooseChefEatWnd::Msg");
  if (code == kNtClicked) {
    CControl* sender = ParamCtrl(second);
    for (int i = 0; i < kRows; ++i) {
      if (sender != nullptr && sender == m_pChoose[i]) {
        Choose(i);
        return true;
      }
    }
    if (sender != nullptr && sender == m_pPrev) {
      // Keeps the page at 1 or above; on page 0 every row would be empty.
      if (m_nPage >= 2) --m_nPage;
      UpdateButtons();
      return true;
    }
    if (sender != nullptr && sender == m_pNext) {
      // The upper limit rests on UpdateButtons, which disables this button on the last page.
      ++m_nPage;
      UpdateButtons();
      return true;
    }
  }
  return CRestaurantContainer::Msg(code, first, second);
}

void CRestaurantChooseChefEatWnd::OnDraw() {
  TRACE_SCOPE("CRestaurantChooseChefEatWnd::OnDraw");
  DrawStringAlign(0, 14, m_nWidth, "员工列表", 1, kWhite, 0, 0, 0, 1);
  DrawStringAlign(0, 44, m_nWidth, "请在列表中选择吃饭的员工(员工体力越高,工作效率越高)", 1, kYellow, 0, 0, 0, 1);
  constexpr struct {
    int x;
    int width;
    const char* title;
  } kColumns[] = {{19, 120, "员工姓名"}, {139, 80, "当前等级"}, {219, 62, "职务"},
                  {281, 90, "当前体力"}, {371, 104, "饱腹度"}, {475, 95, "选择"}};
  for (const auto& column : kColumns) DrawStringAlign(column.x, 70, column.width, column.title, 1, kCyan, 0, 0, 0, 1);
  for (int row = 0; row < kRows; ++row) {
    const CRestaurantEmployee* employee = RowEmployee(row);
    if (employee == nullptr) continue;
    // The step of 21 must match the one used for the row buttons in OnCreate, or text and buttons
    // drift apart.
    const int y = 92 + 21 * row;
    const DWORD colour = employee->GetNameColor();
    // Five texts for six columns: the last column holds the button.
    const std::string cells[5] = {
        employee->GetName(), Fmt("LV%d", employee->GetLevel()), employee->GetJobName(),
        Fmt("%u/%u", employee->GetStamina(), static_cast<DWORD>(employee->GetAttr(4)) * kStaminaPerPoint),
        employee->CanEatNow() ? "可进食" : "不可进食"};
    for (int c = 0; c < 5; ++c)
      DrawStringAlign(kColumns[c].x, y, kColumns[c].width, cells[c].c_str(), 1, colour, 0, 0, 0, 1);
    // Evaluated on each draw, so the button follows the employee's ability to eat while the window
    // stays open.
    SetBotton(m_pChoose[row], true, employee->CanEatNow());
  }
  DrawStringAlign(250, 312, 86, Fmt("%d/%d", m_nPage, GetPageCount()).c_str(), 1, kWhite, 0, 0, 0, 1);
}
