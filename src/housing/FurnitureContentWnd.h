// The catalogue's contents (4366): a paged list of the book's folders, series, help topics and
// fixed entries on the left; on the right, by mode, the picked series' picture (zoomable and
// draggable once the player holds enough cards of it) with its description, a help text, the
// identification of spirit bookmarks, or the crafting introduction with the crafting frame.
// Also the small bookmark identification window (4372).
#pragma once

#include <cstdint>
#include <vector>

#include "housing/FurnitureBaseWnd.h"

class CCtrlGoodIcon;

class CFurnitureContentWnd : public CFurnitureBaseWnd {
  DECLARE_TAGCLASS(CFurnitureContentWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4366;
  // The colour of the contents list's links to the crafting page and to more of the book.
  static constexpr DWORD kPurple = 0xFFD900EC;
  static constexpr int kRowsPerPage = 15;
  enum Mode : int { kModeSeries = 0, kModeHelp = 2, kModeCard = 3, kModeCompose = 4 };
  // Window command types.
  enum Command : int { kRedraw = 10, kPickSeries = 11, kGoCompose = 12, kCardPage = 13, kHelpPage = 14, kComposePage = 15 };
  static constexpr RECT kPictureArea{282, 40, 282 + 233, 40 + 193};
  static constexpr int kBookmarkIndex = 2626;
  static constexpr int kGuideBookmarkIndex = 2805;
  static constexpr int kIdentifyRequest = 24;

  struct ContentRow {
    int32_t kind = 0;
    int32_t folder = -1;
    int32_t index = -1;
    bool operator==(const ContentRow&) const = default;
  };

  // The mode the next contents window opens in (3 unless a caller asks for another; every new
  // window puts it back to 3).
  static void SetNextMode(int mode) { NextMode() = mode; }

  CFurnitureContentWnd();
  ~CFurnitureContentWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void InitPage();
  void OnUpdatePage();
  void OnSeriesPick(int seriesId);
  void UpdateZoomState();
  void OnCard();

  int GetMode() const { return m_nMode; }
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetPickedId() const { return m_nPickedId; }
  int GetPickedFolder() const { return m_nPickedFolder; }
  int GetPickedSeries() const { return m_nPickedSeries; }
  bool IsViewable() const { return m_byViewable != 0; }
  bool IsZoomed() const { return m_bZoom; }
  POINT GetPan() const { return m_pan; }
  const std::vector<ContentRow>& GetRows() const { return m_rows; }
  CCtrlButtonS* GetNext() const { return m_pNext; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetZoom() const { return m_pZoom; }
  CCtrlButtonS* GetIdentify() const { return m_pIdentify; }
  CCtrlButtonS* GetGoCompose() const { return m_pGoCompose; }
  CCtrlGoodIcon* GetCardSlot() const { return m_pCardSlot; }

 private:
  static int& NextMode();
  void SetMode(int mode);
  // The size of the picked series' picture (0, 0 without one).
  SIZE PictureSize() const;
  int PickedPicture() const;
  void DrawSeriesPage();
  void PutBookmarkForPlayer();

  int m_nPickedId = 0;
  int m_nPickedFolder = -1;
  int m_nPickedSeries = -1;
  int m_nFirstSeriesId = -1;
  std::vector<ContentRow> m_rows;
  int m_nPage = 0;
  int m_nPageCount = 0;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  DWORD m_dwPickTick = 0;
  bool m_bZoom = false;
  bool m_bDragging = false;
  POINT m_last{0, 0};
  POINT m_pan{0, 0};
  SIZE m_view{233, 193};
  CCtrlButtonS* m_pZoom = nullptr;
  CCtrlGoodIcon* m_pCardSlot = nullptr;
  CCtrlButtonS* m_pIdentify = nullptr;
  int m_nMode = kModeCard;
  CCtrlButtonS* m_pGoCompose = nullptr;
  int m_nHelpPos = -1;
  BYTE m_byViewable = 0;
};

class CFurnitureCardWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CFurnitureCardWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4372;
  static constexpr int kBackToContents = 6;

  ~CFurnitureCardWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void BindCard();

  CCtrlButtonS* GetIdentify() const { return m_pIdentify; }
  CCtrlGoodIcon* GetCardSlot() const { return m_pCardSlot; }

 private:
  CCtrlGoodIcon* m_pCardSlot = nullptr;
  CCtrlButtonS* m_pIdentify = nullptr;
};
