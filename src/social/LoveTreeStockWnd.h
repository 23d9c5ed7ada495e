// The purchase of love-tree supplies (command 862): three digit edits for nutrient water,
// fertiliser and insecticide, their prices at the forestry index, and the limits of what the
// player may hold (150, 30, 900).
#pragma once

#include <array>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
struct LoverFields;

class CLoveTreeStockWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLoveTreeStockWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 862;
  static constexpr int kSupplies = 3;
  static constexpr int kLimits[kSupplies] = {150, 30, 900};
  static constexpr int kUnitPrices[kSupplies] = {20, 325, 50};

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;

  // The price of a quantity of a supply at the forestry index, truncated; an index that is
  // not a finite number of 0 or more prices as 0.
  static long long Price(int supply, int quantity, float forestry);
  CCtrlEdit* GetEdit(int supply) const { return m_pEdits.at(static_cast<std::size_t>(supply)); }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void OnOk();
  int Quantity(int supply) const;

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  std::array<CCtrlEdit*, kSupplies> m_pEdits{};
};

// The own partner record, null without one.
LoverFields* OwnLoverFields();
// The own stock of a supply (0 nutrient water, 1 fertiliser, 2 insecticide).
int OwnStock(const LoverFields& fields, int supply);
