// The floating description box: a translucent filled rectangle with a one-pixel frame and
// either one plain text (cut into lines at line breaks and every 63 bytes) or a list of
// separately coloured lines. It takes no input and sizes itself to its content. The builders
// (the Dump operations) fill it from controls, items, skills, characters and furniture; the
// root window calls one of them every frame for what lies under the mouse (see RootTip.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/TipsMgr.h"
#include "platform/Types.h"
#include "ui/Control.h"

class CGoodRecord;
class CCtrlSkillButton;
class CCtrlPetSkillBt;
class CCtrlPsvPetSkillBt;
class CSimpleCharacter;

struct TipLine {
  std::string text;
  DWORD colour = 0;
  BYTE centred = 0;
  BYTE outline = 0;
};

// A skill of the guild skill table as its button shows it: id 1-11 and level.
struct GuildSkillRef {
  BYTE id = 0;
  BYTE level = 0;
};

// An entry of the restaurant's market lists.
struct RestaurantListEntry {
  BYTE valid = 0;
  std::string name;
  int kind = 0;  // 1 garden fruit
  int price = 0;
  std::string desc;
};

// A placed furniture piece as its tip reads it.
struct DoodadTipInfo : IDoodadTipSource {
  WORD shape = 0;
  WORD dura = 0;
  WORD duraMax = 0;
  std::string prefix;  // the variant's prefix text
  std::string name;
  WORD furnitureFlags = 0;
  WORD appraisal = 0;
  double growth = 0;
  int fengShui[5] = {};
  WORD GetShape() const override { return shape; }
  WORD GetDura() const override { return dura; }
  WORD GetDuraMax() const override { return duraMax; }
};

// One entry of the extra-attribute wording table: flag 1 never shown, flag 2 prefix alone.
struct StatusName {
  const char* prefix = nullptr;
  const char* suffix = nullptr;
  BYTE flags = 0;
};
inline constexpr int kStatusNameCount = 155;
// The shared wording of the extra attributes, ids 0-154 (an empty entry has no texts).
const StatusName& StatusNameTable(int id);

class CCtrlTip : public CControl, public ITipLines {
  DECLARE_TAGCLASS(CCtrlTip);

 public:
  static constexpr int kKind = 6;
  static constexpr DWORD kStyle = 258;
  static constexpr int kLineBytes = 63;
  static constexpr int kWidthCells = 42;
  static constexpr int kLineGap = 3;
  static constexpr int kLayoutWords = 20;
  static constexpr int kFrameClosing = 1;  // the frame's last row and column lie past the size

  // What the tip shows now.
  enum Content : int { kNothing = 0, kItem = 1, kSkill = 2, kControl = 3, kGroundItems = 5, kStallGoods = 8 };

  // Colours of the descriptions.
  static constexpr DWORD kWhite = 0xffffffff;
  static constexpr DWORD kRed = 0xffff0000;
  static constexpr DWORD kOrange = 0xffff7700;
  static constexpr DWORD kYellow = 0xffffff00;
  static constexpr DWORD kGreen = 0xff00ff00;
  static constexpr DWORD kTimedGreen = 0xff12c812;
  static constexpr BYTE kBluePalette = 154;
  static constexpr BYTE kNamePalette = 150;

  explicit CCtrlTip(bool followMouse = false);
  ~CCtrlTip() override;

  void SetBack(DWORD backColor, ITexture* backTexture, int explicitBack = 0) override;
  using CControl::SetFrame;
  // Explicit false: width 1 and the interface shade with alpha 0x8c.
  void SetFrame(int width, DWORD colour, bool explicitFrame);
  void OnCreate() override;
  void OnAutoSize() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  using CControl::Create;
  bool Create(CControl* parent);
  using CControl::SetText;
  void SetText(const char* text, bool outline, bool centred);

  // One coloured line (colour 0: white); null or empty adds nothing.
  void AddText(const char* text, DWORD colour, int centred, int outline) override;
  void ResetLayout();
  void ClearLines();
  const TipLine& GetLine(int index) const { return m_lines[static_cast<std::size_t>(index)]; }
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  void SetLayoutBit(int row, int attribute);
  bool HasLayoutBit(int row, int attribute) const;
  bool IsMultiLine() const { return m_bMultiLine != 0; }
  // The plain text cut into its drawn lines (line breaks, 63 bytes on a character boundary).
  static std::vector<std::string> SplitPlain(const char* text);

