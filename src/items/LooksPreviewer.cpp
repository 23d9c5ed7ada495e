/*
 * Shows how a good would look on a figure or a pet before it is used. InitLooks copies a
 * character's looks into slot 0 and the current pet's into slot 1, and keeps the result as m_base.
 * PreviewItem turns a good into a change through GetItemLooks and writes it into the slot, while
 * Undo restores m_base, so InitLooks has to run before the first preview. DrawMe draws the slot
 * chosen by m_nMode. The job, sex or pet that the good asks for and the figure lacks is kept in
 * m_lastChange, which changes the figure drawn and gives the line of text above it.
 */
#include "items/LooksPreviewer.h"

#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/OPInfo.h"
#include "gamedata/XmlSimItemMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "items/ClientGoodBufMgr.h"
#include "items/ClothesMgr.h"
#include "items/CtrlTip.h"
#include "items/DefaultLooks.h"
#include "items/FigureStep.h"
#include "items/PetPicture.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/LabelDraw.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kPartExpression = 12;
constexpr int kFigurePart = 4;
constexpr int kPosePart = 6;
constexpr int kDyeBits = 20;
constexpr DWORD kPreviewTitleColour = 0xC0591340;
constexpr DWORD kMismatchColour = 0xFF00FF00;
constexpr std::size_t kPetLooksOffset = 76;  // the pet record's looks block
constexpr int kFigureAnchorX = 128;
constexpr int kFigureAnchorY = 148;
constexpr int kHousePictureBase[2] = {3967, 4460};

// The default back layer pair of a figure kind 0 or 1 by sex.
WORD BackPair(int kind, int sex) {
  // Indexed by sex, then kind. Sex 1 with kind 0 gives {30, 13}, packed as 30 + 13 * 256 = 3358,
  // so 30 lands in the lower byte.
  static constexpr BYTE kPairs[2][2][2] = {{{27, 3}, {25, 3}}, {{30, 13}, {26, 13}}};
  const BYTE* pair = kPairs[sex & 1][kind & 1];
  return static_cast<WORD>(pair[0] | (pair[1] << 8));
}

}  // namespace

// The indices follow the order of the names in MismatchText: job, sex, pet.
bool CLooksPreviewer::tagDismatchInfo::Test(int index) const {
  switch (index) {
    case 0: return jobNeed != kNoJob;
    case 1: return sexNeed != kNoSex;
    case 2: return petValue != 0;
    default: return false;
  }
}

// A need replaces the given job or sex, and whatever is not needed stays as given. The three
// default bytes land in slot bytes 2 (first), 6 (second) and 4 (third), and the back pair in bytes
// 8 and 9. A figure without default looks gets all zeros.
std::array<DWORD, 3> CLooksPreviewer::tagDismatchInfo::GetLooks(int job, int sex) const {
  TRACE_SCOPE("CLooksPreviewer::tagDismatchInfo::GetLooks");
  const int kind = jobNeed != kNoJob ? jobNeed : job;
  const int s = sexNeed != kNoSex ? sexNeed : sex;
  BYTE first = 0;
  BYTE second = 0;
  BYTE third = 0;
  if (GetDefaultLooks(kind, 0, s, first, second, third) == 0) return {0, 0, 0};
  std::array<DWORD, 3> words{static_cast<DWORD>(first) << 16, third | (static_cast<DWORD>(second) << 16), 0};
  if ((kind == 0 || kind == 1) && (s == 0 || s == 1)) words[2] = BackPair(kind, s);
  return words;
}

CLooksPreviewer::CLooksPreviewer() {
  ResetLastChange();
  ClearLooks();
}

void CLooksPreviewer::ResetLastChange() { m_lastChange = tagLooksChange{}; }

// Neither index is checked: slot and word must both be 0 to 2. The copy through memcpy reads the
// bytes as a word without depending on their alignment.
DWORD CLooksPreviewer::GetSlotWord(int slot, int word) const {
  DWORD value = 0;
  std::memcpy(&value, m_looks[static_cast<std::size_t>(slot)].data() + 4 * word, sizeof value);
  return value;
}

void CLooksPreviewer::SetSlotWords(int slot, const std::array<DWORD, 3>& words) {
  std::memcpy(m_looks[static_cast<std::size_t>(slot)].data(), words.data(), kSlotBytes);
}

