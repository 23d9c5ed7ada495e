/*
 * Shows the beehive board and lets the garden's owner open and activate cells. DoClick stores the
 * selected slot in g_GardenCellMgr and rebuilds the action buttons and the fairy's text from that
 * cell's state; the action buttons then send requests for the stored selection. Changes come back
 * through Msg, which runs OnGetAllCell for a full redraw and OnUpdateCell for one slot. A slot is
 * a place on the board while m_id is the cell index used in requests, and GetSlotCell leads from
 * one to the other. OnDraw paints the texts and polls for data; OnDrawTop paints the cells,
 * effects and fairy.
 */
#include "garden/GardenCellWnd.h"

#include <algorithm>

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "world/Character.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenCellWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenCellWnd, CGardenCellWnd::kSkin)

int CGardenCellWnd::s_nSealedTexts = 0;

namespace {

constexpr int kCellOperation = 44;
constexpr int kCellData = 45;
constexpr WORD kOpenCell = 2;
constexpr WORD kActivateCell = 3;
constexpr int kCellChanged = 7;
constexpr int kCentreEffect = 3856;
constexpr int kCellOpenEffect = 3858;
constexpr int kActiveEffect = 3859;
constexpr DWORD kLoopMode = 1;
constexpr int kLongSealedTexts = 7;
constexpr int kEffectDx = 127;
constexpr int kEffectDy = 96;
constexpr DWORD kActivatingColour = 0xD0FFFFFF;
constexpr RECT kHoneyTip = {635, 120, 720, 134};

enum CellState : int { kSealed = 0, kOpened = 1, kActivated = 2, kActivating = 3 };

struct ActionDef {
  int picture;
  int x;
  int y;
};
// Indexed by action number. The first two share one position, which works because DoClick hides
// every action and then shows at most one.
constexpr ActionDef kActionDefs[CGardenCellWnd::kActionCount] = {{876, 560, 137}, {877, 560, 137}, {879, 555, 95}, {880, 600, 95}};

// The count of a plant in the own fruit store; -1 when the store does not hold it.
long long StoreCount(WORD plantId) {
  for (const GardenFruitEntry& fruit : g_GardenMgr.m_fruitStore) {
    if (fruit.plantId == plantId) return fruit.count;
  }
  return -1;
}

// Without own character data the level is 0, so only cells that need no level can be opened.
int OwnLevel() { return g_pSelfData != nullptr ? static_cast<int>(g_pSelfData->m_character.m_record.level) : 0; }

}  // namespace

void CellEffect::Release() {
  for (CFrameAnim& anim : anims) anim.Clear();
  std::list<CFrameAnim>().swap(anims);
}

CGardenCellWnd::CGardenCellWnd() = default;

CGardenCellWnd::~CGardenCellWnd() {
  for (CellEffect& effect : m_effects) effect.Release();
  m_centreEffect.Clear();
  m_fairy.Reset();
}

// Eleven slots to a row, with odd columns 25 lower, half the row step of 50, to form a honeycomb.
// Slot 12 is row 1, column 1, so its centre is (105, 162).
POINT CGardenCellWnd::SlotCentre(int slot) {
  const int row = slot / 11;
  const int column = slot % 11;
  return POINT{column * 44 + 61, row * 50 + (column % 2 == 0 ? 87 : 112)};
}

// True only when the slot is on the board, has a cell entry and that entry's id has a stored
// record. An unbound entry has id -1, which no record can have because indexes are WORDs. After
// false, item and record must not be used, as either may be unfilled.
bool CGardenCellWnd::GetSlotCell(int slot, CCellItem& item, GardenCellRecord& record) {
  return slot >= 0 && slot < kSlots && g_XmlGardenMgr.GetCell(slot, item) && g_GardenCellMgr.GetCellRecord(item.m_id, record);
}

// Essences with plant 0 or count 0 are empty places, so a record with no essences counts as met. A
// plant missing from the store gives -1, which is below every required count.
bool CGardenCellWnd::IsEssenceMet(const GardenCellRecord& record) {
  return std::all_of(std::begin(record.essences), std::end(record.essences), [](const GardenCellRecord::Essence& e) {
    return e.plantId == 0 || e.count == 0 || StoreCount(e.plantId) >= e.count;
  });
}

