/*
 * Keeps one placed piece of furniture in step with its 68-byte record and plays what it shows. The
 * record is the source of truth: SetRecord, SetFromElement and SetDirection write to it and then
 * resolve the element pointer, on which kind, boxes and shows depend. State changes and clicks
 * choose an animation, and Tick advances it, reporting a window or click request to the caller
 * when it ends. Effect shows run beside the animation in their own list and are advanced by the
 * same Tick.
 */
#include "housing/Doodad.h"

#include <algorithm>
#include <cstring>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "housing/DoodadAnimTable.h"
#include "render/Stream.h"
#include "world/ActionQueue.h"

namespace {

constexpr int kFoldingBed = 50;
constexpr int kElementsPerPackage = 320;
constexpr int kPicturesPerElement = 200;
constexpr std::size_t kStateOffset = offsetof(DoodadRecord, state);
constexpr std::size_t kDuraOffset = offsetof(DoodadRecord, dura);

// Whether the resource store holds a picture of a package: its entry opens.
bool PackagePictureExists(int package, int number) {
  // Without a resource store no picture counts as present, so SetAnimation falls back to no
  // animation.
  if (g_pStream == nullptr) return false;
  StreamHandle* entry = g_pStream->Open(package, number);
  if (entry == nullptr) return false;
  g_pStream->Close(entry);
  return true;
}

// A piece without an element has kind -1; it gets no flags, so every flag test on it fails.
DWORD KindFlags(int kind) { return kind >= 0 ? GetFurnitureKind(kind).flags : 0; }

}  // namespace

void CDoodad::Clear() {
  std::memset(&m_record, 0, sizeof m_record);
  m_element = nullptr;
  m_anim = m_counter = m_progress = 0;
  m_total = m_pictures = 1;
  m_held = m_clickedOnce = false;
  m_shows.clear();
}

// The pointer refers to an element held by g_HEMgr and is not owned here. It depends on the
// record's element and direction, so it has to be resolved again after either is set; an unknown
// element leaves it null.
void CDoodad::Resolve() {
  const HElement* element = g_HEMgr.Find(m_record.element);
  m_element = element != nullptr ? g_HEMgr.VariantFor(*element, m_record.direction) : nullptr;
}

// Running shows survive a new record, while the animation restarts from none. Resolve must precede
// the refresh, which reads the kind and the show id from the element. A broken piece stays still.
void CDoodad::SetRecord(const void* record) {
  TRACE_SCOPE("CDoodad::SetRecord");
  std::memcpy(&m_record, record, sizeof m_record);
  m_anim = m_counter = m_progress = 0;
  m_held = m_clickedOnce = false;
  Resolve();
  if (m_record.dura != 0) RefreshStateAnimation();
}

unsigned CDoodad::ApplyFieldPatch(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CDoodad::ApplyFieldPatch");
  unsigned changed = 0;
  std::size_t at = 0;
  // The subtraction cannot wrap, because the position never passes the length: each run's size is
  // checked before it is consumed. Runs applied before a truncated one stay applied.
  while (data != nullptr && length - at >= 4) {
    WORD size;
    WORD offset;
    std::memcpy(&size, data + at, 2);
    std::memcpy(&offset, data + at + 2, 2);
    at += 4;
    if (size > length - at) break;
    const BYTE* bytes = data + at;
    at += size;
    if (static_cast<std::size_t>(offset) + size > kRecordSize) continue;  // outside the record: skipped
    const BYTE oldState = m_record.state;
    const WORD oldDura = m_record.dura;
    std::memcpy(reinterpret_cast<BYTE*>(&m_record) + offset, bytes, size);
    // A run may cover several fields, so overlap with the field's bytes is tested, not an equal
    // offset. A run at offset 40 with 8 bytes covers bytes 40-47 and so touches both durability
    // (42-43) and state (46).
    const bool touchesState = offset <= kStateOffset && kStateOffset < offset + size;
    const bool touchesDura = offset <= kDuraOffset + 1 && kDuraOffset < static_cast<std::size_t>(offset) + size;
    if (touchesState && m_record.state != oldState) {
      changed |= kPatchState;
      RefreshStateAnimation();
    }
    // Durability is reported even when its value is unchanged, state only on a real change. This
    // block comes after the state refresh, so a run that also breaks the piece ends with no
    // animation.
    if (touchesDura) {
      changed |= kPatchDurability;
      if (m_record.dura == 0 && oldDura != 0) {
        changed |= kPatchBroken;
        m_anim = m_counter = m_progress = 0;
      }
    }
  }
  return changed;
}

