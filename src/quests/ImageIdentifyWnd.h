// The server's picture test "考眼力" (root command 849, event 3081): a picture of 3 × 3 cells
// and a question; the player marks exactly three cells and sends them (request 1301). A wrong
// answer brings a new picture and the attempts left, success a notice, progress a bar.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/Types.h"
#include "render/Texture.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

// The picture and question of message 1302 (sub-codes 1 and 2).
class CImageIdentifyData {
 public:
  // The question block: a u32 length and 128 bytes of text; the picture follows it.
  static constexpr std::size_t kQuestionBlock = 132;
  static constexpr std::size_t kQuestionBytes = 128;

  // Takes the body of a 1302 message (after the 12-byte header); a body shorter than the
  // question block counts its missing bytes as zero and carries no picture.
  void Init(DWORD pictureSize, const BYTE* body, std::size_t length);
  void Clear();
  const std::string& GetTitle() const { return m_strQuestion; }
  ITexture* GetPicture() const { return m_pPicture.get(); }

 private:
  DWORD m_dwPictureSize = 0;
  std::string m_strQuestion;
  std::unique_ptr<ITexture> m_pPicture;
};

class CImageIdentifyWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CImageIdentifyWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kEvent = 3081;
  static constexpr int kCells = 9;

  struct Cell {
    bool marked = false;
    RECT rect{};
  };

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The cell under a window point (the mouse when x or y is negative), else -1.
  int HitTestCell(int x, int y) const;
  // The marked cells, lowest first, one per byte; false unless exactly three are marked.
  bool Answer(DWORD& answer) const;

  const std::array<Cell, kCells>& GetCells() const { return m_cells; }
  const CImageIdentifyData& GetData() const { return m_data; }
  int GetProgress() const { return m_nProgress; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetClearButton() const { return m_pClear; }

 private:
  void OnServerMessage(const char* message, int length);
  void ShowPicture(const char* message, int length);
  void DrawCellFill(const RECT& rect, DWORD colour);

  CCtrlMultiEdit* m_pQuestion = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pClear = nullptr;
  CImageIdentifyData m_data;
  std::array<Cell, kCells> m_cells{};
  int m_nPressedCell = -1;
  int m_nProgress = 0;
};
