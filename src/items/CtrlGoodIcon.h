// The item slot icon: the one control that shows an item slot anywhere in the client (a bag
// cell, an equipment slot, a shortcut cell, a shop shelf, a trade or safe-box cell...). An icon
// is bound to a pack type and a slot; it owns no item. It reads the record that the pack table
// maps to its pack and slot, draws it, and turns clicks into pick-up, drop, split, use and menu
// actions.
//
// The pack table: pack types 0 to 51 name the item stores (0 the good on the mouse, 1 the bag's
// 36 cells, 6 the shortcut bar = bag records 36-42, 47 the whole bag of 43 records, 4 the
// equipment, 40 the client good buffer...). FindPackHead gives a pack's first record (null
// without storage), FindPackMax its number of slots (0 without storage and for any other type).
// Fixed-slot packs keep each good in its slot; the others are list packs, counted by PackCount.
// A list pack is kept compact from slot 0, except a pointed-slot pack (the send list, the
// decoration window), whose goods stay in the slot they were put in.
//
// Moves are made locally first and then told to the server; the answer confirms the pending
// move or undoes it (ReturnItems with pack -1).
#pragma once

#include <span>

#include "gamedata/GoodRecord.h"
#include "items/PackSource.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/Control.h"
#include "ui/MainWin.h"

class CGoodRecord;
struct MouseGood;

class CCtrlGoodIcon : public CControl {
  DECLARE_TAGCLASS(CCtrlGoodIcon);

 public:
  // The package of the goods' pictures (numbered by a good's looks).
  static constexpr int kItemPackage = 5;

  // Root and parent notifications of the icon.
  enum Notify : int {
    kNtIconClick = 519,
    kNtEmptySlot = 528,
    kCmdShiftClick = 2059,
    kCmdSplitDialog = 827,
    kCmdSplitLimit = 1317,
    kCmdPopupMenu = 526,
  };
  // Menu commands sent back to the icon.
  enum MenuCommand : int { kCmdSplit = 1324, kCmdStall = 1325, kCmdStallPrice = 1326, kCmdOperate = 3114 };
  // Operations of kCmdOperate.
  enum Operation : int {
    kOpInlayGem = 1,
    kOpDecorate = 2,
    kOpUseAll = 3,
    kOpUpgradeKitchenware = 4,
    kOpAskDestroy = 5,
    kOpDestroy = 6,
    kOpImportRestaurant = 7,
    kOpExportRestaurant = 8,
  };
  // Pack types named in the code.
  enum Pack : int {
    kPackMouse = 0,
    kPackBag = 1,
    kPackPetBag = 2,
    kPackPetSlot = 3,
    kPackEquip = 4,
    kPackShortcut = 6,
    kPackResource = 7,
    kPackStall = 8,
    kPackExchangeReturn = 9,
    kPackPetParcel = 10,
    kPackTrade = 11,
    kPackSubmit = 13,
    kPackNpcGoods = 18,
    kPackStallView = 19,
    kPackCompose = 21,
    kPackRepair = 24,
    kPackSend = 25,
    kPackHotItems = 27,
    kPackSafeBox = 30,
    kPackHouseProps = 33,
    kPackLinkSale = 39,
    kPackGoodBuf = 40,
    kPackDecoration = 41,
    kPackWholeBag = kWholeBagPack,
    kPackRestaurantStore = 48,
    kPackEmployeeEquip = 49,
    kPackKitchenware = 50,
    kPackCount = 52,
  };
  static constexpr int kEquipSlots = 19;
  static constexpr int kNoPairSlot = 19;
  static constexpr int kShortcutBase = 36;
  static constexpr int kShortcutCells = 7;
  // Interface pictures an icon draws over its good: the count plate, the egg slot, the pet that
  // is out and the slot that is not open.
  static constexpr int kTexCountPlate = 3205;
  static constexpr int kTexEggSlot = 3251;
  static constexpr int kTexPetOut = 3252;
  static constexpr int kTexNoSlot = 3257;
  // The colour a dimmed picture is drawn in.
  static constexpr DWORD kHalfWhite = 0x80FFFFFF;

  static bool IsKitchenware(WORD stdMode);
  // Whether the own character holds its input: no good is used then.
  static bool UseLocked();
  // Whether a submitted request still waits for its answer.
  static bool SubmitPending();