void CDoodad::SetFromElement(const HElement& element, int x, int y) {
  TRACE_SCOPE("CDoodad::SetFromElement");
  const DWORD id = m_record.id;
  Clear();
  m_record.id = id;
  // Clear has zeroed the name, so copying at most 15 characters leaves a terminator.
  std::strncpy(m_record.name, element.m_name.c_str(), sizeof m_record.name - 1);
  m_record.element = element.m_id;
  m_record.dura = kNewPieceDura;
  const HElement* variant = g_HEMgr.VariantFor(element, -1);
  const int first = g_HEMgr.FindHE(element, -1);
  const HElement* facing =
      (element.m_flags & CHEMgr::kVariantSet) != 0 && first >= 0
          ? g_HEMgr.Find(CHEMgr::SubEntry(element, static_cast<std::size_t>(first)).element)
          : variant;
  // A variant set takes the orientation of its default entry. Direction has to be stored before
  // Resolve, which picks the variant by it.
  m_record.direction = facing != nullptr ? facing->m_orientation : element.m_orientation;
  SetPos(x, y);
  Resolve();
}

void CDoodad::SetDirection(int direction) {
  if (direction == m_record.direction) return;
  m_record.direction = static_cast<BYTE>(direction);
  Resolve();
}

// Looks up the record's own element, since the resolved one may already be a single variant
// without the set flag. More than one orientation must be available.
bool CDoodad::CanTurn() const {
  const HElement* element = g_HEMgr.Find(m_record.element);
  if (element == nullptr || (element->m_flags & CHEMgr::kVariantSet) == 0) return false;
  int counts[3] = {};
  return g_HEMgr.CountByOrientation(*element, counts) > 1;
}

int CDoodad::GetX() const { return (m_record.cellX * 64 + m_record.subX) / 16; }
int CDoodad::GetY() const { return (m_record.cellY * 32 + m_record.subY) / 16; }

// Splits a position into cells of 4 by 2 units and a remainder in sixteenths, which GetX and GetY
// reverse. For x = 10: cell 160 / 64 = 2, remainder (10 - 8) * 16 = 32, and back (2 * 64 + 32) /
// 16 = 10. The round trip needs non-negative coordinates whose cells fit 16 bits.
void CDoodad::SetPos(int x, int y) {
  const int cellX = 16 * x / 64;
  const int cellY = 16 * y / 32;
  m_record.cellX = static_cast<WORD>(cellX);
  m_record.cellY = static_cast<WORD>(cellY);
  m_record.subX = static_cast<WORD>((x - 4 * cellX) * 16);
  m_record.subY = static_cast<WORD>((y - 2 * cellY) * 16);
}

DoodadPosition CDoodad::GetPositionRecord() const {
  DoodadPosition position;
  position.id = m_record.id;
  position.cellX = m_record.cellX;
  position.cellY = m_record.cellY;
  position.subX = m_record.subX;
  position.subY = m_record.subY;
  position.direction = m_record.direction;
  return position;
}

// The length is bounded because a received name may fill all 16 bytes without a terminator.
std::string CDoodad::GetName() const { return std::string(m_record.name, strnlen(m_record.name, sizeof m_record.name)); }

// Here the argument is an index from 0 to 4, not a furniture element; others give 0. A stored 83
// (binary 001 010 011) yields 3, 2 and 1 for indexes 0, 1 and 2.
int CDoodad::GetFengShui(int element) const {
  return element >= 0 && element <= 4 ? (m_record.fengShui >> (3 * element)) & 7 : 0;
}

// Shifts the box so that the element's base point lands on x, y: base (10, 20) placed at (50, 60)
// moves everything by (40, 40).
bool CDoodad::BoxOfElement(const HElement& element, int x, int y, HEBox& box, CHEMask* mask) const {
  int baseX = 0;
  int baseY = 0;
  CHEMgr::GetBasePoint(element, 0, baseX, baseY);
  box = g_HEMgr.GetBBox(element, 0);
  const int dx = x - baseX;
  const int dy = y - baseY;
  box.left += dx;
  box.right += dx;
  box.top += dy;
  box.bottom += dy;
  if (mask != nullptr) {
    *mask = element.m_mask;
    // The offset goes to the caller's mask; the element itself is shared and stays unmoved.
    mask->Offset(dx, dy);
  }
  return true;
}

