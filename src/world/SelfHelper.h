// The own-player helper: the 128-bit status and option mask of the own character, with the
// bits that are on until the server says otherwise; the auto-fight contract the monitor window
// shows; the pending item move (a good taken from a pack that waits for the server's answer)
// and the started gold move; the temper, portrait and ranking-title names; the frame messages
// that windows queue for the root window's next draws; the server time.
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"
#include "world/FrameMsgQueue.h"

class CControl;
class CCharacter;

class CSelfHelper;

// The own character's helper; null before the own-character block exists.
CSelfHelper* OwnHelper();

class CSelfHelper {
 public:
  static constexpr int kStatusBits = 128;
  // A new move within this time of the previous one is refused.
  static constexpr DWORD kSubmitInterval = 500;

  CSelfHelper() { ResetStatus(); }

  // Uses the pet skill (composing is skill 18) for the own character.
  void UsePetSkill(int skill) const;

  // Bit n (0-127) of the mask; false above 127 and below 0.
  bool IsStatusOn(int n) const;
  void SetStatus(int n, bool on);
  // Bits 0, 1 and 6-11 on, the rest off.
  void ResetStatus();
  // Whether bit n is on after ResetStatus.
  static bool IsDefaultStatusOn(int n);

  // The pending move: a copy of the good with its source and target.
  struct SubmitRecord {
    CGoodRecord good;
    int srcPack = 0;
    int srcSlot = 0;
    int dstPack = 0;
    int dstSlot = 0;
    // The good waits in its old place (a merge): undoing the move only ends it.
    bool goodInPlace = false;
  };
  // Starts a pending move; false while one is pending, within 500 ms of the previous one,
  // while the character is busy (busy is the caller's reading of the own record) or without a
  // good.
  bool Submit(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, bool busy);
  // True while a move is pending; one that has waited 5000 ms without an answer goes back to
  // where it came from first.
  bool CheckSubmit();
  // Whether a move is pending, without the lapse.
  bool IsSubmitting() const { return m_bSubmitting; }
  void EndSubmit() { m_bSubmitting = false; }
  SubmitRecord& GetSubmit() { return m_submit; }
  // The tick at which the last pending move began.
  DWORD GetSubmitTick() const { return m_dwSubmitTick; }

  // The two-click gold move between stores (0 ground, 1 bag, 2 warehouse, 3 safe box): the
  // first click chooses the source, a click on the same store cancels, a click on another
  // store asks for the amount when the table allows the pair and refuses it otherwise.
  enum GoldStore { kGoldGround = 0, kGoldBag = 1, kGoldWarehouse = 2, kGoldSafeBox = 3 };
  static constexpr int kGoldAmountBox = 1558;
  void MoveGold(int store);
  void CancelGoldMove(int store);
  // The source store while a move is chosen, else 0.
  int GetGoldMovePlace() const { return m_nGoldMoveState == 2 ? m_nGoldMoveSource : 0; }
  bool IsMovingGold() const { return m_nGoldMoveState == 2; }
  // The request word of a pair of stores, -1 when gold cannot move that way.
  static int GoldMoveCode(int source, int target);
  // Sends the move of an amount (more than the source holds gives its notice); the move ends.
  void SendGoldMove(int source, int target, std::int64_t amount);

  // Bag look-ups over the 43 bag records (null or -1 when none): by name, by item type, the
  // count of a type in the bag and the two single slots (a stack counts its size), a full bag.
  static const CGoodRecord* FindBagItemByName(const char* name);
  static int FindBagItemById(int type);
  static int CountBagItems(int type);
  static bool IsBagFull();
  // The destination text of a mail of a kind in the bag (item type 101 whose kind word is the
  // kind), or of such a pending item; null when none.
  const char* IsSendingMail(int kind) const;
  // The post credit of a kind (2: item type 265, 3: item type 157): the count word of the first
  // such bag item, at least 1; else that of such a pending item; 0 when none.
  int GetPostCredit(int kind) const;

