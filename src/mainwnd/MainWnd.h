// The one root window of the user interface. Every input event of the main input queue and
// every window command of the client passes through its Msg, which chooses the handler by the
// command's numeric range. It owns the windows of the current stage (log-in, character
// selection, in game), the windows made on demand by command id, the message boxes and their
// answers, the good hanging on the mouse, and it draws the tree once per frame with the
// overlays that lie above every window.
//
// Every window enters the root one way, CCtrlMainWin::OpenChild (ui/MainWin.h): in its layer
// (the world view, the head-up display, the windows, the pop-ups, the message boxes) on top of
// the windows there, then offered the focus when its opening asks for it. A window held by a
// member opens through OpenFixedWnd or OpenMember, an on-demand window through its table, a
// window of no member (a message box, a common dialog, a notice) through OpenLoose.
//
// Commands and their parameters. A command is either delivered at once, as a direct call of
// Msg that has done its work when it returns, or queued as a frame message that runs on a
// later frame. A command whose parameters point at data (a text, a record, a whole message, a
// window) is delivered at once when the data lives only for the caller's scope; it may be
// queued only when the pointer names an object that outlives the queue: a window that queues
// its own closing (878, 4353) is destroyed only by that command, so its pointer stays valid
// until the command runs. The root window itself never queues a pointer to a caller's data.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "gamedata/GoodRecord.h"
#include "mainwnd/AutoWndTable.h"
#include "mainwnd/FixedWndCommand.h"
#include "mainwnd/RootKeyServices.h"
#include "ui/MainWin.h"

class CCtrlWindowS;
class CCtrlWindowSAuto;
class CCtrlMsgBoxQ;

// Window command ids of the root window.
enum MainWndCommand : int {
  kCmdStageLogin = 769,
  kCmdStageSelectChar = 770,
  kCmdStageInGame = 771,
  kCmdHelpWndQ = 800,
  kCmdMiniMap = 803,
  kCmdAccelBarWnd = 804,
  kCmdFaceWndQ = 812,
  kCmdMiniZoomMapQ = 814,
  kCmdMissionWndQ = 821,
  kCmdImportHelpQ = 824,
  kCmdMissionWndQPlus = 832,
  kCmdAccelExtWnd = 882,
  kCmdSplitWnd = 827,
  kCmdServerName = 828,
  kCmdNameList = 820,
  kCmdTalkNameWnd = 833,
  kCmdMicVolWnd = 840,
  kCmdSystemWnd = 815,
  kCmdSystemChild = 816,
  kCmdLeaderList = 830,
  kCmdExtraMsg = 857,
  kCmdCommonDlg = 861,
  kCmdHandsFree = 875,
  kCmdMsgBox = 878,
  kCmdHealthNotice = 900,
  kCmdHelpWnd = 920,
  kCmdSplitLimit = 1317,
  kCmdPackStyleSwitch = 1336,
  kCmdMsgBoxOk = 1537,
  kCmdMsgBoxInput = 1538,
  kCmdMsgBoxCloseRoot = 1539,
  kCmdCloseAutoWnd = 4353,
  kCmdNewPackWnd = 4360,
  kCmdClassicPackWnd = 4380,
};

// The creation parameter of a window built for one good in a pack slot (the split dialog).
struct GoodSlotParam {
  CGoodRecord* good = nullptr;
  int pack = 1;
  int slot = 0;
};

// What the root window asks of the subsystems above it; an empty slot answers "nothing there".
class CMainWnd;
class ITexture;

