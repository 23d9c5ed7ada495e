// What the own-character helper looks up for other windows: plain worn slots, the drugs a good
// is, the current pet's skill levels, the arena's drug result slots, the pet stall list and the
// messenger's user id, the status mark picture, the composed titles, and the two notices it
// raises (closing the NPC windows, the free-time alarm).
#include <cstddef>
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "quests/ImportHelpMgr.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"
#include "world/Wiring.h"

namespace {

constexpr int kTitleText = 7;
constexpr int kTitleText2 = 2;
constexpr WORD kNoDrugType = 253;
constexpr WORD kSpecialDrugType = 268;
constexpr WORD kSpecialDrugIndex = 11401;
// A pet skill word holds the skill id in bits 0 to 4 and the level in bits 10 to 14.
constexpr int kPetSkillLevelShift = 10;
constexpr WORD kPetSkillLevelMask = 0x1F;
constexpr WORD kPetSkillIdMask = 0x1F;
constexpr int kPetSkillWords = 12;
// The messenger status marks.
constexpr int kMarkOffline = 2662;
constexpr int kMarkOnline = 2663;
constexpr int kMarkBusy = 2664;
constexpr int kMarkAway = 2668;
constexpr int kOptionFreeAlarm = 1;
constexpr int kOptionMessenger = 4;
// The free-time alarm help and the way it is queued (in front).
constexpr int kFreeAlarmHelp = 40;
constexpr int kFreeAlarmPart = 2;
constexpr int kUrgentHelp = 2;
// The NPC windows, closed in this order; the last one ends the talk.
constexpr int kNpcWindows[] = {780, 835, 844, 848, 845, 846, 843, 876, 836};

// For these types IsDrug reads the amounts from AC1 and MAC1 instead of rcvHP and rcvMP.
bool IsSemiPotionType(WORD type) { return type == 255 || type == 256; }

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// A template because the own CCharacter and the map's CSimpleCharacter both offer GetTextField.
// The two texts are joined without a separator, and a null text counts as empty.
template <typename Character>
std::string ComposedTitle(const Character& character) {
  return TextOrEmpty(character.GetTextField(kTitleText)) + TextOrEmpty(character.GetTextField(kTitleText2));
}

}  // namespace

bool CSelfHelper::IsPlainItemKind(int kind) {
  switch (kind) {
    case 9: case 10: case 12: case 13: case 14: case 15: case 16:
      return false;
    default:
      return true;
  }
}

// Answers an amount rather than a plain yes: the HP or MP value of the good, or 1 for the special
// drug. 0 means that it is not a drug of this kind or was filtered out. listedOnly restricts the
// semi types alone; other drugs pass whatever the list says.
int CSelfHelper::IsDrug(const CGoodRecord& good, int kind, bool listedOnly) {
  TRACE_SCOPE("CSelfHelper::IsDrug");
  const GoodWire& wire = good.Wire();
  if (!good.IsGoods() || wire.StdMode == kNoDrugType || !CCtrlGoodIcon::IsUsableGood(&good)) return 0;
  const bool semi = IsSemiPotionType(wire.StdMode);
  if (semi && listedOnly) {
    // The name may fill its whole array without a terminator, so its length is bounded by the
    // array size.
    const std::string name(wire.name, strnlen(wire.name, sizeof wire.name));
    if (GetAutoPickMgr().IsUseSemiOn(name.c_str()) == 0) return 0;
  }
  switch (kind) {
    case kDrugHP:
      return semi ? wire.AC1 : wire.rcvHP;
    case kDrugMP:
      return semi ? wire.MAC1 : wire.rcvMP;
    case kDrugSpecial:
      // Type and index must both match.
      return wire.StdMode == kSpecialDrugType && wire.Index == kSpecialDrugIndex ? 1 : 0;
    default:
      return 0;
  }
}

// Returns the whole word, not the level. A skill of 0 is refused because a blank word has id bits
// 0 and would match; ids above 31 do not fit the mask and are never found. A word that matches is
// therefore never 0, which leaves 0 free to mean "not found".
WORD CSelfHelper::FindCurPetSkill(int skill) {
  TRACE_SCOPE("CSelfHelper::FindCurPetSkill");
  const CGoodRecord* pet = FindCurPet();
  if (pet == nullptr || skill <= 0) return 0;
  for (int i = 0; i < kPetSkillWords; ++i) {
    const WORD word = pet->GetPetSkill(i);
    if ((word & kPetSkillIdMask) == skill) return word;
  }
  return 0;
}

// The word 0x0C03 has id 3, and shifting it by 10 gives level 3. -1 means that the pet lacks the
// skill, or that there is no pet, as distinct from a stored level of 0.
int CSelfHelper::CurPetSkillLevel(int skill) {
  const WORD word = FindCurPetSkill(skill);
  return word != 0 ? (word >> kPetSkillLevelShift) & kPetSkillLevelMask : -1;
}

