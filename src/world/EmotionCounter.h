// Ctrl+E's counter of the own character: four states that go 0, 1, 2, 3, 0. It lives for the
// whole run.
#pragma once

class CEmotionCounter {
 public:
  static constexpr int kStates = 4;

  void Advance() { m_nState = (m_nState + 1) % kStates; }
  int Get() const { return m_nState; }

 private:
  int m_nState = 0;
};

CEmotionCounter& GetOwnEmotionCounter();
