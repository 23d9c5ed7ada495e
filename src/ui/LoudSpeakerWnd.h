// The strip of the latest loudspeaker messages just above the in-game panel: a rich-text viewer
// over the chat data's loudspeaker document that grows with its content, hides an hour after
// the last message or when it has nowhere to sit, and plays a short animated flourish at its
// lower left each time a message arrives. The monitor window creates it, refreshes it when a
// loudspeaker line is added and draws it from its own drawing.
#pragma once

#include <list>

#include "ui/ControlContainer.h"

class CRichTextViewer;

struct LoudSpeakerEffect {
  WORD texture = 0;  // 7800-7817, 0 = finished
  DWORD stepTick = 0;
};

class CLoudSpeakerWnd : public CControlContainer {
  DECLARE_TAGCLASS(CLoudSpeakerWnd);

 public:
  static constexpr DWORD kShowTime = 3600000;
  static constexpr WORD kFirstEffect = 7800;
  static constexpr WORD kLastEffect = 7817;
  static constexpr DWORD kEffectStep = 80;

  CLoudSpeakerWnd() = default;
  ~CLoudSpeakerWnd() override;

  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override { return CControl::OnLeftButtonDown(x, y); }
  bool OnLeftButtonUp(int x, int y) override { return CControl::OnLeftButtonUp(x, y); }
  bool OnRightButtonDown(int x, int y) override { return CControl::OnRightButtonDown(x, y); }
  bool OnRightButtonUp(int x, int y) override { return CControl::OnRightButtonUp(x, y); }
  bool OnLeftButtonDClick(int, int) override { return false; }
  bool OnRightButtonDClick(int, int) override { return false; }
  bool OnMouseMove(int, int) override { return false; }
  bool Msg(int code, WPARAM first, LPARAM second) override { return CControl::Msg(code, first, second); }
  // The strip draws only through DrawLoudSpeaker.
  void Draw() override {}

  void Init();
  void Refresh();
  void DrawLoudSpeaker();
  void UpdatePos();
  void DrawContent();
  void DrawEffect();

  bool IsShownStrip() const { return m_bShown != 0; }
  CRichTextViewer* GetViewer() const { return m_pViewer; }
  const std::list<LoudSpeakerEffect>& GetEffects() const { return m_effects; }
  int GetStripWidth() const { return m_nStripWidth; }
  float GetEffectScaleX() const { return m_fEffectScaleX; }
  float GetEffectScaleY() const { return m_fEffectScaleY; }

 private:
  void Hide();

  BYTE m_bShown = 0;
  CRichTextViewer* m_pViewer = nullptr;
  DWORD m_dwShownSince = 0;
  int m_nStripX = 10;
  int m_nStripY = 0;
  int m_nStripWidth = 400;
  int m_nStripHeight = 0;
  float m_fEffectScaleX = 0.85f;
  float m_fEffectScaleY = 1.2f;
  int m_nEffectLift = 60;
  std::list<LoudSpeakerEffect> m_effects;
};