void CLooksPreviewer::ClearLooks() {
  TRACE_SCOPE("CLooksPreviewer::ClearLooks");
  for (Slot& slot : m_looks) slot.fill(0);
  // The pet slot keeps 3 in its first byte even when empty; PreviewItem writes the same 3 when it
  // builds a substitute pet.
  m_looks[1][0] = 3;
  m_nMode = 0;
  m_extra.fill(0);
  m_strTitle.clear();
  std::memset(m_szName, 0, sizeof m_szName);
  m_dwOwnerId = 0;
  m_dwPetId = 0;
  m_nDirection = 4;
  m_nPose = 0;
  m_nFrame = 0;
  m_nCounter = 0;
  m_nSex = 0;
  m_nJob = kNoJob;
  ResetLastChange();
}

// The buffer is zeroed first and at most its size less one is copied, so the name stays
// terminated. A cut at a byte count can split a two-byte character, hence the GBK truncation
// afterwards. Null leaves the name empty.
void CLooksPreviewer::SetName(const char* text) {
  std::memset(m_szName, 0, sizeof m_szName);
  if (text == nullptr) return;
  std::memcpy(m_szName, text, strnlen(text, sizeof m_szName - 1));
  GbkTruncate(m_szName, static_cast<int>(sizeof m_szName - 1));
}

// Id 0 means the own character. Another id is looked up in the map array first, and when it is not
// found there the record in m_opInfo is taken as it stands. The pet comes from FindCurPet in all
// three cases.
void CLooksPreviewer::InitLooks(DWORD characterId) {
  TRACE_SCOPE("CLooksPreviewer::InitLooks");
  ClearLooks();
  std::string name;
  if (characterId == 0) {
    if (g_pSelfData != nullptr) {
      const CCharacter& self = g_pSelfData->m_character;
      std::memcpy(m_looks[0].data(), &self.m_record.looks, kSlotBytes);
      m_nJob = self.m_record.classId;
      m_nSex = self.m_record.sex;
      name = self.GetTextField(0) != nullptr ? self.GetTextField(0) : "";
    }
    // In somebody else's house, with clothes kind 1, the own looks are shown under the house
    // owner's name.
    if (g_HouseScene.IsInHouse() && g_ClothesMgr.GetKind() == 1 && g_HouseMiscMgr.IsOtherHouse())
      name = g_HomeDetailMgr.Property().owner;
  } else if (const CSimpleCharacter* other = GetMapArray().GetCharacter(characterId)) {
    std::memcpy(m_looks[0].data(), &other->m_record.looks, kSlotBytes);
    m_nJob = other->m_record.classId;
    m_nSex = other->m_record.sex;
    name = other->GetName();
  } else if (g_pClientData != nullptr) {
    const OPInfoRecord& record = g_pClientData->m_opInfo.Record();
    std::memcpy(m_looks[0].data(), record.looks, kSlotBytes);
    m_nSex = record.sex;
    m_nJob = record.job;
    name = std::string(g_pClientData->m_opInfo.GetText(0));
  }
  SetName(name.c_str());
  m_nPose = 0;
  m_nDirection = 4;
  if (const CGoodRecord* pet = FindCurPet()) {
    // The copy is kept beyond this call: GetItemLooks compares its shape with a pet good's, and
    // Undo takes the pet id from it.
    m_pet.Copy(*pet);
    // The looks are read at a fixed byte offset in the wire record, so a change to that record's
    // layout must move kPetLooksOffset too.
    std::memcpy(m_looks[1].data(), reinterpret_cast<const BYTE*>(&pet->Wire()) + kPetLooksOffset, kSlotBytes);
    m_dwPetId = pet->Wire().id;
  } else {
    m_pet.Clear(0);
  }
  // Must stay last: Undo returns to this copy, so looks filled in after it would be lost at the
  // first Undo.
  m_base = m_looks;
}

