// The bottom panel: its two layouts, the menu and side buttons, the typed line turned into its
// request, the commands other windows send it, and the panel drawn.
#include <cstring>
#include <vector>

#include "HudFixture.h"
#include "Skins.h"
#include "core/Process.h"
#include "core/Settings.h"
#include "gamedata/MagicDataMgr.h"
#include "hud/AccelWndQ.h"
#include "hud/GamePanelWndQ.h"
#include "items/CtrlSkillButton.h"
#include "mainwnd/MainWnd.h"
#include "platform/Win32.h"
#include "support/HookOverride.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/PanelEdit.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace hudtest {
namespace {

using datakit::skins::kMenuButtonFaces;
using rendertest::Expand4444;
using rendertest::Near;

// A main window that records the window messages it gets.
std::vector<UINT> g_mainWindowMessages;
// Runs a real panel under a test root and reads its effects from the commands the root records,
// the requests and alerts the fixture collects, the messages reaching a stand-by main window, and
// the pixels drawn. Open builds the panel, Click and Send act as the player, and Msg delivers what
// other windows would send. SetUp must have made the main window, the chat columns and the
// character before a panel is opened, because the expected values lean on them. The window
// procedure keeps only messages from 1024 (WM_USER) up, so ordinary system messages don't disturb
// the comparison.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= 1024) g_mainWindowMessages.push_back(message);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class GamePanel : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &RecordingProc;
    wndClass.lpszClassName = "PanelMainWindow";
    // The class name stays registered for the life of the process, so in later tests this call
    // fails and the first registration, with the same procedure, goes on serving.
    RegisterClassA(&wndClass);
    mainWindow_ = CreateWindowExA(0, "PanelMainWindow", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    g_hMainWnd = mainWindow_;
    g_mainWindowMessages.clear();
    // The chat needs its columns before a line can be added to it; the private line test reads its
    // echo from there.
    client_->m_talkMgr.InitTalkCols(400);
    // Tests rely on these values: the id 4242 comes back in the composing request and the name
    // "Hero" in the echoed private line.
    CharacterRecord& record = self_->m_character.m_record;
    record.id = 4242;
    record.level = 30;
    record.money = 5000;
    std::strcpy(record.texts.name, "Hero");
  }
  void TearDown() override {
    // The panel goes with the root while the main window still exists. The global handle is
    // cleared before the window is destroyed, so it never names a dead window.
    root_.reset();
    g_hMainWnd = nullptr;
    DestroyWindow(mainWindow_);
    // The window state is static and would carry over, so it is put back for the next test.
    CGamePanelWndQ::s_classState = WindowClassState{0, 0, 1, true, 0, 0};
    HudTest::TearDown();
  }
  // The root gets the panel before Create is called on it. The check is an EXPECT because an
  // ASSERT can't be used in a function that returns a value.
  CGamePanelWndQ* Open() {
    auto* panel = new CGamePanelWndQ;
    root_->AddControl(panel, -1);
    EXPECT_TRUE(panel->Create(root_.get(), 0));
    return panel;
  }
  // A button of the panel clicked by pointer through the root, as the player sees it drawn.
  void Click(CControl* button) {
    DrawFrame();
    root_->ClickOn(button);
  }
  // The line typed and Enter pressed.
  void Send(CGamePanelWndQ* panel, const char* line) {
    // The text is set directly, without key presses, and then the notice is sent that the edit
    // gives on Enter.
    panel->GetEdit()->SetText(line);
    panel->Msg(kNtEditEnter, 0, CtrlParam(panel->GetEdit()));
  }
  // The kit's face colour of a menu button's picture.
  static WORD Face(CGamePanelWndQ* panel, int button) {
    // The picture numbers of the narrow layout lie above those of the wide one. Taking off the
    // start of the button's own range gives its place in the one table of face colours.
    const int type = panel->GetMenuButton(button)->m_nButtonType;
    return kMenuButtonFaces[type - (type >= datakit::skins::kNarrowMenuButtons ? datakit::skins::kNarrowMenuButtons
                                                                               : datakit::skins::kWideMenuButtons)];
  }
  // Gives null unless exactly one request went out and it was a chat line, so one null check in a
  // test covers both. The pointer leads into requests_ and is dead once that is cleared.
  const Request* Only3030() const {
    return requests_.size() == 1 && requests_[0].header.id == 3030 ? &requests_[0] : nullptr;
  }

