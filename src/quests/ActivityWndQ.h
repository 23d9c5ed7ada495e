// The partner-promotion forms (root command 834, words 2 to 6): an event of a partner service
// rewards an item handed in together with account details of that service. Forms 2 to 5 take
// the item in their first slot (the other four are locked) and three or four details, some
// picked from choice lists; form 6 takes four details and a free text. OK checks the form and
// sends one NUL-separated answer to the NPC of the exchange the form was opened in: the prompt
// kind, the five slots' item ids and the details. Closing returns the handed-in item.
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/WindowS.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class ITexture;

class CActivityWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS_ABSTRACT(CActivityWndQ);

 public:
  static constexpr int kSlots = 5;
  static constexpr int kFirstForm = 2;
  static constexpr int kLastForm = 6;

  // The form of the number, not yet created; null for a number outside 2 to 6.
  static CActivityWndQ* CreateActivityWnd(int form);

  CActivityWndQ();
  ~CActivityWndQ() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  virtual bool CheckBlank() const;
  void OnOK();
  void OnCancel();
  // The answer of the form as it stands.
  std::string BuildAnswer() const;

  int GetKind() const { return m_nKind; }
  CCtrlGoodIcon* GetSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
  const std::vector<CControl*>& GetInputs() const { return m_inputs; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  static std::int32_t GetNpcId() { return s_nNpcId; }

 protected:
  // One input of a form's table, top to bottom.
  struct InputPlace {
    int y;
    bool combo = false;
    int width = 167;
  };
  void AddButtons();
  void AddInputs(std::initializer_list<InputPlace> places, int x = 94);
  void AddInput(CControl* input) { m_inputs.push_back(input); }
  // The choices a combo of the form offers.
  virtual std::vector<std::string> ChoicesFor(const CChoiceEdit* combo) const;
  virtual const char* BlankAlert() const;
  CChoiceEdit* Combo(std::size_t input) const;
  bool InputsFilled() const;

 private:
  bool HasItem() const;

  int m_nKind = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  std::array<CCtrlGoodIcon*, kSlots> m_slots{};
  std::vector<CControl*> m_inputs;
  std::unique_ptr<ITexture> m_pLock;
  // The NPC of the exchange in which the last form was opened.
  static std::int32_t s_nNpcId;
};

// Form 2: a zone of the partner's game and two details.
class CActivityOrbiWndQ : public CActivityWndQ {
  DECLARE_TAGCLASS(CActivityOrbiWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;

 protected:
  std::vector<std::string> ChoicesFor(const CChoiceEdit* combo) const override;
};

// Form 3: three details.
class CActivityNuviWndQ : public CActivityWndQ {
  DECLARE_TAGCLASS(CActivityNuviWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
};

// Form 4: a detail, an account kind of the partner service and a detail.
class CActivityWaloWndQ : public CActivityWndQ {
  DECLARE_TAGCLASS(CActivityWaloWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;

 protected:
  std::vector<std::string> ChoicesFor(const CChoiceEdit* combo) const override;
};

// Form 5: a detail, a platform zone, a game of that zone and a detail.
class CActivityVeskWndQ : public CActivityWndQ {
  DECLARE_TAGCLASS(CActivityVeskWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;

 protected:
  std::vector<std::string> ChoicesFor(const CChoiceEdit* combo) const override;
};

// Form 6: four personal details and a free text; no item.
class CActivityNetBoyWndQ : public CActivityWndQ {
  DECLARE_TAGCLASS(CActivityNetBoyWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool CheckBlank() const override;
  CCtrlMultiEdit* GetFreeText() const { return m_pFreeText; }

 protected:
  const char* BlankAlert() const override;

 private:
  CCtrlMultiEdit* m_pFreeText = nullptr;
};
