// Arranging the house by hand: the placement rules, lifting, dragging, putting down and
// turning pieces, and the clicks on pieces outside edit mode. The client only asks; the server
// answers with the doodad messages.
#include <cstring>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "net/GameControl.h"
#include "quests/NewbieGuide.h"
#include "ui/MainWin.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "gamedata/DataBlocks.h"

namespace {

// Turns mouse and keys into requests to arrange the house. m_operation says what is going on,
// m_picked holds the piece on the mouse and m_backup an unchanged copy of a piece lifted from the
// house. StartPlacing or a first left release fills m_picked, UpdateDrag tests and draws it as the
// mouse moves, and a left press (new piece) or second release (lifted piece) runs PutHouseElement
// in earnest and sends the position. The house itself is not changed here: a lifted piece goes
// back to its old place before the request leaves, and the server's messages bring the new
// arrangement.
constexpr int kRefusedSound = 37;
constexpr int kPlaceRequest = 1;
constexpr int kMoveRequest = 2;
constexpr int kReplaceAllRequest = 8;
constexpr int kSwitchRequest = 9;
constexpr int kDoodadEntryWnd = 4358;
constexpr DWORD kGoodInterval = 3000;
constexpr DWORD kSupportInterval = 6000;
constexpr int kEscape = 27;
constexpr int kGuideCellX = 20;
constexpr int kGuideCellY = 46;

// Looks for player characters alone, so other kinds of character do not block a piece. Without
// client data no cell counts as taken.
bool IsPlayerAt(int x, int y) {
  if (g_pClientData == nullptr) return false;
  for (const auto& [id, character] : g_pClientData->m_mapArray.GetCharacters())
    if (character != nullptr && character->GetKind() == kNodePlayer && character->m_nTileX == x && character->m_nTileY == y)
      return true;
  return false;
}

}  // namespace

void CHouseScene::CheckPlaceStep(int operation, const CDoodad& doodad, int subOperation, int value) {
  // Reports a step and drops the answer. OnLeftButtonUp calls the hook directly because there an
  // answer of 0 refuses the spot.
  if (s_checkPlaceStep != nullptr) s_checkPlaceStep(operation, doodad.GetKind(), subOperation, value);
}

// An id of 0 in m_picked means nothing is held, so an operation can be active without a drag.
bool CHouseScene::IsDragging() const { return IsEditMode() && m_operation != kOpNone && m_picked.GetId() != 0; }

void CHouseScene::SetMouse(int x, int y, bool overWorld) {
  m_mouseX = x;
  m_mouseY = y;
  m_mouseOverWorld = overWorld;
}

int CHouseScene::ScreenToUnitX(int sx) const {
  const int pixels = m_view.x0 * 64 + sx - m_view.ox;
  // Rounds down for negative pixels too: -1 gives -(16 / 16) = -1 and -17 gives -(32 / 16) = -2.
  // Plain division would turn -15 to -1 into unit 0, and the callers' tests for negative units
  // would let points outside the map through.
  return pixels >= 0 ? pixels / 16 : -((15 - pixels) / 16);
}

int CHouseScene::ScreenToUnitY(int sy) const {
  // A unit is 16 pixels high as well as wide, while a cell is 64 by 32, so a cell covers four
  // units across and two down.
  const int pixels = m_view.y0 * 32 + sy - m_view.oy;
  return pixels >= 0 ? pixels / 16 : -((15 - pixels) / 16);
}

void CHouseScene::SetEditMode(bool on) {
  if (on)
    m_mode |= kModeEdit;
  else
    LeaveEditMode();
}

void CHouseScene::LeaveEditMode() {
  // Ending the operation first puts a lifted piece back in the list; clearing the mode bit alone
  // would leave it missing from the house.
  SetOperation(kOpNone);
  m_operation = kOpNone;
  m_mode &= ~kModeEdit;
}

void CHouseScene::ClearPicked() {
  m_picked.Clear();
  m_backup.Clear();
}

