// The window commands of the feature windows (NPCs, trade, shops, items and pets; teams,
// clubs, lovers and mail; arenas, events, boards and sign-in dialogs) on the vocabulary of
// the fixed-window commands. Plain rows are tables; rows with more than the vocabulary have
// a handler. Windows whose class is not part of the program are skipped with a note on the
// debugger output.
#pragma once

#include <span>

#include "core/Hook.h"
#include "mainwnd/FixedWndCommand.h"
#include "platform/Types.h"

class CControl;
class CMainWnd;

// What the rows ask of the subsystems above the root window.
struct FeatureWndServicesTable {
  Hook<DWORD()> currentNpcId{"feature.currentNpcId"};  // the NPC the player talks to
  Hook<void()> clearTalkTarget{"feature.clearTalkTarget"};
  // The arena score block: score data present; the player told that there is none.
  Hook<bool()> pkScoreReady{"feature.pkScoreReady"};
  Hook<bool()> pkScoreAsked{"feature.pkScoreAsked"};
  Hook<void()> setPkScoreAsked{"feature.setPkScoreAsked"};
};
FeatureWndServicesTable& FeatureWndServices();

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

  // The tables, one per group of windows.
  static std::span<const Row> TradeRows();
  static std::span<const Row> SocialRows();
  static std::span<const Row> ArenaRows();

 private:
  CControl** Slot(const char* className);
  bool IsOpen(const char* className);
  void Close(const char* className);
  CControl* Open(const char* className, bool focus, int page = 0);
  // A window of a class built with one creation parameter, in the slot of `slotName`.
  CControl* OpenWithParam(const char* slotName, const char* className, std::uintptr_t param, bool focus);
  void Send(int id, WPARAM wParam, LPARAM lParam);

  // Rows with more than the vocabulary.
  void NpcDialogue(WPARAM wParam, LPARAM lParam);
  void PlayerTrade(WPARAM wParam, LPARAM lParam);
  void Market(WPARAM wParam, LPARAM lParam);
  void AutoComposite(WPARAM wParam, LPARAM lParam);
  void AutoCompositeConfig(WPARAM wParam, LPARAM lParam);
  void ItemMall(WPARAM wParam, LPARAM lParam);
  // An open player trade ends (776 (0, 0) and the trade's end request).
  void EndPlayerTrade();
  void TeamWindow(WPARAM wParam, LPARAM lParam);
  void DrifterRecv(WPARAM wParam, LPARAM lParam);
  void MakeAWish(WPARAM wParam, LPARAM lParam);
  void ClosedOnlyOpens(const char* className, WPARAM wParam);
  void SingleArena(WPARAM wParam, LPARAM lParam);
  void PkScore(WPARAM wParam, LPARAM lParam);
  void PuppetEffect(WPARAM wParam, LPARAM lParam);
  void ElfWindow(WPARAM wParam, LPARAM lParam);
  void ArenaWindow(WPARAM wParam, LPARAM lParam);

  CMainWnd& m_root;
};
