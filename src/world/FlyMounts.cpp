// Flying mounts and carpets: which figures fly and how high, and the mount images drawn
// below and above a flying figure.
#include <cstdint>

#include "core/Trace.h"
#include "gamedata/CharInfo.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/SimpleCharacter.h"

namespace {

// Decides whether a character flies, how far it is lifted, and which mount pictures go under and
// over it. CanFly is the gate that GetLift builds on; DealFly then turns the carrier and passenger
// states and a running fly effect into marks. DrawFlyBottom and DrawFlyTop read such marks
// together with mount, direction and action to pick a row of image numbers and offsets. The bottom
// layers belong before the figure and the top one after it. Where a method takes a character, null
// stands for the player's own.
constexpr DWORD kNoFlyStates = 0x2e | 0x816c2000;
// Tested only against the player's own second status mask; other characters are checked through
// their extended statuses.
constexpr DWORD kOwnNoFlyFlags = 0x20000 | 0x40000 | 0x80000 | 0x400000 | 0x800000;
// Milliseconds counted from the tick stored with the effect request.
constexpr DWORD kFlyEffectLife = 30000;

// Image number 0 means no picture. The offsets dx and dy move the whole set, while base lowers
// only the under image: with dy 110 and base 30 it is drawn 140 below y and the middle one 110
// below.
struct FlyRow {
  int under = 0;
  int middle = 0;
  int glow = 0;
  int dx = 0;
  int dy = 0;
  int base = 100;
  float scale = 1.0f;
};

struct Offset {
  int dx;
  int dy;
};

// The direction indexes the table unchecked, so it must be 0 to 7; both draw methods reject other
// values first. Without a carrier one offset serves all directions.
Offset OffsetA(int d, bool carrier) {
  static constexpr Offset kCarrier[8] = {{-155, -130}, {-110, -125}, {-130, -120}, {-145, -125},
                                         {-155, -130}, {-105, -125}, {-130, -120}, {-150, -120}};
  return carrier ? kCarrier[d] : Offset{-130, -130};
}

Offset OffsetB(int d, bool carrier) {
  static constexpr Offset kAlone[8] = {{-125, -160}, {-80, -160}, {-50, -120}, {-85, -100},
                                       {-135, -100}, {-165, -100}, {-200, -130}, {-180, -160}};
  static constexpr Offset kCarrier[8] = {{-155, -170}, {-60, -140}, {-50, -100}, {-105, -90},
                                         {-155, -100}, {-145, -90}, {-200, -110}, {-190, -160}};
  return carrier ? kCarrier[d] : kAlone[d];
}

bool In(int v, int low, int high) { return v >= low && v <= high; }

// Mounts 140, 148 and 149 share their pictures; 148 and 149 sit lower and smaller.
void PlaceWingedMount(int mount, FlyRow& row) {
  row.dx = mount == 148 ? 20 : mount == 149 ? 38 : 0;
  row.dy = mount == 148 ? 55 : mount == 149 ? 70 : 35;
  row.scale = mount == 148 ? 0.85f : mount == 149 ? 0.7f : 1.0f;
}

// The lower mount images of a mount code; false for a mount without a row.
bool BottomRow(int mount, int d, bool moving, int marks, FlyRow& row) {
  // Mounts with only two views use one for directions 0 to 4 and the other for 5 to 7.
  const bool front = d <= 4;
  const bool carrier = (marks & kMarkCarrier) != 0;
  switch (mount) {
    case 122:
    case 153:
    case 123:
    case 154: {
      const bool second = mount == 123 || mount == 154;
      row.under = front ? 6165 : 6164;
      row.middle = second ? (front ? 6173 : 6171) : (front ? 6169 : 6167);
      // The glow picture sits just before its middle picture: mount 122 in direction 2 takes
      // middle 6169 and glow 6168.
      row.glow = row.middle - 1;
      if (mount == 153 || mount == 154) {
        row.dx = -65;
        row.dy = -75;
        row.scale = 1.5f;
      }
      return true;
    }
    case 127:
      row.under = front ? 6161 : 6160;
      row.middle = front ? 6163 : 6162;
      return true;
    case 131:
      row.under = 6191 + d;
      row.middle = 6200 + d;
      return true;
    case 134:
    case 137: {
      row.under = 6216 + d;
      row.middle = 6224 + d;
      const Offset offset = OffsetA(d, carrier);
      row.dx = offset.dx;
      row.dy = offset.dy;
      return true;
    }
    case 135:
    case 136:
    case 150:
    case 151:
    case 152:
      row.under = 6232;
      // The first match wins, so the order ranks marks and mounts: effect 1 overrides mount 151's
      // own picture, but effect 3 does not. Mounts 135 and 136 without a mark fall through to
      // 6233.
      if (marks & kMarkFlyEffect1) row.middle = 6234;
      else if ((marks & kMarkFlyEffect2) || mount == 151) row.middle = 6235;
      else if ((marks & kMarkFlyEffect3) || mount == 150) row.middle = 6236;
      else if ((marks & kMarkFlyEffect4) || mount == 152) row.middle = 6237;
      else row.middle = 6233;
      row.dy = 110;
      row.base = 30;
      return true;
    case 138:
    case 139:
      row.middle = 6240 + d;
      row.dy = 35;
      return true;
    case 140:
    case 148:
    case 149:
      // Blocks of eight directions alternate between the layers: 6500 standing bottom, 6508
      // standing top, 6516 moving bottom, 6524 moving top. TopRow uses the other two.
      row.middle = (moving ? 6516 : 6500) + d;
      PlaceWingedMount(mount, row);
      return true;
    case 141:
      row.under = (moving ? 6272 : 6256) + d;
      row.middle = (moving ? 6280 : 6264) + d;
      return true;
    case 155:
    case 156:
    case 157: {
      // Sixteen images per mount, eight under and then eight middle: mount 156 in direction 3
      // starts from 6548 and takes 6551 and 6559. With base 0 both are drawn at the same point.
      const int first = 6532 + (mount - 155) * 16;
      row.under = first + d;
      row.middle = first + 8 + d;
      row.dy = mount == 155 ? 58 : mount == 156 ? 48 : 50;
      row.base = 0;
      return true;
    }
    case 158:
      row.middle = 6588 + d;
      row.dy = 30;
      row.base = 0;
      return true;
    case 159: {
      row.under = 11008 + d;
      row.middle = 11000 + d;
      const Offset offset = OffsetB(d, carrier);
      row.dx = offset.dx;
      row.dy = offset.dy;
      return true;
    }
    case 160:
    case 161:
      row.under = 11024 + (mount - 160) * 16 + d;
      row.middle = 11016 + (mount - 160) * 16 + d;
      row.dy = 40;
      return true;
    default:
      return false;
  }
}

// The upper mount image of a mount code; false for a mount without one.
bool TopRow(int mount, int d, bool moving, int marks, FlyRow& row) {
  switch (mount) {
    case 131:
      row.middle = 6208 + d;
      return true;
    case 135:
    case 136:
    case 150:
    case 151:
    case 152:
      row.middle = 6238;
      row.dy = 110;
      return true;
    case 138:
    case 139:
      // Direction 0 has no upper picture; number 0 makes DrawMountImage skip it, although the row
      // still counts as found.
      row.middle = d == 0 ? 0 : 6248 + d;
      row.dy = 35;
      return true;
    case 140:
    case 148:
    case 149:
      row.middle = (moving ? 6524 : 6508) + d;
      PlaceWingedMount(mount, row);
      return true;
    case 141:
      row.middle = d == 0 ? 0 : 6288 + d;
      return true;
    case 157:
      row.middle = 6580 + d;
      row.dy = 50;
      return true;
    case 159: {
      // In directions 3 to 5 the bottom layer's middle picture is drawn again over the figure. The
      // offset must match the one in BottomRow, or the two copies would not line up.
      if (d < 3 || d > 5) return false;
      row.middle = 11000 + d;
      const Offset offset = OffsetB(d, (marks & kMarkCarrier) != 0);
      row.dx = offset.dx;
      row.dy = offset.dy;
      return true;
    }
    default:
      return false;
  }
}

void DrawMountImage(int x, int y, int number, float scale, DWORD colour) {
  if (number == 0) return;
  CGameWnd::DrawTex5(-1, 0, x, y, FigureKey(tk::kInterfacePackage, number), scale, scale, colour, nullptr);
}

// A carrier mark outweighs the passenger mark, so a figure with both still gets its mount
// pictures.
bool PassengerAlone(int marks) { return (marks & kMarkPassenger) && !(marks & kMarkCarrier); }

// The passenger state is enough by itself, whatever mount code the looks hold.
bool IsFlyingMount(int mount, DWORD state) {
  if (state & kStatePassenger) return true;
  return mount == 122 || mount == 123 || mount == 126 || mount == 127 || mount == 131 || In(mount, 134, 141) ||
         In(mount, 148, 161);
}

// The default of 100 also covers a passenger whose own mount is not a flying one.
int GetFlyLift(int mount) {
  if (mount == 138 || mount == 139) return 15;
  if (mount == 140) return 35;
  if (mount == 148 || In(mount, 155, 158)) return 30;
  if (mount == 149) return 20;
  return 100;
}

}  // namespace

