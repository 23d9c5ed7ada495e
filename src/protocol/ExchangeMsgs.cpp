// NPC talk menus and NPC exchange: the talk menu (text or picture), the buy, poison and
// second buy menus, the sell, repair, storage, forge and tray forms with their results, the
// taken-back goods and the consignment market. The money that a sale, purchase or repair
// leaves is traced when it falls to 0.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/XmlItemMgr.h"
#include "housing/FurUpgrade.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "protocol/ExchangeHelpers.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "render/Stream.h"
#include "trade/MarketMgr.h"
#include "trade/TradeHelperNew.h"
#include "protocol/Wiring.h"
#include "ui/MainWin.h"
#include "world/SelfHelper.h"

using namespace protocol;

namespace {

// Kept as a signed int because WholeRecords subtracts 12 from a length that may be smaller. The
// negative result then clamps to 0, where an unsigned size would wrap to a huge count.
constexpr int kRecordBytes = static_cast<int>(CGoodRecord::kWireSize);
// The stride of the entries in MSG_Market_List, counted from offset 12.
constexpr int kMarketEntryBytes = 172;
constexpr int kFurnitureUpgradeMenu = 8011;
// A limit in bytes, not characters: a GBK character can take two of them.
constexpr std::size_t kMaxTrayText = 511;
constexpr const char* kMoneyTraceFile = "..\\tracegold0.log";

// How many whole item records a message holds from offset 12, at most `count`.
int WholeRecords(int length, int count) { return std::clamp((length - 12) / kRecordBytes, 0, std::max(0, count)); }

// Gives 0 without an own character, which SetMoney then treats like an empty purse and does not
// trace.
DWORD Money() {
  const CCharacter* self = OwnCharacter();
  return self != nullptr ? self->m_record.money : 0;
}

// The money after a sale, purchase or repair; a fall to 0 is traced.
void SetMoney(const char* name, DWORD money) {
  // The old amount has to be read before the record is changed. A change from 500 to 0 is traced,
  // while 500 to 20 and 0 to 0 are not.
  const DWORD before = Money();
  if (CCharacter* self = OwnCharacter()) self->SetValueByType(money, 0);
  // Read back from the record rather than taken from the argument, so the trace shows what the
  // character really holds.
  const DWORD after = Money();
  if (before == 0 || after != 0) return;
  // Mode "a+" appends, so earlier traces stay in the file. If it can't be opened the line is
  // dropped and the money change stands.
  if (std::FILE* file = platform::OpenFile(kMoneyTraceFile, "a+")) {
    std::fprintf(file, "%s: %d -> %d\n", name, static_cast<int>(before), static_cast<int>(after));
    std::fclose(file);
  }
}

// Gives the trade form its mode; the form sends its requests through the protocol object.
void TradeForm(CGameControl* control, int mode) { RootWndMsg(782, static_cast<WPARAM>(mode), reinterpret_cast<LPARAM>(control)); }

}  // namespace

// The talk record's services: the NPC goods pack (18) is the goods of the last buy menu.
void InstallExchangeServices() {
  PackSource source;
  // The callbacks capture nothing and ask TalkRecord() on each call, so they still reach the right
  // storage after a new buy menu has replaced the list's contents. A null head stands for an empty
  // list.
  source.head = [] {
    std::vector<CGoodRecord>& goods = TalkRecord().m_goodsMenu;
    return goods.empty() ? nullptr : goods.data();
  };
  source.size = [] { return static_cast<int>(TalkRecord().m_goodsMenu.size()); };
  source.removeFromList = [](DWORD id) {
    std::vector<CGoodRecord>& goods = TalkRecord().m_goodsMenu;
    // Id 0 means the whole list. Another id removes the first record that carries it, and an
    // unknown id changes nothing. Erasing shifts the later records down, so a pointer obtained
    // from head before this call must not be used after it.
    if (id == 0) {
      goods.clear();
      return;
    }
    const auto found = std::find_if(goods.begin(), goods.end(), [id](const CGoodRecord& g) { return g.Wire().id == id; });
    if (found != goods.end()) goods.erase(found);
  };
  CCtrlGoodIcon::SetPackSource(CCtrlGoodIcon::kPackNpcGoods, std::move(source));
}