struct RootServices {
  Hook<bool()> classicPack{"root.classicPack"};      // the package style switch chose the classic window
  Hook<void()> switchPackStyle{"root.switchPackStyle"};  // CPackStyleHelper::Switch
  Hook<bool()> takePetChanged{"root.takePetChanged"};   // CPetMonitorWnd: the current pet changed (cleared)
  Hook<void()> packageUpdate{"root.packageUpdate"};    // CACMethodMgr::PackageUpdate, every 10000 ms
  Hook<void()> flyEffectsFrame{"root.flyEffectsFrame"};  // CFlyEffectList::MoveAndDraw, after the windows each frame
  Hook<void()> houseUpdateDrag{"root.houseUpdateDrag"};  // CHouseScene::UpdateDrag, after the moving effects
  // What hangs on the pointer at (x, y): the held good, the gold being moved or a waiting
  // skill's icon, drawn after the windows and under the tips.
  Hook<void(int x, int y)> drawHeldObject{"root.drawHeldObject"};
  // The icon of an own spell that waits for its target (null when none): the pointer while the
  // pointer shows shape 5.
  Hook<ITexture*()> waitingSpellIcon{"root.waitingSpellIcon"};
  // The hover tip (CCtrlTip of the items): made for a root the first time the root draws, then
  // every frame described from the root's tip code and drawn above the windows.
  Hook<std::unique_ptr<CControl>(CMainWnd& root)> createTip{"root.createTip"};
  Hook<void(CMainWnd& root, CControl& tip)> drawTip{"root.drawTip"};
  // ---- The overlay framework (COVKMgr): drawn after the tooltips; while its scene is open the
  // pointer shows shape 1; the scene closes at log-out. ----
  Hook<void()> overlayRender{"root.overlayRender"};
  Hook<bool()> overlayOpen{"root.overlayOpen"};
  Hook<void()> overlayClose{"root.overlayClose"};
  // ---- end of the overlay framework's block ----
  // ---- The volcano island: whether the player is on it (flag 5 or 6 of its state), and
  // whether its monitor (4409) and its wizard (4424) are to show ----
  Hook<bool()> onVolcanoIsland{"root.onVolcanoIsland"};
  Hook<bool()> volcanoMonitorShown{"root.volcanoMonitorShown"};
  Hook<bool()> volcanoWizardShown{"root.volcanoWizardShown"};
  // ---- end of the volcano island's block ----
  Hook<bool()> ownsPig{"root.ownsPig"};  // the pig charm is worn
  // CActivityBulletinMgr::Clear: the queued notices and their open windows go as the stage ends.
  Hook<void()> clearBulletins{"root.clearBulletins"};
  // The frame messages (kept by the own-player helper): every draw delivers the due ones, after
  // emptying the hover text the last draw set; the root's end drops the rest.
  Hook<void()> deliverFrameMsgs{"root.deliverFrameMsgs"};
  Hook<void()> dropFrameMsgs{"root.dropFrameMsgs"};
};
RootServices& GetRootServices();

// The good that hangs on the mouse and where it came from: 1 a bag slot, 2 a slot of the
// second bag page (stored with 40 added), 3 an equipment slot.
struct DropGoodFrom {
  int nSourceKind = 0;
  CGoodRecord good;
  int nSourceSlot = 0;
};

