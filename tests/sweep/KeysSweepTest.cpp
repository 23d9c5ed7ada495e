// Every window of the sweep, on the game stage and on the log-in screens, typed at and pressed as
// a player does it through the main input queue, one client per shard of windows:
// - each edit takes the keys when clicked and the letters typed into it; Enter and Escape there
//   leave the chat line shut, a box they raise is answered by pointer and gives the focus back
//   to the window, and after Escape in an edit or text box of the game the hotkeys work again;
// - Enter in an edit does what its window makes of it (a request sent, the window closed,
//   the focus on the next field), and elsewhere sends nothing and leaves the window open;
// - each choice field opens its drop-down when clicked and takes a choice picked by pointer, or
//   the letters typed where no list opens (then Escape); nothing is left held, Escape closes an
//   open list, and the hotkeys work after either;
// - after the window closes by its close button or by Escape, the bag's hotkey opens the bag;
// - a press on the window's own drawing (cells, rows, margins, disabled controls) turns a page
//   only inside an area its Part gives: equal strips of the width by default, none or tabs for
//   the windows listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "hud/GamePanelWndQ.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/FakePageLibrary.h"
#include "sweep/SweepRig.h"
#include "sweep/SweepTables.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxQ.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiEdit.h"
#include "ui/richtext/PanelEdit.h"

namespace keysweep {
namespace {

using sweep::Opening;
using sweep::Shard;
using sweep::Stage;

// The page areas that a window's Part gives in place of equal strips of its width.
struct PartAreas {
  const char* className;
  std::vector<RECT> areas;  // window coordinates; an empty list: no press turns a page
};
const PartAreas kPartAreas[] = {
    {"CFaceWndQ", {}},           // the emote picker's tabs turn its pages
    {"CTalkNameWndQ", {}},       // the chat name list's page button
    {"CAccelWndQ", {}},          // the shortcut bar turns by its command
    {"CNameCardWnd", {}},        // the name card's two pages change the skin only
    {"CGardenExchangeWnd", {}},  // the garden exchange's pages come from the server
    {"CClubWndS_Friend", {}},
    {"CClubWndS_Group", {}},
    {"CCharPackWndS", {{29, 9, 103, 40}, {108, 9, 182, 40}, {187, 9, 261, 40}, {266, 9, 340, 40}}},
};

// What Enter in an edit of the window does where the window gives it a meaning; in the windows not
// listed Enter sends nothing and leaves the window open.
enum class OnEnter {
  kSubmits,   // a request goes to the server, or a box says why the form refuses it
  kCloses,    // the window answers and goes
  kNextEdit,  // the focus moves on to the window's next field
};
struct EnterMeaning {
  const char* className;
  OnEnter effect;
  const char* edit = nullptr;  // the edit's name in the window; null: every edit of it
};
// The log-in window's password field logs in only with both fields of three bytes or more and a
// log-in server to reach: the log-in flow's tests send it.
const EnterMeaning kEnterMeanings[] = {
    {"CUserLoginWnd", OnEnter::kNextEdit, "CCtrlEdit@96,31"},  // the account field hands over to the password
    {"CUserLoginWnd", OnEnter::kNextEdit, "CCtrlEdit@99,58"},  // the same with the picture code shown
    {"CCreateCharWndQ", OnEnter::kSubmits},                    // the name
    {"CCtrlSplitWndQ", OnEnter::kCloses},                      // as its OK
    {"CGamePanelWndQ", OnEnter::kSubmits},                     // the chat line is said
    {"CGardenFriendWnd", OnEnter::kSubmits},                   // the named garden is visited
    {"CTradeWndQ", OnEnter::kSubmits},                         // the gold is offered
    {"CMarketWnd", OnEnter::kSubmits},                         // a search, or the page named
    {"CItemSearchWnd", OnEnter::kSubmits},                     // the search
    {"CKelvoWnd", OnEnter::kSubmits},                          // the token digits are answered
};

std::string ClassOf(const CControl& control) { return control.GetRuntimeClass()->m_lpszClassName; }

bool Contains(const CControl& control, int x, int y) {
  return x >= control.m_nScreenX && y >= control.m_nScreenY && x < control.m_nScreenX + control.m_nWidth &&
         y < control.m_nScreenY + control.m_nHeight;
}

template <typename Visit>
void ForEachShown(CControl& control, Visit visit) {
  auto* container = dynamic_cast<CControlContainer*>(&control);
  if (container == nullptr) return;
  for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child->m_bShow == 0) continue;
    visit(*child);
    ForEachShown(*child, visit);
  }
}

