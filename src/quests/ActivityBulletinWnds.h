// The activity notice windows that the bulletin manager opens one at a time in the lower right
// corner: a scrolling text (kind 1), a picture with a caption (kind 2) and an animation with a
// caption (kind 3). Each fades in over a second, stays for its shown time, then slides up by
// its height while it fades out over a second and asks the root window to close it. The
// manager binds them through its window hooks (notice, life state, glide). UI thread only.
#pragma once

#include "events/ActivityBulletinMgr.h"
#include "ui/WindowS.h"

class CActivityBulletinWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CActivityBulletinWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  enum LifeState : int { kNone = 0, kFadingIn = 1, kShown = 2, kLeaving = 3 };
  static constexpr int kCmd = 866;
  static constexpr int kMoveToCorner = 4;
  static constexpr DWORD kFadeTime = 1000;
  static constexpr DWORD kTextShownTime = 30000;
  static constexpr DWORD kPictureShownTime = 5000;
  static constexpr int kClosePicture = 455;

  CActivityBulletinWndQ();
  ~CActivityBulletinWndQ() override;

  void SetAB(const CActivityBulletin& notice) { m_notice = notice; }
  void SetLifeState(int state);
  int GetLifeState() const { return m_nLifeState; }
  // Glides from the current place to (x, y) over `duration` ms from now.
  void MoveTo(int x, int y, int duration);

  void OnCreate() override;
  void OnClickCloseButton() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnDraw() override;

  const CActivityBulletin& GetNotice() const { return m_notice; }
  DWORD GetColor() const { return m_dwColor; }
  DWORD GetShownTime() const { return m_dwShownTime; }

  // The right margin a new window is placed by (set by each kind's constructor) and the size
  // of the last window created.
  static int s_nRightMargin;
  static SIZE s_lastSize;

 protected:
  CActivityBulletinWndQ(POINT closePlace, DWORD shownTime, int rightMargin);
  DWORD Elapsed() const;
  // The caption of the picture and cartoon kinds: centred, 1.4 times the normal size.
  void DrawCaption();

  CActivityBulletin m_notice;
  DWORD m_dwCreated = 0;
  DWORD m_dwShownTime = kTextShownTime;

 private:
  struct Glide {
    POINT from{};
    POINT to{};
    DWORD start = 0;  // ms after creation
    DWORD end = 0;
    bool active = false;
  };
  void Fade();
  void StepGlide();

  DWORD m_dwColor = 0xFFFFFFFF;
  int m_nLifeState = kNone;
  Glide m_glide;
  POINT m_ptClose{};
  bool m_bCloseAsked = false;
};

class CActivityBulletinPicWndQ : public CActivityBulletinWndQ {
  DECLARE_TAGCLASS(CActivityBulletinPicWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kPictureBase = 4400;
  static constexpr int kSoundNotice = 5;

  CActivityBulletinPicWndQ();
  void OnCreate() override;
  void OnDraw() override;
};

class CActivityBulletinCartoonWndQ : public CActivityBulletinWndQ {
  DECLARE_TAGCLASS(CActivityBulletinCartoonWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCartoonPackage = 81;

  CActivityBulletinCartoonWndQ();
  void OnCreate() override;
  void OnDraw() override;

  // The animation frame of a drawing count: frames run at the record's frame time (doubled at
  // the smooth frame rate); a time or count of 0 counts as 1.
  static int FrameOf(int frameCount, int frameTime, int counter, bool smooth);
  int GetCounter() const { return m_nCounter; }

 private:
  int m_nFirstFrame = 0;
  int m_nFrameCount = 1;
  int m_nFrameTime = 1;
  int m_nCounter = 0;
};
