// The item services of one slot and the recipe viewer: the compose methods read within their
// body (an unfinished last method shown as far as it goes), the viewer's texts, each service's
// request byte for byte and how each closes, the mall confirmations with coupons, tickets and
// the point check. With VOREL_SCREENSHOT_DIR set the viewer is saved as recipe-viewer.bmp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "items/QueryResourceRecvWnd.h"
#include "items/QueryResourceSendWnd.h"
#include "net/MsgHeader.h"
#include "protocol/Wiring.h"
#include "render/Texture.h"
#include "support/ItemsFixture.h"
#include "trade/TradeHelper.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/richtext/TextContext.h"

using namespace std::string_literals;
using Method = CQueryResourceRecvWnd::tagComposeMethod;

namespace {

// ---- Compose methods ----

struct Pairs {
  // A separator byte closes each field. A field closed by the method's final 0x0F has no count
  // after it, so its count stays an empty string in the lists below.
  std::string skill;
  std::string level;
  std::vector<std::string> materials;  // name, count, name, count ...
  std::vector<std::string> products;
};

// Flattens the pair groups into plain lists that a test can compare with one EXPECT_EQ. Slots with
// both halves empty are dropped, while a half-filled pair is kept, so a product "nail" without a
// count gives the two entries "nail" and "".
Pairs Flatten(const Method& m) {
  Pairs out{m.skill.first, m.skill.second, {}, {}};
  for (const Method::Pair& p : m.materials) {
    if (p.first.empty() && p.second.empty()) continue;
    out.materials.push_back(p.first);
    out.materials.push_back(p.second);
  }
  for (const Method::Pair& p : m.products) {
    if (p.first.empty() && p.second.empty()) continue;
    out.products.push_back(p.first);
    out.products.push_back(p.second);
  }
  return out;
}

// Each separator byte closes one field and tells its group: 0x0B the skill and its level, 0x0C
// materials, 0x0E products, and 0x0F the last product together with the method. Within a group the
// fields fill name, then count, in turn.
TEST(ComposeMethods, FieldsAlternateAcrossTheGroups) {
  struct Case {
    const char* name;
    std::string body;
    // Bytes GetMethod must report as consumed, its closing 0x0F included. "The example" takes 4
    // for skill and level, 5 for "iron", 2 for its count and 5 for "nail", which makes 16.
    std::size_t used;
    Pairs expected;
  };
  // The literals are split after each separator because a hex escape takes in every hex digit that
  // follows: "\x0b1" written in one piece would be a single escape, not 0x0B and then the digit 1.
  std::string eight = "S\x0b" "1\x0b";
  // Writes m1 to m8, each with its own number as the count. Pairs past the sixth all land in the
  // seventh place, so m8 overwrites m7 there, and the parser still has to consume the whole text.
  for (int i = 1; i <= 8; ++i) eight += "m" + std::to_string(i) + "\x0c" + std::to_string(i) + "\x0c";
  eight += "P\x0f";
  const Case cases[] = {
      {"the example", "A\x0b" "3\x0b" "iron\x0c" "2\x0c" "nail\x0f"s, 16, {"A", "3", {"iron", "2"}, {"nail", ""}}},
      {"eight materials keep six, the seventh pair takes the last",
       eight,
       eight.size(),
       {"S", "1", {"m1", "1", "m2", "2", "m3", "3", "m4", "4", "m5", "5", "m6", "6", "m8", "8"}, {"P", ""}}},
      {"the ending product does not advance the count",
       "S\x0b" "1\x0b" "p1\x0e" "1\x0e" "p2\x0f"s, 12, {"S", "1", {}, {"p1", "1", "p2", ""}}},
      {"the method ends at its 0x0F", "A\x0b" "1\x0b" "x\x0f" "B\x0b"s, 6, {"A", "1", {}, {"x", ""}}},
  };
  for (const Case& c : cases) {
    Method method;
    // The consumed length is what lets a caller find the next method. In the last case 8 bytes are
    // given and 6 used, which leaves "B" and its separator unread.
    EXPECT_EQ(method.GetMethod(c.body.data(), c.body.size()), c.used) << c.name;
    EXPECT_TRUE(method.finished) << c.name;
    const Pairs got = Flatten(method);
    EXPECT_EQ(got.skill, c.expected.skill) << c.name;
    EXPECT_EQ(got.level, c.expected.level) << c.name;
    EXPECT_EQ(got.materials, c.expected.materials) << c.name;
    EXPECT_EQ(got.products, c.expected.products) << c.name;
  }
}

// The second method runs out after "ore". It must still be returned, marked as not finished, so
// the list holds two methods although the body holds a single 0x0F.
TEST(ComposeMethods, AnUnfinishedMethodStopsAtTheEndAndIsShown) {
  // The last method lacks its 0x0F; the bytes after the last separator are no field.
  const std::string body = "A\x0b" "1\x0b" "x\x0f" "B\x0b" "2\x0b" "ore\x0c" "trailing"s;
  const std::vector<Method> methods = CQueryResourceRecvWnd::ParseComposeMethods(body.data(), body.size());
  ASSERT_EQ(methods.size(), 2u);
  EXPECT_TRUE(methods[0].finished);
  EXPECT_FALSE(methods[1].finished);
  EXPECT_EQ(methods[1].skill.first, "B");
  EXPECT_EQ(methods[1].materials[0].first, "ore");
  // "trailing" would have been the count of "ore", but no separator closes it, so the count stays
  // empty.
  EXPECT_EQ(methods[1].materials[0].second, "");
  // Only bytes without any separator make no method at all.
  EXPECT_TRUE(CQueryResourceRecvWnd::ParseComposeMethods("abc", 3).empty());
  // A null body gives no methods even when the length passed with it is not zero.
  EXPECT_TRUE(CQueryResourceRecvWnd::ParseComposeMethods(nullptr, 5).empty());
}

// Covers the text made from each group. Counts closed by 0x0C or 0x0E are followed by 个, those
// closed by 0x0D by 点, and entries within a line are joined by " + ".
TEST(ComposeMethods, TheViewerTextsNameSkillProductsAndCosts) {
  const std::string body = "锻造\x0b" "2\x0b" "铁\x0c" "4\x0c" "煤\x0c" "1\x0c" "金币\x0d" "30\x0d" "剑\x0e" "1\x0e" "盾\x0f"
                           "缝纫\x0b" "1\x0b" "布\x0f"
                           "木工\x0b" "3\x0b" "工时\x0d" "5\x0d" "椅\x0f"s;
  const auto methods = CQueryResourceRecvWnd::ParseComposeMethods(body.data(), body.size());
  // Each method gives three lines, with a "#r " entry between methods but none after the last: 4 +
  // 4 + 3 = 11 entries. A product without a count still gets its 个, and the cost line stays even
  // when the method costs nothing.
  const std::vector<std::string> expected = {
      "#G1. 使用2级锻造技能", "#G生产  #Y剑1个 + 盾个", "#G需消耗  #W铁4个 + 煤1个 + 金币30点", "#r ",
      "#G2. 使用1级缝纫技能", "#G生产  #Y布个",         "#G需消耗  #W",                       "#r ",
      "#G3. 使用3级木工技能", "#G生产  #Y椅个",         "#G需消耗  #W工时5点",
  };
  EXPECT_EQ(CQueryResourceRecvWnd::ViewerTexts(methods), expected);
}

// ---- The windows ----

std::string Answer(WORD picture, const std::string& body) {
  // The picture number travels in the first word after the message id, and the recipe text follows
  // the header directly.
  const MsgHeader header{0, 1092, picture, 0, 0};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

class QueryResourceWndTest : public itemstest::ItemWindowsTest {
 protected:
  void TearDown() override {
    // Some tests end with a good still in the cart, so it is emptied here, ahead of the base
    // class's own teardown.
    GetTradeHelper().ClearPushcart(false);
    ItemWindowsTest::TearDown();
  }
  // Picks the requests with one message id, in sending order. They are copies, so they stay valid
  // after requests_ is cleared.
  std::vector<itemstest::Request> Sent(int id) const {
    std::vector<itemstest::Request> out;
    for (const itemstest::Request& r : requests_)
      if (r.header.id == id) out.push_back(r);
    return out;
  }
  // The commands the window gave the root, as (id, word, long).
  std::vector<std::string> Commands() const {
    // Written as text so that a whole sequence, order included, compares in one step: code 838
    // with values 0 and 1 becomes "838 0 1".
    std::vector<std::string> out;
    for (const itemstest::Command& c : root_->commands)
      out.push_back(std::to_string(c.code) + " " + std::to_string(c.first) + " " + std::to_string(c.second));
    return out;
  }
  // Opens one service window of the given kind. The parameter is set after opening and before any
  // click, since repair, curse removal and renaming put it into their requests.
  CQueryResourceSendWnd* Service(int kind, DWORD param = 0) {
    auto* window = Open<CQueryResourceSendWnd>(kind);
    window->SetParam(static_cast<LPARAM>(param));
    return window;
  }
  // Delivers a button press as the notification the window receives, with the button's address as
  // the long parameter. No pointer position takes part, so the layout does not matter here.
  static void Click(CControl* window, CControl* button) {
    CCtrlLifetime::Scope scope(window);
    window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(button));
  }
  // Changes one byte of a good's wire record by copying the record, altering the copy and setting
  // it back whole. The offset must be below kWireSize.
  static void SetByte(CGoodRecord& good, std::size_t offset, BYTE value) {
    BYTE wire[CGoodRecord::kWireSize];
    std::memcpy(wire, &good.Wire(), sizeof wire);
    wire[offset] = value;
    good.SetWire(wire, false);
  }
  // The cart's one good: 60 points each, three of them.
  CGoodRecord& CartGood(WORD index = 900) {
    // Returns the cart's own record, so a test can still change it before the window opens and
    // copies it into its slot. The index, not the id 5001, is what the quick purchase sends and
    // what the paired item is known by.
    CGoodRecord& good = Put(CQueryResourceSendWnd::kPackCart, 0, {5001, 251, 3, 101, 0, 60});
    good.SetMoneyType(2);
    good.SetIndex(index);
    good.SetName("花束");
    good.SetSrcPack(18);  // taken from the mall's shelf
    good.SetSrcSlot(0);
    // The count must agree with the single slot filled above.
    CCtrlGoodIcon::PackCount(CQueryResourceSendWnd::kPackCart) = 1;
    return good;
  }
  void SetCoupons(WORD points) { self_->m_character.m_record.couponPoints = points; }
};

TEST_F(QueryResourceWndTest, TheViewerShowsTheAnswerAndItsPicture) {
  auto* viewer = Open<CQueryResourceRecvWnd>();
  const std::string body = "锻造\x0b" "2\x0b" "铁\x0c" "4\x0c" "剑\x0f" "缝纫\x0b" "1\x0b" "布\x0c" "2\x0c" "衣\x0f"s;
  // Picture 0: the answer is ignored.
  std::string message = Answer(0, body);
  // The event passes the length of header and text together, and a pointer into the local string,
  // which has to live until the call returns.
  viewer->Msg(CQueryResourceRecvWnd::kAnswerEvent, message.size(), reinterpret_cast<LPARAM>(message.data()));
  EXPECT_TRUE(viewer->GetMethods().empty());
  EXPECT_EQ(viewer->GetPicture(), nullptr);

  message = Answer(101, body);
  viewer->Msg(CQueryResourceRecvWnd::kAnswerEvent, message.size(), reinterpret_cast<LPARAM>(message.data()));
  ASSERT_EQ(viewer->GetMethods().size(), 2u);
  EXPECT_EQ(viewer->GetPictureNumber(), 101);
  ASSERT_NE(viewer->GetPicture(), nullptr);
  EXPECT_EQ(viewer->GetPicture()->GetWidth(), 40);
  // Two methods make 4 + 3 = 7 paragraphs, as the separator is missing after the last one. The
  // single method of the second answer below makes 3.
  EXPECT_EQ(viewer->GetDocument()->GetParagraphCount(), 7);
  DrawFrame();
  SaveScreen("recipe-viewer");

  // A second answer replaces the first.
  message = Answer(102, "木工\x0b" "3\x0b" "椅\x0f"s);
  viewer->Msg(CQueryResourceRecvWnd::kAnswerEvent, message.size(), reinterpret_cast<LPARAM>(message.data()));
  EXPECT_EQ(viewer->GetMethods().size(), 1u);
  EXPECT_EQ(viewer->GetDocument()->GetParagraphCount(), 3);

  // The query button and the close button give the root the same command, told apart by their two
  // values: 0 and 1 to query, 1 and 0 to close.
  Click(viewer, viewer->GetQueryButton());
  viewer->OnClickCloseButton();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"838 0 1", "838 1 0"}));
}

