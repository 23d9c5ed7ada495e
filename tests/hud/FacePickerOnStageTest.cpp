// The chat's emote picker under the player's pointer on the game stage, opened by the panel's
// emoticon button where the root opens it: an icon cell clicked sends its code, an emotion
// above the player's level opens no key menu, a timed emoticon is picked only while the
// server's block list names it, and an emote command clicked goes to the panel.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "hud/FaceWndQ.h"
#include "hud/GamePanelWndQ.h"
#include "platform/Encoding.h"
#include "support/GameStageRig.h"
#include "support/OpenMenu.h"
#include "ui/ButtonS.h"
#include "ui/MenuWndQ.h"
#include "ui/RadioGroup.h"
#include "world/Character.h"

namespace {

class FacePickerOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_pClientData->m_emoteMgr.LoadFile("../data/help/emotion.xml");  // as the start-up loads it
    Frame();
  }
  void TearDown() override {
    g_pGameData->GetConfig().SetControlColor(kKindWindowS, -1);
    GameStageRig::TearDown();
  }
  CGamePanelWndQ* Panel() const { return dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd); }
  // The picker the panel's emoticon button opens, turned to a page by its tab.
  CFaceWndQ* OpenPicker(int page = CFaceWndQ::kIcons) {
    CGamePanelWndQ* panel = Panel();
    if (panel == nullptr) {
      ADD_FAILURE() << "no panel on the stage";
      return nullptr;
    }
    if (root_->m_pFaceWnd == nullptr) ClickOn(panel->GetEmoticonButton());
    Frame();
    auto* face = dynamic_cast<CFaceWndQ*>(root_->m_pFaceWnd);
    EXPECT_TRUE(AwayFromTheCorner(face));
    if (face == nullptr) return nullptr;
    CCtrlRadioGroup* tabs = nullptr;
    for (CControl* child = face->m_pFirstChild; child != nullptr && tabs == nullptr; child = child->m_pNext)
      tabs = dynamic_cast<CCtrlRadioGroup*>(child);
    EXPECT_NE(tabs, nullptr);
    if (tabs != nullptr && page != face->m_nCurPage) {
      ClickOn(tabs->GetRadio(page));
      Frame();
    }
    EXPECT_EQ(face->m_nCurPage, page);
    return face;
  }
  // The body of the server's block list (1072) with one block and its seconds.
  static std::string BlockList(WORD block, DWORD seconds) {
    return std::string(reinterpret_cast<const char*>(&block), 2) + std::string(reinterpret_cast<const char*>(&seconds), 4);
  }
};

// The panel's emoticon button opens the picker and a second press closes it; a third opens it again.
TEST_F(FacePickerOnStage, TheEmoticonButtonOpensThePickerAndASecondPressClosesIt) {
  ASSERT_NE(OpenPicker(), nullptr);
  ClickOn(Panel()->GetEmoticonButton());
  Frame();
  EXPECT_EQ(root_->m_pFaceWnd, nullptr) << "the second press closes the picker";
  ClickOn(Panel()->GetEmoticonButton());
  Frame();
  EXPECT_NE(root_->m_pFaceWnd, nullptr);
}

TEST_F(FacePickerOnStage, AnIconCellClickedSendsItsCode) {
  CFaceWndQ* face = OpenPicker();
  ASSERT_NE(face, nullptr);
  stage_->commands.clear();
  ClickIn(*face, 29 + 22 + 5, 62 + 5);  // cell 1
  ASSERT_EQ(RootCommands(CFaceWndQ::kCmdIconCode).size(), 1u);
  EXPECT_EQ(RootCommands(CFaceWndQ::kCmdIconCode)[0].first, 0xFF + 256 * CFaceWndQ::IconCode(1));
}

