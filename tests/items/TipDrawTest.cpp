// The tooltip and the skill window drawn headless on the renderer with the kit's fonts and
// pictures; VOREL_SCREENSHOT_ITEMS names a file for a picture of the package, equipment and
// skill windows with the tip of a hovered good.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "SceneArt.h"
#include "core/TextHelpers.h"
#include "gamedata/MagicDataMgr.h"
#include "housing/HouseScene.h"
#include "items/CharEquipWndS.h"
#include "items/CharPackWndS.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/CtrlTip.h"
#include "items/RootTip.h"
#include "items/SkillWndS.h"
#include "mainwnd/MainWnd.h"
#include "support/ItemsFixture.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace itemstest {
namespace {

class TipDrawing : public ItemWindowsTest {
 protected:
  // A sword with two extra attributes and a timed attack bonus.
  static CGoodRecord& Sword(CGoodRecord& good) {
    Make(good, {.id = 31, .stdMode = 21, .looks = 103});
    BYTE wire[CGoodRecord::kWireSize];
    std::memcpy(wire, &good.Wire(), sizeof wire);
    const WORD attack[2] = {35, 60};
    std::memcpy(wire + 40, attack, sizeof attack);
    std::memcpy(wire + 12, "精钢长剑", 8);
    const BYTE attrs[4] = {9, 4, 58, 8};
    std::memcpy(wire + 72, attrs, sizeof attrs);
    wire[128] = 50;
    wire[129] = 3;
    const WORD seconds = 1000;
    std::memcpy(wire + 130, &seconds, sizeof seconds);
    wire[57] = 5;
    good.SetWire(wire, false);
    return good;
  }
  // A character of the map with its name, its plate anchored at (300, plateY).
  CSimpleCharacter* Placed(DWORD id, const char* name, int plateY) {
    CSimpleCharacter* node = client_->m_mapArray.AddCharacter(5, 5, id, 0);
    if (node == nullptr) return nullptr;
    std::strncpy(node->m_record.texts.name, name, sizeof node->m_record.texts.name);
    node->m_nPlateX = 300;
    node->m_nPlateY = plateY;
    return node;
  }
  CSimpleCharacter* PlacedNpc(DWORD id, const char* name, int plateY) {
    CSimpleCharacter* node = Placed(id, name, plateY);
    if (node != nullptr) node->m_record.looks.kind = kNodeNpc;
    return node;
  }
};

TEST_F(TipDrawing, AnItemTipDrawsItsBoxAndLines) {
  CGoodRecord good;
  CCtrlTip tip(false);
  tip.Create(root_.get());
  tip.DumpInfo(&Sword(good));
  ASSERT_EQ(tip.m_bShow, 1);
  tip.Move(100, 100);
  DrawFrame();
  tip.Draw();
  EXPECT_GT(Changed(100, 100, 100 + tip.m_nWidth, 100 + tip.m_nHeight), tip.m_nWidth * tip.m_nHeight / 2);
  // The text rows are lighter than the box between them.
  EXPECT_GT(Changed(104, 104, 100 + tip.m_nWidth - 4, 116), 0);
}

TEST_F(TipDrawing, APlayerPlateIsDrawnOverTheHoveredCharacter) {
  CSimpleCharacter* player = Placed(700, "张三", 200);
  ASSERT_NE(player, nullptr);
  std::memcpy(player->m_record.texts.guildName, "行会", 4);
  CCtrlTip tip(true);
  tip.Create(root_.get());
  DrawFrame();
  tip.DumpChar(700);
  EXPECT_EQ(tip.m_bShow, 0) << "a plate is drawn, not the tip";
  EXPECT_GT(Changed(280, 197, 320, 214), 100) << "the name line";
  EXPECT_GT(Changed(280, 215, 320, 228), 50) << "the guild line's band";
  DrawFrame();
  tip.DumpChar(701);
  EXPECT_EQ(Changed(280, 197, 320, 228), 0) << "no character, no plate";
}

// An NPC without a badge gets a simple box reaching 3 pixels per byte of its name to either
// side; in the house scene the name is its owner's: "%s的小屋", or "%s的牌子" for a board. An
// NPC there without its owner's name keeps its own name rather than a bare "的小屋".
TEST_F(TipDrawing, NpcPlatesNameTheOwnerInTheHouseScene) {
  CSimpleCharacter* npc = PlacedNpc(702, "很长很长的村长名", 232);
  ASSERT_NE(npc, nullptr);
  CCtrlTip tip(true);
  tip.Create(root_.get());
  const struct {
    bool house;
    const char* owner;
    bool ownName;  // the 16-byte name's box, not the 10 bytes of "张三的小屋"
  } cases[] = {{false, "张三", true}, {true, "张三", false}, {true, "", true}};
  for (const auto& c : cases) {
    std::memset(npc->m_record.texts.partnerRelation, 0, sizeof npc->m_record.texts.partnerRelation);
    std::memcpy(npc->m_record.texts.partnerRelation, c.owner, std::strlen(c.owner));
    g_HouseScene.SetHouseMode(c.house ? CHouseScene::kModeInside : 0);
    DrawFrame();
    tip.DumpChar(702);
    // The box of 16 bytes reaches x 300 + 48 + 2, the house scene's 10 bytes 300 + 30 + 2.
    EXPECT_EQ(Changed(300 + 40, 200, 300 + 51, 214) > 0, c.ownName) << c.house << " " << c.owner;
    EXPECT_GT(Changed(300 - 32, 200, 300 + 32, 214), 30 * 14) << c.house << " " << c.owner;
  }
  g_HouseScene.SetHouseMode(0);
}

// An NPC's title (text fields 1 and 2) stands on a band under its name in the simple box.
TEST_F(TipDrawing, AnNpcTitleStandsOnABandUnderItsName) {
  CSimpleCharacter* npc = PlacedNpc(703, "村长", 232);
  ASSERT_NE(npc, nullptr);
  CCtrlTip tip(true);
  tip.Create(root_.get());
  DrawFrame();
  tip.DumpChar(703);
  EXPECT_GT(Changed(290, 200, 310, 212), 100) << "the name";
  EXPECT_EQ(Changed(290, 216, 310, 226), 0) << "no title, no band";
  std::strcpy(const_cast<char*>(npc->GetTextField(1)), "守卫");
  std::strcpy(const_cast<char*>(npc->GetTextField(2)), "甲");
  DrawFrame();
  tip.DumpChar(703);
  EXPECT_GT(Changed(290, 216, 310, 226), 150) << "the title's band";
}

// A hovered pet stall with goods lists them under a header, one 14-pixel row a good with its
// count and price in white; the 300-pixel box stays on the screen beside its right edge.
TEST_F(TipDrawing, AHoveredPetStallListsItsGoodsInsideTheScreen) {
  CGoodRecord* goods = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackStallView);
  ASSERT_NE(goods, nullptr);
  Make(goods[0], {.id = 41, .stdMode = 1, .count = 3, .price = 120});
  Make(goods[1], {.id = 42, .stdMode = 1, .count = 0, .price = 9});
  CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackStallView) = 2;
  CCtrlTip tip(true);
  tip.Create(root_.get());
  // White pixels of a row's numbers column, the box's left edge at x.
  const auto whiteInRow = [&](int x, int row) {
    int count = 0;
    for (int y = 200 + 3 + 14 * row; y < 200 + 3 + 14 * (row + 1); ++y)
      for (int px = x + 150; px < x + 290; ++px) count += Pixel(px, y) == 0xFFFFFFFF;
    return count;
  };
  for (const auto& [plateX, boxX] : {std::pair{300, 300}, std::pair{700, 800 - 300}}) {
    SCOPED_TRACE(plateX);
    CSimpleCharacter* stall = Placed(905, "摊位", 200);
    ASSERT_NE(stall, nullptr);
    stall->m_record.looks.kind = kNodePet;
    stall->m_record.state = 0x80000;
    stall->m_nPlateX = plateX;
    root_->SetCursorKind(905, nullptr);
    DrawFrame();
    tip.DumpChar(905);
    EXPECT_EQ(tip.m_nContentKind, CCtrlTip::kStallGoods);
    EXPECT_GT(Changed(boxX, 200, boxX + 4, 204), 0) << "the box starts at x " << boxX;
    EXPECT_EQ(Changed(boxX - 4, 200, boxX, 204), 0);
    EXPECT_GT(whiteInRow(boxX, 1), 0) << "the first good's count and price";
    EXPECT_GT(whiteInRow(boxX, 2), 0) << "the second good's";
    EXPECT_EQ(whiteInRow(boxX, 3), 0) << "no third row";
  }
  CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackStallView) = 0;
}