// Runs the services that act on the first OK, plus a rename that stops for want of a name.
// Expected headers are whole, so a value placed in the wrong word shows up at once.
TEST_F(QueryResourceWndTest, EachServiceSendsItsRequestAndClosesAsItShould) {
  struct Case {
    const char* name;
    int kind;
    DWORD item;  // 0: empty slot
    const char* text;
    WORD request;  // 0: none
    std::string header;  // bytes 0-11 of the request, hex
    std::string body;
    bool closes;
  };
  // Dumps the header in memory order, low byte first: id 1091 is 0x0443 and reads "4304", item 700
  // is 0x02BC and reads "bc020000".
  const auto hex = [](const MsgHeader& h) {
    std::string out;
    const auto* bytes = reinterpret_cast<const BYTE*>(&h);
    for (std::size_t i = 0; i < sizeof h; ++i) {
      // Two hex digits and the terminating zero.
      char two[3];
      std::snprintf(two, sizeof two, "%02x", bytes[i]);
      out += two;
    }
    return out;
  };
  const Case cases[] = {
      {"query by name", 0, 700, "铁矿", 1091, "000000004304010000000000", "铁矿", false},
      {"query by item", 0, 700, "", 1091, "bc0200004304000000000000", "", false},
      {"query with an empty slot", 0, 0, "", 1091, "000000004304000000000000", "", false},
      {"repair", 1, 700, nullptr, 1091, "bc020000430401002a000000", "", true},
      {"repair without an item", 1, 0, nullptr, 0, "", "", true},
      {"curse removal", 2, 700, nullptr, 4113, "bc02000011102a0000000100", "", true},
      {"curse removal without an item", 2, 0, nullptr, 0, "", "", true},
      {"rename without a name", 3, 700, "", 0, "", "", true},
  };
  // The cases share the request list, the command list and the slot's pack, so all three are
  // cleared first. Otherwise an empty-slot case would find the good of the case before it.
  for (const Case& c : cases) {
    requests_.clear();
    root_->commands.clear();
    CCtrlGoodIcon::ClearItems(CQueryResourceSendWnd::kPackSlot, 0);
    if (c.item != 0) Put(CQueryResourceSendWnd::kPackSlot, 0, {c.item, 10, 1});
    // 42 is 0x2A, seen as "2a00" in the expected headers: repair carries it in the word at offset
    // 8, curse removal in the word at offset 6, and the queries leave it out.
    CQueryResourceSendWnd* window = Service(c.kind, 42);
    // A null text means the input is left alone, while an empty one sets it to nothing. The two
    // differ for the query, which sends a typed name in place of the slot's item.
    if (c.text != nullptr) window->GetInput()->SetText(c.text);
    Click(window, window->GetOkButton());
    if (c.request == 0) {
      EXPECT_TRUE(requests_.empty()) << c.name;
    } else {
      ASSERT_EQ(requests_.size(), 1u) << c.name;
      EXPECT_EQ(requests_[0].header.id, c.request) << c.name;
      EXPECT_EQ(hex(requests_[0].header), c.header) << c.name;
      EXPECT_EQ(requests_[0].body, c.body) << c.name;
    }
    // A service closes by giving the root its own kind's command with two zeros. The query stays
    // open for further questions, and the others close even when they had nothing to send.
    const std::vector<std::string> closing = {std::to_string(CQueryResourceSendWnd::kCommands[c.kind]) + " 0 0"};
    EXPECT_EQ(Commands(), c.closes ? closing : std::vector<std::string>{}) << c.name;
    // Confirmed means that OK was accepted, not that a request went out.
    EXPECT_TRUE(window->IsConfirmed()) << c.name;
    // Destroys the window too, so the pointer must not be used past this line.
    root_->DestroyChildren();
  }
}