TEST_F(FacePickerOnStage, AnEmotionAboveThePlayersLevelOpensNoKeyMenu) {
  g_pSelfData->m_character.m_record.level = 1;
  CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmotions);
  ASSERT_NE(face, nullptr);
  const auto& emotions = g_pGameData->m_simpleData.GetEmotions();
  int locked = -1;
  for (int i = 0; i < 20; ++i)
    if (emotions[static_cast<std::size_t>(i)].level > 1) locked = i;
  ClickIn(*face, 26 + 5, 60 + 5);  // emotion 0
  EXPECT_EQ(menutest::OpenMenuItems().size(), emotions[0].level <= 1 ? 11u : 0u);
  if (locked >= 0) {
    CloseMenuWnd();
    Frame();
    ClickIn(*face, 26 + 60 * (locked % 5) + 5, 60 + 71 * (locked / 5) + 5);
    EXPECT_TRUE(menutest::OpenMenuItems().empty());
  }
}

// The icon and emotion pages show their pictures from the emoticon package: the first icon
// cell and the first emotion's cell are covered by their pictures, not left as the window's
// bare body.
TEST_F(FacePickerOnStage, TheIconAndEmotionPagesShowTheirPictures) {
  g_pSelfData->m_character.m_record.level = 99;  // every emotion allowed
  struct Case {
    CFaceWndQ::Page page;
    RECT picture;  // in the window
  };
  const Case cases[] = {
      {CFaceWndQ::kIcons, {29 + 2, 62 + 2, 29 + 2 + 16, 62 + 2 + 16}},
      {CFaceWndQ::kEmotions, {26 - 4, 60, 26 - 4 + 44, 60 + 44}},
  };
  for (const Case& c : cases) {
    CFaceWndQ* face = OpenPicker(c.page);
    ASSERT_NE(face, nullptr);
    PointAt(0, 599);
    FrameWithPicturesLoaded();
    const int left = face->m_nScreenX;
    const int top = face->m_nScreenY;
    const DWORD body = Pixel(left + 8, top + 200);
    const int area = (c.picture.right - c.picture.left) * (c.picture.bottom - c.picture.top);
    const int bare = CountColour(left + c.picture.left, top + c.picture.top, left + c.picture.right,
                                 top + c.picture.bottom, body);
    EXPECT_LT(bare, area / 4) << "page " << c.page << ": the cell shows the window's body";
  }
}

// The keys are the emoticons that the server's block list names: one whose time ran out is
// still picked, until a list without it takes the key away.
TEST_F(FacePickerOnStage, ATimedEmoticonIsPickedWhileTheBlockListNamesIt) {
  const auto pick = [this](int column) {
    CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmoticons);
    if (face != nullptr) ClickIn(*face, 25 + 60 * column + 5, 55 + 5);
    return RootCommands(CFaceWndQ::kCmdEmoticon).size();
  };
  Handle(1072, BlockList(5, 60));  // block 5 is emoticon 4
  CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmoticons);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->EmoticonHit(25 + 60 * 4 + 5, 55 + 5), 4);
  EXPECT_EQ(pick(4), 1u);
  EXPECT_EQ(pick(0), 1u) << "emoticon 0 is not in the list";
  now_ += 61000;
  EXPECT_EQ(pick(4), 2u) << "run out, still owned";
  Handle(1072, BlockList(1, 60));
  EXPECT_EQ(pick(4), 2u);
  EXPECT_EQ(pick(0), 3u);
}

// The tabs turn the pages: a click on a cell anywhere across a page picks on that page, the
// cells of the right half too.
TEST_F(FacePickerOnStage, AClickAcrossAPageKeepsThePage) {
  g_pSelfData->m_character.m_record.level = 99;
  for (int page = 0; page < CFaceWndQ::kPages; ++page) {
    CFaceWndQ* face = OpenPicker(page);
    ASSERT_NE(face, nullptr);
    for (int x = 30; x < face->m_nWidth - 10; x += 30) {
      ClickIn(*face, x, 70);
      if (GetCurMenuWnd() != nullptr) {
        CloseMenuWnd();
        Frame();
      }
      face = dynamic_cast<CFaceWndQ*>(root_->m_pFaceWnd);
      ASSERT_NE(face, nullptr) << "page " << page << ", x " << x;
      ASSERT_EQ(face->m_nCurPage, page) << "a click at x " << x << " turned the page";
    }
  }
}

