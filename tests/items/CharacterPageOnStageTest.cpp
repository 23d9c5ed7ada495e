// The character page as the player opens it in the game: the equipment window names each of its
// values and outlines each equipment slot with what it holds, and its two side panels, opened
// together from their buttons, stand apart below the buttons, clear of the values and the guild
// skills, each on its own ground (a back of its own under its labels and boxes).
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "gamedata/DataBlocks.h"
#include "items/CharEquipWndS.h"
#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "social/GuildCards.h"
#include "support/GameStageRig.h"
#include "WardrobeBodies.h"
#include "ui/ButtonS.h"

namespace {

class CharacterPageOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    root_->Msg(CCharEquipWndS::kId, 0, 0);
    GameStageRig::TearDown();
  }
  CCharEquipWndS* OpenEquipment() {
    root_->Msg(CCharEquipWndS::kId, 1, 0);
    FrameWithPicturesLoaded();
    return dynamic_cast<CCharEquipWndS*>(*root_->FindAutoWndSlot(CCharEquipWndS::kId));
  }
  // The own wardrobe from the server, one type holding one coat of a kind (28 a man's, 29 a
  // woman's).
  CClothesWnd* OpenWardrobe(WORD coat) {
    constexpr WORD kWardrobe = 291;
    const DWORD own = g_pSelfData->m_character.m_record.id;
    const itemstest::WardrobeBody menu = itemstest::WardrobeBody().Main(1, "上衣");
    const itemstest::WardrobeBody items = itemstest::WardrobeBody().Main(1).Key(1).Item(5, coat, 0, 0, "Coat");
    Handle(kWardrobe, menu.Bytes(), 0, 64);
    Handle(kWardrobe, items.Bytes(), 0, 65);
    Handle(kWardrobe, {}, static_cast<std::int32_t>(own), 66);
    FrameWithPicturesLoaded();
    return Find<CClothesWnd>();
  }
  // The colours a rectangle of the screen shows.
  std::set<DWORD> Colours(int left, int top, int right, int bottom) {
    std::set<DWORD> colours;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) colours.insert(Pixel(x, y));
    return colours;
  }
};

TEST_F(CharacterPageOnStage, ValuesAndSlotsSayWhatTheyAre) {
  CCharEquipWndS* window = OpenEquipment();
  ASSERT_NE(window, nullptr);
  const int x = window->m_nScreenX;
  const int y = window->m_nScreenY;
  // Left of each value (centred on x 324, 20 pixels apart from y 64) its caption's letters.
  for (int row = 0; row < CCharEquipWndS::kValueRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_GT(Colours(x + 246, y + 64 + 20 * row, x + 292, y + 76 + 20 * row).size(), 1u) << "a caption";
  }
  // Each empty main slot: an outline and a caption within the icon's 40 pixels.
  for (const int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17}) {
    SCOPED_TRACE(slot);
    const CCtrlGoodIcon* icon = window->GetSlotIcon(slot);
    const int left = icon->m_nScreenX + 4;
    const int top = icon->m_nScreenY + 4;
    EXPECT_NE(Pixel(left - 1, top + 20), Pixel(left - 4, top + 20)) << "an outline";
    EXPECT_GT(Colours(left + 2, top + 12, left + 38, top + 28).size(), 1u) << "a caption";
  }
}