  HWND mainWindow_ = nullptr;
};

TEST_F(GamePanel, NarrowLayoutPlacesEditButtonsAndTheWindowAtTheBottom) {
  CGamePanelWndQ* panel = Open();
  const int height = datakit::skins::kNarrowPanelHeight;
  EXPECT_EQ(panel->GetPanelHeight(), height);
  // The window is 38 pixels taller than the panel picture, and its top is placed so that both
  // together end at the screen's lower edge, 600.
  EXPECT_EQ(panel->m_nHeight, height + 38);
  EXPECT_EQ(panel->m_nX, 0);
  EXPECT_EQ(panel->m_nY, 600 - 38 - height);
  CPanelEdit* edit = panel->GetEdit();
  EXPECT_EQ(edit->m_nX, 26);
  EXPECT_EQ(edit->m_nY, 43);
  EXPECT_EQ(edit->m_nWidth, 358);
  EXPECT_EQ(edit->GetMaxLen(), 100);
  EXPECT_FALSE(panel->IsEditFocus());
  EXPECT_EQ(panel->GetEmoticonButton()->m_nX, 388);
  EXPECT_STREQ(panel->GetEmoticonButton()->GetTips(), "IQ表情库");
  EXPECT_EQ(panel->GetChatListButton()->m_nX, 3);
  EXPECT_STREQ(panel->GetChatListButton()->GetTips(), "聊天名单");
  const char* captions[] = {"人物", "包裹", "合成", "小屋", "伙伴", "组队", "交易", "任务", "技能", "设置"};
  for (int i = 0; i < CGamePanelWndQ::kMenuButtons; ++i) {
    CCtrlButtonS* button = panel->GetMenuButton(i);
    // Ten buttons of 38 pixels from 415 end at 795, just inside the 800-pixel screen.
    EXPECT_EQ(button->m_nX, 415 + 38 * i) << i;
    EXPECT_EQ(button->m_nY, 0) << i;
    // The picture types don't follow the button order: buttons 0 to 9 have 16, 17, 18, 21, 19, 20,
    // 22, 23, 24 and 25. The 10 added at the end is the distance from the wide layout's types,
    // where button 0 has 6.
    EXPECT_EQ(button->m_nButtonType, (i == 3 ? 11 : i == 4 ? 9 : i == 5 ? 10 : i < 3 ? 6 + i : 12 + i - 6) + 10) << i;
    EXPECT_STREQ(button->GetText(), captions[i]);
  }
  EXPECT_STREQ(panel->GetMenuButton(9)->GetTips(), "系统功能F11");
  EXPECT_EQ(panel->GetMenuButton(0)->m_nNewbieAim, 8);
  EXPECT_EQ(panel->GetMenuButton(3)->m_nHomeGuideAim, 3);
  // A menu button can stay locked until a newbie step, 47 for this one; the settings button below
  // has 0.
  EXPECT_EQ(panel->GetMenuButton(3)->m_nNewbieUnlock, 47);
  EXPECT_EQ(panel->GetMenuButton(9)->m_nNewbieUnlock, 0);
}

TEST_F(GamePanel, WideLayoutUsesTheLargerOffsetsAndSkin) {
  // The old texture manager goes before the screen is made anew at the larger size. The global
  // must point at the new manager, and the root must have the new size, before the panel is
  // opened, because the panel takes its layout from them.
  textures_.reset();
  Create(1024, 768);
  textures_ = std::make_unique<CTexManage>();
  g_pTexManage = textures_.get();
  root_ = std::make_unique<uitest::TestRoot>(1024, 768);
  CGamePanelWndQ* panel = Open();
  EXPECT_EQ(panel->m_nWidth, 1024);
  EXPECT_EQ(panel->m_nY, 768 - 45 - datakit::skins::kWidePanelHeight);
  EXPECT_EQ(panel->GetEdit()->m_nY, 50);
  EXPECT_EQ(panel->GetEdit()->m_nWidth, 463);
  EXPECT_EQ(panel->GetEmoticonButton()->m_nX, 491);
  // With 50 pixels a button the last one starts at 970 and ends at 1020, inside the 1024-pixel
  // screen.
  EXPECT_EQ(panel->GetMenuButton(9)->m_nX, 520 + 50 * 9);
  EXPECT_EQ(panel->GetMenuButton(0)->m_nButtonType, 6);
  DrawFrame();
  // The face colour has 4 bits per channel and is widened to a screen colour first; Near allows
  // for the rounding.
  EXPECT_TRUE(Near(Pixel(520 + 4, 768 - 93 + 4), Expand4444(Face(panel, 0))));
}