TEST_F(FacePickerOnStage, AnEmoteCommandClickedGoesToThePanel) {
  CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmotes);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->EmoteHit(23 + 74 + 5, 54 + 31 + 5), 5);
  stage_->commands.clear();
  ClickIn(*face, 23 + 5, 54 + 5);
  EXPECT_EQ(face->GetLastEmote(), 0);
  if (g_pClientData->m_emoteMgr.GetEmoteCount() > 0) {
    EXPECT_EQ(RootCommands(CFaceWndQ::kCmdEmote).size(), 1u);
  }
  ClickOn(face->m_pCloseBtn);
  Frame();
  EXPECT_EQ(RootCommands(CFaceWndQ::kCmdClose).size(), 1u);
  EXPECT_EQ(root_->m_pFaceWnd, nullptr);
}

// The pointer resting on an emotion the player may use names it in the root's tip; a locked
// emotion's cell names nothing.
TEST_F(FacePickerOnStage, ThePointerOnAnAllowedEmotionNamesIt) {
  g_pSelfData->m_character.m_record.level = 1;
  CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmotions);
  ASSERT_NE(face, nullptr);
  const auto& emotions = g_pGameData->m_simpleData.GetEmotions();
  ASSERT_LE(emotions[0].level, 1) << "the first emotion is open to a beginner";
  RestAt(face->m_nScreenX + 26 + 5, face->m_nScreenY + 60 + 5);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{emotions[0].name});
  for (int i = 1; i < 20; ++i) {
    if (emotions[static_cast<std::size_t>(i)].level <= 1) continue;
    RestAt(face->m_nScreenX + 26 + 60 * (i % 5) + 5, face->m_nScreenY + 60 + 71 * (i / 5) + 5);
    EXPECT_TRUE(HoverTipLines().empty()) << "locked emotion " << i;
    break;
  }
}

// The preview of a clicked emote shows the sentence with the player's name in the highlight
// colour, not in the sentence's own white.
TEST_F(FacePickerOnStage, TheEmotePreviewHighlightsThePlayersName) {
  std::snprintf(g_pSelfData->m_character.m_record.texts.name, sizeof g_pSelfData->m_character.m_record.texts.name, "Hero");
  ASSERT_GT(g_pClientData->m_emoteMgr.GetEmoteCount(), 0);
  CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmotes);
  ASSERT_NE(face, nullptr);
  ClickIn(*face, 23 + 5, 54 + 5);
  ASSERT_NE(face->GetPreviewText().find("#Y#D"), std::string::npos) << face->GetPreviewText();
  PointAt(0, 599);
  FrameWithPicturesLoaded();
  const int left = face->m_nScreenX + 20;
  const int top = face->m_nScreenY + 222;
  EXPECT_GT(CountColour(left, top, left + 290, top + 100, GamePalette(251) | 0xFF000000), 0);
}

