// The game stage with its message boxes open as the program opens them, and the sweep's ways to
// reach a window: the root's stage the window opens on, entered as the program enters it, the
// records it is filled from, then its command, its server message or a click on its opener.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "login/Fairy.h"
#include "login/LoginWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "sweep/SweepTables.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "ui/WindowS.h"

namespace sweep {

class OpeningRig : public stagetest::GameStageRig {
 protected:
  OpeningRig() { openBoxes_ = true; }

  // The bag's hotkey reaches the root's hotkeys, not an edit or a box: B toggles the bag, and a
  // second B puts it back as it was.
  bool BTogglesTheBag() {
    constexpr int kCmdBag = 4360;
    const std::size_t before = stage_->commands.size();
    PressKey('B');
    const bool toggled = std::any_of(stage_->commands.begin() + static_cast<std::ptrdiff_t>(before), stage_->commands.end(),
                                     [](const uitest::StageRoot::Command& c) { return c.code == kCmdBag; });
    if (toggled) PressKey('B');
    return toggled;
  }

  // A box's field as a player fills it: a click gives it the keys, the letters typed reach it and
  // Escape there answers the box as its Cancel; on the game stage the hotkeys work afterwards.
  // `typed` is false when the box shows no field; the answer names what went wrong, if anything.
  std::string FillBoxField(CCtrlMsgBoxS& box, bool& typed) {
    typed = false;
    CCtrlEdit* field = box.m_pInputEdit;
    if (field == nullptr || field->m_bShow == 0) return "";
    if (field->m_nWidth <= 0 || field->m_nHeight <= 0) return "its field is shown with no size";
    typed = true;
    std::string fault;
    ClickOn(field);
    Frame();
    if (root_->GetFocus() != field) fault = "a click does not give its field the keys";
    const std::string before = field->GetText() != nullptr ? field->GetText() : "";
    const bool digits = field->m_bNumberOnly != 0;
    TypeText(digits ? u8"12" : u8"kiwa");
    const std::string after = field->GetText() != nullptr ? field->GetText() : "";
    const bool full = field->GetMaxLen() > 0 && before.size() >= static_cast<std::size_t>(field->GetMaxLen());
    if (fault.empty() && after == before && !full && !digits) fault = "the letters typed do not reach its field";
    PressKey(VK_ESCAPE);
    Frame();
    Frame();  // the box goes at the next frame
    const std::vector<CCtrlMsgBoxS*>& open = g_MsgBoxMgr.GetOpenBoxes();
    if (std::find(open.begin(), open.end(), &box) != open.end()) return fault.empty() ? "Escape in its field leaves it open" : fault;
    if (fault.empty() && root_->m_pGamePanelWnd != nullptr && open.empty() && !BTogglesTheBag())
      fault = "after Escape in its field, B does not reach the bag";
    return fault;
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
  void EnterStage(Stage stage) {
    const auto drawUntil = [this](const char* what, auto done) {
      for (int i = 0; i < 300 && !done(); ++i) Frame();
      EXPECT_TRUE(done()) << what << " after 300 frames";
    };
    switch (stage) {
      case Stage::kGame: return;
      case Stage::kLogin:
        root_->ClearChildControl();
        root_->LeaveStage();
        root_->Msg(kCmdStageLogin, 0, 0);
        drawUntil("the log-in screen's logo still plays",
                  [] { return GetLoginWnd() != nullptr && GetLoginWnd()->GetLogoStage() != 0; });
        return;
      case Stage::kSelectChar:
        GetFairy();  // the guide fairy the log-in screen made
        root_->LeaveStage();
        root_->Msg(kCmdStageSelectChar, 0, 0);
        drawUntil("the character screen's backdrop still scrolls", [] { return CLoginWnd::Scene().done; });
        return;
    }
  }

  // The window opened as the opening says and drawn with its pictures; null (and a failure,
  // when `report` holds) when nothing opens it or it closes while its first frames are drawn.
  CCtrlWindowS* OpenWindow(const Opening& opening, bool report = true) {
    EnterStage(opening.stage);
    if (opening.prepare != nullptr) opening.prepare();
    if (opening.opener != nullptr) {
      FrameWithPicturesLoaded();
      CControl* opener = opening.opener();
      if (opener == nullptr) {
        if (report)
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
      if (report)
        ADD_FAILURE() << "SWEEP | " << opening.className << " | - | opens: "
                      << (opening.opener != nullptr ? std::string("a click on its opener")
                                                  : ::testing::PrintToString(opening))
                    << " opens no window of the class";
      return nullptr;
    }
    FrameWithPicturesLoaded();
    window = Opened(opening.className);
    if (window == nullptr && report)
      ADD_FAILURE() << "SWEEP | " << opening.className << " | - | opens: it closes while its first frames are drawn";
    return window;
  }
};

}  // namespace sweep
