// The newer mall's try-on figure: the player's own looks (or another character's), the
// player's pet and a third figure for whole-body goods, each with its own layers, in one of
// three views, with a name label, a direction and a pose. A good's standard mode says where
// it goes; a good meant for another profession, sex or pet shows the figure that fits it and
// a line naming what does not match.
#pragma once

#include <array>
#include <string>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CPreviewerGoods {
 public:
  static constexpr int kNoJob = 9;
  static constexpr int kNoSex = -1;
  static constexpr int kFigures = 3;
  static constexpr int kNoTarget = 3;
  static constexpr int kNoPet = 254;
  static constexpr int kNotPreviewable = 255;
  static constexpr int kLayers = 11;

  struct tagDismatchInfo {
    int job = kNoJob;
    int sex = kNoSex;
    int pet = 0;
    // Kind 0 profession, 1 sex, 2 pet, 3 any of them.
    bool Check(int kind) const;
    // The looks of the required profession and sex (the figure's own where none is
    // required), or none (all zero).
    std::array<DWORD, 3> GetLooks(const std::array<DWORD, 3>& looks, int job, int sex) const;
  };

  struct CheckResult {
    int target = kNoTarget;
    int layer = kNotPreviewable;
    int looks = 0;
    tagDismatchInfo need;
    int petLooks = 0;
    DWORD colour = 0;
    bool Previewable() const { return layer < kNoPet; }
  };

  CPreviewerGoods();
  virtual ~CPreviewerGoods() = default;

  CheckResult CheckPreview(const CGoodRecord& good) const;
  void PreviewItem(const CGoodRecord& good);
  // Null: the player's own figure; a name: that character's when the client knows it, else the
  // other-player view's.
  void InitLooks(const char* name);
  void ClearLooks();
  void SetName(const char* text) { m_strName = text != nullptr ? text : ""; }
  void DrawMe(int x, int y);

  // "与当前...不符" for the current mismatch, empty without one.
  std::string MismatchLine() const;
  int GetView() const { return m_nView; }
  void SetView(int view) { m_nView = view >= 0 && view < kFigures ? view : 0; }
  int GetDirection() const { return m_nDirection; }
  void SetDirection(int direction) { m_nDirection = ((direction % 8) + 8) % 8; }
  int GetPose() const { return m_nPose; }
  void SetPose(int pose) { m_nPose = ((pose % 4) + 4) % 4; }
  int GetJob() const { return m_nJob; }
  int GetSex() const { return m_nSex; }
  void SetFigure(int job, int sex) {
    m_nJob = m_nBaseJob = job;
    m_nSex = m_nBaseSex = sex;
  }
  bool HasPet() const { return !m_pet.IsEmpty(); }
  void SetPet(const CGoodRecord& pet) { m_pet.Copy(pet); }
  WORD GetPetKind() const { return m_pet.IsEmpty() ? 0 : m_pet.GetShape(); }
  int GetPetLooks() const { return m_nPetLooks; }
  const tagDismatchInfo& GetDismatch() const { return m_dismatch; }
  const std::array<DWORD, 3>& GetLooks() const { return m_looks; }
  int GetLayer(int target, int layer) const { return m_layers[static_cast<std::size_t>(target)][static_cast<std::size_t>(layer)]; }
  DWORD GetColour(int target) const { return m_colours[static_cast<std::size_t>(target)]; }
  WORD GetLastTemplate() const { return m_wLastTemplate; }
  const std::string& GetName() const { return m_strName; }

 private:
  void BackToBase();

  std::array<DWORD, 3> m_looks{};
  std::array<DWORD, 3> m_baseLooks{};
  int m_nJob = kNoJob;
  int m_nSex = kNoSex;
  int m_nBaseJob = kNoJob;
  int m_nBaseSex = kNoSex;
  std::array<std::array<int, kLayers>, kFigures> m_layers{};
  std::array<DWORD, kFigures> m_colours{};
  int m_nView = 0;
  int m_nDirection = 4;
  int m_nPose = 0;
  CGoodRecord m_pet;
  int m_nPetLooks = 0;
  tagDismatchInfo m_dismatch;
  WORD m_wLastTemplate = 0;
  std::string m_strName;
};

CPreviewerGoods& GetPreviewerGoods();

// The store a repaired good is in: "小屋" 0, "包裹" 1, "回收站" 2, null otherwise.
const char* GetStoreName(int index);
