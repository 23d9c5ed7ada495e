// The voucher exchange's offer list: 10,000 offers parsed from their zero-separated text and
// sorted by face value, price and fourth value, against the budget of 10 ms, and as a ratio
// to copying the text and sorting the bare numbers the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "BenchScene.h"
#include "trade/YuanBaoMgr.h"

namespace {

constexpr int kOffers = 10000;
constexpr double kBudgetSeconds = 0.010;

double Seconds(const std::function<void()>& run, int times) {
  const double start = CBenchScene::Now();
  for (int i = 0; i < times; ++i) run();
  return (CBenchScene::Now() - start) / times;
}

std::string OfferText() {
  static constexpr DWORD kFaces[] = {1, 5, 10, 30};
  std::string text = "4";
  for (int i = 0; i < kOffers; ++i) {
    const DWORD fields[] = {static_cast<DWORD>(i + 1), kFaces[i % 4], static_cast<DWORD>(1000 + (i * 7919) % 50000),
                            static_cast<DWORD>(i % 13)};
    for (DWORD field : fields) {
      text += '\0';
      text += std::to_string(field);
    }
  }
  return text;
}

void BM_ParseAndSortTenThousandOffers(benchmark::State& state) {
  const std::string text = OfferText();
  CYuanBaoMgr vouchers;
  const auto parse = [&] {
    vouchers.InitData(text.data(), text.size());
    benchmark::DoNotOptimize(vouchers.GetYuanBao(0));
  };
  for (auto _ : state) parse();
  const double measured = Seconds(parse, 20);
  // The reference: the numbers already split out, copied and sorted the same way.
  std::vector<std::array<DWORD, 4>> numbers;
  for (int i = 0; i < kOffers; ++i) {
    const CYuanBao* offer = vouchers.GetYuanBao(i);
    numbers.push_back({offer->m_dwId, offer->m_dwFace, offer->m_dwPrice, offer->m_dwFourth});
  }
  std::reverse(numbers.begin(), numbers.end());
  const double reference = Seconds(
      [&] {
        std::vector<std::array<DWORD, 4>> copy = numbers;
        std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
          return std::tie(a[1], a[2], a[3]) < std::tie(b[1], b[2], b[3]);
        });
        benchmark::DoNotOptimize(copy.data());
      },
      20);
  state.counters["offers"] = vouchers.GetCount();
  state.counters["ms"] = measured * 1000;
  state.counters["budget_share"] = measured / kBudgetSeconds;
  state.counters["ratio"] = measured / reference;
}
BENCHMARK(BM_ParseAndSortTenThousandOffers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
