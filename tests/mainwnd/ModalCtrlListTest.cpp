/*
 * Checks the global list of modal controls, which gets input events before other windows do.
 * ResetModalCtrls switches the list on or off and empties it, AddModalCtrl fills it, and
 * DispatchModalCtrls offers an event and tells whether it is used up. The tests cover which events
 * are held back, the order of the offer and what happens when a listed control goes away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mainwnd/ModalCtrlList.h"
#include "ui/Control.h"

namespace {

// A control that records the events offered to it and takes those it is told to.
class CRecordingCtrl : public CControl {
 public:
  explicit CRecordingCtrl(bool takes) : m_bTakes(takes) {}
  // The event is noted even when it is refused, so tests can see who was asked.
  bool Msg(int code, WPARAM, LPARAM) override {
    m_codes.push_back(code);
    return m_bTakes;
  }
  bool m_bTakes;
  std::vector<int> m_codes;
};

class ModalList : public ::testing::Test {
 protected:
  // The list is global and would otherwise stay on for the next test.
  void TearDown() override { ResetModalCtrls(false); }
};

TEST_F(ModalList, OnAndEmptySwallowsKeysAndButtonsButNotMovesWheelOrCharacters) {
  ResetModalCtrls(true);
  for (int id : std::initializer_list<int>{kEvKeyDown, kEvKeyUp, kEvLButtonDown, kEvLButtonUp, kEvLButtonDClick, kEvRButtonDown, kEvRButtonUp})
    EXPECT_TRUE(DispatchModalCtrls(id, 0, 0)) << id;
  // The right double click passes although the left one is held back.
  for (int id : std::initializer_list<int>{kEvChar, kEvMouseMove, kEvWheel, kEvRButtonDClick, kEvMButtonDown, kEvMButtonUp, kEvExtraKey, int{kNtClicked}})
    EXPECT_FALSE(DispatchModalCtrls(id, 0, 0)) << id;
}

TEST_F(ModalList, OffersInOrderUntilOneTakesTheEvent) {
  CRecordingCtrl first(false), second(true), third(true);
  ResetModalCtrls(true);
  AddModalCtrl(&first);
  // Null is skipped: four calls, three controls.
  AddModalCtrl(nullptr);
  AddModalCtrl(&second);
  AddModalCtrl(&third);
  EXPECT_EQ(g_ModalCtrlList.GetControls().size(), 3u);
  EXPECT_TRUE(DispatchModalCtrls(kEvLButtonDown, MakeEventPos(5, 6), 0));
  EXPECT_EQ(first.m_codes, std::vector<int>{kEvLButtonDown});
  EXPECT_EQ(second.m_codes, std::vector<int>{kEvLButtonDown});
  EXPECT_TRUE(third.m_codes.empty());
  // Moves are not even offered: the first control still has one event.
  EXPECT_FALSE(DispatchModalCtrls(kEvMouseMove, 0, 0));
  EXPECT_EQ(first.m_codes.size(), 1u);

  ResetModalCtrls(false);
  EXPECT_FALSE(g_ModalCtrlList.IsActive());
  EXPECT_TRUE(g_ModalCtrlList.GetControls().empty());
}

TEST_F(ModalList, DestroyingAListedControlSwitchesTheListOffAndForgetsTheOthers) {
  CRecordingCtrl kept(false);
  // On the heap, so that it can be destroyed in the middle of the test.
  auto* dropped = new CRecordingCtrl(false);
  ResetModalCtrls(true);
  AddModalCtrl(&kept);
  AddModalCtrl(dropped);
  delete dropped;
  EXPECT_FALSE(g_ModalCtrlList.IsActive());
  EXPECT_TRUE(g_ModalCtrlList.GetControls().empty());

  // A control outside the list changes nothing.
  ResetModalCtrls(true);
  AddModalCtrl(&kept);
  { CRecordingCtrl stranger(false); }
  EXPECT_TRUE(g_ModalCtrlList.IsActive());
  EXPECT_EQ(g_ModalCtrlList.GetControls().size(), 1u);
}

TEST_F(ModalList, AControlDestroyedWhileHandlingEndsTheOffer) {
  struct CSelfDestroying : CRecordingCtrl {
    CSelfDestroying() : CRecordingCtrl(false) {}
    bool Msg(int code, WPARAM w, LPARAM l) override {
      CRecordingCtrl::Msg(code, w, l);
      // Leaves the list as a destroyed control would, while the object itself lives on.
      DropModalCtrl(this);
      return false;
    }
  } closing;
  CRecordingCtrl after(true);
  ResetModalCtrls(true);
  AddModalCtrl(&closing);
  AddModalCtrl(&after);
  // The control refused the event, yet it counts as taken, and the next one is not asked.
  EXPECT_TRUE(DispatchModalCtrls(kEvKeyDown, 13, 0));
  EXPECT_TRUE(after.m_codes.empty());
}

}  // namespace
