// One placed piece of furniture of the current house: the server's 68-byte record, the element
// it resolves to (the variant of its direction for a variant set), its animation state and the
// effect shows running on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "housing/DoodadShow.h"
#include "housing/HEMgr.h"
#include "platform/Types.h"

#pragma pack(push, 1)
struct DoodadRecord {
  DWORD id;
  char name[16];
  WORD shape;
  WORD goodAC2;
  BYTE unread24[2];
  WORD animValue;  // the piece animates and can be clicked from 2 on
  WORD looks;
  WORD element;
  WORD cellX;
  WORD cellY;
  WORD subX;
  WORD subY;
  BYTE direction;  // 0 none, 1 left, 2 right
  BYTE unread41;
  WORD dura;       // 0: broken
  WORD duraMax;
  BYTE state;      // switch pieces: 0 off
  BYTE flags;      // bit 0: a wish has been chosen
  WORD fengShui;   // five 3-bit values
  WORD goodWord132;
  WORD growth;     // hundredths
  BYTE unread54[14];
};
// The body of house requests 1 and 2: the id and the position bytes 32-40 of the record.
struct DoodadPosition {
  DWORD id;
  WORD cellX;
  WORD cellY;
  WORD subX;
  WORD subY;
  BYTE direction;
};
#pragma pack(pop)
static_assert(sizeof(DoodadRecord) == 68, "a doodad record is 68 bytes");
static_assert(sizeof(DoodadPosition) == 13, "a position record is 13 bytes");

// What a frame of a doodad's animation asks of the scene.
struct DoodadTickResult {
  int openWindow = 0;    // a window id to open for the doodad
  int clickRequest = 0;  // the doodad click value to send
};

class CDoodad {
 public:
  static constexpr std::size_t kRecordSize = sizeof(DoodadRecord);
  static constexpr int kNewPieceDura = 3000;
  static constexpr int kAnimPackageBase = 45;
  static constexpr int kSoundGroup = 11;
  // Flags of a furniture kind.
  static constexpr DWORD kKindHoldsLastFrame = 0x1;
  static constexpr DWORD kKindTwoState = 0x2;
  static constexpr DWORD kKindOpensWindow = 0x8;
  static constexpr DWORD kKindAnimatesAlone = 0x10;
  static constexpr DWORD kKindClickRequest = 0x40;
  static constexpr DWORD kKindSwitch = 0x80;
  static constexpr DWORD kKindEntryWindow = 0x800;
  static constexpr DWORD kKindAnyVisitor = 0x2000;
  // What a field patch changed.
  enum : unsigned { kPatchDurability = 1, kPatchBroken = 2, kPatchState = 4 };

  CDoodad() { Clear(); }

  // Copies the 68 bytes (the caller guarantees them) and resolves the element.
  void SetRecord(const void* record);
  // Runs of {u16 length, u16 offset, data}; a patch outside the record is skipped, a run cut
  // short ends the walk.
  unsigned ApplyFieldPatch(const BYTE* data, std::size_t length);
  // The piece in the hand for placing: position, name, element id, durability 3000 and the
  // default variant's direction.
  void SetFromElement(const HElement& element, int x, int y);
  void SetDirection(int direction);
  bool CanTurn() const;
  void Clear();

  int GetX() const;
  int GetY() const;
  void SetPos(int x, int y);
  int GetCellX() const { return m_record.cellX; }
  int GetCellY() const { return m_record.cellY; }
  DoodadPosition GetPositionRecord() const;

  // Base-point mode only: the element's box and footprint moved by the position minus the base
  // point; false without element or in another mode.
  bool GetDoodadBBox(int mode, HEBox& box, CHEMask* mask) const;
  // The same for part `part` of a composite.
  bool GetPartBBox(int part, HEBox& box, CHEMask* mask) const;

  // Animations: 0 none, 1 and 2 the piece's two animations.
  void SetAnimation(int kind);
  int GetAnimation() const { return m_anim; }
  int GetAnimPicture() const;   // the picture number of the current frame, 0 without animation
  int GetAnimPackage() const;   // its texture package
  int GetAnimProgress() const { return m_progress; }
  void ClickAnimation();
  void RefreshStateAnimation();
  // One frame, heard at the player's cell, the piece standing at a screen point.
  DoodadTickResult Tick(bool owner, int listenerX, int listenerY, POINT at);

  // Effect shows running on the piece, by magic id; a magic without a show to play starts none,
  // and a stopped show ends at the next tick.
  void StartShow(int magic);
  void StopShow(int magic);
  bool IsShowRunning(int magic) const;
  // The shows' pictures of the back stages (before the piece) or the others (after it).
  void DrawShows(const CDoodadShow::Place& place, bool back) const;

  DWORD GetId() const { return m_record.id; }
  void SetId(DWORD id) { m_record.id = id; }
  std::string GetName() const;
  int GetShape() const { return m_record.shape; }
  int GetElementId() const { return m_record.element; }
  int GetDirection() const { return m_record.direction; }
  int GetDura() const { return m_record.dura; }
  int GetDuraMax() const { return m_record.duraMax; }
  int GetState() const { return m_record.state; }
  int GetFlags() const { return m_record.flags; }
  int GetAnimValue() const { return m_record.animValue; }
  int GetFengShui(int element) const;
  double GetGrowth() const { return m_record.growth * 0.01; }
  const DoodadRecord& Record() const { return m_record; }
  // The element in use (null without one) and its kind record.
  const HElement* GetElement() const { return m_element; }
  int GetKind() const { return m_element != nullptr ? m_element->m_kind : -1; }

 private:
  void Resolve();
  bool BoxOfElement(const HElement& element, int x, int y, HEBox& box, CHEMask* mask) const;
  void ToggleShow(int magic);
  void TickShows(int listenerX, int listenerY, POINT at);

  DoodadRecord m_record;
  const HElement* m_element = nullptr;
  int m_anim = 0;
  int m_counter = 0;
  int m_total = 1;
  int m_pictures = 1;
  int m_progress = 0;
  bool m_held = false;
  bool m_clickedOnce = false;
  std::vector<CDoodadShow> m_shows;
};
