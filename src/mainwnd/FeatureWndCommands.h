// The window commands of the feature windows (NPCs, trade, shops, items and pets; teams,
// clubs, lovers and mail; arenas, events, boards and sign-in dialogs) on the vocabulary of
// the fixed-window commands. Plain rows are tables; rows with more than the vocabulary have
// a handler. Windows whose class is not part of the program are skipped with a note on the
// debugger output; the calls a row makes on its window's own class go through the hooks of
// FeatureWndCalls, which the class's subsystem fills.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/Hook.h"
#include "mainwnd/FixedWndCommand.h"
#include "platform/Types.h"

class CControl;
class CMainWnd;

// What the rows ask of the subsystems above the root window.
struct FeatureWndServicesTable {
  // The entry of the first team-room record at the index: false without a record or entry.
  Hook<bool(std::size_t index, std::string* text)> teamRoomEntry{"feature.teamRoomEntry"};
};
FeatureWndServicesTable& FeatureWndServices();

// The two creation values of a window built with a word and a long; passed by pointer as the
// creation parameter, valid while the constructor runs.
struct WndParamPair {
  WPARAM wParam;
  LPARAM lParam;
};

// The calls the rows make on the windows of other subsystems, named by their class and
// operation. Each gets the window the root holds.
struct FeatureWndCallsTable {
  // NPCs, trade and pets.
  Hook<void(CControl*)> npcReset{"CNpcWndQ::Reset"};
  Hook<void(CControl*)> npc2Reset{"CNpcWndQ2::Reset"};
  // The quest log awaits an answer younger than ten seconds and keeps open.
  Hook<bool(CControl*)> missionBusy{"CMissionWndQ::IsBusy"};
  Hook<void(CControl*)> tradeStarted{"CTradeWndQ::SetStarted"};
  Hook<bool(int skill)> petCasting{"CPetMonitorWnd::IsCasting"};
  // The pet service window of the word's kind, made for the root; null for an unknown kind.
  Hook<CControl*(CControl* root, WPARAM wParam, LPARAM lParam)> createPetMiscWnd{"CPetMiscWndQ::CreatePetMiscWnd"};
  Hook<void(CControl*)> returnItem{"CQueryResourceSendWnd::ReturnItem"};
  Hook<void(CControl*, LPARAM)> setQueryParam{"CQueryResourceSendWnd::SetParam"};
  Hook<void(CControl*)> petRunUpdate{"CPetRunWnd::Update"};
  Hook<void(CControl*, LPARAM)> setAppendItem{"CMailInfoWndQ::SetAppendItem"};
  Hook<void(CControl*)> sendPackInfo{"CSafePackWnd::SendPackInfo"};
  Hook<void(CControl*)> clothesUpdate{"CClothesWnd::Update"};
  Hook<void(CControl*, const char* data, std::size_t length)> jumpAssignData{"CJumpItemWnd::AssignData"};
  Hook<void(CControl*, LPARAM)> jumpSetTarget{"CJumpItemWnd::SetTarget"};
  // Clubs, lovers and mail.
  Hook<CControl*(int kind)> createActivityWnd{"CActivityWndQ::CreateActivityWnd"};
  Hook<int(CControl*)> activityKind{"CActivityWndQ::GetKind"};
  Hook<CControl*(int kind)> createLoveWnd{"CLoverWnd::CreateLoveWnd"};
  Hook<int(CControl*)> loveKind{"CLoverWnd::GetKind"};
  Hook<void(CControl*, const char* text, int low, int high, DWORD value)> markSetWndData{"CMarkWnd::SetWndData"};
  Hook<void(CControl*, WPARAM, LPARAM)> editPopSetTipText{"CEditPopWnd::SetTipText"};
  Hook<void(CControl*, WPARAM)> lookForMasterSetType{"CLookForMasterWnd::SetType"};
  // Arenas, events, boards and sign-in dialogs.
  Hook<void(CControl*, WPARAM, LPARAM)> registerSetContent{"CRegisterSuccess::SetContent"};
  Hook<CControl*(int kind)> createBulletinWnd{"CActivityBulletinMgr::CreateWnd"};
  Hook<void(CControl*)> arenaRefresh{"arena window refresh"};
  Hook<void(CControl*, int mode)> groupArenaSetMode{"CGroupArenaWndS::SetMode"};
  Hook<void(CControl*, bool flag)> pkSkillSetFlag{"CPKSkillStudyNPCWndS::SetFlag"};
  Hook<void(CControl*)> xmasUpdate{"CXmasBlessWnd::Update"};
  Hook<void(CControl*)> pkBoardClearMgrData{"CPkBoardWnd::ClearMgrData"};
  Hook<void(CControl*, int)> pkBoardUpdate{"CPkBoardWnd::Update"};
  Hook<void(CControl*, int index, WPARAM data)> buouSetData{"CBUOUIntroduceWnd::SetData"};
  Hook<void(CControl*, LPARAM)> puppetSetMode{"CPuppetEffectWnd::SetMode"};
  Hook<void(CControl*, LPARAM)> loveAdSetBoardInfo{"CLoveAdWnd::SetBoardInfo"};
  Hook<void(CControl*, const char*)> boardSetTitleText{"CMessageBoard::SetTitleText"};
  Hook<void(CControl*, const char*)> boardSetContentText{"CMessageBoard::SetContentText"};
  // The token window's digit count, program-wide: set before the window is made, which makes
  // one box per digit.
  Hook<void(int count)> kelvoSetDigitCount{"CKelvoWnd::SetDigitCount"};
  // The token window's challenge: the digit positions it asks for. False when the window has
  // no usable digit boxes (none, or more than it holds), so that it cannot take an answer.
  Hook<bool(CControl*, const std::string& challenge)> kelvoSetChallenge{"CKelvoWnd::SetDigitalPos"};
};
FeatureWndCallsTable& FeatureWndCalls();

