// The looks previewer: a copy of a figure's appearance (the character's three look words, the
// pet's and a house item's) into which an item is put to see how it would look before it is
// bought or worn. An item that does not suit the figure's job, sex or pet puts substitute
// looks into its slot and writes the mismatch over the figure; a suitable preview, an
// expression or a name plate puts the saved looks back first.
#pragma once

#include <array>
#include <string>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"
#include "world/Character.h"

// "与当前" + the mismatching properties ("职业", "性别", "宠物" joined by ",") + "不符"; empty
// when none mismatches.
std::string MismatchText(bool job, bool sex, bool pet);

class CLooksPreviewer {
 public:
  static constexpr int kSlotBytes = 12;
  static constexpr int kSlots = 3;
  static constexpr int kNoSlot = 3;
  static constexpr int kNoJob = 9;
  static constexpr int kNoSex = -1;
  static constexpr int kExtraWords = 6;
  // A pet good's template number: its pet value from here.
  static constexpr int kPetTemplateBase = 60000;
  using Slot = std::array<BYTE, kSlotBytes>;

  // The properties a looks change needs of the figure; a test that holds names a mismatch
  // (0 job, 1 sex, 2 pet).
  struct tagDismatchInfo {
    int jobNeed = kNoJob;
    int sexNeed = kNoSex;
    int petValue = 0;
    int petPicture = 0;
    bool Test(int index) const;
    bool Any() const { return Test(0) || Test(1) || Test(2); }
    // Three look words of the default figure of the job and sex the needs describe (the
    // given ones where a need is not set); zeros for a job without defaults.
    std::array<DWORD, 3> GetLooks(int job, int sex) const;
  };

  // What an item changes: the slot (3 none), the byte offset of the part in it (12 and 13 the
  // extra words, below 0 none), a variant, the 16-bit value, the needs and a dye in bits 20-23.
  struct tagLooksChange {
    int slot = kNoSlot;
    int part = -1;
    int variant = -1;
    int value = 0;
    tagDismatchInfo need;
    int reserved[2] = {0, 0};
    DWORD colour = 0;
  };

  CLooksPreviewer();
  virtual ~CLooksPreviewer() = default;

  void ClearLooks();
  // The own character (id 0), a map character or the inspected player, with the current pet.
  void InitLooks(DWORD characterId);
  void SetName(const char* text);
  tagLooksChange GetItemLooks(const CGoodRecord& item) const;
  void PreviewItem(const CGoodRecord& item);
  // Draws the preview for the screen point; its texts stand round (x + 128, y + 148).
  void DrawMe(int x, int y);

  // The text drawn over the figure with an expression (null empties it).
  void SetActionText(const char* text) { m_strTitle = text != nullptr ? text : ""; }
  void SetDirection(int direction) { m_nDirection = ((direction % 8) + 8) % 8; }
  int GetDirection() const { return m_nDirection; }
  DWORD GetOwnerId() const { return m_dwOwnerId; }
  void SetOwnerId(DWORD id) { m_dwOwnerId = id; }
  const char* GetName() const { return m_szName; }
  const Slot& GetSlot(int slot) const { return m_looks[static_cast<std::size_t>(slot)]; }
  DWORD GetSlotWord(int slot, int word) const;
  int GetMode() const { return m_nMode; }
  // The view the figure shows: 0 the character, 1 the pet, 2 the house item.
  void SetMode(int mode) { m_nMode = mode >= 0 && mode < kSlots ? mode : 0; }
  WORD GetExtra(int index) const { return m_extra[static_cast<std::size_t>(index)]; }
  DWORD GetPetId() const { return m_dwPetId; }
  int GetSex() const { return m_nSex; }
  int GetJob() const { return m_nJob; }
  void SetFigure(int sex, int job) {
    m_nSex = sex;
    m_nJob = job;
  }
  const tagLooksChange& GetLastChange() const { return m_lastChange; }
  // "与当前...不符" for the mismatch of the last change, empty without one.
  std::string MismatchLine() const;
  bool HoldsPet() const { return m_pet.Wire().id != 0; }
  int GetFrame() const { return m_nFrame; }

 private:
  void ResetLastChange();
  void Undo();
  void WritePart(const tagLooksChange& change);
  void SetSlotWords(int slot, const std::array<DWORD, 3>& words);
  void StepPose();
  void DrawOverlays(int x, int y);

  std::array<Slot, kSlots> m_looks{};
  std::array<Slot, kSlots> m_base{};
  int m_nMode = 0;
  std::array<WORD, kExtraWords> m_extra{};
  CGoodRecord m_pet;
  char m_szName[16] = {};
  DWORD m_dwOwnerId = 0;
  DWORD m_dwPetId = 0;
  tagLooksChange m_lastChange;
  LooksRecord m_drawn{};
  int m_nFrame = 0;
  int m_nCounter = 0;
  int m_nDirection = 4;
  int m_nPose = 0;
  int m_nSex = 0;
  int m_nJob = kNoJob;
  std::string m_strTitle;
};
