// The chat's picker with four pages: chat icons, emotions (character animations with Ctrl+digit
// keys), timed emoticons with their time left, and emote commands with a preview of the
// sentence the command makes. A pick goes to the bottom panel's chat input through the root
// window; the picker never sends anything to the server.
#pragma once

#include <memory>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextPane;

class CFaceWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CFaceWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  enum Page : int { kIcons = 0, kEmotions = 1, kEmoticons = 2, kEmotes = 3 };
  static constexpr int kPages = 4;
  static constexpr int kIconCount = 156;
  static constexpr int kEmotionCount = 27;
  static constexpr int kEmoticonCount = 23;
  static constexpr int kEmoteCommands = 23;
  enum Command : int {
    kCmdBindKey = 1299,
    kCmdPreview = 3105,
    kCmdClose = 812,
    kCmdIconCode = 2053,
    kCmdIconPage = 2054,
    kCmdEmote = 2057,
    kCmdEmoticon = 2058,
  };
  static const char* const kEmoticonNames[kEmoticonCount];

  CFaceWndQ();
  ~CFaceWndQ() override;

  void OnCreate() override;
  void SwitchToPage(int page) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  void OnClickCloseButton() override;

  // The code of icon cell i (0-155): every code 1-156 once.
  static int IconCode(int cell);
  // The grid cell under a window point on pages 0 and 1, or -1.
  int GridHit(int x, int y) const;
  // The emoticon or emote under a window point on pages 2 and 3, or -1.
  int EmoticonHit(int x, int y) const;
  int EmoteHit(int x, int y) const;
  // The time-left text of a timed emoticon.
  static std::string TimeLeftText(long long seconds);
  void BindKey(int emotion, int item);
  void SetPreviewText(const char* text);
  std::string GetPreviewText() const;

  int GetSubPage() const { return m_nSubPage; }
  int GetFirstIndex() const { return m_nFirstIndex; }
  int GetLastEmote() const { return m_nLastEmote; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 private:
  struct PageLayout {
    int gridX, gridY, cellWidth, cellHeight, pitchX, pitchY, columns, rows, count;
  };
  static PageLayout Layout(int page);
  bool EmotionAllowed(int emotion) const;
  void DrawIcons();
  void DrawEmotions();
  void DrawEmoticons();
  void DrawEmotes();

  PageLayout m_layout{};
  int m_nFirstIndex = 0;
  int m_nSubPage = 0;
  int m_nHovered = -1;
  int m_nLastEmote = -1;
  std::string m_strPreview;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  std::unique_ptr<CRichTextPane> m_pPreview;
};
