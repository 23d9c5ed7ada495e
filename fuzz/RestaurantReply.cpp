// The restaurant replies (message 886): the first byte picks the sub-type among those the
// client reads, the rest is the message (header and body) handed to the restaurant state over
// the real game data, small restaurant tables and a headless root window. Table bodies ride in
// replies 2 and 3, wardrobe and employee-slot lists in 53-58.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/TimerMsg.h"
#include "world/Character.h"

namespace {

constexpr WORD kSubTypes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 18, 19, 31, 32, 33,
                              34, 35, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 62, 1000, 12};
constexpr std::size_t kSubTypeCount = sizeof kSubTypes / sizeof kSubTypes[0];

CMainWnd* MakeWorld() {
  CMainWnd* root = MakeProtocolWorld();
  std::strcpy(g_pSelfData->m_character.m_record.characterName, "Alice");
  g_XmlRestaurantMgr.LoadXmlText(
      "<r><dish id=\"1001\" price=\"10\"/><dish id=\"7\" cost=\"3\"><material id=\"101\" num=\"2\"/>"
      "<material id=\"5\" num=\"0\"/></dish><good id=\"5\"/><good id=\"101\" price=\"4\"/>"
      "<NPC name=\"n\"/><LvlInfo/><StrengthenLevel StrengthenValue=\"5\"/></r>");
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeWorld();
  if (size < 1) return 0;
  std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (message.size() >= 8) {
    const WORD id = 886;
    const WORD sub = kSubTypes[data[0] % kSubTypeCount];
    std::memcpy(message.data() + 4, &id, sizeof id);
    std::memcpy(message.data() + 6, &sub, sizeof sub);
  }
  // An exact-size copy, so that any read past the message is caught.
  char* copy = static_cast<char*>(std::malloc(message.size() + 1));
  std::memcpy(copy, message.data(), message.size());
  g_RestaurantData.ParseRestaurantMsg(copy, static_cast<int>(message.size()));
  std::free(copy);
  // What the windows read of the state afterwards.
  CRestaurant& shown = g_RestaurantData.GetCurRestaurant();
  shown.FilterMenu(0);
  for (const MenuEntryWire& entry : shown.m_menuEntries) entry.GetPrice();
  for (int kind = 0; kind < CRestaurant::kTables; ++kind) shown.GetTable(static_cast<BYTE>(kind))->GetLeftMinutes();
  g_RestaurantEmloyeeEquipMgr.PopChuJuTips(g_RestaurantEmloyeeEquipMgr.GetCells(), -1);
  DropQueuedBoxes(*root);
  // The delayed notices fall due and are dropped: the restaurant window is not open.
  for (int pass = 0; pass < 1000 && g_TimerMsgMgr.GetCount() != 0; ++pass) g_TimerMsgMgr.Update();
  return 0;
}
