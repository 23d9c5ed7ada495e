// The true-love vote: each candidate's name and votes, the share of the leader's count and
// who leads, in the order the candidates first arrived, and the window that draws them as bars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/WindowS.h"

struct VoteEntry {
  std::uint32_t votes = 0;
  float rate = 0.0f;
  std::string name;
  std::uint32_t leading = 0;
};

class CVoteMgr {
 public:
  void Clear();
  // Items {u16 type, u16 length, data}: 0 a candidate id (starting the candidate), 1 its name,
  // 2 its votes; items before the first id and of other types are skipped. Rates are worked
  // out again at the end.
  void ParseData(const BYTE* body, std::size_t length);
  void UpateRates();
  void SetTitle(const char* text, std::size_t length);

  const std::string& GetTitle() const { return m_title; }
  const std::vector<std::uint32_t>& GetOrder() const { return m_order; }
  const VoteEntry* Find(std::uint32_t id) const;

 private:
  std::string m_title;
  std::map<std::uint32_t, VoteEntry> m_entries;
  std::vector<std::uint32_t> m_order;
};

extern CVoteMgr g_VoteMgr;

// The window has no skin: it is sized to hold its heading and one row per candidate, and grows
// when a later result adds candidates. The framed window's shaded panel shows that size.
class CVoteResultWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CVoteResultWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kBarWidth = 128;
  static constexpr int kWidth = 340;
  static constexpr int kFirstRowY = 60;
  static constexpr int kRowStep = 18;
  static constexpr int kBottomMargin = 10;

  CVoteResultWnd();
  // The width of a candidate's bar: 0 for no share, at least 1 pixel otherwise.
  static int BarWidth(float rate);
  static int HeightFor(std::size_t rows);
  void OnCreate() override;
  void Draw() override;

 private:
  void FitRows();
};
