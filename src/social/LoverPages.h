// The dating centre's pages: the four registration steps (0-3), the three search pages (4-6)
// and the three profile pages (7-9). The registration steps and the profile pages read and
// write the shared profile; the search pages fill the partner data's result list 1 and copy a
// clicked result into the shared profile.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "social/LoverData.h"
#include "social/LoverWnd.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CChoiceEdit;

namespace lover {

// The province table: "不限", the 34 provinces, "其它".
const std::vector<std::string>& Provinces();
// Days of a month of a year: 28 or 29 in February, 30 or 31 in the others, 0 for a month
// outside 1-12.
int DaysInMonth(int year, int month);
// The choice lists of the registration: years 1945-2005, months "01"-"12", the days of the
// month and year texts, the 34 provinces, the online days and hours.
std::vector<std::string> YearChoices();
std::vector<std::string> MonthChoices();
std::vector<std::string> DayChoices(const char* year, const char* month);
std::vector<std::string> ProvinceChoices();
std::vector<std::string> OnlineDayChoices();
std::vector<std::string> OnlineHourChoices();
// What is left of a 127-byte text.
int RemainingBytes(const char* text);

// The answer to a submitted profile: the page keeps what it sent until the server confirms it
// (1096 with function 0); only then the own record takes it, the player hears of it and
// status 30 is asked for. A new submit replaces a pending one.
class CRegistrationWait {
 public:
  static void Begin(const CLoverData& sent);
  // An answer of function 0: the partner data take it, then a pending profile is confirmed.
  static void TakeInitialData(const BYTE* data, std::size_t length);
  static bool IsPending();
  static void Clear();

 private:
  // Called with every answer of function 0 after the partner data took it.
  static void OnAnswer();
};

}  // namespace lover

// A page whose controls stand for profile fields: saving writes each control's text into its
// field of the shared profile.
class CLoverFormPage : public CLoverWnd {
  DECLARE_TAGCLASS_ABSTRACT(CLoverFormPage);

 public:
  // False (nothing written) without a shared profile.
  virtual bool SaveData();

 protected:
  CCtrlEdit* AddFieldEdit(int field, int x, int y, int width, int maxLen, bool enabled = true);
  CChoiceEdit* AddFieldChoice(int field, int x, int y, int width, int maxLen);
  CCtrlMultiEdit* AddFieldMultiEdit(int field, int x, int y, int maxLen, bool editable);
  // Steps back (page - 1) or on (page + 1) after saving; false when the sender is neither.
  bool Navigate(LPARAM sender);
  void OpenAfterSave(int page);

  std::vector<std::pair<int, CControl*>> m_fields;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

class CRegister1 : public CLoverFormPage {
  DECLARE_TAGCLASS(CRegister1);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool SaveData() override;
  CChoiceEdit* GetYear() const { return m_pYear; }
  CChoiceEdit* GetMonth() const { return m_pMonth; }
  CChoiceEdit* GetDay() const { return m_pDay; }
  CChoiceEdit* GetProvince() const { return m_pProvince; }

 protected:
  void DrawPage() override;

 private:
  CChoiceEdit* m_pYear = nullptr;
  CChoiceEdit* m_pMonth = nullptr;
  CChoiceEdit* m_pDay = nullptr;
  CChoiceEdit* m_pProvince = nullptr;
};

class CRegister2 : public CLoverFormPage {
  DECLARE_TAGCLASS(CRegister2);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CControl* FieldControl(int field) const;

 protected:
  void DrawPage() override;

 private:
  CChoiceEdit* m_pDays = nullptr;
  CChoiceEdit* m_pHours = nullptr;
};

class CRegister3 : public CLoverFormPage {
  DECLARE_TAGCLASS(CRegister3);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlMultiEdit* GetIntroduction() const { return m_pIntroduction; }
  CCtrlMultiEdit* GetWanted() const { return m_pWanted; }

 protected:
  void DrawPage() override;

 private:
  CCtrlMultiEdit* m_pIntroduction = nullptr;
  CCtrlMultiEdit* m_pWanted = nullptr;
};

class CRegister4 : public CLoverWnd {
  DECLARE_TAGCLASS(CRegister4);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  // Sends the shared profile and waits for the server's answer; the page closes.
  void Submit();

 protected:
  void DrawPage() override;

