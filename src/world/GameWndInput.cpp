// What the mouse and the keys do over the world view, and the window commands the root window
// routes to it. Input never moves the own character itself: it writes the own character's
// pending command or the follow and chase targets, and the frame carries them out.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/PKMgr.h"
#include "housing/HomeDetailMgr.h"
#include "items/GoodInFlight.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "quests/NewbieGuide.h"
#include "social/KeboVorel.h"
#include "ui/MainWin.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/HouseView.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/MapArray.h"
#include "world/MailWalker.h"
#include "world/MapCellGrid.h"
#include "world/RouteWalker.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
// Shares its bit value with kPetStateOffer. This one is tested on the own record's statusMask2,
// the other through HasState on a pet, so the two can't be swapped.
constexpr DWORD kStatusEscort = 0x200000;
constexpr DWORD kStateCannotAct = 0x8;
constexpr WORD kEscortLook = 184;
constexpr int kCursorArrow = 1;
constexpr int kCursorRun = 2;
constexpr int kCmdPickTarget = 820;
constexpr int kCmdPrivateChat = 2055;
constexpr int kCmdAltRightClick = 1284;
constexpr int kCmdDropFurnitureBox = 1577;
constexpr int kBoxDropGood = 1578;
// The drop question's answers: OK drops the good on the mouse, Cancel puts it back.
constexpr int kDropGoodDrop = 1;
constexpr int kDropGoodReturn = 0;
constexpr int kPackShopOffer = 18;
constexpr DWORD kTurnInterval = 500;
constexpr DWORD kPickupInterval = 1000;
// Upper bound for the high word of command 2320, applied before StartShake is called.
constexpr int kShakeCap = 16;
constexpr int kChestMarkEnd1 = 1000;
constexpr int kChestMarkEnd2 = 2000;
constexpr int kWaveEffect = 561;
// Skill 37 is charged while its key is held and released when the key comes up.
constexpr int kSkillCharged = 37;
// Skill 14 holds a posture under a timed show of effect 514; a right click asks to leave it.
constexpr int kPostureSkill = 14;
constexpr int kPostureShow = 514;
// Message boards are NPCs of these looks; the board is asked for in mode 0 on a click and 3
// on a double click.
constexpr WORD kBoardLooks1 = 101;
constexpr WORD kBoardLooks2 = 102;
constexpr int kBoardClick = 0;
constexpr int kBoardDoubleClick = 3;
// A cottage is an NPC whose looks byte 7 (the weapon word's high byte) is 2; a click opens its
// entry window, a double click asks to enter.
constexpr int kCottageMark = 2;
constexpr int kHouseEnter = 0;
constexpr int kFrameHomeEntry = 4357;
// Pets: in this state the own pet is called back and another player's pet stall browsed; in
// the second state another player's pet is offered something.
constexpr DWORD kPetStateBusy = 0x80000;
constexpr DWORD kPetStateOffer = 0x200000;

// The high bit of GetKeyState is set while the key is down. The state is the one that goes with
// the input message being handled, so a modifier counts as it was when the click was made.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }
bool Shift() { return KeyHeld(VK_SHIFT); }
bool Ctrl() { return KeyHeld(VK_CONTROL); }
bool Alt() { return KeyHeld(VK_MENU); }


// The figure or ground good under the pointer; 0 for none.
DWORD HoveredId() { return g_pControl != nullptr ? g_pControl->HoveredObjectId() : 0; }

// Gives null for id 0, for an id the registry doesn't hold as a character, and before there is a
// registry. The id under the pointer may also be a ground good, so null here doesn't mean that
// nothing is hovered.
CSimpleCharacter* CharacterOf(DWORD id) {
  CMapArray* registry = FindMapArray();
  return registry != nullptr && id != 0 ? registry->GetCharacter(id) : nullptr;
}

void SetCurrentTarget(DWORD id) {
  if (g_pSelfData != nullptr) g_pSelfData->m_dwCurTargetId = id;
}

// The pending own command: approach and act on a target.
void ActOn(DWORD id) {
  // Replaces whatever command was waiting. Because of the Clear, a caller that wants flags or a
  // direction must set them after this call, as the Shift branch of OnLeftButtonDown does.
  SNextAction& pending = GetSelfCharacter().GetPendingCommand();
  pending.Clear();
  pending.kind = kActAttack;
  pending.targetId = id;
}

