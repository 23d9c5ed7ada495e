// Texture buttons and the window frame-style table.
//
// CCtrlButtonR: three textures of the interface package (normal, hover, pressed) chosen by a
// state number and the player's interface colour; a click cycles the state, plays the click
// sound, notifies the parent (513) and posts up to three bound messages to the root window.
// CCtrlButton: the older button drawn from pairs of texture layers, optionally a toggle; the
// switch and close buttons of window Q.
#pragma once

#include <string>

#include "ui/Control.h"

class CCtrlButtonR : public CControl {
  DECLARE_TAGCLASS(CCtrlButtonR);

 public:
  struct ClickFunc {
    int code = 0;
    int first = 0;
    LPARAM second = 0;
  };

  CCtrlButtonR();
  ~CCtrlButtonR() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int x, int y, int textureBase, int highestState);
  virtual int GetState() const { return m_nState; }
  virtual void SetState(int state);
  virtual bool IsStateSet() const { return m_nState != 0; }
  virtual void RelaseseTex();
  virtual void LoadTex();

  // The second press of a quick pair is a press too: the desktop reports it as a double click,
  // and a button that let it pass would lose every second click.
  bool OnLeftButtonDClick(int x, int y) override { return OnLeftButtonDown(x, y); }
  bool OnRightButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;

  bool SetFunc(int index, int code, int first, LPARAM second);
  void SetClickSound(int sound);
  void SetAppText(const char* text);
  const char* GetAppText() const { return m_strAppText.empty() ? nullptr : m_strAppText.c_str(); }
  // First texture number of the current state and colour variant.
  WORD CurrentTexNumber() const;

  int m_nVariantsPerState = 4;
  int m_nColorVariant = 0;
  int m_nTexBase = 0;
  int m_nState = -1;
  int m_nMaxState = 0;
  BYTE m_bRightClick = 0;
  ITexture* m_pTex[3] = {};
  CControl* m_pClipCtrl = nullptr;
  int m_nPresetWidth = 0;
  int m_nPresetHeight = 0;
  std::string m_strAppText;
  ClickFunc m_funcs[3];
  int m_nClickSound = 5;

 protected:
  // The clip test: false (and the button disabled) when it sticks out of its clip control.
  bool PassesClip();
  // Whether the input queue, the renderer and the root window exist.
  bool CanDraw() const;
  // Drops the hover while the pointer has left the rectangle.
  void CheckHover();
  void DeleteTextures();
};

class CCtrlButton : public CControl {
 public:
  CCtrlButton();
  ~CCtrlButton() override;

  using CControl::Create;
  virtual bool Create(CControl* parent, int x, int y, int textureBase, bool toggle);
  virtual void ReleaseButtonTex();
  virtual void LoadButtonTex(int& width, int& height);
  virtual bool IsToggled() const { return m_bToggle != 0 && m_bToggled != 0; }
  virtual void ReloadTex(int base);
  virtual void SetState(bool toggled);

  bool OnLeftButtonDClick(int x, int y) override { return OnLeftButtonDown(x, y); }
  bool OnClick(int index) override;
  void Draw() override;

  BYTE m_bToggle = 0;
  BYTE m_bToggled = 0;
  ITexture* m_pLayers[6] = {};
  int m_nTexBase = -1;

 private:
  void Reload();
};

// First texture number of a window frame style's skin; -1 for a style without one.
int GetFrameTexNum(int style);