// A control that takes typing, shown and enabled with a size: a one-line edit or an editable
// text box.
bool TakesTyping(const CControl& control) {
  if (control.m_bEnable == 0 || control.m_bFocusToParent != 0 || control.m_nWidth <= 0 || control.m_nHeight <= 0)
    return false;
  // A choice field takes a pick from its list, not typing.
  if (dynamic_cast<const CChoiceEdit*>(&control) != nullptr) return false;
  if (dynamic_cast<const CCtrlEdit*>(&control) != nullptr) return true;
  const auto* text = dynamic_cast<const CCtrlMultiEdit*>(&control);
  return text != nullptr && text->IsEditable();
}

class KeySweep : public sweep::OpeningRig, public ::testing::WithParamInterface<Shard> {
 protected:
  void TearDown() override {
    FakePageLibrary::Remove();  // what an opening installed for the browser control
    OpeningRig::TearDown();
  }

  void Fail(const std::string& className, const std::string& what, const std::string& check, const std::string& detail) {
    if (sweep::IsExcusedFinding(className, check)) return;
    ADD_FAILURE() << "SWEEP | " << className << " | " << what << " | " << check << ": " << detail;
  }

  // Every window of the shard on this one client, each opened afresh.
  void SweepShard(Shard shard) {
    std::size_t swept = 0;
    const std::vector<Opening> openings = sweep::Openings(shard);
    for (const Opening& opening : openings) {
      SCOPED_TRACE(std::string(opening.className) + opening.variant);
      swept += Sweep(opening) ? 1 : 0;
      if (opening.tidy != nullptr) opening.tidy();
      CloseAll(opening.stage);
    }
    // Most windows open on the shared client; those that need a fresh one are the window sweep's.
    EXPECT_GT(swept * 2, openings.size()) << "of " << openings.size() << " windows, " << swept << " opened";
  }

  // The stage as a fresh start leaves it: no window the sweep opened, no box, no menu.
  void CloseAll(Stage stage) {
    if (GetCurMenuWnd() != nullptr) CloseMenuWnd();
    AnswerBoxes();
    g_MsgBoxMgr.Clear();
    Frame();
    if (stage == Stage::kGame) ReenterGameStage();
    Frame();
  }

  // The window afresh, after what the steps before left; the window sweep reports a window
  // that does not open.
  CCtrlWindowS* Reopen(const Opening& opening) {
    CloseAll(opening.stage);
    return OpenWindow(opening, false);
  }
  // The window as the steps before left it, or afresh where they closed it.
  CCtrlWindowS* StillOpen(const Opening& opening) {
    CCtrlWindowS* window = Opened(opening.className);
    if (window != nullptr && window->m_bShow != 0 && g_MsgBoxMgr.GetOpenBoxes().empty() && GetCurMenuWnd() == nullptr)
      return window;
    return Reopen(opening);
  }

  // False when the window does not open on this client.
  bool Sweep(const Opening& opening) {
    // The window sweep reports a window that does not open; a few need a fresh client (the pet
    // services of a pet another opening released), and the window sweep has them.
    CCtrlWindowS* window = OpenWindow(opening, false);
    if (window == nullptr) return false;
    const std::size_t edits = Edits(*window).size();
    for (std::size_t i = 0; i < edits; ++i) {
      window = StillOpen(opening);
      if (window == nullptr) return true;
      TypeInto(opening, i);
    }
    window = StillOpen(opening);
    const std::size_t fields = window != nullptr ? ChoiceFields(*window).size() : 0;
    for (std::size_t i = 0; i < fields; ++i) ChooseIn(opening, i);
    window = StillOpen(opening);
    if (window != nullptr && window->m_nPageCount > 1) PressOwnDrawing(opening, window);
    if (opening.stage == Stage::kGame) {
      window = StillOpen(opening);
      if (window == nullptr) return true;
      CloseByButtonThenHotkey(opening, *window);
      window = StillOpen(opening);
      if (window == nullptr) return true;
      CloseByEscapeThenHotkey(opening);
    }
    return true;
  }