// OK on a rename only raises the question. The request and the closing command both wait for the
// answer message, which the test plays back itself.
TEST_F(QueryResourceWndTest, RenamingAsksFirstAndNamesOnTheAnswer) {
  Put(CQueryResourceSendWnd::kPackSlot, 0, {700, 10, 1}).SetName("axe");
  CQueryResourceSendWnd* window = Service(CQueryResourceSendWnd::kRename, 42);
  window->GetInput()->SetText("Bob");
  Click(window, window->GetOkButton());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"是否确定将axe命名为Bob?"}));
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(root_->commands.empty());
  // Another answer code, or another kind, does not take it.
  EXPECT_FALSE(window->Msg(CQueryResourceSendWnd::kRenameAnswer, 1, 0));
  {
    CCtrlLifetime::Scope scope(window);
    // A first value of 0 is the answer that is taken; the 1 tried before it was refused and left
    // the question open.
    EXPECT_TRUE(window->Msg(CQueryResourceSendWnd::kRenameAnswer, 0, 0));
  }
  const std::vector<itemstest::Request> sent = Sent(4113);
  ASSERT_EQ(sent.size(), 1u);
  // Renaming shares message 4113 with curse removal. The byte at offset 10 tells them apart, 2
  // here and 1 there, and the new name is the body.
  EXPECT_EQ(sent[0].header.value, 700);
  EXPECT_EQ(sent[0].Dword(6), 42u);
  EXPECT_EQ(sent[0].Byte(10), 2);
  EXPECT_EQ(sent[0].body, "Bob");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"902 0 0"}));
}

