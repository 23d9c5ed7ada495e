// The server's multiple-choice form (root command 858): a title, a description and options of
// which the player ticks up to the server's limit. OK sends the title with the ticked options
// in list order (request 1100); Cancel sends nothing. One form exists at a time.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;

// The question's body: the title up to the first NUL, the description up to the next, then
// one option per NUL-ended text (the last may end with the body). Read within its length.
struct MarkFormText {
  std::string title;
  std::string description;
  std::vector<std::string> options;
};
MarkFormText ParseMarkForm(const char* body, int length);

class CMarkWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CMarkWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kDescriptionBytes = 120;

  struct Option {
    std::string text;
    CCtrlButtonS* check = nullptr;
  };

  // Stores the form id and the picks allowed; parses a body of title, description and options.
  void SetWndData(const char* body, int length, int picks, DWORD formId);
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  const std::string& GetTitleText() const { return m_strAnswer; }
  const std::string& GetDescription() const { return m_strDescription; }
  const std::vector<Option>& GetOptions() const { return m_options; }
  int GetPicksLeft() const { return m_nPicksLeft; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  void OnTick(CCtrlButtonS& check);
  void OnOk();

  std::string m_strAnswer;
  std::string m_strDescription;
  std::vector<Option> m_options;
  CCtrlMultiEdit* m_pDescription = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  int m_nPicksLeft = 1;
  DWORD m_dwFormId = 0;
};
