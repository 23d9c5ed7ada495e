// The NPC finder (on-demand window 4446): the NPCs of a map chosen from the NPC list, ten rows
// at a time with their job and tile, narrowed by a name fragment; the find button walks the
// character to the selected NPC, only on the map the character is on.
#pragma once

#include <string>
#include <vector>

#include "gamedata/NpcListMgr.h"
#include "ui/TableDrawer.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CChoiceEdit;

class CNpcListWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CNpcListWnd);
  DECLARE_WINDOWS_STATE();
  DECLARE_AUTO_HELP_FLAG()

 public:
  static constexpr int kId = 4446;
  static constexpr int kRows = 10;
  static constexpr int kSkin = 345;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void InitNpcMap();
  void InitMap();
  void GetNpc();
  void OnPopMap();
  void OnSetMap(int index);
  void OnSearch();
  void OnFindSoon();
  void ScrollMove();

  const std::vector<CMapNode>& GetMaps() const { return m_maps; }
  const std::vector<CNpcNode>& GetNpcs() const { return m_npcs; }
  WORD GetChosenMap() const { return m_wChosenMap; }
  WORD GetCurrentMap() const { return m_wCurrentMap; }
  int GetTop() const { return m_nTop; }
  int GetSelectedRow() const { return m_nSelRow; }
  int GetHoverRow() const { return m_nHoverRow; }
  int GetEmptyState() const { return m_nEmptyState; }
  CTableDrawer& GetTable() { return m_table; }
  CCtrlEdit* GetSearchEdit() const { return m_pSearch; }
  CChoiceEdit* GetMapChooser() const { return m_pMapChooser; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  CCtrlButtonS* GetFindButton() const { return m_pFind; }
  CCtrlButtonS* GetSearchButton() const { return m_pSearchButton; }
  CCtrlButtonS* GetMapButton() const { return m_pMapButton; }

 private:
  // Rows shown from the top.
  int ShownRows() const;
  void ShowList(int count);
  void DrawRows();

  CCtrlEdit* m_pSearch = nullptr;
  CChoiceEdit* m_pMapChooser = nullptr;
  CCtrlButtonS* m_pMapButton = nullptr;
  CCtrlButtonS* m_pSearchButton = nullptr;
  CCtrlButtonS* m_pFind = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CTableDrawer m_table;
  std::vector<CMapNode> m_maps;
  std::vector<CNpcNode> m_npcs;
  WORD m_wChosenMap = 0;
  WORD m_wCurrentMap = 0;
  int m_nEmptyState = 0;
  int m_nTop = 0;
  int m_nSelRow = -1;
  int m_nSelColumn = -1;
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
};
