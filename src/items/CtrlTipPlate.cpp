// The name plates drawn over the characters of the map: players and the own character (name
// and title, guild line on a band coloured by rank), NPCs (plate or simple box), monsters, and
// the goods list of a pet stall.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseScene.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "items/CtrlTipItem.h"
#include "items/CtrlTipTables.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantData.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/GameWnd.h"
#include "world/LabelDraw.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

using namespace tipitem;

namespace {

constexpr DWORD kPlateFill = 0xb4beaa91;
constexpr DWORD kPlateFrame = 0x40000000;
constexpr DWORD kSecondLine = 0xc0ffffff;
constexpr DWORD kNpcName = 0xc000ffff;
constexpr int kPlateIconPackage = 4;
constexpr int kPlatePackage = 6;
// Counted in bytes, not characters: 14 bytes hold seven two-byte GBK characters. The three dots
// NpcTitle adds come on top of this, so a shortened title can reach 17 bytes.
constexpr int kNpcTitleBytes = 14;
constexpr int kPlateTileWidth = 16;
constexpr int kPlateFont = 1;

// Fixes the font to kPlateFont, the same font the STRLEN calls below measure with. A text drawn in
// another font would no longer be centred in its box.
void Text(int x, int y, const char* text, DWORD colour, bool outline) {
  tk::DrawText(x, y, text, colour, kPlateFont, 0, 0, outline ? 1 : 0);
}

// Turns a null text into an empty string, so callers can test empty() and pass c_str() on without
// a null check of their own. The result is a copy and does not depend on the record's buffer.
std::string Field(const char* text) { return text != nullptr ? text : ""; }

// The NPCs that stand for a champion of the restaurants or of the buildings, by the start of
// their name: the kind of their box and the style of its bubble.
struct ChampionNpc {
  // Views a string literal of the table below, so it stays valid for the whole run. A prefix made
  // from a temporary string would dangle.
  std::string_view namePrefix;
  int kind;
  int bubbleStyle;
};
// The four restaurant kinds must stay consecutive, because ChampionText works out the category
// from the distance to this one.
constexpr int kFundsKind = 1157;  // 1157-1160: restaurant champions of categories 1-4
constexpr int kChefFameKind = 1160;
constexpr int kTopBuildingKind = 1248;
// The first matching prefix wins in ChampionKind. None of these is the start of another, so their
// order is free; a new prefix that extends an existing one has to stand before it.
constexpr ChampionNpc kChampionNpcs[] = {
    {"餐厅资金", kFundsKind, 1},         {"餐厅知名度", kFundsKind + 1, 1},     {"厨师天赋", kFundsKind + 2, 25},
    {"厨师知名度", kChefFameKind, 25}, {"建筑总等级第一", kTopBuildingKind, 142},
};
constexpr std::size_t kChampionTextBytes = 127;
constexpr int kChampionLineWidth = 120;
constexpr int kChampionColumns = 4;

const ChampionNpc* FindChampionNpc(int kind) {
  for (const ChampionNpc& npc : kChampionNpcs)
    if (npc.kind == kind) return &npc;
  return nullptr;
}

// The server's record of the top builder: the player's name (16 bytes, a terminator not
// guaranteed), the main city's level and the total of the building levels (16-bit each).
struct TopBuilding {
  std::string name;
  int cityLevel = 0;
  int buildingLevel = 0;
};
constexpr std::size_t kTopBuildingName = 16;
// 16 name bytes and two 16-bit levels make 20 bytes. The check stops the build if the record size
// and the offsets used by ReadTopBuilding drift apart.
static_assert(kTopBuildingName + 2 * sizeof(WORD) == CGameData::kBuildingRecordBytes);

// The record must point at kBuildingRecordBytes readable bytes. The levels lie at offsets 16 and
// 18 and are copied with memcpy, since a byte buffer promises no alignment for a WORD.
TopBuilding ReadTopBuilding(const BYTE* record) {
  TopBuilding top;
  top.name = FixedText(reinterpret_cast<const char*>(record), kTopBuildingName);
  WORD level = 0;
  std::memcpy(&level, record + kTopBuildingName, sizeof level);
  top.cityLevel = level;
  std::memcpy(&level, record + kTopBuildingName + sizeof level, sizeof level);
  top.buildingLevel = level;
  return top;
}

// Only the top left corner is refused on the low side, and both conditions must hold: (5, 5)
// fails, but (5, 200) and (-50, 300) pass and are drawn partly cut off. The right and bottom edges
// themselves still count as on screen.
bool OnScreen(int x, int y) {
  if (x <= 10 && y < 11) return false;
  return x <= tk::ScreenWidth() && y <= tk::ScreenHeight();
}

// The plate of a player or the own character: "%s %s" of the shown name and a title, the
// guild line when the guild is named and no custom title is set.
void DrawPlayerPlate(int x, int y, DWORD colour, const std::string& name, const std::string& custom,
                     const std::string& composed, const std::string& title1, const std::string& guild,
                     const std::string& guildTitle, int plate, int rank) {
  // The custom title beats the composed one, which beats title1. All three are existing strings,
  // so the reference binds without a copy or a dangling temporary.
  const std::string& title = !custom.empty() ? custom : !composed.empty() ? composed : title1;
  const std::string first = title.empty() ? name : name + " " + title;
  // A custom title hides the guild line even for a guild member. An empty result makes
  // DrawHumanInfo choose its one-line form.
  const std::string second = !guild.empty() && custom.empty() ? guild + " [" + guildTitle + "]" : std::string();
  CCtrlTip::DrawHumanInfo(x, y, colour, first.c_str(), second.c_str(), plate, 0, rank);
}

}  // namespace

