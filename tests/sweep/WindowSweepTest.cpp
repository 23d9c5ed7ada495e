// Every framed window class of the program, opened by the root command or the server message
// that opens it in the game with the records it is filled from, left where it opens and drawn
// with its pictures on the data kit's whole installation until its controls stand still: each
// shown, enabled control has a size and lies inside its window, and each control a player presses is not covered by another,
// takes the pointer at its centre through the main input queue and holds the press there.
// Windows attached to a holder cover none of its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/PackStyleHelper.h"
#include "login/Fairy.h"
#include "login/LoginWnd.h"
#include "mainwnd/AutoWndTable.h"
#include "mainwnd/FeatureWndCommands.h"
#include "support/GameStageRig.h"
#include "sweep/SweepTables.h"
#include "trade/EmbedIE.h"
#include "ui/ButtonR.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/TagClass.h"
#include "ui/WindowS.h"
#include "ui/WindowSAuto.h"
#include "ui/richtext/RichTextViewer.h"

namespace {

using sweep::Opening;

bool IsFramedWindow(const CTagClass* record) {
  for (const CTagClass* own = record; own != nullptr; own = own->m_pBaseClass)
    if (own == TAGCLASS(CCtrlWindowS)) return true;
  return false;
}

// A control a player presses, drags or types into: it must take the pointer where it shows.
bool TakesThePointer(const CControl& control) {
  return dynamic_cast<const CCtrlButtonR*>(&control) != nullptr || dynamic_cast<const CCtrlButton*>(&control) != nullptr ||
         dynamic_cast<const CCtrlEdit*>(&control) != nullptr || dynamic_cast<const CCtrlMultiEdit*>(&control) != nullptr ||
         dynamic_cast<const CCtrlScroll*>(&control) != nullptr || dynamic_cast<const CCtrlGoodIcon*>(&control) != nullptr ||
         dynamic_cast<const CCtrlSkillButton*>(&control) != nullptr ||
         dynamic_cast<const CCtrlPetSkillBt*>(&control) != nullptr ||
         dynamic_cast<const CCtrlPsvPetSkillBt*>(&control) != nullptr;
}

// A shown, enabled control of the window, in the order the pointer reaches them (a control
// before the ones it lies over), with its place in the tree.
struct Probe {
  CControl* control;
  std::vector<int> path;  // child indices from the window down
  int depth;
};

void CollectProbes(CControl& parent, std::vector<int>& path, std::vector<Probe>& probes) {
  auto* container = dynamic_cast<CControlContainer*>(&parent);
  if (container == nullptr || dynamic_cast<CRichTextViewer*>(&parent) != nullptr) return;
  int index = 0;
  for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext, ++index) {
    if (child->m_bShow == 0 || child->m_bEnable == 0) continue;
    path.push_back(index);
    probes.push_back({child, path, static_cast<int>(path.size())});
    CollectProbes(*child, path, probes);
    path.pop_back();
  }
}

// The control and every control below it.
template <typename Visit>
void ForEachInTree(CControl& control, Visit visit) {
  visit(control);
  if (auto* container = dynamic_cast<CControlContainer*>(&control))
    for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) ForEachInTree(*child, visit);
}
template <typename Test>
bool AnyInTree(CControl& control, Test test) {
  bool found = false;
  ForEachInTree(control, [&](CControl& c) { found = found || test(c); });
  return found;
}

bool Contains(const CControl& control, int x, int y) {
  return x >= control.m_nScreenX && y >= control.m_nScreenY && x < control.m_nScreenX + control.m_nWidth &&
         y < control.m_nScreenY + control.m_nHeight;
}

std::string ClassOf(const CControl& control) { return control.GetRuntimeClass()->m_lpszClassName; }

class WindowSweep : public stagetest::GameStageRig, public ::testing::WithParamInterface<Opening> {
 protected:
  static void SetUpTestSuite() { GameStageRig::SetUpTestSuite(); }
  void TearDown() override {
    CEmbedIE::SetPageMaker(nullptr);  // what an opening stood in for the browser control
    GameStageRig::TearDown();
  }