void CHouseScene::PutBackupBack() {
  // Adds a new doodad made from the backup's record, at the end of the list. The backup stays
  // filled, so the callers run ClearPicked afterwards; a second call before that would add the
  // piece twice.
  if (m_backup.GetId() == 0) return;
  auto doodad = std::make_unique<CDoodad>();
  doodad->SetRecord(&m_backup.Record());
  m_doodads.push_back(std::move(doodad));
  RebuildGrid();
}

void CHouseScene::TurnPicked() {
  if (m_picked.GetId() == 0 || !m_picked.CanTurn()) return;
  // Switches between directions 1 and 2; a direction that is neither becomes 2.
  m_picked.SetDirection(m_picked.GetDirection() == 2 ? 1 : 2);
}

void CHouseScene::SetOperation(int kind) {
  TRACE_SCOPE("CHouseScene::SetOperation");
  // Asking for the running operation changes nothing, so a piece already held is not dropped.
  if (kind == m_operation) return;
  // Remembers that the turn is done, since a second one in the switch below would undo it.
  bool turned = false;
  if (m_operation == kOpReplaceOne || m_operation == kOpPlacing) {
    if (kind == kOpTurn) {
      TurnPicked();
      turned = true;
    } else if (m_operation == kOpReplaceOne) {
      // A lifted piece was taken out of the list and has to return to it. A piece being placed was
      // never in the list, so clearing it is enough.
      PutBackupBack();
      ClearPicked();
    } else {
      m_picked.Clear();
    }
  }
  switch (kind) {
    case kOpNone:
      m_picked.Clear();
      m_operation = kOpNone;
      break;
    case kOpCancel:
      m_picked.Clear();
      g_HouseMiscMgr.EndEditMsgToWnd();
      m_operation = kOpCancel;
      break;
    case kOpReplaceAll:
      // The request concerns the whole house and needs no piece, so the operation ends at once.
      if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(kReplaceAllRequest);
      ClearPicked();
      m_operation = kOpNone;
      break;
    case kOpTurn:
      // m_operation is left alone: the drag goes on, and the next turn is not stopped by the
      // equality test at the top.
      if (!turned) TurnPicked();
      break;
    default:
      m_operation = kind;
      break;
  }
}

void CHouseScene::StartPlacing(const CGoodRecord* good, bool sendNow) {
  TRACE_SCOPE("CHouseScene::StartPlacing");
  if (!IsEditMode() || good == nullptr) return;
  // With a lifted piece in hand this call sends that piece back instead of placing the good. The
  // backup returns to the list at once, so the house stays as it was until the server answers.
  if (m_operation == kOpReplaceOne && m_picked.GetId() != 0) {
    SendReturn(m_picked.GetId());
    PutBackupBack();
    ClearPicked();
    m_operation = kOpNone;
    return;
  }
  // From here an early return leaves nothing held from an earlier placement.
  m_picked.SetId(0);
  const GoodWire& wire = good->Wire();
  if (wire.StdMode != CGoodRecord::kFurnitureStdMode) return;
  // The length is limited to the field, so a name that fills it without a terminating zero is not
  // read past its end.
  const std::string name(wire.name, strnlen(wire.name, sizeof wire.name));
  const HElement* element = g_HEMgr.Find(wire.AC1);
  if (element == nullptr) {
    if (m_goodThrottle.Allow(wire.id, kGoodInterval))
      housing::SystemLine(Fmt("找不到该道具[%s]对应的家具\n", name.c_str()));
    return;
  }
  if (wire.Dura == 0) {
    if (m_goodThrottle.Allow(wire.id, kGoodInterval))
      housing::SystemLine(Fmt("该道具[%s]无持久或已损坏，不能放置 \n", name.c_str()));
    return;
  }
  if (g_HomeGuide.IsRunning() && name.find("(赠)") != std::string::npos && s_checkPlaceStep != nullptr)
    s_checkPlaceStep(1, 0xFFFF, 1, element->m_kind);
  m_picked.SetId(wire.id);
  m_picked.SetFromElement(*element, 0, 0);
  if (m_operation == kOpReplaceOne) {
    PutBackupBack();
    ClearPicked();
  }
  m_operation = kOpPlacing;
  // A piece cleared above (nothing was lifted) has no id left to send.
  if (sendNow && m_picked.GetId() != 0) {
    // The request goes out without a drag, and m_picked is emptied so that nothing hangs on the
    // mouse.
    SendPosition(kPlaceRequest, m_picked);
    m_picked.Clear();
  }
}

