// Using goods (double click, shortcut keys, equipment and restaurant slots) and the context
// menus of the item icon with the operations they send back.
#include <cstdio>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/MagicDataMgr.h"
#include "events/TreasureBoxMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TipsMgr.h"
#include "housing/FurUpgrade.h"
#include "housing/FurUpgradeWnds.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseMiscMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/EnhanceWnd.h"
#include "items/MagicCrystalWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantUi.h"
#include "trade/ShopMgr.h"
#include "ui/MainWin.h"
#include "ui/PopupMenuItem.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

namespace {

// Turns a use of a goods icon into a local window, a confirm box or a use request for the server,
// and runs the icon's popup menus. Both ways of using a good pass IsUsableGood first, then branch
// on StdMode and shape; goods without a branch of their own end in a plain use request. The menu
// builders only queue commands that carry the icon. Msg receives these commands, and OperateGood
// carries out those sent as kCmdOperate, reading the record afresh because the slot may have
// changed since the menu opened.
constexpr int kMenuItemHeight = 21;
constexpr int kCmdSkillScroll = 1329;
constexpr int kCmdPutMoney = 1607;
constexpr int kCmdPriceEntered = 1601;
constexpr DWORD kCardBoxTime = 30000;
constexpr int kGuessDigitDelay = 10;

bool IsRestaurantGood(WORD m) { return m == 24 || m == 28 || m == 29 || m == 33 || m == 37; }

void Confirm(const char* text, int command, WPARAM word, void* object) {
  g_MsgBoxMgr.PopSimpleComfirm(text, command, static_cast<int>(word), object, false, 4, 5);
}

void PushFrame(int command, WPARAM first, LPARAM second) { PushFrameMsg(command, first, second, nullptr); }

MenuItem Item(int command, int value, void* object, const char* text) {
  return CPopupMenuItem(command, value, object, text);
}

}  // namespace

// A rule from the tip table wins over everything below: 0 forbids, a positive value allows, and
// only a negative one lets the StdMode and shape tests decide. So a good of StdMode 10 with rule 0
// is refused although the list would accept it.
bool CCtrlGoodIcon::IsUsableGood(const CGoodRecord* good) {
  TRACE_SCOPE("CCtrlGoodIcon::IsUsableGood");
  if (good == nullptr || good->IsEmpty()) return false;
  const int rule = g_TipsMgr.IsUsable(good);
  if (rule >= 0) return rule != 0;
  const WORD m = good->Wire().StdMode;
  const WORD shape = good->GetShape();
  if (m <= 49 || m == 51 || m == 102 || m == 152 || m == 155 || m == 156 || m == 161 || (m >= 165 && m <= 171) ||
      m == 173 || m == 174 || m == 178 || m == 181 || m == 246)
    return true;
  if (m == 101 && (shape == 4 || shape == 5)) return true;
  if (m == 108 && shape == 2) return true;
  if (m == 248 && (shape < 19 || shape > 22)) return true;
  // StdMode 250 is decided here for good: either of the two low state bits refuses it. The tests
  // above only accept, so a 248 of shape 20 still reaches the split and kitchenware tests below.
  if (m == 250) return (good->GetStateByte() & 0x03) == 0;
  if (m == 268 && (shape == 18 || shape == 19 || shape == 35 || shape == 36 || shape == 38 || shape == 40))
    return true;
  if (m == 272 && shape == 7) return true;
  if (IsSplitableGood(good, false) || IsKitchenware(m) || m == 191 || m == 276) return true;
  return m == CGoodRecord::kFurnitureStdMode && CFurUpgradeMainWnd::IsTargetSlotFree();
}

// The value is 0 for an ordinary use and the record's whole count for kOpUseAll. The mapped items
// are refreshed even when there is no game control to send through.
void CCtrlGoodIcon::UseRequest(CGoodRecord* good, int value) {
  if (g_pGameControl)
    g_pGameControl->SEND_Use_Item(good, m_nPackType, m_nIndex, CGameControl::kPackUse, 0, 0, value, 0);
  g_HouseMiscMgr.UpdateMappedItems();
}

