// Every framed window class of the program, opened by the root command or the server message
// that opens it in the game with the records it is filled from, left where it opens and drawn
// with its pictures on the data kit's whole installation until its controls stand still: each
// shown, enabled control has a size and lies inside its window (or where the window reaches),
// and each control a player presses is not covered by another, takes the pointer at its centre
// through the main input queue and holds the press there.
// Windows attached to a holder cover none of its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/CtrlTip.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HouseLink.h"
#include "support/BagGood.h"
#include "trade/TradeHelper.h"
#include "trade/TradeHelperNew.h"
#include "gamedata/GameData.h"
#include "gamedata/ExchangeMenu.h"
#include "items/GoodIconEx.h"
#include "gamedata/GoodRecord.h"
#include "items/PackStyleHelper.h"
#include "mainwnd/AutoWndTable.h"
#include "mainwnd/FeatureWndCommands.h"
#include "support/FakePageLibrary.h"
#include "support/GameStageRig.h"
#include "sweep/SweepRig.h"
#include "sweep/SweepRecords.h"
#include "sweep/SweepTables.h"
#include "ui/ButtonR.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxS.h"
#include "ui/Scroll.h"
#include "core/TagClass.h"
#include "ui/WindowS.h"
#include "ui/WindowSAuto.h"
#include "ui/AutoTip.h"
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

// A point of the window that none of its controls covers: a press there takes the window.
bool GripOf(CCtrlWindowS& window, POINT& at) {
  std::vector<int> path;
  std::vector<Probe> probes;
  CollectProbes(window, path, probes);
  for (int y = 2; y < window.m_nHeight; y += 3)
    for (int x = window.m_nWidth / 2; x < window.m_nWidth; x += 4) {
      at = {window.m_nScreenX + x, window.m_nScreenY + y};
      if (window.IsInMask(x, y) &&
          std::ranges::none_of(probes, [&](const Probe& p) { return Contains(*p.control, at.x, at.y); }))
        return true;
    }
  return false;
}

// A control outside its window's rectangle that the window takes the pointer over all the same,
// corner to corner: a panel the window hangs beside itself.
bool Reaches(CControl& window, const CControl& control) {
  const int right = control.m_nScreenX + control.m_nWidth - 1;
  const int bottom = control.m_nScreenY + control.m_nHeight - 1;
  return window.PointInControl(control.m_nScreenX, control.m_nScreenY) &&
         window.PointInControl(right, control.m_nScreenY) && window.PointInControl(control.m_nScreenX, bottom) &&
         window.PointInControl(right, bottom);
}