void CGameWnd::DrawFlyBottom(int x, int y, int direction, int kind, int mount, int marks, DWORD colour) {
  TRACE_SCOPE("CGameWnd::DrawFlyBottom");
  // This check also protects the direction tables, which do not test their index.
  if (PassengerAlone(marks) || direction < 0 || direction > 7) return;
  FlyRow row;
  if (!BottomRow(mount, direction, kind == kActWalk || kind == kActRun, marks, row)) return;
  const int px = x + row.dx;
  const int py = y + row.dy;
  // Drawn from back to front: the under picture, the shared picture 6990, the middle one and last
  // the glow. Changing the order changes what covers what.
  DrawMountImage(px, py + row.base, row.under, row.scale, colour);
  DrawMountImage(px, py, 6990, row.scale, colour);
  DrawMountImage(px, py, row.middle, row.scale, colour);
  if (row.glow != 0 && g_pGraphic != nullptr) {
    // The draw mode is global to the renderer, so it is put back after the glow; otherwise later
    // draws would keep mode 3. A negative saved mode is restored as 0.
    const int mode = g_pGraphic->GetDrawMode();
    g_pGraphic->SetDrawMode(3);
    DrawMountImage(px, py, row.glow, row.scale, colour);
    g_pGraphic->SetDrawMode(mode < 0 ? 0 : mode);
  }
}