// Translates the good's StdMode into a slot, a byte position in it (part) and a value. Parts 12
// and 13 lie past the slot's bytes and are kept in m_extra. The need part stays empty for a good
// that fits the figure as it is.
CLooksPreviewer::tagLooksChange CLooksPreviewer::GetItemLooks(const CGoodRecord& item) const {
  TRACE_SCOPE("CLooksPreviewer::GetItemLooks");
  const GoodWire& wire = item.Wire();
  tagLooksChange change;
  change.value = item.GetShape();
  const bool petShapeMatches = HoldsPet() && m_pet.GetShape() == wire.AC1;
  // A pet good asks for its own kind of pet, unless the pet held already has the shape given in
  // AC1; then no need is set and the good is shown on that pet.
  auto setPet = [&change, petShapeMatches](int value) {
    if (petShapeMatches) return;
    change.need.petValue = value;
    change.need.petPicture = value + kPetTemplateBase;
  };
  switch (wire.StdMode) {
    // Modes 24 and 33 write the same part and differ in the sex they want, 0 for 24 and 1 for 33;
    // modes 28 and 29 do the same for the figure part.
    case 24:
    case 33:
      change.slot = 0;
      change.part = 8;
      if (wire.StdMode == 24 && m_nSex != 0) change.need.sexNeed = 0;
      if (wire.StdMode == 33 && m_nSex == 0) change.need.sexNeed = 1;
      break;
    case 28:
    case 29:
      change.slot = 0;
      change.part = kFigurePart;
      if (wire.StdMode == 28 && m_nSex != 0) change.need.sexNeed = 0;
      if (wire.StdMode == 29 && m_nSex == 0) change.need.sexNeed = 1;
      // The dye is the low four bits of byte155, kept in bits 20 to 23 of the colour: 0x25 gives
      // 5, stored as 0x500000. WritePart shifts it back down.
      if (item.IsGoods() && wire.byte155 != 0) change.colour = static_cast<DWORD>(wire.byte155 & 0x0F) << kDyeBits;
      break;
    case 34:
      change.slot = 0;
      change.part = kPartExpression;
      break;
    case 35:
      change.slot = 0;
      change.part = kPartExpression + 1;
      break;
    case 36:
      if (!HoldsPet()) {
        // Without a pet there is nothing to show this good on; the negative part makes PreviewItem
        // leave the picture unchanged.
        change.part = -2;
        return change;
      }
      change.slot = 1;
      change.part = 9;
      break;
    case 37:
      change.slot = 0;
      change.part = kPosePart;
      break;
    case 48:
      change.slot = 1;
      change.part = 10;
      break;
    case 51:
      change.slot = 1;
      change.part = 4;
      setPet(wire.AC1);
      break;
    case CGoodRecord::kFurnitureStdMode:
      change.slot = 2;
      change.part = 10;
      change.variant = 2;
      change.value = wire.AC1;
      break;
    case 248:
      change.slot = 2;
      change.part = 10;
      change.variant = 0;
      break;
    case 250:
      change.slot = 1;
      change.part = 2;
      change.value = ReadLE16(wire.bytes74);
      setPet(change.value);
      break;
    default:
      return change;
  }
  if (item.IsGoods()) {
    // Need and Sex count from 1, and 0 asks for nothing. Need 3 against job 1 compares 3 with 2,
    // so jobNeed becomes 2. A Sex that differs here overrides the sex chosen by StdMode above.
    if (wire.Need != 0 && wire.Need != m_nJob + 1) change.need.jobNeed = wire.Need - 1;
    if (wire.Sex != 0 && wire.Sex != m_nSex + 1) change.need.sexNeed = wire.Sex - 1;
  }
  return change;
}

// Takes off everything tried on since InitLooks, in all slots at once. m_extra is not touched, so
// an expression or name plate stays.
void CLooksPreviewer::Undo() {
  m_looks = m_base;
  m_lastChange.need = tagDismatchInfo{};
  m_dwPetId = m_pet.Wire().id;
}

// The value goes in low byte first: 0x0123 at part 4 puts 0x23 into byte 4 and 0x01 into byte 5.
// The dye sits in the high half of byte 10, so dye 5 over 0x03 gives 0x53.
void CLooksPreviewer::WritePart(const tagLooksChange& change) {
  Slot& slot = m_looks[static_cast<std::size_t>(change.slot)];
  if (change.slot == 0 && change.part == kFigurePart) {
    const DWORD dye = (change.colour >> kDyeBits) & 0x0F;
    slot[10] = dye != 0 ? static_cast<BYTE>((slot[10] & 0x0F) | (dye << 4)) : 0;
  }
  slot[static_cast<std::size_t>(change.part)] = static_cast<BYTE>(change.value & 0xFF);
  if (change.part + 1 < kSlotBytes) slot[static_cast<std::size_t>(change.part + 1)] = static_cast<BYTE>(change.value >> 8);
}