// The root's tip of a good in the bag, while the equipment window is open, describes beside
// itself the worn good of the same slot.
TEST_F(TipDrawing, AHoveredGoodIsComparedWithTheWornGoodOfItsSlot) {
  const RootServices saved = GetRootServices();
  InstallRootTip();
  auto main = std::make_unique<CMainWnd>();
  ASSERT_TRUE(main->Create());
  main->ReSize(800, 600);
  main->Msg(kCmdStageInGame, 0, 0);
  CGoodRecord& sword = Sword(At(1, 3));
  CGoodRecord& worn = Put(CCtrlGoodIcon::kPackEquip, CCtrlGoodIcon::GetKindSlot(21), {.id = 40, .stdMode = 21});
  CGoodRecord& potion = Put(1, 4, {.id = 50, .stdMode = 0, .count = 2, .looks = 105});
  auto owned = std::make_unique<CCtrlTip>(true);
  CCtrlTip& tip = *owned;
  tip.Create(main.get());
  const auto hover = [&](CGoodRecord& good) {
    main->SetCursorKind(-3, CTipSubject(nullptr, &good));
    main->m_nPointerX = 100;
    main->m_nPointerY = 100;
    DrawFrame();
    GetRootServices().drawTip(*main, tip);
    return tip.m_dwSubject;
  };
  EXPECT_EQ(hover(sword), 31u) << "no comparison while the equipment window is closed";

  main->Msg(CCharEquipWndS::kId, 1, 0);
  ASSERT_NE(*main->FindAutoWndSlot(CCharEquipWndS::kId), nullptr);
  CCtrlTip first(true);
  first.Create(root_.get());
  first.DumpInfo(&sword);
  ASSERT_EQ(hover(sword), 40u);
  // The first tip stands beside the mouse at (110, 120); the worn sword's 5 pixels inside its
  // right edge and 5 lower.
  EXPECT_EQ(tip.m_nX, 110 + first.m_nWidth - 5);
  EXPECT_EQ(tip.m_nY, 125);
  EXPECT_GT(Changed(110 + first.m_nWidth, 125, tip.m_nX + tip.m_nWidth, 125 + tip.m_nHeight),
            (tip.m_nX + tip.m_nWidth - 110 - first.m_nWidth) * tip.m_nHeight / 2);
  EXPECT_EQ(hover(worn), 40u) << "the worn good itself is compared with nothing";
  EXPECT_EQ(hover(potion), 50u) << "a good that is not worn is compared with nothing";

  // Near the right edge the worn good goes to the left of the first tip, which stands with
  // its frame's closing column on the screen.
  main->SetCursorKind(-3, CTipSubject(nullptr, &sword));
  main->m_nPointerX = 790;
  DrawFrame();
  GetRootServices().drawTip(*main, tip);
  EXPECT_EQ(tip.m_nX, 800 - CCtrlTip::kFrameClosing - first.m_nWidth + 5 - tip.m_nWidth);
  // A worn good whose right edge would just reach the screen's goes to the left as well.
  CCtrlTip wornTip(true);
  wornTip.Create(root_.get());
  wornTip.DumpInfo(&worn);
  main->m_nPointerX = 800 - 5 - first.m_nWidth - wornTip.m_nWidth;
  DrawFrame();
  GetRootServices().drawTip(*main, tip);
  EXPECT_EQ(tip.m_nX, main->m_nPointerX + 10 + 5 - wornTip.m_nWidth);
  owned.reset();
  main.reset();
  g_pControl = root_.get();
  GetRootServices() = saved;
}