  static std::vector<CControl*> Edits(CCtrlWindowS& window) {
    std::vector<CControl*> edits;
    ForEachShown(window, [&](CControl& c) {
      if (TakesTyping(c)) edits.push_back(&c);
    });
    return edits;
  }
  static std::string Name(const CControl& window, const CControl& control) {
    return sweep::ControlKey(ClassOf(control), control.m_nScreenX - window.m_nScreenX,
                             control.m_nScreenY - window.m_nScreenY);
  }

  CPanelEdit* ChatLine() const {
    auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
    return panel != nullptr ? panel->GetEdit() : nullptr;
  }
  bool ChatLineOpen(const CControl* besides) const {
    const CPanelEdit* line = ChatLine();
    return line != nullptr && line != besides && line->HasFocus();
  }

  // The boxes open now, answered as a player answers them: a box with a field is filled and left
  // by Escape (a fault there is the window's with `className`), any other by a click on Cancel
  // where it has one, else OK; true when one was open.
  bool AnswerBoxes(const char* className = nullptr) {
    bool answered = false;
    std::set<const CCtrlMsgBoxS*> filled;
    for (int round = 0; round < 4; ++round) {
      CCtrlButtonS* answer = nullptr;
      const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
      if (!boxes.empty()) {
        CCtrlMsgBoxS& box = *boxes.front();
        if (!filled.contains(&box)) {
          filled.insert(&box);
          const std::string what = std::string("the box \"") + box.m_info.strText + "\"";
          bool typed = false;
          const std::string fault = FillBoxField(box, typed);
          if (!fault.empty() && className != nullptr) Fail(className, what, "box", fault);
          if (typed) {
            answered = true;
            continue;
          }
        }
        answer = box.m_pCancelButton != nullptr ? box.m_pCancelButton : box.m_pOkButton;
      } else if (const CCtrlMsgBoxQ* box = root_->GetRootMsgBox()) {
        answer = box->m_pCancelButton != nullptr ? box->m_pCancelButton : box->m_pOkButton;
      }
      if (answer == nullptr) return answered;
      FrameWithPicturesLoaded();
      ClickOn(answer);
      Frame();
      Frame();  // the box goes at the next frame
      answered = true;
    }
    return answered;
  }

  // A key in an edit of the window: the chat line stays shut, a box it raises is answered and
  // leaves the focus in the window.
  // `effect` reads what the key did before a box it raised is answered.
  void Key(const Opening& opening, const std::string& what, CControl& edit, BYTE key, const char* name,
           const std::function<void()>& effect = {}) {
    CCtrlWindowS* window = Opened(opening.className);
    PressKey(key);
    Frame();
    if (effect) effect();
    const bool box = AnswerBoxes(opening.className);
    if (ChatLineOpen(&edit)) {
      Fail(opening.className, what, "keys", std::string(name) + " in it opens the chat line");
      ChatLine()->Deactivate();
    }
    CCtrlWindowS* now = Opened(opening.className);
    const CControl* focus = root_->GetFocus();
    if (box && now != nullptr && now == window && focus != nullptr && !window->IsAncestorOf(focus))
      Fail(opening.className, what, "keys",
           std::string("after the box that ") + name + " raised is answered, the focus is " +
               (focus == root_ ? std::string("the root") : ClassOf(*focus)) + ", out of the window");
  }

  // The edit at the index of the window's typing controls, clicked: null when the window or the
  // edit went, or the click does not give it the keys (a failure).
  CControl* ClickEdit(const Opening& opening, std::size_t index, std::string& what) {
    CCtrlWindowS* window = StillOpen(opening);
    if (window == nullptr) return nullptr;
    std::vector<CControl*> edits = Edits(*window);
    if (index >= edits.size()) return nullptr;
    CControl* edit = edits[index];
    what = Name(*window, *edit);
    ClickOn(edit);
    Frame();
    AnswerBoxes();
    window = Opened(opening.className);
    if (window == nullptr) return nullptr;
    edits = Edits(*window);
    if (index >= edits.size() || edits[index] != edit) return nullptr;
    if (root_->GetFocus() == edit) return edit;
    Fail(opening.className, what, "typing", "a click does not give it the keys");
    return nullptr;
  }