class WindowSweep : public sweep::OpeningRig, public ::testing::WithParamInterface<Opening> {
 protected:
  static void SetUpTestSuite() { GameStageRig::SetUpTestSuite(); }
  void TearDown() override {
    FakePageLibrary::Remove();  // what an opening installed for the browser control
    GameStageRig::TearDown();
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

  // Frames until the window and its controls stand still, such as a ring of buttons flying out
  // round its piece: the pointer finds them where they stay.
  void UntilStill(const char* className) {
    constexpr int kMostFrames = 50;
    for (int i = 0; i < kMostFrames; ++i) {
      const CCtrlWindowS* window = Opened(className);
      if (window == nullptr) return;
      const auto before = ShapeOf(*window).controls;
      const POINT place{window->m_nScreenX, window->m_nScreenY};
      Frame();
      window = Opened(className);
      if (window == nullptr ||
          (ShapeOf(*window).controls == before && window->m_nScreenX == place.x && window->m_nScreenY == place.y))
        return;
    }
  }

  CCtrlWindowS* Open(const Opening& opening) {
    if (OpenWindow(opening) == nullptr) return nullptr;
    // Where it comes to rest: a notice slides in from the screen's edge.
    UntilStill(opening.className);
    CCtrlWindowS* window = Opened(opening.className);
    if (window != nullptr && window->m_pParent == root_) CheckPlace(opening.className, *window);
    return window;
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

  // A control of a window in a report, named while the window stands: a press may close it.
  struct Subject {
    std::string windowClass;
    std::string key;   // "-" for the window itself
    std::string name;  // with its size and caption
  };
  static Subject SubjectOf(const std::string& windowClass, const CControl& window, const CControl& control) {
    if (&control == &window) return {windowClass, "-", "-"};
    return {windowClass, Key(window, control), Describe(window, control)};
  }
  void Fail(const Subject& subject, const std::string& what, const std::string& detail) {
    if (sweep::IsExcusedFinding(subject.windowClass, what)) return;
    ADD_FAILURE() << "SWEEP | " << subject.windowClass << " | " << subject.name << " | " << what << ": " << detail;
  }
  void Fail(const std::string& windowClass, const CControl& window, const CControl& control, const std::string& what,
            const std::string& detail) {
    Fail(SubjectOf(windowClass, window, control), what, detail);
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

  // The window's controls as a player sees them: class, place in the window, size and whether
  // they are enabled; two states of a window (a page, a tab, a mode) differ in it.
  static std::string StateKey(CCtrlWindowS& window) {
    std::vector<int> path;
    std::vector<Probe> probes;
    CollectProbes(window, path, probes);
    std::ostringstream key;
    for (const Probe& probe : probes) {
      const CControl& c = *probe.control;
      key << Key(window, c) << ' ' << c.m_nWidth << 'x' << c.m_nHeight << (c.m_bEnable != 0 ? "" : "-") << ';';
    }
    return key.str();
  }
  static std::string Key(const CControl& window, const CControl& control) {
    return sweep::ControlKey(ClassOf(control), control.m_nScreenX - window.m_nScreenX,
                             control.m_nScreenY - window.m_nScreenY);
  }

  // The window opened, then the controls of the path pressed one after the other, each by
  // pointer with a frame after it: the state the path leads to.
  CCtrlWindowS* OpenAlong(const Opening& opening, const std::vector<std::string>& path) {
    CCtrlWindowS* window = Open(opening);
    for (const std::string& key : path) {
      if (window == nullptr) return nullptr;
      std::vector<int> at;
      std::vector<Probe> probes;
      CollectProbes(*window, at, probes);
      const auto step = std::ranges::find_if(probes, [&](const Probe& p) { return Key(*window, *p.control) == key; });
      if (step == probes.end()) {
        ADD_FAILURE() << "SWEEP | " << opening.className << " | " << key
                      << " | state: after the presses before it, the control that led to a state is gone";
        return nullptr;
      }
      ClickOn(step->control);
      Frame();
      UntilStill(opening.className);
      // A notice that the press opened beside the new state was checked with the press.
      ClearNotices();
      Frame();
      window = Opened(opening.className);
    }
    return window;
  }

  // The message boxes and the centre notices that the presses before raised: a window opened
  // afresh meets none of them, as a player's have been answered or have run out by then.
  static void ClearNotices() {
    g_MsgBoxMgr.Clear();
    g_AutoTip.RemoveAll();
  }

  // Any control under the root that still holds a button although none is held.
  CControl* HeldControl() const {
    CControl* held = nullptr;
    ForEachInTree(*root_, [&](CControl& c) {
      if (held == nullptr && &c != root_ && (c.m_bLButtonHeld != 0 || c.m_bRButtonHeld != 0)) held = &c;
    });
    return held;
  }

  // A plain control elsewhere on the screen, on top of every window: it counts its clicks.
  struct ClickProbe : CControl {
    bool OnClick(int) override {
      ++clicks;
      return true;
    }
    int clicks = 0;
  };
  // A left click on a free control away from the window acts: nothing left held or focused
  // refuses it the press.
  bool FreeClickActs(const CControl& window) {
    constexpr int kSide = 8;
    auto* probe = new ClickProbe;
    const int x = window.m_nScreenX >= kSide ? 0 : root_->m_nWidth - kSide;
    if (!root_->OpenChild(probe, {WndLayer::kMsgBox, false},
                          [&] { probe->Create(root_, x, 0, kSide, kSide, kStyleNoBack, 0, nullptr); }))
      return true;
    CControl* gone = probe;
    if (root_->m_pFirstChild != probe) {  // a stage screen of fixed order stays in front of it
      root_->RemoveControl(&gone);
      return true;
    }
    PressAt(x + kSide / 2, kSide / 2);
    ReleaseAt(x + kSide / 2, kSide / 2);
    const bool acted = probe->clicks == 1;
    root_->RemoveControl(&gone);
    return acted;
  }

  // The pop-up menu that a gesture at (x, y) opened stands at the pointer inside the screen, and
  // each entry clicked by pointer sends its command and closes the menu; `again` repeats the
  // gesture for the next entry while the window stays as it was.
  void CheckMenu(const Subject& subject, int x, int y, const std::function<void()>& again,
                 const std::function<bool()>& unchanged) {
    CCtrlMenuWndQ* menu = GetCurMenuWnd();
    if (menu == nullptr || menu->m_bShow == 0) return;
    const std::string at = " at " + std::to_string(menu->m_nScreenX) + ", " + std::to_string(menu->m_nScreenY) + " (" +
                           std::to_string(menu->m_nWidth) + "x" + std::to_string(menu->m_nHeight) + ")";
    if (!OnTheScreen(*menu)) Fail(subject, "menu", "the menu it opens reaches off the screen" + at);
    if (x < menu->m_nScreenX - 1 || y < menu->m_nScreenY - 1 || x > menu->m_nScreenX + menu->m_nWidth ||
        y > menu->m_nScreenY + menu->m_nHeight)
      Fail(subject, "menu",
           "the menu it opens stands away from the pointer at " + std::to_string(x) + ", " + std::to_string(y) + at);
    const std::vector<MenuItem> items = menu->m_items;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (k > 0) {
        if (!unchanged()) return;  // an entry changed the window: the sweep goes on afresh
        again();
        menu = GetCurMenuWnd();
        if (menu == nullptr || menu->m_items.size() != items.size()) {
          Fail(subject, "menu", "the same gesture does not open its menu again");
          return;
        }
      }
      CCtrlButtonS* entry = k < menu->m_buttons.size() ? menu->m_buttons[k] : nullptr;
      const std::string text = std::string("entry \"") + items[k].text + "\"";
      if (entry == nullptr || entry->m_bShow == 0 || entry->m_nWidth <= 0 || entry->m_nHeight <= 0) {
        Fail(subject, "menu", text + " is shown with no size");
        CloseMenuWnd();
        Frame();
        continue;
      }
      const std::size_t sent = stage_->commands.size();
      const std::set<const CControl*> boxes = OpenBoxes();
      const int ex = entry->m_nScreenX + entry->m_nWidth / 2;
      const int ey = entry->m_nScreenY + entry->m_nHeight / 2;
      PointAt(ex, ey);
      PressAt(ex, ey);
      ReleaseAt(ex, ey);
      const bool commanded =
          items[k].command < 600 ||
          std::any_of(stage_->commands.begin() + static_cast<std::ptrdiff_t>(sent), stage_->commands.end(),
                      [&](const uitest::StageRoot::Command& c) {
                        return c.code == items[k].command && c.first == items[k].value;
                      });
      if (!commanded || menu->m_bShow != 0)
        Fail(subject, "menu",
             text + " does not act on a click: " + (commanded ? "the menu stays open" : "its command is not sent"));
      Frame();
      if (GetCurMenuWnd() != nullptr) {
        CloseMenuWnd();
        Frame();
      }
      CheckBoxes(subject, nullptr, boxes);
    }
  }

  std::set<const CControl*> OpenBoxes() const {
    const auto& open = g_MsgBoxMgr.GetOpenBoxes();
    return {open.begin(), open.end()};
  }
  // The message boxes that a gesture opened: OK and Cancel are shown with a size inside the box,
  // and a click on Cancel (on OK in a box without one) answers it.
  // An answer may open the next box, which is checked in its turn.
  void CheckBoxes(const Subject& subject, const CControl* window, std::set<const CControl*> before) {
    constexpr int kMostBoxes = 4;
    for (int round = 0; round < kMostBoxes; ++round) {
      const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
      const auto box = std::ranges::find_if(
          boxes, [&](const CCtrlMsgBoxS* b) { return !before.contains(b) && b != window; });
      if (box == boxes.end()) return;
      before.insert(*box);
      CheckBox(subject, **box);
    }
  }
  void CheckBox(const Subject& subject, CCtrlMsgBoxS& box) {
    const std::string what = std::string("the box \"") + box.m_info.strText + "\" it opens";
    FrameWithPicturesLoaded();
    CCtrlButtonS* answer = nullptr;
    for (CCtrlButtonS* button : {box.m_pCancelButton, box.m_pOkButton}) {
      if (button == nullptr || button->m_bShow == 0) continue;
      const char* label = button == box.m_pOkButton ? "OK" : "Cancel";
      if (button->m_nWidth <= 0 || button->m_nHeight <= 0) {
        Fail(subject, "box", what + ": its " + label + " is shown with no size");
        continue;
      }
      if (button->m_nScreenX < box.m_nScreenX || button->m_nScreenY < box.m_nScreenY ||
          button->m_nScreenX + button->m_nWidth > box.m_nScreenX + box.m_nWidth ||
          button->m_nScreenY + button->m_nHeight > box.m_nScreenY + box.m_nHeight)
        Fail(subject, "box", what + ": its " + label + " reaches out of the box");
      if (answer == nullptr) answer = button;
    }
    bool typed = false;
    const std::string fault = FillBoxField(box, typed);
    if (!fault.empty()) Fail(subject, "box", what + ": " + fault);
    if (!typed && answer != nullptr) {
      ClickOn(answer);
      Frame();
    }
    const auto& open = g_MsgBoxMgr.GetOpenBoxes();
    if (std::ranges::find(open, &box) == open.end()) return;
    if (!typed) Fail(subject, "box", what + " does not answer to a click on its buttons");
    root_->Msg(CMsgBoxMgr::kCmdMsgBox, CMsgBoxMgr::kCloseBox, CtrlParam(&box));
    Frame();
  }

  // The tip that shows while the pointer rests on the control is its own or its window's (a
  // claim of a control without a tip text shows nothing). Only some tip codes name a control as
  // their subject: a good's tip names the good's record, a house piece's its description.
  void CheckTip(const std::string& name, const CControl& window, const CControl& control) {
    static constexpr int kControlSubjects[] = {-1, -4, -5, -7, -11};
    const CControl* owner = root_->TipOwner();
    if (root_->TipCode() != -1 && owner == &control) return;  // it describes what it shows
    if (std::ranges::find(kControlSubjects, root_->TipCode()) == std::end(kControlSubjects)) return;
    if (owner == nullptr || owner == &control || owner->IsAncestorOf(&control) ||
        control.IsAncestorOf(owner) || (root_->TipCode() == -1 && owner->GetTips() == nullptr))
      return;
    Fail(name, window, control, "tip", "the tip shown over it is that of " + DescribeAny(window, owner));
  }

  // Where the pointer comes to rest on a control that holds a tip text, the root draws that
  // text, or the description of what the control shows (a good, a skill).
  void CheckRestingTip(const std::string& name, const CControl& window, CControl& control, int x, int y) {
    RestAt(x, y);
    const char* text = control.GetTips();
    if (text == nullptr) return;  // the control's tip went with the pointer's place in it
    const std::vector<std::string> lines = HoverTipLines();
    if (root_->TipCode() != -1 && root_->TipOwner() == &control && !lines.empty()) return;
    if (lines == CCtrlTip::SplitPlain(text)) return;
    std::string shown;
    for (const std::string& line : lines) shown += (shown.empty() ? "" : " / ") + line;
    Fail(name, window, control, "tip",
         std::string("resting on it shows ") + (lines.empty() ? "no tip" : "\"" + shown + "\"") + " for its tip \"" +
             text + "\" (the root hovers " + DescribeAny(window, root_->m_pHoverWnd) + ")");
  }

  void Sweep(const Opening& opening) {
    const Tidy tidy{opening.tidy};
    // The states the window reaches from its opening by one press, each swept once.
    std::vector<std::vector<std::string>> paths{{}};
    std::set<std::string> seen;
    for (std::size_t next = 0; next < paths.size(); ++next) {
      const std::vector<std::string> path = paths[next];
      if (next > 0) {
        ClearNotices();
        ReenterGameStage();
        Frame();
      }
      CCtrlWindowS* window = OpenAlong(opening, path);
      if (window == nullptr || !seen.insert(StateKey(*window)).second) continue;
      SweepState(opening, path, window, paths, seen);
      if (HasFatalFailure()) return;
    }
  }

  static constexpr std::size_t kDeepestState = 1;

  void SweepState(const Opening& opening, const std::vector<std::string>& path, CCtrlWindowS* window,
                  std::vector<std::vector<std::string>>& paths, const std::set<std::string>& seen) {
    const std::string name = opening.className;
    // A notice that opens with the window is answered first, as a player answers it.
    CheckBoxes(SubjectOf(name, *window, *window), window, {});
    window = Opened(opening.className);
    if (window == nullptr) return;
    std::vector<int> at;
    std::vector<Probe> probes;
    CollectProbes(*window, at, probes);
    // The places first: no press has changed the window yet.
    for (std::size_t i = 0; i < probes.size(); ++i) {
      CControl& control = *probes[i].control;
      if (control.m_nWidth <= 0 || control.m_nHeight <= 0) {
        Fail(name, *window, control, "size", "shown with no size");
        continue;
      }
      if ((control.m_nScreenX < window->m_nScreenX || control.m_nScreenY < window->m_nScreenY ||
           control.m_nScreenX + control.m_nWidth > window->m_nScreenX + window->m_nWidth ||
           control.m_nScreenY + control.m_nHeight > window->m_nScreenY + window->m_nHeight) &&
          !Reaches(*window, control)) {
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
        if (sweep::IsExcusedOverlap(name, Key(*window, control), Key(*window, other))) continue;
        Fail(name, *window, control, "covered", "its centre lies under " + Describe(*window, other));
      }
    }
    // A press that changed the window (a page, a closed window, another window opened) has it
    // opened afresh in this state for the next control.
    const auto reopen = [&] {
      ClearNotices();
      ReenterGameStage();
      Frame();
      window = OpenAlong(opening, path);
      // The notices it opens with were answered in the state's first opening.
      if (window != nullptr) {
        const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
        for (CCtrlMsgBoxS* box : boxes)
          if (box != window) root_->Msg(CMsgBoxMgr::kCmdMsgBox, CMsgBoxMgr::kCloseBox, CtrlParam(box));
        Frame();
      }
      window = Opened(opening.className);
      if (window == nullptr) return false;
      std::vector<Probe> again;
      at.clear();
      CollectProbes(*window, at, again);
      probes = std::move(again);
      return true;
    };
    // Then the pointer, control by control: it arrives, rests, presses the right button and the
    // left one.
    for (std::size_t i = 0; i < probes.size(); ++i) {
      CControl& control = *probes[i].control;
      const bool takes = TakesThePointer(control);
      if (control.m_nWidth <= 0 || control.m_nHeight <= 0 || (!takes && control.GetTips() == nullptr)) continue;
      const std::string key = Key(*window, control);
      if (takes && sweep::IsExcusedUnder(name, key)) continue;
      const int x = control.m_nScreenX + control.m_nWidth / 2;
      const int y = control.m_nScreenY + control.m_nHeight / 2;
      Shape before = ShapeOf(*window);
      const auto unchanged = [&] { return Opened(opening.className) == window && ShapeOf(*window) == before; };
      // What a press left behind, named within the window while it stands.
      const auto where = [&](const CControl* found) {
        return DescribeAny(Opened(opening.className) == window ? *window : static_cast<CControl&>(*root_), found);
      };
      const Subject subject = SubjectOf(name, *window, control);
      // The pointer arrives in two moves with a frame between; the move reaches the control (it
      // notes that the pointer lies inside it) and the tip that shows then is its own.
      PointAt(control.m_nScreenX + control.m_nWidth / 4, control.m_nScreenY + control.m_nHeight / 4);
      Frame();
      ForEachInTree(control, [](CControl& c) { c.m_bPointInside = 0; });
      PointAt(x, y);
      if (takes && !AnyInTree(control, [](const CControl& c) { return c.m_bPointInside != 0; }))
        Fail(name, *window, control, "hover",
             "the pointer at its centre does not reach it; the root hovers " + DescribeAny(*window, root_->m_pHoverWnd));
      Frame();
      CheckTip(name, *window, control);
      if (control.GetTips() != nullptr) CheckRestingTip(name, *window, control, x, y);
      if (!takes) continue;
      // A right press and release leave no button held, and a menu or a box it opens answers.
      // The pointer comes back to the point first, as a player's does after picking an entry.
      const auto rightClick = [&] {
        PointAt(x, y);
        PressAt(x, y, VK_RBUTTON);
        ReleaseAt(x, y, VK_RBUTTON);
      };
      std::set<const CControl*> boxes = OpenBoxes();
      rightClick();
      if (const CControl* held = HeldControl())
        Fail(subject, "held", "after a right press and release on it " + where(held) + " still holds a button");
      CheckMenu(subject, x, y, rightClick, unchanged);
      CheckBoxes(subject, window, boxes);
      if (!unchanged()) {
        if (!reopen()) return;
        before = ShapeOf(*window);
      }
      // The left press is held by the control; a menu or a box the click opens answers.
      CControl& pressed = *probes[i].control;
      boxes = OpenBoxes();
      PressAt(x, y);
      const CControl* focus = root_->m_pFocus;
      if (focus != &pressed && !pressed.IsAncestorOf(focus) &&
          !AnyInTree(pressed, [](const CControl& c) { return c.m_bLButtonHeld != 0; }))
        Fail(subject, "press", "a press at its centre is not held by it; the focus is " + where(root_->m_pFocus));
      ReleaseAt(x, y);
      Frame();
      CheckMenu(subject, x, y, [&] { ClickAt(x, y); }, unchanged);
      CheckBoxes(subject, window, boxes);
      if (unchanged()) continue;
      // A press that leaves the window open with other controls leads to a state of its own;
      // on the log-in stages a press waits for the log-in server's answer, which the sweep has
      // no server for, so the states it leads to are the flows' tests' to check.
      CCtrlWindowS* now = Opened(opening.className);
      if (now == window && path.size() < kDeepestState && opening.stage == sweep::Stage::kGame) {
        const std::string state = StateKey(*window);
        std::vector<std::string> longer = path;
        longer.push_back(key);
        if (!seen.contains(state) && std::ranges::find(paths, longer) == paths.end()) paths.push_back(longer);
      }
      ASSERT_TRUE(reopen()) << name << " does not open again";
    }
    if (!RestOnDrawnTips(name, window)) return;
    RightClickRows(opening.className, window);
  }

  // The tip the pointer meets at a point: the tip text of the shown control on top there or of
  // the first control above that one in the window, or else a description that a control of the
  // window claims (a good, a card) with its code in place of a text.
  struct MetTip {
    const CControl* owner = nullptr;
    std::string text;
    bool described = false;
  };
  static const CControl* OnTopAt(const CControl& parent, int x, int y) {
    if (const auto* container = dynamic_cast<const CControlContainer*>(&parent))
      for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext)
        if (child->m_bShow != 0 && Contains(*child, x, y) && child->IsInMask(x - child->m_nScreenX, y - child->m_nScreenY))
          return OnTopAt(*child, x, y);
    return &parent;
  }
  MetTip TipMet(const CControl& window, int x, int y) const {
    for (const CControl* c = OnTopAt(window, x, y); c != nullptr; c = c->m_pParent) {
      if (c->GetTips() != nullptr) return {c, c->GetTips(), false};
      if (c == &window) break;
    }
    const CControl* owner = root_->TipOwner();
    if (root_->TipCode() < -1 && owner != nullptr && (owner == &window || window.IsAncestorOf(owner)))
      return {owner, std::to_string(root_->TipCode()), true};
    return {};
  }

  // The rows, cells and areas that a window draws with tips of its own, where no control that
  // takes the pointer lies: the pointer crosses the window on a fine grid in frames that run
  // every control's code but draw nothing, and where it meets a tip not met before, it comes
  // to rest there and the root draws that tip. False once the window has closed.
  bool RestOnDrawnTips(const std::string& name, CCtrlWindowS* window) {
    constexpr int kStep = 6;
    std::vector<int> at;
    std::vector<Probe> probes;
    CollectProbes(*window, at, probes);
    std::erase_if(probes, [](const Probe& p) { return !TakesThePointer(*p.control) && p.control->GetTips() == nullptr; });
    std::set<std::pair<const CControl*, std::string>> met;
    for (int y = kStep / 2; y < window->m_nHeight; y += kStep) {
      for (int x = kStep / 2; x < window->m_nWidth; x += kStep) {
        const int sx = window->m_nScreenX + x;
        const int sy = window->m_nScreenY + y;
        if (!window->IsInMask(x, y) ||
            std::ranges::any_of(probes, [&](const Probe& p) { return Contains(*p.control, sx, sy); }))
          continue;
        PointAt(sx, sy);
        FrameWithoutPixels();
        if (Opened(name.c_str()) != window) return false;
        const MetTip tip = TipMet(*window, sx, sy);
        if (tip.owner == nullptr || tip.text.empty() || !met.insert({tip.owner, tip.text}).second) continue;
        RestAt(sx, sy);
        if (Opened(name.c_str()) != window) return false;
        CheckDrawnTip(name, *window, tip, x, y);
      }
    }
    Frame();
    return Opened(name.c_str()) == window;
  }
  void CheckDrawnTip(const std::string& name, const CControl& window, const MetTip& tip, int x, int y) {
    const std::vector<std::string> lines = HoverTipLines();
    const std::string place = " at " + std::to_string(x) + ", " + std::to_string(y);
    if (tip.described) {
      if (lines.empty())
        Fail(name, window, *tip.owner, "drawn tip", "resting" + place + " shows no tip for its claim " + tip.text);
      return;
    }
    const char* now = tip.owner->GetTips();
    if (now == nullptr || tip.text != now) return;  // the tip went with the pointer's place
    if (root_->TipCode() != -1 && root_->TipOwner() == tip.owner && !lines.empty()) return;
    if (lines == CCtrlTip::SplitPlain(now)) return;
    std::string shown;
    for (const std::string& line : lines) shown += (shown.empty() ? "" : " / ") + line;
    Fail(name, window, *tip.owner, "drawn tip",
         "resting" + place + " shows " + (lines.empty() ? "no tip" : "\"" + shown + "\"") + " for its tip \"" +
             tip.text + "\" (the root hovers " + DescribeAny(window, root_->m_pHoverWnd) + ")");
  }

  // The rows of a list the window draws itself (no control of their own): right presses down its
  // middle, wherever no control lies, until one opens a menu or changes the window.
  void RightClickRows(const char* className, CCtrlWindowS* window) {
    const Subject subject = SubjectOf(className, *window, *window);
    constexpr int kStep = 12;
    std::vector<int> at;
    std::vector<Probe> probes;
    CollectProbes(*window, at, probes);
    const Shape before = ShapeOf(*window);
    const auto unchanged = [&] { return Opened(className) == window && ShapeOf(*window) == before; };
    const int left = window->m_nScreenX;
    const int top = window->m_nScreenY;
    const int x = left + window->m_nWidth / 2;
    for (int y = top + kStep / 2; y < top + window->m_nHeight; y += kStep) {
      if (std::ranges::any_of(probes, [&](const Probe& p) { return Contains(*p.control, x, y); }) ||
          !window->IsInMask(x - left, y - top))
        continue;
      const std::set<const CControl*> boxes = OpenBoxes();
      // The pointer comes back to the point first, as a player's does after picking an entry.
      const auto rightClick = [&] {
        PointAt(x, y);
        PressAt(x, y, VK_RBUTTON);
        ReleaseAt(x, y, VK_RBUTTON);
      };
      rightClick();
      const CControl* held = HeldControl();
      if (held != nullptr)
        Fail(subject, "held",
             "after a right press and release at " + std::to_string(x - left) + ", " + std::to_string(y - top) + " " +
                 DescribeAny(Opened(className) == window ? *window : static_cast<CControl&>(*root_), held) +
                 " still holds a button");
      const bool menu = GetCurMenuWnd() != nullptr;
      CheckMenu(subject, x, y, rightClick, unchanged);
      CheckBoxes(subject, window, boxes);
      if (held != nullptr || menu || !unchanged()) break;
    }
    // A window that keeps the focus until it is answered (a message box) refuses the click on
    // purpose; a pop-up that a press elsewhere closes takes that press.
    if (Opened(className) != window || KeepsTheFocus(root_->m_pFocus) || FreeClickActs(*window) ||
        Opened(className) != window)
      return;
    Fail(subject, "held",
         "after the right presses on it, a left click on a free control elsewhere does not act; the focus is " +
             DescribeAny(Opened(className) == window ? *window : static_cast<CControl&>(*root_), root_->m_pFocus));
  }
  static bool KeepsTheFocus(const CControl* focus) {
    for (const CControl* c = focus; c != nullptr; c = c->m_pParent)
      if (c->m_bKeepFocus != 0) return true;
    return false;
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

// The windows that keep their place for the next opening: dragged by a free point, folded where
// they fold, closed by their close button (Escape where they show none) and opened again, each
// stands where the player left it, folded as he left it.
class RememberedPlaces : public WindowSweep {
 protected:
  void Close(CCtrlWindowS& window) {
    if (window.m_pCloseBtn != nullptr && window.m_pCloseBtn->m_bShow != 0)
      ClickOn(window.m_pCloseBtn);
    else
      PressKey(VK_ESCAPE);
    Frame();
    Frame();  // a window closed by a post goes at the next frame
  }
};

TEST_P(RememberedPlaces, AWindowDraggedAndClosedOpensWhereThePlayerLeftIt) {
  const Opening& opening = GetParam();
  const Tidy tidy{opening.tidy};
  CCtrlWindowS* window = OpenWindow(opening);
  ASSERT_NE(window, nullptr);
  POINT grip{};
  ASSERT_TRUE(GripOf(*window, grip)) << "no point of it takes a drag";
  // Toward the middle of the screen, so that the title band stays on it.
  const int dx = window->m_nScreenX + window->m_nWidth / 2 > root_->m_nWidth / 2 ? -37 : 37;
  const int dy = window->m_nScreenY + window->m_nHeight / 2 > root_->m_nHeight / 2 ? -23 : 23;
  const POINT opened{window->m_nScreenX, window->m_nScreenY};
  DragFromTo(grip.x, grip.y, grip.x + dx, grip.y + dy);
  Frame();
  const POINT left{window->m_nScreenX, window->m_nScreenY};
  ASSERT_EQ(left.x, opened.x + dx) << "the drag moves it";
  ASSERT_EQ(left.y, opened.y + dy);
  // A window that waits for its server's answer (the quest log's list) closes once the wait is
  // over; the player waits it out.
  now_ += 10001;
  const bool folds = window->m_pSwitchBtn != nullptr && window->m_pSwitchBtn->m_bShow != 0;
  if (folds) {
    ClickOn(window->m_pSwitchBtn);
    Frame();
    ASSERT_EQ(window->GetState(), 1);
  }
  Close(*window);
  ASSERT_EQ(Opened(opening.className), nullptr) << "it closes";
  window = OpenWindow(opening);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_nScreenX, left.x);
  EXPECT_EQ(window->m_nScreenY, left.y);
  if (folds) {
    EXPECT_EQ(window->GetState(), 1) << "it opens folded";
  }
}

std::vector<Opening> RememberingWindows() {
  static const std::set<std::string_view> kRemembering = {
      "COtherPetWndQ", "CDecoWnd",         "CDegradeTicketWnd", "CNonsuchBallWnd",      "CBlessOilWnd",
      "CMissionWndQ",  "CCtrlSplitWndQ",    "CGuildFunWnd",         "CFurnitureContentWnd",
      "CFurnitureHelpWnd",
      // The arena master's windows, each class in a place of its own (the fight banners place
      // themselves; the leave question closes only by its one button).
      "CSingleArenaWndS", "CGroupArenaWndS", "CArenaOberveListWnd", "CMeleeArenaWndS", "CSingleChallengeWndS",
      "CPKScoreWnd", "CPKScoreRankWnd"};
  std::vector<Opening> openings;
  for (const Opening& opening : sweep::AllOpenings())
    if (kRemembering.contains(opening.className) && std::string_view(opening.variant).empty())
      openings.push_back(opening);
  return openings;
}

INSTANTIATE_TEST_SUITE_P(Windows, RememberedPlaces, ::testing::ValuesIn(RememberingWindows()), OpeningName);

// The arena windows share a base, not a place: the single list dragged and closed, then the
// squad list (its derived class) and a fight banner (which places itself) opened and closed,
// the single list opens where the player left it.
class ArenaPlaces : public sweep::OpeningRig {};

TEST_F(ArenaPlaces, EachClassOpensWhereItsOwnWindowWasLeft) {
  const Opening single{"CSingleArenaWndS", 869, 1};
  CCtrlWindowS* window = OpenWindow(single);
  ASSERT_NE(window, nullptr);
  POINT grip{};
  ASSERT_TRUE(GripOf(*window, grip));
  DragFromTo(grip.x, grip.y, grip.x + 41, grip.y + 29);
  Frame();
  const POINT left{window->m_nScreenX, window->m_nScreenY};
  PressKey(VK_ESCAPE);
  Frame();
  Frame();
  ASSERT_EQ(Opened(single.className), nullptr);
  for (const Opening& other : {Opening{"CGroupArenaWndS", 870, 1}, Opening{"CMatchChallengeWnds", 871, 3}}) {
    CCtrlWindowS* opened = OpenWindow(other);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->m_nScreenX == left.x && opened->m_nScreenY == left.y) << other.className;
    root_->Msg(other.command, 0, 0);
    Frame();
    ASSERT_EQ(Opened(other.className), nullptr);
  }
  window = OpenWindow(single);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_nScreenX, left.x);
  EXPECT_EQ(window->m_nScreenY, left.y);
}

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