// Asks the server again for the current pet's pact dates (request 874), first hiding the pet's
// append window (command 924 with 0) until the answer shows it with the new pet's data.
void AskPetPactDates();

class CFeatureWndCommands {
 public:
  using Handler = void (CFeatureWndCommands::*)(WPARAM wParam, LPARAM lParam);
  // A row: the plain ones name a shape, the others a handler.
  struct Row {
    int id;
    WndStage stage;
    const char* className;
    WndShape shape;
    Handler handler = nullptr;
    int createPage = 0;
    CControl* CMainWnd::*member = nullptr;  // a window the root's routing reads; else a slot by class
  };

  explicit CFeatureWndCommands(CMainWnd& root) : m_root(root) {}
  // False for an id that no feature row names.
  bool Run(int id, WPARAM wParam, LPARAM lParam);

  // The mail window's class: an item row and the social rows both work on it.
  static constexpr const char* kMail = "CMailInfoWndQ";

  // The tables, one per group of windows.
  static std::span<const Row> TradeRows();
  static std::span<const Row> ItemRows();
  static std::span<const Row> SocialRows();
  static std::span<const Row> ArenaRows();

 private:
  // How a window is made: its creation parameter, how it opens (its layer and whether it takes
  // the focus), the page of Create(root, page) and whether it enters the stage window list.
  struct Make {
    std::uintptr_t param = 0;
    WndOpening opening = wndopening::kFocused;
    int page = 0;
    bool enter = true;
  };
  // The word -1 of a command.
  static constexpr WPARAM kWordMinusOne = static_cast<WPARAM>(-1);

  CControl** Slot(const char* className);
  bool IsOpen(const char* className);
  void Close(const char* className);
  CControl* Open(const char* className, WndOpening opening, int page = 0);
  // A window of a class built with its creation parameter into a member that is empty.
  CControl* OpenIn(CControl** member, const char* className, const Make& make);
  CControl* OpenWithParam(const char* slotName, const char* className, std::uintptr_t param, bool focus);
  // A new window, constructed but not yet added; null (with a note) while its class is absent.
  static CControl* Construct(const char* className, std::uintptr_t param);
  // A constructed window held by the member and opened on the root as the opening says,
  // created on the page (the root's OpenMember). The window while the member holds it, else null.
  CControl* Place(CControl** member, CControl* window, WndOpening opening, int page = 0, bool enter = true);
  void Send(int id, WPARAM wParam, LPARAM lParam);
  // A plain operation of the vocabulary on the slot of a class.
  void Shape(const char* className, WndOp op, int id, WPARAM wParam, LPARAM lParam);
  // Close, reopen, toggle and open on the slot of a class whose windows are built with a
  // creation parameter; the other operations do nothing here.
  void ShapeWithParam(const char* className, WndOp op, const Make& make);
  // Tab targets: the window moves with its holder at its stored offset (the class state's
  // saved position); closing detaches it.
  static void SetOffset(CControl* window, int offsetX, int offsetY);
  static void Attach(CControl* holder, CControl* window, int offsetX, int offsetY);
  static void Detach(CControl* holder, CControl* window);

  // NPCs and trade (MainWndFeatureTrade.cpp).
  void NpcDialogue(WPARAM wParam, LPARAM lParam);
  void SecondNpcDialogue(WPARAM wParam, LPARAM lParam);
  void PlayerTrade(WPARAM wParam, LPARAM lParam);
  void NpcTradeByWord(WPARAM wParam, LPARAM lParam);
  void NpcTradeByLong(WPARAM wParam, LPARAM lParam);
  void NpcTrade(int id, WPARAM wParam, LPARAM lParam);
  void CloseNpcTrade();
  void PetSale(WPARAM wParam, LPARAM lParam);
  void Market(WPARAM wParam, LPARAM lParam);
  void MarketPop(WPARAM wParam, LPARAM lParam);
  void AutoComposite(WPARAM wParam, LPARAM lParam);
  void AutoCompositeConfig(WPARAM wParam, LPARAM lParam);
  void ItemMall(WPARAM wParam, LPARAM lParam);
  void WebMall(WPARAM wParam, LPARAM lParam);
  void ShopList(WPARAM wParam, LPARAM lParam);
  void ShopBill(WPARAM wParam, LPARAM lParam);
  void ShopSaleConfirm(WPARAM wParam, LPARAM lParam);
  void OpenThenForward(const char* className, int id, WPARAM wParam, LPARAM lParam);
  void ShopItem(WPARAM wParam, LPARAM lParam);
  // An open player trade ends (776 (0, 0) and the trade's end request).
  void EndPlayerTrade();
  // The window a trade opens beside it (the command id with the word), below the trade.
  void OpenCompanion(CControl* trade, int id, WPARAM wParam);
  // The bag that opened with a trade and the trade placed clear of each other.
  void PlaceBagBeside(CControl* trade);