  void TypeInto(const Opening& opening, std::size_t index) {
    std::string what;
    CControl* edit = ClickEdit(opening, index, what);
    if (edit == nullptr) return;
    // Escape first, while the window is as it opened: in an edit or text box of the game it
    // gives the keys back to the hotkeys. A text box keeps its text, which may fill it: only an
    // edit, which Escape empties, has a letter typed first.
    if (dynamic_cast<const CCtrlEdit*>(edit) != nullptr) TypeText(u8"c");
    Key(opening, what, *edit, VK_ESCAPE, "Escape");
    if (opening.stage == Stage::kGame && !BTogglesTheBag())
      Fail(opening.className, what, "escape", "after Escape in it, B does not reach the bag");
    edit = ClickEdit(opening, index, what);
    if (edit == nullptr) return;
    const auto* line = dynamic_cast<const CCtrlEdit*>(edit);
    const std::string before = edit->GetText() != nullptr ? edit->GetText() : "";
    // Each field a text of its own, a name long enough for the forms that take one: a form may
    // refuse a name that another of its fields holds.
    const bool digits = line != nullptr && line->m_bNumberOnly != 0;
    const auto last = static_cast<char8_t>((digits ? u8'0' : u8'a') + index % 10);
    const std::u8string typed = digits ? std::u8string{u8'1', last} : std::u8string{u8'k', u8'i', u8'w', last};
    TypeText(typed);
    const std::string after = edit->GetText() != nullptr ? edit->GetText() : "";
    // A number field may hold its value within its bounds (a count up to the stock).
    const bool bounded = line != nullptr && (line->m_bNumberOnly != 0 ||
                                             before.size() + typed.size() > static_cast<std::size_t>(line->GetMaxLen()));
    if (after == before && !bounded) Fail(opening.className, what, "typing", "the letters typed do not reach it");
    const CCtrlWindowS* window = Opened(opening.className);
    const std::size_t sent = sent_.size();
    Key(opening, what, *edit, VK_RETURN, "Enter", [&] { CheckEnter(opening, what, index, window, sent); });
  }

  static const EnterMeaning* MeaningOfEnter(const std::string& className, const std::string& edit) {
    for (const EnterMeaning& meaning : kEnterMeanings)
      if (className == meaning.className && (meaning.edit == nullptr || edit == meaning.edit)) return &meaning;
    return nullptr;
  }
  bool BoxOpen() const { return !g_MsgBoxMgr.GetOpenBoxes().empty() || root_->GetRootMsgBox() != nullptr; }

  // What Enter in the window's edit at the index did, against what the window makes of it: `window`
  // and `sent` are the window and the count of recorded requests before the key.
  void CheckEnter(const Opening& opening, const std::string& what, std::size_t index, const CCtrlWindowS* window,
                  std::size_t sent) {
    CCtrlWindowS* now = Opened(opening.className);
    const bool open = now != nullptr && now == window && now->m_bShow != 0;
    const bool sends = sent_.size() > sent;
    const EnterMeaning* meaning = MeaningOfEnter(opening.className, what);
    if (meaning == nullptr) {
      if (sends) Fail(opening.className, what, "enter", "Enter in it sends a request that its window gives no Enter");
      if (!open) Fail(opening.className, what, "enter", "Enter in it closes a window that gives Enter no meaning");
      return;
    }
    switch (meaning->effect) {
      case OnEnter::kSubmits:
        if (!sends && !BoxOpen()) Fail(opening.className, what, "enter", "Enter in it sends no request and says nothing");
        return;
      case OnEnter::kCloses:
        if (open) Fail(opening.className, what, "enter", "Enter in it leaves the window open");
        return;
      case OnEnter::kNextEdit: {
        const std::vector<CControl*> edits = open ? Edits(*now) : std::vector<CControl*>{};
        if (index + 1 >= edits.size() || root_->GetFocus() != edits[index + 1])
          Fail(opening.className, what, "enter", "Enter in it does not hand the keys to the next field");
        return;
      }
    }
  }

  // ---- Choice fields ----

  static std::vector<CChoiceEdit*> ChoiceFields(CCtrlWindowS& window) {
    std::vector<CChoiceEdit*> fields;
    ForEachShown(window, [&](CControl& c) {
      auto* field = dynamic_cast<CChoiceEdit*>(&c);
      if (field != nullptr && field->m_bEnable != 0 && field->m_nWidth > 0 && field->m_nHeight > 0)
        fields.push_back(field);
    });
    return fields;
  }
  // The drop-down open for the field, or null.
  static CEditPoper* ListOf(const CChoiceEdit* field) {
    CEditPoper* list = CEditPoper::s_pInstance;
    return list != nullptr && list->m_bShow != 0 && list->m_pOwner == field ? list : nullptr;
  }
  CControl* HeldControl() const {
    CControl* held = nullptr;
    ForEachShown(*root_, [&](CControl& c) {
      if (held == nullptr && (c.m_bLButtonHeld != 0 || c.m_bRButtonHeld != 0)) held = &c;
    });
    return held;
  }