// The stall whose goods were last asked for. It is static, so all tips share it, and DumpStall
// compares it together with m_dwSubject before sending a new request.
DWORD CCtrlTip::s_dwStallId = 0;

// Each colour covers five ranks, with 20 and above sharing the last: rank 4 gets the first colour,
// rank 5 the second. A negative rank falls into the first band.
DWORD CCtrlTip::RankBandColour(int rank) {
  if (rank < 5) return 0xb469691e;
  if (rank < 10) return 0xb400ff00;
  if (rank < 15) return 0xb40096ff;
  if (rank < 20) return 0xb4ff00ff;
  return 0xb4ff4600;
}

// Draws one or two lines centred on x, on a tiled plate texture or, when plate is 0 or its texture
// cannot be had, on a plain framed box. Returns half the width of the second line, which is 0 when
// there is none.
int CCtrlTip::DrawHumanInfo(int x, int y, DWORD colour, const char* first, const char* second, int plate, int icon,
                            int rank) {
  TRACE_SCOPE("CCtrlTip::DrawHumanInfo");
  const bool twoLines = second != nullptr && *second != '\0';
  ITexture* iconTex = icon == 0 ? nullptr : tk::GetTex(kPlateIconPackage, icon == 1 ? 253 : 254);
  const int iconWidth = iconTex != nullptr ? iconTex->GetWidth() : 0;
  // Half of icon and text together, so the pair is centred as one unit. A text of 60 pixels with
  // an icon of 16 gives 38: the icon starts at x - 38, the text at x - 22 and ends at x + 38.
  const int h1 = (STRLEN(first != nullptr ? first : "", kPlateFont) + iconWidth) / 2;
  const int h2 = twoLines ? STRLEN(second, kPlateFont) / 2 : 0;
  const int h = std::max(h1, h2);
  // Every plate has two neighbouring textures, the odd number for two lines and the even one for a
  // single line: plate 3 uses 5005 or 5006.
  ITexture* plateTex = plate != 0 ? tk::GetTex(kPlatePackage, plate * 2 + 5000 - (twoLines ? 1 : 0)) : nullptr;
  int secondY = y + 14;
  if (plateTex == nullptr) {
    tk::FillRect(kPlateFill, x - h - 2, y - 2, x + h + 2, y + 14);
    // A non-zero plate gets here only when its texture is missing, and then the band keeps one
    // fixed colour instead of following the rank.
    if (twoLines) tk::FillRect(plate != 0 ? 0xb469691e : RankBandColour(rank), x - h - 2, y + 14, x + h + 2, y + 28);
    tk::DrawRect(kPlateFrame, x - h - 3, y - 3, x + h + 3, twoLines ? y + 29 : y + 15, 1);
  } else {
    // Left cap, middle tiles of 16 pixels and right cap, the plate's own size setting the rows.
    const int tiles = (2 * h + 15) / kPlateTileWidth;
    const int capWidth = std::max(1, plateTex->GetWidth() / 3);
    // The tile count is rounded up so the tiles cover the wider line: h = 40 gives 95 / 16 = 5
    // tiles, 80 pixels, and h = 41 gives 6. With 5 tiles and a cap of 16, left is x - 56, which
    // keeps x in the middle of the tiles.
    const int left = x - tiles * kPlateTileWidth / 2 - capWidth;
    const int top = y - (plate == 163 || plate == 165 ? 8 : 4);
    tk::DrawTextureNL(left, top, plateTex, 0xffffffff);
    for (int i = 0; i <= tiles; ++i)
      tk::DrawTextureNL(left + capWidth + i * kPlateTileWidth, top, plateTex, 0xffffffff);
    // The band sits two pixels lower than in the plain box, and secondY moves with it. Change them
    // together or the second line leaves its band.
    if (twoLines) tk::FillRect(RankBandColour(rank), x - h - 2, y + 16, x + h + 2, y + 30);
    secondY = y + 17;
  }
  if (iconTex != nullptr) tk::DrawTextureNL(x - h1, y, iconTex, 0xffffffff);
  Text(x + iconWidth - h1, y, first != nullptr ? first : "", colour, true);
  if (twoLines) Text(x - h2, secondY, second, kSecondLine, false);
  return h2;
}

