// Windows a player reads where the program opens them on the data kit's installation, used by
// pointer and keys: the gold offered in a trade, the player's gold in the NPC shop, the prizes
// other players dug on the hundred grid, the restaurant's help button, its pages' titles and its
// tables' tips, the settings' sliders, the captions of the mall's and the emote picker's tabs,
// the newer mall's tabs, buttons, balances, purchase dialogs and its blessing offer's text, the
// pop-out chat's private lines on its tiles, a skill's level on its badge, the classic mall's
// ranking help, the quick-play menu's items, the crystal ball's ring, the zoomed map's name, the
// rows of the social window's partner item, the furniture catalogue's contents on each page, the
// trade picker's lock toggle, the restaurant storage's back button and the 制造 window's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ArenaStream.h"
#include "HouseKit.h"
#include "core/TextHelpers.h"
#include "events/HundredGridMgr.h"
#include "events/ArenaWnds.h"
#include "events/HundredGridWnd.h"
#include "gamedata/ExtraMsgMgr.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/PKMgr.h"
#include "gamedata/TipsMgr.h"
#include "housing/DoodadEntryWnd.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HomeHelpMgr.h"
#include "items/SkillWndS.h"
#include "hud/ChatMainWnd.h"
#include "hud/FaceWndQ.h"
#include "hud/MessageWndS.h"
#include "hud/MiniZoomMapQ.h"
#include "hud/MonitorWndQ.h"
#include "hud/SystemConfigWndQ.h"
#include "quests/HelpWndQ.h"
#include "quests/NpcTradeWnd.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmployee.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantTable.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/RestaurantWnd.h"
#include "social/ClubPartyItems.h"
#include "social/ClubWnds.h"
#include "social/NameLists.h"
#include "net/Tlv.h"
#include "support/BareGood.h"
#include "support/RecordedWorldOutput.h"
#include "support/TestPaths.h"
#include "sweep/DrawnTexts.h"
#include "sweep/SweepRecords.h"
#include "trade/MallTradeDialogs.h"
#include "trade/ShoppingMallNewWnd.h"
#include "trade/ShoppingMallWnd.h"
#include "trade/TradeWndQ.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/LockButtonS.h"
#include "ui/MenuWndQ.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "world/MagicShowControl.h"

namespace readable {
namespace {

using namespace drawntexts;

constexpr BYTE kVkBack = 0x08;
constexpr DWORD kCaptionInk = 0xFFFFFFFF;
constexpr double kReadableContrast = 2.5;

class ReadableWindows : public TextRig {
 protected:
  void SetOwnGold(std::int64_t gold) { g_pSelfData->m_character.m_record.money = static_cast<DWORD>(gold); }

  // The first shown control of the class under `parent`, in the order the pointer reaches them.
  template <typename Control>
  static std::vector<Control*> Shown(CControl& parent) {
    std::vector<Control*> found;
    auto* container = dynamic_cast<CControlContainer*>(&parent);
    for (CControl* child = container != nullptr ? container->m_pFirstChild : nullptr; child != nullptr;
         child = child->m_pNext) {
      if (child->m_bShow == 0) continue;
      if (auto* control = dynamic_cast<Control*>(child)) found.push_back(control);
      for (Control* inner : Shown<Control>(*child)) found.push_back(inner);
    }
    return found;
  }

  // The shown button placed at (x, y) of the window, or null.
  static CCtrlButtonS* ButtonAt(CControl& window, int x, int y) {
    const std::vector<CCtrlButtonS*> buttons = Shown<CCtrlButtonS>(window);
    const auto found = std::ranges::find_if(buttons, [&](const CCtrlButtonS* b) { return b->m_nX == x && b->m_nY == y; });
    return found != buttons.end() ? *found : nullptr;
  }

  // The player's own restaurant at a level, opened as the game opens it.
  CRestaurantWnd* OpenOwnRestaurant(int level) {
    CRestaurantWnd::s_bExpPageShown = true;
    g_RestaurantData.m_bOwn = 1;
    g_RestaurantData.GetRestaurant(true).m_info.level = level;
    root_->Msg(CRestaurantWnd::kId, 1, 0);
    root_->Msg(CRestaurantWnd::kId, 100, 0);
    FrameWithPicturesLoaded();
    return Find<CRestaurantWnd>();
  }

  // The player's own restaurant with the page of one of its page buttons opened by pointer, or
  // null when no page opens.
  CRestaurantWnd* OpenOwnRestaurantPage(int level, int pageButton) {
    CRestaurantWnd* restaurant = OpenOwnRestaurant(level);
    if (restaurant == nullptr) return nullptr;
    ClickOn(restaurant->GetPageButton(pageButton));
    FrameWithPicturesLoaded();
    return restaurant->GetPage() != nullptr ? restaurant : nullptr;
  }

  // The page of a class that one of the own restaurant's page buttons opens by pointer, or null.
  template <typename Page>
  Page* OpenOwnPage(int pageButton) {
    CRestaurantWnd* restaurant = OpenOwnRestaurantPage(3, pageButton);
    return restaurant != nullptr ? dynamic_cast<Page*>(restaurant->GetPage()) : nullptr;
  }

  // A page of the player's own restaurant, reached by pointer: its page button, then presses in
  // the page, one after the other.
  struct RestaurantPage {
    int pageButton;
    std::vector<POINT> presses;
    const char* window;
    const char* title = nullptr;  // the title the window writes itself
  };
  static std::vector<RestaurantPage> RestaurantPages() {
    constexpr POINT kPurchaseTab[] = {{58, 51}, {138, 51}, {218, 51}};  // 原料 果实 厨具
    constexpr POINT kToStorage = {618, 51};
    constexpr POINT kToRecruit = {552, 302};
    constexpr POINT kToStrengthenHelp = {284, 52};
    return {
        {1, {}, "CRestaurantKitchenWnd"},
        {3, {kPurchaseTab[0]}, "CRestaurantResBuyWnd"},
        {3, {kPurchaseTab[2]}, "CRestaurantResBuyWnd"},
        {3, {kPurchaseTab[0], kToStorage}, "CRestaurantStorageWnd"},
        {2, {}, "CRestaurantEmployeeManage", "员工管理"},
        {2, {kToRecruit}, "CRestaurantEmployeeRecruit"},
        {4, {}, "CRestaurantEmployeeEquipWnd"},
        {6, {}, "CRestaurantSetWnd"},
        {8, {}, "CRestaurantFriendWnd"},
        {12, {}, "CKitchenwareStrengthenWnd"},
        {12, {kToStrengthenHelp}, "CKitchenwareStrengthenHelpWnd"},
        {13, {}, "CRestaurantNpcTimeWnd"},
    };
  }
  // The page's window opened afresh by pointer in the own restaurant, or null (a failure).
  CControl* OpenRestaurantPage(const RestaurantPage& page, CRestaurantWnd*& restaurant) {
    constexpr int kLevel = 3;
    ReenterGameStage();
    restaurant = OpenOwnRestaurantPage(kLevel, page.pageButton);
    if (restaurant == nullptr) {
      ADD_FAILURE() << "page button " << page.pageButton << " opens no page";
      return nullptr;
    }
    for (const POINT& press : page.presses) {
      const CControl* open = restaurant->GetPage();
      if (open == nullptr) {
        ADD_FAILURE() << "a press in the page closed it";
        return nullptr;
      }
      ClickAt(open->m_nScreenX + press.x, open->m_nScreenY + press.y);
      FrameWithPicturesLoaded();
    }
    CControl* found = ShownRestaurantWindow(*restaurant, page.window);
    if (found == nullptr) ADD_FAILURE() << "the presses do not open the window";
    return found;
  }

  // An employee of the own restaurant, id 1, named Bob, who knows the dishes given.
  static void HireOwnEmployee(std::initializer_list<WORD> dishes) {
    constexpr std::size_t kNameAt = 4, kDishesAt = 66;
    std::string employee(CRestaurantEmployee::kWireSize, '\0');
    employee[0] = 1;
    employee.replace(kNameAt, 3, "Bob");
    std::size_t at = kDishesAt;
    for (WORD dish : dishes) {
      std::memcpy(&employee[at], &dish, sizeof dish);
      at += sizeof dish;
    }
    g_RestaurantData.GetRestaurant(true).m_employees[1].ReadFrom(employee.data(), employee.size());
  }
  // The shown restaurant window of a class inside the restaurant, or null.
  static CControl* ShownRestaurantWindow(CRestaurantWnd& restaurant, std::string_view className) {
    const std::vector<CRestaurantContainer*> shown = Shown<CRestaurantContainer>(restaurant);
    const auto found = std::ranges::find_if(shown, [&](const CControl* w) { return uitest::ClassName(*w) == className; });
    return found != shown.end() ? *found : nullptr;
  }