// Death is recorded in two places, the record's byte and a state bit, and either one is enough to
// count as dead.
bool IsLiving(const CSimpleCharacter& node) { return node.m_record.deadByte == 0 && !node.HasState(kStateDead); }

bool IsPk() { return CPKMgr::IsPKState(static_cast<int>(GetSelfCharacter().m_record.pkState)); }

// A living player or monster that PK mode chases: one whose rank byte is set, a player outside
// the own team, or a fighting monster.
bool IsChaseable(CSimpleCharacter* node) {
  // Null is accepted, so callers may pass a failed lookup. A monster of look 150 qualifies by its
  // look alone, while looks below 103, 182 and 183 need a set rank byte. ClickObject has a
  // slightly different rule: it excludes 183 but still attacks 182.
  if (node == nullptr || (node->GetKind() != kNodePlayer && node->GetKind() != kNodeMonster) || !IsLiving(*node))
    return false;
  // A negative role means that the name isn't in the own team.
  const bool outsideTeam = node->GetKind() == kNodePlayer && g_KeboVorel.GetTeamMemberRole(node->GetTextField(0)) < 0;
  const WORD look = node->m_record.looks.body;
  const bool fightable = node->GetKind() == kNodeMonster && look >= 103 && look != 182 && look != 183;
  return node->m_record.auraOrRank != 0 || outsideTeam || fightable;
}

}  // namespace

// ---- Shared steps -----------------------------------------------------------------------------

bool CGameWnd::IsGuideRunning() const {
  return CMainGuide.IsRunning() || IsHouseGuideRunning();
}

bool CGameWnd::IsHouseGuideRunning() const {
  return g_HomeGuide.IsRunning();
}

void CGameWnd::EndWalkerWalk() {
  if (m_pWalker == nullptr) return;
  CRouteWalker* walker = m_pWalker;
  // The pointer is cleared before the callback, so a nested call finds no walker to end twice, and
  // a walker stored during OnArrived isn't wiped out afterwards.
  m_pWalker = nullptr;
  walker->OnArrived();
}

void CGameWnd::ClearButtonState() {
  // m_bLatchToggle is left alone here, since it is the memory that the double clicks flip.
  m_bLButtonHeld = 0;
  m_bRButtonHeld = 0;
  m_bLeftReleased = 0;
  m_bMoveLatch = 0;
}

// ---- Buttons ----------------------------------------------------------------------------------