bool CHouseScene::PlayerStandsOn(const CHEMask& footprint) const {
  int ownX = 0;
  int ownY = 0;
  housing::OwnCell(ownX, ownY);
  for (int uy = footprint.top; uy <= footprint.bottom; ++uy)
    for (int ux = footprint.left; ux <= footprint.right; ++ux) {
      const BYTE* bits = footprint.Cell(ux, uy);
      // Negative units are skipped because the conversion below cuts towards zero: unit -1 would
      // become -16 / 64 = 0 and block cell 0.
      if (bits == nullptr || (*bits & 1) == 0 || ux < 0 || uy < 0) continue;
      const int cx = UnitToCellX(ux);
      const int cy = UnitToCellY(uy);
      if ((cx == ownX && cy == ownY) || IsPlayerAt(cx, cy)) return true;
    }
  return false;
}

// Tells whether one of the kinds the element can stand on lies under the footprint; a single match
// is enough. The caller has made sure that the element exists.
bool CHouseScene::SupportsHold(const CDoodad& doodad, const CHEMask& footprint, const std::vector<CDoodad*>& overlapping,
                               bool showMessages) {
  const HElement& element = *doodad.GetElement();
  // Without this flag no candidate passes, so the loop below can only end in false.
  const bool byBit2 = (element.m_flags & CHEMgr::kCollidesBit2) != 0;
  auto standsOn = [&](const CDoodad& candidate) {
    if (!byBit2) return false;
    HEBox box;
    CHEMask mask;
    const HElement* candidateElement = candidate.GetElement();
    if (candidateElement != nullptr && CHEMgr::IsComposite(*candidateElement)) {
      for (std::size_t part = 0; part < CHEMgr::SubEntryCount(*candidateElement); ++part) {
        const HElement* partElement = g_HEMgr.Find(CHEMgr::SubEntry(*candidateElement, part).element);
        // A composite is tried part by part, and a part counts only if its orientation equals the
        // piece's direction. The composite's own mask is not tried.
        if (partElement == nullptr || partElement->m_orientation != doodad.GetDirection()) continue;
        if (candidate.GetPartBBox(static_cast<int>(part), box, &mask) && footprint.Fits(mask, 7, 7)) return true;
      }
      return false;
    }
    return candidate.GetDirection() == doodad.GetDirection() &&
           candidate.GetDoodadBBox(CHEMgr::kBasePointMode, box, &mask) && footprint.Fits(mask, 7, 7);
  };
  if (overlapping.empty()) return false;
  for (std::size_t i = 0; i < CHEMgr::SupportCount(element); ++i) {
    const int kind = CHEMgr::Support(element, i).kind;
    bool anyCandidate = false;
    for (const CDoodad* candidate : overlapping) {
      if (candidate->GetKind() != kind) continue;
      anyCandidate = true;
      if (standsOn(*candidate)) return true;
    }
    // The default wall is not in the doodad list, so it has to be tried separately. It stands in
    // only when no placed wall was among the overlapping pieces.
    if (!anyCandidate && kind == kWallKind && m_defaultWall.GetElement() != nullptr && standsOn(m_defaultWall)) return true;
    if (showMessages && m_supportThrottle.Allow(doodad.GetId(), kSupportInterval))
      housing::SystemLine(Fmt("请先设置%s \n", GetFurnitureKindName(kind)));
  }
  return false;
}

