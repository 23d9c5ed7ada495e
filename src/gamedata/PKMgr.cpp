/*
 * Fills the arena blocks from message bodies and maps list values to texts and palette colours. A
 * reader clears its block, stamps the header values on it, selects a section where the block has
 * several, and hands the bytes to the block's own ReadData. Bodies with several sections share one
 * running offset, so each section starts where the previous one ended. Two registered steps empty
 * all blocks at start-up and at each session reset.
 */
#include "gamedata/PKMgr.h"

#include <cstring>
#include <initializer_list>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/StaticData.h"

IMPLEMENT_TAGCLASS(CPKMgr, CCtrlBaseTag)

int CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;

namespace {

struct DifficultyLook {
  const char* text;
  int palette;
};
// The index is the difficulty value; text and palette entry share a row so they stay matched.
// Palette numbers must stay below 256, because GetDifficultyColor narrows them to a BYTE.
constexpr DifficultyLook kDifficulties[] = {
    {"比较轻松", 161}, {"略占优势", 146}, {"势均力敌", 218}, {"比较困难", 116}, {"非常困难", 21},
};
constexpr const char* kJobs[] = {"不限", "战士", "法师", "猎人", "牧师"};
constexpr const char* kRoomStates[] = {"等待", "开始", "已满"};

// N comes from the array, so a text added to a table widens the accepted range by itself. With
// three room states, value 3 gives null.
template <std::size_t N>
const char* TextOf(const char* const (&texts)[N], int value) {
  return value >= 0 && value < static_cast<int>(N) ? texts[value] : nullptr;
}

bool ValidDifficulty(int value) { return value >= 0 && value < static_cast<int>(std::size(kDifficulties)); }

// Walks one section of a block from where the previous one stopped; answers the bytes left.
std::size_t ReadSection(CStreamBlockBase& block, const BYTE* body, std::size_t length, std::size_t& offset) {
  // An empty or used-up body ends here without a ReadData call, so a null body with length 0 is
  // never dereferenced.
  if (offset >= length) return 0;
  const BYTE* end = block.ReadData(body + offset, static_cast<int>(length - offset));
  // ReadData must return a pointer into this same body, since the new offset is its distance from
  // the start. If a 100-byte body is read up to byte 60, offset becomes 60 and 40 is returned.
  offset = static_cast<std::size_t>(end - body);
  return length - offset;
}

void ReadWhole(CStreamBlockBase& block, const BYTE* body, std::size_t length) {
  std::size_t offset = 0;
  ReadSection(block, body, length, offset);
}

void Stamp(CStreamBlockBase& block, const CPKMgr::Header& header) {
  block.SetHeader(header.npcNumber, header.optionFlags, header.extraValue);
}

// Constructing the object registers the step. Position 282 places it after the NPC list (270) and
// before the item templates (290).
const DataStep kPkClearedAtStart(DataStage::Startup, 282, [] {
  if (g_pSelfData != nullptr) g_pSelfData->m_pkMgr.Clear();
});
// Runs right after the magic data shutdown at position 45 of the reset.
const DataStep kPkClearedAtReset(DataStage::Reset, 47, [] {
  if (g_pSelfData != nullptr) g_pSelfData->m_pkMgr.Clear();
});

}  // namespace

const char* CPKMgr::GetJobName(int job) { return TextOf(kJobs, job); }

const char* CPKMgr::GetDifficultyText(int difficulty) {
  return ValidDifficulty(difficulty) ? kDifficulties[difficulty].text : nullptr;
}

const char* CPKMgr::GetRoomStateText(int state) { return TextOf(kRoomStates, state); }

int CPKMgr::GetDifficultyPaletteIndex(int difficulty) {
  return ValidDifficulty(difficulty) ? kDifficulties[difficulty].palette : 0;
}

// Returns 0 for an unknown difficulty and also while no game data exists; difficulty 2 looks up
// palette entry 218.
DWORD CPKMgr::GetDifficultyColor(int difficulty) {
  if (!ValidDifficulty(difficulty) || g_pGameData == nullptr) return 0;
  return g_pGameData->Palette(static_cast<BYTE>(GetDifficultyPaletteIndex(difficulty)));
}

void CPKMgr::ReadSingleList(const BYTE* body, std::size_t length, const Header& header) {
  TRACE_SCOPE("CPKMgr::ReadSingleList");
  m_single.Clear();
  Stamp(m_single, header);
  ReadWhole(m_single, body, length);
}

