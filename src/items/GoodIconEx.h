// The lighter item slot icon: it holds a pack type and a slot and hands every decision to a
// stateless executor chosen by its pack type. The property grid shows the equipment through
// these icons. The executors work on the same packs and the same mouse good as the item slot
// icon (CCtrlGoodIcon) and send the same requests:
//   IIconExecutor     an ordinary pack;
//   IEquipExecutor    equipment slots: no merge or split, slot names as tips, drops only from
//                     the bag or back onto the good's own slot;
//   IEquipExecutorEx  the equipment with its fashion slots (a hat or coat dropped on its
//                     fashion slot goes back to its own slot);
//   IPetEggExecutor   the pet egg slots.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class CGoodRecord;
class CGoodIconEx;

class IIconExecutor : public CCtrlBaseTag {
  DECLARE_TAGCLASS(IIconExecutor);

 public:
  virtual void Detach(CGoodIconEx*) {}
  virtual bool IsLocked(CGoodIconEx* icon);
  virtual void DrawGood(CGoodIconEx* icon);
  virtual bool IsPackReduced(CGoodIconEx*) { return false; }
  virtual const char* GetEmptyTip(CGoodIconEx*) { return nullptr; }
  virtual bool TackMouse(CGoodIconEx* icon);
  virtual bool UnTackItem(CGoodIconEx* icon);
  virtual bool MergeItem(CGoodIconEx* icon);
  virtual bool UnTackSplit(CGoodIconEx* icon);
  virtual bool MergeSplit(CGoodIconEx* icon);
  virtual bool CallSplitDialog(CGoodIconEx* icon);
  virtual bool UseItem(CGoodIconEx* icon);

  // The executors' pack table: the item icon's for packs 1-7, 9-13, 15 and 17-25 (pack 9 of
  // 39 slots); no storage for any other pack.
  CGoodRecord* PackHead(const CGoodIconEx* icon);
  int PackMaxNum(const CGoodIconEx* icon);
  CGoodRecord* GetGood(const CGoodIconEx* icon);
  static bool IsStackGood(const CGoodRecord* good, bool needCount);
  static bool CanMerge(const CGoodRecord* a, const CGoodRecord* b);
};

class IEquipExecutor : public IIconExecutor {
  DECLARE_TAGCLASS(IEquipExecutor);

 public:
  const char* GetEmptyTip(CGoodIconEx* icon) override;
  bool UnTackItem(CGoodIconEx* icon) override;
  bool MergeItem(CGoodIconEx*) override { return false; }
  bool UnTackSplit(CGoodIconEx*) override { return false; }
  bool MergeSplit(CGoodIconEx*) override { return false; }
  bool CallSplitDialog(CGoodIconEx*) override { return false; }
};

class IEquipExecutorEx : public IEquipExecutor {
  DECLARE_TAGCLASS(IEquipExecutorEx);

 public:
  bool UnTackItem(CGoodIconEx* icon) override;
};

class IPetEggExecutor : public IEquipExecutor {
  DECLARE_TAGCLASS(IPetEggExecutor);

 public:
  void DrawGood(CGoodIconEx* icon) override;
  const char* GetEmptyTip(CGoodIconEx* icon) override;
};

class CGoodIconEx : public CControl {
  DECLARE_TAGCLASS(CGoodIconEx);

 public:
  static constexpr int kSize = 52;

  CGoodIconEx();
  ~CGoodIconEx() override;

  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  void OnDraw() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int x, int y, int packType, int index);
  // Pack 3: the pet egg executor; pack 4: the equipment with fashion slots; any other pack the
  // ordinary one. Each executor is made once, on first use, and kept.
  IIconExecutor* GetExecutor() const;

  int GetPackType() const { return m_nPackType; }
  int GetIndex() const { return m_nIndex; }

 private:
  int m_nPackType = 0;
  int m_nIndex = 0;
};
