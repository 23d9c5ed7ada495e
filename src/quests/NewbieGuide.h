// The scripted tutorial guides. A guide is an ordered table of at most 48 steps with one step
// current; starting a step shows it, and the step waits for one player action (walking to an
// NPC, a window opening or closing, an item reaching a package, the guide item picked up, a
// furniture operation, or a click on the control it aims at). Controls, item icons and the
// house scene ask the current guide for their aim and report what the player did.
//
// Four process-wide guides live from start-up to exit: the main guide and the home guide are
// driven by the game server (the client reports each finished step, the server answers with the
// step to show); the garden and restaurant guides are advanced by their own windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/ToolkitServices.h"

class CNewbieGuide;
class CRouteWalker;

// The description of one step.
struct GuideStepDesc {
  // What finishes a step.
  enum Kind : WORD { kPlain = 0, kWalk = 1, kWindow = 2, kItem = 3, kTack = 4, kPlace = 5 };
  static constexpr WORD kAnySlot = 0xFFFF;

  WORD key = 0;
  WORD kind = kPlain;
  // kWalk: the NPC to walk to, or a decimal step number to jump to.
  std::string link;
  // kWindow: the window command id; kItem: the package; kPlace: the furniture operation.
  int target = 0;
  // kWindow: 1 opened, 0 closed; kItem: the item's picture number; kPlace: kind or packed cell.
  int value = 0;
  std::string hint;
  WORD aimPack = 0;
  WORD aimSlot = 0;
  // Bit 0: the aimed control was clicked; 2 asks the arrow tip to point the other way.
  int state = 0;
};

// One step of a guide; each guide's script makes its steps with its own variant.
class CGuideStep : public GuideStepDesc {
 public:
  CGuideStep(CNewbieGuide& guide, const GuideStepDesc& desc) : GuideStepDesc(desc), m_guide(guide) {}
  virtual ~CGuideStep() = default;
  CGuideStep(const CGuideStep&) = delete;
  CGuideStep& operator=(const CGuideStep&) = delete;

  // Shows the step; the answer is the variant's flag.
  virtual int Start() = 0;
  // The awaited action happened.
  virtual int Finish() = 0;
  // Tells the server the step is done.
  virtual void Report() {}

 protected:
  // State 0 and the guide-step command 3117 with the key, which the panels aim by.
  void CommonStart();
  // The main and home guides refresh the newbie prompt and follow a walk step's link.
  void ServerGuideStart();

  CNewbieGuide& m_guide;
};

// The item record fields a guide compares for an item icon.
struct GuideItem {
  WORD looks = 0;
  // The house element kind of a furniture item, -1 for other items.
  int elementKind = -1;
};

class CNewbieGuide {
 public:
  static constexpr std::size_t kMaxSteps = 48;
  static constexpr int kGuideWindowCmd = 3117;
  static constexpr int kTackPack = 4;

  // The toolkit's number of the guide (ToolkitGuide).
  explicit CNewbieGuide(int toolkitGuide);
  virtual ~CNewbieGuide();
  CNewbieGuide(const CNewbieGuide&) = delete;
  CNewbieGuide& operator=(const CNewbieGuide&) = delete;

  // Clear, then the guide's script, then loaded.
  virtual void BuildSteps();
  virtual void Clear();
  // Builds when not loaded; starts the step of the key, or clears the guide when none bears it.
  virtual int GotoStep(int key);
  // Finishes the current step and goes to the next key (cleared past the last).
  virtual int NextStep();
  // As GotoStep; key 2 always rebuilds the table first (a fresh start of the main tutorial).
  int SetStep(int key);

  int GetGuide() const { return m_nGuide; }
  bool IsRunning() const { return m_bLoaded != 0; }
  // The current key (0 when cleared).
  int GetKey() const { return m_nKey; }
  std::size_t GetStepCount() const { return m_steps.size(); }
  CGuideStep* FindStep(int key) const;
  CGuideStep* GetCurStep() const { return IsRunning() ? FindStep(m_nKey) : nullptr; }
  CRouteWalker* GetWalker() const { return m_pWalker.get(); }

  void CheckWindowStep(int windowCmd, int opened);
  void CheckItemStep(WORD pack, WORD looks);
  int CheckTackStep(WORD pack, int looks, int ignored);
  int CheckPlaceStep(WORD operation, WORD elementKind, int subOperation, int value);
  bool IsIconTarget(const GuideItem* item, int pack, int slot) const;
  // Jumps to a numbered step or walks to a named NPC; always on the main guide.
  static void FollowLink(const char* link);
  int OnWalkerArrived(const char* name);

  // The picture number the main script waits for as the guide item (533, or 558 for a
  // character of class 1), set at every build of the main script.
  static WORD GetGuideItem() { return s_wGuideItem; }

  // Told after every step change of any guide, with `cleared` set when the guide was cleared:
  // a clearing drops the newbie prompt, a step change keeps it only while it belongs to a
  // current step.
  static void (*s_pfnStepChanged)(bool cleared);

 protected:
  template <typename Step>
  void AddSteps(const std::vector<GuideStepDesc>& script) {
    for (const GuideStepDesc& desc : script) {
      if (m_steps.size() < kMaxSteps) m_steps.push_back(std::make_unique<Step>(*this, desc));
    }
  }
  void SetLoaded() { m_bLoaded = 1; }
  void SetWalker(std::unique_ptr<CRouteWalker> walker);
  static void SetGuideItem(WORD looks) { s_wGuideItem = looks; }

 private:

  int m_nGuide;
  int m_bLoaded = 0;
  int m_nKey = 0;
  std::vector<std::unique_ptr<CGuideStep>> m_steps;
  std::unique_ptr<CRouteWalker> m_pWalker;
  // Whether the world view follows the walker.
  bool m_bWalkerActive = false;
  static WORD s_wGuideItem;
};

class CHomeGuide : public CNewbieGuide {
 public:
  CHomeGuide();
  void BuildSteps() override;
};

class CGardenGuide : public CNewbieGuide {
 public:
  CGardenGuide();
  void BuildSteps() override;
};

class CRestaurantGuide : public CNewbieGuide {
 public:
  CRestaurantGuide();
  void BuildSteps() override;
};

// The four process-wide guides.
extern CNewbieGuide CMainGuide;
extern CHomeGuide g_HomeGuide;
extern CGardenGuide g_GardenGuide;
extern CRestaurantGuide g_RestaurantGuide;

// The guide of a toolkit guide number, or null.
CNewbieGuide* FindGuide(int toolkitGuide);

// Clears the main and the home guide, each where it runs: the guides the server's step messages
// drive, which a map change and a new session end.
void ClearServerGuides();

// Publishes the guides' current steps to the toolkit's guide services (the start-up calls it
// once the root window exists).
void InstallGuideServices();
