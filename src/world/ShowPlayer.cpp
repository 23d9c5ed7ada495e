/*
 * Animates a figure drawn from a looks record, and works out the looks a figure has while an item
 * is tried on. SetLooks stores what to show, and each Draw advances the animation by one tick
 * before it passes the parameters to CGameWnd::DrawLooks, so the speed depends on how often Draw
 * is called. ApplyGoodToLooks chooses a rule by the item's StdMode, settles class and sex, fills
 * the block with own or default looks and writes the item's shape on top.
 */
#include "world/ShowPlayer.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "items/DefaultLooks.h"
#include "world/ActionQueue.h"
#include "world/GameWnd.h"

CShowPlayer::CShowPlayer() : m_nFrame(0), m_nTick(0), m_params{}, m_area{}, m_byKept(0), m_byLastFrame(0) {}

// Only the pointer to the looks is kept, so the record must outlive the drawing; null makes Draw
// do nothing. Frame and tick are not reset, so a new action starts from the current counters.
void CShowPlayer::SetLooks(const LooksRecord* looks, int classId, int sex, int action, int direction, int drawMode,
                           BYTE kept) {
  TRACE_SCOPE("CShowPlayer::SetLooks");
  m_params.looks = looks;
  m_params.classId = classId & 0xFF;
  m_params.sex = sex & 0xFF;
  m_params.kind = action;
  m_params.direction = direction;
  m_params.drawMode = drawMode & 0xFF;
  m_params.light = 0xFFFFFFFF;
  m_byKept = kept;
}

// Ticks that one frame stays up. With value[4] 12, factor 2 and 4 steps the result is 12 * 2 / 4 =
// 6. Multiplying first loses less to integer division; a result of 0 makes Draw advance on every
// call.
int CShowPlayer::FrameTicks() const {
  const CharActionRow& row = GetActionRow(kRowsPlayer + m_params.kind);
  const int factor = g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl != 0 ? 2 : 1;
  // A table that gives an action no steps still plays it, one step per frame.
  const int steps = std::max(static_cast<int>(row.value[3]), 1);
  return static_cast<int>(row.value[4]) * factor / steps;
}

void CShowPlayer::Draw(int x, int y) {
  TRACE_SCOPE("CShowPlayer::Draw");
  if (m_params.looks == nullptr) return;
  if (++m_nTick >= FrameTicks()) {
    m_nTick = 0;
    const int frames = static_cast<int>(GetActionRow(kRowsPlayer + m_params.kind).value[2]);
    ++m_nFrame;
    if (m_nFrame >= frames) {
      // Death stays on its last frame; other actions start again. The lower bound keeps the frame
      // at 0 if the table gives no frames.
      if (m_params.kind == kActDeath) {
        m_nFrame = std::max(frames - 1, 0);
      } else {
        m_nFrame = 0;
        m_byLastFrame = 0;
      }
    }
    // Runs after the wrap so that a one-frame action, whose flag was just cleared, gets it back.
    // With 4 frames the flag rises at frame 3 and stays until the wrap.
    if (m_nFrame == frames - 1) m_byLastFrame = 1;
  }
  m_params.frame = m_nFrame;
  m_params.area = &m_area;
  CGameWnd::DrawLooks(x, y, &m_params);
}

// Replaces only block.looks; sex, class and the extra looks of the block stay as they are.
// Clearing the record first leaves every part without a default at zero.
void DefaultLooks(int sex, int classId, TryOnLooks& block) {
  TRACE_SCOPE("DefaultLooks");
  block.looks = LooksRecord{};
  BYTE body = 0, weapon = 0, unused = 0;
  GetDefaultLooks(classId, 0, sex, body, weapon, unused);
  block.looks.body = body;
  block.looks.weapon = weapon;
  GetDefaultBackLayer(classId, sex, block.looks.back, block.looks.backColour);
}