  // Uses the item with this id: the 52 packs are searched in order, slot by slot; the first
  // usable match gets its use request and true comes back. An unusable match ends the search of
  // its pack. False for id 0, while a move is pending, when nothing usable is found or the use
  // request is refused. The mouse pack counts only while a good is on the mouse.
  bool UseItem(DWORD id);

  // ---- Marbles (item type 267; the kind is the shape word) ----
  static constexpr WORD kMarbleType = 267;
  static constexpr int kMarbleKinds = 9;
  // Type 267, kind below 9, made for the own class (kind 1 serves class 9 too) and for the
  // own level.
  static bool IsUsableHoodle(const CGoodRecord& good);
  // A level that begins the range of a marble kind.
  static bool IsHoodleLevel(int level);
  // Recounts the usable marbles of the bag and of a good being moved (mouse states 1 and 3)
  // while the marble option (flag-word bit 3) is on; zeroes the counts while it is off.
  void UpdateHoodleNum();
  // Value total (the record's marble count plus each usable stack's count times its value),
  // stack total, and the kind of the last usable marble counted.
  int GetHoodleValue() const { return m_nHoodleValue; }
  int GetHoodleCount() const { return m_nHoodleCount; }
  int GetLastHoodleType() const { return m_nLastHoodleType; }
  // The hands-free marble check: true when there is nothing to do (option off, marbles still
  // counting down) or a marble was used; false while a move is pending, with automatic use
  // off, or without a usable marble. The marble-pending flag is set on entry (option on) and
  // cleared when a marble is used.
  bool CallUseHoodle();
  // Automatic use on or off; the marble-pending flag follows it.
  void SetAutoUseFlag(bool on);
  bool GetAutoUseFlag() const { return m_bAutoUse; }
  // The flag the hands-free assistant's tick reads: while it is set the tick calls
  // CallUseHoodle and clears it when that returns true.
  bool IsMarblePending() const { return m_bMarblePending; }
  void SetMarblePending(bool on) { m_bMarblePending = on; }
  // After a patch of the own record: automatic use goes off with its notice when the level
  // changed beyond the chosen kind or the class changed to 1; a marble count that fell to 0
  // switches it off without marbles in the bag, else uses the next one.
  void ReviewAutoMarble(bool levelChanged, bool classChangedTo1, bool countChanged);

  // ---- Timed statuses 0-5: blessing, battle exp, auto fight, pet intimacy, 400 % battle exp,
  // kill exp ----
  static constexpr int kTimedStatuses = 6;
  static constexpr int kAutoFightStatus = 2;
  // Takes the seconds the record (or, for kind 2, the auto-fight value) gives as running from
  // the current server time.
  void StampTimedStatus(int kind);
  // Seconds left, 0 when unset, over or out of range.
  DWORD GetStatusTimeLeft(int kind) const;
  // The auto-fight value (seconds of the contract) with its timed status.
  void SetAutoFightValue(std::int32_t value);

  // ---- Own data looked up for other windows (SelfHelperLookups.cpp) ----
  // False for the worn slots whose items are no plain equipment (9, 10, 12-16).
  static bool IsPlainItemKind(int kind);
  // What a usable good (goods only, not of type 253) restores: kind 0 HP, 1 MP (the two semi
  // potion types 255 and 256 by their own fields, and with listedOnly only when the hands-free
  // settings allow them), kind 2 is the special drug (1 or 0).
  enum DrugKind : int { kDrugHP = 0, kDrugMP = 1, kDrugSpecial = 2 };
  static int IsDrug(const CGoodRecord& good, int kind, bool listedOnly);
  // The current pet's skill word whose low five bits are the skill (0 when none), and the level
  // in it (bits 10-14; -1 when the pet lacks the skill or no pet is out).
  static WORD FindCurPetSkill(int skill);
  static int CurPetSkillLevel(int skill);