// Creation asks for the shortcut bar and the external chat window of the stored choice.
TEST_F(GamePanel, CreationOpensTheBarAndTheChosenChatWindow) {
  struct Case {
    const char* setting;
    bool extraChat;
    int word;  // 0: no 857
  };
  // Only "yes" gives the word 2. "no" and an unknown word such as "maybe" both give 1, and with
  // status 6 off no chat window is asked for, whatever the setting says.
  const Case cases[] = {{"yes", true, 2}, {"no", true, 1}, {"maybe", true, 1}, {"yes", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SetConfigString(ConfigKey::ExtraStandAlone, c.setting);
    self_->m_helper.SetStatus(6, c.extraChat);
    // The commands of the panel opened in the case before would otherwise be found first.
    root_->commands.clear();
    CGamePanelWndQ* panel = Open();
    const auto* bar = FindCommand(804);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->first, 1);
    EXPECT_EQ(bar->second, CtrlParam(panel));
    const auto* chat = FindCommand(857);
    // A missing command counts as 0, which is how the last case expresses that none may be sent.
    EXPECT_EQ(chat != nullptr ? chat->first : 0, c.word);
    std::vector<WPARAM> chatPosts;
    // The hook is replaced only after the panel is open, so the list holds just what its removal
    // posts.
    HookOverride<void(WPARAM, LPARAM)> post(GetStandAloneChatHooks().post,
                                            [&](WPARAM word, LPARAM) { chatPosts.push_back(word); });
    // RemoveControl takes the address of a CControl pointer, so the panel is passed through a
    // variable of that type.
    CControl* gone = panel;
    root_->RemoveControl(&gone);
    // The stand-alone chat window is asked to close, by a posted message.
    EXPECT_EQ(chatPosts, c.extraChat ? std::vector<WPARAM>{0} : std::vector<WPARAM>{});
  }
  // The setting is global and was changed by the cases, so it is set to "yes" for the tests that
  // follow.
  SetConfigString(ConfigKey::ExtraStandAlone, "yes");
}

TEST_F(GamePanel, MenuAndSideButtonsSendTheirCommands) {
  CGamePanelWndQ* panel = Open();
  struct Case {
    int button;
    std::vector<int> ids;
    std::vector<int> words;
  };
  // Buttons 2 and 3 are left out because they send no plain command; they are checked further
  // down. Button 4 sends two commands, and both their order and their words count.
  const Case cases[] = {{0, {4394}, {2}}, {1, {4380}, {2}},        {4, {806, 3629}, {1, 2}}, {5, {809}, {1}},
                        {6, {828}, {1}},  {7, {821}, {1}},         {8, {773}, {1}},          {9, {815}, {1}}};
  for (const Case& c : cases) {
    root_->commands.clear();
    Click(panel->GetMenuButton(c.button));
    std::vector<int> words;
    for (const auto& command : root_->commands) words.push_back(command.first);
    EXPECT_EQ(CommandIds(), c.ids) << c.button;
    EXPECT_EQ(words, c.words) << c.button;
  }
  root_->commands.clear();
  Click(panel->GetEmoticonButton());
  Click(panel->GetChatListButton());
  ASSERT_EQ(CommandIds(), (std::vector<int>{812, 833}));
  // The emoticon command carries the panel as its parameter, which lets the receiver know who
  // asked.
  EXPECT_EQ(root_->commands[0].second, CtrlParam(panel));
  EXPECT_EQ(root_->commands[1].first, 1);
  // Up to here all clicks stayed inside the client; composing, next, is the first to ask the
  // server.
  EXPECT_TRUE(requests_.empty());

  // Composing asks the server for pet skill 18 of the own character (the pet-skill table, which
  // does not know it, allows it); the house is not ready.
  Click(panel->GetMenuButton(2));
  ASSERT_EQ(RequestIds(), std::vector<int>{1299});
  // The value is the own character's id from SetUp.
  EXPECT_EQ(requests_[0].header.value, 4242);
  EXPECT_EQ(requests_[0].header.at6, 1);
  EXPECT_EQ(requests_[0].header.at8, 18);
  Click(panel->GetMenuButton(3));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"小屋功能即将推出，敬请期待"});
  // A click without a sender does nothing.
  EXPECT_FALSE(panel->Msg(kNtClicked, 0, 0));
}

