// One frame of the own restaurant at 800 x 600 on the software device: ten open tables with NPC
// guests and their dishes, six chefs, three waiters and the information page, next to a
// reference frame of a bare framed window in the same process. The "ratio" counter is the
// restaurant frame's time over the reference frame's; the "ms/frame" counter is the restaurant
// frame's time, to be read against its 8 ms budget in the release build.
#include <cstring>
#include <string>

#include "BenchScene.h"
#include "RestaurantArt.h"
#include "RestaurantTables.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantWnd.h"
#include "restaurant/XmlRestaurantMgr.h"

namespace {

std::string Employee(DWORD id, BYTE position) {
  std::string record(CRestaurantEmployee::kWireSize, '\0');
  std::memcpy(&record[0], &id, 4);
  const std::string name = "staff" + std::to_string(id);
  std::memcpy(&record[4], name.data(), name.size());
  record[20] = 5;
  for (int i = 0; i < 5; ++i) record[static_cast<std::size_t>(36 + 4 * i)] = 40;
  record[94] = static_cast<char>(position);
  record[95] = 30;
  return record;
}

void FillOwnRestaurant() {
  CRestaurant& own = g_RestaurantData.GetRestaurant(true);
  g_RestaurantData.m_bOwn = 1;
  own.m_info.level = 8;
  own.m_info.open = 1;
  own.m_bInfoReceived = 1;
  std::strcpy(own.m_info.name, "Bench");
  std::strcpy(own.m_info.leaveWord, "welcome to the bench restaurant");
  for (DWORD id = 1; id <= 9; ++id) {
    const std::string wire = Employee(id, id <= 6 ? CRestaurantEmployee::kChef : CRestaurantEmployee::kWaiter);
    own.m_employees[id].ReadFrom(wire.data(), wire.size());
  }
  for (BYTE kind = 0; kind < CRestaurant::kTables; ++kind) {
    std::string body(CRestaurantTable::kHeadBytes, '\0');
    body[0] = static_cast<char>(kind);
    body[1] = 1;
    body[3] = 3;
    body[4] = 100;
    for (WORD dish : {1001, 2001, 2002}) body.append(reinterpret_cast<const char*>(&dish), 2);
    body.append("\x01\x00", 2);
    own.GetTable(kind)->ParseMsg(body.data(), body.size());
  }
}

CBenchScene& GetScene() {
  // The restaurant's pictures go in before the scene opens the packages.
  static CBenchScene scene(800, 600, &datakit::WriteRestaurantArt);
  static const bool ready = g_XmlRestaurantMgr.LoadXmlText(datakit::BuildRestaurantMgrXml());
  (void)ready;
  return scene;
}

void BM_OwnRestaurantFrame(benchmark::State& state) {
  CBenchScene& scene = GetScene();
  FillOwnRestaurant();
  CRestaurantWnd::s_bExpPageShown = true;
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kWindowSkin); },
      [&] {
        CRestaurantWnd* window = scene.Open<CRestaurantWnd>();
        window->Msg(CRestaurantWnd::kId, 100, 0);
        window->Msg(CRestaurantWnd::kId, 126, 35);
      });
}
BENCHMARK(BM_OwnRestaurantFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