  // The drug result slots: the tick a drug of each kind was last used (the arena's cool-downs,
  // 60 s, 60 s and 10 s). Slot 0 or 1 sets both of the first two, 2 the third; others nothing.
  static constexpr int kResultSlots = 3;
  static constexpr DWORD kResultIntervals[kResultSlots] = {60000, 60000, 10000};
  void SetResultSlot(int n, DWORD value);
  DWORD GetResultSlot(int n) const { return n >= 0 && n < kResultSlots ? m_resultSlots[n] : 0; }
  // A drug used: each slot whose kind the good is gets the current tick.
  void StampDrugResultSlots(const CGoodRecord& good);

  // The own character's count-down: its kind and the tick it ends (the arena's entry sets kind
  // 0 a few seconds ahead).
  struct CountDown {
    int kind = 0;
    DWORD endTick = 0;
  };
  void SetCountDown(int kind, DWORD endTick) { m_countDown = {kind, endTick}; }
  const CountDown& GetCountDown() const { return m_countDown; }

  // The pet stall: at most 32 {id, price} entries (more are ignored) and the stall name.
  struct PetSaleEntry {
    DWORD id = 0;
    DWORD price = 0;
  };
  static constexpr std::size_t kPetSaleEntries = 32;
  void AddPetSaleEntry(DWORD id, DWORD price);
  const PetSaleEntry* GetPetSaleEntry(std::size_t n) const { return n < m_nPetSaleCount ? &m_petSale[n] : nullptr; }
  void ClearVenderBackup();
  void SetVName(const char* name) { m_strVendorName = name != nullptr ? name : ""; }
  const std::string& GetVName() const { return m_strVendorName; }
  // The messenger's user id text and its two values.
  void SetUid(const char* uid, DWORD low, DWORD high);
  void ClearUid() { SetUid(nullptr, 0, 0); }
  const std::string& GetUid() const { return m_strUid; }

  // The messenger status mark picture (2662-2668) of a status, by option bit 4 and the flag.
  int GetIloMarkPic(bool flag, DWORD status) const;
  // Closes the NPC windows when the NPC is 0 or the one the player talks to (0 also forgets it).
  static void CloseNpcWnd(DWORD npc);
  // While the player is busy with option bit 1 on: the free-time alarm help is queued and the
  // important-help window opened.
  void PopFreeAlarm() const;

  // Tempers: "普通", "喜", "怒", "哀", "乐"; portrait styles 0-9.
  static int GetTemperCount() { return 5; }
  static int GetStyleCount() { return 10; }
  static const char* TemperName(int temper);
  // The ranking title of kind 1-4 and grade 1-3, or null.
  static const char* GetRankValue(int kind, int grade);
  // The composed title (text 7 followed by text 2) of the own character (who 0), of the
  // current pet (1) or of a map player or further figure by name (2); empty otherwise.
  enum TitleOf : int { kTitleOwn = 0, kTitlePet = 1, kTitleByName = 2 };
  static std::string CompTitle(int who, const char* name = nullptr);

