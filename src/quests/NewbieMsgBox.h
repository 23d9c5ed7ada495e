// The tutorial-style message box: the box the message-box manager makes for requests flagged
// as newbie style, its text as rich text, with a portrait beside it and a tutorial OK button.
// Shown while the house tutorial stands at its last step, it ends that tutorial.
#pragma once

#include "ui/MsgBoxS.h"
#include "ui/richtext/RichTextPane.h"

class CNewbieMsgBox : public CCtrlMsgBoxS {
  DECLARE_TAGCLASS(CNewbieMsgBox);
  DECLARE_WINDOWS_STATE();

 public:
  // The box's frame style: with a portrait number, else without.
  static constexpr int kPortraitStyle = 231;
  static constexpr int kPlainStyle = 243;
  static constexpr int kOkPicture = 692;
  static constexpr int kHomeEndPicture = 693;
  static constexpr int kGardenEndPicture = 4;
  static constexpr int kPicture = 7335;
  static constexpr int kPortraitBase = 7500;

  CNewbieMsgBox();

  void OnCreate() override;
  void OnDraw() override;

  CRichTextViewer* GetViewer() const { return m_text.GetViewer(); }

 private:
  CRichTextPane m_text;
};