// Every good that a window of goods shows in a cell or an icon, rested on by pointer where the
// window opens with its records on the kit's installation: the root's tip names that good. The
// bag in both styles, the NPC's shop and sale form, the player's shop, both malls, the trade, the
// garden's store of tool cards and the house's lists.
class GoodCells : public WindowSweep {
 protected:
  // The program's link of the house's records: the detail window's prop cells show its props.
  void SetUp() override {
    WindowSweep::SetUp();
    InstallHouseLink();
  }
  struct Cell {
    CControl* control;
    std::string name;
  };
  static CGoodRecord* GoodOf(CControl& control) {
    if (auto* icon = dynamic_cast<CCtrlGoodIcon*>(&control)) return icon->GetGood();
    if (auto* icon = dynamic_cast<CGoodIconEx*>(&control)) return icon->GetExecutor()->GetGood(icon);
    return nullptr;
  }
  // The window's cells with a good, an empty slot of a record the cell shows given a good of its
  // own first, as the server fills it: each cell names another good.
  // Shown controls count also when disabled: the malls' featured goods take no press but still
  // name their good under the pointer.
  static void ShownControls(CControl& parent, std::vector<CControl*>& shown) {
    auto* container = dynamic_cast<CControlContainer*>(&parent);
    if (container == nullptr || dynamic_cast<CRichTextViewer*>(&parent) != nullptr) return;
    for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child->m_bShow == 0) continue;
      shown.push_back(child);
      ShownControls(*child, shown);
    }
  }
  static std::vector<Cell> CellsOf(CControl& window) {
    std::vector<Cell> cells;
    std::vector<CControl*> shown;
    ShownControls(window, shown);
    for (CControl* control : shown) {
      CGoodRecord* good = GoodOf(*control);
      if (good == nullptr || control->m_nWidth <= 0 || control->m_nHeight <= 0) continue;
      if (good->IsEmpty()) {
        const int n = static_cast<int>(cells.size()) + 1;
        good->SetId(static_cast<DWORD>(5000 + n));
        good->SetStdMode(kPlainKind);
        good->SetLooks(1);
        good->SetCount(1);
        good->SetName(("样品" + std::to_string(n)).c_str());
      }
      cells.push_back({control, std::string(good->Wire().name, strnlen(good->Wire().name, sizeof good->Wire().name))});
    }
    return cells;
  }
  static constexpr WORD kPlainKind = 3;  // no kitchenware, whose cells show no tip
  // The goods the server lists in a mall as it opens: two featured goods of its one category, then
  // the category's shelf of two goods.
  static void StockMall() {
    const auto bytes = [](const auto& value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
    const auto good = [](DWORD id, const char* name) {
      GoodWire wire{};
      wire.id = id;
      wire.count = 1;
      wire.price = 10;
      std::snprintf(wire.name, sizeof wire.name, "%s", name);
      return wire;
    };
    MallTypeEntry type{};
    type.id = 1;
    std::snprintf(type.name, sizeof type.name, "药品");
    std::string types = std::string{'\1', '\1'} + bytes(type);
    const DWORD key = 1 | 1 << 8 | 1 << 16;  // category, entry and badge
    for (const auto& [id, name] : {std::pair{11u, "精选一"}, std::pair{12u, "精选二"}}) types += bytes(good(id, name)) + bytes(key);
    Handle(653, types, 0, 0, 0, 2);
    const std::string shelf = bytes(good(2003, "红药水")) + bytes(good(2004, "蓝药水"));
    Handle(645, shelf, 77, 2, 2, 3);
  }
  // The bookmark in the bag that the furniture content window takes into its cell as it opens.
  static void BookmarkInBag() {
    PutInBag(0, 7001, kPlainKind).SetIndex(CFurnitureContentWnd::kBookmarkIndex);
    CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[0].SetName("精灵书签");
  }
  static void EmptyBag() { CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[0].SetId(0); }
  static void EmptyMall() {
    GetTradeHelper().Clear();
    GetTradeHelperNew().Clear();
    TalkRecord().m_goodsMenu.clear();
    SetUseNewMall(0);
  }
};

