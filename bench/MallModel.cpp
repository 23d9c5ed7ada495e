// The mall model and the classic mall frame. PrepareShelf reads nine categories of fifty
// subcategories and five featured goods (budget 50 us); InitShelf reconciles a twelve-good
// basket with a shelf of 500 goods (budget 50 us); each is set beside a reference in the same
// run: copying the same bytes once. The classic mall's frame at 1024 x 768 with a full page,
// featured goods and rankings (budget 2 ms) is set beside the frame of its bare skin; the
// "ratio" counter is the full frame's time over the reference frame's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "trade/ShoppingMallWnd.h"
#include "trade/TradeHelper.h"

namespace {

constexpr int kCategories = 9;
constexpr int kEntries = 50;
constexpr int kShelfGoods = 500;

std::string TypesBody() {
  std::string body;
  for (int category = 1; category <= kCategories; ++category) {
    body += static_cast<char>(category);
    body += static_cast<char>(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      MallTypeEntry entry{};
      entry.id = static_cast<WORD>(i);
      std::strcpy(entry.name, "type");
      body.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
  }
  return body;
}

std::string FeaturedBody() {
  std::string body;
  for (int i = 0; i < CTradeHelper::kFeatured; ++i) {
    GoodWire wire{};
    wire.id = static_cast<DWORD>(i + 1);
    body.append(reinterpret_cast<const char*>(&wire), sizeof wire);
    const DWORD key = 1u | 2u << 8 | static_cast<DWORD>(5 - i) << 16;
    body.append(reinterpret_cast<const char*>(&key), sizeof key);
  }
  return body;
}

struct Blocks {
  Blocks() {
    g_pSelfData = &self;
    g_pClientData = &client;
  }
  CSelfData self;
  CClientData client;
};

Blocks& GetBlocks() {
  static Blocks blocks;
  return blocks;
}

void BM_PrepareShelf(benchmark::State& state) {
  GetBlocks();
  const std::string body = TypesBody() + FeaturedBody();
  const std::size_t types = TypesBody().size();
  CTradeHelper& mall = GetTradeHelper();
  for (auto _ : state) {
    mall.PrepareShelf(reinterpret_cast<const BYTE*>(body.data()), types, body.size() - types);
    benchmark::DoNotOptimize(mall.GetTypeCount(9));
  }
  if (mall.GetTypeCount(9) != kEntries) state.SkipWithError("the types did not all arrive");
}
BENCHMARK(BM_PrepareShelf)->Unit(benchmark::kMicrosecond);

// The reference: copying the same bytes once.
void BM_PrepareShelfCopy(benchmark::State& state) {
  const std::string body = TypesBody() + FeaturedBody();
  std::vector<char> copy(body.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), body.data(), body.size());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_PrepareShelfCopy)->Unit(benchmark::kMicrosecond);

std::vector<CGoodRecord> Shelf() {
  std::vector<CGoodRecord> shelf(kShelfGoods);
  for (int i = 0; i < kShelfGoods; ++i) {
    shelf[static_cast<std::size_t>(i)].SetId(static_cast<DWORD>(i + 1));
    shelf[static_cast<std::size_t>(i)].SetCount(100);
    shelf[static_cast<std::size_t>(i)].SetPrice(10);
  }
  return shelf;
}

void FillBasket() {
  CGoodRecord* basket = CCtrlGoodIcon::FindPackHead(CTradeHelper::kBasketPack);
  for (int i = 0; i < CTradeHelper::kBasketLimit; ++i) {
    basket[i].SetId(static_cast<DWORD>(40 * i + 1));
    basket[i].SetCount(3);
    basket[i].SetPrice(10);
  }
  CCtrlGoodIcon::PackCount(CTradeHelper::kBasketPack) = CTradeHelper::kBasketLimit;
}

void BM_InitShelf(benchmark::State& state) {
  GetBlocks();
  const std::vector<CGoodRecord> shelf = Shelf();
  CTradeHelper& mall = GetTradeHelper();
  for (auto _ : state) {
    state.PauseTiming();
    TalkRecord().m_goodsMenu = shelf;
    FillBasket();
    state.ResumeTiming();
    mall.InitShelf();
    benchmark::DoNotOptimize(mall.GetGoldTotal());
  }
}
BENCHMARK(BM_InitShelf)->Unit(benchmark::kMicrosecond);

// The reference: copying the shelf once.
void BM_InitShelfCopy(benchmark::State& state) {
  const std::vector<CGoodRecord> shelf = Shelf();
  std::vector<CGoodRecord> copy;
  for (auto _ : state) {
    copy = shelf;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_InitShelfCopy)->Unit(benchmark::kMicrosecond);

CBenchScene& GetScene() {
  static CBenchScene scene(1024, 768);
  return scene;
}

void BM_ClassicMallFrame(benchmark::State& state) {
  CBenchScene& scene = GetScene();
  CTradeHelper& mall = GetTradeHelper();
  const std::string types = TypesBody();
  const std::string featured = FeaturedBody();
  const std::string body = types + featured;
  mall.PrepareShelf(reinterpret_cast<const BYTE*>(body.data()), types.size(), featured.size());
  TalkRecord().m_goodsMenu = Shelf();
  mall.InitShelf();
  std::string ranks(12, '\0');
  for (int i = 0; i < CTradeHelper::kRankRows; ++i) {
    MallRankRow row{1, "player", static_cast<WORD>(i + 10)};
    ranks.append(reinterpret_cast<const char*>(&row), sizeof row);
  }
  mall.SetMenuEntries(ranks.data(), static_cast<int>(ranks.size()));
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(CShoppingMallWnd::kSkin); }, [&] { scene.Open<CShoppingMallWnd>(); });
}
BENCHMARK(BM_ClassicMallFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
