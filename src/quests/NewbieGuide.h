// A scripted tutorial guide: a list of steps, each with its key, the aim number of the control
// whose event completes it, its tip and its flags word. A guide runs from the step it is sent
// to; moving to a key that has no step, or past the last step, ends it. The garden and the
// restaurant guides are process-wide objects, published to the toolkit's guide services so
// that the controls they aim at can complete their steps.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

class CNewbieGuide {
 public:
  struct Step {
    int key = 0;
    int aim = 0;
    std::string tip;
    DWORD flags = 0;
  };

  explicit CNewbieGuide(int guide) : m_nGuide(guide) {}

  // The toolkit's number of the guide (ToolkitGuide).
  int GetGuide() const { return m_nGuide; }
  // The guide's script; a running guide stops.
  void SetSteps(std::vector<Step> steps);
  bool IsRunning() const { return m_nCurrent >= 0; }
  // The key of the current step; 0 while the guide is not running.
  int GetKey() const;
  void GotoStep(int key);
  void NextStep();
  // The current step, or null while the guide is not running.
  Step* GetCurStep();
  void Clear();

  // Told after every step change and clearing of any guide (the newbie prompt checks whether
  // it still belongs to a current step).
  static void (*s_pfnStepChanged)();

 private:
  int m_nGuide;
  std::vector<Step> m_steps;
  int m_nCurrent = -1;
};

extern CNewbieGuide CMainGuide;
extern CNewbieGuide CHomeGuide;
extern CNewbieGuide CGardenGuide;
extern CNewbieGuide CRestaurantGuide;

// Publishes the guides' current steps to the toolkit's guide services (the start-up calls it
// once the root window exists).
void InstallGuideServices();
