// The four tutorial scripts: the main tutorial (package, equipment, pet, composing, the mall and
// the shortcut bar, with walks to four NPCs), the house tutorial (placing gifted wall panels and
// crafting furniture), the garden tutorial and the restaurant tutorial. Each guide's steps are
// its own variant: the main and home guides report finished steps to the server, the garden and
// restaurant guides are moved on by their windows.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "core/Trace.h"
#include "garden/GardenRequest.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseScene.h"
#include "items/PackStyleHelper.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/NewbieGuide.h"
#include "quests/QuestWndHelpers.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantUi.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/RouteWalker.h"

namespace {

using Kind = GuideStepDesc::Kind;
constexpr WORD kAny = GuideStepDesc::kAnySlot;

// Window command ids.
constexpr int kPackWnd = 4380;
constexpr int kNewStylePackWnd = 4360;
constexpr int kEquipWnd = 4394;
constexpr int kPetWnd = 797;
constexpr int kComposeWnd = 865;
constexpr int kMallWnd = 876;
constexpr int kCharacterWnd = 796;
constexpr int kHomeEditorWnd = 4356;
constexpr int kCatalogueWnd = 4366;
constexpr int kFurnitureComposeWnd = 4375;
constexpr int kGardenMainWnd = 4453;
constexpr int kRestaurantWnd = 4471;

// Root window command types.
constexpr WPARAM kWndClose = 0;
constexpr WPARAM kWndOpen = 1;
constexpr WPARAM kWndMove = 3;
constexpr WPARAM kHomeEditRefresh = 8;

constexpr WORD kGuideItemLooks = 533;
constexpr WORD kGuideItemLooksClass1 = 558;
// Stands for the guide item in the script tables; replaced when the steps are built.
constexpr int kGuideItem = -1;

constexpr int kNewbieBoxCmd = 878;
constexpr DWORD kNewbieBoxFlags = 0x380;
constexpr WORD kNewbieBoxPortrait = 4;

void Root(int id, WPARAM type, LPARAM parameter) { RootWndMsg(id, type, parameter); }

// A move position: x in the low 16 bits, y in the high 16 bits.
LPARAM At(DWORD x, DWORD y) { return static_cast<LPARAM>(y << 16 | x); }

// The box is pushed to the message box manager's queue; the garden and restaurant guides greet the
// player through it in their first step.
void QueueNewbieBox(const std::string& text) {
  tagMsgBoxInfo request;
  request.nOkCmd = kNewbieBoxCmd;
  request.dwFlags = kNewbieBoxFlags;
  request.wPicture = kNewbieBoxPortrait;
  request.strText = text;
  g_MsgBoxMgr.PushMsg(request);
}

// What `target` and `value` mean depends on the kind: window id and opened flag for a window step,
// pack and looks for an item step, operation and its value for a placing step. The short builders
// below fix the kind and leave the unused fields empty, so a script row states only what its kind
// needs.
GuideStepDesc Step(WORD key, WORD kind, const char* link, int target, int value, const char* hint, WORD aimPack,
                   WORD aimSlot) {
  GuideStepDesc desc;
  desc.key = key;
  desc.kind = kind;
  desc.link = link;
  desc.target = target;
  desc.value = value;
  desc.hint = hint;
  desc.aimPack = aimPack;
  desc.aimSlot = aimSlot;
  return desc;
}
GuideStepDesc Plain(WORD key) { return Step(key, Kind::kPlain, "", 0, 0, "", 0, 0); }
// The link holds the NPC's name; the names used in MainScript are those of the records in
// MainWalkTable.
GuideStepDesc Walk(WORD key, const char* npc) { return Step(key, Kind::kWalk, npc, 0, 0, "", 0, 0); }
// `opened` is 1 for a step that wants the window open and 0 for one that wants it closed, as with
// the mall in steps 34 and 36.
GuideStepDesc Window(WORD key, int window, int opened, const char* hint) {
  return Step(key, Kind::kWindow, "", window, opened, hint, 0, 0);
}
GuideStepDesc Item(WORD key, int pack, int looks, const char* hint, WORD aimPack, WORD aimSlot) {
  return Step(key, Kind::kItem, "", pack, looks, hint, aimPack, aimSlot);
}
GuideStepDesc Tack(WORD key, const char* hint, WORD aimPack = 0, WORD aimSlot = 0) {
  return Step(key, Kind::kTack, "", 0, 0, hint, aimPack, aimSlot);
}
GuideStepDesc Place(WORD key, int operation, int value, const char* hint, WORD aimPack, WORD aimSlot) {
  return Step(key, Kind::kPlace, "", operation, value, hint, aimPack, aimSlot);
}

// ---- Main tutorial ----------------------------------------------------------------------------

const char kClickHere[] = "请单击这里";
const char kDoubleClick[] = "请双击这里";

std::vector<GuideStepDesc> MainScript() {
  std::vector<GuideStepDesc> steps;
  // Each key from 0 to 46 first gets a plain step, so a step's index equals its key and the rows
  // below replace by key. Keys without a row, such as 3 or 5, stay plain. A row with a key above
  // 46 would write past the vector, so raise this limit before adding one.
  for (WORD key = 0; key <= 46; ++key) steps.push_back(Plain(key));
  auto set = [&steps](GuideStepDesc desc) { steps[desc.key] = std::move(desc); };
  set(Walk(2, "龙九威"));
  set(Window(4, kPackWnd, 1, kClickHere));
  set(Item(6, 4, kGuideItem, kDoubleClick, 1, kAny));
  set(Window(8, kEquipWnd, 1, kClickHere));
  set(Tack(10, kClickHere, 4, 1));
  set(Item(12, 1, kGuideItem, "请放到这儿", 1, 0));
  set(Walk(14, "考拉"));
  set(Window(16, kPackWnd, 1, kClickHere));
  set(Item(17, 3, 2022, kDoubleClick, 1, kAny));
  set(Window(19, kPetWnd, 1, kClickHere));
  set(Tack(21, kDoubleClick, 3, 0));
  set(Window(23, kComposeWnd, 1, kClickHere));
  set(Item(25, 21, 1021, "单击包裹栏中的‘面包粉’拖曳至此", 21, 0));
  set(Item(27, 21, 1024, "单击资源栏中的‘白萝卜’拖曳至此", 21, 1));
  set(Item(29, 1, 1025, kClickHere, 0, 0));
  set(Item(30, 3, 1025, kDoubleClick, 1, kAny));
  set(Walk(32, "赵无双"));
  set(Window(34, kMallWnd, 1, "  请单击这里打开商城  "));
  set(Item(35, 1, 11, kClickHere, 0, 0));
  set(Window(36, kMallWnd, 0, kClickHere));
  set(Item(38, 6, 11, kDoubleClick, 1, kAny));
  set(Item(39, 0, 11, "按下数字键1使用.", 6, kAny));
  set(Walk(41, "梦灵"));
  set(Window(44, kMallWnd, 0, "有问题可查看帮助"));
  return steps;
}

// Puts the windows in order as a step begins, so that the next hint points at something the player
// can see. Keys without a case change nothing.
void MainStartActions(int key) {
  switch (key) {
    case 10:
      Root(kPackWnd, kWndMove, At(0xFFFF, 0xFFFF));
      break;
    // The walk to the second NPC starts here, with the equipment and package windows out of the
    // way.
    case 14:
      Root(kEquipWnd, kWndClose, 0);
      Root(kPackWnd, kWndClose, 0);
      break;
    case 23:
      Root(kPetWnd, kWndClose, 0);
      // y goes into the high half, so this packs to 0xFF9CFFFF. Steps 10 and 31 send 0xFFFF for
      // both halves instead.
      Root(kPackWnd, kWndMove, At(0xFFFF, 0xFF9C));
      break;
    case 31:
      Root(kPetWnd, kWndClose, 0);
      Root(kPackWnd, kWndClose, 0);
      Root(kPackWnd, kWndMove, At(0xFFFF, 0xFFFF));
      Root(kCharacterWnd, kWndClose, 0);
      break;
    case 41:
      Root(kPackWnd, kWndClose, 0);
      break;
    // The step's hint sends the player to the help, so the assistant is switched on if it was off.
    // The loaded configuration and the stored setting change together; PushAssTip reads the loaded
    // one and accepts notices again.
    case 44:
      if (g_pGameData != nullptr && g_pGameData->GetConfig().m_bElfOn == 0) {
        g_pGameData->GetConfig().m_bElfOn = 1;
        SetConfigString("ElfOn", "Yes");
      }
      break;
    default:
      break;
  }
}

class CMainGuideStep : public CGuideStep {
 public:
  using CGuideStep::CGuideStep;
  int Start() override {
    TRACE_SCOPE("CMainGuideStep::Start");
    CommonStart();
    MainStartActions(key);
    // Only window steps return 1; walks, items and the other kinds return 0. The house, garden and
    // restaurant steps return 1 for each kind.
    const int shown = kind == kWindow ? 1 : 0;
    ServerGuideStart();
    return shown;
  }
  // Finishing only reports and does not move the guide on from here. The result is 1 even when
  // there is no connection to report through.
  int Finish() override {
    Report();
    return 1;
  }
  void Report() override {
    // The number sent is that of the following step: finishing step 12 sends 13.
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Progress_Step(key + 1, nullptr, 0);
  }
};

// The four NPCs the main tutorial walks to, all in the valley cave.
WalkDestRecord Destination(const char* name, int x, int y) {
  // The record starts zeroed and each copy leaves out the last byte, so a name that is too long is
  // cut but still ends in NUL.
  WalkDestRecord record{};
  std::strncpy(record.name, name, sizeof record.name - 1);
  record.kindMask = 2;
  record.map = 2036;
  record.x = x;
  record.y = y;
  std::strncpy(record.mapName, "欢乐谷山洞", sizeof record.mapName - 1);
  std::strncpy(record.npcName, name, sizeof record.npcName - 1);
  return record;
}

const WalkDestRecord* MainWalkTable() {
  // Built on the first call and kept until the program ends, so the pointer given to the walker
  // stays valid.
  static const WalkDestRecord s_table[] = {Destination("龙九威", 20, 42), Destination("考拉", 23, 44),
                                           Destination("赵无双", 22, 49), Destination("梦灵", 15, 46)};
  return s_table;
}
// The table is passed as a bare pointer, so this count must change together with its rows.
constexpr int kMainWalkCount = 4;

// ---- House tutorial ---------------------------------------------------------------------------

constexpr int kIndoorView = 1;
// The row is in the high byte and the column in the low one: 0x2E is 46 and 0x14 is 20.
constexpr int kGiftedPanelCell = 0x2E14;  // cell (20, 46)
constexpr int kHomeBookmarkKey = 12;

std::vector<GuideStepDesc> HomeScript() {
  std::vector<GuideStepDesc> steps;
  // Same scheme as MainScript: plain steps for keys 0 to 26, then rows that replace them by key. A
  // new row needs a key within that range.
  for (WORD key = 0; key <= 26; ++key) steps.push_back(Plain(key));
  auto set = [&steps](GuideStepDesc desc) { steps[desc.key] = std::move(desc); };
  set(Window(3, kHomeEditorWnd, 1, kClickHere));
  set(Place(5, 1, 37, "请单击赠送的墙板", 1, kAny));
  set(Place(7, 3, kGiftedPanelCell, "请放到这儿", 2, 37));
  set(Window(10, kCatalogueWnd, 1, kClickHere));
  set(Item(12, 40, 2089, "请将包裹中的精灵书签（赠）放到这里", 40, 0));
  set(Window(13, kFurnitureComposeWnd, 1, kClickHere));
  set(Item(15, 21, 1379, "请将资源栏中的精纯铁块（赠）*5放到这里", 21, 0));
  set(Item(17, 21, 1373, "请将资源栏中的精纯木板（赠）*2放到这里", 21, 1));
  set(Window(19, kFurnitureComposeWnd, 1, "请点击这里合成"));
  set(Place(21, 1, 35, "请单击赠送的墙板", 1, kAny));
  set(Place(23, 3, kGiftedPanelCell, "请放到这儿", 2, 35));
  return steps;
}

// Which house windows are open is the root window's to say.
bool AnyHouseWindowOpen() {
  static constexpr int kHouseWnds[] = {4355, 4361, 4356, 4363, 4354, 4364, 4365};
  // Without the main window the answer is no, as if all of them were closed.
  if (g_pMainWnd == nullptr) return false;
  for (int id : kHouseWnds) {
    CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(id);
    // A slot can be missing or exist with no window in it; both count as closed.
    if (slot != nullptr && *slot != nullptr) return true;
  }
  return false;
}

void HomeStartActions(int key) {
  switch (key) {
    case 1:
      g_HouseScene.SetIndoorView(kIndoorView);
      Root(kHomeEditorWnd, kWndClose, 0);
      break;
    // The bookmark has to be dragged from the package into the catalogue, so the package is opened
    // and the two windows are moved to set places.
    case 12:
      Root(kPackWnd, kWndOpen, 0);
      Root(kPackWnd, kWndMove, At(0xFFFF, 0xFFFF));
      Root(kCatalogueWnd, kWndMove, At(1, 1));
      break;
    case 15:
      Root(kPackWnd, kWndOpen, 0);
      Root(kPackWnd, kWndMove, At(0xFFFF, 0xFF9C));
      break;
    case 21:
      Root(kPackWnd, kWndClose, 0);
      Root(kFurnitureComposeWnd, kWndClose, 0);
      // The editor is opened only when none of the house windows is up, so a player already at
      // work there keeps the current window. The refresh follows in both cases and comes after the
      // opening, so that a newly opened editor gets it too.
      if (!AnyHouseWindowOpen()) Root(kHomeEditorWnd, kWndOpen, 0);
      Root(kHomeEditorWnd, kHomeEditRefresh, 0);
      break;
    default:
      break;
  }
}

class CHomeGuideStep : public CGuideStep {
 public:
  using CGuideStep::CGuideStep;
  int Start() override {
    TRACE_SCOPE("CHomeGuideStep::Start");
    CommonStart();
    HomeStartActions(key);
    ServerGuideStart();
    return 1;
  }
  int Finish() override {
    // The bookmark step goes on without asking the server.
    if (key == kHomeBookmarkKey) {
      // Step 12 leads straight to 13 and skips Report, so the server gets no progress message for
      // it.
      m_guide.GotoStep(kHomeBookmarkKey + 1);
      return 1;
    }
    Report();
    return 1;
  }
  void Report() override {
    // House progress has a message of its own, apart from the main tutorial's, with the same count
    // of key + 1.
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Progress_Step2(key + 1, nullptr, 0);
  }
};

// ---- Garden tutorial --------------------------------------------------------------------------

constexpr int kArrowTipState = 2;

std::vector<GuideStepDesc> GardenScript() {
  // The index is the step's key. Entry 0 only fills the place of the plain opening step, and the
  // last entry, 19, belongs to the last hinted step; a new hint in the middle moves the keys of
  // all that follow.
  static const char* const kHints[] = {
      "",
      "",
      "请将鼠标移到这里",
      "请单击这里",
      "将水壶移动到这里为你的土地浇水",
      "请点击这里进入苗圃购买种子",
      "点击购买种子",
      "点击确定购买",
      "请点击已经购买的种子",
      "天气效果将直接影响植物产量，收获预估显示袋子数量越多，表明产量越高。",
      "将种子种植在土地中",
      "点击这里进入植物基因研究",
      "点击开始研究",
      "点击3个滴入试剂按钮",
      "",
      "请单击这里",
      "  点击这里查询植物等级  在好友花园内点击，可查询好友花园内植物等级",
      "关闭苗圃",
      "点击查询好友花园状态",
      "请输入或选择你想去的好友名字",
  };
  std::vector<GuideStepDesc> steps;
  steps.push_back(Plain(0));
  // The bound must match the hints: 20 entries serve the keys 1 to 19, with a plain step before
  // and after them.
  for (WORD key = 1; key <= 19; ++key) steps.push_back(Tack(key, kHints[key]));
  steps.push_back(Plain(20));
  return steps;
}

constexpr WPARAM kGardenGuideMsg = 27;
constexpr WPARAM kGardenGuideEnd = 28;
constexpr WORD kGardenFriendState = 33;

class CGardenGuideStep : public CGuideStep {
 public:
  using CGuideStep::CGuideStep;
  int Start() override {
    TRACE_SCOPE("CGardenGuideStep::Start");
    CommonStart();
    // Some steps do more than show a hint: the first greets the player, 10 and 20 send the garden
    // window a message, and 18 sends a garden request.
    switch (key) {
      case 1:
        QueueNewbieBox(
            "欢迎进入晴岚花园，首先请你按照提示完成各种操作，这样可以帮助你了解花园养殖过程，完成后我会赠送你100"
            "财富和2000点基因点作为奖励，希望你能成为最好的养殖高手。我看好你哦~");
        break;
      case 9:
      case 17:
      case 19:
        // Set after CommonStart, so this is the state that steps 9, 17 and 19 hold when Start
        // returns.
        state = kArrowTipState;
        break;
      case 10:
        Root(kGardenMainWnd, kGardenGuideMsg, 0);
        break;
      case 18:
        GardenRequest(kGardenFriendState);
        break;
      case 20:
        PushFrameMsg(kGardenMainWnd, kGardenGuideEnd, 0, nullptr);
        break;
      default:
        break;
    }
    return 1;
  }
  // Nothing is reported and no step is chosen here, because the garden's windows move this guide
  // on.
  int Finish() override { return 1; }
};

// ---- Restaurant tutorial ----------------------------------------------------------------------

constexpr WORD kRestaurantGuideRequest = 15;
constexpr WPARAM kRestaurantGuideEnd = 132;

std::vector<GuideStepDesc> RestaurantScript() {
  struct Row {
    WORD key;
    const char* hint;
  };
  // The rows stand in playing order, which is not quite the order of the keys: 16 comes before 15.
  // The list also starts at key 1, so a position is not a key; index 14 holds key 16.
  static const Row kRows[] = {
      {1, ""},
      {2, "点击此处招募员工"},
      {3, "点击此处查看可招募的员工"},
      {4, "点击招募天赋越高的员工成长时获得的提升更大"},
      {5, "点击关闭"},
      {6, "点击设置厨师"},
      {7, "点击设定员工属性"},
      {8, "点击左右按钮配置员工属性"},
      {9, "点击确认"},
      {10, "点击关闭"},
      {11, "点击关闭"},
      {12, "点击进行厨房管理"},
      {13, "点击设置掌勺厨师"},
      {14, "点击购买材料"},
      {16, ""},
      {15, "选择购买数量后\n点击确定购买"},
      {17, ""},
  };
  std::vector<GuideStepDesc> steps;
  for (const Row& row : kRows) steps.push_back(Tack(row.key, row.hint));
  return steps;
}

class CRestaurantGuideStep : public CGuideStep {
 public:
  using CGuideStep::CGuideStep;
  int Start() override {
    TRACE_SCOPE("CRestaurantGuideStep::Start");
    CommonStart();
    switch (key) {
      case 1:
        // The greeting and the line about the funds are one string, parted by 46 blanks and not by
        // a line break.
        QueueNewbieBox("欢迎进入晴岚餐厅，您的餐厅已经开业，请您根据提示进行设定，使餐厅能够正常开始营业" +
                       std::string(46, ' ') + "目前餐厅资金：100");
        // The same request marks both ends of the tutorial: 2 is sent in the first step and 0 in
        // the last.
        RestaurantRequest(kRestaurantGuideRequest, 2);
        // Employees left in the shown list from before are dropped as the tutorial starts.
        restaurant_ui::Shown().ClearEmployees();
        break;
      case 4:
      case 9:
        state = kArrowTipState;
        break;
      // The last step sends its request first and then tells the restaurant window that the guide
      // has ended.
      case 17:
        RestaurantRequest(kRestaurantGuideRequest, 0);
        Root(kRestaurantWnd, kRestaurantGuideEnd, 0);
        break;
      default:
        break;
    }
    return 1;
  }
  int Finish() override { return 1; }
};

}  // namespace