bool CGameWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CGameWnd::OnLeftButtonDown");
  // Stored before anything else because CreateMouseWave takes its position from the stored point,
  // not from parameters.
  SetMousePoint(x, y);
  m_dwLastClickTick = GetTickCount();
  EndWalkerWalk();
  CCharacter& self = GetSelfCharacter();
  // A locked character refuses the press, but by now the click time is noted and a running route
  // walk has been ended.
  if (self.m_nMoveLock != 0) return false;
  IHouseView* house = GetShownHouseView();
  if (house != nullptr && house->OnLeftButtonDown(x, y)) return true;
  if (CMainGuide.IsRunning()) {
    ClearButtonState();
    return true;
  }
  const DWORD hovered = HoveredId();
  const bool overHouseElement = g_pControl != nullptr && g_pControl->TipCode() == kHoverHouseElement;
  // Target picking comes before all game actions: the press only reports an id, and the follow
  // target, chase target and current target stay as they were.
  if (g_pMainWnd != nullptr && g_pMainWnd->IsPickTargetMode()) {
    // The pick reports a house element as -12, as the hover claim names it.
    const int picked = overHouseElement ? kHoverHouseElement : static_cast<int>(hovered);
    RootWndMsg(kCmdPickTarget, static_cast<WPARAM>(picked), 0);
    return true;
  }
  // With a good, gold or a pending magic on the pointer the press is swallowed before any target
  // is disarmed. Carried goods and gold are dealt with on release, in OnLeftButtonUp.
  const bool carrying = g_pSelfData != nullptr &&
                        (g_pSelfData->m_mouseGood.state != 0 || g_pSelfData->m_helper.GetGoldMovePlace() != 0);
  if (carrying || GetMagicDataMgr().GetPendingMagic() != 0) return true;
  // A new press stops automatic movement. The two tracks are only disarmed and keep their targets,
  // so the A and Shift keys can arm them again.
  m_bMoveLatch = 0;
  m_follow.armed = 0;
  m_chase.armed = 0;
  CSimpleCharacter* node = CharacterOf(hovered);
  const bool escort = (self.m_record.statusMask2 & kStatusEscort) != 0;
  if (escort && node != nullptr && node->GetKind() == kNodeMonster && node->m_record.looks.body == kEscortLook) {
    // An escort cannot strike the cart it guards.
  } else if (Shift() && !escort) {
    if (node != nullptr && (node->GetKind() == kNodePlayer || node->GetKind() == kNodePet)) {
      // Chosen and followed at once; the follow key switches it off and on.
      SetFollowTarget(node);
      // Following and chasing exclude each other here: choosing one target to follow drops the
      // other track.
      m_chase.Set(nullptr);
    } else if (node != nullptr) {
      // ActOn must run first, because it clears the command that the next lines add the flag and
      // direction to.
      ActOn(node->GetId());
      SNextAction& pending = self.GetPendingCommand();
      pending.flags |= kActFlagById;
      pending.direction = MouseDirection(x, y);
      m_follow.Set(nullptr);
      SetCurrentTarget(node->GetId());
    } else {
      m_follow.Set(nullptr);
      m_chase.Set(nullptr);
      QueueMouseAction(kButtonLeft);
    }
  } else if (Ctrl() && !Alt()) {
    // Ctrl over empty ground still walks there. Over a ground good there is no character node, so
    // neither branch applies and nothing is queued.
    if (hovered == 0) {
      SetCurrentTarget(0);
      QueueMouseAction(kButtonLeft);
      CreateMouseWave();
    } else if (node != nullptr && g_pClientData != nullptr) {
      const std::string shown = node->GetShownName() != nullptr ? node->GetShownName() : "";
      if (node->GetKind() == kNodePet) {
        // A pet's shown name carries a second name in brackets, and that one becomes the chat
        // partner. For "Fox(Ann)" the size is 8 and the bracket is at 3, so substr(4, 3) gives
        // "Ann". The size test keeps the length from wrapping below zero when the bracket is the
        // last character.
        const std::size_t open = shown.find('(');
        if (open != std::string::npos && shown.size() > open + 1)
          g_pClientData->m_talkMgr.SetPrivateName(shown.substr(open + 1, shown.size() - open - 2).c_str());
      } else if (!(node->GetKind() == kNodeNpc && m_nOnlyShowNpc != 0)) {
        g_pClientData->m_talkMgr.SetPrivateName(shown.c_str());
      }
      RootWndMsg(kCmdPrivateChat, 0, 0);
    }
  } else if (hovered == 0 || hovered == self.m_record.id) {
    // Pointing at the own character counts as pointing at the ground. A house element is walked
    // onto only if the house view allows it, and in that case the current target is kept.
    if (overHouseElement) {
      if (house != nullptr && house->MayWalkOntoPicked()) {
        QueueMouseAction(kButtonLeft);
        CreateMouseWave();
      }
    } else {
      SetCurrentTarget(0);
      QueueMouseAction(kButtonLeft);
      CreateMouseWave();
    }
  } else if (IsPk()) {
    // In PK mode a fightable character becomes the chase target; the chase stays otherwise.
    if (IsChaseable(node)) {
      m_chase.Set(node);
      SetCurrentTarget(node->GetId());
    } else {
      // Goods, NPCs and other characters that can't be chased get the ordinary click. The chase
      // target remains known, though it was disarmed above.
      ClickObject(hovered, 0);
    }
  } else {
    // Outside PK mode the chase is dropped altogether, not just disarmed.
    m_chase.Set(nullptr);
    ClickObject(hovered, 0);
  }
  // The click has already had its effect. Under the house guide only the held state is cleared,
  // and the base window isn't told of the press, whereas the main guide blocks the click before it
  // acts.
  if (IsHouseGuideRunning()) {
    ClearButtonState();
    return true;
  }
  return CCtrlWindow::OnLeftButtonDown(x, y);
}