  // Plain builders.
  void DumpControl(const char* text);
  void DumpLinkText(const char* text) { DumpControl(text); }
  void DumpValueTips();
  void DumpCtrlAction(int index);
  void DumpUidName();
  void DumpGameNameStatus();
  void DumpDropGood(DWORD id);
  // Items.
  void DumpInfo(const CGoodRecord* record);
  // Forgets the stall last asked for, so that the next hover asks again.
  static void ClearStallCache() { s_dwStallId = 0; }
  void AddAttrLines(const CGoodRecord& record, int row, bool emit);
  // Skills.
  void DumpSkill(const CCtrlSkillButton* button);
  void DumpPKSkill(const CCtrlSkillButton* button);
  void DumpPetSkill(const CCtrlPetSkillBt* button);
  void DumpPsvPetSkill(const CCtrlPsvPetSkillBt* button);
  void DumpGuildSkill(const GuildSkillRef* skill);
  // Side games.
  void DumpRestaurantGood(const CGoodRecord* record);
  void DumpRestaurantInfo(const RestaurantListEntry* entry);
  void DumpDoodad(const DoodadTipInfo* doodad);
  void DumpSecondHandTips(WORD flags);
  // Characters of the map: a plate drawn over the character (the tip stays hidden).
  void DumpChar(DWORD id);
  static int DrawHumanInfo(int x, int y, DWORD colour, const char* first, const char* second, int plate, int icon,
                           int rank);
  // An NPC's name cut to 14 bytes on a character boundary, "..." appended when cut.
  static std::string NpcTitle(const char* name);
  // An NPC's name (14 bytes, "..." when cut) as a plate 32 pixels above the point.
  static void DrawNPCInfo_Title(int x, int y, const CSimpleCharacter* npc);
  // An NPC's text field 6 in a box beside the point.
  static void DrawNPCInfo_Text(int x, int y, const CSimpleCharacter* npc);
  // The plates the world view draws itself: the own character's and another character's
  // (pet stalls excepted) at their plate anchors.
  static void DrawOwnPlate();
  static void DrawCharPlate(const CSimpleCharacter* node);
  // Whether an id names a character with a plate: the own character or another one of the
  // map that is no pet (a pet stall's goods are the tip's).
  static bool HasPlate(DWORD id);
  // The plate of such a character; nothing for any other id. The world view draws the plate
  // of the character under the pointer with its labels, so that it lies under every window.
  static void DrawPlateOf(DWORD id);
  // The band colour of the second plate line by rank byte.
  static DWORD RankBandColour(int rank);
  // The box of a champion NPC (kinds 1157-1160: the restaurant champions of funds, fame, chef
  // talent and chef fame; 1248: the top builder) in a bubble whose tail points at (x, y);
  // nothing while the champion is not known.
  static void DrawCharChampionNpc(int kind, int x, int y);
  // The champion kind of an NPC by the start of its name; 0 for any other NPC.
  static int ChampionKind(std::string_view name);
  // The text of a champion box, before it is cut to 127 bytes; empty when nothing is known.
  static std::string ChampionText(int kind);

  DWORD TipColour(int n) const { return n >= 1 && n <= 8 ? m_colours[n - 1] : kWhite; }

  BYTE m_bOutline = 0;
  BYTE m_bCentred = 0;
  BYTE m_bFollowMouse = 0;
  BYTE m_bAbovePointer = 0;  // a following tip stands above the pointer instead of below it
  int m_nContentKind = kNothing;
  DWORD m_dwSubject = 0;
  DWORD m_layoutBits[kLayoutWords] = {};
  int m_nSkillAttr = 0;
  BYTE m_bySkillAttrLevel = 0;

 private:
  // The goods list of a hovered pet stall; asks the server for it once per stall.
  void DumpStall(const CSimpleCharacter& stall);
  // An NPC's plate: its badge plate, a champion box, or a simple box with its name and title.
  static void DrawNpcPlate(const CSimpleCharacter& npc);
  void DrawTextPlain(int x, int y, DWORD colour, bool outline);
  void DrawTextMulti(int x, int y);
  void ResizeToLines();
  int Inset() const { return m_nFrameWidth + 3; }
  // Lines cleared, followMouse on, hidden: the start of every plain builder.
  void Begin();
  // The default back and frame, then shown.
  void ShowDefaultBox();
  // Plain text in the control-tip yellow in the default box.
  void ShowPlainYellow(const char* text);
  void AddLinesOf(const std::string& text, DWORD colour);

  // The skill builders' start (lines cleared, followMouse on, content kind 2) and end (text
  // colour 27 in the default box).
  void BeginSkill();
  void EndSkill();
  // Name, description, and the texts of the current level and of the next with its level.
  template <class Skill>
  void AddLevelledSkill(const Skill& skill, int levelIndex, int (*required)(const Skill&, int));

  // The item description's steps.
  struct InfoState;
  void AddTitleAndNames(const CGoodRecord& record, InfoState& state);
  void AddHeadLines(const CGoodRecord& record);
  // Answers the continuation of the built-in description.
  int AddKindLines(const CGoodRecord& record, InfoState& state);
  void AddStatLines(const CGoodRecord& record);
  void AddPetLines(const CGoodRecord& record);
  void AddLeafLine(const CGoodRecord& record);
  void AddRequirements(const CGoodRecord& record, InfoState& state, int from);
  void AddClosingLines(const CGoodRecord& record, const InfoState& state);
  void AddFurnitureLines(const CGoodRecord& record);
  void AddPriceLines(const CGoodRecord& record);
  DWORD RaisedColour(int row0Or1Attr, int kind) const;
  DWORD TimedOrBlue(int attribute) const;
  std::string Timer() const;
  void AddFengShui(bool appraised, bool unappraised, const int levels[5]);
  // The durability line "持久力%d/%d"; false when the record shows none.
  bool AddDuraLine(const CGoodRecord& record);
  void AddStoreLines(int shape, int ac1);
  void AddJobGemLines(int level, int chance);

  // The stall whose goods list was last asked for.
  static DWORD s_dwStallId;

  std::vector<TipLine> m_lines;
  BYTE m_bMultiLine = 0;
  DWORD m_colours[8];
  WORD m_wTimedSeconds = 0;
};