TEST_P(GoodCells, NameTheirGoodWhereThePointerRests) {
  const Opening& opening = GetParam();
  const Tidy tidy{opening.tidy};
  const bool mall = std::string_view(opening.className).starts_with("CShoppingMall");
  const Tidy emptyMall{mall ? EmptyMall : nullptr};
  if (opening.className == std::string_view("CShoppingMallNewWnd")) SetUseNewMall(1);
  const bool bookmark = opening.className == std::string_view("CFurnitureContentWnd");
  const Tidy emptyBag{bookmark ? EmptyBag : nullptr};
  if (bookmark) BookmarkInBag();
  // The detail window shows its prop cells for a house the player owns.
  const bool house = opening.className == std::string_view("CHomeDetailWnd");
  const Tidy leaveHouse{house ? sweep::records::LeaveHouse : nullptr};
  if (house) sweep::records::OwnHouse();
  CCtrlWindowS* window = Open(opening);
  ASSERT_NE(window, nullptr);
  if (mall) {
    StockMall();
    FrameWithPicturesLoaded();
    window = Opened(opening.className);
    ASSERT_NE(window, nullptr);
  }
  const std::vector<Cell> cells = CellsOf(*window);
  EXPECT_FALSE(cells.empty()) << opening.className << " shows no good cell where it opens";
  FrameWithPicturesLoaded();
  for (const Cell& cell : cells) {
    SCOPED_TRACE(Describe(*window, *cell.control) + " holding " + cell.name);
    RestOn(cell.control);
    const std::vector<std::string> lines = HoverTipLines();
    ASSERT_FALSE(lines.empty()) << "resting on it shows no tip";
    EXPECT_NE(lines.front().find(cell.name), std::string::npos) << "its tip begins \"" << lines.front() << "\"";
  }
}

