// The pet and skill messages: pet-skill results and fees, another player's pet, the pet's
// position, the egg pack's extra block, recipe answers, the pig data, the skill list, the
// skill keys and the skill switches.
#include <cstring>
#include <string>
#include <vector>

#include "core/FatalError.h"
#include "core/ScratchText.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRefresh.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/PetMiscWndQ.h"
#include "items/PetWndQ.h"
#include "net/GameControl.h"
#include "protocol/ItemMsgHelpers.h"
#include "protocol/ProtocolHelpers.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/PigState.h"
#include "protocol/Wiring.h"
#include "world/SelfHelper.h"

using namespace protocol;

namespace {

// Moves pet and skill data from server messages into the client's records and then tells the
// windows to show it. MSG_PetSkill is the hub: it leaves the body in the shared text buffer and
// picks window commands by the id in at8. The other handlers fill the viewed pet, the current
// pet's extra block, the position text, the pig data or a skill bit. Those that write to the
// current pet look it up through FindCurPet and write nothing when there is none.
constexpr int kMaxPetPositionMsg = 76;
constexpr std::size_t kMaxPetPositionText = 63;

// The body as {u32 length, bytes, 0} in the shared text buffer, cut to the buffer's size.
void CopyPetSkillBody(const char* msg, int length) {
  char* scratch = GetScratchText();
  if (scratch == nullptr || length <= 12) return;
  // The 5 bytes taken off leave room for the length in front and the zero behind. A 100-byte body
  // puts 100 in bytes 0 to 3, the data from byte 4 and the zero at byte 104. A message without a
  // body leaves the buffer's earlier contents in place.
  const DWORD size = static_cast<DWORD>(std::min<std::size_t>(static_cast<std::size_t>(length - 12),
                                                              kScratchTextBytes - sizeof(DWORD) - 1));
  std::memcpy(scratch, &size, sizeof size);
  std::memcpy(scratch + sizeof size, msg + 12, size);
  scratch[sizeof size + size] = 0;
}

void RefreshSkillWindows() {
  RootWndMsg(1301);
  RootWndMsg(1305);
}

}  // namespace

void CPetFamily::MSG_PetSkill(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_PetSkill");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Done before any window command and for every id, so that the body is already in the buffer
  // when a window handles its command.
  CopyPetSkillBody(msg, length);
  const int id = header.at8;
  // 19 has to be tested before the last branch, which would otherwise take it as an ordinary id up
  // to 23 and load pet data from it.
  if (id == 19) {
    RootWndMsg(796);
    RootWndMsg(4375);
    RootWndMsg(4366, 1);
  } else if (id >= 243 && id <= 247) {
    RootWndMsg(3843, static_cast<WPARAM>(id));
  } else if (id == 248) {
    RootWndMsg(3842, header.at6, header.at10);
  } else if (id == 251) {
    // When the stall tip asked for this answer, the pack view is emptied and its mode reset, and
    // the pet window is not called.
    if (g_pSelfData != nullptr && g_pSelfData->m_helper.m_bStallTipAsked) {
      CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackStallView, 0);
      CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackStallView) = 0;
      return;
    }
    const CGoodRecord* pet = FindCurPet();
    const bool own = pet != nullptr && pet->Wire().id == static_cast<DWORD>(header.value);
    // The word tells whose pet it is: 2 when the id is that of the current pet, 1 for another pet
    // or when there is no current one.
    RootWndMsg(784, own ? 2 : 1, header.value);
  } else if (id == 253) {
    RootWndMsg(784, 3, header.value);
  } else if (id > 23) {
    // Reached by ids above 23 without a branch of their own, such as 24, 249 or 252; they are
    // logged and otherwise ignored.
    DebugPrintf("Unresolved pet skill id: %d\n", id);
  } else {
    RootWndMsg(4375);
    RootWndMsg(4366);
    // The data is loaded before command 796 names the id, so the window finds the new pet data and
    // not the previous one's.
    CPetMiscWndQ::InitPetData(id, Bytes(msg, 12), static_cast<std::size_t>(length - 12));
    RootWndMsg(796, static_cast<WPARAM>(id), header.at6);
  }
}