// The result tells whether the click was consumed, not whether anything was sent: a locked icon, a
// pending submit or an unusable good gives true. A missing or empty record, UseLocked or a mouse
// good from another slot gives false.
bool CCtrlGoodIcon::UseItem() {
  TRACE_SCOPE("CCtrlGoodIcon::UseItem");
  CGoodRecord* good = GetGood();
  if (good == nullptr || UseLocked()) return false;
  if (IsLocked()) return true;
  MouseGood& mouse = Mouse();
  if (mouse.state != 0) {
    // The mouse may hold this slot's own good. TackMouse runs before the empty test, so the record
    // is judged by its state after that call.
    if (mouse.srcPack != m_nPackType || mouse.srcSlot != m_nIndex) return false;
    TackMouse();
  }
  if (good->IsEmpty()) return false;
  if (SubmitPending()) return true;
  if (!IsUsableGood(good)) return true;
  const DWORD id = good->Wire().id;
  const WORD shape = good->GetShape();
  // A case that breaks still sends the plain use request after the switch. A case that returns has
  // handed the good to a box or window, or swallowed the click, and must not send it as well.
  switch (good->Wire().StdMode) {
    case 152:
      Confirm("有一定概率覆盖掉原被动技能，\n是否确认使用该卷轴？", kCmdSkillScroll, id, nullptr);
      m_bDClickDone = 0;
      return true;
    case 153:
      if (shape == 1) RootWndMsg(812, 2, 0);
      break;
    case 160:
      return true;
    case 165:
      if (shape == 0) {
        g_MsgBoxMgr.PopEditBox("要放入多少钱？", kCmdPutMoney, static_cast<int>(id), nullptr, true, 0, 0, 0, nullptr);
        return true;
      }
      // Shares its command with the scroll of StdMode 152, so the id in the word is what tells the
      // confirmed goods apart.
      if (shape == 10) {
        Confirm("    订婚戒指是彼此之间对于爱情的承诺,佩带之\n后,这份爱意将烙印至你们的身体与心灵,您确认\n要戴上这枚"
                "戒指作出这份承诺吗?",
                kCmdSkillScroll, id, nullptr);
        m_bDClickDone = 0;
        return true;
      }
      break;
    case 167:
      RootWndMsg(886, 1, static_cast<LPARAM>(id));
      return true;
    case 170:
      if (shape == 1 || shape == 2) {
        RootWndMsg(902, 1, static_cast<LPARAM>(id));
        return true;
      }
      break;
    case 173:
      if (shape == 2) RootWndMsg(4366, 1, 0);
      return true;
    case 174:
      if (shape == 4) break;
      // The flag makes the use a toggle: the first use stores shape and id, sets the flag and
      // opens the box; the next one sends 4371 with 0 and clears the flag instead of stacking a
      // second box.
      if (g_TreasureBoxMgr.m_bCardChoice) {
        RootWndMsg(4371, 0, 0);
        g_TreasureBoxMgr.m_bCardChoice = false;
        return true;
      }
      g_TreasureBoxMgr.SetCardType(shape, id);
      g_TreasureBoxMgr.m_bCardChoice = true;
      g_MsgBoxMgr.PopCustomBox(
          "请选择：您要开启“神秘纸牌”还是开启“经验球幸运大转盘”？\n注：开启幸运大转盘无需消耗纸牌！", 4371, 1, this,
          4439, 1, this, kCardBoxTime, 769, 768);
      return true;
    case CGoodRecord::kFurnitureStdMode:
      // The furniture is noted as pending before the break leads to the use request.
      g_FurUpgradeState.SetPending(good);
      break;
    case 248:
      RootWndMsg(883, 1, CtrlParam(this));
      return true;
    case 268:
      switch (shape) {
        case 35: {
          const CGoodRecord* equip = FindPackHead(kPackEquip);
          const CGoodRecord* crystal = equip ? &equip[17] : nullptr;
          if (crystal == nullptr || crystal->IsEmpty()) {
            PopAlert("请先把魔水晶装备到身上！");
            return true;
          }
          const int low = good->GetBindingByte();
          const int high = good->Wire().MC2;
          const int level = crystal->GetLevelByte();
          // Both ends of the range are allowed, and a high of 0 switches the test off. With low 10
          // and high 20, levels 10 and 20 pass while 9 and 21 are refused; with high 0 even level
          // 9 passes.
          if (high != 0 && (level < low || level > high)) {
            char text[256];
            std::snprintf(text, sizeof text, "%s只能对%d级-%d级之间的魔水晶进行重组,您的魔水晶不在该范围内！",
                          good->Wire().name, low, high);
            PopAlert(text);
            return true;
          }
          // The change window opens before the recombination: the crystal's values, op 4, the gem.
          CrystalParam param;
          const WORD before[4] = {crystal->Wire().DC2, crystal->Wire().MC2, crystal->Wire().AC2, crystal->Wire().MAC2};
          // The four values go to the even cells 0, 2, 4 and 6, and only their low byte is kept:
          // 300 would arrive as 44.
          for (int k = 0; k < 4; ++k) param.attributes[2 * k] = static_cast<BYTE>(before[k] & 0xFF);
          param.op = 4;
          param.gemId = id;
          // The parameter block is a local, so its address is valid only until this case returns.
          RootWndMsg(4428, 1, reinterpret_cast<LPARAM>(&param));
          return true;
        }
        case 36: {
          const CGoodRecord* equip = FindPackHead(kPackEquip);
          if (equip == nullptr || equip[9].IsEmpty()) {
            PopAlert("请先把外套穿到身上,才可以使用染色剂");
            return true;
          }
          RootWndMsg(4431, 1, 0);
          RootWndMsg(4360, 2, 0);
          return true;
        }
        case 40:
          TalkRecord().m_slot.SetId(id);
          RootWndMsg(782, 23, CtrlParam(this));
          return true;
        case 1562:
          return true;
        case 1689:
          PopAlert("年轻人： \n\t\t\t\t请将信函转交给位于飘渺山山峰之上，云端之中的古音。他性格孤僻暴躁，且不喜欢与陌生"
                    "人打交道，常年孤身一人。好斗的他，喜欢与人挑战，来打发时间，年轻人，你可要小心哦。\n\t\t\t\tNPC“"
                    "古音”地址：飘渺山  坐标（323，233）");
          return true;
        case 1811:
          // The guessing game opens once the use has settled, ten frames on.
          if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kGuessDigitDelay, 4477, 2, 0, nullptr);
          return true;
        default:
          break;
      }
      break;
    case 272:
      if (shape == 7) {
        RootWndMsg(901, 1, static_cast<LPARAM>(id));
        return true;
      }
      break;
    case 274:
      if (shape == 1) {
        CSeriesContentMgr::OpenBook();
        return true;
      }
      break;
    // StdModes 276 and 283 push the same two commands mirrored: the one that gets 0 goes first,
    // then the other gets 1 with the same id.
    case 276:
      PushFrame(4438, 0, static_cast<LPARAM>(id));
      PushFrame(4406, 1, static_cast<LPARAM>(id));
      return true;
    case 283:
      PushFrame(4406, 0, static_cast<LPARAM>(id));
      PushFrame(4438, 1, static_cast<LPARAM>(id));
      return true;
    case 284:
      RootWndMsg(4440, 1, 0);
      break;
    case 286:
      if (shape >= 1 && shape <= 4) {
        // The record's address travels here, not its id, so the receiver reads whatever the record
        // holds when it handles the message.
        PushFrame(4475, 1, reinterpret_cast<LPARAM>(good));
        return true;
      }
      break;
    default:
      break;
  }
  UseRequest(good, 0);
  return true;
}

