// The replies that fill one restaurant record: the whole restaurant (2, 3), the menu (4), the
// stock (5), the employees (8), the record and event lines (11, 18) and the income curves
// (35). Each reads its body after the 12-byte header, never past the message.
#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/ProtocolValues.h"
#include "net/ReplyBody.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"

namespace {

constexpr std::size_t kRecordLineBytes = 1023;
constexpr WORD kInfoItem = 1;
// Item types have meaning only within their own reply: 2 is an employee in ParseData, but a
// candidate in FillCandidates.
constexpr WORD kEmployeeItem = 2;
constexpr WORD kTableItem = 3;
constexpr WORD kCandidateItem = 2;

// A view into the received message that owns nothing, so it must not outlive the message buffer.
struct MsgBody {
  const char* data;
  std::size_t size;
};

// A length of 20 gives 8 body bytes; 12 or less gives an empty body. The header size is cast to
// int so that a negative length compares as negative, instead of turning into a huge unsigned
// number.
MsgBody BodyOf(const char* msg, int length) {
  return MsgBody{msg + netproto::kMsgHeaderSize, length > static_cast<int>(netproto::kMsgHeaderSize)
                                                     ? static_cast<std::size_t>(length) - netproto::kMsgHeaderSize
                                                     : 0};
}

std::vector<TlvView> Items(const MsgBody& body) {
  std::vector<TlvView> items;
  TlvSplitBuffer(body.data, body.size, items);
  return items;
}

// Passes an employee event to the main window; without a main window the event is dropped.
void EmployeeCommand(int kind, LPARAM value) {
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(CRestaurantData::kEmployeeCmd, static_cast<WPARAM>(kind), value);
}

bool IsIngredient(WORD id) { return id >= 101 && id <= 500; }
// Updates and removals of fruit take ids 2-99 only; full lists take 1-100.
bool IsUpdatableFruit(WORD id) { return id >= 2 && id <= 99; }
bool IsFruit(WORD id) { return id >= 1 && id <= 100; }

// Sets id, name and colour together so they cannot describe different chefs. A null chef gives id
// 0, the name "无" and opaque white.
void SetChef(RestaurantMenuItem& item, const CRestaurantEmployee* chef) {
  item.chefId = chef != nullptr ? chef->GetId() : 0;
  item.chefName = chef != nullptr ? chef->GetName() : "无";
  item.chefColor = chef != nullptr ? CRestaurantData::RestaurantLevelColor(chef->GetTalent()) : 0xFFFFFFFF;
}

}  // namespace

void CRestaurant::ParseData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParseData");
  // Stale good lists are rebuilt before any item of the reply is applied.
  if (m_bGoodListsStale != 0) RebuildGoodLists();
  // The counts before the reply are kept so that the end of the method can tell whether staff
  // numbers changed.
  const int chefs = CountChefs();
  const int waiters = CountWaiters();
  for (const TlvView& item : Items(BodyOf(msg, length))) {
    if (item.type == kInfoItem) {
      // Copies no more than the struct holds. A shorter item overwrites only the leading bytes,
      // and the remaining fields keep their earlier values.
      std::memcpy(&m_info, item.data, std::min<std::size_t>(item.length, sizeof m_info));
      m_bInfoReceived = 1;
      m_dwInfoTick = GetTickCount();
      g_XmlRestaurantMgr.UpdateNpcTime();
    } else if (item.type == kEmployeeItem) {
      // An item too short for the id names no employee.
      if (item.length < sizeof(DWORD)) continue;
      const auto id = reply::ReadAt<DWORD>(item.data, 0);
      // The map's operator[] creates the record for an id not yet held, so one path serves both
      // new and updated employees.
      m_employees[id].ReadFrom(item.data, item.length);
    } else if (item.type == kTableItem) {
      // The first byte is the table's index. It is read as BYTE because a plain char may be
      // signed, and it is checked against kTables before it indexes the array.
      if (item.length >= 1 && static_cast<BYTE>(item.data[0]) < kTables)
        m_tables[static_cast<BYTE>(item.data[0])].ParseMsg(item.data, item.length);
    }
  }
  // The data is stored for whichever restaurant the reply fills, but notices go out only for the
  // one on show. They depend on the numbers: going from 2 chefs to 3 sends 102, while new data for
  // the same 2 chefs sends nothing.
  if (!g_RestaurantData.IsShown(this)) return;
  if (CountChefs() != chefs) CRestaurantData::Notice(102);
  if (CountWaiters() != waiters) CRestaurantData::Notice(103);
}