void CGardenCellWnd::OnCreate() {
  TRACE_SCOPE("CGardenCellWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(m_nWidth - 39, 5, 1);
  CentreIn(*this);
  for (int slot = 0; slot < kSlots; ++slot) {
    CCellItem item;
    // A slot without a cell entry gets no button, so code that walks m_pSlots has to test for
    // null.
    if (!g_XmlGardenMgr.GetCell(slot, item)) continue;
    CCtrlButtonS*& button = m_pSlots[static_cast<std::size_t>(slot)];
    button = new CCtrlButtonS();
    AddControl(button, -1);
    button->Create(this, 0, 0, 871 + item.m_level, 1);
    button->m_bTexHitTest = 1;
    const POINT centre = SlotCentre(slot);
    // Moved after Create because centring needs the button's own width and height.
    button->Move(centre.x - button->m_nWidth / 2, centre.y - button->m_nHeight / 2);
  }
  for (int i = 0; i < kActionCount; ++i) {
    AddButton(kActionDefs[i].x, kActionDefs[i].y, &m_pActions[static_cast<std::size_t>(i)], kActionDefs[i].picture, false,
              false, nullptr);
  }
  m_fairy.InitFairyPos(20, 180, 5000);
  // Starts the gap now, so the first poll from UpdateCellData waits the full kRequestGapMs.
  m_dwLastRequest = GetTickCount();
  m_centreEffect.AddFrame(kCentreEffect);
  RequestFruit();
  // Shows what g_GardenCellMgr already holds without waiting for a reply. It comes last because it
  // goes through DoClick, which works on the buttons and fairy set up above.
  OnGetAllCell();
}

void CGardenCellWnd::RequestFruit() { GardenRequest(kFruitStore); }

// OnDraw calls this each time it paints, so the gap check is what prevents a request per frame.
// The tick is stored when sending, whether or not a reply follows.
void CGardenCellWnd::UpdateCellData() {
  if (!g_GardenMgr.IsOwnGarden()) return;
  // Wrap-safe: the difference of two tick counts is the time between them.
  const DWORD now = GetTickCount();
  if (now - m_dwLastRequest < kRequestGapMs) return;
  m_dwLastRequest = now;
  GardenRequest(kCellData);
}

void CGardenCellWnd::OnGetAllCell() {
  TRACE_SCOPE("CGardenCellWnd::OnGetAllCell");
  DoClick(kCentreSlot);
  // Clears the text DoClick has just set, so the automatic selection of the centre slot leaves the
  // fairy without a message.
  m_fairy.SetInfo("");
  CCellItem final;
  // The slot of the final cell depends on the binding made by a 534, so it is looked up by id;
  // while it is unbound there is nothing to mark.
  if (!g_XmlGardenMgr.FindCellById(kFinalCell, final)) return;
  CellEffect effect;
  effect.slot = final.m_number;
  effect.active = 1;
  effect.anims.emplace_back();
  effect.anims.back().AddFrame(kCentreEffect);
  effect.anims.back().SetMode(kLoopMode);
  m_effects.push_back(std::move(effect));
}

// Shown but disabled is a state of its own: OnDrawTop looks for it on the open and activate
// buttons and draws picture 7998 or 7999 there.
void CGardenCellWnd::ShowAction(int action, bool enabled) {
  CCtrlButtonS* button = GetAction(action);
  if (button == nullptr) return;
  button->SetShow(true);
  button->SetEnable(enabled);
}

std::string CGardenCellWnd::SealedText(const GardenCellRecord& record) const {
  // Read before it is raised, so counts 0 to 7 get the long text that also explains how honey is
  // earned. Visitors do not raise it, because DoClick returns before this call.
  const int counted = s_nSealedTexts++;
  const DWORD honey = g_GardenMgr.m_shownInfo.honey;
  if (counted <= kLongSealedTexts)
    return Fmt("要打开这个蜂格需要%d点蜂蜜，\n需要人物等级：%d\n每获得100点财富将会自动获\n得1点蜂蜜\n当前蜂蜜：%u", record.honeyNeed,
               record.levelNeed, static_cast<unsigned>(honey));
  return Fmt("要打开这个蜂格需要%d点蜂蜜，\n需要人物等级：%d\n当前蜂蜜：%u", record.honeyNeed, record.levelNeed,
             static_cast<unsigned>(honey));
}

std::string CGardenCellWnd::OpenText(int cellIndex, const GardenCellRecord& record, bool& met) const {
  met = IsEssenceMet(record);
  std::string text = cellIndex == kFinalCell ? "恭喜你，你已经打开其他所有的蜂格，现在需要这些植物制作最后的精华："
                                             : "要解除这个蜂格的封印，我需要这些植物制作精华：";
  for (const GardenCellRecord::Essence& essence : record.essences) {
    if (essence.plantId == 0 || essence.count == 0) continue;
    text += Fmt("\n%d个%s", essence.count, g_XmlGardenMgr.GetPlantName(essence.plantId).c_str());
    const long long held = StoreCount(essence.plantId);
    // A plant missing from the store counts as 0 held, not -1: needing 5 gives a shortage of 5,
    // and holding 2 gives 3.
    if (held < essence.count) text += Fmt("/（缺%lld个）", essence.count - std::max(0LL, held));
  }
  return text + Fmt("\n需要人物等级：%d", record.levelNeed);
}

std::string CGardenCellWnd::VisitText() const {
  const auto& hints = g_XmlGardenMgr.m_visitCellHints;
  // Also keeps the modulo below from dividing by zero.
  if (hints.empty()) return {};
  auto hint = hints.begin();
  std::advance(hint, Rand() % static_cast<int>(hints.size()));
  return hint->second.m_str;
}

// Selects a slot and rebuilds what depends on it. OnUpdateCell calls it again for the selected
// slot, so buttons and text follow a change of state. A slot without a stored record leaves the
// selection and buttons as they were; only m_waiting is refreshed.
void CGardenCellWnd::DoClick(int slot) {
  TRACE_SCOPE("CGardenCellWnd::DoClick");
  UpdateWaitActive();
  CCellItem item;
  GardenCellRecord record;
  if (!GetSlotCell(slot, item, record)) return;
  // Hides every action first, so that none stays from the previous selection.
  for (CCtrlButtonS* button : m_pActions) {
    if (button == nullptr) continue;
    button->SetEnable(false);
    button->SetShow(false);
  }
  g_GardenCellMgr.SetSelectCell(slot);
  // Sends the fairy to the side away from the slot's column, at a height chosen by its row: slot
  // 12, in column 1 and row 1, gives (320, 180).
  m_fairy.AddPath(slot % 11 < 5 ? 320 : 20, slot / 11 < 5 ? 180 : 380);
  const int state = record.state;
  DWORD tipTime = 5000;
  // The final cell keeps 5000 in every state. Of the others, an opened cell gets the longest time,
  // as its text lists the plants needed.
  if (item.m_id != kFinalCell) tipTime = state == kOpened ? 7000 : state == kActivated || state == kActivating ? 3000 : 5000;
  m_fairy.SetTipTime(tipTime);
  // A visitor gets a hint and at most a disabled button; the return keeps the owner's texts and
  // the enabling below from running.
  if (!g_GardenMgr.IsOwnGarden()) {
    m_fairy.SetInfo(VisitText());
    if (state == kSealed) ShowAction(kOpen, false);
    if (state == kOpened) ShowAction(kActivate, false);
    return;
  }
  switch (state) {
    case kSealed: {
      m_fairy.SetInfo(SealedText(record));
      ShowAction(kOpen, OwnLevel() >= record.levelNeed && g_GardenMgr.m_shownInfo.honey >= record.honeyNeed);
      break;
    }
    case kOpened: {
      // Checked before the essences, so the final cell cannot be activated from here while another
      // stored cell is not yet activated, even when its plants are in store.
      if (item.m_id == kFinalCell && !g_GardenCellMgr.IsAllCellActive()) {
        m_fairy.SetInfo("要获得这个最终封印蜂格的宝物，需要激活其他所有蜂格才行哦！");
        ShowAction(kActivate, false);
        break;
      }
      bool met = false;
      // OpenText sets met while building the text, so it has to run before ShowAction reads it.
      m_fairy.SetInfo(OpenText(item.m_id, record, met));
      ShowAction(kActivate, met);
      break;
    }
    case kActivated:
      m_fairy.SetInfo("这个蜂格已经激活生效了！");
      break;
    case kActivating:
      // Whole minutes, rounded down but at least 1: 150 seconds show 2 and 20 seconds show 1.
      m_fairy.SetInfo(Fmt("距离蜂格激活还需要%u分钟。\n每来访一位玩家，将会减少\n30分钟。",
                          static_cast<unsigned>(std::max<DWORD>(1, record.activateSeconds / 60))));
      break;
    default:
      break;
  }
}

void CGardenCellWnd::SendCellOperation(WORD operation) {
  CCellItem item;
  GardenCellRecord record;
  if (!GetSlotCell(g_GardenCellMgr.GetSelectCell(), item, record)) return;
  // Sends the cell index, not the slot.
  GardenRequest(kCellOperation, operation, static_cast<WORD>(item.m_id));
}

void CGardenCellWnd::DoOpen() {
  TRACE_SCOPE("CGardenCellWnd::DoOpen");
  SendCellOperation(kOpenCell);
  // Stays disabled until DoClick decides again, by a click or through OnUpdateCell, which holds
  // back a second request while the first is on its way.
  if (CCtrlButtonS* open = GetAction(kOpen)) open->SetEnable(false);
}

// Counts the essences again before sending, because the fruit store may have changed since DoClick
// enabled the button. If a plant is short it returns without a request and leaves the button as it
// is.
void CGardenCellWnd::DoActive() {
  TRACE_SCOPE("CGardenCellWnd::DoActive");
  const int slot = g_GardenCellMgr.GetSelectCell();
  CCellItem item;
  GardenCellRecord record;
  if (!GetSlotCell(slot, item, record)) return;
  for (const GardenCellRecord::Essence& essence : record.essences) {
    if (essence.plantId == 0 || essence.count == 0) continue;
    const long long held = StoreCount(essence.plantId);
    if (held < 0 || held < essence.count) return;
  }
  GardenRequest(kCellOperation, kActivateCell, static_cast<WORD>(item.m_id));
  DebugPrintf("激活确认：select:%d|id:%d|number:%d\n", slot, item.m_id, item.m_number);
  if (CCtrlButtonS* activate = GetAction(kActivate)) activate->SetEnable(false);
}

void CGardenCellWnd::DoActiveConfirm() {
  TRACE_SCOPE("CGardenCellWnd::DoActiveConfirm");
  for (const int action : {kConfirm, kCancel}) {
    if (CCtrlButtonS* button = GetAction(action)) button->SetShow(false);
  }
  CCellItem item;
  // Tests only that the slot has a cell entry; DoActive checks the record and the essences itself.
  if (g_XmlGardenMgr.GetCell(g_GardenCellMgr.GetSelectCell(), item))
    DoActive();
  else if (CCtrlButtonS* activate = GetAction(kActivate))
    activate->SetEnable(true);
}

void CGardenCellWnd::DoActiveCancel() {
  for (const int action : {kConfirm, kCancel}) {
    if (CCtrlButtonS* button = GetAction(action)) button->SetShow(false);
  }
  ShowAction(kActivate, true);
}

// Collects the opened slots whose essences are in store, which OnDrawTop marks with picture 7996.
// Clearing comes before the ownership test, so the marks vanish in another player's garden.
void CGardenCellWnd::UpdateWaitActive() {
  TRACE_SCOPE("CGardenCellWnd::UpdateWaitActive");
  m_waiting.clear();
  if (!g_GardenMgr.IsOwnGarden()) return;
  CCellItem item;
  GardenCellRecord record;
  for (int slot = 0; slot < kSlots && GetSlotCell(slot, item, record); ++slot) {
    if (record.state == kOpened && IsEssenceMet(record)) m_waiting.push_back(static_cast<WORD>(slot));
  }
}

void CGardenCellWnd::OnUpdateCell(int slot) {
  TRACE_SCOPE("CGardenCellWnd::OnUpdateCell");
  // A change elsewhere on the board must not move the player's selection, so only the selected
  // slot is clicked again.
  if (slot == g_GardenCellMgr.GetSelectCell()) DoClick(slot);
  SetEffect(slot);
}

void CGardenCellWnd::SetEffect(int slot) {
  TRACE_SCOPE("CGardenCellWnd::SetEffect");
  CCellItem item;
  GardenCellRecord record;
  if (!g_GardenMgr.IsOwnGarden() || !GetSlotCell(slot, item, record)) return;
  // Sealed and activating cells have no effect of their own, and 0 ends the call.
  const int effect = record.state == kOpened ? kCellOpenEffect : record.state == kActivated ? kActiveEffect : 0;
  if (effect == 0) return;
  // Reuses an entry that OnDrawTop has marked as finished, so the list grows only while every
  // entry is still running.
  auto free = std::find_if(m_effects.begin(), m_effects.end(), [](const CellEffect& e) { return e.active == 0; });
  if (free == m_effects.end()) free = m_effects.insert(m_effects.end(), CellEffect{});
  // Drops the finished animation, which would otherwise play again beside the new one.
  free->Release();
  free->slot = slot;
  free->active = 1;
  free->anims.emplace_back();
  free->anims.back().AddFrame(static_cast<DWORD>(effect));
}

bool CGardenCellWnd::OnMouseMove(int x, int y) {
  CCellItem item;
  GardenCellRecord record;
  const bool selected = GetSlotCell(g_GardenCellMgr.GetSelectCell(), item, record);
  // The area lies over the honey line that DrawSelectCellInfo draws at (635, 120). Its edges are
  // excluded: x 636 to 719 and y 121 to 133 count as inside.
  const bool inside = x > kHoneyTip.left && x < kHoneyTip.right && y > kHoneyTip.top && y < kHoneyTip.bottom;
  if (!inside || !selected)
    SetTips(nullptr);
  else if (record.state == kSealed)
    SetTips("每获得100点财富将自动获得1点蜂蜜");
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CGardenCellWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenCellWnd::Msg");
  if (code == kCellWndId && first == kRedraw) {
    OnGetAllCell();
    return true;
  }
  if (code == kCellWndId && first == kCellChanged) {
    const auto* message = reinterpret_cast<const GardenWindowMsg*>(second);
    // The message carries a slot number, already translated from the cell index by CGardenCellMgr.
    if (message != nullptr) OnUpdateCell(static_cast<int>(message->data));
    return true;
  }
  // Read as a control only after the cases above have returned, because kCellChanged passes a
  // GardenWindowMsg pointer in the same parameter.
  const CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr) {
    for (int i = 0; i < kActionCount; ++i) {
      if (sender != GetAction(i)) continue;
      switch (i) {
        case kOpen: DoOpen(); break;
        case kActivate: DoActive(); break;
        case kConfirm: DoActiveConfirm(); break;
        default: DoActiveCancel(); break;
      }
      return true;
    }
    // The position in m_pSlots is the slot number. Slots without a button cannot match, since
    // sender is not null here.
    const auto slot = std::find(m_pSlots.begin(), m_pSlots.end(), sender);
    if (slot != m_pSlots.end()) {
      DoClick(static_cast<int>(slot - m_pSlots.begin()));
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenCellWnd::OnClickCloseButton() { TellParentClose(*this); }

void CGardenCellWnd::OnDraw() {
  TRACE_SCOPE("CGardenCellWnd::OnDraw");
  static constexpr char kTitle[] = "花园蜂巢";
  DrawString((m_nWidth - STRLEN(kTitle, 1)) / 2, 15, kTitle, kWhite, 0, 0, 0, 1);
  DrawSelectCellInfo();
  DrawPropertyInfo();
  UpdateCellData();
}

void CGardenCellWnd::DrawSelectCellInfo() {
  CCellItem item;
  GardenCellRecord record;
  if (!GetSlotCell(g_GardenCellMgr.GetSelectCell(), item, record)) return;
  int picture = 0;
  if (record.state == kSealed) {
    // Levels are stored from 0 and shown from 1.
    DrawString(635, 80, Fmt("等级：%d", item.m_level + 1).c_str(), kGreen, 0, 0, 0, 1);
    DrawString(635, 100, "效果：？？？", kGreen, 0, 0, 0, 1);
    DrawString(635, 120, Fmt("需要蜂蜜：%d", record.honeyNeed).c_str(), kWhite, 0, 0, 0, 1);
    DrawString(635, 140, Fmt("需要等级：%d", record.levelNeed).c_str(), kWhite, 0, 0, 0, 1);
    picture = g_XmlGardenMgr.GetCellLevelTex(item.m_level);
  } else {
    picture = g_XmlGardenMgr.GetCellTex(item.m_id);
    // The activated look is two pictures after the base. A base of 0 means no picture and must
    // stay 0, or picture 2 would be drawn.
    if (record.state == kActivated && picture != 0) picture += 2;
    if (record.state == kActivated) DrawString(565, 145, "—已激活—", kRed, 0, 0, 0, 1);
    if (record.state == kActivating) DrawString(570, 145, "激活中…", kRed, 0, 0, 0, 1);
    DrawString(635, 80, Fmt("等级：%d", item.m_level + 1).c_str(), kGreen, 0, 0, 0, 1);
    DrawString(635, 100, "效果：", kGreen, 0, 0, 0, 1);
    int y = 115;
    for (int i = 0; i < 10; ++i) {
      CCellProperty property;
      if (!g_XmlGardenMgr.GetCellProperty(i, property) || record.properties[i] == 0) continue;
      const char* format = i >= 8 ? "%s：+%d%%" : "%s：+%d";
      DrawString(635, y, Fmt(format, property.GetName().c_str(), record.properties[i]).c_str(), kWhite, 0, 0, 0, 1);
      // Moves down only after a line is drawn, so skipped properties leave no gap.
      y += 15;
    }
  }
  int width = 0, height = 0;
  if (PictureSize(kInterfacePackage, picture, width, height))
    DrawImm(*this, 595 - width / 2, 105 - height / 2, kInterfacePackage, picture);
}

void CGardenCellWnd::DrawPropertyInfo() {
  const GardenCellRecord& total = g_GardenCellMgr.GetTotal();
  // Properties 1, 3 and 5 are the lower ends of ranges, and the property before each is the width:
  // 10 at index 1 and 5 at index 0 print "10 - 15". Indexes 2 and 4 therefore leave the text
  // empty, and the loop can start at 1.
  for (int i = 1; i < 10; ++i) {
    CCellProperty property;
    if (!g_XmlGardenMgr.GetCellProperty(i, property)) continue;
    const int y = property.m_pos * 50 + 225;
    const char* name = property.GetName().c_str();
    std::string text;
    if (i == 1 || i == 3 || i == 5)
      text = Fmt("%s：%d - %d", name, total.properties[i], total.properties[i] + total.properties[i - 1]);
    else if (i == 6 || i == 7)
      text = Fmt("%s：%d", name, total.properties[i]);
    else if (i >= 8)
      text = Fmt("%s：%d%%", name, total.properties[i]);
    if (!text.empty()) DrawString(625, y, text.c_str(), kGreen, 0, 0, 0, 1);
    if (i == 1 && g_GardenCellMgr.GetHiveStyle() == 1) DrawImm(*this, 564, 294, kInterfacePackage, property.m_tex1 + 2);
  }
}

void CGardenCellWnd::DrawSlotPicture(int slot, int picture, int dx, int dy, DWORD colour) {
  int width = 0, height = 0;
  // Nothing is drawn when the size cannot be read, so callers pass the result of CellPicture on
  // without testing it.
  if (!PictureSize(kInterfacePackage, picture, width, height)) return;
  const POINT centre = SlotCentre(slot);
  DrawImm(*this, centre.x - width / 2 + dx, centre.y - height / 2 + dy, kInterfacePackage, picture, colour);
}

// Adds 2 for activated and 1 for highlighted, so a base of 100 gives 100 to 103. A sealed cell has
// a picture only when highlighted, and 0 stands for none.
int CGardenCellWnd::CellPicture(const CCellItem& item, const GardenCellRecord& record, int highlight) const {
  if (record.state == kSealed) return highlight != 0 ? g_XmlGardenMgr.GetCellLevelTex(item.m_level) + 1 : 0;
  const int base = g_XmlGardenMgr.GetCellTex(item.m_id);
  if (base == 0) return 0;
  return base + (record.state == kActivated ? 2 : 0) + highlight;
}

int CGardenCellWnd::HoveredSlot() const {
  for (int slot = 0; slot < kSlots; ++slot) {
    CCtrlButtonS* button = m_pSlots[static_cast<std::size_t>(slot)];
    if (button != nullptr && button->IsHover()) return slot;
  }
  // GetSlotCell rejects -1, so the result can be passed on unchecked.
  return -1;
}

bool CGardenCellWnd::DrawEffect(CFrameAnim& anim, int slot) {
  const POINT centre = SlotCentre(slot);
  // The animation is given screen coordinates, so the window's own position is added. The caller
  // takes the result as whether the animation is still running.
  return anim.Draw(m_nScreenX + centre.x - kEffectDx, m_nScreenY + centre.y - kEffectDy);
}

// Paints in layers, later ones over earlier: button pictures, hovered cell, other cells, waiting
// marks, selected cell, effects and the fairy on top. Changing the order changes what covers what.
void CGardenCellWnd::OnDrawTop() {
  TRACE_SCOPE("CGardenCellWnd::OnDrawTop");
  CCtrlButtonS* open = GetAction(kOpen);
  CCtrlButtonS* activate = GetAction(kActivate);
  if (open != nullptr && open->m_bShow != 0 && open->m_bEnable == 0)
    DrawImm(*this, 560, 137, kInterfacePackage, 7998);
  else if (activate != nullptr && activate->m_bShow != 0 && activate->m_bEnable == 0)
    DrawImm(*this, 560, 137, kInterfacePackage, 7999);
  const int selected = g_GardenCellMgr.GetSelectCell();
  const int hovered = HoveredSlot();
  const auto drawLook = [this](int slot, const CCellItem& item, const GardenCellRecord& record, int highlight) {
    DrawSlotPicture(slot, CellPicture(item, record, highlight), 0, 0);
    if (record.state == kActivating) DrawSlotPicture(slot, 7997, 6, -9, kActivatingColour);
  };
  CCellItem item;
  GardenCellRecord record;
  // A hovered cell that is also selected is left for the selected layer below, which would
  // otherwise paint it a second time.
  if (hovered != selected && GetSlotCell(hovered, item, record)) drawLook(hovered, item, record, 1);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slot == hovered || slot == selected || m_pSlots[static_cast<std::size_t>(slot)] == nullptr) continue;
    if (GetSlotCell(slot, item, record) && record.state != kSealed) drawLook(slot, item, record, 0);
  }
  for (const WORD slot : m_waiting) DrawSlotPicture(slot, 7996, 2, 4);
  if (GetSlotCell(selected, item, record)) {
    // The frame goes under the cell's own picture, so it must be drawn first.
    DrawSlotPicture(selected, g_XmlGardenMgr.GetCellLevelFrameTex(item.m_level), 2, 4);
    drawLook(selected, item, record, 1);
  }
  // Starts the centre animation over whenever it has ended, so it repeats for as long as the
  // window is drawn.
  if (!DrawEffect(m_centreEffect, kCentreSlot)) m_centreEffect.Rewind();
  for (CellEffect& effect : m_effects) {
    if (effect.active == 0 || effect.slot < 0 || effect.slot >= kSlots) continue;
    bool running = true;
    // Each entry is given one animation, so the last result stands for the whole entry.
    for (CFrameAnim& anim : effect.anims) running = DrawEffect(anim, effect.slot);
    // Only marked, not erased, which keeps the loop's iterators valid and leaves the entry for
    // SetEffect to reuse.
    if (!running) effect.active = 0;
  }
  m_fairy.DrawSelf(m_nScreenX, m_nScreenY);
}