// Mode is 0 for a single and 1 for a double click, and only NPCs make a difference between them.
// The result is 1 when the id was found as a good or a character, otherwise 0.
int CGameWnd::ClickObject(DWORD id, int mode) {
  TRACE_SCOPE("CGameWnd::ClickObject");
  CMapArray* registry = FindMapArray();
  if (registry == nullptr) return 0;
  // Goods are looked up first and use the same pending command as an attack, with the good's id as
  // target.
  if (registry->GetGood(id) != nullptr) {
    ActOn(id);
    return 1;
  }
  CSimpleCharacter* node = registry->GetCharacter(id);
  if (node == nullptr) return 0;
  // Set for each kind of character up front; the branches that should leave no target reset it to
  // 0.
  SetCurrentTarget(id);
  const WORD look = node->m_record.looks.body;
  switch (node->GetKind()) {
    case kNodeMonster:
      // Dead monsters and those of unfightable looks are treated like ground, so the click walks
      // and no target remains.
      if (!IsLiving(*node) || look < 103 || look == 183) {
        QueueMouseAction(kButtonLeft);
        SetCurrentTarget(0);
      } else if (const WORD selected = static_cast<WORD>(GetMagicDataMgr().GetPendingMagic());
                 g_nCursorShape == kCursorMonster && selected != 0) {
        // OnLeftButtonDown returns early while a magic is pending, so its clicks don't arrive here
        // with one. The double click has no such test and can.
        FireMagic(&selected);
      } else {
        ActOn(id);
      }
      break;
    case kNodeNpc:
      ClickNpc(*node, mode);
      break;
    case kNodePet:
      ClickPet(*node);
      break;
    default:
      // A click on another player walks towards the pointer but leaves that player as the current
      // target.
      QueueMouseAction(kButtonLeft);
      break;
  }
  return 1;
}

void CGameWnd::ClickNpc(const CSimpleCharacter& npc, int mode) {
  TRACE_SCOPE("CGameWnd::ClickNpc");
  if (GetMailWalker().IsEnabled() || g_pGameControl == nullptr) return;
  const DWORD id = npc.GetId();
  const WORD look = npc.m_record.looks.body;
  if (look == kBoardLooks1 || look == kBoardLooks2) {
    g_pGameControl->SEND_Query_BBS(static_cast<std::int32_t>(id), mode == 1 ? kBoardDoubleClick : kBoardClick);
  } else if ((npc.m_record.looks.weapon >> 8) == kCottageMark) {
    // Only the high byte counts: a weapon word of 0x0205 shifted right by 8 gives 2 and lands
    // here, 0x0305 gives 3 and doesn't.
    if (mode == 1) {
      g_pGameControl->SEND_HouseOper(kHouseEnter, &id, sizeof id);
    } else {
      // The house id is stored before the message is pushed, because the message itself carries no
      // id.
      g_HomeDetailMgr.SetEntryHouseId(id);
      if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kFrameHomeEntry, 1, 0, nullptr);
    }
  } else {
    g_pGameControl->SEND_Exchange_Goin(static_cast<std::int32_t>(id));
    // Undoes the target set by ClickObject. Boards and cottages keep theirs.
    SetCurrentTarget(0);
  }
}

void CGameWnd::ClickPet(const CSimpleCharacter& pet) {
  TRACE_SCOPE("CGameWnd::ClickPet");
  const DWORD id = pet.GetId();
  const bool own = id == GetSelfCharacter().m_record.petId;
  const bool busy = pet.HasState(kPetStateBusy);
  // Zero means there is nothing to ask of the pet, and the click becomes a walk. The busy state
  // outranks the offer state: a busy own pet gives 7, another's busy pet 251, another's pet with
  // only the offer state 253. An own pet that isn't busy stays at 0.
  int skill = 0;
  if (busy)
    skill = own ? 7 : 251;
  else if (!own && pet.HasState(kPetStateOffer))
    skill = 253;
  if (skill == 0 || g_pGameControl == nullptr) {
    QueueMouseAction(kButtonLeft);
    return;
  }
  if (busy && g_pSelfData != nullptr) g_pSelfData->m_helper.m_bStallTipAsked = false;
  g_pGameControl->SEND_PetSkill(id, own ? 1 : 4, skill, 0, 0);
}