  // ---- Menus on other players and on names (SelfHelperMenus.cpp) ----
  // The player context menu on another player of the map (not a restaurant figure): 0 the team
  // invitation, 1 the trade invitation, 3 the friend request, 4 blocking, 5 the carpet
  // invitation or leaving the carpet; each only while it applies. 6 opens the menu of the
  // commands that apply at the pointer; its items come back as root command 1331.
  enum AccelCommand : int {
    kAccelTeam = 0,
    kAccelTrade = 1,
    kAccelFriend = 3,
    kAccelBlock = 4,
    kAccelCarpet = 5,
    kAccelMenu = 6,
  };
  static constexpr int kAccelMenuCommand = 1331;
  void ExecuteAccelMenu(DWORD target, int command);
  // The caption of a command on a player, or null when it does not apply now.
  static const char* AccelCommandCaption(DWORD target, int command);
  // The messenger status bits of a player: bit 0 the messenger's own online state, bit 3 kept
  // only while it is online, bit 2 when the name is a messenger contact.
  static DWORD TranslateStatus(DWORD status, const char* name);
  // A click on a player's status mark (menu kind 0 left, 1 right, others nothing): the name
  // becomes the menu target and its menu opens; true when a menu opened.
  bool NameStatusMenu(int menuKind, const char* name, int first, int second);
  // The menu of the stored target: the messenger's name menu for the left button (0), its menu
  // 3090 for the right (1) while option bit 4 is on. False without a target or messenger.
  bool CallNameStatusMenu(int button) const;
  struct MenuTarget {
    std::string name;  // at most 15 bytes
    int words[2] = {};
  };
  const MenuTarget& GetMenuTarget() const { return m_menuTarget; }
  void ClearMenuTarget() { m_menuTarget = MenuTarget{}; }

  // Auto fight: state 0 off, 1 or 2; its value; whether the contract's end takes the character
  // offline (set when auto fight starts, cleared when the player cancels that from the expiry
  // warning); whether the expiry warning was given in this contract.
  struct AutoFight {
    int state = 0;
    std::int32_t value = 0;
    bool forcedOffline = false;
    bool expiryWarned = false;
  };
  AutoFight m_autoFight;

  // Frame messages: (id, first, second) for the target (null: the root window), due at the
  // next frame or after `delay` frames; the root window's draw delivers the due ones.
  void PushFrameMsg(int id, WPARAM first, LPARAM second, CControl* target);
  void PushFrameMsg(int delay, int id, WPARAM first, LPARAM second, CControl* target);
  void ExecuteFrameMsg();
  // Queued entries with these three values.
  int CountFrameMsg(int id, WPARAM first, LPARAM second) const;
  void ClearFrameMsgs() { m_frameMsgs.Clear(); }
  // Drops the entries of a control that is going away.
  void ForgetFrameMsgTarget(const CControl* target) { m_frameMsgs.ForgetTarget(target); }
  std::size_t GetFrameMsgCount() const { return m_frameMsgs.GetCount(); }

  // The server time in seconds (the local clock for 0) and the tick it arrived; now is the
  // stored time plus the whole seconds since; 0 while unset.
  void SetServerTime(DWORD seconds);
  DWORD GetServerTime() const;

  // Log-out: frame messages, server time, marble counts, timed statuses, the pet stall list,
  // the user id and the hover text go.
  void Clear();