TEST_F(GamePanel, QuestHintIsShownUntilTheQuestButtonIsClicked) {
  // The arrow's pictures are loaded beforehand so that the first frame after the hint can already
  // show them.
  Preload({4460, 4461, 4462, 4463, 4464, 4465, 4466, 4467, 4468, 4469, 4470});
  CGamePanelWndQ* panel = Open();
  DrawFrame();
  CCtrlButtonS* quest = panel->GetMenuButton(CGamePanelWndQ::kQuestButton);
  const int arrowX = quest->m_nScreenX + 8;
  const int arrowTop = quest->m_nScreenY + quest->m_nHeight - 14;
  // The area above the button may already differ from the background, so its count is taken before
  // the hint and the arrow is judged by the increase.
  const int before = Changed(arrowX - 40, arrowTop - 80, arrowX + 40, arrowTop - 4);
  panel->Msg(CGamePanelWndQ::kCmdQuestHint, 0, 0);
  DrawFrame();
  EXPECT_GT(Changed(arrowX - 40, arrowTop - 80, arrowX + 40, arrowTop - 4), before + 100) << "the arrow tip";
  root_->commands.clear();
  Click(quest);
  Click(quest);
  ASSERT_EQ(CommandIds(), (std::vector<int>{821, 821}));
  // The first click carries 100 because the hint was showing, and it uses the hint up; the second
  // sends the usual 1.
  EXPECT_EQ(root_->commands[0].first, 100);
  EXPECT_EQ(root_->commands[1].first, 1);
  EXPECT_FALSE(panel->HasQuestHint());
}

TEST_F(GamePanel, TypedLinesGoOutAsChatRequests) {
  CGamePanelWndQ* panel = Open();
  struct Case {
    int channel;
    const char* typed;
    std::string body;  // empty: nothing sent
    WORD at6;
  };
  // Channel 2 puts "!!" in front, and a line typed with "!!" on channel 12 goes out unchanged. On
  // that channel 玫瑰 gets a "~", while "a#rb" gets no prefix but has its "#" doubled. "@who" is
  // passed to the server and "@fps" is not. A line starting with "/" carries 0 in at6 where the
  // others carry 100, and a line of spaces is dropped.
  const Case cases[] = {
      {2, "大家好", "!!大家好", 100},
      {12, "!!大家好", "!!大家好", 100},
      {12, "玫瑰", "~玫瑰", 100},
      {12, "@fps", "", 0},
      {12, "@who", "@who", 100},
      {12, "/张三 你好", "/张三 你好", 0},
      {12, "a#rb", "a##rb", 100},
      {12, "   ", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    requests_.clear();
    panel->Msg(CGamePanelWndQ::kCmdSetChannel, static_cast<WPARAM>(c.channel), 0);
    Send(panel, c.typed);
    if (c.body.empty()) {
      EXPECT_TRUE(requests_.empty());
    } else {
      const Request* sent = Only3030();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->body, c.body);
      EXPECT_EQ(sent->header.at6, c.at6);
    }
    // The edit is emptied in every case, also when nothing was sent.
    EXPECT_STREQ(panel->GetEdit()->GetText(), "");
  }
  // Over all eight lines the main window got a single message, so no other line was taken for a
  // local command.
  EXPECT_EQ(g_mainWindowMessages, std::vector<UINT>{1076});
  // The private line was echoed into the own chat and its partner remembered.
  const CTalkMsg* main = client_->m_talkMgr.GetTalk(0);
  bool echoed = false;
  for (int i = 0; i < main->GetCount(); ++i) echoed |= std::strstr(main->GetLine(i)->text, "Hero => 张三") != nullptr;
  EXPECT_TRUE(echoed);
  // The name is kept without the "/" and the message behind it, and the history is what the next
  // step on channel 3 draws on.
  ASSERT_EQ(self_->m_nameHistories[1].GetCount(), 1);
  EXPECT_STREQ(self_->m_nameHistories[1].GetName(0), "张三");
  // The remembered partner gets the private prefix on channel 3.
  requests_.clear();
  // Channel 3 names no partner itself: the prefix comes from the last one remembered, so this must
  // follow the private line above.
  panel->Msg(CGamePanelWndQ::kCmdSetChannel, 3, 0);
  Send(panel, "再见");
  ASSERT_NE(Only3030(), nullptr);
  EXPECT_EQ(requests_[0].body, "/张三 再见");
}