namespace {

// Shared by the picture that comes inside a message and the one already held under its key. The
// record is filled before message 780 goes out, so the window finds the portrait, NPC and key of
// this menu.
void ShowPicture(CExchangeMenu& menu, const MsgHeader& header, DWORD key) {
  menu.m_wPortrait = header.at8;
  menu.SetNpcId(header.value);
  menu.m_dwPictureKey = key;
  menu.m_bPictureFlag = 1;
  menu.m_nDisplayMode = 1;
  RootWndMsg(780, 1);
}

}  // namespace

namespace protocol {

// The result handlers call this and ignore the answer: when the bag has no room the good simply
// stays in the slot.
bool ReturnSlotItem() {
  CExchangeMenu& menu = TalkRecord();
  if (menu.m_slot.IsEmpty()) return false;
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  // A missing bag ends the loop at once and counts as a full one. With records 0 to 4 taken and 5
  // free, the good lands in record 5.
  for (int i = 0; bag != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i) {
    if (!bag[i].IsEmpty()) continue;
    // Copy first, then clear: ClearSlot wipes the source of the copy.
    bag[i].Copy(menu.m_slot);
    menu.ClearSlot();
    return true;
  }
  return false;
}

}  // namespace protocol

// ---- Talk menus ----

void CExchangeFamily::MSG_Exchange_Talk_Menu(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Talk_Menu");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CExchangeMenu& menu = TalkRecord();
  // Byte 6 picks the form: 0 is a text menu, 1 a picture whose data is in the message, 2 a picture
  // named by its key alone. Other values are ignored.
  const int form = static_cast<BYTE>(msg[6]);
  if (form == 0) {
    menu.m_wPortrait = header.at8;
    menu.SetNpcId(header.value);
    // The body is read as a copy of its own, ended where the message ends.
    if (!menu.ParseTextMenu(Body(msg, length))) return;
    RootWndMsg(781, 0);
    RootWndMsg(782, 0);
    // The two branches send 780 and 4404 opposite values, so the ordinary menu and the furniture
    // upgrade replace one another. Changing one branch means checking the other.
    if (header.at10 == kFurnitureUpgradeMenu) {
      g_FurUpgradeState.TakePending();
      RootWndMsg(780, 0);
      RootWndMsg(813, 0);
      RootWndMsg(4404, 1);
      RootWndMsg(4404, 6);
    } else {
      RootWndMsg(4404, 0);
      RootWndMsg(780, 1);
      RootWndMsg(813, 0);
    }
    return;
  }
  if (form != 1 && form != 2) return;
  // A picture menu needs the 12 header bytes and a 4-byte key. Exactly 16 bytes pass, with a
  // picture of length 0; anything shorter would make the key read run past the message.
  if (length < 16) {
    DebugPrintf("MSG_Exchange_Talk_Menu: a %d-byte picture menu is too short, dropped\n", length);
    return;
  }
  DWORD key;
  // Copied bytewise because the message buffer gives no promise of alignment for a DWORD.
  std::memcpy(&key, msg + 12, sizeof key);
  if (form == 1) {
    if (g_pStream != nullptr) g_pStream->FillMappedFile(key, msg + 16, length - 16);
    ShowPicture(menu, header, key);
    return;
  }
  RootWndMsg(781, 0);
  RootWndMsg(782, 0);
  // A picture already held is shown without asking the server. Otherwise the key is entered and
  // the picture requested, and nothing is shown yet: a later form 1 message with that key fills it
  // in and shows it.
  if (g_pStream != nullptr && g_pStream->FindMappedFile(key) != 0) {
    ShowPicture(menu, header, key);
    return;
  }
  if (g_pStream != nullptr) g_pStream->InsertMappedFile(key);
  SEND_Exchange_Get_Tex(header.value, key);
}

void CExchangeFamily::MSG_Exchange_Talk_End(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Talk_End");
  RootWndMsg(780, 0);
}