  // The pixels a control shows in the last frame, row by row.
  Patch Face(const CControl& control) {
    return ReadPatch(graphic_->GetDevice(), {control.m_nScreenX, control.m_nScreenY, control.m_nScreenX + control.m_nWidth,
                                             control.m_nScreenY + control.m_nHeight});
  }

  // The least contrast between a text's colour and what stands behind each of its letters (its
  // whole rectangle when it is narrower than a letter).
  static double LeastLetterContrast(const TextRecorder::Written& text) {
    constexpr int kLetter = 12;
    const Patch& before = text.before;
    if (before.box.right - before.box.left < kLetter) return Contrast(text.colour, Dominant(before));
    double least = std::numeric_limits<double>::max();
    for (LONG left = before.box.left; left + kLetter <= before.box.right; left += kLetter) {
      Patch cell{{left, before.box.top, left + kLetter, before.box.bottom}, {}};
      for (LONG y = cell.box.top; y < cell.box.bottom; ++y)
        for (LONG x = cell.box.left; x < cell.box.right; ++x) cell.pixels.push_back(before.At(x, y));
      least = std::min(least, Contrast(text.colour, Dominant(cell)));
    }
    return least;
  }

  // The contrast of the ink of the kit's digit picture drawn at (x, y) on the screen against its
  // ground, read inside the picture's one-pixel frame.
  double DigitInkContrast(int x, int y) {
    constexpr int kDigitW = 10, kDigitH = 14;
    const Patch digit = ReadPatch(graphic_->GetDevice(), {x + 1, y + 1, x + kDigitW - 1, y + kDigitH - 1});
    const DWORD ground = Dominant(digit);
    double ink = 0;
    for (DWORD pixel : digit.pixels) ink = std::max(ink, Contrast(pixel, ground));
    return ink;
  }

  // Every text of a colour written in the last noted frame stands out from what lies behind each
  // of its letters; the number of those texts.
  int ExpectTextsOfColourRead(DWORD colour) {
    int count = 0;
    for (const TextRecorder::Written& text : fonts_->written) {
      if (text.colour != colour) continue;
      ++count;
      EXPECT_GE(LeastLetterContrast(text), kReadableContrast) << "\"" << text.text << "\" at " << text.after.box.left << ","
                                                                << text.after.box.top;
    }
    return count;
  }

  // The box of the pixels a written text changed, its right and bottom edges outside.
  static RECT InkBox(const TextRecorder::Written& text) {
    RECT ink{std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max(), 0, 0};
    const Patch& box = text.after;
    for (LONG y = box.box.top; y < box.box.bottom; ++y)
      for (LONG x = box.box.left; x < box.box.right; ++x) {
        if (box.At(x, y) == text.before.At(x, y)) continue;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
      }
    return ink;
  }