struct HudWndRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What the root window asks of the application about the stand-alone chat window (command
// 857). Empty slots answer "not allowed", "windowed" and do nothing.
struct StandAloneChatHooks {
  Hook<bool()> allowed{"standAloneChat.allowed"};  // start-up allowed the stand-alone chat window
  Hook<bool()> fullScreen{"standAloneChat.fullScreen"};        // the game runs full screen
  Hook<void()> leaveFullScreen{"standAloneChat.leaveFullScreen"};   // windowed flag, "FullScreen" "No", renderer, main window shown
  Hook<void(WPARAM, LPARAM)> post{"standAloneChat.post"};  // window message 1082 to the window when it exists
  // The pop-out chat window's content root, null while it does not exist. Every key of that
  // window reaches the main input queue, so the root hands the keys on while the player types
  // into the pop-out window's chat input.
  Hook<CCtrlMainWin*()> popOutRoot{"standAloneChat.popOutRoot"};
};
StandAloneChatHooks& GetStandAloneChatHooks();

// Fills what the toolkit and the stock controls ask of the root window and the tree above them.
void InstallRootToolkitServices();

// Whether the value lies in [first, last]: the routing's command ranges and the hotkeys' keys.
inline bool InClosedRange(int value, int first, int last) { return value >= first && value <= last; }

class CMainWnd : public CCtrlMainWin {
  DECLARE_TAGCLASS(CMainWnd);
  friend class CFeatureWndCommands;

 public:
  // The screen width of the wide mode (1024 x 768); any other width is the narrow mode.
  static constexpr int kWideScreen = 1024;

  CMainWnd();
  ~CMainWnd() override;

  // Creates the root over the renderer's screen with its own input queue (the main queue).
  using CCtrlMainWin::Create;
  bool Create() override;
  void OnCreate() override;
  void OnSetFocus() override;
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override;
  void Draw() override;
  bool AutoCloseWndProc(int id, WPARAM wParam, LPARAM lParam) override;
  // Offers a pointer event to an open pop-up; one that does not take it closes by its command.
  // False only when it is to reach the chat-name button under the pointer.
  bool OfferToAutoClosePopup(CControl* popup, int closeCommand, int id, WPARAM wParam, LPARAM lParam);

  // Handlers behind Msg.
  bool Msg_MainSystem(int id, WPARAM wParam, LPARAM lParam);
  // The hotkeys of a key down; true when consumed.
  bool DoAccelKey(int vk);
  bool Msg_ManageChild(int id, WPARAM wParam, LPARAM lParam);
  bool Msg_MainOther(int id, WPARAM wParam, LPARAM lParam);
  bool DealMsgBox(int id, WPARAM wParam, LPARAM lParam);
  bool Msg_MessageBox(int id, WPARAM wParam, LPARAM lParam);
  bool Msg_AutoManageChild(int id, WPARAM wParam, LPARAM lParam);
  bool RouteCommand(int id, WPARAM wParam, LPARAM lParam);

  // Sees every command that reaches Msg (input events excepted) before it is handled; for
  // tests and tools that follow what the handlers ask of the windows.
  using CommandObserver = std::function<void(int id, WPARAM wParam, LPARAM lParam)>;
  void SetCommandObserver(CommandObserver observer) { m_commandObserver = std::move(observer); }
  // The chat windows after the renderer switched the display mode: full screen has no room for
  // the chat window of its own, so the chat docks, and pops out again back from full screen.
  void FollowDisplayMode(bool fullScreen);
  // How many commands are being handled around the one the observer sees: 0 for a command
  // from outside the root, more for one that a command's handling sends on.
  int CommandDepth() const { return m_commandDepth; }

  // The fixed-window rows that the vocabulary handles alone.
  static std::span<const FixedWndRow> FixedWndTable();
  const std::vector<CControl*>& GetCommonDlgs() const { return m_commonDlgs; }

  // Stages. LeaveStage forgets the current stage, so that the next stage command builds its
  // windows even when it names the same stage.
  int GetStage() const { return m_nStage; }
  void LeaveStage() { m_nStage = 0; }
  void ClearChildControl();
  void CleanGameData();
  static bool IsClearingChildren();

  // The good on the mouse and the good in focus.
  void SetFocusGood(const CGoodRecord& good) { m_focusGood.Copy(good); }
  const CGoodRecord& GetFocusGood() const { return m_focusGood; }
  void SetDragMoney(int amount) { m_nDragMoney = amount; }
  int GetDragMoney() const { return m_nDragMoney; }
  const DropGoodFrom& GetDropGoodFrom() const { return m_dropGood; }
  void SetDropGoodFrom(const DropGoodFrom& record);
  bool ReleaseDrop();

  void SetMsgText(const char* text);
  // Mounts the released riding pet, or dismounts, with the riding rules' alerts.
  void MountOrDismount();
  HudWndRect GetHudWndRect(int type) const;

  // Windows made on demand.
  CCtrlWindowSAuto** FindAutoWndSlot(int id) { return m_autoWnds.FindAutoWndSlot(id); }
  int FindAutoWndId(const CCtrlWindowSAuto* window) const { return m_autoWnds.FindAutoWndId(window); }
  bool SetAutoWndSlot(int id, CCtrlWindowSAuto* window) { return m_autoWnds.SetAutoWndSlot(id, window); }
  bool IsAutoWnd(const CCtrlWindowSAuto* window) const { return m_autoWnds.IsAutoWnd(window); }
  CCtrlWindowSAuto* CreateWndByMsgId(int id);
  void RemoveAutoControl(CCtrlWindowSAuto** slot);
  void ClearAutoMsgList();
  void AddHelpWnd(CCtrlWindowSAuto* window);
  void RemoveHelpWnd(CControl* help);

  // The stage window list: the members that hold a window of the current stage.
  const std::vector<CControl**>& GetStageWindows() const { return m_stageWnds; }
  std::size_t GetHelpWndCount() const { return m_helpWnds.size(); }
  // The seven interface pictures of the root window (HUD monitor panel), null when missing.
  ITexture* GetTexture(int index) const { return index >= 0 && index < 7 ? m_pTextures[index] : nullptr; }
  CCtrlMsgBoxQ* GetRootMsgBox() const { return m_pMsgBoxQ; }
  const std::string& GetBlessText() const { return m_strBlessText; }
  void SetBlessText(const char* text) { m_strBlessText = text ? text : ""; }
  // The frame messages, delivered once per frame at the start of Draw.

  // The pick-a-target mode, on while an invitation list is open: the world view hands a click
  // back as command 820 with the hovered character id, and the list adds that player.
  bool IsPickTargetMode() const { return m_pNameListWnd != nullptr; }
  // The global lock of the permanent windows: while it is set, message 1335 leaves them as
  // they are.
  bool m_bPermanentWindowsLocked = false;
  bool m_bChatOutBeforeFullScreen = false;

  // Fixed windows read by the routing (null while absent).
  CControl* m_pGameWnd = nullptr;
  CControl* m_pLoginWnd = nullptr;
  CControl* m_pSelectCharWnd = nullptr;
  CControl* m_pGamePanelWnd = nullptr;
  CControl* m_pClubFriendWnd = nullptr;
  CControl* m_pClubLoverWnd = nullptr;
  CControl* m_pClubGroupWnd = nullptr;
  CControl* m_pClubGuildWnd = nullptr;
  CControl* m_pMMClubWnd = nullptr;
  CControl* m_pPetMiscWnd = nullptr;
  CControl* m_pPetPackWnd = nullptr;
  // Fixed windows of the in-game stage.
  CControl* m_pMiniMapWnd = nullptr;
  CControl* m_pHelpAlarmWnd = nullptr;
  CControl* m_pMonitorWnd = nullptr;
  CControl* m_pPetMonitorWnd = nullptr;
  CControl* m_pPlayerMonWnd = nullptr;
  CControl* m_pLowerRightWnd = nullptr;
  // The drop-down list of the choice edits.
  CControl* m_pEditPoper = nullptr;
  // The symbol palette of the symbol edits.
  CControl* m_pSymbolWnd = nullptr;
  // The health notice (command 900).
  CControl* m_pHealthNoticeWnd = nullptr;
  // Fixed windows that HUD rectangles are asked of.
  CControl* m_pSkillWnd = nullptr;
  // The hover tip, drawn above every window (null until the items make it).
  std::unique_ptr<CControl> m_pHoverTip;
  CControl* m_pMissionWnd = nullptr;
  CControl* m_pSelServerNameWnd = nullptr;
  // Fixed windows opened and closed by window commands.
  CControl* m_pHelpWndQ = nullptr;
  CControl* m_pAccelWnd = nullptr;
  CControl* m_pAccelExtWnd = nullptr;
  CControl* m_pTutorialWnd = nullptr;
  CControl* m_pNameListWnd = nullptr;
  CControl* m_pMessageWnd = nullptr;
  CControl* m_pImportHelpWnd = nullptr;
  CControl* m_pSplitWnd = nullptr;
  CControl* m_pLeaderListWnd = nullptr;
  CControl* m_pTalkNameWnd = nullptr;
  CControl* m_pMicVolWnd = nullptr;
  CControl* m_pExtraMsgWnd = nullptr;
  CControl* m_pServiceWnd = nullptr;
  CControl* m_pHandsFreeWnd = nullptr;
  CControl* m_pTradeWnd = nullptr;
  CControl* m_pPetWnd = nullptr;
  CControl* m_pFaceWnd = nullptr;
  CControl* m_pMiniZoomMapWnd = nullptr;
  CControl* m_pMissionPlusWnd = nullptr;
  // The system menu and the one window it opened (settings dialog or quit page).
  CControl* m_pSystemWnd = nullptr;
  CControl* m_pSystemChild = nullptr;
  const RootKeyState& GetKeyState() const { return m_keyState; }

 private:
  // The keyboard (MainWndKeys.cpp).
  bool KeyDownEvent(int id, WPARAM wParam, LPARAM lParam);
  bool RemainingKey(int id, WPARAM wParam, LPARAM lParam);
  bool KeyUpEvent(int id, WPARAM wParam, LPARAM lParam);
  bool CharEvent(int id, WPARAM wParam, LPARAM lParam);
  // Enter, '/' or space: the external chat window, else the pop-out chat root, else the panel
  // activate their chat input (2050); a '/' is typed into the input that took the focus.
  bool ActivateChatInput(int id, WPARAM wParam, LPARAM lParam);
  // The pop-out chat root while its focus is an edit and the own focus is none; else null.
  CCtrlMainWin* PopOutTypingRoot() const;
  // A key typed into the pop-out chat input: Enter or Escape hands the focus to the input's
  // parent, as in the own edits; everything else goes to the pop-out root.
  static bool TypeIntoPopOut(CCtrlMainWin& popOut, int id, WPARAM wParam, LPARAM lParam);
  bool DoubleClickEvent(int id, WPARAM wParam, LPARAM lParam);
  void UpdateLowHealth();
  void SwitchDisplayMode();
  void SendQuickEmotion(int digit);
  bool CtrlAccelKey(int vk);
  bool PlainAccelKey(int vk);
  // Messages 1281-1337 (MainWndOther.cpp).
  void OfferToChildren(int id, WPARAM wParam, LPARAM lParam);
  void PrivateChat(DWORD characterId, bool bareName);
  void SendAnnouncement();
  void ShowPermanentWindows(DWORD mask, bool show);

  struct HelpWndEntry {
    CControl* help;
    CCtrlWindowSAuto* target;
  };

  // A new window of a registered class, of the kind when one is given; null (with a note on
  // the debugger output) while the class is not part of the program or is of another kind.
  static CControl* ConstructWindow(const CTagClass* record, const char* className, std::uintptr_t param = 0,
                                   const CTagClass* kind = nullptr);
  static CControl* ConstructWindow(const char* className, std::uintptr_t param = 0);
  // The creation of a child of the root: Create(root, page) for a framed window, the function
  // its subsystem installed for any other.
  void CreateChild(CControl* window, int page);
  // A window that a member holds for the stage: the member holds it, the stage window list
  // names the member (unless `enter` is false), and it opens in its layer (OpenChild), created
  // on the page. The window while the member still holds it afterwards, else null.
  CControl* OpenMember(CControl* window, CControl** member, WndOpening opening, int page = 0, bool enter = true);
  // A window held by no member (a message box, a help window, a common dialog) opened in its
  // layer and created on page 0; null when it is not a child afterwards.
  CControl* OpenLoose(CControl* window, WndOpening opening);
  void EnterStageList(CControl** member);
  void LeaveStageList(CControl** member);
  void RemoveStageWindow(CControl** member);

  // The vocabulary: one operation of a row on its member.
  struct WndSlot {
    CControl** member;
    const char* className;
    int createPage;
    bool screenWidthParam = false;  // the window is built with the screen width as its parameter
    WndLayer layer = WndLayer::kWindow;
  };
  void RunWndOp(const WndSlot& row, WndOp op, int id, WPARAM wParam, LPARAM lParam);
  // A window of the class made for an empty member and opened as OpenMember says; an existing
  // window is kept as it is. The member's window afterwards.
  CControl* OpenFixedWnd(const char* className, CControl** member, int page, WndOpening opening,
                         std::uintptr_t param = 0);
  bool ManageSpecialChild(int id, WPARAM wParam, LPARAM lParam);
  // The rows of the feature windows (MainWndFeature*.cpp); false for the other ids.
  bool ManageFeatureChild(int id, WPARAM wParam, LPARAM lParam);
  bool MsgBoxCommand(WPARAM wParam, LPARAM lParam);
  bool HealthNoticeCommand(WPARAM wParam, LPARAM lParam);
  bool ChoicePoperCommand(WPARAM wParam, LPARAM lParam);
  bool SymbolWndCommand(WPARAM wParam, LPARAM lParam);
  bool HelpWndQCommand(WPARAM wParam, LPARAM lParam);
  bool MiniMapCommand(WPARAM wParam, LPARAM lParam);
  bool AccelBarCommand(WPARAM wParam, LPARAM lParam);
  bool AccelExtBarCommand(WPARAM wParam, LPARAM lParam);
  bool SplitWndCommand(WPARAM wParam, LPARAM lParam);
  bool ServerNameCommand(WPARAM wParam, LPARAM lParam);
  bool NameListCommand(WPARAM wParam, LPARAM lParam);
  bool LeaderListCommand(WPARAM wParam, LPARAM lParam);
  bool ExtraMsgCommand(WPARAM wParam, LPARAM lParam);
  bool CommonDlgCommand(WPARAM wParam, LPARAM lParam);
  bool SystemWndCommand(WPARAM wParam, LPARAM lParam);
  bool SystemChildCommand(WPARAM wParam, LPARAM lParam);
  bool FaceWndCommand(WPARAM wParam, LPARAM lParam);
  bool MiniZoomMapCommand(WPARAM wParam, LPARAM lParam);
  bool MissionWndCommand(WPARAM wParam, LPARAM lParam);
  bool ImportHelpCommand(WPARAM wParam, LPARAM lParam);
  bool MissionPlusCommand(WPARAM wParam, LPARAM lParam);
  // Shows and enables a window (or hides and disables it) when it exists.
  static void ShowWindowIfAny(CControl* window, bool on);
  bool IsArenaState() const;
  // Full-screen lists: every stage window but the kept ones is hidden; the restore shows
  // them all again except the import-help window.
  void HideStageWindowsExcept(std::initializer_list<const CControl*> kept);
  void RestoreStageWindows();
  // The windows of the stage: the fixed ones of the stage list and the open on-demand ones.
  std::vector<CControl*> StageWindows() const;

  bool EnterStage(int id);
  void PlayMenuMusic();
  void PlayDropGoodSound() const;
  void OpenMsgBox(int word);
  void CloseMsgBox(LPARAM box);
  void OpenRootMsgBox(int id, int word, LPARAM lParam);
  void CloseRootMsgBox();
  bool HelpWndCommand(WPARAM wParam, LPARAM lParam);
  // 4360 and 4380 name the package window of the chosen style.
  static int PackWndId(int id);
  bool RouteToWindow(CControl* window, int id, WPARAM wParam, LPARAM lParam);
  bool RouteToClubs(int id, WPARAM wParam, LPARAM lParam);
  bool RouteToPets(int id, WPARAM wParam, LPARAM lParam);

  bool OpenAutoWnd(int id, CCtrlWindowSAuto** slot, LPARAM lParam);
  void RemoveAutoWindows();
  bool MoveAutoWnd(CCtrlWindowSAuto* window, LPARAM positionCode);

  void UpdateHudVisibility();
  // Opens or closes an auto window so that it is open exactly when asked.
  void KeepAutoWndOpen(int id, bool open);
  void DrawPointer();
  void DrawOverlay();
  void DrawHoverTip();
  void DrawHeldObject();

  int m_nStage = 0;
  DropGoodFrom m_dropGood;
  CGoodRecord m_focusGood;
  int m_nDragMoney = 0;
  std::vector<CControl**> m_stageWnds;
  CAutoWndTable m_autoWnds;
  std::vector<HelpWndEntry> m_helpWnds;
  CCtrlMsgBoxQ* m_pMsgBoxQ = nullptr;
  std::string m_strBlessText;
  ITexture* m_pTextures[7] = {};
  CommandObserver m_commandObserver;
  int m_commandDepth = 0;
  DWORD m_dwPackageUpdateTick = 0;  // the last recipe-book package update
  std::vector<CControl*> m_commonDlgs;
  RootKeyState m_keyState;
  // The feature windows, one slot per window class; a slot stays where it is, so the stage
  // window list can hold it.
  std::map<std::string, CControl*> m_featureWnds;
  // The notice windows the root made for the event bulletins (no stage window list).
  std::vector<CControl*> m_noticeWnds;
};

// Stage windows that are no framed windows are created by a function their subsystem
// installs at start-up (the world view); it gets the new window, already a child of the root.
using StageWindowCreate = bool (*)(CControl* window, CControl* root);
void SetStageWindowCreate(const char* className, StageWindowCreate create);

// The callback of the health notice (command 900, long: a pointer to this record or 0): the
// notice keeps a copy and, when the player confirms, calls the function (when set) with the
// argument.
using HealthNoticeFunction = void (*)(int);
struct HealthNoticeCallback {
  HealthNoticeFunction function = nullptr;
  int argument = 0;
};

// The hand-over record of command 861 opening a common dialog that the server describes: the
// description's length, the dialog id and the description's bytes, read before the command
// returns.
struct CommonDlgHandOver {
  int length = 0;
  std::int32_t dialogId = 0;
  const BYTE* data = nullptr;
};

// Leaving the program: the main window goes out of sight at once, is destroyed (its shutdown
// follows) and nothing more is drawn meanwhile.
void LeaveProgram();

// Quits the client: the main window is minimised and destroyed.
void QuitClient();
// Quits the client and starts it again (a log-out that the server asked to end in a restart):
// the main window is minimised and destroyed, and the client's own executable starts anew.
void RestartClient();

// The name of the player of the current map with this id; empty for the own character, a
// character of another kind or none.
std::string MapPlayerName(DWORD id);

// The page the root window's shortcut bar shows; CPKMgr::kNoShortcutBar without a root window
// or a bar.
int ShortcutBarPage();

// The root window of the game, set while it exists.
extern CMainWnd* g_pMainWnd;