namespace {

enum class SexRule { kZero, kOne, kOwn, kKeep };
// The numbers are byte offsets into LooksRecord, so these slots depend on its layout.
enum class LookSlot { kNone, kWordAt2, kWordAt5, kByteAt4, kExtraFirst, kExtraSecond };

// How trying on an item of a kind changes the block: its sex and class, when the own looks
// stand under the item (the class matched, the block's sex is the own sex) and where the
// item's look goes.
struct TryOnRule {
  int kind;
  SexRule sex;
  bool ownClass;
  bool needsMatch;
  bool needsOwnSex;
  LookSlot slot;
};

constexpr TryOnRule kTryOnRules[] = {
    {24, SexRule::kZero, true, false, true, LookSlot::kWordAt5},
    {28, SexRule::kZero, false, true, true, LookSlot::kWordAt2},
    {29, SexRule::kOne, false, true, true, LookSlot::kWordAt2},
    {33, SexRule::kOne, true, false, true, LookSlot::kWordAt5},
    {34, SexRule::kOwn, true, false, true, LookSlot::kExtraSecond},
    {35, SexRule::kOwn, true, false, true, LookSlot::kExtraFirst},
    {37, SexRule::kKeep, false, true, false, LookSlot::kByteAt4},
};
// Kinds without a row of their own still set the base looks, but the item's shape is written
// nowhere.
constexpr TryOnRule kOtherKinds = {-1, SexRule::kKeep, false, true, true, LookSlot::kNone};

const TryOnRule& RuleOf(int kind) {
  const auto* rule = std::find_if(std::begin(kTryOnRules), std::end(kTryOnRules),
                                  [kind](const TryOnRule& r) { return r.kind == kind; });
  return rule != std::end(kTryOnRules) ? *rule : kOtherKinds;
}

void WriteLook(TryOnLooks& block, LookSlot slot, WORD look) {
  BYTE* bytes = reinterpret_cast<BYTE*>(&block.looks);
  switch (slot) {
    case LookSlot::kWordAt2:
      // Copied bytewise because a WORD at an arbitrary offset, such as 5, need not be aligned.
      std::memcpy(bytes + 2, &look, sizeof look);
      break;
    case LookSlot::kWordAt5:
      std::memcpy(bytes + 5, &look, sizeof look);
      break;
    case LookSlot::kByteAt4:
      // Only the low byte fits: a look of 0x0123 is stored as 0x23.
      bytes[4] = static_cast<BYTE>(look & 0xFF);
      break;
    case LookSlot::kExtraFirst:
      block.extraLook[0] = look;
      break;
    case LookSlot::kExtraSecond:
      block.extraLook[1] = look;
      break;
    case LookSlot::kNone:
      break;
  }
}

}  // namespace

// The caller must have set block.sex, since rules with kKeep leave it as it is and may compare it.
// An empty item leaves the whole block untouched.
void ApplyGoodToLooks(const CGoodRecord* item, TryOnLooks& block) {
  TRACE_SCOPE("ApplyGoodToLooks");
  if (item == nullptr || item->IsEmpty()) return;
  // Without own data an all-zero record stands in, so the own class and sex count as 0.
  static const CharacterRecord kNobody{};
  const CharacterRecord& own = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record : kNobody;
  const GoodWire& wire = item->Wire();
  // Keeps the extra look of a previously tried item from showing with this one.
  block.extraLook[0] = block.extraLook[1] = 0;
  const int need = item->IsGoods() ? wire.Need : 0;
  // Need is the class plus one, so Need 2 matches class 1, and 0 matches neither class 0 nor class
  // 1.
  const bool matched = need == own.classId + 1;
  // Without a match the block takes class 1 if the own class is 0, and class 0 otherwise.
  block.classId = matched ? own.classId : (own.classId == 0 ? 1 : 0);

  const TryOnRule& rule = RuleOf(wire.StdMode);
  switch (rule.sex) {
    case SexRule::kZero:
      block.sex = 0;
      break;
    case SexRule::kOne:
      block.sex = 1;
      break;
    case SexRule::kOwn:
      block.sex = own.sex;
      break;
    case SexRule::kKeep:
      break;
  }
  if (rule.ownClass) block.classId = own.classId;
  // Must follow the sex rule, as it compares the sex just chosen: kind 28 sets sex 0, so an own
  // character of sex 1 gets default looks even if the class matches.
  const bool ownLooks = (!rule.needsMatch || matched) && (!rule.needsOwnSex || block.sex == own.sex);
  if (ownLooks) {
    block.looks = own.looks2;
  } else {
    DefaultLooks(block.sex, block.classId, block);
  }
  // Has to come last, because both branches above replace block.looks entirely.
  WriteLook(block, rule.slot, item->GetShape());
}
