// The puppet-army event's windows. The effect window (895) plays a full-width strip for a
// phase of the event; the score window (894) counts seven values up and grades them; the
// cartoon (893) plays one of thirty illustrated scenes with speech, voices and music. While
// the effect window or the cartoon is open the world behind it is darkened.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "ui/WindowS.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;

// Pushes the darkened brightness for the life of a window.
class CDarkenedWorld {
 public:
  CDarkenedWorld() = default;
  ~CDarkenedWorld();
  void Push();
  CDarkenedWorld(const CDarkenedWorld&) = delete;
  CDarkenedWorld& operator=(const CDarkenedWorld&) = delete;
  // The window itself is drawn at full brightness, the world after it dark again.
  static void Lit();
  static void Dark();

 private:
  bool m_bPushed = false;
};

class CPuppetEffectWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPuppetEffectWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 895;
  explicit CPuppetEffectWnd(DWORD duration = 500);
  ~CPuppetEffectWnd() override;
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t duration);

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;
  // Phases 0 (strip) and 1 (bars); other values are refused.
  void SetPhase(int phase);
  int GetPhase() const { return m_nPhase; }
  DWORD GetDuration() const { return m_dwDuration; }
  // The strip's source left edge after `elapsed` of `duration` for a strip `width` wide.
  static int StripOffset(DWORD elapsed, DWORD duration, int width);

 private:
  DWORD m_dwDuration;
  DWORD m_dwStart;
  int m_nPhase = 0;
  ITexture* m_pFrame = nullptr;
  ITexture* m_pStrip = nullptr;
  bool m_bClosing = false;
  CDarkenedWorld m_dark;
};

class CPuppetScoreWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPuppetScoreWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 894;
  static constexpr int kItems = 7;
  static constexpr std::size_t kBodyBytes = 28;

  struct Grade {
    const char* letter;  // null: no grade
    int texture;
  };
  // The points of item i for its value (item 4 is a time in seconds).
  static int Points(int item, std::int32_t value);
  static Grade GradeOf(int points);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  void SetClientRank();
  std::int32_t GetValue(int i) const { return m_values[i]; }
  std::int32_t GetShown(int i) const { return m_shown[i]; }
  std::int32_t GetStep(int i) const { return m_steps[i]; }
  const Grade& GetGrade(int i) const { return m_grades[i]; }

 private:
  std::int32_t m_values[kItems] = {};
  std::int32_t m_shown[kItems] = {};
  std::int32_t m_steps[kItems] = {};
  Grade m_grades[kItems] = {};
};

#pragma pack(push, 1)
struct BuouSceneRecord {
  BYTE scene;
  BYTE startState;  // 10 speech first, 20 pictures at once
  BYTE clickMode;   // 0 right click closes, 1 clicks do nothing, 2 right click turns the page
  BYTE frameCount;
  WORD firstTexture;
  WORD variant;
  std::int16_t offsetY;
  WORD reserved;
  WORD frameEnds[16];
};
#pragma pack(pop)
static_assert(sizeof(BuouSceneRecord) == 44, "a cartoon scene record is 44 bytes");

class CBUOUIntroduceWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CBUOUIntroduceWnd);

 public:
  static constexpr int kCmd = 893;
  static constexpr int kScenes = 30;
  enum State : int { kSpeech = 10, kPictures = 20, kClosing = 30 };
  // The value of the last message 809, which scene 13 reads.
  static int s_nLastValue;

  CBUOUIntroduceWnd();
  ~CBUOUIntroduceWnd() override;

  void SetScene(int scene);
  void SetLock(int flag);
  void OnCreate() override;
  bool OnKeyDown(int high, WPARAM key) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  void Draw() override;

  int GetScene() const { return m_nScene; }
  int GetState() const { return m_nState; }
  int GetFrame() const { return m_nFrame; }
  bool IsLocked() const { return m_bLock; }
  bool IsHeld() const { return m_bHold; }
  // The text lines of page `page` of the furnishing tutorial with its footer.
  static std::pair<std::string, std::string> TutorialLines(int page, bool locked);

 private:
  void OnChangeFrame(int frame);
  void Close();
  void StopMusic();
  void DrawPanel(const char* first, const char* second);
  void DrawPictures(DWORD t);
  void DrawFarewell();
  void NextAfterLastFrame();
  int PictureOf(int frame) const;

  int m_nScene = 1;
  BuouSceneRecord m_record{};
  bool m_bLock = false;
  int m_nFrame = 0;
  int m_nStep = 1;
  DWORD m_dwFrameStart = 0;
  DWORD m_dwNow = 0;
  int m_nState = kSpeech;
  bool m_bHold = false;
  int m_nSparkle = 0;
  bool m_bSkipHint = false;
  bool m_bClosing = false;
  CFrameAnim m_farewell;
  CDarkenedWorld m_dark;
};