// A name of up to 14 bytes comes back unchanged. Eight two-byte characters, 16 bytes, are cut to
// seven and get the dots; GbkFitLength picks the cut so that no character is split.
std::string CCtrlTip::NpcTitle(const char* text) {
  const std::string name = Field(text);
  const std::size_t keep = GbkFitLength(name, kNpcTitleBytes);
  return keep < name.size() ? name.substr(0, keep) + "..." : name;
}

// Passing null as the second line forces the one-line form, in which the rank is not read, so the
// 0 given for it has no effect.
void CCtrlTip::DrawNPCInfo_Title(int x, int y, const CSimpleCharacter* npc) {
  TRACE_SCOPE("CCtrlTip::DrawNPCInfo_Title");
  if (npc == nullptr) return;
  const std::string name = NpcTitle(npc->GetTextField(0));
  DrawHumanInfo(x, y - 32, GetPaletteColor(npc->m_record.nameColour), name.c_str(), nullptr, npc->m_record.badge, 0,
                0);
}

// Here x and y are an anchor and not a centre: the box starts 32 pixels to the right of and below
// it and grows to the right with the text. An empty text leaves no box behind.
void CCtrlTip::DrawNPCInfo_Text(int x, int y, const CSimpleCharacter* npc) {
  if (npc == nullptr) return;
  const std::string text = Field(npc->GetTextField(6));
  if (text.empty()) return;
  const int width = STRLEN(text.c_str(), kPlateFont);
  tk::FillRect(kPlateFill, x + 32, y + 32, x + 34 + width, y + 46);
  tk::DrawRect(kPlateFrame, x + 31, y + 31, x + 35 + width, y + 47, 1);
  Text(x + 32, y + 32, text.c_str(), kNpcName, true);
}

void CCtrlTip::DrawOwnPlate() {
  TRACE_SCOPE("CCtrlTip::DrawOwnPlate");
  if (g_pSelfData == nullptr) return;
  const CCharacter& self = g_pSelfData->m_character;
  if (!OnScreen(self.m_nPlateX, self.m_nPlateY)) return;
  // Only the own plate passes a composed title. DrawCharPlate hands over an empty one for other
  // players, so theirs falls through from the custom title to title 1.
  const std::string composed = CSelfHelper::CompTitle(CSelfHelper::kTitleOwn);
  DrawPlayerPlate(self.m_nPlateX, self.m_nPlateY, GetPaletteColor(self.m_record.nameColour), Field(self.GetShownName()),
                  Field(self.GetTextField(8)), Field(composed.c_str()), Field(self.GetTextField(1)), Field(self.GetShownText(5)),
                  Field(self.GetShownText(6)), self.m_record.badge, self.m_record.texts.plateTier);
}