TEST_F(QueryResourceWndTest, TheGiftAnswersTheNpcWithTheIdAndTheGreeting) {
  struct Case {
    const char* name;
    std::int32_t npc;
    DWORD item;
    const char* greeting;
    std::string body;  // empty: nothing sent
  };
  // The body is the item id in decimal text, a zero byte, then the greeting. The zero byte stays
  // when there is no greeting, and the s suffix keeps it inside the expected string.
  const Case cases[] = {
      {"greeting", 77, 1200, "恭喜", "1200\0恭喜"s},
      {"no greeting", 77, 1200, "", "1200\0"s},
      {"no NPC", 0, 1200, "恭喜", ""},
      {"no item", 77, 0, "恭喜", ""},
  };
  for (const Case& c : cases) {
    requests_.clear();
    root_->commands.clear();
    g_pGameData->m_exchangeMenus[0].SetNpcId(c.npc);
    CCtrlGoodIcon::ClearItems(CQueryResourceSendWnd::kPackSlot, 0);
    if (c.item != 0) Put(CQueryResourceSendWnd::kPackSlot, 0, {c.item, 10, 1});
    CQueryResourceSendWnd* window = Service(CQueryResourceSendWnd::kGift);
    window->GetGreeting()->SetText(c.greeting);
    Click(window, window->GetOkButton());
    const std::vector<itemstest::Request> sent = Sent(26769);
    // An empty body can stand for "nothing sent" because a real one holds at least the id and its
    // zero byte.
    if (c.body.empty()) {
      EXPECT_TRUE(sent.empty()) << c.name;
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.name;
      EXPECT_EQ(sent[0].header.value, c.npc) << c.name;
      EXPECT_EQ(sent[0].body, c.body) << c.name;
    }
    // The window closes in every case, whether or not the gift could be sent.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"903 0 0"})) << c.name;
    root_->DestroyChildren();
  }
}