  // The pixels of the caption's ink inside a control as the last frame shows it.
  // The pop-out chat window drawn by `draw` on each of its background tiles in turn.
  template <typename Draw>
  void OnEveryTileOfThePopOutChat(Draw draw) {
    uitest::FakeInput chatInput;
    CChatMainWnd chat;
    ASSERT_TRUE(chat.CreateIn(&chatInput, 320, 400));
    for (int tile = 0; tile < CExtraMsgMgr::kBackgrounds; ++tile) {
      g_pClientData->m_extraMsgMgr.SetTileBackground(tile);
      Preload({CChatMainWnd::kTileBackgrounds + tile});
      graphic_->ClearScreen(nullptr, rendertest::kBackground);
      draw(chat, tile);
    }
  }
  int InkIn(const CControl& control) {
    const Patch patch = ReadPatch(graphic_->GetDevice(), {control.m_nScreenX, control.m_nScreenY,
                                                          control.m_nScreenX + control.m_nWidth,
                                                          control.m_nScreenY + control.m_nHeight});
    return static_cast<int>(std::ranges::count(patch.pixels, kCaptionInk));
  }
};

// The pop-out chat window's private lines (palette colours 239 and 95, the second for a line
// the player sent) read on every one of its four background tiles.
TEST_F(ReadableWindows, PrivateLinesReadOnEveryTileOfThePopOutChat) {
  OnEveryTileOfThePopOutChat([&](CChatMainWnd& chat, int tile) {
    chat.Draw();
    const DWORD ground = Dominant(ReadPatch(graphic_->GetDevice(), {20, 60, 300, 300}));
    for (const BYTE colour : {239, 95})
      EXPECT_GE(Contrast(GamePalette(colour), ground), kReadableContrast) << "tile " << tile << ", colour " << int{colour};
  });
}

// What the sample world says in the chat, as it sends it: the player's channel line coming back
// under his name and Ann's private answer, each written by the pop-out chat window readably on
// every one of its tiles.
TEST_F(ReadableWindows, TheSampleWorldsChatLinesReadOnEveryTileOfThePopOutChat) {
  std::string error;
  const auto world = testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  const auto request = [](const std::string& body, WORD kind) {
    testserver::WorldMessage message;
    message.header.id = 3030;
    message.header.at6 = kind;
    message.body = body;
    return message;
  };
  ASSERT_TRUE(world->Handle(request("!!大家好", 100), out));
  ASSERT_TRUE(world->Handle(request("/Ann 在吗", 0), out));
  world->Tick(testserver::WorldClock::now() + std::chrono::seconds(5), out);
  ASSERT_FALSE(out.sent.empty());
  g_pSelfData->m_character.m_record.id = static_cast<DWORD>(out.sent.front().header.value);
  for (const testserver::WorldMessage& message : out.sent)
    if (message.header.id == 40 || message.header.id == 103)
      Handle(message.header, message.body);

  OnEveryTileOfThePopOutChat([&](CChatMainWnd& chat, int tile) {
    fonts_->written.clear();
    fonts_->recording = true;
    chat.Draw();
    fonts_->recording = false;
    for (const char* text : {"大家好", "嗯，我也这么想。"}) {
      const auto written = std::ranges::find_if(fonts_->written, [&](const TextRecorder::Written& w) {
        return w.text.find(text) != std::string::npos;
      });
      ASSERT_NE(written, fonts_->written.end()) << "tile " << tile << ": \"" << text << "\" is not written";
      EXPECT_GE(Contrast(written->colour | 0xFF000000, written->Ground()), kReadableContrast)
          << "tile " << tile << ": " << written->text;
    }
  });
}

// The skill window's level of an owned skill reads on its badge.
TEST_F(ReadableWindows, ASkillsLevelReadsOnItsBadge) {
  g_pSelfData->m_character.m_record.classId = 1;
  MagicEntry entry{};
  entry.record.id = 2;
  entry.record.kind = 1;
  entry.record.level = 4;
  GetMagicDataMgr().Add(entry);
  ASSERT_NE(OpenBy<CSkillWndS>(773), nullptr);
  FrameWithPicturesLoaded();
  FrameNotingTexts();
  EXPECT_GE(ContrastOf("4"), kReadableContrast);
  GetMagicDataMgr().ShutDown();
}

// The classic mall's ranking help, under the pointer on its help button: its three paragraphs in
// lines of their own, each whole inside the window and readable on what it stands on.
TEST_F(ReadableWindows, TheMallsRankingHelpReadsInLinesInsideTheWindow) {
  root_->Msg(876, 1, 0);
  FrameWithPicturesLoaded();
  auto* mall = Find<CShoppingMallWnd>();
  ASSERT_NE(mall, nullptr);
  const CCtrlButtonS* help = nullptr;
  for (const CCtrlButtonS* button : Shown<CCtrlButtonS>(*mall))
    if (button->m_nButtonType == 1011) help = button;
  ASSERT_NE(help, nullptr);
  PointAt(help->m_nScreenX + help->m_nWidth / 2, help->m_nScreenY + help->m_nHeight / 2);
  Frame();
  ASSERT_TRUE(mall->ShowsRankHelp());
  FrameNotingTexts();
  for (const char* line : {"新贵榜：", "前一天0点至24点，在商城购买道具（不含赠送）", "支付的点券金额排名。每日0点更新。",
                           "慈善榜：", "前一个月内，在商城购买和赠送道具支付的点券", "金额排名。每月1日0点更新。"}) {
    SCOPED_TRACE(line);
    const TextRecorder::Written* written = fonts_->Find(line);
    ASSERT_NE(written, nullptr);
    EXPECT_GE(written->before.box.left, mall->m_nScreenX);
    EXPECT_LE(written->before.box.right, mall->m_nScreenX + mall->m_nWidth);
    EXPECT_EQ(CoveredPixelsOf(line), 0);
    EXPECT_GE(ContrastOf(line), kReadableContrast);
  }
}

// The monitor's quick-play menu, opened by its button, holds its longest item within its rows.
TEST_F(ReadableWindows, TheQuickPlayMenuHoldsItsLongestItem) {
  FrameWithPicturesLoaded();
  auto* monitor = Find<CMonitorWndQ>();
  ASSERT_NE(monitor, nullptr);
  ClickOn(monitor->GetButton(CMonitorWndQ::kQuickPlay));
  FrameWithPicturesLoaded();
  FrameNotingTexts();
  const CControl* menu = Find<CCtrlMenuWndQ>();
  ASSERT_NE(menu, nullptr);
  const TextRecorder::Written* item = fonts_->Find("开启智能使用弹珠");
  ASSERT_NE(item, nullptr);
  EXPECT_GE(item->before.box.left, menu->m_nScreenX);
  EXPECT_LE(item->before.box.right, menu->m_nScreenX + menu->m_nWidth);
}

TEST_F(ReadableWindows, AGoldOfferOfTenReadsTenInTheTradeWindow) {
  SetOwnGold(500);
  auto* trade = OpenBy<CTradeWndQ>(776);
  ASSERT_NE(trade, nullptr);
  FrameWithPicturesLoaded();
  const std::vector<CCtrlEdit*> edits = Shown<CCtrlEdit>(*trade);
  ASSERT_FALSE(edits.empty());
  ClickOn(edits.front());
  PressKey(kVkBack);
  TypeText(u8"10");
  FrameNotingTexts();
  EXPECT_EQ(CoveredPixelsOf("10"), 0);
}

TEST_F(ReadableWindows, TheNpcShopShowsThePlayersGold) {
  SetOwnGold(12345);
  constexpr WORD kGoods = 2;
  constexpr WORD kBuyList = 1;
  Handle(645, BareGood(501) + BareGood(502), 7, kGoods, kBuyList);
  FrameWithPicturesLoaded();
  ASSERT_NE(Find<CNpcTradeWndS>(), nullptr);
  FrameNotingTexts();
  EXPECT_EQ(CoveredPixelsOf("12,345"), 0);
}

// The identification and the other one-slot forms say under their slot what they ask for.
TEST_F(ReadableWindows, TheOneSlotFormsSayWhatTheyAskFor) {
  const std::pair<WORD, const char*> forms[] = {{11, "你确定要鉴定吗?"}, {18, "请放入物品"}, {21, "请放入物品"}};
  for (const auto& [mode, line] : forms) {
    SCOPED_TRACE(line);
    Handle(34896, {}, 7001, 0, 0, mode);
    FrameWithPicturesLoaded();
    auto* form = Find<CNpcTradeWndQ>();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetMode(), mode);
    FrameNotingTexts();
    const TextRecorder::Written* written = fonts_->Find(line);
    ASSERT_NE(written, nullptr);
    EXPECT_GE(written->after.box.top, form->GetIcon(0)->m_nScreenY + form->GetIcon(0)->m_nHeight) << "under the slot";
    EXPECT_LE(written->after.box.bottom, form->GetOkButton()->m_nScreenY) << "above the buttons";
    EXPECT_EQ(CoveredPixelsOf(line), 0);
    EXPECT_GE(ContrastOf(line), kReadableContrast);
    root_->Msg(782, 0, 0);
    Frame();
  }
}

// The partner item opened in the social window writes its rows on its body, not under it.
TEST_F(ReadableWindows, ThePartnerItemOpenedShowsItsRows) {
  auto* club = OpenBy<CMMClubWndS>(806);
  ASSERT_NE(club, nullptr);
  FrameWithPicturesLoaded();
  const std::vector<CClubPartnerItem*> items = Shown<CClubPartnerItem>(*club);
  ASSERT_EQ(items.size(), 1u);
  ClickOn(items.front());
  FrameWithPicturesLoaded();
  FrameNotingTexts();
  for (const char* row : {"找到你的晴岚宝贝", "晴岚交友中心", "我的名片"}) EXPECT_EQ(CoveredPixelsOf(row), 0) << row;
}

// A cell another player dug shows its mark over the prize it gave, and the prize through it.
TEST_F(ReadableWindows, TheHundredGridShowsThePrizesOtherPlayersDug) {
  constexpr WORD kCell = 0;
  constexpr WORD kPrizePicture = 3;  // one of the kit's numbered item pictures
  CHundredGridMgr::SetOpenRequest(true);
  GoodWire prizeWire{};
  prizeWire.id = 501;
  prizeWire.Looks = kPrizePicture;
  std::string data(reinterpret_cast<const char*>(&kCell), 2);
  data += std::string(16, '\0').replace(0, 3, "Ann") + wirebytes::Bytes(prizeWire);
  std::string body;
  TlvAppend(body, 1, data.data(), data.size());
  Handle(256, body, 0, 2);
  FrameWithPicturesLoaded();
  auto* board = Find<CHundredGridWnd>();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(g_HundredGridMgr.GetGridState(kCell), CHundredGridMgr::kOther);
  const std::vector<CCtrlGoodIcon*> icons = Shown<CCtrlGoodIcon>(*board);
  const auto cell = std::ranges::find_if(icons, [](CCtrlGoodIcon* icon) { return icon->GetIndex() == kCell; });
  ASSERT_NE(cell, icons.end());
  CCtrlGoodIcon& prize = **cell;
  Frame();
  // Inside the mark's frame the prize's picture shows as the icon draws it alone.
  const RECT inside = {prize.m_nScreenX + 8, prize.m_nScreenY + 8, prize.m_nScreenX + 36, prize.m_nScreenY + 36};
  const Patch shown = ReadPatch(graphic_->GetDevice(), inside);
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  prize.Draw();
  const Patch alone = ReadPatch(graphic_->GetDevice(), inside);
  int same = 0;
  for (std::size_t i = 0; i < alone.pixels.size(); ++i) same += alone.pixels[i] == shown.pixels[i] ? 1 : 0;
  EXPECT_GT(same * 2, static_cast<int>(alone.pixels.size()));
  CHundredGridMgr::SetOpenRequest(false);
  g_HundredGridMgr = CHundredGridMgr();
}

TEST_F(ReadableWindows, TheRestaurantsHelpButtonOpensItsHelpAcrossItsWholeFace) {
  auto* restaurant = OpenBy<CRestaurantWnd>(4471);
  ASSERT_NE(restaurant, nullptr);
  FrameWithPicturesLoaded();
  const CControl* help = ButtonAt(*restaurant, restaurant->m_nWidth - 60, 2);
  ASSERT_NE(help, nullptr);
  ClickAt(help->m_nScreenX + help->m_nWidth - 2, help->m_nScreenY + help->m_nHeight / 2);
  FrameWithPicturesLoaded();
  EXPECT_NE(Find<CRestaurantWnd>(), nullptr) << "the press closed the restaurant";
  EXPECT_NE(Find<CHelpWndQ>(), nullptr);
}

// A page that writes its own title stands on a skin that carries none: along the top of each
// page and window the restaurant opens, reached by pointer, no letter shows but those the window
// writes and those of its controls; a page's own title is written once.
TEST_F(ReadableWindows, TheRestaurantsPagesShowTheirTitlesOnce) {
  constexpr int kTitleBand = 30;
  for (const RestaurantPage& c : RestaurantPages()) {
    SCOPED_TRACE(c.window);
    CRestaurantWnd* restaurant = nullptr;
    CControl* opened = OpenRestaurantPage(c, restaurant);
    ASSERT_NE(opened, nullptr);
    CControl& window = *opened;
    const RECT top{window.m_nScreenX, window.m_nScreenY, window.m_nScreenX + window.m_nWidth,
                   window.m_nScreenY + kTitleBand};
    PointAt(0, 0);  // nothing hovered
    // What shows there without the window: a page larger than its skin lets the room show.
    window.SetShow(false);
    Frame();
    const Patch behind = ReadPatch(graphic_->GetDevice(), top);
    window.SetShow(true);
    FrameNotingTexts();
    std::vector<RECT> ownLetters;
    for (const TextRecorder::Written& text : fonts_->written) ownLetters.push_back(text.after.box);
    for (const CControl* control : Shown<CControl>(*restaurant))
      ownLetters.push_back({control->m_nScreenX, control->m_nScreenY, control->m_nScreenX + control->m_nWidth,
                            control->m_nScreenY + control->m_nHeight});
    std::erase_if(ownLetters, [&](const RECT& r) {
      return r.left <= window.m_nScreenX && r.top <= window.m_nScreenY && r.right >= window.m_nScreenX + window.m_nWidth;
    });  // the window itself and the pages under it
    const Patch band = ReadPatch(graphic_->GetDevice(), top);
    const auto inside = [](const RECT& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    int strayInk = 0;
    for (LONG y = band.box.top; y < band.box.bottom; ++y)
      for (LONG x = band.box.left; x < band.box.right; ++x)
        if (band.At(x, y) == kCaptionInk && behind.At(x, y) != kCaptionInk &&
            std::ranges::none_of(ownLetters, [&](const RECT& r) { return inside(r, x, y); }))
          ++strayInk;
    EXPECT_EQ(strayInk, 0) << "the window's skin writes letters of its own along its top";
    const auto writes = [&](const TextRecorder::Written& text) { return c.title != nullptr && text.text == c.title; };
    if (c.title != nullptr) {
      EXPECT_EQ(std::ranges::count_if(fonts_->written, writes), 1) << "the title is written once";
    }
    g_RestaurantData.Clear();
  }
}

// The sound page's sliders start at x 50, right of the tab buttons: a press at a slider's left
// end takes the volume to its least, and the thumb shows there.
TEST_F(ReadableWindows, TheSettingsSlidersTakeAPressAtTheirLeftEnds) {
  RootWndMsg(kCmdSystemWnd, 2, 0);
  Frame();
  auto* settings = OpenBy<CSystemConfigWndQ>(kCmdSystemChild);
  ASSERT_NE(settings, nullptr);
  FrameWithPicturesLoaded();
  std::vector<CCtrlButtonS*> buttons = Shown<CCtrlButtonS>(*settings);
  const auto soundTab = std::ranges::find_if(buttons, [&](const CCtrlButtonS* b) {
    return b->m_nX == 18 && b->m_nY == 73;
  });
  ASSERT_NE(soundTab, buttons.end());
  ClickOn(*soundTab);
  FrameWithPicturesLoaded();
  // Each press on the track left of the thumb moves it a step towards the left end; the page
  // is read afresh after each press, which a tab under the pointer would have switched.
  constexpr int kMostPresses = 40;
  for (const std::size_t index : {std::size_t{0}, std::size_t{1}}) {
    int position = -1;
    for (int i = 0; i <= kMostPresses && position != 0; ++i) {
      settings = Find<CSystemConfigWndQ>();
      ASSERT_NE(settings, nullptr);
      const std::vector<CCtrlScroll*> sliders = Shown<CCtrlScroll>(*settings);
      ASSERT_EQ(sliders.size(), 2u) << "a press at a slider's left end left the sound page";
      position = sliders[index]->GetPos();
      if (position != 0) {
        ClickAt(sliders[index]->m_nScreenX + 1, sliders[index]->m_nScreenY + sliders[index]->m_nHeight / 2);
        Frame();
      }
    }
    EXPECT_EQ(position, 0) << "slider " << index;
  }
}

TEST_F(ReadableWindows, TheMallsCategoryTabsAndTheEmotePickersTabsReadTheirCaptions) {
  for (const auto& [command, className] : {std::pair{876, "CShoppingMallWnd"}, std::pair{static_cast<int>(kCmdFaceWndQ), "CFaceWndQ"}}) {
    ReenterGameStage();
    root_->Msg(command, 1, 0);
    FrameWithPicturesLoaded();
    CControl* window = root_->GetSonCtrl(CTagClass::FindType(className));
    ASSERT_NE(window, nullptr) << className;
    const std::vector<CCtrlRadioGroup*> groups = Shown<CCtrlRadioGroup>(*window);
    ASSERT_FALSE(groups.empty()) << className;
    for (CCtrlButtonS* tab : Shown<CCtrlButtonS>(*groups.front()))
      EXPECT_GT(InkIn(*tab), 20) << className << " tab at " << tab->m_nX << "," << tab->m_nY << " reads nothing";
  }
}

// Both malls list the same kinds of goods: the newer mall's category tabs read as the classic
// mall's do, tab for tab.
TEST_F(ReadableWindows, TheNewerMallsCategoryTabsReadTheKindsOfGoodsAsTheClassicMallsDo) {
  const auto tabFaces = [&](int command, const char* className) {
    ReenterGameStage();
    root_->Msg(command, 1, 0);
    FrameWithPicturesLoaded();
    PointAt(0, 0);  // no tab hovered
    Frame();
    CControl* window = root_->GetSonCtrl(CTagClass::FindType(className));
    std::vector<std::vector<DWORD>> faces;
    if (window == nullptr) return faces;
    const std::vector<CCtrlRadioGroup*> groups = Shown<CCtrlRadioGroup>(*window);
    if (groups.empty()) return faces;
    for (CCtrlButtonS* tab : Shown<CCtrlButtonS>(*groups.front())) faces.push_back(Face(*tab).pixels);
    return faces;
  };
  const std::vector<std::vector<DWORD>> classic = tabFaces(876, "CShoppingMallWnd");
  const std::vector<std::vector<DWORD>> newer = tabFaces(4430, "CShoppingMallNewWnd");
  ASSERT_EQ(classic.size(), 9u);
  ASSERT_EQ(newer.size(), classic.size());
  // The first tab is the chosen one in both; the others stand as any tab at rest.
  for (std::size_t i = 1; i < classic.size(); ++i) EXPECT_TRUE(newer[i] == classic[i]) << "category tab " << i;
}

// Each of the newer mall's buttons takes a press across the face it shows: a press at the web
// mall's left end, beside the help button, does not open the help.
TEST_F(ReadableWindows, TheNewerMallsWebMallButtonTakesAPressAtItsLeftEnd) {
  auto* mall = OpenBy<CShoppingMallNewWnd>(4430);
  ASSERT_NE(mall, nullptr);
  FrameWithPicturesLoaded();
  const CCtrlButtonS* webMall = ButtonAt(*mall, 585, 527);
  const CCtrlButtonS* help = ButtonAt(*mall, 520, 527);
  ASSERT_NE(webMall, nullptr);
  ASSERT_NE(help, nullptr);
  ClickAt(webMall->m_nScreenX + 2, webMall->m_nScreenY + webMall->m_nHeight / 2);
  FrameWithPicturesLoaded();
  EXPECT_EQ(Find<CHelpWndQ>(), nullptr) << "the press on the web mall opened the help";
  ClickOn(help);
  FrameWithPicturesLoaded();
  EXPECT_NE(Find<CHelpWndQ>(), nullptr);
}

// The newer mall writes the player's gold and point balance whole, left of the blessing-time and
// point-coupon buttons beside them.
TEST_F(ReadableWindows, TheNewerMallsBalancesReadWholeBesideItsButtons) {
  SetOwnGold(1234567);
  g_pSelfData->m_character.SetValueByType(65535, 2);
  ASSERT_NE(OpenBy<CShoppingMallNewWnd>(4430), nullptr);
  FrameWithPicturesLoaded();
  PointAt(0, 0);  // no button hovered
  FrameNotingTexts();
  EXPECT_EQ(CoveredPixelsOf("1,234,567"), 0);
  EXPECT_EQ(CoveredPixelsOf("65,535"), 0);
  g_pSelfData->m_character.SetValueByType(0, 2);
}

// The blessing-time offer the newer mall's button opens writes its text in lines within the box
// its window gives it.
TEST_F(ReadableWindows, TheBlessingOfferWritesItsTextInLinesWithinItsBox) {
  auto* mall = OpenBy<CShoppingMallNewWnd>(4430);
  ASSERT_NE(mall, nullptr);
  FrameWithPicturesLoaded();
  ClickOn(ButtonAt(*mall, 416, 527));
  FrameWithPicturesLoaded();
  const auto* offer = Find<CBlessTimeWnd>();
  ASSERT_NE(offer, nullptr);
  PointAt(0, 0);
  FrameNotingTexts();
  const RECT box = {offer->m_nScreenX + 19, offer->m_nScreenY + 43, offer->m_nScreenX + 19 + 185,
                    offer->m_nScreenY + 43 + 65};
  int lines = 0;
  for (const TextRecorder::Written& text : fonts_->written) {
    const RECT& at = text.after.box;
    if (at.left < offer->m_nScreenX || at.left >= offer->m_nScreenX + offer->m_nWidth || at.top < offer->m_nScreenY ||
        at.top >= offer->m_nScreenY + offer->m_nHeight)
      continue;
    ++lines;
    EXPECT_TRUE(at.left >= box.left && at.right <= box.right && at.top >= box.top && at.bottom <= box.bottom)
        << "\"" << text.text << "\" runs out of its box to " << at.right << "," << at.bottom;
  }
  EXPECT_GE(lines, 2);
}

// The trade picker's lock toggle, which takes its picture's size, ends inside the picker's frame
// and takes a press at its right end.
TEST_F(ReadableWindows, TheTradePickersLockToggleEndsInsideThePicker) {
  auto* picker = OpenBy<CNameListWndS>(828);
  ASSERT_NE(picker, nullptr);
  FrameWithPicturesLoaded();
  const CControl* lock = picker->GetLockButton();
  ASSERT_NE(lock, nullptr);
  EXPECT_LE(lock->m_nX + lock->m_nWidth, picker->m_nWidth);
  const std::size_t sent = sent_.size();
  ClickAt(lock->m_nScreenX + lock->m_nWidth - 2, lock->m_nScreenY + lock->m_nHeight / 2);
  Frame();
  EXPECT_GT(sent_.size(), sent) << "the press sent no lock request";
}

// The restaurant's wait for the next guest stands out from what lies behind each of its letters,
// the clock on the wall included.
TEST_F(ReadableWindows, TheRestaurantsWaitForTheNextGuestReadsOnTheClock) {
  auto* restaurant = OpenOwnRestaurant(1);
  ASSERT_NE(restaurant, nullptr);
  PointAt(0, 0);
  FrameNotingTexts();
  const TextRecorder::Written* wait = fonts_->Find("距离下一位NPC顾客到来大约还有: ");
  ASSERT_NE(wait, nullptr);
  EXPECT_GE(LeastLetterContrast(*wait), kReadableContrast);
  g_RestaurantData.Clear();
}

// The champion page, opened from the ranking's champion button and answered by the server: an
// empty kitchenware place says "未装备" in a grey that stands out from the cell's ground, and the
// star chef's fame, in the kit's digit pictures, stands out from the digits' ground.
TEST_F(ReadableWindows, TheChampionsEmptyKitchenwareAndTheStarChefsFameRead) {
  CRestaurantWnd* restaurant = OpenOwnRestaurantPage(1, 7);
  ASSERT_NE(restaurant, nullptr);
  auto* rank = dynamic_cast<CRestaurantRankWnd*>(restaurant->GetPage());
  ASSERT_NE(rank, nullptr);
  ClickOn(rank->GetTabs()->GetRadio(1));
  Frame();
  ASSERT_NE(rank->GetChampionButton(), nullptr);
  ClickOn(rank->GetChampionButton());
  FrameWithPicturesLoaded();
  constexpr WORD kChampionReply = 33;
  constexpr std::size_t kChampionBytes = 277, kChefFameAt = 275;
  std::string champion(kChampionBytes, '\0');
  champion[kChefFameAt] = 8;  // no kitchenware: four empty places
  Handle(886, champion, 0, kChampionReply, static_cast<WORD>(kChampionBytes));
  PointAt(0, 0);
  FrameNotingTexts();
  const CControl* page = restaurant->GetPage();
  ASSERT_STREQ(uitest::ClassName(*page).c_str(), "CRestaurantChampionWnd");
  const TextRecorder::Written* empty = fonts_->Find("未装备");
  ASSERT_NE(empty, nullptr);
  EXPECT_GE(LeastLetterContrast(*empty), kReadableContrast);
  constexpr int kFameX = 575, kFameY = 260;
  EXPECT_GE(DigitInkContrast(page->m_nScreenX + kFameX, page->m_nScreenY + kFameY), kReadableContrast);
  g_RestaurantData.Clear();
}

// The red texts of the restaurant's windows, each opened where the player opens it, stand out
// from the window's body: the washing's introduction (from the clean button), the special events
// of the information page, the re-training's price (an employee's menu) and the recruit's wait.
TEST_F(ReadableWindows, TheRestaurantsRedTextsRead) {
  constexpr DWORD kRed = 0xFFFF0000;
  constexpr int kStaffButton = 2;
  struct Case {
    const char* window;
    const char* red;  // the start of one of the red texts
    std::function<void()> open;
  };
  const auto page = [this](const RestaurantPage& page) {
    return [this, page] {
      CRestaurantWnd* restaurant = nullptr;
      ASSERT_NE(OpenRestaurantPage(page, restaurant), nullptr);
    };
  };
  const Case cases[] = {
      {"CRestaurantWashWnd", "*好友给您刷盘子时",
       [this] {
         ReenterGameStage();
         CRestaurant& own = g_RestaurantData.GetRestaurant(true);
         for (BYTE kind : {0, 1}) {
           std::string table(CRestaurantTable::kHeadBytes, '\0');
           table[0] = static_cast<char>(kind);
           own.GetTable(kind)->ParseMsg(table.data(), table.size());
         }
         CRestaurantWnd* restaurant = OpenOwnRestaurant(3);
         ASSERT_NE(restaurant, nullptr);
         ClickOn(restaurant->GetCleanButton());
         FrameWithPicturesLoaded();
       }},
      {"CRestaurantInfoWnd", "特殊事件", page({0, {}, "CRestaurantInfoWnd"})},
      {"CRestaurantEmployeeRecruit", "(距离下一次招募剩余", page({kStaffButton, {{552, 302}}, "CRestaurantEmployeeRecruit"})},
      {"CEmployeeReEnhanceWnd", "20%",
       [this] {
         ReenterGameStage();
         HireOwnEmployee({});
         CRestaurantWnd* restaurant = OpenOwnRestaurantPage(3, kStaffButton);
         ASSERT_NE(restaurant, nullptr);
         const CControl* staff = restaurant->GetPage();
         RightClickAt(staff->m_nScreenX + 200, staff->m_nScreenY + 80);
         Frame();
         PickMenuEntry("重修");
         FrameWithPicturesLoaded();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    c.open();
    PointAt(0, 0);
    FrameNotingTexts();
    ExpectTextsOfColourRead(kRed);
    EXPECT_TRUE(std::ranges::any_of(fonts_->written, [&](const TextRecorder::Written& text) {
      return text.colour == kRed && text.text.starts_with(c.red);
    })) << "no red text starts with " << c.red;
    g_RestaurantData.Clear();
  }
}

// The employee card, opened by a double click on the employee's row of the staff page: the tip of
// the dish list, shown while the pointer rests on a dish, reads over the chosen dish's picture.
TEST_F(ReadableWindows, TheEmployeeCardsDishTipReadsOverTheDishPicture) {
  constexpr WORD kRice = 1001, kPumpkinCake = 2003;
  constexpr DWORD kTipBlue = 0xFF0096FF;
  HireOwnEmployee({kRice, kPumpkinCake});
  CRestaurantWnd* restaurant = OpenOwnRestaurantPage(3, 2);
  ASSERT_NE(restaurant, nullptr);
  const CControl* staff = restaurant->GetPage();
  DoubleClickAt(staff->m_nScreenX + 200, staff->m_nScreenY + 80);
  FrameWithPicturesLoaded();
  const CControl* card = ShownRestaurantWindow(*restaurant, "CRestaurantEmployeeInfo");
  ASSERT_NE(card, nullptr);
  RestAt(card->m_nScreenX + 60, card->m_nScreenY + 312);
  FrameNotingTexts();
  EXPECT_EQ(ExpectTextsOfColourRead(kTipBlue), 3) << "the dish list's tip is not shown";
  g_RestaurantData.Clear();
}

// The wardrobe's page tabs, on the page the restaurant's wardrobe button opens, write each
// caption inside its tab: the ink keeps off the tab's frame lines.
TEST_F(ReadableWindows, TheWardrobesPageTabsCaptionsStandInsideTheirTabs) {
  constexpr int kWardrobeButton = 4;
  auto* wardrobe = OpenOwnPage<CRestaurantEmployeeEquipWnd>(kWardrobeButton);
  ASSERT_NE(wardrobe, nullptr);
  ASSERT_NE(wardrobe->GetPages(), nullptr);
  PointAt(0, 0);
  FrameNotingTexts();
  const CCtrlRadioGroup& pages = *wardrobe->GetPages();
  for (int i = 0; i < pages.GetRadioCount(); ++i) {
    const CCtrlButtonS* tab = pages.GetRadio(i);
    ASSERT_NE(tab, nullptr);
    SCOPED_TRACE(tab->GetText());
    const TextRecorder::Written* caption = fonts_->Find(tab->GetText());
    ASSERT_NE(caption, nullptr);
    const RECT ink = InkBox(*caption);
    // The tab's frame, down the column just inside its left edge: its top line and the lowest
    // row of the same colour below it; a tab open at its lower edge (it joins its page there)
    // has none, and the caption ends inside the tab.
    const int x = tab->m_nScreenX + 2;
    const DWORD frame = Pixel(x, tab->m_nScreenY);
    const int bottom = tab->m_nScreenY + tab->m_nHeight;
    int lowerLine = -1;
    for (int y = tab->m_nScreenY + 1; y < bottom; ++y)
      if (Pixel(x, y) == frame) lowerLine = y;
    EXPECT_GT(ink.top, tab->m_nScreenY + 1) << "the caption reaches the tab's upper frame line";
    if (lowerLine < 0)
      EXPECT_LE(ink.bottom, bottom) << "the caption runs out of its open tab";
    else
      EXPECT_LT(ink.bottom, lowerLine) << "the caption reaches the tab's lower frame line";
  }
  g_RestaurantData.Clear();
}

// The NPC times page with the second NPC's visit going on: the active row's highlight leaves
// its name and its remaining visits readable, as on the other rows.
TEST_F(ReadableWindows, TheNpcTimesActiveRowReads) {
  constexpr int kNpcTimesButton = 13;
  constexpr DWORD kNameYellow = 0xFFFFFF00, kCountCyan = 0xFF00FAFF;
  constexpr int kRows = 4;
  g_RestaurantData.GetRestaurant(true).m_info.businessHours = 2;
  CRestaurantWnd* restaurant = OpenOwnRestaurantPage(3, kNpcTimesButton);
  ASSERT_NE(restaurant, nullptr);
  PointAt(0, 0);
  FrameNotingTexts();
  EXPECT_GE(ExpectTextsOfColourRead(kNameYellow), kRows);
  EXPECT_GE(ExpectTextsOfColourRead(kCountCyan), kRows);
  g_RestaurantData.Clear();
}

// The rank words window, opened by the ranking's 留言 button, shows where the words are typed
// before a caret does: its edit stands in a well of its own, on which the white words read.
TEST_F(ReadableWindows, TheRankWordsEditStandsInAWell) {
  constexpr int kRankButton = 7;
  auto* rank = OpenOwnPage<CRestaurantRankWnd>(kRankButton);
  ASSERT_NE(rank, nullptr);
  ClickOn(rank->GetWordsButton());
  FrameWithPicturesLoaded();
  const CRestaurantRankWordsWnd* words = rank->GetWordsWnd();
  ASSERT_NE(words, nullptr);
  ASSERT_NE(words->GetEdit(), nullptr);
  PointAt(0, 0);
  Frame();
  const DWORD body = Dominant(Face(*words));
  const DWORD well = Dominant(Face(*words->GetEdit()));
  EXPECT_NE(well, body) << "the edit stands on the window's body";
  EXPECT_GE(Contrast(words->GetEdit()->m_dwTextColor | 0xFF000000, well), kReadableContrast);
  g_RestaurantData.Clear();
}

// The recruit window's advanced refresh button, rested on: its tip, wrapped to the tip's width,
// starts no line with a comma.
TEST_F(ReadableWindows, TheRecruitsAdvancedRefreshTipStartsNoLineWithAComma) {
  CRestaurantWnd* restaurant = nullptr;
  CControl* recruit = OpenRestaurantPage({2, {{552, 302}}, "CRestaurantEmployeeRecruit"}, restaurant);
  ASSERT_NE(recruit, nullptr);
  CCtrlButtonS* advanced = ButtonAt(*recruit, 350, 300);
  ASSERT_NE(advanced, nullptr);
  RestOn(advanced);
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.starts_with("，")) << "a line starts with a comma";
    joined += line;
  }
  EXPECT_EQ(joined, "更换列表中的员工，有较高概率出现高天赋厨师，每次消耗5点券");
  g_RestaurantData.Clear();
}

// The settings' stamina page, with the installation's item tip rules as the program loads them:
// the chef roast's tip, shown where the pointer rests on its picture, carries no duration line,
// for the roast lasts no set time.
TEST_F(ReadableWindows, TheChefRoastsTipShowsNoDuration) {
  constexpr int kSettingsButton = 6;
  g_TipsMgr.LoadFile("../data/help/item.pkt");
  auto* settings = OpenOwnPage<CRestaurantSetWnd>(kSettingsButton);
  ASSERT_NE(settings, nullptr);
  ClickOn(settings->GetTabs()->GetRadio(1));
  FrameWithPicturesLoaded();
  RestAt(settings->m_nScreenX + 50, settings->m_nScreenY + 160);
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "厨师烤肉");
  for (const std::string& line : lines) EXPECT_FALSE(GbkContains(line, "秒")) << "a duration line: " << line;
  g_TipsMgr.Clear();
  g_RestaurantData.Clear();
}

// The restaurant's level at the room's lower left, drawn in the kit's digit pictures (the
// kitchen's stars and the star chef's fame use the same), stands out from the digit's ground.
TEST_F(ReadableWindows, TheRestaurantsLevelDigitReads) {
  auto* restaurant = OpenOwnRestaurant(3);
  ASSERT_NE(restaurant, nullptr);
  PointAt(0, 0);
  Frame();
  constexpr int kDigitX = 34, kDigitY = 535;
  EXPECT_GE(DigitInkContrast(restaurant->m_nScreenX + kDigitX, restaurant->m_nScreenY + kDigitY), kReadableContrast);
  g_RestaurantData.Clear();
}

// A table's tip, shown where the pointer rests on each table of the room, writes its values in
// orange that stands out from what lies behind each letter: the tip's half-dark fill over the
// table's art.
TEST_F(ReadableWindows, TheRestaurantTablesTipsReadOverEveryTable) {
  auto* restaurant = OpenOwnRestaurant(1);
  ASSERT_NE(restaurant, nullptr);
  const DWORD value = CMultiLineTip::GetColor(restaurant_ui::kTipValue);
  int values = 0;
  for (int i = 0; i < CRestaurantWnd::kTableControls; ++i) {
    const CControl* table = restaurant->GetTableCtrl(i);
    ASSERT_NE(table, nullptr);
    SCOPED_TRACE("table control " + std::to_string(i));
    PointAt(table->m_nScreenX + table->m_nWidth / 2, table->m_nScreenY + table->m_nHeight - 4);
    PointAt(table->m_nScreenX + table->m_nWidth / 2, table->m_nScreenY + table->m_nHeight - 3);
    FrameNotingTexts();
    values += ExpectTextsOfColourRead(value);
  }
  EXPECT_GT(values, 0) << "no table showed a tip with values";
  g_RestaurantData.Clear();
}

// Each page of the restaurant over the dining room stands on its body out to its edges: a page
// takes its skin's size as the picture loads, padded to whole steps, and a skin drawn smaller
// lets the room show through a strip along the page's right or lower edge, under its close button.
TEST_F(ReadableWindows, TheRestaurantsPagesStandOnTheirBodiesToTheirEdges) {
  constexpr int kEdge = 4;
  std::vector<RestaurantPage> pages = RestaurantPages();
  pages.push_back({0, {}, "CRestaurantInfoWnd"});  // and the pages whose skins carry their titles
  pages.push_back({7, {}, "CRestaurantRankWnd"});
  for (const RestaurantPage& c : pages) {
    SCOPED_TRACE(c.window);
    CRestaurantWnd* restaurant = nullptr;
    CControl* page = OpenRestaurantPage(c, restaurant);
    ASSERT_NE(page, nullptr);
    // A window opened inside a page stands over that page's body, not over the room; the staff
    // page covers the room down to the bottom band and draws its skin inside, at (164, 10).
    if (page != restaurant->GetPage() || std::string_view(c.window) == "CRestaurantEmployeeManage") continue;
    const LONG right = page->m_nScreenX + page->m_nWidth;
    const LONG bottom = page->m_nScreenY + page->m_nHeight;
    const RECT edges[] = {{right - kEdge, page->m_nScreenY, right, bottom}, {page->m_nScreenX, bottom - kEdge, right, bottom}};
    PointAt(0, 0);
    page->SetShow(false);
    Frame();
    std::vector<Patch> behind;
    for (const RECT& edge : edges) behind.push_back(ReadPatch(graphic_->GetDevice(), edge));
    page->SetShow(true);
    Frame();
    for (std::size_t i = 0; i < std::size(edges); ++i) {
      const Patch shown = ReadPatch(graphic_->GetDevice(), edges[i]);
      std::size_t unchanged = 0;
      for (std::size_t p = 0; p < shown.pixels.size(); ++p) unchanged += shown.pixels[p] == behind[i].pixels[p] ? 1 : 0;
      EXPECT_LT(unchanged, shown.pixels.size() / 10) << (i == 0 ? "right" : "lower") << " edge: the room shows through";
    }
    g_RestaurantData.Clear();
  }
}

// The restaurant storage's back button, reached from the purchase page's storage button, shows a
// face of its own, not the newer mall's gift button's.
TEST_F(ReadableWindows, TheRestaurantStoragesBackButtonIsNotTheMallsGift) {
  constexpr int kPurchaseButton = 3;
  auto* restaurant = OpenOwnRestaurantPage(1, kPurchaseButton);
  ASSERT_NE(restaurant, nullptr);
  const std::vector<CCtrlRadioGroup*> tabs = Shown<CCtrlRadioGroup>(*restaurant->GetPage());
  ASSERT_FALSE(tabs.empty());
  ClickOn(tabs.front()->GetRadio(0));  // 原料, whose list has the storage button
  FrameWithPicturesLoaded();
  const CCtrlButtonS* toStorage = ButtonAt(*restaurant->GetPage(), 588, 40);
  ASSERT_NE(toStorage, nullptr) << restaurant->GetPage()->GetRuntimeClass()->m_lpszClassName;
  ClickOn(toStorage);
  FrameWithPicturesLoaded();
  CControl* storage = restaurant->GetPage();
  ASSERT_NE(storage, nullptr);
  ASSERT_STREQ(storage->GetRuntimeClass()->m_lpszClassName, "CRestaurantStorageWnd");
  const CCtrlButtonS* back = ButtonAt(*storage, 440, 40);
  ASSERT_NE(back, nullptr);
  PointAt(0, 0);
  Frame();
  const Patch backFace = Face(*back);
  g_RestaurantData.Clear();
  ReenterGameStage();
  auto* dialog = OpenBy<CCutPriceTradeWnd>(CCutPriceTradeWnd::kCmd);
  ASSERT_NE(dialog, nullptr);
  FrameWithPicturesLoaded();
  const CCtrlButtonS* gift = ButtonAt(*dialog, 120, 130);
  ASSERT_NE(gift, nullptr);
  PointAt(0, 0);
  Frame();
  EXPECT_FALSE(Face(*gift).pixels == backFace.pixels) << "the back button shows the gift button's face";
}

// The newer mall's purchase dialogs show buttons of their own, each with its caption, none of
// them the face of a restaurant kitchen's dish tab, and each takes the player's press: buy and
// cancel close the dialog, the second gift with no receiver keeps it open.
TEST_F(ReadableWindows, TheNewerMallsPurchaseDialogsShowTheirOwnButtons) {
  constexpr int kKitchenButton = 1;
  auto* restaurant = OpenOwnRestaurantPage(3, kKitchenButton);
  ASSERT_NE(restaurant, nullptr);
  PointAt(0, 0);
  Frame();
  std::vector<std::vector<DWORD>> dishTabs;
  for (CCtrlRadioGroup* tabs : Shown<CCtrlRadioGroup>(*restaurant->GetPage()))
    for (CCtrlButtonS* tab : Shown<CCtrlButtonS>(*tabs)) dishTabs.push_back(Face(*tab).pixels);
  ASSERT_FALSE(dishTabs.empty());
  g_RestaurantData.Clear();
  struct Case {
    int command;
    LPARAM mode;
    POINT at;
    const char* button;
    bool closes;
  };
  const Case cases[] = {
      {CShoppingMallTradeWnd::kCmd, 0, {45, 130}, "buy", true},
      {CShoppingMallTradeWnd::kCmd, 0, {170, 130}, "cancel", true},
      {CShoppingMallTradeWnd::kCmd, 1, {90, 160}, "second gift", false},
      {CShoppingMallTradeWnd::kCmd, 1, {210, 160}, "cancel", true},
      {CCutPriceTradeWnd::kCmd, 0, {190, 130}, "cancel", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ReenterGameStage();
    root_->Msg(c.command, 1, c.mode);
    FrameWithPicturesLoaded();
    const CTagClass* kind = CTagClass::FindType(c.command == CCutPriceTradeWnd::kCmd ? "CCutPriceTradeWnd" : "CShoppingMallTradeWnd");
    CControl* dialog = root_->GetSonCtrl(kind);
    ASSERT_NE(dialog, nullptr);
    const CCtrlButtonS* button = ButtonAt(*dialog, c.at.x, c.at.y);
    ASSERT_NE(button, nullptr);
    PointAt(0, 0);
    Frame();
    EXPECT_GT(InkIn(*button), 0) << "the button shows no caption";
    const std::vector<DWORD> face = Face(*button).pixels;
    EXPECT_TRUE(std::ranges::none_of(dishTabs, [&](const std::vector<DWORD>& tab) { return tab == face; }))
        << "the button shows a kitchen dish tab";
    ClickOn(button);
    Frame();
    EXPECT_EQ(root_->GetSonCtrl(kind) == nullptr, c.closes);
  }
}

// The 制造 window, opened as the pet's skill opens it, shows its four buttons (automatic
// crafting, compose, query, decompose) each with a caption of its own: no two look alike.
TEST_F(ReadableWindows, TheMakingWindowsFourButtonsEachReadTheirOwnCaption) {
  sweep::records::PetServiceOf<18>();
  FrameWithPicturesLoaded();
  CControl* window = root_->GetSonCtrl(CTagClass::FindType("CDirectComposeWnd"));
  ASSERT_NE(window, nullptr);
  PointAt(0, 0);
  Frame();
  const POINT places[] = {{18, 287}, {155, 287}, {18, 245}, {155, 245}};
  std::vector<std::vector<DWORD>> faces;
  for (const POINT& at : places) {
    SCOPED_TRACE(testing::Message() << "the button at " << at.x << ", " << at.y);
    const CCtrlButtonS* button = ButtonAt(*window, at.x, at.y);
    ASSERT_NE(button, nullptr);
    EXPECT_GT(InkIn(*button), 0) << "the button shows no caption";
    std::vector<DWORD> face = Face(*button).pixels;
    EXPECT_TRUE(std::ranges::none_of(faces, [&](const std::vector<DWORD>& other) { return other == face; }))
        << "it looks like another of the four";
    faces.push_back(std::move(face));
  }
}

// The crystal ball's ring in the own house, opened as the house opens it for the ball, writes
// its captions across buttons whose own word (the love board's fan wears them too) stands small
// at their top, clear of the caption.
TEST_F(ReadableWindows, TheCrystalBallsRingWritesEachCaptionClearOfItsButtonsOwnWord) {
  sweep::records::OwnHouseWith(datakit::house::kCrystal);
  FrameWithPicturesLoaded();
  auto* ring = OpenBy<CDoodadEntryWnd>(CDoodadEntryWnd::kId, 1, sweep::records::kPieceId);
  ASSERT_NE(ring, nullptr);
  for (int i = 0; i < 20; ++i) Frame();  // the fly-out is over
  const CCtrlButtonS* appraise = ring->GetButton(CDoodadEntryWnd::kAppraise);
  ASSERT_NE(appraise, nullptr);
  PointAt(appraise->m_nScreenX + appraise->m_nWidth / 2, appraise->m_nScreenY + appraise->m_nHeight / 2);
  FrameNotingTexts();
  for (const char* caption : {"家具鉴定", "  说明  "}) {
    const TextRecorder::Written* written = fonts_->Find(caption);
    ASSERT_NE(written, nullptr) << caption;
    EXPECT_FALSE(written->OverTextOfItsColour()) << caption << " is written over a caption of the button's own";
  }
  for (const int index : {CDoodadEntryWnd::kAppraise, CDoodadEntryWnd::kHelp}) {
    const CCtrlButtonS* button = ring->GetButton(index);
    ASSERT_NE(button, nullptr);
    const Patch face = Face(*button);
    int word = 0;
    for (int y = face.box.top + 2; y < face.box.top + 16; ++y)
      for (int x = face.box.left + 2; x < face.box.right - 2; ++x) word += face.At(x, y) == kCaptionInk ? 1 : 0;
    EXPECT_GT(word, 10) << index << ": the button's own word at its top";
  }
  sweep::records::LeaveHouse();
}

TEST_F(ReadableWindows, TheZoomedMapsNameStandsOutFromItsStrip) {
  g_pGameData->SetMapName("101");
  ASSERT_NE(OpenBy<CMiniZoomMapQ>(kCmdMiniZoomMapQ), nullptr);
  FrameWithPicturesLoaded();
  FrameNotingTexts();
  EXPECT_GE(ContrastOf("101 "), 2.5);
  g_pGameData->SetMapName("");
}

// The catalogue's contents keep the book's name, the completion and the list's headers readable
// on every page a link of the list turns to: a page's background stays on its own side of the book.
TEST_F(ReadableWindows, TheCataloguesContentsReadOnEveryPageItsLinksOpen) {
  struct Page {
    const char* link;     // the list's link that opens the page (the start of its text)
    const char* written;  // a text the page writes on its side of the book
  };
  const Page kPages[] = {{"田园", "田园系列介绍"}, {"使用家具卡片制作家具", "合成说明"}, {"帮助", "帮助正文"}};
  const CSeriesContentMgr unread = g_SeriesContentMgr;
  g_SeriesContentMgr.AutoLoadFile(CSeriesContentMgr::kPath);  // the book, as the program reads it at start-up
  auto* contents = OpenBy<CFurnitureContentWnd>(CFurnitureContentWnd::kId);
  ASSERT_NE(contents, nullptr);
  FrameWithPicturesLoaded();
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.link);
    const auto link = std::ranges::find_if(contents->m_linkTexts, [&](const CCtrlWindowS::CLinkText& entry) {
      return entry.text.starts_with(page.link);
    });
    ASSERT_NE(link, contents->m_linkTexts.end());
    ClickAt(contents->m_nScreenX + link->x + 2, contents->m_nScreenY + link->y + link->height / 2);
    FrameWithPicturesLoaded();
    PointAt(contents->m_nScreenX + contents->m_nWidth / 2, contents->m_nScreenY + 4);  // off the links
    FrameNotingTexts();
    for (const char* text : {"家具图册", "收集完成度: 0%", "家具制造", "系列", page.written})
      EXPECT_GE(ContrastOf(text), 2.5) << text;
  }
  g_SeriesContentMgr = unread;
}