// Plate icons: kind 1 shows picture 253 of the cursor package before the name, kinds 2 and
// above picture 254.
TEST_F(TipDrawing, PlateIconsStandBeforeTheName) {
  for (int number : {datakit::world::kPlateIcon, datakit::world::kPlateIcon + 1}) textures_->GetTexImm(0, 4, number, 2);
  const int half = (STRLEN("张三", 1) + 14) / 2;
  const struct {
    int icon;
    WORD colour;
  } cases[] = {{1, 0xFF0F}, {2, 0xF0FF}, {7, 0xF0FF}};
  for (const auto& c : cases) {
    DrawFrame();
    CCtrlTip::DrawHumanInfo(300, 200, 0xffffffff, "张三", nullptr, 0, c.icon, 0);
    EXPECT_EQ(Pixel(300 - half + 7, 200 + 7), rendertest::Expand4444(c.colour)) << c.icon;
  }
  DrawFrame();
  CCtrlTip::DrawHumanInfo(300, 200, 0xffffffff, "张三", nullptr, 0, 0, 0);
  EXPECT_EQ(Changed(0, 0, 800, 600), Changed(300 - STRLEN("张三", 1) / 2 - 3, 197, 300 + STRLEN("张三", 1) / 2 + 4, 216))
      << "without an icon only the name's box";
}