// 59 and 60 points stand on either side of the limit: 59 raises the alert and sends nothing, while
// 60, equal to the unit price, goes through.
TEST_F(QueryResourceWndTest, ThePurchaseChecksThePointsAndConfirmsTheCart) {
  CartGood();
  SetCoupons(59);  // below the unit price of 60
  CQueryResourceSendWnd* window = Service(CQueryResourceSendWnd::kBuyCart);
  // Opening the window shows the cart's good in the slot, which is disabled so that the good
  // cannot be exchanged there. The price shown is for the stack, 3 times 60.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CQueryResourceSendWnd::kPackSlot)[0].Wire().id, 5001u);
  EXPECT_FALSE(window->GetSlot()->IsEnabled());
  EXPECT_EQ(window->GetShownPrice(), 180u);
  Click(window, window->GetOkButton());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"很抱歉，您的点券数量不够。"}));
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(Commands(), (std::vector<std::string>{"917 0 0"}));
  // A refused purchase empties the cart as well, which is why the good is put there again for the
  // second round.
  EXPECT_EQ(CTradeHelper::GetBasketCount(), 0);
  root_->DestroyChildren();

  root_->commands.clear();
  CartGood();
  SetCoupons(60);
  window = Service(CQueryResourceSendWnd::kBuyCart);
  Click(window, window->GetOkButton());
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_EQ(RequestIds().size(), 1u);
  EXPECT_EQ(Commands().back(), "917 0 0");
  EXPECT_EQ(CTradeHelper::GetBasketCount(), 0);
}