  // The window of the class anywhere under the root.
  CCtrlWindowS* Opened(const char* className) const { return FindIn(*root_, className); }
  static CCtrlWindowS* FindIn(CControl& parent, const char* className) {
    auto* container = dynamic_cast<CControlContainer*>(&parent);
    if (container == nullptr) return nullptr;
    for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (std::strcmp(child->GetRuntimeClass()->m_lpszClassName, className) == 0)
        return dynamic_cast<CCtrlWindowS*>(child);
      if (CCtrlWindowS* found = FindIn(*child, className)) return found;
    }
    return nullptr;
  }

  // The log-in stages as the program enters them, the game stage's windows gone as before the
  // first log-in: the log-in screen once its logo is over, the character screen once its
  // backdrop has scrolled to its end (a scene scrolled once stays there for the next entries).
  void EnterStage(sweep::Stage stage) {
    const auto drawUntil = [this](const char* what, auto done) {
      for (int i = 0; i < 300 && !done(); ++i) Frame();
      EXPECT_TRUE(done()) << what << " after 300 frames";
    };
    switch (stage) {
      case sweep::Stage::kGame: return;
      case sweep::Stage::kLogin:
        root_->ClearChildControl();
        root_->LeaveStage();
        root_->Msg(kCmdStageLogin, 0, 0);
        drawUntil("the log-in screen's logo still plays",
                  [] { return GetLoginWnd() != nullptr && GetLoginWnd()->GetLogoStage() != 0; });
        return;
      case sweep::Stage::kSelectChar:
        GetFairy();  // the guide fairy the log-in screen made
        root_->LeaveStage();
        root_->Msg(kCmdStageSelectChar, 0, 0);
        drawUntil("the character screen's backdrop still scrolls", [] { return CLoginWnd::Scene().done; });
        return;
    }
  }

  bool OnTheScreen(const CControl& window) const {
    return window.m_nScreenX >= 0 && window.m_nScreenY >= 0 && window.m_nScreenX + window.m_nWidth <= root_->m_nWidth &&
           window.m_nScreenY + window.m_nHeight <= root_->m_nHeight;
  }

  // A window smaller than the screen with its corner at the screen's corner: nothing placed it
  // there (a class that keeps no place of its own opens there) unless its Part puts it there.
  bool LeftAtTheCorner(const CControl& window) const {
    return window.m_nScreenX == 0 && window.m_nScreenY == 0 &&
           (window.m_nWidth < root_->m_nWidth || window.m_nHeight < root_->m_nHeight);
  }

  // The window's place where it opens: on the screen ("screen") and placed ("corner").
  void CheckPlace(const std::string& className, const CControl& window) {
    std::string check;
    std::string what;
    if (!OnTheScreen(window)) {
      check = "screen";
      what = "it reaches off the screen at ";
    } else if (LeftAtTheCorner(window) && !sweep::IsPlacedAtTheCorner(className)) {
      check = "corner";
      what = "nothing placed it: it opens at the screen's corner, ";
    } else {
      return;
    }
    ADD_FAILURE() << "SWEEP | " << className << " | - | " << check << ": " << what << window.m_nScreenX << ", "
                  << window.m_nScreenY << " (" << window.m_nWidth << "x" << window.m_nHeight << ")";
  }

  // Frames until the window's controls stand still, such as a ring of buttons flying out round
  // its piece: the pointer finds them where they stay.
  void UntilStill(const char* className) {
    constexpr int kMostFrames = 50;
    for (int i = 0; i < kMostFrames; ++i) {
      const CCtrlWindowS* window = Opened(className);
      if (window == nullptr) return;
      const auto before = ShapeOf(*window).controls;
      Frame();
      window = Opened(className);
      if (window == nullptr || ShapeOf(*window).controls == before) return;
    }
  }

  CCtrlWindowS* Open(const Opening& opening) {
    EnterStage(opening.stage);
    if (opening.prepare != nullptr) opening.prepare();
    if (opening.opener != nullptr) {
      FrameWithPicturesLoaded();
      CControl* opener = opening.opener();
      if (opener == nullptr) {
        ADD_FAILURE() << "SWEEP | " << opening.className << " | - | opens: the control that opens it is not there";
        return nullptr;
      }
      ClickOn(opener);
      Frame();
    } else if (opening.command != 0) {
      root_->Msg(opening.command, opening.word, opening.param);
    }
    if (opening.reply != nullptr) opening.reply();
    CCtrlWindowS* window = Opened(opening.className);
    if (window == nullptr) {
      Frame();  // a window that the head-up display keeps open while a state asks for it
      window = Opened(opening.className);
    }
    if (window == nullptr) {
      ADD_FAILURE() << "SWEEP | " << opening.className << " | - | opens: "
                    << (opening.opener != nullptr ? std::string("a click on its opener")
                                                  : ::testing::PrintToString(opening))
                    << " opens no window of the class";
      return nullptr;
    }
    FrameWithPicturesLoaded();
    window = Opened(opening.className);
    if (window == nullptr) {
      ADD_FAILURE() << "SWEEP | " << opening.className << " | - | opens: it closes while its first frames are drawn";
      return nullptr;
    }
    if (window->m_pParent == root_) CheckPlace(opening.className, *window);
    UntilStill(opening.className);
    return Opened(opening.className);
  }

  // The control's name in a report: its class, its place in the window and its caption.
  static std::string Describe(const CControl& window, const CControl& control) {
    std::ostringstream out;
    out << sweep::ControlKey(ClassOf(control), control.m_nScreenX - window.m_nScreenX,
                             control.m_nScreenY - window.m_nScreenY);
    out << " " << control.m_nWidth << "x" << control.m_nHeight;
    if (const char* text = control.GetText(); text != nullptr && *text != 0) out << " \"" << text << "\"";
    return out.str();
  }
  static std::string DescribeAny(const CControl& window, const CControl* control) {
    if (control == nullptr) return "nothing";
    if (control == &window) return "the window itself";
    if (window.IsAncestorOf(control)) return Describe(window, *control);
    const CControl* top = control;
    while (top->m_pParent != nullptr && top->m_pParent->m_pParent != nullptr) top = top->m_pParent;
    return ClassOf(*control) + " of " + ClassOf(*top);
  }

  void Fail(const std::string& windowClass, const CControl& window, const CControl& control, const std::string& what,
            const std::string& detail) {
    ADD_FAILURE() << "SWEEP | " << windowClass << " | " << Describe(window, control) << " | " << what << ": "
                  << detail;
  }

  struct Shape {
    std::vector<std::tuple<const CControl*, int, int, int, int, int>> controls;
    std::vector<const CControl*> windows;
    bool operator==(const Shape&) const = default;
  };
  Shape ShapeOf(const CControl& window) const {
    // The windows beside it, under its holder and under the root.
    Shape shape;
    for (const CControl* holder = window.m_pParent; holder != nullptr; holder = holder->m_pParent)
      if (const auto* container = dynamic_cast<const CControlContainer*>(holder))
        for (const CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext)
          if (child->m_bShow != 0) shape.windows.push_back(child);
    std::vector<int> path;
    std::vector<Probe> probes;
    CollectProbes(const_cast<CControl&>(window), path, probes);
    for (const Probe& probe : probes) {
      const CControl& c = *probe.control;
      shape.controls.emplace_back(&c, c.m_nScreenX, c.m_nScreenY, c.m_nWidth, c.m_nHeight, c.m_bEnable);
    }
    return shape;
  }

  // What an opening's records leave in the program's managers goes when the class is swept.
  struct Tidy {
    void (*tidy)();
    ~Tidy() {
      if (tidy != nullptr) tidy();
    }
  };

  void Sweep(const Opening& opening) {
    const std::string name = opening.className;
    const Tidy tidy{opening.tidy};
    CCtrlWindowS* window = Open(opening);
    if (window == nullptr) return;
    std::vector<int> path;
    std::vector<Probe> probes;
    CollectProbes(*window, path, probes);
    // The places first: no press has changed the window yet.
    for (std::size_t i = 0; i < probes.size(); ++i) {
      CControl& control = *probes[i].control;
      if (control.m_nWidth <= 0 || control.m_nHeight <= 0) {
        Fail(name, *window, control, "size", "shown with no size");
        continue;
      }
      if (control.m_nScreenX < window->m_nScreenX || control.m_nScreenY < window->m_nScreenY ||
          control.m_nScreenX + control.m_nWidth > window->m_nScreenX + window->m_nWidth ||
          control.m_nScreenY + control.m_nHeight > window->m_nScreenY + window->m_nHeight) {
        Fail(name, *window, control, "inside",
             "reaches out of its window of " + std::to_string(window->m_nWidth) + "x" + std::to_string(window->m_nHeight));
      }
      if (!TakesThePointer(control)) continue;
      const int x = control.m_nScreenX + control.m_nWidth / 2;
      const int y = control.m_nScreenY + control.m_nHeight / 2;
      for (std::size_t j = 0; j < i; ++j) {
        CControl& other = *probes[j].control;
        if (!TakesThePointer(other) || other.IsAncestorOf(&control) || control.IsAncestorOf(&other)) continue;
        if (!Contains(other, x, y) || !other.IsInMask(x - other.m_nScreenX, y - other.m_nScreenY)) continue;
        const std::string otherKey = sweep::ControlKey(ClassOf(other), other.m_nScreenX - window->m_nScreenX,
                                                       other.m_nScreenY - window->m_nScreenY);
        const std::string key = sweep::ControlKey(ClassOf(control), control.m_nScreenX - window->m_nScreenX,
                                                  control.m_nScreenY - window->m_nScreenY);
        if (sweep::IsExcusedOverlap(name, key, otherKey)) continue;
        Fail(name, *window, control, "covered", "its centre lies under " + Describe(*window, other));
      }
    }
    // Then the pointer, control by control; a press that changed the window (a page, a
    // closed window, another window opened) has it opened afresh for the next control.
    for (std::size_t i = 0; i < probes.size(); ++i) {
      CControl& control = *probes[i].control;
      if (!TakesThePointer(control) || control.m_nWidth <= 0 || control.m_nHeight <= 0) continue;
      if (sweep::IsExcusedUnder(name, sweep::ControlKey(ClassOf(control), control.m_nScreenX - window->m_nScreenX,
                                                        control.m_nScreenY - window->m_nScreenY)))
        continue;
      const int x = control.m_nScreenX + control.m_nWidth / 2;
      const int y = control.m_nScreenY + control.m_nHeight / 2;
      const Shape before = ShapeOf(*window);
      // The pointer's arrival and the press are read from the control's own state: a control
      // that a move reaches notes that the pointer lies inside it, one that takes the press
      // holds the button.
      ForEachInTree(control, [](CControl& c) { c.m_bPointInside = 0; });
      PointAt(x, y);
      if (!AnyInTree(control, [](const CControl& c) { return c.m_bPointInside != 0; }))
        Fail(name, *window, control, "hover",
             "the pointer at its centre does not reach it; the root hovers " + DescribeAny(*window, root_->m_pHoverWnd));
      PressAt(x, y);
      const CControl* focus = root_->m_pFocus;
      if (focus != &control && !control.IsAncestorOf(focus) &&
          !AnyInTree(control, [](const CControl& c) { return c.m_bLButtonHeld != 0; }))
        Fail(name, *window, control, "press",
             "a press at its centre is not held by it; the focus is " + DescribeAny(*window, root_->m_pFocus));
      ReleaseAt(x, y);
      Frame();
      window = Opened(opening.className);
      if (window != nullptr && ShapeOf(*window) == before) continue;
      ReenterGameStage();
      Frame();
      window = Open(opening);
      ASSERT_NE(window, nullptr) << name << " does not open again";
      // A window that keeps a state of its class (a page, a mode) may open otherwise the second
      // time: the sweep goes on over what it shows then.
      std::vector<Probe> again;
      path.clear();
      CollectProbes(*window, path, again);
      probes = std::move(again);
    }
  }
};

