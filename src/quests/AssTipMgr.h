// The assistant's notices: a queue of short notices that the HUD's monitor panel shows one after
// the other (system notices of the server, little tips drawn at random from "localtips.txt",
// help titles that lead to an imported-help page, and the goodbye text), with one switch per
// kind that silences it. The queue holds at most kMaxTips notices; later ones are refused.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "quests/HelpScriptor.h"

class CImportHelpMgr;

// One notice: its kind, the imported-help entry a click opens (0 none) and its text.
class CAssistTips : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CAssistTips);

 public:
  int m_nKind = 4;
  DWORD m_dwLink = 0;
  std::string m_strText;
};

class CAssTipMgr : public CHelpScriptor {
  DECLARE_TAGCLASS(CAssTipMgr);

 public:
  enum Kind : int { kMessage = 0, kSystem = 1, kShortHelp = 2, kSmallTip = 3, kEmpty = 4, kGoodbye = 5 };
  static constexpr int kSwitches = 4;
  static constexpr std::size_t kMaxTips = 100;
  static constexpr char kFile[] = "../data/help/localtips.txt";

  CAssTipMgr();
  ~CAssTipMgr();
  CAssTipMgr(const CAssTipMgr&) = delete;
  CAssTipMgr& operator=(const CAssTipMgr&) = delete;

  // Empties the queue, clears the switches and reads the little tips of a tag file.
  void Init(const char* path);
  void InitText(std::string_view text);
  // Queues a notice; false when it is refused (switch, assistant off, nothing to say, full).
  bool PushAssTip(int kind, const char* text = nullptr, DWORD link = 0);
  void ClearTips() { m_queue.clear(); }
  void ClearLocal();
  static const char* GetKindName(int kind);

  bool IsEmpty() const { return m_queue.empty(); }
  std::size_t GetCount() const { return m_queue.size(); }
  const CAssistTips* Front() const { return m_queue.empty() ? nullptr : &m_queue.front(); }
  int FrontKind() const { return m_queue.empty() ? -1 : m_queue.front().m_nKind; }
  void PopFront() {
    if (!m_queue.empty()) m_queue.pop_front();
  }
  // A non-zero switch refuses the notices of its kind (0-3).
  BYTE m_switches[kSwitches] = {};

  std::size_t GetLocalTipCount() const { return m_tips.size(); }
  const CGoodByeTip* GetGoodbye() const { return m_pGoodbye.get(); }

 private:
  bool FillNotice(CAssistTips& notice, DWORD link);

  std::deque<CAssistTips> m_queue;
  std::vector<std::unique_ptr<CLocalTips>> m_tips;
  std::unique_ptr<CLocalFreq> m_pFreq;
  std::unique_ptr<CGoodByeTip> m_pGoodbye;
};

extern CAssTipMgr g_AssTipMgr;