// The quick purchase sends one piece, named by its index, although the cart's stack holds three.
TEST_F(QueryResourceWndTest, TheQuickPurchaseBuysOneByItsIndex) {
  CartGood(321);
  SetCoupons(100);
  CQueryResourceSendWnd* window = Service(CQueryResourceSendWnd::kQuickBuy);
  Click(window, window->GetOkButton());
  const std::vector<itemstest::Request> sent = Sent(848);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.at6, 321);
  EXPECT_EQ(sent[0].header.at8, 0);
  EXPECT_EQ(sent[0].header.at10, 1);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"917 0 0"}));
  root_->DestroyChildren();

  // Cancelled: the cart is emptied without giving back, and closing returns the slot's good
  // to the shelf it came from.
  InstallExchangeServices();
  // Gives the goods menu entries before the window closes, as the good came from pack 18, slot 0
  // and has to find that place again.
  TalkRecord().m_goodsMenu.resize(4);
  CartGood(321);
  window = Service(CQueryResourceSendWnd::kQuickBuy);
  Click(window, window->GetCancelButton());
  // Cancelling empties the cart only. The slot keeps its good until ReturnItem runs, and that good
  // must then reach the shelf and not the bag, pack 1.
  EXPECT_EQ(CTradeHelper::GetBasketCount(), 0);
  window->ReturnItem();
  EXPECT_TRUE(CCtrlGoodIcon::FindPackHead(CQueryResourceSendWnd::kPackSlot)[0].IsEmpty());
  EXPECT_EQ(At(18, 0).Wire().id, 5001u) << "back on the mall's shelf";
  for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(1); ++slot) EXPECT_TRUE(At(1, slot).IsEmpty()) << slot;
}