// Tests whether the piece can stand at the unit and moves it there first, so a caller that gets
// false has to restore the old position itself. A dry run sends nothing.
bool CHouseScene::PutHouseElement(CDoodad& doodad, int x, int y, bool dryRun, bool showMessages) {
  TRACE_SCOPE("CHouseScene::PutHouseElement");
  doodad.SetPos(x, y);
  const HElement* element = doodad.GetElement();
  if (element == nullptr) {
    DebugPrintf("CHouseScene::PutHouseElement %s ", doodad.GetName().c_str());
    return false;
  }
  const int kind = element->m_kind;
  // A piece allowed once per house takes the place of the one already there, whatever spot was
  // asked for, and skips the other tests. Outside a dry run the old one is sent back.
  if ((element->m_flags & CHEMgr::kOnePerHouse) != 0) {
    for (const auto& other : m_doodads) {
      if (other->GetId() == doodad.GetId() || other->GetKind() != kind) continue;
      doodad.SetPos(other->GetX(), other->GetY());
      if (!dryRun) SendReturn(other->GetId());
      return true;
    }
    if (kind == kFloorKind || kind == kWallKind || kind == kDoormatKind) {
      // Unit (80, 92) is cell (20, 46), as 80 * 16 / 64 = 20 and 92 * 16 / 32 = 46: the cell
      // reported to the guide for floor and wall.
      doodad.SetPos(kDefaultX, kDefaultY);
      return true;
    }
  }
  HEBox box;
  CHEMask footprint;
  if (!doodad.GetDoodadBBox(CHEMgr::kBasePointMode, box, &footprint)) return false;
  CHEMask house;
  house.left = box.left;
  house.top = box.top;
  // Box edges are inclusive, hence the + 1: units 10 to 13 make a width of 4. The mask covers just
  // the new piece's box, as nothing outside it can collide.
  house.Allocate(box.right - box.left + 1, box.bottom - box.top + 1);
  std::vector<CDoodad*> overlapping;
  for (const auto& other : m_doodads) {
    // The piece itself may still be in the list and must not count as its own obstacle.
    if (other->GetId() == doodad.GetId() || other->GetElement() == nullptr) continue;
    HEBox otherBox;
    bool meets = other->GetDoodadBBox(CHEMgr::kBasePointMode, otherBox, nullptr) && otherBox.Meets(box);
    // A composite whose own box misses may still have a part that reaches in, so the parts are
    // tried one after the other.
    if (!meets && CHEMgr::IsComposite(*other->GetElement())) {
      for (std::size_t part = 0; !meets && part < CHEMgr::SubEntryCount(*other->GetElement()); ++part) {
        HEBox partBox;
        meets = other->GetPartBBox(static_cast<int>(part), partBox, nullptr) && partBox.Meets(box);
      }
    }
    if (!meets) continue;
    overlapping.push_back(other.get());
    CHEMask otherMask;
    // Only pieces that block walking are painted; a carpet-like piece stays in the overlapping
    // list as a possible support without being an obstacle.
    if ((other->GetElement()->m_flags & CHEMgr::kBlocksWalking) != 0 &&
        other->GetDoodadBBox(CHEMgr::kBasePointMode, otherBox, &otherMask))
      house.Paint(otherMask, 1);
  }
  const int category = GetFurnitureKind(kind).category;
  bool supported = false;
  // An element without a support list stands on the floor, while floor and wall pieces need
  // nothing under them.
  if (CHEMgr::SupportCount(*element) == 0) {
    if (category == kFloorCategory || category == kWallCategory) {
      supported = true;
    } else {
      CDoodad* floor = FindByKind(kFloorKind, true);
      if (floor == nullptr) {
        if (showMessages && m_noFloorThrottle.Allow(doodad.GetId(), kSupportInterval))
          housing::SystemLine("不存在地板，请先设置地板 \n");
        return false;
      }
      // The footprint is moved into the floor element's own frame: the floor's mask is large.
      const HElement* floorElement = floor->GetElement();
      int baseX = 0;
      int baseY = 0;
      if (floorElement != nullptr) CHEMgr::GetBasePoint(*floorElement, 0, baseX, baseY);
      CHEMask onFloor = footprint;
      // With the floor at unit 80 and its base point at 40, a footprint column at 90 becomes 90 +
      // 40 - 80 = 50 in the floor's mask.
      onFloor.Offset(baseX - floor->GetX(), baseY - floor->GetY());
      supported = floorElement != nullptr && !CHEMgr::IsComposite(*floorElement) &&
                  (element->m_flags & (CHEMgr::kBlocksWalking | CHEMgr::kCollidesBit2)) != 0 &&
                  onFloor.Fits(floorElement->m_mask, 1, 1);
    }
  } else {
    supported = SupportsHold(doodad, footprint, overlapping, showMessages);
  }
  if (!supported) return false;
  if ((element->m_flags & CHEMgr::kOverlapTested) != 0) {
    // The bits to compare follow from the element's flags: 1 for blocking walking, 4 for the
    // second kind of collision, 5 for both. They are tested against pieces of the same kind only.
    const BYTE bits = static_cast<BYTE>(((element->m_flags & CHEMgr::kBlocksWalking) != 0 ? 1 : 0) |
                                        ((element->m_flags & CHEMgr::kCollidesBit2) != 0 ? 4 : 0));
    for (const CDoodad* other : overlapping) {
      if (other->GetKind() != kind) continue;
      HEBox otherBox;
      CHEMask otherMask;
      if (other->GetDoodadBBox(CHEMgr::kBasePointMode, otherBox, &otherMask) && footprint.Collides(otherMask, bits, bits))
        return false;
    }
  }
  if ((element->m_flags & CHEMgr::kBlocksWalking) != 0 && !overlapping.empty()) {
    // The painted mask holds the blocking units of the neighbours, whatever their kind, so this
    // also catches what the same-kind test above passes over.
    if (footprint.Collides(house, 1, 1)) return false;
    if (PlayerStandsOn(footprint)) return false;
  }
  return true;
}