TEST_P(WindowSweep, EveryControlHasAPlaceAndTakesThePointerThere) { Sweep(GetParam()); }

std::string OpeningName(const ::testing::TestParamInfo<Opening>& info) {
  return std::string(info.param.className) + info.param.variant;
}

INSTANTIATE_TEST_SUITE_P(Hud, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kHud)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Trade, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kTrade)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Items, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kItems)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Social, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kSocial)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Arena, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kArena)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Home, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kHome)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Auto, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kAuto)), OpeningName);
INSTANTIATE_TEST_SUITE_P(Login, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kLogin)), OpeningName);
INSTANTIATE_TEST_SUITE_P(SelectChar, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kSelectChar)),
                         OpeningName);
INSTANTIATE_TEST_SUITE_P(Garden, WindowSweep, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kGarden)), OpeningName);

// The log-in stages lay their windows out for the larger screen on their own.
class WindowSweepLargeScreen : public WindowSweep {
 protected:
  WindowSweepLargeScreen() { screen_ = {1024, 768}; }
};

TEST_P(WindowSweepLargeScreen, EveryControlHasAPlaceAndTakesThePointerThere) { Sweep(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Login, WindowSweepLargeScreen, ::testing::ValuesIn(sweep::Openings(sweep::Shard::kLogin)),
                         OpeningName);
INSTANTIATE_TEST_SUITE_P(SelectChar, WindowSweepLargeScreen,
                         ::testing::ValuesIn(sweep::Openings(sweep::Shard::kSelectChar)), OpeningName);

// The pop-ups that move with a holder window lie beside it, over none of its controls.
class AttachedWindows : public stagetest::GameStageRig {};

TEST_F(AttachedWindows, CoverNoneOfTheirHoldersControls) {
  const CAutoWndTable table;
  for (const CAutoWndTable::Link& link : table.GetLinks()) {
    ReenterGameStage();
    Frame();  // what the windows closed with the stage post for the next frame
    // The two bag ids each open their own bag under the style the player chose.
    if (link.holder == kCmdNewPackWnd || link.holder == kCmdClassicPackWnd)
      g_PackStyleHelper.SetClassic(link.holder == kCmdClassicPackWnd);
    root_->Msg(link.holder, 1, 0);
    root_->Msg(link.attached, 1, 0);
    FrameWithPicturesLoaded();
    const CCtrlWindowS* holder = stage_->AutoWnd<CCtrlWindowS>(link.holder);
    const CCtrlWindowS* attached = stage_->AutoWnd<CCtrlWindowS>(link.attached);
    if (holder == nullptr || attached == nullptr) {
      ADD_FAILURE() << "SWEEP | " << link.attached << " | - | attached: " << (holder == nullptr ? "the holder " : "")
                    << link.holder << (holder == nullptr ? "" : ", the window attached to it,") << " does not open";
      continue;
    }
    EXPECT_TRUE(attached->m_nScreenX >= 0 && attached->m_nScreenY >= 0 &&
                attached->m_nScreenX + attached->m_nWidth <= root_->m_nWidth &&
                attached->m_nScreenY + attached->m_nHeight <= root_->m_nHeight)
        << "SWEEP | " << ClassOf(*attached) << " | - | attached: it lies off the screen at " << attached->m_nScreenX << ", "
        << attached->m_nScreenY;
    std::vector<int> path;
    std::vector<Probe> probes;
    CollectProbes(const_cast<CCtrlWindowS&>(*holder), path, probes);
    for (const Probe& probe : probes) {
      const CControl& control = *probe.control;
      if (!TakesThePointer(control)) continue;
      const int x = control.m_nScreenX + control.m_nWidth / 2;
      const int y = control.m_nScreenY + control.m_nHeight / 2;
      EXPECT_FALSE(Contains(*attached, x, y))
          << "SWEEP | " << ClassOf(*attached) << " | - | attached: it covers the centre of "
          << sweep::ControlKey(ClassOf(control), control.m_nScreenX - holder->m_nScreenX,
                               control.m_nScreenY - holder->m_nScreenY)
          << " of its holder " << ClassOf(*holder);
    }
  }
}

// The sweep reaches every framed window class that the program registers.
TEST(WindowSweepClasses, AreEachOpenedOrListedWithTheReason) {
  std::set<std::string> known;
  for (const Opening& opening : sweep::AllOpenings()) known.insert(opening.className);
  for (const sweep::Reasoned& entry : sweep::NotOpened()) {
    EXPECT_NE(CTagClass::FindType(entry.className), nullptr) << entry.className << " is listed but not registered";
    EXPECT_GT(std::strlen(entry.reason), 0u) << entry.className;
    EXPECT_TRUE(known.insert(entry.className).second) << entry.className << " is both opened and listed as not opened";
  }
  for (const sweep::Reasoned& entry : sweep::PlacedAtTheCorner()) {
    EXPECT_TRUE(known.contains(entry.className)) << entry.className << " is placed at the corner but not opened";
    EXPECT_GT(std::strlen(entry.reason), 0u) << entry.className;
  }
  for (const CTagClass* record = g_pFirstClass; record != nullptr; record = record->m_pNextClass) {
    if (!IsFramedWindow(record) || record == TAGCLASS(CCtrlWindowS)) continue;
    EXPECT_TRUE(known.contains(record->m_lpszClassName))
        << record->m_lpszClassName << " is neither opened by the sweep nor listed with the reason it is not";
  }
}

}  // namespace