  // The choice field at the index of the window's choice fields, clicked: null when the window or
  // the field went.
  CChoiceEdit* ClickField(const Opening& opening, std::size_t index, std::string& what) {
    CCtrlWindowS* window = StillOpen(opening);
    if (window == nullptr) return nullptr;
    std::vector<CChoiceEdit*> fields = ChoiceFields(*window);
    if (index >= fields.size()) return nullptr;
    CChoiceEdit* field = fields[index];
    what = Name(*window, *field);
    ClickOn(field);
    Frame();
    AnswerBoxes();
    window = Opened(opening.className);
    if (window == nullptr) return nullptr;
    fields = ChoiceFields(*window);
    return index < fields.size() && fields[index] == field ? field : nullptr;
  }

  // As a player reaches a choice field: a click opens its list and a click on the list's first
  // row picks it; where no list opens, the field takes the letters typed. Escape closes a list
  // opened again, and after each the hotkeys work.
  void ChooseIn(const Opening& opening, std::size_t index) {
    std::string what;
    CChoiceEdit* field = ClickField(opening, index, what);
    if (field == nullptr) return;
    if (CEditPoper* list = ListOf(field)) {
      const std::string choice = CEditPoper::GetChoices().at(static_cast<std::size_t>(list->m_nTop)).text;
      ClickAt(list->m_nScreenX + std::min(list->m_nWidth / 2, 20), list->m_nScreenY + CEditPoper::kRowHeight / 2);
      Frame();
      AnswerBoxes();
      if (ListOf(field) != nullptr) Fail(opening.className, what, "choice", "a click on its list's row leaves the list open");
      CCtrlWindowS* window = Opened(opening.className);
      if (window != nullptr && window->IsAncestorOf(field) && field->GetText() != nullptr && field->GetText() != choice)
        Fail(opening.className, what, "choice", "the row clicked in its list, " + choice + ", does not reach it");
    } else if (root_->GetFocus() == field && field->m_bTypingAllowed != 0) {
      const std::string before = field->GetText() != nullptr ? field->GetText() : "";
      TypeText(u8"ka");
      const std::string after = field->GetText() != nullptr ? field->GetText() : "";
      if (after == before) Fail(opening.className, what, "typing", "the letters typed do not reach it");
    }
    // A field that kept the keys gives them back on Escape, as in an edit.
    if (root_->GetFocus() == field) {
      PressKey(VK_ESCAPE);
      Frame();
      AnswerBoxes();
    }
    CheckNothingHeld(opening, what);
    if (opening.stage == Stage::kGame && !BTogglesTheBag())
      Fail(opening.className, what, "choice", "after a choice in it, B does not reach the bag");
    field = ClickField(opening, index, what);
    if (field == nullptr || ListOf(field) == nullptr) return;
    PressKey(VK_ESCAPE);
    Frame();
    AnswerBoxes();
    if (ListOf(field) != nullptr) Fail(opening.className, what, "choice", "Escape leaves its list open");
    CheckNothingHeld(opening, what);
    if (opening.stage == Stage::kGame && !BTogglesTheBag())
      Fail(opening.className, what, "choice", "after Escape in its list, B does not reach the bag");
  }
  void CheckNothingHeld(const Opening& opening, const std::string& what) {
    if (const CControl* held = HeldControl())
      Fail(opening.className, what, "held", "after a choice in it, " + ClassOf(*held) + " still holds a button");
  }

  void CloseByButtonThenHotkey(const Opening& opening, CCtrlWindowS& window) {
    CCtrlButtonS* close = window.m_pCloseBtn;
    if (close == nullptr || close->m_bShow == 0 || close->m_bEnable == 0 || close->m_nWidth <= 0) return;
    ClickOn(close);
    Frame();
    AnswerBoxes();
    if (Opened(opening.className) != nullptr) return;
    if (!BTogglesTheBag()) Fail(opening.className, "-", "keys", "closed by its close button, B does not reach the bag");
  }

  void CloseByEscapeThenHotkey(const Opening& opening) {
    PressKey(VK_ESCAPE);
    Frame();
    AnswerBoxes();
    if (Opened(opening.className) != nullptr) return;
    if (!BTogglesTheBag()) Fail(opening.className, "-", "keys", "closed by Escape, B does not reach the bag");
  }