void CHouseScene::Click(CDoodad& doodad, int action) {
  TRACE_SCOPE("CHouseScene::Click");
  // A broken piece answers no action at all, hover and play included.
  if (doodad.GetDura() == 0) {
    if (m_brokenThrottle.Allow(doodad.GetId(), kGoodInterval))
      housing::SystemLine(Fmt("家具[%s]已损坏\n", doodad.GetName().c_str()));
    return;
  }
  const FurnitureKind& kind = GetFurnitureKind(doodad.GetKind() < 0 ? 0 : doodad.GetKind());
  switch (action) {
    case kClick:
      TalkRecord().SetNpcId(static_cast<std::int32_t>(doodad.GetId()));
      if ((kind.flags & CDoodad::kKindSwitch) != 0) {
        if (IsOwner() && g_pGameControl != nullptr) {
          BYTE body[5];
          const DWORD id = doodad.GetId();
          std::memcpy(body, &id, 4);
          // The request asks for the opposite of the present state: 0 asks for 1, anything else
          // for 0. The state is not changed here.
          body[4] = doodad.GetState() == 0 ? 1 : 0;
          g_pGameControl->SEND_HouseOper(kSwitchRequest, body, sizeof body);
        }
      } else if ((kind.flags & CDoodad::kKindEntryWindow) != 0) {
        // Someone who is neither owner nor admitted by the kind's visitor flag gets no window, and
        // no animation in its place.
        if (IsOwner() || (kind.flags & CDoodad::kKindAnyVisitor) != 0)
          RootWndMsg(kDoodadEntryWnd, 1, static_cast<LPARAM>(doodad.GetId()));
      } else {
        doodad.ClickAnimation();
      }
      break;
    case kClickHover:
      // The comparison with the piece itself keeps a repeated hover from ending the animation that
      // is about to start.
      if (CDoodad* previous = FindHouseElement(m_hoverId); previous != nullptr && previous != &doodad)
        previous->SetAnimation(2);
      m_hoverId = doodad.GetId();
      doodad.SetAnimation(1);
      break;
    case kClickPlay:
    case kClickPlayToo:
      doodad.SetAnimation(1);
      break;
    default:
      break;
  }
}

