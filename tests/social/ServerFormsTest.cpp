// The server's lists and festival forms: the engagement book and the common list with their
// pages, the blessing offer with its limits and answer, the gift texts, the sending and
// receiving windows' answers, the gift icon and the digits-only edit.
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "items/ClientGoodBufMgr.h"
#include "social/FestivalForms.h"
#include "social/ServerListWnds.h"
#include "social/ServerLists.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"

namespace guildtest {
namespace {

// The list and gift managers are globals that outlive a single case, so they are emptied before
// each one. The blessing offer is held by static members of its window and is not reset here; a
// case that needs one must set it first.
class ServerForms : public SocialWindows {
 protected:
  void SetUp() override {
    SocialWindows::SetUp();
    g_WeddingListMgr.Clear();
    g_CommonListMgr = CCommonListMgr{};
    g_GiftMgr.Clear();
  }
};

TEST_F(ServerForms, TheEngagementBookPagesItsRows) {
  Tlv rows;
  rows.Add(1, "无行").Add(9, "x");  // before any row: ignored
  // Tag 0 opens a row and tags 1 to 3 fill it, so the order of the Add calls matters: a field goes
  // to the row opened last.
  for (int i = 0; i < 21; ++i) rows.Add(0, "5月" + std::to_string(i)).Add(1, "男").Add(2, "女").Add(3, "四");
  g_WeddingListMgr.ParseData(rows.Str().data(), rows.Str().size());
  ASSERT_EQ(g_WeddingListMgr.GetRows().size(), 21u);
  EXPECT_EQ(g_WeddingListMgr.GetRows()[20].fourth, "四");
  auto* book = Open<CWeddingListWnd>();
  book->SetText("公告滚动");
  // Twenty-one rows make three pages, which fits a page of 7 to 10 rows.
  EXPECT_EQ(book->GetPageCount(), 3);
  Press(book, book->GetPrevButton());
  EXPECT_EQ(book->GetPage(), 0);
  // Four presses from page 0 would reach 4, but paging stops at the last index, 2, just as the
  // previous button stops at 0.
  for (int i = 0; i < 4; ++i) Press(book, book->GetNextButton());
  EXPECT_EQ(book->GetPage(), 2);
  EXPECT_GT(DrawnPixels(book), 0);
}

TEST_F(ServerForms, TheCommonListBuildsRowsFromItsColumns) {
  const auto parse = [](const Tlv& tlv) { g_CommonListMgr.ParseData(tlv.Str().data(), tlv.Str().size()); };
  Tlv list;
  list.Add(1000, "榜单").Add(1001, "名字").Add(1001, "ab").Add(1001, "c").Add(1003, "通知");
  // Seven cells over three columns fill two rows and leave "6" alone in a third, which stays short
  // instead of being padded.
  for (int i = 0; i < 7; ++i) list.Add(1002, std::to_string(i));
  parse(list);
  ASSERT_EQ(g_CommonListMgr.GetRows().size(), 3u);
  EXPECT_EQ(g_CommonListMgr.GetRows()[2], std::vector<std::string>{"6"});
  // Widths are the byte lengths of the column titles, so the two double-byte characters of the
  // first one count as 4.
  EXPECT_EQ(g_CommonListMgr.GetWidths(), (std::vector<int>{4, 2, 1}));
  auto* window = Open<CCommonListWnd>();
  EXPECT_EQ(window->GetPageCount(), 1);
  now_ += 5000;  // the notice has scrolled
  EXPECT_GT(DrawnPixels(window), 0);

  // The column comes after the closing item 0 and must be ignored. The three columns of the
  // earlier list are gone as well, so a new list replaces them while the notice survives.
  parse(Tlv().Add(1000, "新").Add(0, "").Add(1001, "列"));
  EXPECT_EQ(g_CommonListMgr.GetTitle(), "新");
  EXPECT_TRUE(g_CommonListMgr.GetColumns().empty()) << "item 0 ends the list";
  EXPECT_EQ(g_CommonListMgr.GetNotice(), "通知") << "a list without 1003 keeps the notice";
  parse(Tlv().Add(1002, "a").Add(1002, "b"));
  EXPECT_EQ(g_CommonListMgr.GetRows().size(), 2u) << "without columns every cell is its own row";
}

// Builds the raw message as it arrives: the header's bytes followed directly by the body. The
// length is passed explicitly, because the header contains zero bytes that would end a C string.
std::string Offer(WORD limit, const std::string& body) {
  MsgHeader header{};
  header.id = 2068;
  header.value = 77;
  header.at8 = limit;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

TEST_F(ServerForms, TheBlessingOfferClampsItsLimitAndEchoesTheOffer) {
  struct Case {
    WORD limit;
    int stored;
  };
  // The limit is held between 1 and 147: 0 is raised to 1, 200 is lowered to 147 and 40 passes
  // unchanged.
  for (const Case& c : {Case{0, 1}, Case{200, 147}, Case{40, 40}}) {
    const std::string message = Offer(c.limit, "tok");
    ASSERT_TRUE(CBlessBulletinWnd::SetBlessBulletin(message.data(), static_cast<int>(message.size())));
    EXPECT_EQ(CBlessBulletinWnd::GetContentLimit(), c.stored) << c.limit;
  }
  // One byte over the largest offer. A refused offer must leave the stored one alone, which is why
  // "tok" is still expected afterwards.
  const std::string huge = Offer(10, std::string(CBlessBulletinWnd::kMaxOfferBytes + 1, 'o'));
  EXPECT_FALSE(CBlessBulletinWnd::SetBlessBulletin(huge.data(), static_cast<int>(huge.size())))
      << "an offer that cannot go back whole is refused";
  EXPECT_EQ(CBlessBulletinWnd::GetOffer(), "tok");

  auto* form = Open<CBlessBulletinWnd>();
  EXPECT_GT(DrawnPixels(form), 0);
  // The recipient is checked before the content, and each press reports only the first thing
  // missing. Nothing is sent until both are filled in.
  Press(form, form->GetOkButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请输入公告对象名称！"});
  Type(form->GetRecipientEdit(), "阿花");
  Press(form, form->GetOkButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请输入公告内容！"});
  EXPECT_TRUE(Sent(2068).empty());
  Type(form->GetContentEdit(), "生日快乐");
  Press(form, form->GetOkButton());
  ASSERT_EQ(Sent(2068).size(), 1u);
  EXPECT_EQ(Sent(2068)[0].header.value, 77) << "the header echoes the offer";
  // Tag 0 returns the offer's text as it came, followed by the recipient under 1 and the content
  // under 2.
  EXPECT_EQ(Sent(2068)[0].body, Tlv().Add(0, "tok").Add(1, "阿花").Add(2, "生日快乐").Str());
  EXPECT_EQ(RootCommands(CBlessBulletinWnd::kId).back().first, 0);
}

// Builds the gift data. Without alerts, tags 4, 5 and 12 are left out altogether; with them, each
// gets its own ending so a case can tell which one was shown.
std::string GiftBox(bool withItem, const std::string& alerts = "") {
  Tlv box;
  box.Add(1, "送礼").Add(2, "写点什么").Add(3, "节日快乐").Add(8, "收礼").Add(9, "顶部").Add(10, "滚动")
      .Add(11, "回复点什么").Add(14, "阿明").Add(16, std::string("\x34\x12\x99", 3));
  if (!alerts.empty()) box.Add(4, alerts).Add(5, alerts + "物").Add(12, alerts + "回");
  if (withItem) {
    GoodWire wire{};
    wire.id = 555;
    box.AddRecord(13, wire);
    // Comes after the whole record under the same tag, so it would show if a wrong-sized value
    // replaced or cleared the good already read.
    box.Add(13, std::string(155, '\0'));  // not a whole record: ignored
  }
  return box.Str();
}

TEST_F(ServerForms, GiftTextsItemAndToken) {
  const std::string box = GiftBox(true);
  g_GiftMgr.ParseData(box.data(), box.size());
  EXPECT_EQ(g_GiftMgr.GetText(CGiftMgr::kSender), "阿明");
  // The value holds the bytes 34 12 99. The first two, low byte first, give 0x1234 and the third
  // is ignored.
  EXPECT_EQ(g_GiftMgr.GetToken(), 0x1234) << "two bytes of the token value";
  ASSERT_NE(g_GiftMgr.GetItem(), nullptr);
  EXPECT_EQ(g_GiftMgr.GetItem()->Wire().id, 555u);
  g_GiftMgr.Clear();
  EXPECT_EQ(g_GiftMgr.GetItem(), nullptr);
  EXPECT_EQ(g_GiftMgr.GetText(CGiftMgr::kSendTitle), "");
}

TEST_F(ServerForms, SendingAGiftAnswersWithMessageGoodsAndToken) {
  const std::string box = GiftBox(false);
  g_GiftMgr.ParseData(box.data(), box.size());
  auto* send = Open<CValentineDaySendWnd>();
  // Opening the window sets up the shared goods buffer for a single good.
  EXPECT_EQ(g_ClientGoodBufMgr.GetLimit(), 1);
  EXPECT_TRUE(g_ClientGoodBufMgr.IsCompact());
  EXPECT_GT(DrawnPixels(send), 0);
  // Two buffered goods (the buffer taken wider than the window asks) go as two records in order.
  g_ClientGoodBufMgr.InitBuf(2, true);
  Put(47, 0, itemstest::GoodSpec{901, 1, 1});
  Put(47, 1, itemstest::GoodSpec{902, 1, 1});
  g_ClientGoodBufMgr.PutGood(901, false);
  g_ClientGoodBufMgr.PutGood(902, false);
  Press(send, send->GetOkButton());
  const DWORD ids[2] = {901, 902};
  const WORD token = 0x1234;
  ASSERT_EQ(Sent(26770).size(), 1u);
  // Each good is a separate record under tag 6, in the order it was put in, with the token last
  // under 16.
  EXPECT_EQ(Sent(26770)[0].body, Tlv().AddRecord(6, ids[0]).AddRecord(6, ids[1]).AddRecord(16, token).Str())
      << "the initial text is no message";

  requests_.clear();
  const std::string strict = GiftBox(false, "请写");
  g_GiftMgr.ParseData(strict.data(), strict.size());
  auto* again = Open<CValentineDaySendWnd>();
  Press(again, again->GetOkButton());
  // The message is checked before the goods: first the alert of tag 4, then, once a text is typed,
  // that of tag 5.
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请写"});
  Type(again->GetMessageEdit(), "你好");
  Press(again, again->GetOkButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请写物"});
  EXPECT_TRUE(Sent(26770).empty());
}

TEST_F(ServerForms, ReceivingAGiftShowsItAndAnswers) {
  const std::string box = GiftBox(true, "请回");
  g_GiftMgr.ParseData(box.data(), box.size());
  auto* resv = Open<CValentineDayResvWnd>();
  ASSERT_NE(resv->GetGiftIcon()->GetGood(), nullptr);
  EXPECT_EQ(resv->GetGiftIcon()->GetGood()->Wire().id, 555u);
  EXPECT_GT(DrawnPixels(resv), 0);
  Press(resv, resv->GetOkButton());
  // An untouched reply brings up the alert of tag 12 and sends nothing, so the single request
  // counted below belongs to the second press.
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请回回"});
  Type(resv->GetReplyEdit(), "谢谢");
  Press(resv, resv->GetOkButton());
  const WORD token = 0x1234;
  ASSERT_EQ(Sent(26770).size(), 1u);
  EXPECT_EQ(Sent(26770)[0].body, Tlv().Add(15, "谢谢").AddRecord(16, token).Str());
  EXPECT_EQ(RootCommands(CValentineDayResvWnd::kId).back().first, 0);
}

TEST_F(ServerForms, TheNumberEditTakesEightDigitsOnly) {
  auto* edit = new CInputNumEdit;
  root_->AddControl(edit, -1);
  edit->Create(root_.get(), 1, -1, 0xFFFFFFFF, 1, 10, 10, 100, 20);
  // Only digits count towards the eight. Cutting the raw text at eight characters first would
  // leave "1a2b3456" and so just 123456.
  Type(edit, "1a2b34567890");
  EXPECT_EQ(std::string(edit->GetText()), "12345678");
}

}  // namespace
}  // namespace guildtest