bool CDoodad::GetDoodadBBox(int mode, HEBox& box, CHEMask* mask) const {
  TRACE_SCOPE("CDoodad::GetDoodadBBox");
  if (mode != CHEMgr::kBasePointMode) {
    DebugPrintf("iPosMode!=EP_BASEPOINT\n");
    return false;
  }
  if (m_element == nullptr) {
    DebugPrintf("GetDoodadBBox : FindHEType(pThisOne) error!\n");
    return false;
  }
  return BoxOfElement(*m_element, GetX(), GetY(), box, mask);
}

// The entry's offset is added to the piece's position, and the part's element is looked up
// directly by id, without choosing a variant by direction.
bool CDoodad::GetPartBBox(int part, HEBox& box, CHEMask* mask) const {
  if (m_element == nullptr || part < 0 || static_cast<std::size_t>(part) >= CHEMgr::SubEntryCount(*m_element)) return false;
  const HEA_SubEntry_t entry = CHEMgr::SubEntry(*m_element, static_cast<std::size_t>(part));
  const HElement* partElement = g_HEMgr.Find(entry.element);
  if (partElement == nullptr) return false;
  return BoxOfElement(*partElement, GetX() + entry.dx, GetY() + entry.dy, box, mask);
}

int CDoodad::GetAnimPackage() const { return kAnimPackageBase + m_record.element / kElementsPerPackage; }

// Each element owns 200 picture numbers, 320 elements to a package: element 700 is in package 45 +
// 2 = 47, starting 60 * 200 = 12000 above the record's base. Direction 2 uses the same pictures as
// 0. The frame is capped because Tick lets progress reach the picture count.
int CDoodad::GetAnimPicture() const {
  const DoodadAnimRecord* record = g_DoodadAnimTable.Find(m_anim);
  if (m_anim == 0 || record == nullptr) return 0;
  const int direction = m_record.direction == 2 ? 0 : m_record.direction;
  const int frame = std::min(m_progress, m_pictures - 1);
  return record->base + frame + (m_record.element % kElementsPerPackage) * kPicturesPerElement + direction * record->step;
}

void CDoodad::SetAnimation(int kind) {
  // Asking for the current animation neither restarts it nor releases a held last frame.
  if (kind == m_anim) return;
  const DoodadAnimRecord* record = g_DoodadAnimTable.Find(kind);
  m_counter = m_progress = 0;
  m_held = false;
  m_anim = 0;
  if (kind == 0 || record == nullptr) return;
  m_anim = kind;
  m_pictures = CDoodadAnimTable::PictureCount(*record);
  m_total = m_pictures * CDoodadAnimTable::DrawsPerPicture(*record, GetFrameFactor());
  // GetAnimPicture reads the animation just set and the zeroed progress, so this probes the first
  // picture and must come last.
  if (!PackagePictureExists(GetAnimPackage(), GetAnimPicture())) m_anim = 0;
}

// Clicks alternate between animations 1 and 2, except that a folding bed goes from 1 back to none.
// The show follows the animation actually obtained: if its pictures are absent it is 0, and the
// click toggles the show instead.
void CDoodad::ClickAnimation() {
  TRACE_SCOPE("CDoodad::ClickAnimation");
  if (m_anim == 0 || m_anim == 2)
    SetAnimation(1);
  else if (m_anim == 1 && GetKind() != kFoldingBed)
    SetAnimation(2);
  else
    SetAnimation(0);
  const int show = m_element != nullptr ? m_element->m_words[2] : 0;
  if (m_anim == 0)
    ToggleShow(show);
  else if (m_anim == 2)
    StopShow(show);
  else if (!IsShowRunning(show))
    StartShow(show);
}