bool CHouseScene::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CHouseScene::OnLeftButtonDown");
  if (!IsInHouse()) return false;
  SetMouse(x, y, m_mouseOverWorld);
  if (IsEditMode() && m_operation == kOpPlacing && m_picked.GetId() != 0) {
    const HElement* element = m_picked.GetElement();
    // A fixed piece skips the placement test and is sent with the position it already has.
    if (element != nullptr && (element->m_flags & CHEMgr::kFixed) != 0) {
      DebugPrintf("该物件不可移动！");
    } else {
      const int oldX = m_picked.GetX();
      const int oldY = m_picked.GetY();
      const int ux = ScreenToUnitX(x);
      const int uy = ScreenToUnitY(y);
      if (ux < 0 || uy < 0 || !PutHouseElement(m_picked, ux, uy, false, true)) {
        PlayGroupSound(1, kRefusedSound);
        // The failed test has already moved the piece. It stays on the mouse, so the owner can try
        // another spot.
        m_picked.SetPos(oldX, oldY);
        return true;
      }
    }
    const bool fixedCell = m_picked.GetKind() == kFloorKind || m_picked.GetKind() == kWallKind;
    const int cellX = fixedCell ? kGuideCellX : m_picked.GetCellX();
    const int cellY = fixedCell ? kGuideCellY : m_picked.GetCellY();
    // The cell is packed into one number, row first: cell (20, 46) gives 46 * 256 + 20 = 11796.
    // Floor and wall report that cell wherever the mouse was.
    CheckPlaceStep(2, m_picked, 3, cellY * 256 + cellX);
    SendPosition(kPlaceRequest, m_picked);
    m_picked.Clear();
    m_operation = kOpNone;
    return true;
  }
  // Lifting and putting down happen on release; the press is only claimed here, so that it has no
  // other effect in the world view.
  if (IsEditMode() && m_operation == kOpReplaceOne) return m_underMouseId != 0 || m_picked.GetId() != 0;
  // A held piece suppresses clicks on the furniture below it. Returning false leaves the press to
  // the caller.
  CDoodad* under = m_picked.GetId() == 0 ? GetPickedElement() : nullptr;
  if (under == nullptr || under->GetAnimValue() <= 1) return false;
  CheckPlaceStep(2, *under, 7, 0);
  Click(*under, kClick);
  return true;
}

bool CHouseScene::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CHouseScene::OnLeftButtonUp");
  if (!IsInHouse() || !IsEditMode() || m_operation != kOpReplaceOne) return false;
  SetMouse(x, y, m_mouseOverWorld);
  if (m_picked.GetId() != 0) {
    const int oldX = m_picked.GetX();
    const int oldY = m_picked.GetY();
    const int ux = ScreenToUnitX(x);
    const int uy = ScreenToUnitY(y);
    const HElement* element = m_picked.GetElement();
    const bool fixed = element != nullptr && (element->m_flags & CHEMgr::kFixed) != 0;
    // The position test comes first and sends nothing for a refused spot; a fixed piece passes it
    // unmoved.
    if (!fixed && (ux < 0 || uy < 0 || !PutHouseElement(m_picked, ux, uy, false, true))) {
      PlayGroupSound(1, kRefusedSound);
      m_picked.SetPos(oldX, oldY);
      return true;
    }
    if (g_HomeGuide.IsRunning() && s_checkPlaceStep != nullptr &&
        s_checkPlaceStep(2, m_picked.GetKind(), 3, m_picked.GetCellY() * 256 + m_picked.GetCellX()) == 0) {
      if (m_guideThrottle.Allow(m_picked.GetId(), kGoodInterval))
        housing::SystemLine(Fmt("请把[%s]放置到指示的位置\n", m_picked.GetName().c_str()));
      return true;
    }
    const CDoodad moved = m_picked;
    // The list gets the piece back at its old place, and the new position travels in the request
    // alone. If the server refuses, nothing has to be undone.
    PutBackupBack();
    SendPosition(kMoveRequest, moved);
    ClearPicked();
    m_operation = kOpNone;
    return true;
  }
  CDoodad* hit = PickAt(x, y);
  if (hit == nullptr) return true;
  m_hitId = hit->GetId();
  // Taking the piece out keeps it from being drawn twice during the drag. m_picked will be moved
  // and turned, while m_backup keeps the state to restore.
  std::unique_ptr<CDoodad> taken = TakeHouseElement(m_hitId);
  m_picked = *taken;
  m_backup = *taken;
  // The cells still hold the id of the lifted piece until the grid is built again.
  RebuildGrid();
  CheckPlaceStep(2, m_picked, 1, 0);
  return true;
}