// ---- Buy menus ----

void CExchangeFamily::MSG_Exchange_Buy_Menu(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Buy_Menu");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const int mode = header.at8;
  // The announced count is cut to what the message really carries: 10 announced with bytes for 3
  // and a half records gives 3.
  const int records = WholeRecords(length, header.at6);
  // Modes 128 and 3 belong to the trade helpers and return before the talk record is touched, so
  // the goods of the last buy menu survive them.
  if (mode == 128) {
    GetTradeHelper().SetMenuEntries(msg, length);
    return;
  }
  if (mode == 3) {
    GetTradeHelperNew().SetSecondShelf(Bytes(msg, 12), records);
    return;
  }
  CExchangeMenu& menu = TalkRecord();
  // Replaces the former goods with blank records, so none of the last menu's goods remain when
  // this one is shorter or empty.
  menu.m_goodsMenu.assign(static_cast<std::size_t>(records), CGoodRecord{});
  menu.SetNpcId(header.value);
  for (int i = 0; i < records; ++i) menu.m_goodsMenu[static_cast<std::size_t>(i)].LoadWire(Bytes(msg, 12 + i * kRecordBytes));
  // The low byte of this field is the kind; the option bits are read separately from byte 11.
  // Options of 2 give the flags 0 and 1, options of 3 give 1 and 1.
  const int kind = header.at10 & 0xFF;
  const BYTE options = static_cast<BYTE>(msg[11]);
  GetTradeHelper().SetMenuFlags(static_cast<BYTE>(options & 1), static_cast<BYTE>(options >> 1 & 1));
  // Mode 2 splits by kind: 3 and 35 go to the mall window, the others to the buy form. Goods and
  // flags are already stored here, ahead of the shelf setup and the window messages.
  if (mode == 2 && (kind == 3 || kind == 35)) {
    GetActiveMall().InitShelf();
    // The mall generation in use refreshes its window.
    if (UseNewMall() != 0)
      RootWndMsg(4430, 9);
    else
      RootWndMsg(876, 3);
  } else if (mode == 2) {
    menu.m_nBuySubKind = kind;
    RootWndMsg(781, 1, 2);
  } else {
    RootWndMsg(781, 1, mode);
  }
}

// Fills two lists in step, one entry per record in the same order, so index i of the option list
// and of the goods list mean the same good. Both must be cleared and extended together.
void CExchangeFamily::MSG_Exchange_Second_Buy_Menu(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Second_Buy_Menu");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CExchangeMenu& menu = TalkRecord();
  menu.m_bOptionByte = static_cast<BYTE>(msg[8]);
  menu.m_goodsMenu.clear();
  menu.m_optionList.clear();
  // The count here is a single byte, at most 255, where the first buy menu uses the header's
  // field.
  const int records = WholeRecords(length, static_cast<BYTE>(msg[6]));
  for (int i = 0; i < records; ++i) {
    CGoodRecord good;
    good.LoadWire(Bytes(msg, 12 + i * kRecordBytes));
    const GoodWire& wire = good.Wire();
    // strnlen stops at the end of the field, since a name that fills it has no terminator. The
    // durability is rounded to the nearest hundred: 1249 gives 12 and 1250 gives 13.
    menu.m_optionList.push_back({std::string(wire.name, strnlen(wire.name, sizeof wire.name)),
                                 static_cast<std::int32_t>(wire.price), static_cast<std::int32_t>(wire.id),
                                 (wire.Dura + 50) / 100, wire.Looks});
    menu.m_goodsMenu.push_back(good);
  }
  RootWndMsg(781, 4, 0);
}