// Chooses the plate by the node's kind. A null node or a position off the screen draws nothing.
void CCtrlTip::DrawCharPlate(const CSimpleCharacter* node) {
  TRACE_SCOPE("CCtrlTip::DrawCharPlate");
  if (node == nullptr || !OnScreen(node->m_nPlateX, node->m_nPlateY)) return;
  const int x = node->m_nPlateX;
  const int y = node->m_nPlateY;
  const SimpleCharacterRecord& record = node->m_record;
  const DWORD colour = GetPaletteColor(record.nameColour);
  switch (node->GetKind()) {
    case kNodePlayer:
    case kNodeFurther: {
      // The restaurant flag suppresses title 1 only; a custom title in text 8 is still shown.
      const bool noTitle = (record.flagWord & kSimpleFlagRestaurant) != 0;
      DrawPlayerPlate(x, y, colour, Field(node->GetShownName()), Field(node->GetShownText(8)), std::string(),
                      noTitle ? std::string() : Field(node->GetShownText(1)), Field(node->GetShownText(5)),
                      Field(node->GetShownText(6)), record.badge, record.texts.plateTier);
      break;
    }
    case kNodeNpc:
      DrawNpcPlate(*node);
      break;
    // HasPlate already keeps pets away from DrawPlateOf. This case stops a direct call from giving
    // a pet the plain name box of the default branch.
    case kNodePet:
      break;
    default: {
      const std::string name = Field(node->GetShownName());
      const int half = STRLEN(name.c_str(), kPlateFont) / 2;
      tk::FillRect(0x80000000, x - half - 2, y - 2, x + half + 2, y + 14);
      Text(x - half, y, name.c_str(), colour, false);
      break;
    }
  }
}

// Tries three forms in a fixed order: a badge gives the tiled plate, a champion's name gives the
// bubble, and everything else gets the simple box. An NPC with a badge therefore never shows the
// bubble here.
void CCtrlTip::DrawNpcPlate(const CSimpleCharacter& npc) {
  TRACE_SCOPE("CCtrlTip::DrawNpcPlate");
  const SimpleCharacterRecord& record = npc.m_record;
  const int x = npc.m_nPlateX;
  // Body 55 has its plate lifted much further: with a plate position of 400 the top is 112 instead
  // of 368.
  const int top = npc.m_nPlateY - (record.looks.body == 55 ? 288 : 32);
  std::string name;
  std::string second;
  const std::string owner = g_HouseScene.IsInHouse() ? Field(npc.GetTextField(4)) : std::string();
  // The owner is read only inside a house, and a text made from it replaces the NPC's own name.
  // The second line stays empty in that case.
  if (!owner.empty()) {
    name = Fmt(IsBoardLooks(record.looks.body) ? "%s的牌子" : "%s的小屋", owner.c_str());
  } else {
    // Outside the house, and inside for an NPC without its owner's name, the NPC's own name.
    name = Field(npc.GetTextField(0));
    const std::string title = Field(npc.GetTextField(1));
    // Text 2 only ever follows a title; without text 1 it is not shown, and the box keeps one
    // line.
    if (!title.empty()) second = title + " " + Field(npc.GetTextField(2));
  }
  if (record.badge != 0) {
    DrawHumanInfo(x, top, GetPaletteColor(record.nameColour), name.c_str(), second.c_str(), record.badge, 0,
                  record.texts.plateTier);
    return;
  }
  // Once the name matches, the simple box is skipped even if DrawCharChampionNpc finds no text to
  // draw.
  if (const int kind = ChampionKind(name); kind != 0) {
    DrawCharChampionNpc(kind, x, top);
    return;
  }
  // 3 pixels per byte on either side: the half width of a line of the plate font.
  const int half = 3 * static_cast<int>(std::max(name.size(), second.size()));
  // The longer line sets the width of both bands. A name of 8 bytes over a second line of 12 gives
  // half = 36, so the box runs from x - 38 to x + 38.
  tk::FillRect(0xb4645f6e, x - half - 2, top - 2, x + half + 2, top + 14);
  Text(x - STRLEN(name.c_str(), kPlateFont) / 2, top, name.c_str(), kNpcName, true);
  if (!second.empty()) {
    tk::FillRect(0xb48cd2b4, x - half - 2, top + 14, x + half + 2, top + 28);
    Text(x - STRLEN(second.c_str(), kPlateFont) / 2, top + 14, second.c_str(), 0xc0730f00, false);
  }
  tk::DrawRect(kPlateFrame, x - half - 3, top - 3, x + half + 3, second.empty() ? top + 15 : top + 29, 1);
}

