// The garden beehive: the 99-slot board of the beehive state, the panel of the selected cell
// (what it needs and gives), the garden-wide property totals, and a guide fairy that explains
// the selected cell. The owner opens a sealed cell with honey and activates an open one with
// plant essence; visitors only read. While the own beehive is shown the window asks for the
// cell data at most once every 2001 ms.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/FairyTip.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;
class CCellItem;
struct GardenCellRecord;

// Animations played over one slot; the treasure grid keeps the same records.
struct CellEffect {
  int slot = 0;
  BYTE active = 0;
  std::list<CFrameAnim> anims;

  // Lets every animation and the list storage go.
  void Release();
};

class CGardenCellWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenCellWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 286;
  static constexpr int kCellWndId = 4469;
  static constexpr int kSlots = 99;
  static constexpr int kCentreSlot = 49;
  static constexpr int kFinalCell = 98;
  static constexpr DWORD kRequestGapMs = 2001;
  enum Action : int { kOpen, kActivate, kConfirm, kCancel, kActionCount };

  CGardenCellWnd();
  ~CGardenCellWnd() override;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void OnClickCloseButton() override;

  void RequestFruit();
  void UpdateCellData();
  void OnGetAllCell();
  void DoClick(int slot);
  void DoOpen();
  void DoActive();
  void DoActiveConfirm();
  void DoActiveCancel();
  void UpdateWaitActive();
  void OnUpdateCell(int slot);
  void SetEffect(int slot);

  static POINT SlotCentre(int slot);
  CCtrlButtonS* GetAction(int action) const { return m_pActions[static_cast<std::size_t>(action)]; }
  CCtrlButtonS* GetSlotButton(int slot) const { return m_pSlots[static_cast<std::size_t>(slot)]; }
  const std::vector<WORD>& GetWaiting() const { return m_waiting; }
  const std::vector<CellEffect>& GetEffects() const { return m_effects; }
  const CFairyTip& GetFairy() const { return m_fairy; }

  // The sealed-cell texts counted over the run.
  static int s_nSealedTexts;

 private:
  // The slot's table entry and the cell record it shows; false when either is missing.
  static bool GetSlotCell(int slot, CCellItem& item, GardenCellRecord& record);
  // Whether the fruit store holds every essence of a record; an empty requirement counts as met.
  static bool IsEssenceMet(const GardenCellRecord& record);
  void ShowAction(int action, bool enabled);
  std::string SealedText(const GardenCellRecord& record) const;
  std::string OpenText(int cellIndex, const GardenCellRecord& record, bool& met) const;
  std::string VisitText() const;
  void SendCellOperation(WORD operation);
  void DrawSelectCellInfo();
  void DrawPropertyInfo();
  void DrawSlotPicture(int slot, int picture, int dx, int dy, DWORD colour = 0xFFFFFFFF);
  // The picture of a slot's cell in a state, with the offset of the hovered or selected look.
  int CellPicture(const CCellItem& item, const GardenCellRecord& record, int highlight) const;
  int HoveredSlot() const;
  bool DrawEffect(CFrameAnim& anim, int slot);

  std::array<CCtrlButtonS*, kSlots> m_pSlots{};
  std::array<CCtrlButtonS*, kActionCount> m_pActions{};
  std::vector<WORD> m_waiting;
  std::vector<CellEffect> m_effects;
  CFrameAnim m_centreEffect;
  DWORD m_dwLastRequest = 0;
  CFairyTip m_fairy;
};