TEST_F(GamePanel, AdvertsNeedLevelAndMoney) {
  CGamePanelWndQ* panel = Open();
  // Status 0 lets adverts through at all. It is on for the two level checks, so only the level
  // decides there; the money stays at SetUp's 5000.
  self_->m_helper.SetStatus(0, true);
  self_->m_character.m_record.level = 19;
  Send(panel, "&卖剑");
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"如果不足20级不能发布商业广告"});
  EXPECT_STREQ(panel->GetEdit()->GetText(), "");
  // 20 is the lowest level allowed; 19 above was refused with an alert, and its line was still
  // cleared from the edit.
  self_->m_character.m_record.level = 20;
  Send(panel, "&卖剑");
  ASSERT_NE(Only3030(), nullptr);
  requests_.clear();
  self_->m_helper.SetStatus(0, false);
  Send(panel, "&卖剑");
  EXPECT_TRUE(requests_.empty());
  // With the status off the advert vanishes silently, unlike the refusal by level.
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(GamePanel, PrivateLineCommandPutsTheTargetInFront) {
  CGamePanelWndQ* panel = Open();
  client_->m_talkMgr.SetPrivateName("李四");
  struct Case {
    int channel;
    const char* typed;
    WPARAM messenger;
    const char* result;
  };
  // A target already typed is replaced and its message kept; "/张三" without a message leaves just
  // the new name and a space. On channel 3 a first word followed by a space counts as the target
  // even without "/", so 张三 goes, while "你好" has no space and is kept as the message. The
  // messenger word turns the leading "/" into "$".
  const Case cases[] = {{12, "你好", 0, "/李四 你好"},
                        {12, "/张三 你好", 0, "/李四 你好"},
                        {12, "/张三", 0, "/李四 "},
                        {3, "张三 你好", 1, "$李四 你好"},
                        {3, "你好", 0, "/李四 你好"}};
  for (const Case& c : cases) {
    panel->Msg(CGamePanelWndQ::kCmdSetChannel, static_cast<WPARAM>(c.channel), 0);
    panel->GetEdit()->SetText(c.typed);
    panel->Msg(CGamePanelWndQ::kCmdPrivateLine, c.messenger, 0);
    EXPECT_STREQ(panel->GetEdit()->GetText(), c.result) << c.typed;
    // The command also gives the edit the focus, so the player can go on typing at once.
    EXPECT_TRUE(panel->IsEditFocus());
  }
}

// Emoticon codes go out as codes; a '#' the player types goes out as text.
TEST_F(GamePanel, EmoticonCodesStayCodesAndTypedHashesAreEscaped) {
  CGamePanelWndQ* panel = Open();
  panel->GetEdit()->SetText("a#b");
  panel->Msg(CGamePanelWndQ::kCmdInsertCode, 0, reinterpret_cast<LPARAM>("#12"));
  WPARAM shortCode = 0;
  // The short code travels inside the parameter itself, its two characters in the low bytes. The
  // variable starts at 0, so the bytes behind them end the text.
  std::memcpy(&shortCode, "#5", 2);
  panel->Msg(CGamePanelWndQ::kCmdInsertShortCode, shortCode, 0);
  EXPECT_TRUE(panel->IsEditFocus());
  // Enter works without a sender, while a click without one is ignored.
  panel->Msg(kNtEditEnter, 0, 0);
  ASSERT_NE(Only3030(), nullptr);
  // Only the "#" set as text is doubled. The two inserted codes keep their single "#", so the edit
  // must remember which is which.
  EXPECT_EQ(requests_[0].body, "a##b#12#5");
  panel->Msg(CGamePanelWndQ::kCmdReplaceText, 0, reinterpret_cast<LPARAM>("新的"));
  EXPECT_STREQ(panel->GetEdit()->GetText(), "新的");
  // A null text is ignored and leaves the line as it was.
  panel->Msg(CGamePanelWndQ::kCmdReplaceText, 0, 0);
  EXPECT_STREQ(panel->GetEdit()->GetText(), "新的");
}

