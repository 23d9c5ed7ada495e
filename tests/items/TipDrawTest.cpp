// The tooltip and the skill window drawn headless on the renderer with the kit's fonts and
// pictures; VOREL_SCREENSHOT_ITEMS names a file for a picture of the package, equipment and
// skill windows with the tip of a hovered good.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ItemsFixture.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CharEquipWndS.h"
#include "items/CharPackWndS.h"
#include "items/CtrlSkillButton.h"
#include "items/CtrlTip.h"
#include "items/SkillWndS.h"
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
  CSimpleCharacter* player = client_->m_mapArray.AddCharacter(5, 5, 700, 0);
  ASSERT_NE(player, nullptr);
  std::memcpy(player->m_record.texts.name, "张三", 4);
  std::memcpy(player->m_record.texts.guildName, "行会", 4);
  player->m_nPlateX = 300;
  player->m_nPlateY = 200;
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