// Fitting goods add up, each written over the looks left by the one before. A good that does not
// fit replaces its whole slot with default looks of the job, sex or pet it needs, and is then
// written onto those.
void CLooksPreviewer::PreviewItem(const CGoodRecord& item) {
  TRACE_SCOPE("CLooksPreviewer::PreviewItem");
  const tagLooksChange change = GetItemLooks(item);
  if (change.part < 0) return;
  m_nMode = change.slot;
  if (change.part >= kPartExpression) {
    if (change.slot == 2) {
      m_extra[1] = static_cast<WORD>(change.variant);
      m_extra[2] = static_cast<WORD>(change.value);
    } else {
      // For the figure, part 12 goes to m_extra[0], the expression bubble, and part 13 to
      // m_extra[1], the name plate.
      m_extra[static_cast<std::size_t>(2 * change.slot + change.part - kPartExpression)] = static_cast<WORD>(change.value);
    }
    Undo();
  } else if (!change.need.Any()) {
    // m_lastChange still describes the previous good here. If that one had put a substitute into a
    // slot, the real looks must come back before this good is added.
    if (m_lastChange.need.Any()) Undo();
    WritePart(change);
  } else {
    if (change.slot == 0) {
      SetSlotWords(0, change.need.GetLooks(m_nJob, m_nSex));
    } else if (change.slot == 1) {
      SetSlotWords(1, {3u | (static_cast<DWORD>(change.need.petValue) << 16), 0, 0});
      if (!HoldsPet()) m_dwPetId = 1;
    } else {
      SetSlotWords(2, {0, 0, 0});
    }
    m_extra[static_cast<std::size_t>(2 * change.slot)] = 0;
    m_extra[static_cast<std::size_t>(2 * change.slot + 1)] = 0;
    WritePart(change);
  }
  // Stored only now, since the branches above need the previous change and Undo clears its need.
  m_lastChange = change;
  m_nFrame = 0;
}

// Lists the set names with commas between them: job and pet give "职业,宠物" between the fixed opening
// and ending. With nothing set the text is empty, which DrawOverlays takes as nothing to draw.
std::string MismatchText(bool job, bool sex, bool pet) {
  if (!job && !sex && !pet) return {};
  static const char* const kNames[3] = {"职业", "性别", "宠物"};
  const bool set[3] = {job, sex, pet};
  std::string line = "与当前";
  bool first = true;
  for (int i = 0; i < 3; ++i) {
    if (!set[i]) continue;
    if (!first) line += ",";
    line += kNames[i];
    first = false;
  }
  return line + "不符";
}

std::string CLooksPreviewer::MismatchLine() const {
  const tagDismatchInfo& need = m_lastChange.need;
  return MismatchText(need.Test(0), need.Test(1), need.Test(2));
}

// Advances by one count per call, so the speed follows the rate of drawing. The row's frames are
// spread evenly over length counts, and a row without timing or frames shows frame 0.
void CLooksPreviewer::StepPose() {
  int frameTime = 0;
  int divisor = 1;
  int frames = 0;
  if (!ActionRowTiming(kPlayerActionRows + m_nPose, frameTime, divisor, frames) || frames <= 0) {
    m_nFrame = 0;
    return;
  }
  int length = std::max(1, frameTime);
  // Under frame control 2 a cycle takes twice as many calls.
  if (g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl == 2) length *= 2;
  m_nFrame = m_nCounter * frames / length;
  if (++m_nCounter >= length) m_nCounter = 0;
  // The standing pose plays forward and then back: frame 6 becomes 5 and frame 11 becomes 0. With
  // 12 frames over 30 counts, count 15 gives frame 6, shown as 5.
  if (m_nPose == 0 && m_nFrame >= 6) m_nFrame = 11 - m_nFrame;
}