TEST_F(GamePanel, LitButtonsGuideStepsAndKeys) {
  CGamePanelWndQ* panel = Open();
  // The number is not the button's index: 13 lights button 3.
  panel->Msg(CGamePanelWndQ::kCmdLightButton, 13, 0);
  CCtrlButtonS* house = panel->GetMenuButton(3);
  EXPECT_EQ(house->m_bAlwaysHighlight, 1);
  DrawFrame();
  const int x = house->m_nScreenX + 4;
  const int y = house->m_nScreenY + 4;
  // The hover look is the normal face with three of its 4-bit channels raised by 1, 2 and 2. A lit
  // button uses the same look, so one colour serves both checks.
  const DWORD hoverLook = Expand4444(static_cast<WORD>(Face(panel, 3) + 0x0122));
  const DWORD normalLook = Expand4444(Face(panel, 3));
  EXPECT_TRUE(Near(Pixel(x, y), hoverLook)) << "lit";
  // The click puts the light out; the button keeps the hover look while the pointer rests on it
  // and takes its normal look in the first frame after the pointer has left it, wherever to.
  Click(house);
  EXPECT_EQ(house->m_bAlwaysHighlight, 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"小屋功能即将推出，敬请期待"});
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(x, y), hoverLook)) << "under the pointer";
  const CControl* neighbour = panel->GetMenuButton(4);
  const POINT away[] = {{400, 200}, {neighbour->m_nScreenX + 4, neighbour->m_nScreenY + 4}};
  for (const POINT& to : away) {
    // The pointer returns to the button before each move away, so both ways of leaving, to the
    // open world and to the next button, start from a hovered button.
    root_->Pointer(house->m_nScreenX + house->m_nWidth / 2, house->m_nScreenY + house->m_nHeight / 2);
    root_->Pointer(to.x, to.y);
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(x, y), normalLook)) << "pointer left for " << to.x << "," << to.y;
  }

  // The steps come in rising order and button 1 ends with the last, 38. The step 5 sent afterwards
  // must not take it back.
  for (const int step : {4, 5, 16, 38}) panel->Msg(CGamePanelWndQ::kCmdGuideStep, static_cast<WPARAM>(step), 0);
  EXPECT_EQ(panel->GetMenuButton(1)->m_nNewbieAim, 38);
  panel->Msg(CGamePanelWndQ::kCmdGuideStep, 5, 0);
  EXPECT_EQ(panel->GetMenuButton(1)->m_nNewbieAim, 38);

  // The panel takes the paging and arrow keys for itself and lets a letter pass on to others.
  for (const BYTE key : {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN}) EXPECT_TRUE(panel->OnKeyDown(0, key)) << int(key);
  EXPECT_FALSE(panel->OnKeyDown(0, 'A'));
}

TEST_F(GamePanel, DrawsTheStripButtonsAndTheEditRow) {
  CGamePanelWndQ* panel = Open();
  DrawFrame();
  const int top = panel->m_nY;
  for (int i = 0; i < CGamePanelWndQ::kMenuButtons; ++i)
    EXPECT_TRUE(Near(Pixel(415 + 38 * i + 4, top + 4), Expand4444(Face(panel, i)))) << i;
  // The window covers this point, but its picture is see-through here.
  EXPECT_EQ(Pixel(200, top + 10), rendertest::kBackground) << "the world shows through the corner";
  EXPECT_EQ(Pixel(200, top + 48), rendertest::kBackground) << "the idle edit row";
  // The edit row is drawn only while the edit has the focus, so the same pixel is read before and
  // after the command.
  panel->Msg(CGamePanelWndQ::kCmdFocusEdit, 0, 0);
  DrawFrame();
  EXPECT_NE(Pixel(200, top + 48), rendertest::kBackground) << "the edit row while chatting";
  EXPECT_GT(Changed(388, top + 43, 404, top + 59), 100) << "the emoticon button";
  EXPECT_TRUE(panel->IsMouseOnChatListButton() == false);
  // The chat list button starts at x 3, so the pointer at 10 is on it.
  root_->Pointer(10, top + 50);
  EXPECT_TRUE(panel->IsMouseOnChatListButton());
}

