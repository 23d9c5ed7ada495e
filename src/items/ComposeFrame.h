// The circular crafting panel of the furniture windows: eight item slots of the compose package
// on a circle around a centre picture. The owner asks it to send the compose request; the
// frame then shows the server's answer: a countdown in large digits with a highlight running
// round the slots while the work runs, a burst over the filled slots on success or failure,
// and a result text that fades out. The slots take items only while the frame is idle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/HsvColor.h"
#include "ui/ControlContainer.h"

class CCtrlGoodIcon;

class CComposeFrame : public CControlContainer {
  DECLARE_TAGCLASS(CComposeFrame);

 public:
  enum Mode : int { kIdle = 0, kWorking = 1, kSuccess = 2, kFailure = 3 };
  static constexpr int kSlots = 8;
  static constexpr int kCmdWorkStarted = 3842;
  static constexpr int kCmdResult = 3843;
  static constexpr int kCmdNoFit = 3844;
  static constexpr int kComposeRequest = 5;
  static constexpr int kCancelRequest = 4;
  static constexpr int kCancelOperation = 249;
  static constexpr int kCountdownPictures = 2700;
  static constexpr int kSuccessBurst = 2725;
  static constexpr int kFailureBurst = 2740;
  static constexpr int kDigitEffect = 3032;
  static constexpr DWORD kResultTime = 10000;
  static constexpr DWORD kBurstTime = 2000;

  CComposeFrame();
  ~CComposeFrame() override;

  void OnCreate() override;
  bool OnLeftButtonDown(int, int) override { return false; }
  bool OnLeftButtonUp(int, int) override { return false; }
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;

  // How the owner lays the frame out, set before the frame is created: the furniture windows
  // round the slots' offsets on the circle and show the compose type's title above the window
  // while the work runs; the pet's making windows floor the offsets and show no title.
  struct Layout {
    bool floorOffsets = false;
    bool typeTitle = true;
  };
  void SetLayout(const Layout& layout) { m_layout = layout; }
  void SetComposeType(int type) { m_nComposeType = type; }
  void SetComposeParam(int value) { m_nComposeParam = value; }
  CCtrlGoodIcon* GetSlotIcon(int index) const;
  // Sends the ids of the compose package's goods; answers how many were sent.
  int DoCompose();
  // Puts the goods back and tells the server the composing is off.
  void Clear();
  void SetMode(int mode, int seconds);
  // The slots take goods only while the frame is idle and, with `allowed` false (its window
  // folded), not at all.
  void EnableSlots(bool allowed);
  void SetResTip(const char* text, DWORD colour);

  int GetMode() const { return m_nMode; }
  // How much of the work's time has passed at `now`, 0 to 1; 0 while no work runs.
  float WorkDone(DWORD now) const;
  int GetLastSecond() const { return m_nLastSecond; }
  DWORD GetCountdownColour() const { return m_dwCountdownColour; }
  const std::string& GetResultText() const { return m_strResult; }
  DWORD GetResultColour() const { return m_dwResultColour; }
  // The result text's colour now: whole during the first half of its time, fading after it.
  DWORD ResultColourAt(DWORD now) const;
  // The owner window's frame picture, laid over the window while the frame works: each second
  // of the countdown it fades out until 0.3 of the second is left, and after a result it fades
  // from whole to nothing over the burst. Without one nothing is laid over.
  void SetFrameTexture(ITexture* texture) { m_pFrameTexture = texture; }
  // The owner's drawing at the circle's centre (a figure): drawn each frame over the slots,
  // and under the countdown's digits while the frame works.
  void SetCentreDrawing(std::function<void()> draw) { m_centreDrawing = std::move(draw); }
  // The alpha of that picture after `elapsed` ms of the current mode; -1 when it is not drawn.
  int FrameAlphaAt(DWORD elapsed) const;
  static int TitleTexture(int type);

 private:
  void DrawCountdown(DWORD elapsed);
  void DrawBurst(DWORD elapsed);
  void DrawDigits(int seconds, float part);
  void DrawFrameTexture(DWORD elapsed);
  void ClearSlotHighlights();

  CCtrlGoodIcon* m_slots[kSlots] = {};
  CCtrlGoodIcon* m_pPackIcon = nullptr;
  ITexture* m_pFrameTexture = nullptr;
  std::function<void()> m_centreDrawing;
  DWORD m_dwDuration = 0;
  DWORD m_dwStartTick = 0;
  int m_nMode = kIdle;
  int m_nLastSecond = 0;
  float m_fSecondLeft = 0.0f;  // the part of the shown second still to run
  DWORD m_dwCountdownColour = 0xFFFF0000;
  std::unique_ptr<CHsvColor> m_pColourWheel;
  DWORD m_dwResultTick = 0;
  std::string m_strResult;
  DWORD m_dwResultColour = 0;
  DWORD m_dwResultTime = kResultTime;
  int m_nCentreX = 0;
  int m_nCentreY = 0;
  int m_nComposeType = 0;
  int m_nComposeParam = 0;
  Layout m_layout;
};
