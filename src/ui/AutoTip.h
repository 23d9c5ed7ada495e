// The notification box: a framed panel in the middle of the screen that shows one short
// multi-line notice at a time, disappears by itself after its life in frames (the countdown
// stops while the pointer rests on it), can be clicked away and queues up to ten notices.
// The server sends notices as a tip buffer; game code builds the same buffer with
// PushTipHead and PushTipSeg:
//
//   offset 0: life in frames (4 bytes), 4: segment count (2), 6: flags (1, bit 0 = OK button),
//   then the segments: colour (4, ARGB), font number (2), alignment (1), GBK text ending with
//   a zero byte. All values are little-endian.
//
// The box is one global object outside the control tree: the main window makes itself the
// box's parent, offers it every input event first while it is shown, and draws it.
#pragma once

#include <deque>
#include <list>
#include <string>
#include <vector>

#include "ui/ControlContainer.h"

class CCtrlButtonS;

struct AutoTipLine {
  std::string text;
  DWORD colour = 0xFFFFFFFF;
  WORD font = 1;  // 2 = large font
  BYTE alignment = 0;  // 0 left, 1 centred, 2 right; 3 and more drawn centred
};

struct AutoTipEntry {
  std::list<AutoTipLine> lines;
  DWORD life = 0;  // frames
  BYTE flags = 0;  // bit 0: show the OK button
};

// Reads one tip buffer of `length` bytes. False, with `entry` unusable, when the buffer is
// shorter than its head or ends before its announced segments. A segment text of more than
// kMaxSegmentText bytes is cut at a character boundary; lines longer than kMaxLineBytes are
// split without splitting a character.
constexpr std::size_t kMaxSegmentText = 1023;
constexpr std::size_t kMaxLineBytes = 50;
bool ParseTipBuffer(const void* buffer, std::size_t length, AutoTipEntry& entry);

class CAutoTip : public CControlContainer {
 public:
  static constexpr std::size_t kMaxTips = 10;
  static constexpr DWORD kSystemTipLife = 150;

  CAutoTip();

  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool SetFocus() override { return true; }
  bool OnClick(int index) override;
  bool OnRightButtonUp(int x, int y) override;
  void Draw() override;
  void DestroyChildren() override;

  // The main window makes itself the box's parent (the box is not one of its children).
  void Init(CControl* parent);
  // The main window is going: the notices and the box's own controls go with it, and the box
  // forgets its parent until the next Init.
  void Release();
  static void PushTipHead(std::vector<BYTE>& buffer, DWORD life, WORD segments, BYTE flags);
  static void PushTipSeg(std::vector<BYTE>& buffer, const char* text, DWORD colour, BYTE alignment, WORD font);
  bool AddTip(const void* buffer, std::size_t length);
  void AddSystemTip(const char* text);
  void RemoveFirst();
  void RemoveAll();
  void OnTipChanged();

  const std::deque<AutoTipEntry>& GetTips() const { return m_tips; }
  CCtrlButtonS* GetOkButton() const { return m_pOkButton; }

 private:
  bool PointInBox(WPARAM first) const;

  std::deque<AutoTipEntry> m_tips;
  CCtrlButtonS* m_pOkButton = nullptr;
};

// The notification box of the process.
extern CAutoTip g_AutoTip;