 private:
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pSubmit = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
};

// The search pages: rows of the results of list 1, a selection, and the result list emptied
// on every search and when the page goes.
class CLoverSearchPage : public CLoverWnd {
  DECLARE_TAGCLASS_ABSTRACT(CLoverSearchPage);

 public:
  static constexpr int kRows = 6;
  struct RowLayout {
    int top;
    int height;
    int columns[4];  // name, gender, level, profession or introduction
    int hitLeft;
    int hitRight;
    int barLeft;
    int barRight;
  };

  explicit CLoverSearchPage(const RowLayout& layout) : m_layout(layout) {}
  ~CLoverSearchPage() override;

  void OnClickCloseButton() override;
  bool OnLeftButtonUp(int x, int y) override;
  int GetSelected() const { return m_nSelected; }
  // The row at a page-relative point, -1 outside.
  int RowAtPoint(int x, int y) const;

 protected:
  void DrawPage() override;
  // The results emptied and the condition sent with function 1.
  void StartSearch(SearchCondition& condition, std::uint32_t start);
  // The register button: a cleared profile in registration step 1; this page closes.
  void OpenRegistration();
  virtual void DrawHeading() = 0;
  static std::uint32_t RandomStart();

 private:
  RowLayout m_layout;
  int m_nSelected = -1;
};

class CSearchAge : public CLoverSearchPage {
  DECLARE_TAGCLASS(CSearchAge);
  DECLARE_WINDOWS_STATE();

 public:
  CSearchAge();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Search();
  CChoiceEdit* Edit(int index) const { return m_pEdits[index]; }  // min age, max age, gender, online

 protected:
  void DrawHeading() override;

 private:
  CCtrlButtonS* m_pRegister = nullptr;
  CCtrlButtonS* m_pSwitch = nullptr;
  CCtrlButtonS* m_pSearch = nullptr;
  CChoiceEdit* m_pEdits[4] = {};
};

class CSearchConstellation : public CLoverSearchPage {
  DECLARE_TAGCLASS(CSearchConstellation);
  DECLARE_WINDOWS_STATE();

 public:
  CSearchConstellation();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Search();
  CChoiceEdit* GetConstellation() const { return m_pConstellation; }

 protected:
  void DrawHeading() override;

 private:
  CCtrlButtonS* m_pRegister = nullptr;
  CCtrlButtonS* m_pSwitch = nullptr;
  CCtrlButtonS* m_pSearch = nullptr;
  CChoiceEdit* m_pConstellation = nullptr;
};

class CSearchDefault : public CLoverSearchPage {
  DECLARE_TAGCLASS(CSearchDefault);
  DECLARE_WINDOWS_STATE();

 public:
  // The choice edits in order.
  enum EditIndex : int { kSex = 0, kConstellation, kMinAge, kMaxAge, kProvince, kBMin, kBMax, kAMin, kAMax, kEdits };

  CSearchDefault();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void SearchByName();
  void SearchByConditions();
  // 3084: an online search that found fewer than six asks once more for offline players.
  void CompleteWithOffline();
  CChoiceEdit* Edit(int index) const { return m_pEdits[index]; }
  CCtrlEdit* GetNameEdit() const { return m_pName; }
  const SearchCondition& GetCondition() const { return m_condition; }

 protected:
  void DrawHeading() override;

 private:
  SearchCondition m_condition;
  CCtrlButtonS* m_pNameSearch = nullptr;
  CCtrlButtonS* m_pConditionSearch = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CChoiceEdit* m_pEdits[kEdits] = {};
};

// The profile pages: propose and befriend the shown player.
class CLoverInfoPage : public CLoverFormPage {
  DECLARE_TAGCLASS_ABSTRACT(CLoverInfoPage);

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Propose();
  void Befriend();

 private:
  // The shown player's name when it is someone else; empty otherwise.
  static std::string OtherName();

  CCtrlButtonS* m_pPropose = nullptr;
  CCtrlButtonS* m_pBefriend = nullptr;
};

class CInfo1 : public CLoverInfoPage {
  DECLARE_TAGCLASS(CInfo1);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;

 protected:
  void DrawPage() override;
};

class CInfo2 : public CLoverInfoPage {
  DECLARE_TAGCLASS(CInfo2);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;
};

class CInfo3 : public CLoverInfoPage {
  DECLARE_TAGCLASS(CInfo3);
  DECLARE_WINDOWS_STATE();

 public:
  void OnCreate() override;

 protected:
  void DrawPage() override;
};