// The unspent skill points are drawn with the digit pictures, centred under the badge.
TEST_F(TipDrawing, SkillPointsAreDrawnWithTheDigitPictures) {
  self_->m_character.m_record.classId = 1;
  auto* window = Open<CSkillWndS>();
  for (int digit = 0; digit < 10; ++digit) Preload({datakit::skins::kDigits + digit});
  Preload({datakit::skins::kSkillPointsBadge});
  const int x = window->m_nScreenX + 287;
  const int y = window->m_nScreenY + 470;
  // Seven-segment digits 10 pixels wide: "1" inks its right column only, "8" both columns.
  const struct {
    int points;
    bool leftColumn;
  } cases[] = {{1, false}, {8, true}};
  for (const auto& c : cases) {
    self_->m_character.m_record.byte14 = static_cast<BYTE>(c.points);
    DrawFrame();
    EXPECT_EQ(Pixel(x + 2, y + 4), 0xFFFFFFFFu) << c.points;
    EXPECT_EQ(Pixel(x - 4, y + 4) == 0xFFFFFFFFu, c.leftColumn) << c.points;
  }
}

TEST_F(TipDrawing, TheSkillWindowDrawsItsTreeAndBadges) {
  self_->m_character.m_record.classId = 1;
  self_->m_character.m_record.byte14 = 3;
  MagicEntry entry{};
  entry.record.id = 2;
  entry.record.kind = 1;
  entry.record.level = 4;
  GetMagicDataMgr().Add(entry);
  auto* window = Open<CSkillWndS>();
  Preload({datakit::skins::kSkillJobPicture + 1, datakit::skins::kSkillBadge, datakit::skins::kSkillPointsBadge,
           CCtrlSkillButton::GetMagicTexIndex(2) - 2});
  DrawFrame();
  DrawFrame();
  const int x = window->m_nScreenX;
  const int y = window->m_nScreenY;
  EXPECT_GT(Changed(x + 20, y + 80, x + 300, y + 400), 20000) << "the job's picture";
  CCtrlSkillButton* owned = nullptr;
  for (int i = CSkillWndS::kFirstButton; i < CSkillWndS::kButtons; ++i)
    if (window->GetButton(i) != nullptr && window->GetButton(i)->m_wMagicId == 2) owned = window->GetButton(i);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->m_byKind, CCtrlSkillButton::kUse);
  EXPECT_EQ(owned->m_bLevelDrawn, 1);
  GetMagicDataMgr().ShutDown();
}

TEST_F(TipDrawing, PackageEquipmentAndSkillWindowsWithAHoveredTip) {
  self_->m_character.m_record.classId = 1;
  self_->m_character.m_record.level = 20;
  self_->m_character.m_record.byte14 = 2;
  self_->m_character.m_record.money = 52000;
  std::vector<int> icons;
  for (const int id : {1, 2, 3, 4, 6, 7, 8, 11}) {
    MagicEntry entry{};
    entry.record.id = static_cast<WORD>(id);
    entry.record.kind = 1;
    entry.record.level = static_cast<BYTE>(1 + id % 5);
    GetMagicDataMgr().Add(entry);
    icons.push_back(CCtrlSkillButton::GetMagicTexIndex(id) - 2);
  }
  GetMagicDataMgr().SetSkillKey(1, 2, 1);
  for (const int number : icons) {
    textures_->GetTexImm(0, 3, number, 2);
    textures_->GetTexImm(0, 3, number + 2, 2);
  }
  for (int slot = 0; slot < 12; ++slot)
    Put(1, slot, {.id = static_cast<DWORD>(100 + slot), .stdMode = static_cast<WORD>(slot % 2 ? 10 : 255),
                  .count = static_cast<WORD>(slot % 2 ? 0 : 3), .looks = static_cast<WORD>(101 + slot % 6)});
  Sword(At(1, 3));
  for (int number = 101; number <= 106; ++number) textures_->GetTexImm(0, 5, number, 2);
  auto* pack = Open<CCharPackWndS>();
  auto* equip = Open<CCharEquipWndS>();
  auto* skills = Open<CSkillWndS>();
  pack->Move(0, 0);
  equip->Move(20, 240);
  skills->Move(470, 20);
  Preload({datakit::skins::kSkillJobPicture + 1, datakit::skins::kSkillBadge, datakit::skins::kSkillPointsBadge});
  CCtrlTip tip(false);
  tip.Create(root_.get());
  tip.DumpInfo(&At(1, 3));
  tip.Move(200, 120);
  DrawFrame();
  DrawFrame();
  tip.Draw();
  EXPECT_GT(Changed(200, 120, 200 + tip.m_nWidth, 120 + tip.m_nHeight), 1000);
  GetMagicDataMgr().ShutDown();
  if (const char* path = std::getenv("VOREL_SCREENSHOT_ITEMS")) {
    EXPECT_TRUE(graphic_->SaveScreenShot(path, 0));
  }
}

}  // namespace
}  // namespace itemstest
