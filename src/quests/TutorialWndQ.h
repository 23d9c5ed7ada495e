// The tutorial window (command 817): the tutorial pages of the imported help one after the
// other. Closing it asks the server to stop opening it and queues the help on closing it.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlScriptBox;

class CTutorialWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTutorialWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 62;
  static constexpr int kCmd = 817;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  int GetPage() const { return m_nPage; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlScriptBox* GetScriptBox() const { return m_pScriptBox; }

 private:
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 1;
  CCtrlScriptBox* m_pScriptBox = nullptr;
};