void CDoodad::RefreshStateAnimation() {
  TRACE_SCOPE("CDoodad::RefreshStateAnimation");
  const DWORD flags = KindFlags(GetKind());
  const int show = m_element != nullptr ? m_element->m_words[2] : 0;
  // A piece that animates alone ignores its state here; its show starts only if not already
  // running, so repeated refreshes don't stack shows.
  if (m_record.animValue >= 2 && (flags & kKindAnimatesAlone) != 0 && show != 0) {
    if (!IsShowRunning(show)) StartShow(show);
    if ((flags & kKindHoldsLastFrame) != 0) SetAnimation(1);
    return;
  }
  if ((flags & kKindTwoState) != 0) {
    // A switch is on only at state 1, other two-state pieces at any nonzero state; state 2 thus
    // plays animation 2 on a switch and 1 elsewhere.
    const bool on = (flags & kKindSwitch) != 0 ? m_record.state == 1 : m_record.state != 0;
    SetAnimation(on ? 1 : 2);
  } else if (m_record.state != 0 && (flags & kKindHoldsLastFrame) != 0) {
    SetAnimation(1);
  }
}

DoodadTickResult CDoodad::Tick(bool owner, int listenerX, int listenerY, POINT at) {
  DoodadTickResult result;
  if (m_record.dura == 0) return result;
  // Shows advance before the animation checks, so they run on pieces with no animation or a held
  // one. A broken piece has returned already and its shows stand still.
  TickShows(listenerX, listenerY, at);
  if (m_anim == 0 || m_held) return result;
  if (m_counter == 0)
    PlayPositionedSound(kSoundGroup, m_record.element * 3 + m_anim, listenerX, listenerY, m_record.cellX, m_record.cellY);
  if (m_counter >= m_total) {
    const FurnitureKind& kind = GetFurnitureKind(GetKind());
    bool hold = false;
    if (m_anim == 1 && GetKind() >= 0) {
      // Only animation 1 can be held, and a switch in state 0 lets go of it.
      hold = (kind.flags & kKindHoldsLastFrame) != 0 && !((kind.flags & kKindSwitch) != 0 && m_record.state == 0);
      if ((kind.flags & kKindAnyVisitor) != 0 || owner) {
        if ((kind.flags & kKindOpensWindow) != 0 && kind.extra != 0) {
          result.openWindow = static_cast<int>(kind.extra);
          // Opening a window cancels the hold, so the animation can be played again; a click
          // request keeps it and is issued once until the record is set anew or cleared.
          hold = false;
        } else if ((kind.flags & kKindClickRequest) != 0 && kind.extra != 0 && !m_clickedOnce) {
          result.clickRequest = static_cast<int>(kind.extra);
          m_clickedOnce = true;
        }
      }
    }
    if (hold) {
      m_held = true;
      m_progress = m_pictures - 1;
    } else {
      m_anim = m_counter = m_progress = 0;
    }
    return result;
  }
  ++m_counter;
  // The counter was below the total before the increment, so the divisor is positive. With 3
  // pictures over 6 ticks progress runs 0, 1, 1, 2, 2, 3.
  m_progress = static_cast<int>(static_cast<std::int64_t>(m_counter) * m_pictures / m_total);
  return result;
}

// An ending show doesn't count as running, so a new one of the same magic may start beside it.
void CDoodad::StartShow(int magic) {
  if (magic == 0 || IsShowRunning(magic)) return;
  CDoodadShow show(magic, 0, m_record.direction == 2);
  if (!show.IsOver()) m_shows.push_back(std::move(show));
}

void CDoodad::StopShow(int magic) {
  for (CDoodadShow& show : m_shows)
    if (show.GetMagic() == magic) show.End();
}

bool CDoodad::IsShowRunning(int magic) const {
  return std::any_of(m_shows.begin(), m_shows.end(),
                     [magic](const CDoodadShow& show) { return show.GetMagic() == magic && !show.IsEnding(); });
}

void CDoodad::DrawShows(const CDoodadShow::Place& place, bool back) const {
  for (const CDoodadShow& show : m_shows) show.Draw(place, back);
}

void CDoodad::TickShows(int listenerX, int listenerY, POINT at) {
  for (CDoodadShow& show : m_shows) show.Tick(listenerX, listenerY, m_record.cellX, m_record.cellY, at);
  // Finished shows are removed only after all have ticked, so the loop above never runs over a
  // changing list.
  std::erase_if(m_shows, [](const CDoodadShow& show) { return show.IsOver(); });
}

void CDoodad::ToggleShow(int magic) {
  if (IsShowRunning(magic))
    StopShow(magic);
  else
    StartShow(magic);
}