  // ---- Pages ----

  static std::vector<RECT> AreasOf(const CCtrlWindowS& window) {
    const std::string name = ClassOf(window);
    for (const PartAreas& entry : kPartAreas)
      if (name == entry.className) return entry.areas;
    std::vector<RECT> strips;
    const int width = window.m_rcCreated.right;
    const int height = window.m_rcCreated.bottom;
    for (int j = 0; j < window.m_nPageCount; ++j)
      strips.push_back(RECT{width * j / window.m_nPageCount, 0, width * (j + 1) / window.m_nPageCount, height});
    return strips;
  }
  static bool Inside(const RECT& area, int x, int y) {
    return area.left < x && x <= area.right && area.top < y && y <= area.bottom;
  }

  // Whether a press at the screen point reaches the window's own drawing: the window is the
  // front one there and no shown, enabled control of it lies under the point.
  bool OwnDrawingAt(CCtrlWindowS& window, int x, int y) const {
    const CControl* top = &window;
    while (top->m_pParent != nullptr && top->m_pParent != root_) top = top->m_pParent;
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child->m_bShow == 0 || !const_cast<CControl*>(child)->PointInControl(x, y)) continue;
      if (child != top) return false;
      break;
    }
    if (!window.PointInControl(x, y)) return false;
    bool covered = false;
    ForEachShown(window, [&](CControl& c) { covered = covered || (c.m_bEnable != 0 && Contains(c, x, y)); });
    return !covered;
  }

  void PressOwnDrawing(const Opening& opening, CCtrlWindowS* window) {
    constexpr int kStep = 20;
    const int width = window->m_nWidth;
    const int height = window->m_nHeight;
    for (int wy = kStep / 2; wy < height; wy += kStep) {
      for (int wx = kStep / 2; wx < width; wx += kStep) {
        if (window == nullptr) return;
        const int x = window->m_nScreenX + wx;
        const int y = window->m_nScreenY + wy;
        if (!OwnDrawingAt(*window, x, y)) continue;
        const int page = window->m_nCurPage;
        PressAt(x, y);
        const int pressed = window->m_nCurPage;
        ReleaseAt(x, y);
        Frame();
        if (pressed != page) {
          const std::vector<RECT> areas = AreasOf(*window);
          const bool given = pressed >= 0 && static_cast<std::size_t>(pressed) < areas.size() &&
                             Inside(areas[static_cast<std::size_t>(pressed)], wx, wy);
          if (!given)
            Fail(opening.className, "-", "page",
                 "a press at " + std::to_string(wx) + ", " + std::to_string(wy) + " turns page " +
                     std::to_string(page) + " to " + std::to_string(pressed) +
                     " outside the areas its Part gives");
        }
        if (GetCurMenuWnd() != nullptr) {
          CloseMenuWnd();
          Frame();
        }
        AnswerBoxes();
        if (Opened(opening.className) != window) {
          window = Reopen(opening);
          if (window == nullptr) return;
        }
      }
    }
  }
};

TEST_P(KeySweep, TypesIntoEveryEditAndPressesEveryWindow) { SweepShard(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Hud, KeySweep, ::testing::Values(Shard::kHud));
INSTANTIATE_TEST_SUITE_P(Trade, KeySweep, ::testing::Values(Shard::kTrade));
INSTANTIATE_TEST_SUITE_P(Items, KeySweep, ::testing::Values(Shard::kItems));
INSTANTIATE_TEST_SUITE_P(Social, KeySweep, ::testing::Values(Shard::kSocial));
INSTANTIATE_TEST_SUITE_P(Arena, KeySweep, ::testing::Values(Shard::kArena));
INSTANTIATE_TEST_SUITE_P(Home, KeySweep, ::testing::Values(Shard::kHome));
INSTANTIATE_TEST_SUITE_P(Auto, KeySweep, ::testing::Values(Shard::kAuto));
INSTANTIATE_TEST_SUITE_P(Login, KeySweep, ::testing::Values(Shard::kLogin));
INSTANTIATE_TEST_SUITE_P(SelectChar, KeySweep, ::testing::Values(Shard::kSelectChar));
INSTANTIATE_TEST_SUITE_P(Garden, KeySweep, ::testing::Values(Shard::kGarden));

}  // namespace
}  // namespace keysweep