void CPetFamily::MSG_Player_Pet_State(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Pet_State");
  if (g_pClientData == nullptr || !HasWireRecord(length, 12)) return;
  CGoodRecord& pet = g_pClientData->GetSingleGood();
  // The record and detail of the pet viewed before are wiped first, because the new message may
  // come without a detail block.
  pet.SetId(0);
  std::memset(g_pClientData->m_viewedPetDetail, 0, sizeof g_pClientData->m_viewedPetDetail);
  pet.LoadWire(Bytes(msg, 12));
  constexpr int kDetailAt = 12 + static_cast<int>(CGoodRecord::kWireSize);
  // The detail is taken whole or not at all: a message that ends inside it leaves the zeros set
  // above.
  if (length >= kDetailAt + static_cast<int>(CClientData::kPetDetailBytes))
    std::memcpy(g_pClientData->m_viewedPetDetail, msg + kDetailAt, CClientData::kPetDetailBytes);
  RootWndMsg(783);
}

void CPetFamily::MSG_Pet_Position(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Pet_Position");
  if (length < 12) return;
  // 76 is the 12-byte header plus 64, one byte more than the 63 the text may hold. A longer
  // message clears the old position instead of showing a cut one: 75 bytes are still read, 76 give
  // an empty text.
  if (length >= kMaxPetPositionMsg) {
    CPetWndQ::SetPositionText("");
    return;
  }
  const std::string text = BodyText(msg, length);
  if (text.size() <= kMaxPetPositionText) CPetWndQ::SetPositionText(text);
}

void CPetFamily::MSG_EggPack_ExtInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_EggPack_ExtInfo");
  // The whole extra block must be present, as SetExtra gets no size; partial updates go through
  // MSG_EggPack_ExtPartInfo, which passes one.
  if (length < 12 + static_cast<int>(CGoodRecord::kExtraSize)) return;
  // Sent whether or not there is a current pet to take the block.
  RootWndMsg(924, 1);
  if (CGoodRecord* pet = FindCurPet()) pet->SetExtra(Bytes(msg, 12));
}

void CPetFamily::MSG_EggPack_ExtPartInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_EggPack_ExtPartInfo");
  if (length <= 12) return;
  if (CGoodRecord* pet = FindCurPet()) pet->PatchExtra(Bytes(msg, 12), static_cast<std::size_t>(length - 12));
}

void CPetFamily::MSG_QueryResource(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_QueryResource");
  if (length < 12) return;
  // A bare header is the server's way of saying that no recipe was found, so the player gets a
  // notice and no window command is sent.
  if (length == 12) {
    Alert("暂时只支持原料以及模具的查询，或者该物品暂无可用配方");
    return;
  }
  RootWndMsg(838, 1, 1);
  // The window gets the message with its header, and the word is the full length, not that of the
  // body.
  RootWndMsg(3079, static_cast<WPARAM>(length), reinterpret_cast<LPARAM>(msg));
}

void CPetFamily::MSG_PigData(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_PigData");
  if (length < 12) return;
  GetPigState().SetPigData(Bytes(msg, 12), static_cast<std::size_t>(length - 12));
}

void CPetFamily::MSG_Skill_Refresh(const char*, int length) {
  TRACE_SCOPE("CGameControl::MSG_Skill_Refresh");
  if (length >= 12) RefreshSkillWindows();
}

void CPetFamily::MSG_Player_Use_Sword(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Use_Sword");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  if (!ReadHeader(msg, length, header) || self == nullptr) return;
  // The bit to set comes from the skill's magic parameter, not from the skill number, so a skill
  // without a magic entry is skipped.
  if (GetMagicShowControl().GetMagic(header.at6) != nullptr)
    self->SetSkillBit(GetMagicShowControl().GetMagicParam(header.at6));
}

namespace {

const CGameControl::MsgHandlerEntry kPetHandlers[] = {
    {3603, &CGameControl::MSG_PetSkill},
    {26712, &CGameControl::MSG_Player_Pet_State}, {172, &CGameControl::MSG_Pet_Position},
    {875, &CGameControl::MSG_EggPack_ExtInfo},    {876, &CGameControl::MSG_EggPack_ExtPartInfo},
    {1092, &CGameControl::MSG_QueryResource},     {1714, &CGameControl::MSG_PigData},
    {1201, &CGameControl::MSG_Skill_Refresh},     {34904, &CGameControl::MSG_Player_Use_Sword},
};
// Constructed during static initialization; it hands over the table above, where each id stands
// beside its handler.
const CGameControl::CMsgFamily kPetFamily(kPetHandlers);

}  // namespace