void CGameWnd::DrawFlyTop(int x, int y, int direction, int kind, int mount, int marks, DWORD colour) {
  TRACE_SCOPE("CGameWnd::DrawFlyTop");
  if (PassengerAlone(marks) || direction < 0 || direction > 7) return;
  FlyRow row;
  if (!TopRow(mount, direction, kind == kActWalk || kind == kActRun, marks, row)) return;
  DrawMountImage(x + row.dx, y + row.dy, row.middle, row.scale, colour);
}

int CGameWnd::CanFly(CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::CanFly");
  const LooksRecord* looks = nullptr;
  DWORD state = 0;
  int kind = 0;
  if (node != nullptr) {
    if (node->HasStatusEx(0x2000) || node->HasStatusEx(0x4000) || node->HasStatusEx(0x8000) ||
        node->HasStatusEx(0x8017))
      return 0;
    looks = &node->m_record.looks;
    state = node->m_record.state;
    kind = node->m_action.kind;
  } else {
    const CCharacter& self = GetSelfCharacter();
    if (self.m_record.statusMask2 & kOwnNoFlyFlags) return 0;
    looks = &self.m_record.looks;
    state = self.m_record.state;
    kind = self.m_action.kind;
  }
  // Only standing, walking, running and turning to face keep a figure in the air; another action
  // gives 0, and with it no lift.
  if (kind != kActIdle && kind != kActWalk && kind != kActRun && kind != kActFace) return 0;
  if (looks->kind != 0 || !IsFlyingMount(looks->mount, state)) return 0;
  // These states veto flying even for a passenger, whose mount code was not looked at.
  return (state & kNoFlyStates) == 0 ? 1 : 0;
}

int CGameWnd::GetLift(CSimpleCharacter* node) {
  // A figure that cannot fly has lift 0; one that flies on mount 140 gets 35.
  if (!CanFly(node)) return 0;
  const LooksRecord& looks = node != nullptr ? node->m_record.looks : GetSelfCharacter().m_record.looks;
  return GetFlyLift(looks.mount);
}

// Does not ask CanFly itself, so it marks as flying whatever figure it is given.
void CGameWnd::DealFly(DWORD state, FigureDrawParams& params, CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DealFly");
  if (state & kStateCarrier) params.marks |= kMarkCarrier;
  if (state & kStatePassenger) params.marks |= kMarkPassenger;
  params.marks |= kMarkFlying;
  // The flying figure is drawn in its idle pose. The draw methods choose moving pictures by walk
  // or run, so they need the action from before this line.
  params.kind = kActIdle;
  // A frame counted for another action may lie past the limit of this row: with a limit of 4,
  // frame 5 becomes 0 and frame 3 stays.
  if (params.frame >= static_cast<int>(GetActionRow(kRowsPlayer).value[3])) params.frame = 0;
  DealFlyEffect(state, params, node);
}

void CGameWnd::DealFlyEffect(DWORD state, FigureDrawParams& params, CSimpleCharacter* node) {
  TRACE_SCOPE("CGameWnd::DealFlyEffect");
  (void)state;
  const LooksRecord& looks = node != nullptr ? node->m_record.looks : GetSelfCharacter().m_record.looks;
  if (looks.mount != 136 && looks.mount != 137) return;
  const DWORD id = node != nullptr ? node->GetId() : GetSelfCharacter().m_record.id;
  const auto request = m_flyEffects.find(id);
  if (request == m_flyEffects.end()) return;
  // Expired requests are removed here, when the figure is next looked up. The return must follow,
  // since the erased iterator may not be used again.
  if (GetTickCount() - request->second.tick > kFlyEffectLife) {
    m_flyEffects.erase(request);
    return;
  }
  switch (request->second.kind) {
    case 1:
      // Kind 1 has a separate mark for mount 137; kinds 2 to 4 set the same mark for both mounts,
      // and other kinds set none.
      params.marks |= looks.mount == 136 ? kMarkFlyEffect1 : kMarkFlyEffect137;
      break;
    case 2:
      params.marks |= kMarkFlyEffect2;
      break;
    case 3:
      params.marks |= kMarkFlyEffect3;
      break;
    case 4:
      params.marks |= kMarkFlyEffect4;
      break;
    default:
      break;
  }
}
