/*
 * Draws the NPC windows' skins, portraits, header pictures and captioned buttons from constant
 * tables, and writes the text table that ties NPC ids to names and portraits. AddNpcArt walks the
 * tables and puts their rows into a package; WriteNpcArt passes it as the callback that fills the
 * interface package, then writes the text. Portrait pictures and text both take their portrait
 * numbers from kNpcs, so the two agree.
 */
#include "NpcArt.h"

#include <fstream>

#include "HudArt.h"
#include "Skins.h"
#include "quests/MissionWndQ.h"

namespace datakit {

namespace {

constexpr WORD kPortraitColour = 0xF8A6;
constexpr WORD kHeaderColour = 0xF6A4;

struct NpcSkin {
  int skin;
  int width;
  int height;
  const char32_t* title;
};
constexpr NpcSkin kNpcSkins[] = {
    {npcart::kDialogueSkin, 480, 170, U""},
    {npcart::kCompanionSkin, 240, 120, U""},
    {npcart::kBuyListSkin, 320, 460, U""},
    {npcart::kTradeSkin, 320, 260, U""},
    {npcart::kQuestLogSkin, 330, 400, U"任务"},
};

// The dialogue's page buttons and the quest log's column heads, page, trace, line and tab buttons.
constexpr int kTab = CMissionWndQ::kCategoryTabType;
constexpr KitButton kNpcButtons[] = {
    {374, 16, 24, U"上"},      {375, 16, 24, U"下"},      {309, 56, 20, U"等级"},    {310, 80, 20, U"任务"},
    {311, 56, 20, U"状态"},    {312, 56, 24, U"上页"},    {313, 56, 24, U"下页"},    {314, 64, 24, U"追踪"},
    {315, 28, 20, U""},        {316, 104, 20, U""},      {317, 60, 20, U""},        {kTab, 40, 29, U"普通"},
    {kTab + 1, 40, 29, U"职业"}, {kTab + 2, 40, 29, U"宠物"}, {kTab + 3, 40, 29, U"婚姻"}, {kTab + 4, 40, 29, U"旅团"},
    {kTab + 5, 40, 29, U"社区"}, {kTab + 6, 40, 29, U"其他"},
};

struct ServiceHeader {
  int number;
  const char32_t* label;
};
constexpr ServiceHeader kHeaders[] = {
    {3263, U"出售"}, {3260, U"修理"}, {3266, U"治疗"}, {3210, U"锻造"}, {3262, U"仓库"}, {3261, U"寄养"},
    {2660, U"物料"}, {2674, U"神秘"}, {3124, U"神秘"}, {3189, U"兑换"}, {4351, U"兑换"}, {4476, U"兑换"},
    {2667, U"托盘"}, {3126, U"提交"}, {4451, U"打孔"},
};

struct Npc {
  DWORD id;
  const char* name;
  int portrait;
};
constexpr Npc kNpcs[] = {
    {npcart::kShopNpc, "王老板", 1},
    {npcart::kSchoolNpc, "魔法学校校长", 2},
    {npcart::kPostNpc, "邮差", 3},
};
// Paired with kNpcs by position: AddNpcArt indexes both with one counter, so a new NPC needs its
// label at the same index.
constexpr const char32_t* kPortraitLabels[] = {U"王", U"校", U"邮"};

}  // namespace

void AddNpcArt(CSglWriter& package) {
  for (const NpcSkin& s : kNpcSkins) PutSkin(package, s.skin, Dialog(s.width, s.height, s.title));
  for (std::size_t i = 0; i < std::size(kNpcs); ++i)
    PutPicture(package, npcart::kPortraitBase + kNpcs[i].portrait, Labelled(120, 140, kPortraitColour, kPortraitLabels[i], 24));
  for (const ServiceHeader& header : kHeaders) PutPicture(package, header.number, Labelled(48, 40, kHeaderColour, header.label));
  PutCaptionButtons(package, kNpcButtons, kButtonFace);
}

std::string NpcTableText() {
  std::string text;
  // The postman's row, for instance, becomes 7003, a tab, the name, a tab, 3 and CR LF.
  for (const Npc& npc : kNpcs) text += std::to_string(npc.id) + "\t" + npc.name + "\t" + std::to_string(npc.portrait) + "\r\n";
  return text;
}

bool WriteNpcArt(const std::filesystem::path& root) {
  // When the package fails, the function ends here and the table is not written.
  if (!AddToInterfacePackage(root, &AddNpcArt)) return false;
  // Binary mode keeps Windows from translating the line ends that NpcTableText has already written
  // as CR LF.
  std::ofstream file(root / "data" / "npctable.txt", std::ios::binary);
  file << NpcTableText();
  return static_cast<bool>(file);
}

}  // namespace datakit