TEST_F(CharacterPageOnStage, SidePanelsOpenTogetherStandApartClearOfTheValues) {
  CCharEquipWndS* window = OpenEquipment();
  ASSERT_NE(window, nullptr);
  ClickOn(window->m_pSettings);
  Frame();
  ClickOn(window->m_pRelations);
  FrameWithPicturesLoaded();
  const CControl* settings = *root_->FindAutoWndSlot(4393);
  const CControl* relations = *root_->FindAutoWndSlot(4400);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(relations, nullptr);
  const bool apart = settings->m_nScreenX + settings->m_nWidth <= relations->m_nScreenX ||
                     relations->m_nScreenX + relations->m_nWidth <= settings->m_nScreenX ||
                     settings->m_nScreenY + settings->m_nHeight <= relations->m_nScreenY ||
                     relations->m_nScreenY + relations->m_nHeight <= settings->m_nScreenY;
  EXPECT_TRUE(apart) << "settings at " << settings->m_nScreenX << "," << settings->m_nScreenY << " "
                     << settings->m_nWidth << "x" << settings->m_nHeight << ", relations at " << relations->m_nScreenX
                     << "," << relations->m_nScreenY << " " << relations->m_nWidth << "x" << relations->m_nHeight;
  // Both stand below the buttons that open them, and neither lies over the values column (its
  // captions from x 246 of the window down to 躲避's row) nor over the guild skills.
  const int captions = window->m_nScreenX + 246;
  const int lastRow = window->m_nScreenY + 64 + 20 * (CCharEquipWndS::kValueRows - 1) + 14;
  for (const auto& [panel, button] : {std::pair{settings, window->m_pSettings}, std::pair{relations, window->m_pRelations}}) {
    SCOPED_TRACE(panel == settings ? "settings" : "relations");
    EXPECT_GE(panel->m_nScreenY, button->m_nScreenY + button->m_nHeight) << "below its button";
    EXPECT_TRUE(panel->m_nScreenX + panel->m_nWidth <= captions || panel->m_nScreenY >= lastRow) << "clear of the values";
    for (std::size_t i = 0; i < window->m_guildSkills.size(); ++i) {
      const CControl* skill = window->m_guildSkills[i];
      if (skill == nullptr || skill->m_bShow == 0 || skill->m_nWidth == 0) continue;
      const int x = skill->m_nScreenX + skill->m_nWidth / 2;
      const int y = skill->m_nScreenY + skill->m_nHeight / 2;
      EXPECT_FALSE(x >= panel->m_nScreenX && x < panel->m_nScreenX + panel->m_nWidth && y >= panel->m_nScreenY &&
                   y < panel->m_nScreenY + panel->m_nHeight)
          << "over guild skill " << i;
    }
  }

  // Each on its own ground: where a panel draws no label or box, it shows its back over what
  // lies behind it once it is closed.
  const POINT bare[] = {{settings->m_nScreenX + 60, settings->m_nScreenY + settings->m_nHeight - 1},
                        {relations->m_nScreenX + relations->m_nWidth - 4, relations->m_nScreenY + 30}};
  std::vector<DWORD> open;
  for (const POINT& p : bare) open.push_back(Pixel(p.x, p.y));
  ClickOn(window->m_pSettings);
  Frame();
  ClickOn(window->m_pRelations);
  Frame();
  ASSERT_EQ(*root_->FindAutoWndSlot(4393), nullptr);
  ASSERT_EQ(*root_->FindAutoWndSlot(4400), nullptr);
  for (std::size_t i = 0; i < std::size(bare); ++i)
    EXPECT_NE(Pixel(bare[i].x, bare[i].y), open[i]) << "panel " << i << " has a back";
}

// The own name reads on the window's ground in its colour with the dark rim of its text kind.
TEST_F(CharacterPageOnStage, TheNameWearsTheRimOfItsTextKind) {
  std::strcpy(g_pSelfData->m_character.m_record.characterName, "Hero");
  g_pSelfData->m_character.m_record.nameColour = CTextColor::GetColorIndex(6);  // a light name
  CCharEquipWndS* window = OpenEquipment();
  ASSERT_NE(window, nullptr);
  const int half = STRLEN("Hero", 1) / 2;
  const std::set<DWORD> colours =
      Colours(window->m_nScreenX + 80 - half - 2, window->m_nScreenY + 42, window->m_nScreenX + 80 + half + 2,
              window->m_nScreenY + 58);
  EXPECT_EQ(colours.count(0xFF000000u), 1u) << "a rim round the letters";
}