void CRestaurant::ParseMenuData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParseMenuData");
  const MsgHeader header = ReadMsgHeader(msg);
  const MsgBody body = BodyOf(msg, length);
  // at8 selects the action and also decides what at10 means: the size of one entry for the full
  // list (0), the dish id for the codes handled by UpdateMenuItem.
  switch (header.at8) {
    case 0:
      return ParseMenuList(body.data, body.size, header.at10);
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
      return UpdateMenuItem(header);
    case 5:
    case 7:
      return CRestaurantData::Notice(115, header.at8);
    case 11:
      return g_RestaurantData.NoticeHeader(116, header, 11);
    default:
      return;
  }
}

void CRestaurant::ParseMenuList(const char* body, std::size_t length, WORD entrySize) {
  TRACE_SCOPE("CRestaurant::ParseMenuList");
  m_shownMenu.clear();
  m_fullMenu.clear();
  std::map<WORD, MenuEntryWire> byDish;
  // The stride comes from the reply. A size of 0 would never advance, so it skips the loop; an
  // incomplete last entry is left out, so 50 bytes at 20 each give two entries.
  for (std::size_t at = 0; entrySize != 0 && at + entrySize <= length; at += entrySize) {
    const auto entry = reply::ReadRecord<MenuEntryWire>(body + at, entrySize);
    // emplace does not overwrite, so the first entry wins when a dish id is repeated.
    byDish.emplace(entry.dishId, entry);
  }
  m_menuEntries.clear();
  for (const auto& [id, entry] : byDish) m_menuEntries.push_back(entry);
  // Servable entries come first, within them those for players, then the higher dish id. Servable
  // dish 5, servable dish 3 for players and unservable dish 9 end up as 3, 5, 9. Ids are unique
  // after the map, so the order is fully determined.
  std::sort(m_menuEntries.begin(), m_menuEntries.end(), [](const MenuEntryWire& a, const MenuEntryWire& b) {
    if (a.IsServable() != b.IsServable()) return a.IsServable();
    if ((a.forPlayers != 0) != (b.forPlayers != 0)) return a.forPlayers != 0;
    return a.dishId > b.dishId;
  });
  CRestaurantData::DelayedNotice(1, 129, 0, 1);
  m_knownDishes.clear();
  // Collects each dish some employee can cook, once, however many of them know it. Ids without
  // dish data are left out.
  for (const auto& [id, employee] : m_employees) {
    for (const WORD dishId : employee.GetDishList()) {
      const CDish* dish = g_XmlRestaurantMgr.FindDish(dishId);
      if (dish == nullptr || m_knownDishes.count(dishId) != 0) continue;
      RestaurantMenuItem item;
      item.dish = *dish;
      m_knownDishes.emplace(dishId, item);
    }
  }
  for (const MenuEntryWire& entry : m_menuEntries) {
    RestaurantMenuItem item;
    const auto known = m_knownDishes.find(entry.dishId);
    if (known != m_knownDishes.end()) {
      item = known->second;
      SetChef(item, FindEmployee(entry.chefId));
      // SetChef writes id 0 when the employee is not found, so the entry's own chef id is put back
      // afterwards; only the name and colour then say there is no chef.
      item.chefId = entry.chefId;
    } else if (const CDish* dish = g_XmlRestaurantMgr.FindDish(entry.dishId)) {
      // A dish no employee knows still gets a menu item, with the default chef fields.
      item.dish = *dish;
    } else {
      // An entry without dish data stays in m_menuEntries but gets no item in m_fullMenu, so
      // positions in the two lists need not match.
      continue;
    }
    item.servings = 0;
    item.pricePercent = entry.pricePercent;
    item.dishLevel = entry.dishLevel;
    item.special = entry.special;
    item.forPlayers = entry.forPlayers;
    m_fullMenu.push_back(item);
  }
  CRestaurantData::Notice(115, 0);
}