// Works on cell n of the shortcut pack, not on this icon's own slot, and bypasses the switch in
// UseItem. A StdMode 174 good without a skill therefore goes out as a plain use request, with no
// choice box.
bool CCtrlGoodIcon::UseItemAccel(int n) {
  TRACE_SCOPE("CCtrlGoodIcon::UseItemAccel");
  if (SubmitPending() || n < 0 || n >= kShortcutCells || UseLocked()) return false;
  CGoodRecord* bar = FindPackHead(kPackShortcut);
  if (bar == nullptr) return false;
  CGoodRecord* good = &bar[n];
  if (!IsUsableGood(good)) return false;
  const WORD m = good->Wire().StdMode;
  const WORD shape = good->GetShape();
  if (m == 152) {
    // The key can be pressed again while the question is still up, so older boxes are cleared
    // first.
    g_MsgBoxMgr.ClearAllExistMsgBox();
    Confirm("有一定概率覆盖掉原被动技能，\n是否确认使用该卷轴？", kCmdSkillScroll, good->Wire().id, nullptr);
    return true;
  }
  // The game opens at once from the bar, where UseItem delays it by kGuessDigitDelay. Neither path
  // sends a use request.
  if (m == 268 && shape == 1811) {
    RootWndMsg(4477, 2, 0);
    return true;
  }
  // A good tied to a skill is cast with its id instead of being used; 0 means no skill belongs to
  // it.
  if (const int magic = GetMagicDataMgr().SkillForItem(good); magic != 0) {
    GetMagicDataMgr().PushMagicAttack(magic, 0, static_cast<int>(good->Wire().id));
    return true;
  }
  if (g_pGameControl) g_pGameControl->SEND_Use_Item(good, kPackShortcut, n, CGameControl::kPackUse, 0, 0, 0, 0);
  return true;
}