bool CGameWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CGameWnd::OnLeftButtonUp");
  SetMousePoint(x, y);
  // Reset before the early returns below, so the run cursor doesn't outlast the button whoever
  // consumes the release.
  g_nCursorShape = kCursorArrow;
  if (IHouseView* house = GetShownHouseView(); house != nullptr && house->OnLeftButtonUp(x, y)) {
    ClearButtonState();
    return true;
  }
  if (CMainGuide.IsRunning()) return true;
  if (g_pSelfData != nullptr && g_pSelfData->m_mouseGood.state != 0) {
    CSelfHelper& helper = g_pSelfData->m_helper;
    const MouseGood& carried = g_pSelfData->m_mouseGood;
    // A true result from CheckSubmit, or a good that comes from the shop offer, ends the release
    // without dropping anything.
    if (helper.CheckSubmit() || carried.srcPack == kPackShopOffer) return true;
    const GoodWire& wire = carried.good.Wire();
    // The general question comes first, so with the alert switched on furniture gets this box and
    // not its own one.
    if (g_pGameData != nullptr && g_pGameData->GetConfig().m_bDropGoodAlert != 0) {
      g_MsgBoxMgr.PopCheckedBox("你确定要丢弃该物品吗？", kBoxDropGood, kDropGoodDrop, nullptr, "不再提示", kBoxDropGood,
                                kDropGoodReturn, nullptr);
      return true;
    }
    // Furniture with AC2 up to 100 is asked about, while a value of 101 goes straight to the drop
    // below.
    if (wire.StdMode == CGoodRecord::kFurnitureStdMode && wire.AC2 <= 100) {
      g_MsgBoxMgr.PopSimpleComfirm("你确定要丢弃家具吗？丢弃后该家具将成为二手家具，该家具所产生的功能效果将减少",
                                   kCmdDropFurnitureBox, 0, nullptr);
      return true;
    }
    CGoodInFlight::DropMouseGood();
    return true;
  }
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.GetGoldMovePlace() != 0) {
    g_pSelfData->m_helper.MoveGold(0);
    return true;
  }
  if (IsHouseGuideRunning()) return true;
  // Set only for a release that no view, guide, carried good or gold has consumed.
  m_bLeftReleased = 1;
  return CCtrlWindow::OnLeftButtonUp(x, y);
}

bool CGameWnd::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CGameWnd::OnLeftButtonDClick");
  SetMousePoint(x, y);
  // Windows delivers an ordinary press and release before the double click, so the single click's
  // action, modifiers included, has already run by this point.
  if (IsGuideRunning() || Ctrl() || Alt() || Shift()) return true;
  const DWORD hovered = HoveredId();
  const CSimpleCharacter* node = CharacterOf(hovered);
  // The escort's cart is recognised by its name here, whereas the press goes by monster kind and
  // look.
  if ((GetSelfCharacter().m_record.statusMask2 & kStatusEscort) != 0 && node != nullptr &&
      node->GetName().find("镖车") != std::string::npos)
    return true;
  if (hovered != 0) {
    ClickObject(hovered, 1);
  } else {
    // The press before this double click has already cleared m_bMoveLatch, so flipping that flag
    // would give 1 each time. The separate toggle survives the press and lets successive double
    // clicks alternate between 1 and 0.
    m_bLatchToggle ^= 1;
    m_bMoveLatch = m_bLatchToggle;
  }
  return true;
}

bool CGameWnd::OnRightButtonDown(int x, int y) {
  TRACE_SCOPE("CGameWnd::OnRightButtonDown");
  SetMousePoint(x, y);
  m_dwLastClickTick = GetTickCount();
  m_bMoveLatch = 0;
  EndWalkerWalk();
  CCharacter& self = GetSelfCharacter();
  if (self.m_nMoveLock != 0) return false;
  if (IHouseView* house = GetShownHouseView(); house != nullptr && house->IsPlacing())
    return CCtrlWindow::OnRightButtonDown(x, y);
  if (IsGuideRunning()) return true;
  if (self.HasState(kStatePosture)) {
    // The right button leaves a held posture while its timed show still has time to run.
    CMagicShowControl& shows = GetMagicShowControl();
    const DWORD id = self.m_record.id;
    // The own character can have several shows at once. Null starts the search, and passing the
    // last show found continues it, until the posture's show turns up or the list ends.
    magic_show_t* show = shows.FindShowByKey(id, nullptr);
    while (show != nullptr && show->ref->kind != kPostureShow) show = shows.FindShowByKey(id, show);
    if (show != nullptr && show->ref->values[1] != 0 && g_pGameControl != nullptr)
      g_pGameControl->SEND_Player_Quest_Magic(kPostureSkill, 0, 0);
    return true;
  }
  // Following stops on each press that gets this far, but the chase is disarmed only further down,
  // so the modifier clicks on a target leave it running.
  m_follow.armed = 0;
  const DWORD hovered = HoveredId();
  if (hovered != 0) {
    if (Alt()) {
      RootWndMsg(kCmdAltRightClick, hovered, 0);
      return true;
    }
    if (Ctrl()) {
      OnRClickChar();
      return true;
    }
    if (Shift() && !CPKMgr::IsArenaState(self.m_record.pkState)) {
      if (g_pSelfData != nullptr)
        g_pSelfData->m_helper.ExecuteAccelMenu(hovered, CSelfHelper::kAccelMenu);
      return true;
    }
  }
  // While a magic of these kinds is being performed, the press neither turns nor moves the
  // character.
  if (self.m_action.kind == kActMagic &&
      IsMagicKind12To14(self.m_action.magicId))
    return true;
  m_chase.armed = 0;
  const POINT tile = MouseTile(x, y);
  const int direction = MouseDirection(x, y);
  // Near tiles turn an idle character, others make it move. From tile (50, 60) a press on (51, 62)
  // turns, while (52, 60) queues a move. A character that isn't idle gets the move even for a near
  // tile.
  if (std::abs(tile.x - self.GetTileX()) <= 1 && std::abs(tile.y - self.GetTileY()) <= 2 &&
      self.m_action.kind == kActIdle) {
    // Direction 8 is no facing to turn to. The current facing is skipped too, which saves a
    // needless request.
    if (direction != 8 && direction != self.m_record.direction) {
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_Turn(direction);
      self.SetDirection(static_cast<BYTE>(direction));
    }
  } else {
    // Taking the maximum keeps a cursor of higher value that is already shown.
    g_nCursorShape = std::max(g_nCursorShape, kCursorRun);
    QueueMouseAction(kButtonRight);
  }
  CreateMouseWave();
  return CCtrlWindow::OnRightButtonDown(x, y);
}

