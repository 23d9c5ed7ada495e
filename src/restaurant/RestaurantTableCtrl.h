// The dining tables of the restaurant main window: a control per single table (one guest) and
// one for the double table (kinds 8 and 9). Each draws the table, its guests with their mood
// and dishes, and the table and guest tips, read every frame from the table records of the
// restaurant shown. The owner opens a closed table ("开启"); a visitor sits down at a free
// table ("吃饭") or sends an NPC guest away.
#pragma once

#include "ui/ControlContainer.h"
#include "world/DrawCharacter.h"

class CCtrlButtonS;
class CRestaurantTable;

class CRestaurantTableCtrl : public CControlContainer {
  DECLARE_TAGCLASS(CRestaurantTableCtrl);

 public:
  static constexpr int kSendAwayAnswer = 128;
  static constexpr int kOpenTex = 911;
  // Not 912: that is the mall shelf's buy button, so the eat button takes a type of its own.
  static constexpr int kEatTex = 1834;

  CRestaurantTableCtrl() = default;

  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnMouseLeaveChild(CControl* child, CControl* newHover) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void DrawControls() override;

  virtual bool IsTableOpened();
  virtual bool CanOpenTable();
  virtual bool IsTableFree() { return false; }
  virtual bool IsTableAvailable() { return true; }
  virtual int GetWaitMinutes() { return 0; }

  void SetTableKind(BYTE kind) { m_byKind = kind; }
  BYTE GetTableKind() const { return m_byKind; }
  bool IsTableHover() const { return m_bTableHover != 0; }
  CCtrlButtonS* GetOpenButton() const { return m_pOpenButton; }
  CCtrlButtonS* GetEatButton() const { return m_pEatButton; }

  // The record of this control's table in the restaurant shown; null when missing.
  CRestaurantTable* GetTable() const;
  CRestaurantTable* GetTable(BYTE kind) const;

  // The tips, for the table's width, and for one guest (false when its table holds nobody).
  void BuildTableTip();
  bool BuildGuestTip(CRestaurantTable* table);
  // The kind the eat choice seats the player at.
  virtual BYTE SeatKind() { return m_byKind; }

 protected:
  int TableWidth() const;
  void RemoveButtons();
  void OnTableClick();
  // A left button up on a guest's figure: the send-away box for an NPC at a players' table.
  void OnGuestClick(CRestaurantTable* table);
  void OnEatClicked();
  void DrawGuest(CDrawCharacter& figure, CRestaurantTable* table, int offsetX, int moodX);
  void DrawDishes(CRestaurantTable* table, const POINT (&spots)[6], POINT freeSpot);
  void DrawTableTop(int texture, int topWidth);
  bool GuestHovered(CDrawCharacter& figure, CRestaurantTable* table, int x, int y);

  BYTE m_byKind = 0;
  BYTE m_bTableHover = 0;
  BYTE m_bGuestHover = 0;
  CCtrlButtonS* m_pOpenButton = nullptr;
  CCtrlButtonS* m_pEatButton = nullptr;
  POINT m_pointer{};  // the root's pointer as the last draw of a guest tested it
};

class CRestaurantSTableCtrl : public CRestaurantTableCtrl {
  DECLARE_TAGCLASS(CRestaurantSTableCtrl);

 public:
  static constexpr int kWidth = 130;
  static constexpr int kHeight = 164;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;
  bool IsTableFree() override;
  bool IsTableAvailable() override;
  int GetWaitMinutes() override;

  CDrawCharacter& Figure() { return m_figure; }

 private:
  CDrawCharacter m_figure;
};

class CRestaurantDTableCtrl : public CRestaurantTableCtrl {
  DECLARE_TAGCLASS(CRestaurantDTableCtrl);

 public:
  static constexpr int kKind = 8;
  static constexpr int kRightKind = 9;
  static constexpr int kWidth = 175;
  static constexpr int kHeight = 164;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;
  bool IsTableFree() override;
  bool IsTableAvailable() override;
  int GetWaitMinutes() override;
  BYTE SeatKind() override;

 private:
  CDrawCharacter m_left;
  CDrawCharacter m_right;
};