// The wardrobe the equipment window's button asks for, opened by the server's answers: the
// good on the first shelf is named in the colour and with the dark rim of its text kind.
TEST_F(CharacterPageOnStage, AShelfNamesItsGoodWithTheRimOfItsTextKind) {
  auto* wardrobe = OpenWardrobe(28);
  ASSERT_NE(wardrobe, nullptr);
  const CControl* shelf = wardrobe->GetShelf(0);
  ASSERT_NE(wardrobe->GetShelf(0)->GetGood(), nullptr);
  const int left = shelf->m_nScreenX + 70;
  const int top = shelf->m_nScreenY + 16;
  const std::set<DWORD> colours = Colours(left - 2, top - 2, left + STRLEN("Coat", 1) + 2, top + 14);
  EXPECT_EQ(colours.count(0xFF000000u), 1u) << "a rim round the letters";
  // The shelves past the type's one good show nothing: no "slot not available" mark, for a
  // shelf's index is a place in its type's list.
  for (const int i : {1, CClothesWnd::kShelves - 1}) {
    const CControl* empty = wardrobe->GetShelf(i);
    const CControl* icon = wardrobe->GetShelf(i)->m_pIcon;
    const std::set<DWORD> ground{Pixel(empty->m_nScreenX + 2, empty->m_nScreenY + 2)};
    EXPECT_EQ(Colours(icon->m_nScreenX, icon->m_nScreenY, icon->m_nScreenX + icon->m_nWidth,
                      icon->m_nScreenY + icon->m_nHeight),
              ground)
        << "shelf " << i << " shows a picture";
  }
  root_->Msg(904, 0, 0);
  g_ClothesMgr.ParseMenu(nullptr, 0);
}


// The wardrobe's reset button takes the tried coat off the figure: a woman's coat tried on a
// man shows the mismatch over the figure, and the reset gives him his own looks back, the
// wardrobe still the player's own.
TEST_F(CharacterPageOnStage, TheWardrobesResetTakesTheTriedCoatOff) {
  CClothesWnd* wardrobe = OpenWardrobe(29);
  ASSERT_NE(wardrobe, nullptr);
  const CLooksPreviewer& previewer = g_ClothesMgr.GetPreviewer();
  const DWORD owner = previewer.GetOwnerId();
  const CLooksPreviewer::Slot own = previewer.GetSlot(0);
  ASSERT_TRUE(previewer.MismatchLine().empty());
  ClickOn(wardrobe->GetShelf(0)->m_pPreview);
  EXPECT_FALSE(previewer.MismatchLine().empty()) << "the coat does not suit him";
  ClickOn(wardrobe->m_pReset);
  EXPECT_TRUE(previewer.MismatchLine().empty());
  EXPECT_EQ(previewer.GetSlot(0), own) << "his own looks again";
  EXPECT_EQ(previewer.GetOwnerId(), owner);
  root_->Msg(904, 0, 0);
  g_ClothesMgr.ParseMenu(nullptr, 0);
}

// The guild skills of the installation's table stand at their places in the window, each a
// 40-pixel picture clear of every other control, and a pointer resting on one names the skill.
TEST_F(CharacterPageOnStage, GuildSkillsStandAtTheirTablesPlacesAndNameThemselves) {
  g_pSelfData->m_xmlGuildSkillMgr.LoadFile("../data/help/guildskill.xml");  // as the start-up loads it
  CCharEquipWndS* window = OpenEquipment();
  ASSERT_NE(window, nullptr);
  int tabled = 0;
  for (std::size_t i = 0; i < window->m_guildSkills.size(); ++i) {
    const CCtrlGuildSkillButton* button = window->m_guildSkills[i];
    ASSERT_NE(button, nullptr) << "skill " << i + 1;
    const CXmlGuildSkillData* skill = g_pSelfData->m_xmlGuildSkillMgr.FindSkill(static_cast<int>(i) + 1);
    if (skill == nullptr) {
      EXPECT_FALSE(button->m_bShow) << "skill " << i + 1 << " has no place of its own";
      continue;
    }
    ++tabled;
    SCOPED_TRACE(skill->m_name);
    EXPECT_TRUE(button->m_bShow && button->IsEnabled());
    EXPECT_EQ(button->m_nX, skill->m_posX);
    EXPECT_EQ(button->m_nY, skill->m_posY);
    EXPECT_EQ(button->m_nWidth, 40);
    EXPECT_EQ(button->m_nHeight, 40);
    EXPECT_LE(button->m_nX + button->m_nWidth, window->m_nWidth);
    EXPECT_LE(button->m_nY + button->m_nHeight, window->m_nHeight);
    for (const CControl* other = window->m_pFirstChild; other != nullptr; other = other->m_pNext) {
      if (other == button || other->m_bShow == 0 || other->m_nWidth == 0) continue;
      const bool apart = other->m_nX + other->m_nWidth <= button->m_nX || button->m_nX + button->m_nWidth <= other->m_nX ||
                         other->m_nY + other->m_nHeight <= button->m_nY || button->m_nY + button->m_nHeight <= other->m_nY;
      EXPECT_TRUE(apart) << uitest::ClassName(*other) << " at " << other->m_nX << "," << other->m_nY;
    }
    RestOn(button);
    const std::vector<std::string> tip = HoverTipLines();
    ASSERT_FALSE(tip.empty());
    EXPECT_EQ(tip.front(), skill->m_name);
    // Its picture: the spot shows the window's own ground once the button is hidden.
    PointAt(0, 0);
    Frame();
    const int x = button->m_nScreenX + 20;
    const int y = button->m_nScreenY + 8;
    const DWORD shown = Pixel(x, y);
    window->m_guildSkills[i]->SetShow(false);
    Frame();
    EXPECT_NE(Pixel(x, y), shown) << "a picture";
    window->m_guildSkills[i]->SetShow(true);
  }
  EXPECT_GT(tabled, 0) << "the installation's table lists guild skills";
}

}  // namespace