bool CGameWnd::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CGameWnd::OnRightButtonUp");
  SetMousePoint(x, y);
  g_nCursorShape = kCursorArrow;
  if (IHouseView* house = GetShownHouseView(); house != nullptr && house->OnRightButtonUp(x, y)) {
    m_bRButtonHeld = 0;
    m_bMoveLatch = 0;
    return true;
  }
  if (IsGuideRunning()) return true;
  if (Ctrl()) OnRClickChar();
  return CCtrlWindow::OnRightButtonUp(x, y);
}

bool CGameWnd::OnRightButtonDClick(int x, int y) {
  SetMousePoint(x, y);
  if (!IsGuideRunning() && !Ctrl() && !Alt() && !Shift() && HoveredId() == 0) {
    m_bLatchToggle ^= 1;
    m_bMoveLatch = m_bLatchToggle;
  }
  return true;
}

bool CGameWnd::OnMouseMove(int x, int y) {
  SetMousePoint(x, y);
  if (IsGuideRunning()) return true;
  CCharacter& self = GetSelfCharacter();
  if (self.HasState(kStateCannotAct)) return false;
  // During a Shift attack with the left button held, moving the pointer changes neither the cursor
  // nor the facing.
  if (m_bLButtonHeld != 0 && Shift() && self.m_action.kind == kActAttack) return true;
  if (m_bLButtonHeld == 0) g_nCursorShape = kCursorArrow;
  const POINT tile = MouseTile(x, y);
  const DWORD now = GetTickCount();
  // Turning while the right button is held is limited to once in 500 ms, and a tick of 0 means no
  // turn yet. The unsigned difference survives the wrap of the tick counter: from 0xFFFFFF00 to
  // 0x100 it is 512, so a turn is allowed.
  if (m_bRButtonHeld != 0 && std::abs(tile.x - self.GetTileX()) <= 1 && std::abs(tile.y - self.GetTileY()) <= 2 &&
      self.m_action.kind == kActIdle && (m_dwTurnTick == 0 || now - m_dwTurnTick >= kTurnInterval)) {
    const int direction = MouseDirection(x, y);
    if (direction != 8 && direction != self.m_record.direction) {
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_Turn(direction);
      self.SetDirection(static_cast<BYTE>(direction));
      // Noted only when the facing really changed, so moves in the same direction don't delay the
      // next turn.
      m_dwTurnTick = now;
    }
  }
  return true;
}

void CGameWnd::OnRClickChar() {
  TRACE_SCOPE("CGameWnd::OnRClickChar");
  const CSimpleCharacter* node = CharacterOf(HoveredId());
  if (node == nullptr || g_pGameControl == nullptr) return;
  if (node->GetKind() == kNodePlayer)
    g_pGameControl->SEND_Look_Player_Info(static_cast<std::int32_t>(node->GetId()), node->m_record.serverTileX,
                                          node->m_record.serverTileY, node->m_record.direction);
  else if (node->GetKind() == kNodePet)
    g_pGameControl->SEND_Player_Pet_State(static_cast<std::int32_t>(node->GetId()));
}