  // Pets and item services (MainWndFeatureItems.cpp).
  void PetBagAndService(WPARAM wParam, LPARAM lParam);
  void PetWindow(WPARAM wParam, LPARAM lParam);
  void ClosePetBag();
  void ClosePetService();
  void StopPetCasting();
  void PetSkills(WPARAM wParam, LPARAM lParam);
  void PetRace(WPARAM wParam, LPARAM lParam);
  void PetAppendShown(WPARAM wParam, LPARAM lParam);
  void QueryAndAnswer(WPARAM wParam, LPARAM lParam);
  void ItemServiceKind1(WPARAM wParam, LPARAM lParam);
  void ItemServiceKind2(WPARAM wParam, LPARAM lParam);
  void ItemServiceKind3(WPARAM wParam, LPARAM lParam);
  void ItemServiceKind4(WPARAM wParam, LPARAM lParam);
  void ItemServiceCart(WPARAM wParam, LPARAM lParam);
  void ItemService(int kind, WndOp op, LPARAM lParam);
  void CloseItemService(int kind);
  void CloseOtherItemServices(int kind);
  void MailWindow(WPARAM wParam, LPARAM lParam);
  void SafeBox(WPARAM wParam, LPARAM lParam);
  void SafeBoxSubmit(WPARAM wParam, LPARAM lParam);
  void Clothes(WPARAM wParam, LPARAM lParam);
  void ItemJump(WPARAM wParam, LPARAM lParam);
  void ItemProperties(WPARAM wParam, LPARAM lParam);

  // Teams, clubs, lovers and mail (MainWndFeatureSocial.cpp).
  void TeamWindow(WPARAM wParam, LPARAM lParam);
  void GuildCreate(WPARAM wParam, LPARAM lParam);
  void ClubPages(WPARAM wParam, LPARAM lParam);
  void NameCard(WPARAM wParam, LPARAM lParam);
  void EggMailActivity(WPARAM wParam, LPARAM lParam);
  void LoveWindow(WPARAM wParam, LPARAM lParam);
  void SecondLoveWindow(WPARAM wParam, LPARAM lParam);
  // Replaces the love window of the slot by one of the kind, at its place; false when the
  // factory knows no such kind (the old window stays).
  bool ReplaceLoveWnd(const char* slotName, int kind);
  CControl* OpenLoveWnd(const char* slotName, int kind);
  void DrifterSend(WPARAM wParam, LPARAM lParam);
  void DrifterRecv(WPARAM wParam, LPARAM lParam);
  void MakeAWish(WPARAM wParam, LPARAM lParam);
  void ClosedOnlyOpens(const char* className, WPARAM wParam);
  void MarkWindow(WPARAM wParam, LPARAM lParam);
  void EditPop(WPARAM wParam, LPARAM lParam);
  void MasterSearch(WPARAM wParam, LPARAM lParam);
  void PlayerSelection(WPARAM wParam, LPARAM lParam);
  void WeddingList(WPARAM wParam, LPARAM lParam);
  void TeamMembers(WPARAM wParam, LPARAM lParam);

  // Arenas, events, boards and sign-in dialogs (MainWndFeatureArena.cpp).
  void RegisterSuccess(WPARAM wParam, LPARAM lParam);
  void BulletinWindows(WPARAM wParam, LPARAM lParam);
  void SingleArena(WPARAM wParam, LPARAM lParam);
  void GroupArena(WPARAM wParam, LPARAM lParam);
  void ArenaWindow(WPARAM wParam, LPARAM lParam);
  void SpectatorList(WPARAM wParam, LPARAM lParam);
  void PkSkillTeacher(WPARAM wParam, LPARAM lParam);
  void XmasBless(WPARAM wParam, LPARAM lParam);
  void PkScore(WPARAM wParam, LPARAM lParam);
  void PkBoard(WPARAM wParam, LPARAM lParam);
  void PuppetIntroduction(WPARAM wParam, LPARAM lParam);
  void PuppetEffect(WPARAM wParam, LPARAM lParam);
  void LoveAdvert(WPARAM wParam, LPARAM lParam);
  void MessageBoard(WPARAM wParam, LPARAM lParam);
  void ElfWindow(WPARAM wParam, LPARAM lParam);
  void TokenEntry(WPARAM wParam, LPARAM lParam);

  CMainWnd& m_root;
};