bool CCtrlGoodIcon::ItemFromBodyToPkg() {
  TRACE_SCOPE("CCtrlGoodIcon::ItemFromBodyToPkg");
  CGoodRecord* slot = GetGood();
  if (slot == nullptr) slot = GetProxyGood();
  MouseGood& mouse = Mouse();
  if (slot == nullptr || mouse.state == 0 || g_pGameControl == nullptr) return false;
  // The request reads the mouse good through its address, so the mouse may be cleared only after
  // this call. The id of the good in this slot goes along as the target.
  g_pGameControl->SEND_Use_Item(&mouse.good, mouse.srcPack, mouse.srcSlot, kPackBag, m_nIndex, 1, 0, slot->Wire().id);
  mouse.state = 0;
  mouse.srcPack = 0;
  mouse.srcSlot = 0;
  mouse.good.SetId(0);
  return true;
}

bool CCtrlGoodIcon::DClickEquipEmployee() {
  TRACE_SCOPE("CCtrlGoodIcon::DClickEquipEmployee");
  switch (m_nPackType) {
    case kPackRestaurantStore:
      return SendRestaurantMove(55, m_nIndex, 0);
    case kPackEmployeeEquip:
      return SendRestaurantMove(56, m_nIndex, 0);
    case kPackKitchenware:
      // Equipment and kitchenware share operation 56, so the shift keeps their cells apart:
      // kitchenware cell 0 is sent as 3, equipment cell 0 as 0.
      return SendRestaurantMove(56, m_nIndex + 3, 0);
    default:
      return false;
  }
}

// Expects BeginMenu and the items to be done already. The menu is raised by its own height so that
// it ends at the pointer: four items at pointer height 400 start at 400 - 84 = 316. A count of 0
// starts it at the pointer itself.
void CCtrlGoodIcon::PopMenu(int itemCount) {
  if (m_pRootWnd) g_MenuManager.PlaceAt(m_pRootWnd->m_nPointerX, m_pRootWnd->m_nPointerY - kMenuItemHeight * itemCount);
  g_MenuManager.EndMenu();
  RootWndMsg(kCmdPopupMenu, 1, CtrlParam(m_pParent));
}

void CCtrlGoodIcon::CallGoodMenu() {
  TRACE_SCOPE("CCtrlGoodIcon::CallGoodMenu");
  CGoodRecord* good = GetGood();
  if (!IsSplitPack(m_nPackType) || good == nullptr || good->IsEmpty() || IsLocked()) return;
  g_MenuManager.BeginMenu();
  int count = 0;
  // Only items the menu manager accepts are counted, since PopMenu computes the height from this
  // number.
  auto add = [&](int command, int value, const char* text) {
    if (g_MenuManager.AddItem(Item(command, value, this, text))) ++count;
  };
  const int kind = GetDecoMode(good);
  // Both labels send the same operation; OperateGood asks GetDecoMode again to learn which kind
  // applies.
  if (kind == 1) add(kCmdOperate, kOpDecorate, "打孔");
  if (kind == 2) add(kCmdOperate, kOpDecorate, "镶嵌");
  if (IsSplitableGood(good, true)) add(kCmdSplit, 0, "拆分");
  const WORD m = good->Wire().StdMode;
  const WORD shape = good->GetShape();
  if (IsKitchenware(m) || IsRestaurantGood(m)) add(kCmdOperate, kOpImportRestaurant, "导入餐厅");
  if (m == 268 && (shape == 60 || shape == 1601 || shape == 1661)) add(kCmdOperate, kOpUseAll, "全部使用");
  if (!(m == 287 && shape < 5)) add(kCmdOperate, kOpAskDestroy, "销毁");
  if (g_MenuManager.AddItem(Item(kCmdPopupMenu, 0, nullptr, "关闭"))) ++count;
  PopMenu(count);
}