void CGameWnd::CreateMouseWave() {
  TRACE_SCOPE("CGameWnd::CreateMouseWave");
  const DWORD id = GetSelfCharacter().m_record.id;
  // Earlier waves are told to end before the new one is created; in the reverse order the new wave
  // would match the same ids and be ended too.
  GetMagicShowControl().SetShowFlagsOf(kWaveEffect, id, id, kMagicEnding);
  // The wave stands on the tile under the pointer, at the pixel pressed in it moved by
  // (128, 150), where its pictures take their anchor.
  const CCharacter& self = GetSelfCharacter();
  // The tile comes from the pointer, and the remainders below give the pixel within it: a press 10
  // pixels in and 10 down yields 138 and 160.
  const POINT tile = MouseTile(m_nMouseX, m_nMouseY);
  PlaceMagicOnTile(CreateMagic(kWaveEffect, 0, id, id), tile.x, tile.y,
                   static_cast<float>((self.GetPixelX() + m_nMouseX) % kTileWidth + 128),
                   static_cast<float>((self.GetPixelY() + m_nMouseY) % kTileHeight + 150));
}

void CGameWnd::GetDropedObject() {
  TRACE_SCOPE("CGameWnd::GetDropedObject");
  CMapArray* registry = FindMapArray();
  if (registry == nullptr || g_pMapCellGrid == nullptr || g_pGameControl == nullptr) return;
  // Covers the own tile and its eight neighbours, leaving out row and column 0 and whatever lies
  // beyond the map.
  for (int y = m_nOwnY - 1; y <= m_nOwnY + 1; ++y) {
    for (int x = m_nOwnX - 1; x <= m_nOwnX + 1; ++x) {
      if (x <= 0 || y <= 0 || x >= g_pMapCellGrid->GetWidth() || y >= g_pMapCellGrid->GetHeight()) continue;
      bool holds = false;
      // A bucket can hold goods of other tiles, so each position is compared. The list ends at
      // null or at a node linked to itself, and without the second test the loop would never
      // finish.
      for (const CSimpleGoodNode* good = registry->GetBucket(x, y).firstGood; good != nullptr && !holds;
           good = good->m_pNext == good ? nullptr : good->m_pNext)
        holds = good->m_nTileX == x && good->m_nTileY == y;
      // One request goes out per tile, however many goods lie on it.
      if (holds) g_pGameControl->SEND_Object_Pickup(x, y);
    }
  }
}

int CGameWnd::SwitchOnlyShowNPC() {
  // Only Ctrl alone counts. The 0 makes OnKeyDown report the key as not handled.
  if (!Ctrl() || Alt() || Shift()) return 0;
  m_nOnlyShowNpc = m_nOnlyShowNpc != 0 ? 0 : 1;
  return 1;
}

// ---- Keys -------------------------------------------------------------------------------------

bool CGameWnd::OnKeyDown(int high, WPARAM key) {
  TRACE_SCOPE("CGameWnd::OnKeyDown");
  (void)high;
  if (IHouseView* house = GetShownHouseView(); house != nullptr && house->OnKeyDown(static_cast<int>(key))) return true;
  CCharacter& self = GetSelfCharacter();
  // Arms or disarms a target; arming clears both own commands.
  const auto toggle = [&](TargetTrack& track) {
    // The chase target becomes the current target on disarming as well as on arming.
    if (&track == &m_chase && m_chase.node != nullptr) SetCurrentTarget(m_chase.id);
    track.armed = track.armed != 0 ? 0 : 1;
    if (track.armed != 0) {
      self.GetPendingCommand().Clear();
      self.m_lastCommand.Clear();
    }
    return true;
  };
  switch (key & 0xFF) {
    case VK_SHIFT:
      if (!m_chase.active || Alt() || Ctrl()) return false;
      return toggle(m_chase);
    case 'A':
      if (Alt() || Ctrl() || Shift()) return false;
      // In PK mode an existing chase takes precedence over the follow target; without one the key
      // falls back to following.
      if (IsPk() && m_chase.active) return toggle(m_chase);
      if (!m_follow.active) return false;
      return toggle(m_follow);
    case VK_DELETE:
      GetAutoPlay().ToggleStatistics();
      return true;
    case 'W':
      return SwitchOnlyShowNPC() != 0;
    default:
      break;
  }
  const int code = static_cast<int>(key & 0xFF);
  if (code >= VK_F1 && code <= VK_F1 + 6) {
    if (self.HasState(kStateCannotAct) || self.IsDead()) return false;
    // Using a skill key interrupts following but keeps the target, so A can resume it. F1 is
    // passed on as key 1 and F7 as key 7.
    if (m_follow.active) m_follow.armed = 0;
    if (self.m_record.looks.kind == 4) return false;
    FireKeySkill(code - VK_F1 + 1);
    return true;
  }
  return false;
}