void CRestaurant::UpdateMenuItem(const MsgHeader& header) {
  TRACE_SCOPE("CRestaurant::UpdateMenuItem");
  const WORD subCode = header.at8;
  const WORD dishId = header.at10;
  const std::int32_t value = header.value;
  // The header value is an employee id only for codes 2 and 4; for 6 it is the price percent. The
  // lookup runs for every code, but its result is used only by those two.
  const CRestaurantEmployee* employee = FindEmployee(static_cast<DWORD>(value));
  // The two menus hold separate copies of an item, so both are patched; a dish missing from one
  // does not stop the change in the other.
  for (auto* menu : {&m_shownMenu, &m_fullMenu}) {
    const auto found = std::find_if(menu->begin(), menu->end(), [dishId](const auto& i) { return i.dish.m_id == dishId; });
    if (found == menu->end()) continue;
    RestaurantMenuItem& item = *found;
    switch (subCode) {
      case 2:
        // An unknown employee leaves the chef unchanged here, whereas code 4 then clears the chef.
        if (employee != nullptr) SetChef(item, employee);
        break;
      case 4:
        SetChef(item, employee);
        break;
      case 8:
        SetChef(item, nullptr);
        break;
      case 6:
        item.pricePercent = static_cast<WORD>(value);
        break;
      case 10:
        // The reply carries no new state, only the fact of a switch, so each reply must be applied
        // exactly once; a second one would turn the mark back.
        item.special = item.special != 0 ? 0 : 1;
        break;
      case 12:
        item.forPlayers = item.forPlayers != 0 ? 0 : 1;
        break;
      default:
        break;
    }
  }
  if (subCode == 4 || subCode == 6 || subCode == 8) UpdateMenuFlags();
  if (subCode == 4 || subCode == 8) CRestaurantData::Notice(115, subCode);
  if (subCode == 10) g_RestaurantData.NoticeHeader(116, header, 10);
}

void CRestaurant::ParseGoodData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParseGoodData");
  if (length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  const MsgHeader header = ReadMsgHeader(msg);
  const MsgBody body = BodyOf(msg, length);
  std::vector<StockEntry> entries;
  // Only whole entries are read; leftover bytes at the end are ignored.
  for (std::size_t at = 0; at + sizeof(StockEntry) <= body.size; at += sizeof(StockEntry))
    entries.push_back(reply::ReadAt<StockEntry>(body.data, at));
  if (header.at8 > 4) return;
  // In codes 0 to 2 the header value is the new food stamp total, not a difference. The quick-buy
  // window compares its price with this field.
  if (header.at8 <= 2) m_info.foodStamps = static_cast<DWORD>(header.value);
  SetStock(header.at8, header.at10, entries);
  // Both updates follow SetStock so that they run on the new stock.
  UpdateServings();
  UpdateMenuFlags();
}

// Keeps two views of the stock in step: the plain lists of ids and counts, and the count in each
// good's own entry. setCount ignores an id that has no such entry.
void CRestaurant::SetStock(WORD subCode, WORD goodId, const std::vector<StockEntry>& entries) {
  TRACE_SCOPE("CRestaurant::SetStock");
  const auto setCount = [this](WORD id, DWORD count) {
    if (RestaurantGoodEntry* good = FindGood(id)) good->count = count;
  };
  // Whatever is not an ingredient lands in the fruit list, so callers must filter ids first; 501,
  // for example, belongs to neither range.
  const auto listOf = [this](WORD id) -> std::vector<StockEntry>& {
    return IsIngredient(id) ? m_ingredientStock : m_fruitStock;
  };
  switch (subCode) {
    case 0:
      m_ingredientStock.clear();
      m_fruitStock.clear();
      for (const StockEntry& entry : entries) {
        if (!IsIngredient(entry.id) && !IsFruit(entry.id)) continue;
        listOf(entry.id).push_back(entry);
        setCount(entry.id, entry.count);
      }
      break;
    // Removal takes its id from the header and does not look at the entries.
    case 1: {
      if (!IsIngredient(goodId) && !IsUpdatableFruit(goodId)) break;
      auto& list = listOf(goodId);
      const auto found = std::find_if(list.begin(), list.end(), [goodId](const auto& e) { return e.id == goodId; });
      if (found != list.end()) list.erase(found);
      setCount(goodId, 0);
      break;
    }
    case 2:
      for (const StockEntry& entry : entries) {
        if (!IsIngredient(entry.id) && !IsUpdatableFruit(entry.id)) continue;
        auto& list = listOf(entry.id);
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.id == entry.id; });
        // The count replaces the old one: 5 held and an entry of 8 give 8, not 13. An id not yet
        // listed is appended.
        if (found != list.end()) found->count = entry.count;
        else list.push_back(entry);
        setCount(entry.id, entry.count);
      }
      break;
    case 3:
      // For fruit goods valueA is the garden's stock. It is zeroed first so that a fruit absent
      // from the reply counts as 0, which makes the quick-buy window refuse to import it.
      for (RestaurantGoodEntry& fruit : m_fruitGoods) fruit.valueA = 0;
      for (const StockEntry& entry : entries) {
        const auto found = std::find_if(m_fruitGoods.begin(), m_fruitGoods.end(), [&](const auto& g) { return g.id == entry.id; });
        if (found != m_fruitGoods.end()) found->valueA = entry.count;
      }
      break;
    case 4:
      g_MsgBoxMgr.PopSimpleAlert("导入成功!", 0, 0, nullptr, false);
      break;
    default:
      break;
  }
}