  // Drawing of the own data (SelfHelperDraw.cpp); points are relative to the control, or
  // screen points without one.
  enum ValueKind : int {
    kValueHP = 0,
    kValueMP,
    kValueEnergy,
    kValueLevel,
    kValueExp,
    kValuePetVitality,
    kValuePetIntimacy,
    kValuePetLevel,
    kValueGrowth,
    kValueSatiety,
  };
  // Mode 0 a bar, 1 the share as "%d%%" centred, 2 the number in the digit pictures.
  enum ValueMode : int { kValueBar = 0, kValuePercent = 1, kValueNumber = 2 };
  struct ValueReading {
    const char* label = "";
    DWORD value = 0;
    DWORD maximum = 0;
    bool known = false;  // false: nothing to show (no pet, or a store that is not there)
  };
  static ValueReading ReadValue(int kind);
  // A value of the own data; with hover and the pointer on it, its tip text becomes the hover
  // text and the root's tip kind -9.
  void DrawValue(CControl* control, int x, int y, int width, int height, DWORD colour, int kind, bool hover,
                 int mode = kValueBar);
  // The colour of a health or mana bar with a share `missing` (0-1) gone.
  static DWORD ShiftBarColour(DWORD colour, int kind, float missing);
  // A framed bar filled value / maximum of its width (full at or above the maximum).
  static void DrawValueByNum(CControl* control, int x, int y, int width, int height, DWORD colour, DWORD maximum,
                             DWORD value);
  // The double-block picture of a length at a screen point: picture 300 + length of the icon
  // package, the length held to 1-23.
  static void DrawDoubleBlock(int x, int y, int length);
  // The five score values of an arena score record, as the level bar reads them.
  enum LevelScore : int { kLevelFloor = 0, kNextLevelScore = 1, kCurrentScore = 2, kScoreChange = 3 };
  // The score level bar of the arena score and ranking windows, `width` pixels from a point of
  // the control: the frame, the current score's share of the level (floor to next level's
  // score) in the value picture with its end mark, the last change's part of it in the gain or
  // loss picture, the level's number left of the bar, the next level's right of it and, when
  // the change is not 0, the change after them ("+" and "-" in their colours).
  static void DrawLevelBar(CControl* control, int x, int y, int width, const DWORD values[5], int level);
  // The digits of a number as pictures 3852 + character code, 8 pixels apart, centred on x.
  static void DrawNewNum(CControl* control, int centreX, int y, int number);
  // The portrait of a look with an expression, centred in the box and scaled.
  // A player's name at a point of the control (a screen point without one), in the palette colour
  // and outline of a text kind, cut before the character that would pass the width; answers the
  // player's messenger status bits (TranslateStatus).
  static DWORD DrawName(CControl* control, int x, int y, int width, const char* name, int textKind, DWORD status);
  static void DrawPortait(CControl* control, int x, int y, int width, int height, int look, int expression,
                          int override, float scale);
  static int PortraitTexture(int look, int expression, int override);
  // The designation badge of a job, sex and grade 1-7 centred on a point of the control
  // (nothing for another grade); with the pointer on it, its title becomes the hover text.
  void DrawDesignation(CControl* control, int x, int y, int job, int sex, int grade);
  // The text the drawing operations set while the pointer is over what they draw; the root
  // window empties it every frame.
  const std::string& GetTipText() const { return m_strTipText; }
  void ClearTipText() { m_strTipText.clear(); }
  // The name a member list shows while the pointer rests on one of its entries (tip code -6).
  const std::string& GetHoverName() const { return m_strHoverName; }
  void SetHoverName(const char* name) { m_strHoverName = name != nullptr ? name : ""; }
  // Set while the last stall goods request (pet skill 251) came from the character tip, which
  // shows the goods itself; a click on the stall asks for the stall window instead.
  bool m_bStallTipAsked = false;

 private:
  // Sends the use request of a good; true when the request builder took it.
  bool SendUse(const CGoodRecord& good, int pack, int slot);

  DWORD m_status[kStatusBits / 32] = {};
  SubmitRecord m_submit;
  bool m_bSubmitting = false;
  bool m_bSubmitted = false;
  DWORD m_dwSubmitTick = 0;
  int m_nGoldMoveState = 0;
  int m_nGoldMoveSource = 0;
  CFrameMsgQueue m_frameMsgs;
  DWORD m_dwServerTime = 0;
  DWORD m_dwServerTimeTick = 0;
  bool m_bAutoUse = false;
  bool m_bMarblePending = false;
  int m_nHoodleValue = 0;
  int m_nHoodleCount = 0;
  int m_nLastHoodleType = 0;
  DWORD m_timedStatusEnd[kTimedStatuses] = {};
  std::string m_strTipText;
  std::string m_strHoverName;
  int m_nGlowPhase = 0;
  DWORD m_resultSlots[kResultSlots] = {};
  CountDown m_countDown;
  PetSaleEntry m_petSale[kPetSaleEntries] = {};
  std::size_t m_nPetSaleCount = 0;
  std::string m_strVendorName;
  std::string m_strUid;
  DWORD m_uidValues[2] = {};
  MenuTarget m_menuTarget;
};