void CCtrlGoodIcon::CallRestaurantMenu() {
  TRACE_SCOPE("CCtrlGoodIcon::CallRestaurantMenu");
  CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return;
  g_MenuManager.BeginMenu();
  const WORD m = good->Wire().StdMode;
  if (IsRestaurantGood(m)) g_MenuManager.AddItem(Item(kCmdOperate, kOpExportRestaurant, this, "导出"));
  if (IsKitchenware(m)) g_MenuManager.AddItem(Item(kCmdOperate, kOpUpgradeKitchenware, this, "升级"));
  g_MenuManager.AddItem(Item(kCmdOperate, kOpAskDestroy, this, "销毁"));
  PopMenu(0);
}

void CCtrlGoodIcon::CallStallMenu() {
  TRACE_SCOPE("CCtrlGoodIcon::CallStallMenu");
  CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return;
  g_MenuManager.BeginMenu();
  // Bit 0x02 of the lock byte selects the entry: set offers taking the good off sale with value 0,
  // clear offers pricing it with value 1.
  if (good->GetLockByte() & 0x02)
    g_MenuManager.AddItem(Item(kCmdStall, 0, this, "下柜"));
  else
    g_MenuManager.AddItem(Item(kCmdStall, 1, this, "上柜定价"));
  PopMenu(0);
}

// True ends the command here, false lets it travel on. The split and stall commands act on
// whichever icon receives them; kCmdOperate alone compares the target.
bool CCtrlGoodIcon::Msg(int code, WPARAM first, LPARAM second) {
  CGoodRecord* good = GetGood();
  const DWORD object = static_cast<DWORD>(TalkNpc());
  const int shop = GetShopMgr().m_shopData.Get().category;
  switch (code) {
    case kCmdSplit:
      // The tip table's split rule answers without the count, so a single piece is refused here.
      if (IsSplitPack(m_nPackType) && IsSplitableGood(good, true) && good->Wire().count >= 2) SendSplitDialog(good);
      return true;
    case kCmdStall:
      if (good == nullptr || good->IsEmpty()) return true;
      // Taking a good off sale is sent at once. Putting it up needs two steps: the box only asks
      // for the price, and the request leaves with kCmdStallPrice, which carries that price in its
      // first parameter.
      if (first == 0) {
        if (g_pGameControl)
          g_pGameControl->SEND_Shop_Item_Operate(object, shop, 0, 0, static_cast<std::int32_t>(good->Wire().id));
      } else {
        g_MsgBoxMgr.PopEditBox("请输入该物品单价", kCmdPriceEntered, 0, this, true, 9, 0, 0, nullptr);
      }
      return true;
    case kCmdStallPrice:
      if (good != nullptr && !good->IsEmpty() && g_pGameControl)
        g_pGameControl->SEND_Shop_Item_Operate(object, shop, 1, static_cast<std::int32_t>(first),
                                               static_cast<std::int32_t>(good->Wire().id));
      return true;
    case kCmdOperate:
      // The command walks the tree to the icon it names; every other icon lets it pass.
      if (ParamCtrl(second) != this) return false;
      OperateGood(static_cast<int>(first));
      return true;
    default:
      return CControl::Msg(code, first, second);
  }
}