void CNewbieGuide::BuildSteps() {
  TRACE_SCOPE("CNewbieGuide::BuildSteps");
  // Clearing first lets the steps be built again without doubling them.
  Clear();
  // Without the player's data the ordinary guide item is used.
  const bool class1 = g_pSelfData != nullptr && g_pSelfData->m_character.m_record.classId == 1;
  SetGuideItem(class1 ? kGuideItemLooksClass1 : kGuideItemLooks);
  std::vector<GuideStepDesc> script = MainScript();
  for (GuideStepDesc& step : script) {
    // Steps 6 and 12 carry the placeholder -1 in the table. For class 1 both become 558, otherwise
    // 533. This has to happen before AddSteps, which makes the steps from these descriptions.
    if (step.value == kGuideItem) step.value = GetGuideItem();
  }
  AddSteps<CMainGuideStep>(script);
  auto walker = std::make_unique<CRouteWalker>();
  // The walker gets its table before the guide takes it over, since the pointer is moved away in
  // the next call.
  walker->SetNpcTable(MainWalkTable(), kMainWalkCount);
  SetWalker(std::move(walker));
  SetLoaded();
  // The script's package steps name the classic package window, 4380, so the new-style one is
  // closed and the classic style switched on; otherwise those steps would wait for a window the
  // player does not use.
  Root(kNewStylePackWnd, kWndClose, 0);
  g_PackStyleHelper.SetClassic(true);
}

// The house script names its items by fixed numbers and has no walks, so it needs neither the
// replacement nor the walker of the main tutorial.
void CHomeGuide::BuildSteps() {
  TRACE_SCOPE("CHomeGuide::BuildSteps");
  Clear();
  AddSteps<CHomeGuideStep>(HomeScript());
  SetLoaded();
}

void CGardenGuide::BuildSteps() {
  TRACE_SCOPE("CGardenGuide::BuildSteps");
  Clear();
  AddSteps<CGardenGuideStep>(GardenScript());
  SetLoaded();
}

void CRestaurantGuide::BuildSteps() {
  TRACE_SCOPE("CRestaurantGuide::BuildSteps");
  Clear();
  AddSteps<CRestaurantGuideStep>(RestaurantScript());
  // Marked as loaded last, when all the steps are in place, as in the other three guides' own
  // steps.
  SetLoaded();
}