TEST_F(GamePanel, DrawValueCentresDigitsAndSkipsNegatives) {
  Preload({3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109, 3110, 3111, 3112, 3113, 3114, 3115, 3116, 3117, 3118,
           3119, 3120});
  DrawFrame();
  // The x given is the middle of the number: the four digits of 2048 spread to both sides of 200
  // and stay between 180 and 221.
  CGamePanelWndQ::DrawValue(200, 100, 2048, false);
  EXPECT_EQ(Changed(150, 100, 180, 116), 0);
  EXPECT_GT(Changed(180, 100, 200, 116), 10) << "digits left of the centre";
  EXPECT_GT(Changed(200, 100, 220, 116), 10) << "and right of it";
  EXPECT_EQ(Changed(221, 100, 260, 116), 0);
  // Zero must still show one digit, centred on 400, rather than nothing.
  CGamePanelWndQ::DrawValue(400, 300, 0, true);
  EXPECT_GT(Changed(392, 300, 408, 316), 10) << "a zero is one digit";
  // A negative value draws nothing at all, not even a sign.
  CGamePanelWndQ::DrawValue(400, 400, -5, true);
  EXPECT_EQ(Changed(350, 400, 450, 416), 0);
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

// The panel as the player sees it while chatting: a lit menu button, the quest hint and a
// typed line, with the shortcut bar on its first skill page (two skills on keys 1 and 3).
TEST_F(GamePanel, ChattingPanelPicture) {
  Preload({4460, 4461, 4462, 4463, 4464, 4465, 4466, 4467, 4468, 4469, 4470});
  MagicAbilityRecord skills[2] = {};
  skills[0].id = 2;
  skills[1].id = 37;
  for (MagicAbilityRecord& skill : skills) skill.kind = 1;
  // The table is handed over as raw bytes with its size, so the two records must be complete
  // before this call.
  GetMagicDataMgr().SetAbilities(reinterpret_cast<const BYTE*>(skills), sizeof skills);
  // Each number holds two magics, the low word first: 0x0002 is 2 and 0x0025 is 37.
  const DWORD keys[4] = {0x00250002u, 0, 0, 0};  // key 1 magic 2, key 3 magic 37
  self_->m_character.SetSkillKeys(keys);
  CGamePanelWndQ* panel = Open();  // it asks the root for the bar (this root passes the command on)
  auto* bar = new CAccelWndQ;
  root_->AddControl(bar, -1);
  ASSERT_TRUE(bar->Create(root_.get(), 1));
  const int skinTexture = CCtrlWindowS::SkinTextureNumber(CAccelWndQ::LayoutFor(800).skin);
  // The bar's skin takes two pictures in a row, and the icons of both skills are loaded as well,
  // so that none is missing from the frames below.
  Preload({skinTexture, skinTexture + 1, CCtrlSkillButton::GetMagicTexIndex(2), CCtrlSkillButton::GetMagicTexIndex(37)});
  panel->Msg(CGamePanelWndQ::kCmdLightButton, 1, 0);
  panel->Msg(CGamePanelWndQ::kCmdQuestHint, 0, 0);
  panel->Msg(CGamePanelWndQ::kCmdFocusEdit, 0, 0);
  panel->GetEdit()->InsertStr("!!大家好");
  DrawFrame();  // the skill icons are asked for in this frame and drawn in the next
  DrawFrame();
  // Here the number 1 lit button 1, which shows the same raised colour as a hovered button.
  EXPECT_TRUE(Near(Pixel(415 + 38 + 4, panel->m_nY + 4), Expand4444(static_cast<WORD>(Face(panel, 1) + 0x0122))));
  EXPECT_GT(Changed(26, panel->m_nY + 43, 120, panel->m_nY + 57), 200) << "the typed line";
  ASSERT_NE(bar->GetSkillButton(0), nullptr);
  EXPECT_EQ(bar->GetSkillButton(0)->BackgroundTexture(), CCtrlSkillButton::GetMagicTexIndex(2));
  // Index 2 is key 3, since the bar counts its buttons from 0.
  EXPECT_EQ(bar->GetSkillButton(2)->BackgroundTexture(), CCtrlSkillButton::GetMagicTexIndex(37));
  const CControl* first = bar->GetSkillButton(0);
  EXPECT_GT(Changed(first->m_nScreenX + 4, first->m_nScreenY + 4, first->m_nScreenX + 28, first->m_nScreenY + 28), 300)
      << "the bar's first skill";
  // The skill table is global, so it is emptied for the tests that follow, and the bar's static
  // window state is put back for the same reason.
  GetMagicDataMgr().ShutDown();
  CAccelWndQ::s_classState = WindowClassState{-1, 195, 40, true, 0, 0};
}

}  // namespace
}  // namespace hudtest
