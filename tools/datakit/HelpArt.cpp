#include "HelpArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"
#include "quests/EventsBoardWnd.h"
#include "quests/ImportHelpQ.h"
#include "quests/NewbieMsgBox.h"

namespace datakit {

namespace {

constexpr WORD kPortrait = 0xF8A6;
constexpr WORD kNotice = 0xFDA4;
constexpr WORD kTutorial = 0xF6AD;

// The tutorial box's picture: a mouse over the ground with the walking hint.
KitImage TutorialPicture() {
  KitImage image = Square(248, 160, kTutorial);
  Fill(image, 24, 110, 200, 30, 0xF6A4);
  Fill(image, 104, 40, 40, 56, 0xFEEE);
  Fill(image, 123, 40, 2, 24, 0xF888);
  Text(image, 64, 16, U"点击地面即可行走", kInk);
  return image;
}

// The events board's background at the board's size: wells behind the column headings and
// behind the list of the day's events.
KitImage EventsBoard() {
  constexpr KitBox kWells[] = {{24, 40, 472, 16}, {24, 66, 472, 230}};
  return DialogWithWells(CEventsBoardWnd::kWidth, CEventsBoardWnd::kHeight, U"", kWells);
}

// The tutorial-style box: a well behind its text.
KitImage NewbieBox() {
  constexpr KitBox kText[] = {{11, 17, 360, 185}};
  return DialogWithWells(helpart::kNewbieBoxWidth, helpart::kNewbieBoxHeight, U"", kText);
}

}  // namespace

void AddHelpArt(CSglWriter& package) {
  PutSkin(package, helpart::kIndexSkin, Dialog(208, 192, U"帮助"));
  PutPicture(package, helpart::kTutorialPicture, TutorialPicture());
  // The first four portraits are the newbie prompt's (the HUD's art).
  for (int n = 4; n < helpart::kPortraits; ++n)
    PutPicture(package, helpart::kPortraitBase + n, Labelled(64, 96, kPortrait, U"向导" + std::u32string(1, U'0' + n)));
  for (int n = 0; n < helpart::kNoticePictures; ++n)
    PutPicture(package, helpart::kNoticePictureBase + n, Labelled(48, 48, kNotice, std::u32string(1, U'0' + n)));
  PutPicture(package, helpart::kEventsBoard, EventsBoard());
  // The tutorial's header above its window and the elf window's corner on its last pages.
  PutPicture(package, 2619, Labelled(200, 24, kTutorial, U"新手指导"));
  PutPicture(package, 4458, Labelled(48, 48, kNotice, U"精灵"));
  for (const int style : {CNewbieMsgBox::kPortraitStyle, CNewbieMsgBox::kPlainStyle}) PutSkin(package, style, NewbieBox());
  PutCaptionButton(package, CNewbieMsgBox::kOkPicture, skins::kMsgBoxButtonWidth, skins::kMsgBoxButtonHeight, kTutorial,
                   U"继续");
  PutCaptionButton(package, CNewbieMsgBox::kHomeEndPicture, skins::kMsgBoxButtonWidth, skins::kMsgBoxButtonHeight,
                   kTutorial, U"完成");
  // The important help's next button, under its script box; the window writes the caption.
  PutCaptionButton(package, CImportHelpQ::kNextButtonType, 96, 24, kTutorial, U"");
}

}  // namespace datakit