// Compares only the start of the name, so whatever follows the prefix does not matter. 0 is free
// to mean "no champion" because no kind in the table is 0.
int CCtrlTip::ChampionKind(std::string_view name) {
  for (const ChampionNpc& npc : kChampionNpcs)
    if (name.starts_with(npc.namePrefix)) return npc.kind;
  return 0;
}

// Builds the bubble's text with line breaks. An empty result stands for no data, an unknown kind
// or no champion found, and DrawCharChampionNpc then draws nothing.
std::string CCtrlTip::ChampionText(int kind) {
  TRACE_SCOPE("CCtrlTip::ChampionText");
  if (kind == kTopBuildingKind) {
    if (g_pGameData == nullptr) return {};
    const TopBuilding top = ReadTopBuilding(g_pGameData->GetAirHavenNpcBuilding());
    return Fmt("玩家角色名：%s\n主城等级：%d\n建筑总等级：%d", top.name.c_str(), top.cityLevel, top.buildingLevel);
  }
  ChampionEntry entry{};
  // The category is the distance from the first kind plus one: 1159 - 1157 + 1 = 3. The range test
  // stands first, so FindChampion is asked for categories 1 to 4 only.
  if (kind < kFundsKind || kind > kChefFameKind || !g_RestaurantData.FindChampion(kind - kFundsKind + 1, entry))
    return {};
  // The entry's names are arrays of fixed size. FixedText bounds each by its size, and the
  // resulting strings give the %s below a sure terminator.
  const std::string restaurant = FixedText(entry.restaurantName, sizeof entry.restaurantName);
  const std::string owner = FixedText(entry.ownerName, sizeof entry.ownerName);
  const std::string chef = FixedText(entry.chefName, sizeof entry.chefName);
  switch (kind) {
    case kFundsKind:
      return Fmt("%s\n资金：%u\n掌柜：%s", restaurant.c_str(), entry.value, owner.c_str());
    case kFundsKind + 1:
      return Fmt("%s\n知名度：%u\n掌柜：%s", restaurant.c_str(), entry.value, owner.c_str());
    case kFundsKind + 2:
      return Fmt("%s\n厨师天赋：%u\n就职：%s\n掌柜：%s", chef.c_str(), entry.value, restaurant.c_str(), owner.c_str());
    // The range test above leaves only kChefFameKind for this branch. Both chef kinds lead with
    // the chef's name, both restaurant kinds with the restaurant's.
    default:
      return Fmt("%s\n厨师知名度：%u\n就职：%s\n掌柜：%s", chef.c_str(), entry.value, restaurant.c_str(),
                 owner.c_str());
  }
}

void CCtrlTip::DrawCharChampionNpc(int kind, int x, int y) {
  TRACE_SCOPE("CCtrlTip::DrawCharChampionNpc");
  const ChampionNpc* npc = FindChampionNpc(kind);
  if (npc == nullptr) return;
  std::string text = ChampionText(kind);
  if (text.empty()) return;
  // The limit is in bytes, and GbkFitLength moves the cut to a character border, so the line
  // breaking below does not start from half a character.
  text.resize(GbkFitLength(text, kChampionTextBytes));
  std::vector<std::string> lines;
  ParseStringToMultiLine(text.c_str(), kChampionLineWidth, kPlateFont, lines);
  const int count = static_cast<int>(lines.size());
  const int lineHeight = tk::FontHeight(kPlateFont);
  // Always leaves 1 to 16 spare pixels: three lines of 14 pixels need 42 and get 58 / 16 = 3 rows,
  // 48 pixels, while exactly 32 pixels also get 3 rows.
  const int rows = (lineHeight * count + 16) / 16;
  DrawExpression(x, y, kChampionColumns, rows, npc->bubbleStyle);
  // Centres the lines in the 16 * rows pixels above y. For 42 pixels of text in 48 the first line
  // starts at y - 45.
  int lineY = y - 16 * rows + (16 * rows - lineHeight * count) / 2;
  for (const std::string& line : lines) {
    Text(x - 60, lineY, line.c_str(), 0xff000000, false);
    lineY += lineHeight;
  }
}