  CCtrlGoodIcon();
  ~CCtrlGoodIcon() override;

  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  bool AnalyseNewbieAim() override;
  bool AnalyseHomeGuideNewbieAim() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int x, int y, int packType, int index);
  virtual int GetIndex() { return m_nIndex; }
  virtual CGoodRecord* GetGood();
  // A good names itself under the pointer, also in a cell that takes no press.
  bool HasTip() override;
  virtual CGoodRecord* GetPackHead(int packType = 0);
  virtual int GetPackMaxNum(int packType = 0);
  virtual int GetCurNum();
  // Whether the icon's slot lies past its pack's size (drawn with the "not available" mark).
  virtual bool IsPastPack() { return m_nIndex >= GetPackMaxNum(0); }

  int GetPackType() const { return m_nPackType; }
  // Rebinds the icon to another slot of its pack (scrolled grids).
  void SetIndex(int index) { m_nIndex = index; }

  // ---- The pack table ----
  static CGoodRecord* FindPackHead(int packType);
  static int FindPackMax(int packType);
  // The pack's records (empty without storage).
  static std::span<CGoodRecord> PackRecords(int packType);
  // Installs the storage of a pack that another manager owns (see PackSource).
  static void SetPackSource(int packType, PackSource source);
  // Asks the manager of a list pack to drop the entry with the id (0: every entry).
  static void RemoveFromSource(int packType, DWORD id);
  static bool IsFixedSlotPack(int packType);
  // A list pack whose goods stay in the slot they were put in (holes kept).
  static bool IsPointedSlotPack(int packType);
  // A list pack that closes up when a good leaves it.
  static bool IsCompactPack(int packType);
  static bool IsUsePack(int packType);
  // The single (3254) or double (3255) mark over a good, 0 for none: StdMode 350 by the byte
  // after its shape, StdMode 28 and 29 by the name of the item template kept in the record's
  // feng-shui word.
  static int SingleDoubleMark(const CGoodRecord& good);
  static bool IsSplitPack(int packType);
  // The mouse good, PackCount and PackMode of the own data block (a scratch value while the
  // block does not exist, so that nothing is written through null).
  static MouseGood& Mouse();
  // Nothing on the mouse any more: state, source and good emptied.
  static void ClearMouse();
  // The good carried by the mouse (picked up whole or split off a stack), or null.
  static const CGoodRecord* HeldGood();
  static int& PackCount(int packType);
  static int& PackMode(int packType);

  // ---- Lookups ----
  bool NoRefGood();
  int GetOriginalLocate();
  CGoodRecord* GetProxyGood();
  bool IsLocked();
  bool IsTradeRode();
  DWORD GetUserPackGold();
  // What the own character can still carry: its weight limit less its weight (below 0 when
  // overloaded). No good carries a weight the client knows, so the goods already chosen in a
  // shop window add nothing to it.
  static int GetCarryWeightLeft();
  static bool PackHasStdMode(int packType, WORD stdMode);
  static bool PackHasStdModeShape(int packType, WORD stdMode, WORD shape);
  static CGoodRecord* FindGoodByStdModeShape(int packType, WORD stdMode, WORD shape);
  static bool PackHasTemplate(int packType, WORD index);
  static bool PackHasAnyTemplate(int packType, std::span<const WORD> indexes);
  static int GetPairedSlot(int mainSlot);
  static int GetMainSlot(int pairedSlot);
  static bool IsCountStdMode(const CGoodRecord* good);
  // Equipment slot and sex of an item kind (the two item-kind tables of the equipment).
  static int GetKindSlot(int stdMode);
  static int GetKindSex(int stdMode);

  // ---- Moves ----
  bool TackMouse();
  bool UnTackMouse();
  bool ReserveItem();
  bool MergeItem(CGoodRecord* target);
  bool ReturnItemToSeller();
  bool SmartBuyItem();
  static void SplitOnMouse(CGoodRecord* good, int packType, int slot, int count);
  static void ReturnItems(int packType, DWORD id);
  static void ClearItems(int packType, DWORD id);
  static bool ExceedReserveMax(int packType);
  static bool CanMerge(const CGoodRecord* a, const CGoodRecord* b);
  // Two goods of one stack kind: the same StdMode, shape bytes, picture and binding byte.
  static bool SameStackKind(const CGoodRecord& a, const CGoodRecord& b);
  // The tip of an empty slot of the pack (equipment slot names, the egg slots...), or null.
  static const char* EmptySlotTip(int packType, int slot);
  static bool IsSplitableGood(const CGoodRecord* good, bool needCount);
  static bool Composable(int kind, int stdMode);
  // On failure the text (possibly empty) says why.
  static bool CheckJewelOperate(const CGoodRecord* good, int operation, const char** text);

  // ---- Use and menus ----
  bool UseItem();
  static bool UseItemAccel(int n);
  static bool IsUsableGood(const CGoodRecord* good);
  bool ItemFromBodyToPkg();
  bool DClickEquipEmployee();
  void CallGoodMenu();
  void CallRestaurantMenu();
  void CallStallMenu();
  void OperateGood(int operation);
  bool OtherDClickOper();

  int m_nPackType = 1;
  int m_nIndex = -1;
  BYTE m_bDClickDone = 0;
  DWORD m_dwHighlight = 0;
  BYTE m_bNotifyClick = 0;
  BYTE m_bPressed = 0;
  int m_nDClickOper = 0;
  BYTE m_bShowCount = 1;
  BYTE m_bInputOff = 0;
  // The most opaque the good's picture is drawn (a window may make it blink).
  BYTE m_byPictureAlpha = 0xFF;

 private:
  // Sends a command to the root window.
  void DrawGoodPicture(const CGoodRecord& good, DWORD pictureColor);
  void DrawMarks(const CGoodRecord& good, int overlay);
  void DrawScaled(int x, int y, int number, int package, DWORD colour);
  DWORD FrameColor(const CGoodRecord& good, int& overlay) const;
  void SendSplitDialog(CGoodRecord* good);
  void PlayHandlingSound();
  // Drop helpers of the moves.
  bool UnTackSplit(CGoodRecord* target);
  bool MoveBetweenPacks(CGoodRecord* target);
  bool LocalMove(CGoodRecord* target);
  void SwapWithMouse(CGoodRecord* target, bool keepMouseSource);
  bool ReserveCheck();
  bool ReserveAppend(CGoodRecord* slotGood);
  bool ReservePickUp(CGoodRecord* slotGood);
  bool SendRestaurantMove(int subCode, int first, int second);
  void UseRequest(CGoodRecord* good, int value);
  void PopMenu(int itemCount);
};

// The items' one alert box (a single OK button).