bool CGameWnd::OnKeyUp(int high, WPARAM key) {
  TRACE_SCOPE("CGameWnd::OnKeyUp");
  (void)high;
  const int code = static_cast<int>(key & 0xFF);
  if (code < VK_F1 || code > VK_F1 + 7) return false;
  if (m_nSpecialKind == kSkillCharged) {
    // Letting go of the charge key releases the charged skill.
    CMagicDataMgr& book = GetMagicDataMgr();
    MagicEntry* entry = book.FindByKey(code - VK_F1 + 1);
    // The key that came up must be the one the charged skill is bound to; releasing another
    // function key sends nothing.
    if (entry != nullptr && entry->record.id == kSkillCharged) {
      m_dwKeySkillTick = GetTickCount();
      // Without enough mana neither the show nor the request is started.
      if (book.CheckMana(entry, false)) {
        GetMagicShowControl().OnMagicUse(kSkillCharged);
        if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_Quest_Magic(kSkillCharged, 1, 0);
      }
    }
  }
  // Cleared for each function key handled here, whether or not a skill was released. The false
  // result leaves the key up to other handlers.
  m_nSpecialKind = 0;
  return false;
}

// ---- Window commands --------------------------------------------------------------------------

bool CGameWnd::Msg(int id, WPARAM first, LPARAM second) {
  switch (id) {
    case 2305:
      // The id may belong to a character that is gone, in which case null is passed on.
      CharDoNextStep(CharacterOf(static_cast<DWORD>(first)));
      return true;
    case 2306:
      PlayerDoNextStep();
      return true;
    case 2312:
      m_nStatusMode = static_cast<int>(first);
      return true;
    case 2314: {
      const DWORD now = m_dwFrameTick;
      // The flag lets the first pickup through at once, whatever the tick is. After a pickup at
      // 5000 a command at 5400 is ignored and one at 6000 accepted.
      if (!m_bPickedOnce || now - m_dwPickupTick >= kPickupInterval) {
        m_bPickedOnce = true;
        m_dwPickupTick = now;
        GetDropedObject();
      }
      return true;
    }
    case 2315:
      m_nStepWait = static_cast<int>(first);
      // The frame count restarts with each new wait, so frames counted under the previous one
      // don't shorten it.
      m_nStepFrames = 0;
      return true;
    case 2319:
      SetFollowTarget(CharacterOf(static_cast<DWORD>(first)));
      return true;
    case 2320: {
      const DWORD value = static_cast<DWORD>(first);
      // Two numbers are packed in one parameter: 0x0014000A gives 10 from the low word and 20 from
      // the high word, which is capped to 16.
      StartShake(static_cast<int>(value & 0xFFFF), std::min(static_cast<int>(value >> 16), kShakeCap));
      CCtrlWindow::Msg(id, first, second);
      return true;
    }
    case 2321: {
      const int a = static_cast<int>(first);
      // Marks 1 to 999 need a nonzero second value, the two end codes clear the mark, and other
      // values change nothing.
      if (a >= 1 && a <= 999 && second != 0) {
        SetChestMark(a, static_cast<DWORD>(second));
      } else if (a == kChestMarkEnd1 || a == kChestMarkEnd2) {
        SetChestMark(0, 0);
      }
      return true;
    }
    case 2322:
      // An id that is already waiting keeps its first entry and start time, because try_emplace
      // doesn't overwrite.
      m_flyEffects.try_emplace(static_cast<DWORD>(first),
                               FlyEffectRequestView{static_cast<DWORD>(first), static_cast<int>(second), GetTickCount()});
      return true;
    default:
      return CCtrlWindow::Msg(id, first, second);
  }
}
