// The base of the seven house management windows (detail, repair, edit, energy, settings,
// recycle bin, template): the index that ties each to its command id and open flag, one house
// window open at a time, the vertical tab strip of the owner's own house, the title line, the
// furniture good picked in the window and the queue of server effects played one after
// another over the furniture they concern.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/Types.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlRadioGroup;
class CGoodRecord;

// One queued effect: the good it concerns and the two effects to play (second 0 = none).
struct HouseFxEntry {
  std::int32_t goodId = 0;
  std::int32_t mainFx = 0;
  std::int32_t secondFx = 0;
};

class CHouseWndBase : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS_ABSTRACT(CHouseWndBase);

 public:
  // Window indexes of the family; kNoIndex is the template window's.
  enum Index : int {
    kDetail = 0,
    kRepair = 1,
    kEdit = 2,
    kPower = 3,
    kSetting = 4,
    kRecycle = 5,
    kTemplate = 6,
    kNoIndex = 7,
  };
  static constexpr int kWndCount = 7;
  static constexpr int kTabCount = 5;
  // Window commands every house window takes.
  enum Command : WPARAM { kCmdPlayFx = 7, kCmdTopRight = 8 };
  static constexpr int kStripWidth = 30;  // presses left of it belong to the tabs
  static constexpr int kSelectionFrame = 4475;

  CHouseWndBase();
  ~CHouseWndBase() override;

  // The command id of a window index (0-6), 0 for any other.
  static int CommandId(int index);
  // The tab button type of an index, 0 for the windows without a tab.
  static int TabButtonType(int index);
  static bool IsOpenFlag(int index);
  // Where the next house window opens after a tab switch ((0, 0): centred).
  static POINT GetSwitchPos();

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // Told when the picked good changes; the record may be null.
  virtual void OnSetPickId(const CGoodRecord*) {}
  // The two effect ids of a queued good; none by default.
  virtual void GetFxIds(HouseFxEntry& entry, bool many, int kind);
  // The AC1 word of the good the window shows under the id, 1 when it shows none.
  virtual WORD GetPickElement(DWORD goodId);
  // The good the window shows under the id, null when none.
  virtual const CGoodRecord* FindGoodByInd(DWORD goodId);

  void SetPickIconId(const CGoodRecord* good);
  void ParseFxId(const std::int32_t* ids, int count, int kind);
  void PlayNextFx();

  int GetWndIndex() const { return m_nWndIndex; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  int GetFrameCount() const { return m_nFrameCount; }
  DWORD GetPickId() const { return m_dwPickId; }
  WORD GetPickElementValue() const { return m_wPickElement; }
  WORD GetPickTemplate() const { return m_wPickTemplate; }
  const std::deque<HouseFxEntry>& GetFxQueue() const { return m_fxQueue; }
  const CFrameAnim& GetMainFx() const { return m_mainFx; }
  const CFrameAnim& GetSecondFx() const { return m_secondFx; }

 protected:
  // Stops the effect that plays; the queue moves on to its next entry at the next frame.
  void ClearMainFx() { m_mainFx.Clear(); }

  int m_nWndIndex = kNoIndex;
  POINT m_fxOffset{0, 0};

 private:
  void CreateTabs();
  void SwitchTo(int index);
  // The next queued effect once the main one has ended.
  void StepFx();
  void DrawPickFrame();

  static std::array<int, kWndCount> s_openFlags;
  static POINT s_switchPos;

  CCtrlRadioGroup* m_pTabs = nullptr;
  int m_nFrameCount = 0;
  DWORD m_dwPickId = 0;
  WORD m_wPickElement = 0;
  WORD m_wPickTemplate = 0;
  std::deque<HouseFxEntry> m_fxQueue;
  CFrameAnim m_mainFx;
  CFrameAnim m_secondFx;
};