void CCtrlGoodIcon::OperateGood(int operation) {
  TRACE_SCOPE("CCtrlGoodIcon::OperateGood");
  CGoodRecord* good = GetGood();
  MouseGood& mouse = Mouse();
  switch (operation) {
    case kOpInlayGem:
      if (mouse.state == 1 && good != nullptr && !good->IsEmpty() && g_pGameControl) {
        // Both ids are read before ReturnItems takes the gem off the mouse, so this order must
        // stay.
        g_pGameControl->SEND_JEWEL_OPERATE(good->Wire().id, mouse.good.Wire().id, 0, nullptr, 0);
        ReturnItems(kPackMouse, 0);
      }
      return;
    case kOpDecorate: {
      if (good == nullptr || good->IsEmpty()) return;
      const int kind = GetDecoMode(good);
      if (kind == 0) return;
      RootWndMsg(4442, 0, 0);
      CGoodRecord* slots = FindPackHead(kPackDecoration);
      if (slots == nullptr) return;
      const WORD m = good->Wire().StdMode;
      // StdMode 350 and shape 7 of StdMode 202 belong in the second decoration slot, every other
      // good in the first.
      CGoodRecord& target = slots[(m == 350 || (m == 202 && good->GetShape() == 7)) ? 1 : 0];
      target.Copy(*good);
      // The copy records where it came from, as the original slot is emptied right after. Emptying
      // it before the copy would lose the good.
      target.SetSrcPack(static_cast<DWORD>(m_nPackType));
      target.SetSrcSlot(static_cast<DWORD>(m_nIndex));
      good->SetId(0);
      ++PackCount(kPackDecoration);
      RootWndMsg(4442, 1, kind);
      return;
    }
    case kOpUseAll:
      // Shapes 60, 1601 and 1661 of StdMode 268 are not on IsUsableGood's own list, so they
      // normally need a rule from the tip table to get through.
      if (good != nullptr && IsUsableGood(good)) UseRequest(good, good->Wire().count);
      return;
    case kOpUpgradeKitchenware:
      if (!PackHasStdModeShape(kPackWholeBag, 268, 1717)) {
        PopAlert("很抱歉，您包裹内没有\"厨具升级卡\"无法升级当前厨具！");
      } else if (good != nullptr && good->GetLevelByte() > 30) {
        PopAlert("很抱歉，本次升级仅针对27-30级（含）以下等级的厨具，请选择低等级厨具进行升级！");
      } else {
        RootWndMsg(4471, 141, CtrlParam(this));
      }
      return;
    case kOpAskDestroy:
      // Destroying takes two passes: the box carries kCmdOperate with kOpDestroy and this icon,
      // and that second pass checks the slot for an empty record again.
      Confirm("你确定要销毁该物品吗？", kCmdOperate, kOpDestroy, this);
      return;
    case kOpDestroy: {
      if (good == nullptr || good->IsEmpty()) return;
      // A good in the restaurant store is destroyed by restaurant operation 61 under the current
      // employee; goods elsewhere go through the use request with kPackDestroy as destination.
      if (m_nPackType == kPackRestaurantStore) {
        MsgHeader header{};
        header.value = static_cast<std::int32_t>(restaurant_ui::Equip().m_dwCurEmployee);
        header.at6 = 61;
        const DWORD id = good->Wire().id;
        if (g_pGameControl) g_pGameControl->SEND_Restaurant(header, &id, sizeof id);
        return;
      }
      if (IsUsableGood(good) && g_pGameControl)
        g_pGameControl->SEND_Use_Item(good, m_nPackType, m_nIndex, CGameControl::kPackDestroy, 0, 0, 0, 0);
      return;
    }
    case kOpImportRestaurant:
    case kOpExportRestaurant: {
      if (good == nullptr || good->IsEmpty()) return;
      MsgHeader header{};
      header.value = static_cast<std::int32_t>(restaurant_ui::Equip().m_dwCurEmployee);
      // Import and export differ only in this number, 53 or 54; the employee and the good's id are
      // sent alike.
      header.at6 = static_cast<WORD>(operation == kOpImportRestaurant ? 53 : 54);
      const DWORD id = good->Wire().id;
      if (g_pGameControl) g_pGameControl->SEND_Restaurant(header, &id, sizeof id);
      return;
    }
    default:
      return;
  }
}
