// The server's teleport list (message 1154, root command 905): up to nine destinations a page
// as two-state buttons, one chosen at a time; OK answers with the chosen destination's code
// (request 1155) and closes the list.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

class CJumpItemWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CJumpItemWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kButtons = 9;
  static constexpr std::size_t kRecordBytes = 20;

  struct Destination {
    WORD code = 0;
    std::string name;  // at most 15 bytes
  };

  // The destinations of a body of 20-byte records; a partial last record is left out.
  static std::vector<Destination> ParseDestinations(const char* body, std::size_t length);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void AssignData(const char* body, std::size_t length);
  void SetTarget(DWORD requestId) { m_dwRequestId = requestId; }
  void UpdatePage();

  const std::vector<Destination>& GetDestinations() const { return m_destinations; }
  int GetPage() const { return m_nPage; }
  CCtrlButtonS* GetButton(int i) const { return m_buttons[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 private:
  void Choose(int index);
  void OnOk();
  void TurnPage(int step);

  std::vector<Destination> m_destinations;
  int m_nPage = 0;
  DWORD m_dwRequestId = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  std::array<CCtrlButtonS*, kButtons> m_buttons{};
};