// The own id is tested first, so the own character needs no node in the map. A pet answers false,
// which lets DumpChar go on to its stall.
bool CCtrlTip::HasPlate(DWORD id) {
  if (g_pSelfData == nullptr || g_pClientData == nullptr) return false;
  if (id == g_pSelfData->m_character.m_record.id) return true;
  const CSimpleCharacter* node = g_pClientData->m_mapArray.GetCharacter(id);
  return node != nullptr && node->GetKind() != kNodePet;
}

void CCtrlTip::DrawPlateOf(DWORD id) {
  TRACE_SCOPE("CCtrlTip::DrawPlateOf");
  // Besides filtering, this guarantees that both globals used below are set.
  if (!HasPlate(id)) return;
  if (id == g_pSelfData->m_character.m_record.id)
    DrawOwnPlate();
  else
    DrawCharPlate(g_pClientData->m_mapArray.GetCharacter(id));
}

void CCtrlTip::DumpChar(DWORD id) {
  TRACE_SCOPE("CCtrlTip::DumpChar");
  // Reset before anything is drawn, because a plate goes straight to the screen and not through
  // the tip's box. DumpStall sets the kind again once it accepts the stall.
  m_nContentKind = kNothing;
  SetShow(false);
  if (HasPlate(id)) {
    DrawPlateOf(id);
    return;
  }
  // g_pClientData is tested again because HasPlate also answers false when it is null.
  const CSimpleCharacter* node = g_pClientData != nullptr ? g_pClientData->m_mapArray.GetCharacter(id) : nullptr;
  if (node != nullptr) DumpStall(*node);
}

void CCtrlTip::DumpStall(const CSimpleCharacter& stall) {
  TRACE_SCOPE("CCtrlTip::DumpStall");
  const DWORD id = stall.m_record.id;
  // The stall must still be the object under the mouse. On a refusal the content kind stays
  // kNothing, as DumpChar left it.
  if ((stall.m_record.state & 0x80000) == 0 || m_pRootWnd == nullptr || m_pRootWnd->HoveredObjectId() != id)
    return;
  m_nContentKind = kStallGoods;
  // Asks the server only when the stall changes; further calls for the same id just draw. A
  // difference in either id is enough to ask again.
  if (m_dwSubject != id || s_dwStallId != id) {
    g_pSelfData->m_helper.m_bStallTipAsked = true;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(id, 4, 251, 0, 0);
    m_dwSubject = id;
    s_dwStallId = id;
  }
  // The stall's goods as the server's answer put them into the stall view's pack.
  const CGoodRecord* stallHead = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackStallView);
  // With no pack the span is empty and only the heading is drawn. The max keeps a negative count
  // from turning into a huge size_t.
  const std::span<const CGoodRecord> goods(
      stallHead, stallHead != nullptr ? static_cast<std::size_t>(std::max(0, CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackStallView))) : 0);
  int width = 300;
  // One row of 14 pixels for the heading and one for each good, plus 3 pixels above and below:
  // five goods give 90.
  const int height = 14 * (static_cast<int>(goods.size()) + 1) + 6;
  int x = std::min(stall.m_nPlateX, tk::ScreenWidth() - width);
  int y = std::min(stall.m_nPlateY, tk::ScreenHeight() - height);
  // Done after the limits on the right and bottom, so a list taller than the screen keeps its
  // heading visible and loses its last rows instead.
  x = std::max(0, x);
  y = std::max(0, y);
  tk::FillRect(0xb4000000, x, y, x + width, y + height);
  Text(x + 3, y + 3, "物品名称\t\t\t\t\t\t库存\t\t\t\t\t\t\t单价", kWhite, false);
  // Row 0 is the heading, so the first good is drawn at y + 17.
  int row = 1;
  for (const CGoodRecord& good : goods) {
    const std::string name = FixedText(good.Wire().name, sizeof good.Wire().name);
    Text(x + 3, y + 3 + 14 * row, name.c_str(), GetPaletteColor(good.GetNameColor()), false);
    const std::string numbers = Fmt("%5d\t%10u", good.GetMoveCount(), good.Wire().price);
    Text(x + 150, y + 3 + 14 * row, numbers.c_str(), kWhite, false);
    ++row;
  }
}