std::vector<Opening> GoodWindows() {
  static const std::set<std::string> kGoods = {
      "CNewPackWnd",  "CCharPackWndS",       "CNpcTradeWndS",  "CNpcTradeWndQ",        "CShopItemWndQ",
      "CShopSaleWndQ", "CShoppingMallWnd",   "CShoppingMallNewWnd", "CTradeWndQ",
      "CFurnitureContentWnd", "CHomeDetailWnd"};
  std::vector<Opening> openings;
  for (const Opening& opening : sweep::AllOpenings())
    if (kGoods.contains(opening.className) || opening.variant == std::string_view("Store")) openings.push_back(opening);
  return openings;
}

INSTANTIATE_TEST_SUITE_P(Goods, GoodCells, ::testing::ValuesIn(GoodWindows()), OpeningName);

// The pop-ups that move with a holder window lie beside it, over none of its controls, where
// they open and after the holder moves: dragged by the player to either edge of the screen, or
// moved aside by the program.
class AttachedWindows : public stagetest::GameStageRig {
 protected:
  // The attached window lies wholly on the screen and over the centre of none of the holder's
  // controls that take the pointer.
  void CheckBeside(const CCtrlWindowS& holder, const CCtrlWindowS& attached, const char* check,
                   const std::string& when) {
    const bool onTheScreen = attached.m_nScreenX >= 0 && attached.m_nScreenY >= 0 &&
                             attached.m_nScreenX + attached.m_nWidth <= root_->m_nWidth &&
                             attached.m_nScreenY + attached.m_nHeight <= root_->m_nHeight;
    if (!onTheScreen)
      ADD_FAILURE() << "SWEEP | " << ClassOf(attached) << " | - | " << check << ": " << when
                    << " it lies off the screen at " << attached.m_nScreenX << ", " << attached.m_nScreenY;
    CheckClear(holder, attached, check, when);
  }
  // The window covers the centre of none of the holder's controls that take the pointer.
  void CheckClear(const CCtrlWindowS& holder, const CControl& window, const char* check, const std::string& when) {
    const CControl* under = UnderWindow(holder, window);
    if (under == nullptr) return;
    ADD_FAILURE() << "SWEEP | " << ClassOf(window) << " | - | " << check << ": " << when << " it covers the centre of "
                  << sweep::ControlKey(ClassOf(*under), under->m_nScreenX - holder.m_nScreenX,
                                       under->m_nScreenY - holder.m_nScreenY)
                  << " of " << ClassOf(holder);
  }
  // The first control of the window that takes the pointer and whose centre the other covers.
  static const CControl* UnderWindow(const CCtrlWindowS& window, const CControl& other) {
    std::vector<int> path;
    std::vector<Probe> probes;
    CollectProbes(const_cast<CCtrlWindowS&>(window), path, probes);
    for (const Probe& probe : probes) {
      const CControl& control = *probe.control;
      if (TakesThePointer(control) &&
          Contains(other, control.m_nScreenX + control.m_nWidth / 2, control.m_nScreenY + control.m_nHeight / 2))
        return &control;
    }
    return nullptr;
  }
  // The holder and the window attached to it, opened by their commands.
  std::pair<CCtrlWindowS*, CCtrlWindowS*> OpenLinked(const CAutoWndTable::Link& link) {
    ReenterGameStage();
    Frame();  // what the windows closed with the stage post for the next frame
    // The two bag ids each open their own bag under the style the player chose.
    if (link.holder == kCmdNewPackWnd || link.holder == kCmdClassicPackWnd)
      g_PackStyleHelper.SetClassic(link.holder == kCmdClassicPackWnd);
    root_->Msg(link.holder, 1, 0);
    root_->Msg(link.attached, 1, 0);
    FrameWithPicturesLoaded();
    auto* holder = stage_->AutoWnd<CCtrlWindowS>(link.holder);
    auto* attached = stage_->AutoWnd<CCtrlWindowS>(link.attached);
    if (holder == nullptr || attached == nullptr)
      ADD_FAILURE() << "SWEEP | " << link.attached << " | - | attached: " << (holder == nullptr ? "the holder " : "")
                    << link.holder << (holder == nullptr ? "" : ", the window attached to it,") << " does not open";
    return {holder, attached};
  }
};