void CSelfHelper::SetResultSlot(int n, DWORD value) {
  TRACE_SCOPE("CSelfHelper::SetResultSlot");
  // Slots 0 and 1 move together whichever of them is named; any other number except 2 is ignored.
  if (n == 0 || n == 1) {
    m_resultSlots[0] = m_resultSlots[1] = value;
  } else if (n == 2) {
    m_resultSlots[2] = value;
  }
}

// Stamps each kind on its own, unlike SetResultSlot: a good that restores HP and MP marks both
// slots with the same tick, one that restores only HP leaves the MP slot alone. The automatic-use
// list plays no part, as listedOnly is false.
void CSelfHelper::StampDrugResultSlots(const CGoodRecord& good) {
  TRACE_SCOPE("CSelfHelper::StampDrugResultSlots");
  const DWORD now = GetTickCount();
  for (int kind = kDrugHP; kind <= kDrugSpecial; ++kind)
    if (IsDrug(good, kind, false) != 0) m_resultSlots[kind] = now;
}

// Once the list is full, further entries are dropped without notice to the caller.
void CSelfHelper::AddPetSaleEntry(DWORD id, DWORD price) {
  TRACE_SCOPE("CSelfHelper::AddPetSaleEntry");
  if (m_nPetSaleCount < kPetSaleEntries) m_petSale[m_nPetSaleCount++] = {id, price};
}

void CSelfHelper::ClearVenderBackup() {
  TRACE_SCOPE("CSelfHelper::ClearVenderBackup");
  // Resetting the count is enough: old entries stay in the array until AddPetSaleEntry overwrites
  // them.
  m_nPetSaleCount = 0;
  m_strVendorName.clear();
}

void CSelfHelper::SetUid(const char* uid, DWORD low, DWORD high) {
  TRACE_SCOPE("CSelfHelper::SetUid");
  // A std::string must not be assigned a null pointer, so null is stored as empty text.
  m_strUid = uid != nullptr ? uid : "";
  m_uidValues[0] = low;
  m_uidValues[1] = high;
}

// The tests are ordered: the messenger option comes before the flag, and each status bit counts
// only if the lower ones are set. Status 1 is online, 3 busy and 7 away, while 4 alone is offline
// and 5 is still online.
int CSelfHelper::GetIloMarkPic(bool flag, DWORD status) const {
  TRACE_SCOPE("CSelfHelper::GetIloMarkPic");
  if (!IsStatusOn(kOptionMessenger)) return kMarkOffline;
  if (flag) return 0;
  if ((status & 1) == 0) return kMarkOffline;
  if ((status & 2) == 0) return kMarkOnline;
  return (status & 4) == 0 ? kMarkBusy : kMarkAway;
}

// With an id, the windows close only if that NPC is the one being talked to. With 0 they close
// whoever it is, and the stored NPC id is cleared as well.
void CSelfHelper::CloseNpcWnd(DWORD npc) {
  TRACE_SCOPE("CSelfHelper::CloseNpcWnd");
  if (npc != 0 && static_cast<DWORD>(TalkNpc()) != npc) return;
  for (int id : kNpcWindows) RootWndMsg(id, 0);
  if (npc == 0) TalkRecord().SetNpcId(0);
}

void CSelfHelper::PopFreeAlarm() const {
  TRACE_SCOPE("CSelfHelper::PopFreeAlarm");
  // The pointer tests must stay ahead of the busyByte read, which goes through g_pSelfData.
  if (!IsStatusOn(kOptionFreeAlarm) || g_pSelfData == nullptr || g_pClientData == nullptr ||
      g_pSelfData->m_character.m_record.busyByte == 0)
    return;
  // The root window is told only when the help was really added.
  if (g_pClientData->m_importHelpMgr.AddImportHelp(kFreeAlarmHelp, kFreeAlarmPart, kUrgentHelp))
    RootWndMsg(kCmdImportHelpQ, kUrgentHelp);
}

// Any failed lookup gives an empty string. The own title needs no map registry, so it is answered
// before the registry is fetched.
std::string CSelfHelper::CompTitle(int who, const char* name) {
  TRACE_SCOPE("CSelfHelper::CompTitle");
  if (g_pSelfData == nullptr) return {};
  const CCharacter& self = g_pSelfData->m_character;
  if (who == kTitleOwn) return ComposedTitle(self);
  const CMapArray* registry = FindMapArray();
  if (registry == nullptr) return {};
  const CSimpleCharacter* character = nullptr;
  if (who == kTitlePet) {
    // A petId of 0 means no pet and is not looked up.
    character = self.m_record.petId != 0 ? registry->GetCharacter(self.m_record.petId) : nullptr;
  } else if (who == kTitleByName && name != nullptr) {
    // Nodes of kind kNodePlayer take precedence; kNodeFurther is searched only when none of them
    // has the name.
    character = registry->FindCharacterByName(name, kNodePlayer);
    if (character == nullptr) character = registry->FindCharacterByName(name, kNodeFurther);
  }
  return character != nullptr ? ComposedTitle(*character) : std::string();
}