// The rows come as text fields instead of item records. The option list is refilled, but the goods
// list keeps what the last buy menu left.
void CExchangeFamily::MSG_Exchange_Poison_Menu(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Poison_Menu");
  if (length < 12) return;
  CExchangeMenu& menu = TalkRecord();
  menu.m_optionList.clear();
  CSlashBodyReader reader(Body(msg, length));
  char name[64];
  int a = 0, b = 0, c = 0, d = 0;
  // The numbers arrive in another order than the list stores them: a row of name, 1, 2, 3, 4 is
  // kept as name, 2, 3, 1, 4. That matches the second buy menu's order of price, id, durability
  // and looks. A row cut off midway ends the loop and is not added.
  while (reader.Text(name, sizeof name) && reader.Number(a) && reader.Number(b) && reader.Number(c) &&
         reader.Number(d))
    menu.m_optionList.push_back({name, b, c, a, d});
  RootWndMsg(781, 1);
}

// ---- Trade forms ----

void CExchangeFamily::MSG_Exchange_Sale_Window(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Sale_Window");
  // Zeroing the id empties the slot but, unlike ClearSlot, is not relied on to reset its value or
  // busy flag. The good that was there is dropped, not put back in the bag.
  TalkRecord().m_slot.SetId(0);
  TradeForm(&Control(), 1);
}

void CExchangeFamily::MSG_Exchange_Repair_Window(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Repair_Window");
  TalkRecord().m_slot.SetId(0);
  TradeForm(&Control(), 2);
}

void CExchangeFamily::MSG_Exchange_Storage_Window(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Storage_Window");
  TalkRecord().m_slot.SetId(0);
  TradeForm(&Control(), 3);
}

void CExchangeFamily::MSG_Exchange_Forge_Window(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Forge_Window");
  if (length < 12) return;
  const int kind = static_cast<BYTE>(msg[6]);
  // Kinds 1 and 2 become form modes 4 and 5. Letting others through would run into the
  // neighbouring modes: kind 0 would give 3, the storage form.
  if (kind != 1 && kind != 2) return;
  TalkRecord().m_slot.SetId(0);
  TradeForm(&Control(), kind + 3);
}

void CExchangeFamily::MSG_Exchange_Getback_Window(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Getback_Window");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackExchangeReturn) = header.at6;
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackExchangeReturn);
  const int size = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackExchangeReturn);
  // The whole pack is emptied first, because the new list may be shorter and old goods would
  // remain behind it.
  for (int i = 0; head != nullptr && i < size; ++i) head[i].SetId(0);
  // Three limits apply: the announced count, the whole records in the message and the pack's size.
  // 30 announced, 25 present and room for 20 loads 20.
  const int records = std::min(WholeRecords(length, header.at10), size);
  for (int i = 0; head != nullptr && i < records; ++i) head[i].LoadWire(Bytes(msg, 12 + i * kRecordBytes));
  // The same field that sets the pack's mode picks the form: 0 opens mode 7, 1 opens mode 8.
  TradeForm(&Control(), header.at6 + 7);
}

void CExchangeFamily::MSG_Exchange_Tray_Wnd(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Tray_Wnd");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CExchangeMenu& menu = TalkRecord();
  menu.m_slot.SetId(0);
  const std::string text = BodyText(msg, length);
  // The cut length comes from GbkFitLength, since a plain cut at 511 bytes could leave half of a
  // two-byte character at the end.
  menu.m_trayText = text.substr(0, GbkFitLength(text, kMaxTrayText));
  // The field is an allowance in mode 13 alone; in other modes the earlier allowance is kept.
  if (header.at10 == 13) menu.m_nTrayAllowance = header.at8;
  TradeForm(&Control(), header.at10);
}

void CExchangeFamily::MSG_Exchange_Slot_Value(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Slot_Value");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CExchangeMenu& menu = TalkRecord();
  menu.m_nSlotValue = header.value;
  // A value of 0 releases the slot. With any other value the busy flag stays as it was.
  if (header.value == 0) menu.m_bSlotBusy = 0;
}

// ---- Results ----

void CExchangeFamily::MSG_Exchange_Sale_Ok(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Sale_Ok");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // The message carries the new total, not the sum earned, so it replaces the money instead of
  // being added.
  SetMoney("MSG_Exchange_Sale_Ok", static_cast<DWORD>(header.value));
  // The sold good is gone, so the slot is cleared rather than returned to the bag.
  TalkRecord().ClearSlot();
}