TEST_F(AttachedWindows, StayBesideTheirHoldersWhereverThePlayerDragsThem) {
  const CAutoWndTable table;
  for (const CAutoWndTable::Link& link : table.GetLinks()) {
    const auto [holder, attached] = OpenLinked(link);
    if (holder == nullptr || attached == nullptr) continue;
    CheckBeside(*holder, *attached, "attached", "where they open");
    for (const int edge : {root_->m_nWidth - holder->m_nWidth, 0}) {
      POINT grip{};
      if (!GripOf(*holder, grip)) {
        ADD_FAILURE() << "SWEEP | " << ClassOf(*holder) << " | - | attached: no point of it takes a drag";
        break;
      }
      DragFromTo(grip.x, grip.y, grip.x + edge - holder->m_nScreenX, grip.y);
      Frame();
      CheckBeside(*holder, *attached, "dragged",
                  "after a drag of its holder to x " + std::to_string(holder->m_nScreenX) + ",");
    }
  }
}

// The bag steps aside as a trade, an NPC's shop or his sale form opens over it: its pop-up stays
// beside it on the screen, and the window that opened covers none of the bag's controls.
TEST_F(AttachedWindows, StayBesideTheBagThatATradeOrAShopMovesAside) {
  struct Mover {
    const char* what;
    void (*open)();
  };
  const Mover movers[] = {
      {"a trade", [] { Handle(673, "Bob"); }},
      {"an NPC's shop", sweep::records::NpcBuyMenu},
      {"an NPC's sale form", sweep::records::NpcSaleForm},
  };
  const CAutoWndTable table;
  for (const CAutoWndTable::Link& link : table.GetLinks()) {
    if (link.holder != kCmdNewPackWnd && link.holder != kCmdClassicPackWnd) continue;
    for (const Mover& mover : movers) {
      if (const auto [holder, popup] = OpenLinked(link); holder == nullptr || popup == nullptr) continue;
      std::set<const CControl*> before;
      for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) before.insert(child);
      mover.open();
      FrameWithPicturesLoaded();
      // The windows as they stand now: the bag of the other style gives way to the one that
      // serves the trade.
      const auto* bag = stage_->AutoWnd<CCtrlWindowS>(link.holder);
      const auto* attached = stage_->AutoWnd<CCtrlWindowS>(link.attached);
      if (bag == nullptr || attached == nullptr) continue;
      const std::string when = std::string("once ") + mover.what + " opens beside " + ClassOf(*bag) + ",";
      CheckBeside(*bag, *attached, "moved aside", when);
      for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
        if (!before.contains(child) && child->m_bShow != 0 && child != attached && child != bag)
          CheckClear(*bag, *child, "moved aside", when);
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