void CPKMgr::ReadGroupList(const BYTE* body, std::size_t length, int section, const Header& header) {
  TRACE_SCOPE("CPKMgr::ReadGroupList");
  // Unlike the other list readers, this one does not call Clear; it leaves the clearing to
  // ClearSpecData for the given section.
  m_group.ClearSpecData(section);
  Stamp(m_group, header);
  // ReadData gets only bytes and a length, so the section has to be set on the block before the
  // read.
  m_group.m_nSection = section;
  ReadWhole(m_group, body, length);
}

void CPKMgr::ReadMatchList(const BYTE* body, std::size_t length, int section, const Header& header) {
  TRACE_SCOPE("CPKMgr::ReadMatchList");
  m_match.Clear();
  m_match.ClearSpecData(section);
  Stamp(m_match, header);
  m_match.m_nSection = section;
  ReadWhole(m_match, body, length);
}

// The old list is dropped and the header and receipt time are set for any mode, so an unknown mode
// leaves a stamped block with no records read.
void CPKMgr::ReadChallengerList(const BYTE* body, std::size_t length, int mode, const Header& header, DWORD now) {
  TRACE_SCOPE("CPKMgr::ReadChallengerList");
  m_challenger.Clear();
  Stamp(m_challenger, header);
  m_challenger.m_dwReceiptTime = now;
  std::size_t offset = 0;
  switch (mode) {
    case 0:
      // Section 1 comes first in the body and section 0 second, so swapping these reads would
      // assign the records to the wrong sections. If the first read uses up the body, the second
      // does nothing.
      m_challenger.m_nSection = 1;
      ReadSection(m_challenger, body, length, offset);
      m_challenger.m_nSection = 0;
      ReadSection(m_challenger, body, length, offset);
      break;
    case 1:
      m_challenger.m_nSection = 1;
      ReadSection(m_challenger, body, length, offset);
      break;
    case 2:
      m_challenger.m_nSection = 2;
      ReadSection(m_challenger, body, length, offset);
      break;
    default:
      break;
  }
}

void CPKMgr::ReadMeleeMap(const BYTE* body, std::size_t length, const Header& header) {
  TRACE_SCOPE("CPKMgr::ReadMeleeMap");
  m_room.Clear();
  Stamp(m_room, header);
  ReadWhole(m_room, body, length);
}

void CPKMgr::ReadPKScore(const BYTE* body, std::size_t length, const Header& header) {
  TRACE_SCOPE("CPKMgr::ReadPKScore");
  m_score.Clear();
  Stamp(m_score, header);
  std::size_t offset = 0;
  // The body holds up to four parts in the order side 0 section 0, side 0 section 1, then the same
  // for side 1. Reading stops as soon as no bytes remain, so a short body leaves the later parts
  // cleared.
  for (int side = 0; side < 2; ++side) {
    m_score.SetSide(side);
    for (int section = 0; section < 2; ++section) {
      m_score.m_nSection = section;
      if (ReadSection(m_score, body, length, offset) == 0) return;
    }
  }
}

void CPKMgr::ReadScoreRank(const BYTE* body, std::size_t length, const Header& header) {
  TRACE_SCOPE("CPKMgr::ReadScoreRank");
  m_rank.Clear();
  Stamp(m_rank, header);
  m_rank.m_nSection = 1;
  ReadWhole(m_rank, body, length);
}

// The previous comment is dropped and the header stamped even when the new text is null or empty.
void CPKMgr::SetServerComment(const char* text, std::size_t length, const Header& header) {
  TRACE_SCOPE("CPKMgr::SetServerComment");
  m_comment.Clear();
  Stamp(m_comment, header);
  // The comment ends at its first zero or at the body's end; an empty body leaves it empty.
  const std::size_t size = text != nullptr ? strnlen(text, length) : 0;
  if (size != 0) m_comment.SetCommString(text, size);
}

void CPKMgr::ClearCharllengeData() {
  TRACE_SCOPE("CPKMgr::ClearCharllengeData");
  m_challenger.Clear();
}

// A block added to the class must be added to this list too, or its data outlives the session.
// s_nSavedPage is not touched.
void CPKMgr::Clear() {
  TRACE_SCOPE("CPKMgr::Clear");
  for (CStreamBlockBase* block : std::initializer_list<CStreamBlockBase*>{
           &m_single, &m_group, &m_match, &m_challenger, &m_observe, &m_comment, &m_room, &m_score, &m_rank})
    block->Clear();
}