void CExchangeFamily::MSG_Exchange_Buy_Ok(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Buy_Ok");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  SetMoney("MSG_Exchange_Buy_Ok", static_cast<DWORD>(header.value));
}

void CExchangeFamily::MSG_Exchange_Repair_Success(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Repair_Success");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CExchangeMenu& menu = TalkRecord();
  // The new durability must be written before ReturnSlotItem below, which copies the slot into the
  // bag; done later, the bag would hold the old figures.
  if (!menu.m_slot.IsEmpty()) {
    menu.m_slot.SetDura(header.at6);
    menu.m_slot.SetDuraMax(header.at8);
  }
  SetMoney("MSG_Exchange_Repair_Success", static_cast<DWORD>(header.value));
  // With a full bag the repaired good stays in the slot rather than vanish from view.
  ReturnSlotItem();
  // ReturnSlotItem resets these two only when it moved a good. With an empty slot or a full bag it
  // leaves them, so they are reset here as well.
  menu.m_nSlotValue = 0;
  menu.m_bSlotBusy = 0;
}

void CExchangeFamily::MSG_Exchange_Sale_Fail(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Sale_Fail");
  Alert("你不能卖这个物品！");
  ReturnSlotItem();
}

void CExchangeFamily::MSG_Exchange_Repair_Fail(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Repair_Fail");
  Alert("你不能修理这个物品！");
  ReturnSlotItem();
}

void CExchangeFamily::MSG_Exchange_Buy_Fail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Buy_Fail");
  if (length < 12) return;
  // The reason is in the first byte: 1 says the item is already sold, 2 that no more can be
  // carried, and any other value that the money is short.
  const int reason = static_cast<BYTE>(msg[0]);
  Alert(reason == 1 ? "物品被卖出。" : reason == 2 ? "不能携带更多的物品了！" : "你没有足够的钱来购买物品。");
}

void CExchangeFamily::MSG_Exchange_Storage_Failed(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Storage_Failed");
  Alert("您的仓库已满，不能再保管更多物品了。");
}

void CExchangeFamily::MSG_Exchange_Getback_Fail(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Getback_Fail");
  Alert("您不能取回物品");
}

void CExchangeFamily::MSG_Exchange_Getback_Ok(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Getback_Ok");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  std::vector<StoredGoodEntry>& list = TalkRecord().m_storedList;
  // The third stored value of an entry is what the server's answer is matched against. The first
  // match is removed; without one the list is unchanged.
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const StoredGoodEntry& entry) { return entry.values[2] == header.value; });
  if (found != list.end()) list.erase(found);
}

void CExchangeFamily::MSG_Exchange_Forge_Percent(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Forge_Percent");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CExchangeMenu& menu = TalkRecord();
  static constexpr const char* kRefusals[] = {"你还没有学会该技能！", "你的武器持久力不够！", "你的经验值不够！",
                                              "你放入的物品不匹配！"};
  // Values -4 to -1 are refusals and map to table rows 0 to 3, so -4 reads "skill not learned" and
  // -1 "items do not match". The table's order and this range must change together.
  if (header.value >= -4 && header.value <= -1) {
    Alert(kRefusals[header.value + 4]);
    ReturnSlotItem();
  } else {
    // The unsigned remainder keeps the figure between 0 and 9999, even for a negative value
    // outside the refusals: 10085 gives 85.
    menu.m_nForgePercent = static_cast<std::int32_t>(static_cast<DWORD>(header.value) % 10000u);
  }
  menu.m_nSlotValue = 0;
  menu.m_bSlotBusy = 0;
}

void CExchangeFamily::MSG_Exchange_Forge_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Forge_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // The good goes back whatever the outcome, and a value of 0 means success here, as in the
  // blessing result.
  ReturnSlotItem();
  Alert(header.value != 0 ? "您的武器锻造失败！" : "您的武器锻造成功！");
}

void CExchangeFamily::MSG_Exchange_Bless_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Bless_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  ReturnSlotItem();
  Alert(header.value != 0 ? "您的盔甲祝福失败！" : "您的盔甲祝福成功！");
}

