// The chat input line of the main panel: a single-line edit with a history of the last 50 sent
// lines (Shift+Up, Shift+Down), item links that move and delete as one unit, an icon entry mode
// in which letters and digits type emoticon codes, a hold on the focus while the player chats
// (released after 30 seconds without a key), and the translation of the line into chat mark-up
// with each item link carried as its compressed, armoured record.
//
// Every byte of the text has a link marker: 0 for plain text, k for a byte of link k (links[k-1]).
#pragma once

#include <string>
#include <vector>

#include "ui/HistoryEdit.h"

class CGoodRecord;

struct ChatLinkItem {
  DWORD itemId = 0;
  BYTE nameColor = 0;
  int packKind = 0;
};

class CPanelEdit : public CHistoryEdit {
  DECLARE_TAGCLASS(CPanelEdit);

 public:
  static constexpr DWORD kIdleMs = 30000;
  // Commands to the root window: the private-chat name list (first parameter 1 opens it, 0
  // closes it) and the current text after every key release.
  static constexpr int kCmdPrivateNameList = 833;
  static constexpr int kCmdInputText = 3105;
  static constexpr int kPrivateChannel = 3;

  CPanelEdit();
  ~CPanelEdit() override;

  void OnCreate() override;
  bool SetFocus() override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  bool OnKeyDown(int high, WPARAM first) override;
  bool OnKeyUp(int high, WPARAM first) override;
  bool OnChar(DWORD character) override;
  void Draw() override;
  void SetText(const char* text) override;
  void OnCopy() override;
  void OnEscape() override;
  void OnEntry() override;
  void OnLeft() override;
  void OnRight() override;
  bool HasFocus() const override { return m_bActive != 0; }
  void ClearText() override;
  void InsertChar(BYTE byte) override;
  void InsertStr(const char* text) override;
  int DelStr(bool backward) override;
  int GetMousePos(int x, int y, int& pixel) const override { return GetPosCursor(x, y, pixel); }

  // Inserts an item link at the caret; a line holds one link at most.
  void PushItem(const CGoodRecord* record, int packKind);
  // The line as chat mark-up, in a buffer shared by all panel edits (valid until the next call);
  // its length goes to *length. With plain set no item data is written.
  const char* TranslateToTaggedText(int* length, bool plain);
  // Inserts a code of the chat mark-up (an emoticon "#" and its number) at the cursor: it is
  // sent as a code, while a '#' the player types is sent as text.
  void InsertCode(const char* code);
  void SetIconMode(bool on) { m_nIconMode = on ? 1 : 0; }
  void Deactivate();
  int GetPosCursor(int x, int y, int& pixel) const;

  const std::vector<BYTE>& GetMarkers() const { return m_markers; }
  const std::vector<ChatLinkItem>& GetLinks() const { return m_links; }

 private:
  void SendToRoot(int code, WPARAM first, LPARAM second);
  void Touch();
  bool HasLink() const;
  void EraseMarkers(int from, int count);
  // Appends the item data that opens link k (nothing when the item cannot be found).
  void AppendLinkData(std::string& out, BYTE link) const;

  BYTE m_bActive = 0;
  DWORD m_dwLastActivity = 0;
  int m_nIconMode = 0;
  int m_nHalfPending = 0;
  // Per byte of the line: 0 typed text, 1.. the item link of that number, kCodeMarker a code.
  static constexpr BYTE kCodeMarker = 0xFF;
  std::vector<BYTE> m_markers;
  std::vector<ChatLinkItem> m_links;
  BYTE m_byCurMarker = 0;
};