void CRestaurant::ParseEmployData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParseEmployData");
  if (length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  const MsgHeader header = ReadMsgHeader(msg);
  const auto id = static_cast<DWORD>(header.value);
  switch (header.at8) {
    case 0:
      return FillCandidates(msg + netproto::kMsgHeaderSize, BodyOf(msg, length).size);
    case 1:
      m_candidateMarks[id] = 1;
      return EmployeeCommand(3, static_cast<LPARAM>(id));
    case 3:
      // An employee not held here ends the case early, so equipment, notice and command are
      // touched only by a real removal.
      if (m_employees.erase(id) == 0) return;
      g_RestaurantEmloyeeEquipMgr.DeleteEmpDismissed(id);
      CRestaurantData::Notice(102);
      return EmployeeCommand(2, static_cast<LPARAM>(id));
    case 4:
      return EmployeeCommand(6, header.at10);
    case 5:
      m_dwControlledEmployee = id;
      return EmployeeCommand(8, 0);
    default:
      return;
  }
}

void CRestaurant::FillCandidates(const char* body, std::size_t length) {
  TRACE_SCOPE("CRestaurant::FillCandidates");
  // The offer needs its seconds; a body without them is refused whole.
  if (length < sizeof(std::int32_t)) return;
  const auto seconds = reply::ReadAt<std::int32_t>(body, 0);
  EmployeeCommand(4, seconds);
  // An offer that has already run out triggers request 10, yet the candidates in this body are
  // still read.
  if (seconds < 1) RestaurantRequest(10, 0);
  m_candidates.clear();
  // Marks go together with the candidates they belong to, including those set by code 1 since the
  // last list.
  m_candidateMarks.clear();
  std::vector<TlvView> items;
  TlvSplitBuffer(body + sizeof seconds, length - sizeof seconds, items);
  for (const TlvView& item : items) {
    if (item.type != kCandidateItem || item.length < 1) continue;
    CRestaurantEmployee candidate;
    // The item's first byte is the candidate's mark and the employee record starts after it: 41
    // bytes are 1 of mark and 40 of record. The length test above keeps the subtraction from
    // wrapping.
    candidate.ReadFrom(item.data + 1, item.length - 1u);
    m_candidateMarks[candidate.GetId()] = static_cast<BYTE>(item.data[0]);
    m_candidates.push_back(candidate);
  }
  CRestaurantData::Notice(130, 0);
}

void CRestaurant::ParseRecordData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParseRecordData");
  const MsgBody body = BodyOf(msg, length);
  m_recordLines = reply::ReadTextRun(body.data, body.size, kRecordLineBytes);
  // Notice 126 with 35 needs lines to show, while the one with 12 is sent even for an empty reply.
  if (!m_recordLines.empty()) CRestaurantData::Notice(126, 35);
  CRestaurantData::Notice(126, 12);
}

void CRestaurant::ParseEventData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParseEventData");
  const MsgBody body = BodyOf(msg, length);
  m_eventLines = reply::ReadTextRun(body.data, body.size, kRecordLineBytes);
  // An empty reply clears the old lines without a notice.
  if (!m_eventLines.empty()) CRestaurantData::Notice(126, 18);
}

void CRestaurant::ParsePayOffData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurant::ParsePayOffData");
  for (const TlvView& item : Items(BodyOf(msg, length))) {
    DWORD* curve = item.type == 0 ? m_payOff.curve0 : item.type == 1 ? m_payOff.curve1 : item.type == 2 ? m_payOff.curve2 : nullptr;
    if (curve == nullptr) continue;
    // curve2 has its own size; curve1 is handled with curve0's, so those two arrays must stay
    // equally long.
    const std::size_t size = item.type == 2 ? sizeof m_payOff.curve2 : sizeof m_payOff.curve0;
    // Zeroing first means a short item leaves zeros behind it: 8 bytes fill two values and the
    // rest are 0. A curve whose type is absent from the reply keeps its old values.
    std::memset(curve, 0, size);
    std::memcpy(curve, item.data, std::min<std::size_t>(item.length, size));
  }
}