void CExchangeFamily::MSG_Exchange_Forge_Experience(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Forge_Experience");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  if (!ReadHeader(msg, length, header) || self == nullptr) return;
  const DWORD exp = static_cast<DWORD>(header.value);
  // Held in 64 bits because the percentages multiply by 100: 50,000,000 experience would already
  // give 5,000,000,000, more than 32 bits hold. The test for 0 below guards the division.
  const std::uint64_t most = self->m_record.expNext;
  if (most != 0 && g_pGameData != nullptr) {
    const std::uint64_t before = 100ull * self->m_record.exp / most;
    const std::uint64_t after = 100ull * exp / most;
    // Whole percents are compared, so a small loss may not count. With 1000 needed, 509 to 501
    // stays at 50 and sets no tick; 509 to 499 falls to 49 and does. This has to precede SetExp,
    // which replaces the old experience.
    if (after < before) g_pGameData->m_simpleData.m_dwForgeFallTick = GetTickCount();
  }
  self->SetExp(exp);
}

void CExchangeFamily::MSG_Exchange_Poison_Need(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Poison_Need");
  if (length < 12) return;
  CSlashBodyReader reader(Body(msg, length));
  char text[256];
  int id = 0;
  // Byte 10 gives the number of text and id pairs. A short body or an id of 0 ends the loop early,
  // and the text is read just to reach the id behind it.
  for (int i = 0; i < static_cast<BYTE>(msg[10]); ++i) {
    if (!reader.Text(text, sizeof text) || !reader.Number(id) || id == 0) break;
    // The good is used up: its bag record is emptied in place, and an id not found in the bag is
    // passed over.
    if (CGoodRecord* good = FindGoodById(CCtrlGoodIcon::kPackWholeBag, static_cast<DWORD>(id))) good->SetId(0);
  }
}

void CExchangeFamily::MSG_Exchange_Put_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Put_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  DWORD id;
  // Here bytes 6 to 9 form one item id, so the header's at6 and at8 are halves of it and have no
  // meaning of their own.
  std::memcpy(&id, msg + 6, sizeof id);
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(3)) {
    CSlashBodyReader reader(Body(msg, length));
    char first[256];
    char second[256];
    if (reader.Text(first, sizeof first) && reader.Text(second, sizeof second))
      g_XmlItemMgr.AddForgeNeed(id, first, second);
  }
  const DWORD value = static_cast<DWORD>(header.value);
  // The last header field says where the good lies. 10 means the NPC's goods, where a price of 0
  // removes the good; 0xFFFF hands it back from the submit pack; anything else prices it in the
  // submit pack.
  if (header.at10 == 10) {
    if (value == 0) {
      CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackNpcGoods, id);
      RootWndMsg(CCtrlGoodIcon::kNtIconClick);
    } else if (CGoodRecord* good = FindGoodById(CCtrlGoodIcon::kPackNpcGoods, id)) {
      good->SetPrice(value);
    }
  } else if (header.at10 == 0xFFFF) {
    CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackSubmit, id);
  } else if (CGoodRecord* good = FindGoodById(CCtrlGoodIcon::kPackSubmit, id)) {
    good->SetPrice(value);
  }
}

void CExchangeFamily::MSG_Exchange_Submit_Result(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Exchange_Submit_Result");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  if (header.at10 == 0xFFFF) {
    // Id 0 asks for the whole submit pack back: the submission was turned down.
    CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackSubmit, 0);
  } else {
    // Entries are 6 bytes: an id and two bytes that are not read here. A 24-byte message holds
    // two; one of 22 bytes holds one and its remainder is ignored.
    for (int offset = 12; offset + 6 <= length; offset += 6) {
      DWORD id;
      std::memcpy(&id, msg + offset, sizeof id);
      // An id of 0 must be skipped, because ReturnItems would take it as the whole pack.
      if (id != 0) CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackSubmit, id);
    }
    // What is still in the pack was accepted and is discarded. Clearing before the loop would lose
    // the goods that are to go back.
    CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackSubmit, 0);
    RootWndMsg(782, 0, 0);  // the emptied form closes
  }
  RefreshAfterGoods(kRefreshMapped);
}