bool CHouseScene::OnRightButtonUp(int, int) {
  TRACE_SCOPE("CHouseScene::OnRightButtonUp");
  // With no turnable piece in hand the click is left to the caller. After a turn UpdateDrag sees
  // the new direction and tests the spot again.
  if (!IsInHouse() || !IsEditMode() || (m_operation != kOpPlacing && m_operation != kOpReplaceOne) ||
      m_picked.GetId() == 0 || !m_picked.CanTurn())
    return false;
  m_picked.SetDirection(m_picked.GetDirection() == 2 ? 1 : 2);
  return true;
}

bool CHouseScene::OnKeyDown(int key) {
  if (key == kEscape && IsEditMode() && m_operation != kOpNone) {
    // Escape puts a lifted piece back through SetOperation. The key is still reported as
    // unhandled, so the caller can go on with it.
    SetOperation(kOpNone);
    m_operation = kOpNone;
  }
  return false;
}

HouseViewOrigin CHouseScene::CurrentViewOrigin() const {
  if (g_pGameWnd == nullptr) return m_view;
  const ViewGeometry& view = g_pGameWnd->GetGeometry();
  return {view.startX, view.startY, view.shiftX, view.shiftY};
}

void CHouseScene::UpdateDrag() {
  TRACE_SCOPE("CHouseScene::UpdateDrag");
  // A new piece is drawn only with the mouse over the world, a lifted one wherever the mouse is,
  // since it is missing from the house meanwhile.
  if (!IsInHouse() || !IsEditMode() || !(m_mouseOverWorld || m_operation == kOpReplaceOne) || m_picked.GetId() == 0)
    return;
  const int ux = MouseUnitX();
  const int uy = MouseUnitY();
  // The placement test walks through the furniture, so it runs again only when the piece, its
  // direction or the unit under the mouse changes. A change in the house meanwhile is caught by
  // the full test on putting down.
  if (m_picked.GetId() != m_dragId || m_picked.GetDirection() != m_dragDirection || ux != m_dragX || uy != m_dragY) {
    const HElement* element = m_picked.GetElement();
    if (element != nullptr && (element->m_flags & CHEMgr::kFixed) != 0) {
      DebugPrintf("该物件不可移动！");
      m_dragPlaceable = true;
    } else if (ux < 0 || uy < 0) {
      m_picked.SetPos(std::max(ux, 0), std::max(uy, 0));
      DebugPrintf("UpdateHEDoodadPos error: %d,%d", ux, uy);
      m_dragPlaceable = false;
    } else {
      // The dry run sends no return request and the notices are off; otherwise both could go out
      // as the mouse moves.
      m_dragPlaceable = PutHouseElement(m_picked, ux, uy, true, false);
      // A piece allowed once per house keeps the position PutHouseElement gave it, so it shows
      // where it will really stand.
      if (element != nullptr && (element->m_flags & CHEMgr::kOnePerHouse) == 0) m_picked.SetPos(ux, uy);
    }
    m_dragId = m_picked.GetId();
    m_dragDirection = m_picked.GetDirection();
    m_dragX = ux;
    m_dragY = uy;
  }
  // The flag picks the outline colour, green for 2 and red for 1, and makes the piece translucent.
  DrawHouseElement(m_picked, CHEMgr::kBasePointMode, m_dragPlaceable ? 2 : 1);
}