void CLooksPreviewer::DrawMe(int x, int y) {
  TRACE_SCOPE("CLooksPreviewer::DrawMe");
  // The pose is chosen afresh at each draw; it stays 0 unless the last good tried on was a pose
  // good.
  m_nPose = 0;
  if (m_nMode == 1) {
    if (m_extra[0] != 0)
      tk::DrawTextureNL(x + 42, y - 2, tk::GetTex(kPetPicturePackage, kPetPictureBase + m_extra[0]), 0xFFFFFFFF);
    if (m_dwPetId == 0) return;
  } else if (m_nMode == 2) {
    const int variant = static_cast<short>(m_extra[1]);
    const int value = m_extra[2];
    if (value == 0 || variant > 2 || variant < 0) return;
    if (variant < 2)
      tk::DrawTextureNL(x + 40, y - 2, tk::GetTex(tk::kInterfacePackage, value + kHousePictureBase[variant]), 0xFFFFFFFF);
    else
      g_HouseScene.DrawHouseElementIcon(value, RECT{x + 40, y + 5, x + 206, y + 193}, true);
    return;
  }
  FigureLook figure;
  figure.direction = m_nDirection;
  figure.sex = m_nSex;
  figure.job = m_nJob;
  if (m_nMode == 0) {
    // The figure is drawn with the job and sex the good needs, to match the default looks that
    // PreviewItem put into the slot.
    if (m_lastChange.need.jobNeed != kNoJob) figure.job = m_lastChange.need.jobNeed;
    if (m_lastChange.need.sexNeed != kNoSex) figure.sex = m_lastChange.need.sexNeed;
    if (m_lastChange.slot == 0 && m_lastChange.part == kPosePart) m_nPose = figure.job == 1 ? 4 : 3;
  }
  StepPose();
  // Works on a copy, so clearing the high half of byte 1 changes what is drawn but not the stored
  // looks. The result sits in m_drawn because the figure holds a pointer to it.
  Slot drawn = m_looks[static_cast<std::size_t>(m_nMode)];
  drawn[1] &= 0x0F;
  std::memcpy(&m_drawn, drawn.data(), kSlotBytes);
  figure.looks = &m_drawn;
  figure.action = m_nPose;
  figure.frame = m_nFrame;
  DrawFigureLook(x, y, figure);
  DrawOverlays(x + kFigureAnchorX, y + kFigureAnchorY);
}

// Both coordinates are the figure's anchor, and each text is centred by moving it left by half its
// width.
void CLooksPreviewer::DrawOverlays(int ax, int ay) {
  if (m_nMode == 0 && m_extra[0] != 0) {
    DrawExpression(ax, ay - 102, 3, 2, m_extra[0]);  // a bubble of 3 x 2 cells in the expression's style
    tk::DrawText(ax - STRLEN(m_strTitle.c_str(), 1) / 2, ay - 122, m_strTitle.c_str(), kPreviewTitleColour, 1, 0, 0, 0);
  }
  if (m_nMode == 0 && m_extra[1] != 0 && g_pSelfData != nullptr) {
    const CCharacter& self = g_pSelfData->m_character;
    const char* name = self.GetTextField(0) != nullptr ? self.GetTextField(0) : "";
    // The composed title goes first; the character's text field 1 is used when that title is
    // empty. The plate's second line reads "guild [rank]" and stays empty without a guild.
    std::string title = CSelfHelper::CompTitle(CSelfHelper::kTitleOwn);
    if (title.empty() && self.GetTextField(1) != nullptr) title = self.GetTextField(1);
    const std::string first = std::string(name) + " " + title;
    std::string second;
    const char* guild = self.GetTextField(5);
    if (guild != nullptr && guild[0] != '\0') {
      const char* rank = self.GetTextField(6);
      second = std::string(guild) + " [" + (rank != nullptr ? rank : "") + "]";
    }
    CCtrlTip::DrawHumanInfo(ax, ay, GetPaletteColor(self.m_record.nameColour), first.c_str(), second.c_str(), m_extra[1],
                            self.m_record.plateBadge, self.m_record.badge);
  }
  const std::string line = MismatchLine();
  if (line.empty()) return;
  tk::DrawText(ax - STRLEN(line.c_str(), 1) / 2, ay - 122, line.c_str(), kMismatchColour, 1, 0, 0, 1);
  // Set only when the good wants another pet. The text on how to obtain that pet then goes 14
  // pixels below the mismatch line.
  if (m_lastChange.need.petPicture == 0) return;
  if (const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(m_lastChange.need.petPicture)) {
    const char* obtain = item->m_obtain.c_str();
    tk::DrawText(ax - STRLEN(obtain, 1) / 2, ay - 108, obtain, kMismatchColour, 1, 0, 0, 1);
  }
}