TEST_F(QueryResourceWndTest, TheGiftPurchaseNeedsARecipientAndCancelGivesTheCartBack) {
  CartGood();
  SetCoupons(1000);
  CQueryResourceSendWnd* window = Service(CQueryResourceSendWnd::kGiftCart);
  ASSERT_NE(window->GetExButton(), nullptr);
  Click(window, window->GetOkButton());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"您还没有填写收礼人"}));
  EXPECT_TRUE(root_->commands.empty());
  // A missing recipient keeps the window open and unconfirmed so that the name can still be filled
  // in, unlike a rename without a name, which closes.
  EXPECT_FALSE(window->IsConfirmed());
  Click(window, window->GetCancelButton());
  EXPECT_EQ(CTradeHelper::GetBasketCount(), 0);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"917 0 0"}));
  // The root closes it: only the copy leaves the slot, nothing reaches the bag.
  window->ReturnItem();
  EXPECT_TRUE(CCtrlGoodIcon::FindPackHead(CQueryResourceSendWnd::kPackSlot)[0].IsEmpty());
  for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(1); ++slot) EXPECT_TRUE(At(1, slot).IsEmpty()) << slot;
  root_->DestroyChildren();

  // The second button sends the cart in mode 2 with the texts.
  root_->commands.clear();
  CartGood();
  window = Service(CQueryResourceSendWnd::kGiftCart);
  window->GetInput()->SetText("Ann");
  window->GetWords()->SetText("hi");
  Click(window, window->GetExButton());
  EXPECT_EQ(RequestIds().size(), 1u);
  EXPECT_EQ(requests_.back().body.find("Ann") != std::string::npos, true);
  // The order counts: the refresh of the mall goes out before the window's closing command.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"876 3 0", "917 0 0"}));  // the mall refreshes
}

TEST_F(QueryResourceWndTest, CouponsTicketsAndThePairedItemChangeWhatIsShown) {
  // Item 6124 shows two pieces at half the stack's price.
  CartGood(6124);
  CQueryResourceSendWnd* window = Service(CQueryResourceSendWnd::kBuyCart);
  // The stack of three at 60 costs 180. This item shows a count of 2 and half of that price, 90.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CQueryResourceSendWnd::kPackSlot)[0].Wire().count, 2);
  EXPECT_EQ(window->GetShownPrice(), 90u);
  root_->DestroyChildren();

  // A coupon of kind 9 in the bag takes its value off; a bigger one makes it free.
  SetByte(CartGood(), 31, 9);
  CGoodRecord& coupon = Put(1, 3, {8001, 280, 1});
  coupon.SetShape(9);
  coupon.SetAC1(50);
  window = Service(CQueryResourceSendWnd::kBuyCart);
  EXPECT_EQ(window->GetShownPrice(), 130u);
  coupon.SetAC1(500);
  // The price is worked out anew at each call, so the changed coupon counts without reopening the
  // window. 500 is more than 180, and the result stops at 0 instead of wrapping round.
  EXPECT_EQ(window->GetShownPrice(), 0u);
  DrawFrame();
  EXPECT_FALSE(window->HasTicket());
  root_->DestroyChildren();

  // Without a coupon byte, a mall mark and a ticket of that mark in the bag set the ticket.
  CCtrlGoodIcon::ClearItems(1, 0);
  CGoodRecord& marked = CartGood();
  SetByte(marked, 31, 0);
  // The mark matches the ticket's shape, 4 on both sides.
  marked.SetHotMark(4);
  CGoodRecord& ticket = Put(1, 0, {8002, 172, 1});
  ticket.SetShape(4);
  ticket.SetName("代购券");
  window = Service(CQueryResourceSendWnd::kQuickBuy);
  DrawFrame();
  EXPECT_TRUE(window->HasTicket());
}

// The repair window holds the focus for its first 200 milliseconds: still held at 199, released at
// 200. The query never takes it, and the cart window keeps it beyond that time.
TEST_F(QueryResourceWndTest, ServiceWindowsHoldTheFocusAtFirst) {
  CQueryResourceSendWnd* query = Service(CQueryResourceSendWnd::kQuery);
  CQueryResourceSendWnd* repair = Service(CQueryResourceSendWnd::kRepair);
  CQueryResourceSendWnd* cart = Service(CQueryResourceSendWnd::kBuyCart);
  EXPECT_EQ(query->m_bKeepFocus, 0);
  EXPECT_EQ(repair->m_bKeepFocus, 1);
  now_ += 199;
  DrawFrame();
  EXPECT_EQ(repair->m_bKeepFocus, 1);
  now_ += 1;
  DrawFrame();
  EXPECT_EQ(repair->m_bKeepFocus, 0);
  EXPECT_EQ(cart->m_bKeepFocus, 1);
}

}  // namespace
