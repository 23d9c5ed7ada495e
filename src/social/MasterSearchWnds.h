// The master search (players by level, gender and job, six a page, from a list the server
// extends as the player pages on; a listed player is asked to become master, or in the
// volcano mode to join the volcano adventure) and the terms of the automatic fight, switched
// on for 1, 6 or 12 hours.
#pragma once

#include <string>

#include "core/RecvDataList.h"
#include "social/TextLinks.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CChoiceEdit;

class CLookForMasterWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLookForMasterWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 867;
  static constexpr int kReply = 3092;
  static constexpr int kConfirmed = 3093;
  static constexpr int kPageSize = 6;
  enum Mode : int { kMasterReminder = 0, kMaster = 1, kVolcano = 2 };
  enum EditIndex : int { kMinLevel = 0, kMaxLevel, kSex, kJob, kEdits };

  CLookForMasterWnd();
  ~CLookForMasterWnd() override;
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void Draw() override;

  void SetType(int mode);
  void Search();
  void NextPage();
  void TakeReply(const char* msg, std::size_t length);
  // The query body: job, gender, minimum and maximum level joined by NUL bytes; a minimum of
  // "不限" is sent as the given text, a maximum of "不限" as "99".
  std::string QueryBody(const char* anyMinimum) const;
  void SendProposal();
  static int RowAtPoint(int x, int y);

  int GetMode() const { return m_nMode; }
  int GetSelected() const { return m_nSelected; }
  std::uint32_t GetContinuation() const { return m_dwContinuation; }
  const CRecvDataList& GetResults() const { return m_results; }
  CChoiceEdit* Edit(int index) const { return m_pEdits[index]; }
  CCtrlButtonS* GetReminder() const { return m_pReminder; }

 private:
  void SendQuery(const char* anyMinimum);
  int ReminderState() const;

  int m_nMode = -1;
  std::uint32_t m_dwContinuation = 0;
  CRecvDataList m_results;
  int m_nSelected = -1;
  CCtrlButtonS* m_pSearch = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pReminder = nullptr;
  CChoiceEdit* m_pEdits[kEdits] = {};
};

class CDarkContractWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CDarkContractWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 877;

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // The picture, the links and the lines, under the close button.
  void OnDraw() override;
  // A link's value: 0-2 switch the fight on for 1, 6 or 12 hours, -1 leaves; all close.
  void OnLink(const tagTextLink& link);
  const CVTextLink& GetLinks() const { return m_links; }

 private:
  CVTextLink m_links;
};