void CExchangeFamily::MSG_Bad_Good(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Bad_Good");
  // Bit 0 of byte 6 decides; without it the slot keeps its good.
  if (length >= 12 && (msg[6] & 1) != 0) TalkRecord().m_slot.SetId(0);
}

void CExchangeFamily::MSG_Market_List(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Market_List");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CMarketMgr& market = GetMarketMgr();
  CExchangeMenu& menu = TalkRecord();
  market.Reset(static_cast<int>(header.at8));
  // With no NPC being addressed, the id from the earlier market visit is kept instead of being
  // overwritten with 0.
  if (const std::int32_t npc = TalkNpc(); npc != 0) menu.m_nMarketNpcId = npc;
  market.Store(static_cast<int>(header.at10), static_cast<int>(header.at6));
  // The number of entries follows from the length, not from a header field. A 284-byte message
  // gives one entry of 172 bytes, and the 100 left over are ignored.
  for (int offset = 12; offset + kMarketEntryBytes <= length; offset += kMarketEntryBytes)
    market.SetData(Bytes(msg, offset), static_cast<std::size_t>(kMarketEntryBytes));
  // Sent after the entries are stored, so the market window finds the new page.
  RootWndMsg(836, 1);
  RootWndMsg(1316);
}

namespace {

// Ties message numbers to handlers; a method without a row here is not reached through this table.
// 647 and 671 share one handler, since sale and repair quotes are stored alike.
const CGameControl::MsgHandlerEntry kExchangeHandlers[] = {
    {643, &CGameControl::MSG_Exchange_Talk_Menu},        {644, &CGameControl::MSG_Exchange_Talk_End},
    {645, &CGameControl::MSG_Exchange_Buy_Menu},         {652, &CGameControl::MSG_Exchange_Second_Buy_Menu},
    {712, &CGameControl::MSG_Exchange_Poison_Menu},      {646, &CGameControl::MSG_Exchange_Sale_Window},
    {668, &CGameControl::MSG_Exchange_Repair_Window},    {700, &CGameControl::MSG_Exchange_Storage_Window},
    {613, &CGameControl::MSG_Exchange_Forge_Window},     {704, &CGameControl::MSG_Exchange_Getback_Window},
    {34896, &CGameControl::MSG_Exchange_Tray_Wnd},       {647, &CGameControl::MSG_Exchange_Slot_Value},
    {671, &CGameControl::MSG_Exchange_Slot_Value},       {648, &CGameControl::MSG_Exchange_Sale_Ok},
    {650, &CGameControl::MSG_Exchange_Buy_Ok},           {669, &CGameControl::MSG_Exchange_Repair_Success},
    {649, &CGameControl::MSG_Exchange_Sale_Fail},        {670, &CGameControl::MSG_Exchange_Repair_Fail},
    {651, &CGameControl::MSG_Exchange_Buy_Fail},         {702, &CGameControl::MSG_Exchange_Storage_Failed},
    {707, &CGameControl::MSG_Exchange_Getback_Fail},     {705, &CGameControl::MSG_Exchange_Getback_Ok},
    {641, &CGameControl::MSG_Exchange_Forge_Percent},    {36, &CGameControl::MSG_Exchange_Forge_Result},
    {37, &CGameControl::MSG_Exchange_Bless_Result},      {43, &CGameControl::MSG_Exchange_Forge_Experience},
    {709, &CGameControl::MSG_Exchange_Poison_Need},      {688, &CGameControl::MSG_Exchange_Put_Result},
    {4233, &CGameControl::MSG_Exchange_Submit_Result},   {618, &CGameControl::MSG_Bad_Good},
    {1090, &CGameControl::MSG_Market_List},
};
// Must stay below the table: objects in one source file are initialised in the order they are
// defined.
const CGameControl::CMsgFamily kExchangeFamily(kExchangeHandlers);

}  // namespace