// The picker stands on its picture out to its edges: a strip along its right or lower edge
// that showed the world behind would hold the window's place without its face.
TEST_F(FacePickerOnStage, ThePickersPictureFillsItsWindow) {
  CFaceWndQ* face = OpenPicker();
  ASSERT_NE(face, nullptr);
  PointAt(0, 0);
  FrameWithPicturesLoaded();
  const int right = face->m_nScreenX + face->m_nWidth;
  const int bottom = face->m_nScreenY + face->m_nHeight;
  const RECT edges[] = {{right - 2, face->m_nScreenY + 30, right, bottom - 2}, {face->m_nScreenX + 2, bottom - 2, right - 2, bottom}};
  const auto read = [this](const RECT& r) {
    std::vector<DWORD> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  face->SetShow(false);
  Frame();
  std::vector<std::vector<DWORD>> behind;
  for (const RECT& edge : edges) behind.push_back(read(edge));
  face->SetShow(true);
  Frame();
  for (std::size_t i = 0; i < std::size(edges); ++i) {
    const std::vector<DWORD> shown = read(edges[i]);
    std::size_t unchanged = 0;
    for (std::size_t p = 0; p < shown.size(); ++p) unchanged += shown[p] == behind[i][p] ? 1 : 0;
    EXPECT_LT(unchanged, shown.size() / 10) << (i == 0 ? "right" : "lower") << " edge shows the world";
  }
}

// The hovered icon's outline takes the colour of the framed windows' colour choice in the
// settings; the emote clicked last reads in the settings' highlight shade.
TEST_F(FacePickerOnStage, TheHighlightsFollowTheSettingsColours) {
  struct Case {
    int choice;
    DWORD outline;
  };
  const Case cases[] = {{-1, 0xFFDE9B41}, {1, 0xFFDE9B41}, {2, 0xFFEA9191}, {3, 0xFF7A7ADE}};
  for (const Case& c : cases) {
    g_pGameData->GetConfig().SetControlColor(kKindWindowS, c.choice);
    CFaceWndQ* face = OpenPicker();
    ASSERT_NE(face, nullptr);
    const int cellX = face->m_nScreenX + 29 + 22;  // cell 1
    const int cellY = face->m_nScreenY + 62;
    PointAt(cellX + 10, cellY + 10);
    FrameWithPicturesLoaded();
    EXPECT_GT(CountColour(cellX, cellY, cellX + 21, cellY + 21, c.outline), 30) << "colour choice " << c.choice;
  }
  CFaceWndQ* face = OpenPicker(CFaceWndQ::kEmotes);
  ASSERT_NE(face, nullptr);
  ASSERT_GT(g_pClientData->m_emoteMgr.GetEmoteCount(), 0);
  ClickIn(*face, 23 + 5, 54 + 5);
  PointAt(0, 0);
  FrameWithPicturesLoaded();
  const DWORD shade = g_pGameData->GetConfig().m_dwCurColor[2];
  // Near the shade: the glyphs come through a texture of fewer bits per channel.
  const auto inShade = [&](int left, int top) {
    int count = 0;
    for (int y = top; y < top + 16; ++y) {
      for (int x = left; x < left + 60; ++x) {
        const DWORD pixel = Pixel(x, y);
        bool near = true;
        for (int shift : {0, 8, 16}) near = near && std::abs(int(pixel >> shift & 0xFF) - int(shade >> shift & 0xFF)) <= 0x10;
        count += near ? 1 : 0;
      }
    }
    return count;
  };
  const int wordX = face->m_nScreenX + 41;
  const int wordY = face->m_nScreenY + 61;
  EXPECT_GT(inShade(wordX, wordY), 5) << "the last emote's word";
  EXPECT_EQ(inShade(wordX + 74, wordY), 0) << "another emote's word";
}

// A "\" line names an emote: one the table knows goes to the server as typed; a word no emote
// has sends nothing, and the chat says so.
TEST_F(FacePickerOnStage, AnUnknownEmoteWordSendsNothingAndTheChatSaysSo) {
  constexpr WORD kChatLine = 3030;
  ASSERT_GT(g_pClientData->m_emoteMgr.GetEmoteCount(), 0);
  std::vector<std::pair<int, std::string>> lines;
  g_pClientData->m_talkMgr.SetLineObserver(
      [&](const tagTalkLineInfo& info) { lines.emplace_back(info.type, info.text != nullptr ? info.text : ""); });
  CGamePanelWndQ* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ClickOn(panel->GetEdit());
  TypeText(u8"\\无此名句");
  PressKey(VK_RETURN);
  EXPECT_TRUE(SentOf(kChatLine).empty()) << "an unknown emote goes nowhere";
  const std::pair<int, std::string> notice{12, "没有对应的名句指令"};
  EXPECT_NE(std::ranges::find(lines, notice), lines.end()) << "the chat tells the player";

  lines.clear();
  const std::string known = std::string("\\") + g_pClientData->m_emoteMgr.GetEmoteName(0, 0);
  ClickOn(panel->GetEdit());
  const std::string typed = platform::GbkToUtf8(known);
  TypeText(std::u8string_view(reinterpret_cast<const char8_t*>(typed.data()), typed.size()));
  PressKey(VK_RETURN);
  const std::vector<Sent> sent = SentOf(kChatLine);
  ASSERT_EQ(sent.size(), 1u) << "a known emote is said";
  EXPECT_NE(sent[0].body.find(known), std::string::npos) << sent[0].body;
  EXPECT_EQ(std::ranges::find(lines, notice), lines.end());
  g_pClientData->m_talkMgr.SetLineObserver(nullptr);
}

}  // namespace
