// What the employee windows share: the window commands by which they talk to the staff page,
// the bag items they look for, the figure and the portrait frame of an employee, the employee
// tips and the look of their lists.
#pragma once

#include <initializer_list>

#include "mainwnd/MsgBoxMgr.h"
#include "platform/Types.h"

class CChoiceEdit;
class CControl;
class CDrawCharacter;
class CGoodRecord;
class CRestaurantEmployee;
class CTableDrawer;

namespace restaurant_ui {

// Window commands of the employee windows: the sub-window switch of the staff page (0 recruit,
// 1 information, 2 equipment, 3 re-training), the answers and notices by kind, the context
// menu choice, and the answer of the import questions.
constexpr int kSubWndCmd = 3134;
constexpr int kEmployeeCmd = 3135;
constexpr int kEmployeeMenuCmd = 3136;
constexpr int kImportCmd = 3137;
// The sub-type of the staff requests.
constexpr int kStaffSub = 10;

constexpr WORD kRestaurantItemKind = 268;
constexpr WORD kShapeRename = 1599;     // 金玉良言
constexpr WORD kShapeForget = 1600;     // 失忆丸子
constexpr WORD kShapeInvite = 1606;     // 富豪邀请卡
constexpr WORD kShapeStone = 1607;      // 神秘石
constexpr WORD kShapeRetrain = 1617;    // 厨师重修证
constexpr WORD kShapeRetrainHi = 1665;  // 高级重修证
constexpr WORD kShapeExpCard = 1719;    // 厨师1万经验卡

constexpr DWORD kLabelCyan = 0xFF00E6FF;
constexpr DWORD kHintCyan = 0xFF05F8FF;
constexpr DWORD kHeadCyan = 0xFF00FAFF;
constexpr DWORD kSlotCyan = 0xFF04EBFF;
constexpr int kChoiceStyle = 2049;
constexpr int kDropButton = 405;

// Whether (x, y) lies within the box of the size at (left, top).
bool InBox(int x, int y, int left, int top, int width, int height);
// The first restaurant item of the shape in the whole bag, or null.
CGoodRecord* FindBagItem(WORD shape);
// A one-button alert.
// Opens the drop-down of a choice box with the shared choices.
void OpenChoices(CChoiceEdit* edit);
// The portrait frame of an employee kind.
int PortraitFrame(BYTE kind);
// The tip line of the decorations an employee kind may wear.
const char* KindTip(BYTE kind);
// The fame tip of the staff windows, added to the shared tip panel.
void AddFameTip();
// The tip lines about training, in the tip colour.
void AddTrainingTip(int colour);
// The staff tables' layout: the rectangle, rows per page, column widths and the six colours.
void InitStaffTable(CTableDrawer& table, int left, int top, int right, int bottom, int rows,
                    std::initializer_list<int> widths);
// Draws an employee's figure in a facing direction at a screen point.
void DrawEmployee(CDrawCharacter& figure, const CRestaurantEmployee& employee, int direction, int x, int y);

}  // namespace restaurant_ui