// The fight banner, settled after its slide, plays its two side animations at the quarter points
// where each side writes its name, second line and job and level: every letter of those lines
// stands out from what lies behind it, animation frames included.
TEST_F(ReadableWindows, TheFightBannersSideLinesReadOverItsSideAnimations) {
  GetMagicShowControl().LoadDescFile("../data/magicfile.mag");  // the effects' table, as the program loads it
  const std::string sides = testserver::SquadEntry("Hero", 1, 30, 0) + testserver::SquadEntry("Ann", 1, 31, 1);
  g_pSelfData->m_pkMgr.ReadChallengerList(reinterpret_cast<const BYTE*>(sides.data()), sides.size(), 2, {}, 0);
  root_->Msg(871, 3, 0);
  ASSERT_NE(Find<CMatchChallengeWnds>(), nullptr);
  PointAt(799, 599);
  for (DWORD waited = 0; waited <= CMatchChallengeWnds::kSlideMs + CMatchChallengeWnds::kBounceMs; waited += 40) Frame();
  FrameWithPicturesLoaded();
  constexpr int kAnimationFrames = 4;
  for (int frame = 0; frame < kAnimationFrames; ++frame) {
    FrameNotingTexts();
    int lines = 0;
    for (const TextRecorder::Written& text : fonts_->written) {
      if (text.text.find("Hero") == std::string::npos && text.text.find("Ann") == std::string::npos &&
          text.text.find("等级:") == std::string::npos)
        continue;
      ++lines;
      EXPECT_GE(LeastLetterContrast(text), kReadableContrast) << "\"" << text.text << "\" at " << text.after.box.left
                                                                << "," << text.after.box.top;
    }
    EXPECT_GE(lines, 4) << "the sides' names and levels are not written";
  }
  CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

// The experience a kill brings, as the world reports it, is a system line: the docked chat
// writes it in its system tab, chosen by pointer, in the system colour on the chat's ground.
TEST_F(ReadableWindows, TheExperienceLineReadsInTheDockedChatsSystemTab) {
  auto* chat = OpenBy<CMessageWndS>(822, 0);  // as the panel's chat button opens it
  ASSERT_NE(chat, nullptr);
  constexpr int kSystemTab = 5;
  const CCtrlRadioGroup* tabs = chat->GetTabs();
  ASSERT_NE(tabs, nullptr);
  Handle(44, {}, 20, 20, 0);  // the new experience, 20, and the gain, 20
  ClickAt(chat->m_nScreenX + chat->TabLeft(kSystemTab) + 6, tabs->m_nScreenY + 6);
  FrameWithPicturesLoaded();
  ASSERT_EQ(chat->GetCurrentTab(), kSystemTab);
  FrameNotingTexts();
  EXPECT_NE(fonts_->Find("20经验值增加"), nullptr) << "the system tab does not write the experience line";
  EXPECT_GE(ContrastOf("20经验值增加"), kReadableContrast);
}

// The guild, friend and party invitation lists draw how many names they take, centred on a
// point of the row at y 95, after the skin's caption ("人数上限", "上限"): the caption ends a few
// columns before the number's first digit, so "上限10" does not run together into "上限|□".
TEST_F(ReadableWindows, TheInvitationListsCaptionEndsBeforeItsNumber) {
  constexpr int kDigitWidth = 10;
  constexpr int kRowTop = 95;
  constexpr int kGap = 3;
  const struct {
    int kind;
    int centre;
    int digits;
  } lists[] = {{CNameListWndQ::kGuild, 68, 2}, {CNameListWndQ::kFriend, 53, 2}, {CNameListWndQ::kTeam, 68, 1}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.kind);
    root_->Msg(CNameListWndQ::kCommand, 0, list.kind);
    FrameWithPicturesLoaded();
    auto* window = Find<CNameListWndQ>();
    ASSERT_NE(window, nullptr);
    const auto inked = [&](int from, int to) {
      int count = 0;
      for (int y = kRowTop; y < kRowTop + 16; ++y)
        for (int x = from; x < to; ++x) count += Pixel(window->m_nScreenX + x, window->m_nScreenY + y) == kCaptionInk;
      return count;
    };
    const int first = list.centre - list.digits * kDigitWidth / 2;
    EXPECT_GT(inked(first, first + list.digits * kDigitWidth), 0) << "the number";
    EXPECT_EQ(inked(first - kGap, first), 0) << "a gap before the number";
    EXPECT_GT(inked(0, first - kGap), 0) << "the caption";
    root_->Msg(CNameListWndQ::kCommand, 0, 5);
    Frame();
  }
}

}  // namespace
}  // namespace readable
