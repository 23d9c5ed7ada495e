/*
 * Shows tool cards in a slot grid and uses, buys or exchanges the selected one, depending on
 * m_nPage. SetParam has to run before OnCreate, because OnCreate chooses its controls by the page
 * that SetParam stores. The cards come from a bag snapshot in m_myCards or from the lists in
 * g_GardenMgr; ListCount and GetIconTemplate hide that difference. Slots are numbered on the
 * visible grid, so the card behind a slot is m_nFirst + slot. Refresh runs on each draw, so a list
 * that fills after the window opened appears without a further message.
 */
#include "garden/GardenToolCardWnd.h"

#include <algorithm>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "items/CtrlTemplateIcon.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"
#include "world/SelfHelper.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenToolCardWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenToolCardWnd, CGardenToolCardWnd::kSkin)

namespace {

// Request numbers for GardenRequest: SetParam asks for the two lists, Msg sends the two purchases
// with a template id.
constexpr int kExchangeList = 21;
constexpr int kBuyExchange = 22;
constexpr int kToolShopList = 26;
constexpr int kBuyShop = 27;
constexpr int kCardIconPack = 52;
constexpr int kRulesKind = 12;
// The rules text must be longer than this, or OnCreate builds no viewer: 10 bytes give none, 11
// do.
constexpr std::size_t kRulesMinBytes = 10;
constexpr std::size_t kCardNameBytes = 31;
constexpr DWORD kOutline = 0xFF40FDFB;
constexpr int kPointerKind = -3;
// Window-relative slot origins, three to a row, 137 pixels apart across and 141 down.
constexpr POINT kLarge[CGardenToolCardWnd::kLargeSlots] = {{38, 79}, {175, 79}, {312, 79}, {38, 220}, {175, 220}, {312, 220}};
// Four columns and three rows have to cover kSmallSlots, because slot / 4 indexes kSmallY
// directly.
constexpr int kSmallX[4] = {51, 149, 247, 345};
constexpr int kSmallY[3] = {82, 176, 270};
// UpdateMyCard drops bag items whose template is not listed here, so a new card must be added to
// appear on the own-card page.
constexpr int kToolCards[] = {7437, 7438, 7439, 7440, 7441, 7556, 7580, 7592, 8087,
                              8088, 8089, 8090, 20237, 20238, 6763, 6813, 7583, 7593};
// The cards of this group and the next are answered with a tip instead of being used. They must
// stand in kToolCards too, or they never reach that choice.
constexpr int kPlantCards[] = {7437, 7583};
constexpr int kStealCards[] = {7439, 7592, 8087, 8088, 20237};

template <std::size_t N>
bool In(const int (&list)[N], int value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace

CGardenToolCardWnd::CGardenToolCardWnd() = default;

CGardenToolCardWnd::~CGardenToolCardWnd() {
  // The viewer holds a raw pointer to the document in m_pRules, which is freed once this body
  // ends, so it is detached first.
  if (m_pRulesView != nullptr) m_pRulesView->SetDoc(nullptr);
}

bool CGardenToolCardWnd::IsToolCard(int templateIndex) { return In(kToolCards, templateIndex); }

void CGardenToolCardWnd::SetParam(LPARAM param) {
  TRACE_SCOPE("CGardenToolCardWnd::SetParam");
  // A page without a case below is stored as well: the skin stays as it was, and OnCreate then
  // adds no page controls beyond the tabs.
  m_nPage = static_cast<int>(param);
  switch (m_nPage) {
    case kMyCards: SetSkinBase(295); break;
    case kRules: SetSkinBase(296); break;
    case kShop:
      SetSkinBase(294);
      GardenRequest(kToolShopList);
      break;
    case kExchange:
      SetSkinBase(295);
      GardenRequest(kExchangeList);
      break;
    default: break;
  }
}

void CGardenToolCardWnd::CreateIcons(int count, bool large) {
  for (int i = 0; i < count; ++i) {
    auto* icon = new CCtrlTemplateIcon();
    AddControl(icon, -1);
    // Slots fill row by row: small icon 5 gets column 1, row 1, thus (149, 176). The count must
    // not exceed the tables, 6 large or 12 small.
    const POINT at = large ? kLarge[i] : POINT{kSmallX[i % 4], kSmallY[i / 4]};
    icon->Create(this, at.x, at.y, kCardIconPack, i);
    // The position in m_icons is the slot number, which Refresh relies on.
    m_icons.push_back(icon);
  }
}

void CGardenToolCardWnd::CreateScroll(int y, int height, int range) {
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 42, y, 20, height, kScrollSkin);
  m_pScroll->SetRange(range);
  m_pScroll->SetPos(0);
}

void CGardenToolCardWnd::OnCreate() {
  TRACE_SCOPE("CGardenToolCardWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(415, 3, 1);
  m_pTabs = new CCtrlRadioGroup();
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 33, 40, 831, 1, 0, 87, false);
  switch (m_nPage) {
    case kMyCards:
      InitMyCard();
      break;
    case kRules: {
      const std::string& rules = g_XmlGardenMgr.m_toolCardStore.m_rule;
      if (rules.size() > kRulesMinBytes) {
        m_pRules = std::make_unique<CTextContext>();
        m_pRules->PushMsg(kRulesKind, rules.c_str(), 0xFF, 0, nullptr, -1, 1);
        m_pRulesView = new CRichTextViewer();
        AddControl(m_pRulesView, -1);
        m_pRulesView->Create(this, 30, 75, 400, 265, kStyleNoBack, 0xFFFFFFFF, nullptr);
        // The view gets only a raw pointer; m_pRules keeps the document alive while it is shown.
        m_pRulesView->SetDoc(m_pRules.get());
      }
      AddButton(195, 358, &m_pAction, 838, true, true, nullptr);
      break;
    }
    case kShop:
      CreateScroll(84, 254, (static_cast<int>(g_GardenMgr.m_toolCardShop.size()) + 4) / 4);
      CreateIcons(kSmallSlots, false);
      AddButton(195, 358, &m_pAction, 840, true, true, nullptr);
      break;
    case kExchange:
      CreateScroll(84, 254, (static_cast<int>(g_GardenMgr.m_toolCardExchange.size()) + 3) / 3);
      CreateIcons(kLargeSlots, true);
      AddButton(195, 358, &m_pAction, 840, true, true, nullptr);
      break;
    default:
      break;
  }
  // Runs after the switch because it fills the icons and sets the scroll range, which must exist
  // by then.
  Refresh();
  CentreIn(*this);
}

void CGardenToolCardWnd::InitMyCard() {
  TRACE_SCOPE("CGardenToolCardWnd::InitMyCard");
  UpdateMyCard();
  CreateScroll(74, 270, 0);
  CreateIcons(kLargeSlots, true);
  AddButton(195, 358, &m_pAction, 841, true, true, nullptr);
}

void CGardenToolCardWnd::UpdateMyCard() {
  TRACE_SCOPE("CGardenToolCardWnd::UpdateMyCard");
  // The snapshot is rebuilt from nothing, so without player data the page is simply empty.
  // Scrolling takes a new one.
  m_myCards.clear();
  if (g_pSelfData == nullptr) return;
  for (const CGoodRecord& good : g_pSelfData->GetBag()) {
    if (good.IsEmpty() || !IsToolCard(good.Wire().Index)) continue;
    MyCard card;
    card.id = good.Wire().id;
    card.templateIndex = good.Wire().Index;
    card.shape = good.GetShape();
    card.looks = good.Wire().Looks;
    card.count = good.Wire().count;
    // The name may fill its field without a closing zero, so it is read by width and then
    // shortened to fit kCardNameBytes.
    const std::string name = FieldName(reinterpret_cast<const BYTE*>(good.Wire().name), sizeof good.Wire().name);
    card.name = name.substr(0, GbkFitLength(name, kCardNameBytes));
    m_myCards.push_back(card);
  }
}

// Null on the own-card and rules pages; ListCount turns that into 0.
const std::vector<GardenToolCardEntry>* CGardenToolCardWnd::ShopList() const {
  if (m_nPage == kShop) return &g_GardenMgr.m_toolCardShop;
  if (m_nPage == kExchange) return &g_GardenMgr.m_toolCardExchange;
  return nullptr;
}

int CGardenToolCardWnd::ListCount() const {
  if (m_nPage == kMyCards) return static_cast<int>(m_myCards.size());
  const auto* list = ShopList();
  return list != nullptr ? static_cast<int>(list->size()) : 0;
}

int CGardenToolCardWnd::SlotCount() const { return m_nPage == kShop ? kSmallSlots : m_nPage == kRules ? 0 : kLargeSlots; }

POINT CGardenToolCardWnd::SlotPos(int slot) const {
  return m_nPage == kShop ? POINT{kSmallX[slot % 4], kSmallY[slot / 4]} : kLarge[slot];
}

int CGardenToolCardWnd::GetIconTemplate(int slot) const {
  const int index = m_nFirst + slot;
  // A slot past the last card yields 0, the empty icon. The ListCount test also protects the
  // dereference of ShopList below: a null list counts 0, so no index gets past this line.
  if (slot < 0 || slot >= SlotCount() || index >= ListCount()) return 0;
  if (m_nPage == kMyCards) return static_cast<int>(m_myCards[static_cast<std::size_t>(index)].templateIndex);
  return static_cast<int>((*ShopList())[static_cast<std::size_t>(index)].templateId);
}

void CGardenToolCardWnd::Refresh() {
  const int count = ListCount();
  if (m_pScroll != nullptr) {
    if (m_nPage == kMyCards) {
      // Two rows of three are visible, and the range is the number of rows beyond them: 6 cards
      // give 0, 7 give (7 - 4) / 3 = 1, 10 give 2.
      m_pScroll->SetRange(count > kLargeSlots ? (count - 4) / 3 : 0);
      // Only the own-card page derives m_nFirst here; the shop and exchange pages set it in Msg
      // when the scroll bar moves.
      m_nFirst = m_pScroll->GetPos() * 3;
    } else if (m_nPage == kShop) {
      m_pScroll->SetRange((count + 4) / 4);
    } else if (m_nPage == kExchange) {
      m_pScroll->SetRange((count + 3) / 3);
    }
  }
  for (std::size_t i = 0; i < m_icons.size(); ++i) m_icons[i]->m_nTemplate = GetIconTemplate(static_cast<int>(i));
}

void CGardenToolCardWnd::OnDraw() { Refresh(); }

int CGardenToolCardWnd::HitTest(int x, int y) const {
  const bool small = m_nPage == kShop;
  for (int i = 0; i < SlotCount(); ++i) {
    const POINT at = SlotPos(i);
    const int right = small ? 50 : 92;
    const int bottom = small ? 50 : 97;
    // The borders are exclusive and reach a little left of the icon: small slot 0 at (51, 82)
    // takes x 42 to 100 and y 83 to 131. Slots without a card are never hit, so hovering or
    // pressing them counts as empty ground.
    if (at.x - 10 < x && x < at.x + right && at.y < y && y < at.y + bottom && m_nFirst + i < ListCount()) return i;
  }
  return -1;
}

void CGardenToolCardWnd::Outline(int slot, DWORD colour, bool small) const {
  const POINT at = SlotPos(slot);
  // The rectangle is drawn in screen coordinates, while SlotPos is relative to the window.
  const int x = m_nScreenX + at.x;
  const int y = m_nScreenY + at.y;
  if (small)
    tk::DrawRect(colour, x - 6, y - 4, x + 44, y + 45, 2);
  else
    tk::DrawRect(colour, x - 5, y - 3, x + 87, y + 97, 2);
}

void CGardenToolCardWnd::OnDrawTop() {
  TRACE_SCOPE("CGardenToolCardWnd::OnDrawTop");
  if (m_nPage == kRules) return;
  const bool small = m_nPage == kShop;
  bool pointer = false;
  // Cards fill the slots without gaps, so the loop can end at the first slot that has none.
  for (int i = 0; i < SlotCount() && m_nFirst + i < ListCount(); ++i) {
    const POINT at = SlotPos(i);
    const auto index = static_cast<std::size_t>(m_nFirst + i);
    if (m_nPage == kMyCards) {
      const MyCard& card = m_myCards[index];
      // A stack count of 0 is shown as 1.
      const std::string text = Fmt("%s×%u", card.name.c_str(), std::max<DWORD>(1, card.count));
      DrawString(at.x + 40 - STRLEN(text.c_str(), 1) / 2, at.y + 105, text.c_str(), kWhite, 0, 0, 0, 1);
      DrawImm(*this, at.x - 6, at.y - 3, kInterfacePackage, static_cast<int>(card.shape) + 5900);
      pointer = true;
    } else if (m_nPage == kShop) {
      const std::string text = Fmt("%u财富", static_cast<unsigned>((*ShopList())[index].price));
      // Centred by estimate, not by measuring: a byte counts as 6 pixels, so 8 bytes start 24
      // pixels left of the middle.
      DrawString(at.x + 20 - 3 * static_cast<int>(text.size()), at.y + 52, text.c_str(), kWhite, 0, 0, 0, 1);
    } else {
      const GardenToolCardEntry& entry = (*ShopList())[index];
      const std::string text = Fmt("%u爱心", static_cast<unsigned>(entry.lovePrice));
      DrawString(at.x + 40 - 3 * static_cast<int>(text.size()), at.y + 103, text.c_str(), kWhite, 0, 0, 0, 1);
      // In this range the template id is itself the picture number. Other exchange cards get no
      // picture here and do not ask for the pointer cursor.
      if (entry.templateId >= 7437 && entry.templateId <= 7499) {
        DrawImm(*this, at.x - 6, at.y - 3, kInterfacePackage, static_cast<int>(entry.templateId));
        pointer = true;
      }
    }
  }
  // The flag says that some visible card had a picture, not that the hovered one did. The shop
  // page never sets it.
  if (pointer && m_nHoverSlot >= 0 && g_pControl != nullptr) g_pControl->SetCursorKind(kPointerKind, this);
  if (m_nHoverSlot >= 0) Outline(m_nHoverSlot, kOutline, small);
  // Drawn last, so red covers the hover outline on the same slot. The upper bound is needed
  // because Select stores any number and SlotPos indexes a table with it.
  if (m_nSelected >= 0 && m_nSelected < SlotCount()) Outline(m_nSelected, kRed, small);
}

void CGardenToolCardWnd::OnBtUse_PAGE_MY_CARD() {
  TRACE_SCOPE("CGardenToolCardWnd::OnBtUse_PAGE_MY_CARD");
  const int index = m_nFirst + m_nSelected;
  // Checked here as well as in Msg, because this method is public and can be called directly.
  if (m_nSelected < 0 || index >= static_cast<int>(m_myCards.size())) return;
  const MyCard& card = m_myCards[static_cast<std::size_t>(index)];
  const auto kind = static_cast<int>(card.templateIndex);
  if (In(kPlantCards, kind)) {
    FloatTip({"请在种植有植物的花园土地上点击使用"}, kGreen);
  } else if (In(kStealCards, kind)) {
    FloatTip({"请在花园设置中选择自动使用和开启提示使用幻影助收卡"}, kGreen);
  } else if (g_pSelfData != nullptr) {
    // Takes the id of the bag item, not its template, so that exactly the chosen stack is used.
    g_pSelfData->m_helper.UseItem(card.id);
  }
}

void CGardenToolCardWnd::OnClickCloseButton() { TellParentClose(*this); }

bool CGardenToolCardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenToolCardWnd::Msg");
  // The pointer over a slot is seen before the card icon lying on it takes the press or the move.
  if (code == kEvLButtonDown || code == kEvMouseMove) {
    int x = 0;
    int y = 0;
    ToRelative(first, x, y);
    const int slot = HitTest(x, y);
    // Moving off the slots clears the hover, but pressing beside them keeps the selection. There
    // is no return here, so the event still reaches the base class.
    if (code == kEvMouseMove)
      m_nHoverSlot = slot;
    else if (slot >= 0)
      m_nSelected = slot;
  }
  const CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pAction) {
    const int index = m_nFirst + m_nSelected;
    // Tested at the click because the branches below index the lists directly.
    const bool valid = m_nSelected >= 0 && index < ListCount();
    if (valid && m_nPage == kShop)
      GardenRequest(kBuyShop, 0, 0, static_cast<std::int32_t>(g_GardenMgr.m_toolCardShop[static_cast<std::size_t>(index)].templateId));
    else if (valid && m_nPage == kMyCards)
      OnBtUse_PAGE_MY_CARD();
    else if (valid && m_nPage == kExchange)
      GardenRequest(kBuyExchange, 0, 0,
                    static_cast<std::int32_t>(g_GardenMgr.m_toolCardExchange[static_cast<std::size_t>(index)].templateId));
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pTabs) {
    // Tab numbers equal page numbers, so a click on the current tab changes nothing. The message
    // is delivered at once, and no member is touched after it.
    if (m_pTabs->m_nSelected != m_nPage) SendGardenWnd(kTypeToolCards, m_pTabs->m_nSelected);
    return true;
  }
  if (code == kNtScrollPos && sender != nullptr && sender == m_pScroll) {
    // The selection is a slot, not a card; kept across a scroll, it would point at a different
    // card.
    m_nSelected = -1;
    if (m_nPage == kMyCards) {
      UpdateMyCard();
    } else {
      m_nFirst = m_pScroll->GetPos() * (m_nPage == kShop ? 4 : 3);
    }
    Refresh();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