namespace {

// Every button of the equipment window takes the player's click where it stands: the turn
// buttons turn the figure, the portrait arrows and the temper button ask the server for the
// next portrait or temper, the wardrobe button asks for the wardrobe, and the close button
// closes the window with the side panels it opened.
TEST_F(CharacterPageOnStage, EveryButtonOfTheEquipmentWindowTakesItsClick) {
  CharacterRecord& record = g_pSelfData->m_character.m_record;
  record.id = 777;
  record.unknown284 = 3 | 4u << 16;  // portrait style 3, temper 4
  CCharEquipWndS* window = OpenEquipment();
  ASSERT_NE(window, nullptr);
  ClickOn(window->m_pTurnLeft);
  EXPECT_EQ(window->GetDirection(), 5);
  ClickOn(window->m_pTurnRight);
  ClickOn(window->m_pTurnRight);
  EXPECT_EQ(window->GetDirection(), 3);

  const struct {
    const CControl* button;
    int style, temper;
  } asks[] = {{window->m_pPortraitLeft, 1, 4}, {window->m_pPortraitRight, 5, 4}, {window->m_pTemper, 3, 0}};
  for (const auto& ask : asks) {
    const std::size_t before = SentOf(26).size();
    ClickOn(ask.button);
    const std::vector<Sent> sent = SentOf(26);
    ASSERT_EQ(sent.size(), before + 1) << "style " << ask.style << " temper " << ask.temper;
    EXPECT_EQ(sent.back().header.at6, ask.style);
    EXPECT_EQ(sent.back().header.at8, ask.temper);
  }
  EXPECT_STREQ(window->m_pTemper->GetText(), "乐") << "the temper waits for the server's record";

  ClickOn(window->m_pWardrobe);
  ASSERT_EQ(SentOf(291).size(), 1u) << "the wardrobe is asked for";
  EXPECT_EQ(SentOf(291)[0].header.value, 777);

  ClickOn(window->m_pSettings);
  ClickOn(window->m_pRelations);
  ASSERT_NE(*root_->FindAutoWndSlot(4393), nullptr);
  ASSERT_NE(*root_->FindAutoWndSlot(4400), nullptr);
  ClickOn(window->m_pCloseBtn);
  Frame();
  EXPECT_EQ(*root_->FindAutoWndSlot(CCharEquipWndS::kId), nullptr) << "the window is closed";
  EXPECT_EQ(*root_->FindAutoWndSlot(4393), nullptr) << "the settings panel went with it";
  EXPECT_EQ(*root_->FindAutoWndSlot(4400), nullptr) << "the relations panel went with it";
}

}  // namespace
