// The tutorial-style message box: the box the message-box manager makes for requests flagged
// as newbie style, with a portrait beside it and a tutorial OK button. Shown while the house
// tutorial stands at its last step, it ends that tutorial.
#pragma once

#include "ui/MsgBoxS.h"

class CNewbieMsgBox : public CCtrlMsgBoxS {
  DECLARE_TAGCLASS(CNewbieMsgBox);

 public:
  static constexpr int kOkPicture = 692;
  static constexpr int kHomeEndPicture = 693;
  static constexpr int kGardenEndPicture = 4;
  static constexpr int kPicture = 7335;
  static constexpr int kPortraitBase = 7500;

  void OnCreate() override;
  void OnDraw() override;
};
