// The sample world's material market with the real client: the postman's link opens the first
// page of the first kind, a page asked for lists its six goods (none past the last page), and a
// search lists the goods whose name holds the text.
#include "support/SampleWorldFixture.h"
#include "trade/MarketMgr.h"
#include "trade/MarketWnds.h"

namespace {

constexpr DWORD kPostman = 7003;
constexpr int kBrowse = 1;
constexpr int kFirstSearch = 2;

CMarketMgr& Market() { return GetMarketMgr(); }

// The names of the goods of the page shown.
std::vector<std::string> Listed() {
  std::vector<std::string> names;
  for (int i = 0; i < Market().GetCount(); ++i) names.emplace_back(Market().GetGood(i)->Wire().name);
  return names;
}

class SampleWorldMarket : public SampleWorld {
 protected:
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    Market().Reset(0);
    SampleWorld::TearDown();
  }

  CMarketWnd* OpenMarket() {
    if (!EnterWorld(LoadWorld())) return nullptr;
    g_pGameData->m_exchangeMenus[0].SetNpcId(kPostman);
    g_pGameControl->SEND_Exchange_Menu_Click(kPostman, "@market");
    return WaitFor<CMarketWnd>();
  }
  // Asks for a page and waits for it.
  bool Ask(int source, int page, const char* text = nullptr) {
    g_pGameControl->SEND_Exchange_Proxy_Page(source, page, 1, text);
    return Pump([&] { return Market().GetSource() == source && Market().GetPage() == page; });
  }
};

TEST_F(SampleWorldMarket, EachPageListsSixGoodsOfTheKindAndNoneLiePastTheLast) {
  ASSERT_NE(OpenMarket(), nullptr) << ServerErrors();
  EXPECT_EQ(Market().GetPage(), 1);
  EXPECT_EQ(Market().GetKind(), 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"萝卜", "白菜", "红药水", "蓝药水", "萝卜", "白菜"}));
  EXPECT_STREQ(Market().GetRowText(0), "Ann");
  EXPECT_EQ(Market().GetGood(0)->Wire().price, 3u);

  ASSERT_TRUE(Ask(kBrowse, 2)) << ServerErrors();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"红药水", "蓝药水"}));
  EXPECT_STREQ(Market().GetRowText(1), "Dee");
  ASSERT_TRUE(Ask(kBrowse, 3)) << ServerErrors();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(SampleWorldMarket, ASearchListsTheGoodsWhoseNameHoldsTheText) {
  ASSERT_NE(OpenMarket(), nullptr) << ServerErrors();
  ASSERT_TRUE(Ask(kFirstSearch, 1, "药水")) << ServerErrors();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"红药水", "蓝药水", "红药水", "蓝药水"}));
}

}  // namespace
