/*
 * Holds the helpers the employee windows share, so that their item searches, tips, list colours
 * and figures stay alike. They keep no state of their own: each works on the control, table or
 * figure passed in, on the bag, or on the shared tip panel, to which the tip helpers append
 * without resetting it.
 */
#include "restaurant/RestaurantStaffUi.h"

#include "core/Trace.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantEmployee.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/TableDrawer.h"
#include "world/DrawCharacter.h"

namespace restaurant_ui {

// The kind is matched along with the shape, so an item of another kind with the same shape number
// is not returned.
CGoodRecord* FindBagItem(WORD shape) {
  return CCtrlGoodIcon::FindGoodByStdModeShape(CCtrlGoodIcon::kPackWholeBag, kRestaurantItemKind, shape);
}

void OpenChoices(CChoiceEdit* edit) {
  if (edit != nullptr) RootWndMsg(kCmdChoicePoper, 1, CtrlParam(edit));
}

// The right and bottom edges are excluded: left 10 with width 20 covers 10 to 29. Adjacent boxes
// therefore never both match, and a zero size matches nothing.
bool InBox(int x, int y, int left, int top, int width, int height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

int PortraitFrame(BYTE kind) { return kind != 0 ? 8083 : 8082; }

const char* KindTip(BYTE kind) { return kind != 0 ? "可以穿戴幻灵师的装饰" : "可以穿戴猎奇士的装饰"; }

void AddFameTip() {
  g_MultiLineTip.AddLine(4, "员工知名度", 1);
  g_MultiLineTip.AddLine(1, "天赋越高的员工，知名度越高，将员");
  g_MultiLineTip.AddLine(1, "工设置为厨师后，知名度会受到员工");
  g_MultiLineTip.AddLine(1, "属性的加成。", 1);
  g_MultiLineTip.AddLine(3, "空闲的员工知名度为0", 1);
}

void AddTrainingTip(int colour) {
  for (const char* line : {"员工每升一级可以获得一次进修机会,", "进修可以获得CP值，并有一定概率提高同时做菜的数量,",
                           "员工在第4次进修开始每10次可以学习一个新菜谱"})
    g_MultiLineTip.AddLine(colour, line);
}

void InitStaffTable(CTableDrawer& table, int left, int top, int right, int bottom, int rows,
                    std::initializer_list<int> widths) {
  // Cleared before the columns are added, so that setting up the same table again does not append
  // to its former columns.
  table.Clear();
  table.Init(left, top, right, bottom, 21.0f, rows, 1);
  for (int width : widths) table.AddColumn(width);
  table.m_dwTextColour = 0xFFFFFFFF;
  table.m_dwHoverColour = 0xF0BBE9C1;
  table.m_dwSelectedColour = 0xFFFFFF00;
  table.m_dwRowBackground = 0;
  table.m_dwHoverBackground = 0x90432C02;
  // Same value as the ordinary row background, so a selected row stands out by its text colour
  // alone.
  table.m_dwSelectedBackground = 0;
}

// Sets looks, sex, state and direction on each call, so one figure object can serve several
// employees in turn without keeping traits of the previous one.
void DrawEmployee(CDrawCharacter& figure, const CRestaurantEmployee& employee, int direction, int x, int y) {
  figure.SetLooksData(employee.GetLook(), CDrawCharacter::kLooksBytes);
  figure.SetSex(employee.GetSex());
  figure.SetState(employee.GetState());
  figure.SetDir(direction);
  figure.Draw(x, y);
}

}  // namespace restaurant_ui
