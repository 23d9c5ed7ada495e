// The bottom panel under the player's pointer on the game stage, as the sample installation
// sets it up: a hovered button keeps its caption, and the tips of its buttons lie whole on the
// screen with their frames.
#include <string>
#include <vector>

#include "core/ConfigData.h"
#include "core/Settings.h"
#include "hud/GamePanelWndQ.h"
#include "items/CtrlTip.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace hudtest {
namespace {

class PanelHover : public stagetest::GameStageRig {
 protected:
  CGamePanelWndQ* Panel() const { return dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd); }
  std::vector<DWORD> Pixels(const CControl& control) {
    std::vector<DWORD> drawn;
    for (int y = control.m_nScreenY; y < control.m_nScreenY + control.m_nHeight; ++y)
      for (int x = control.m_nScreenX; x < control.m_nScreenX + control.m_nWidth; ++x) drawn.push_back(Pixel(x, y));
    return drawn;
  }
  static int Differences(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
  }
};

// No colour scheme is set on the stage, as none is when "CtrlColor4" is absent or 0: the
// hovered caption is drawn in the default scheme's shade over the button's face.
TEST_F(PanelHover, AHoveredButtonKeepsItsCaption) {
  CGamePanelWndQ* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(g_pGameData->GetConfig().GetControlColor(4), -1);
  for (int index : {0, CGamePanelWndQ::kMenuButtons - 1}) {
    CCtrlButtonS* button = panel->GetMenuButton(index);
    ASSERT_NE(button, nullptr);
    const std::string caption = button->GetText() != nullptr ? button->GetText() : "";
    ASSERT_FALSE(caption.empty()) << index;
    PointAt(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
    FrameWithPicturesLoaded();
    ASSERT_EQ(root_->m_pHoverWnd, button) << index;
    const std::vector<DWORD> hovered = Pixels(*button);
    button->SetText("");
    Frame();
    const std::vector<DWORD> bare = Pixels(*button);
    button->SetText(caption.c_str());
    EXPECT_GT(Differences(hovered, bare), 10) << "the caption of button " << index << " is drawn while hovered";
  }
}

// The installation's config.ini sets no scheme of its own: the start-up leaves the default one.
TEST_F(PanelHover, TheInstalledSettingsKeepTheDefaultScheme) {
  std::string ini = install_->Read("data/config.ini");
  EXPECT_NE(ini.find("CtrlColor4="), std::string::npos) << ini;
  const CConfigData defaults;
  for (const bool absent : {false, true}) {
    if (absent) {
      std::string stripped;
      for (std::size_t at = 0; at < ini.size();) {
        const std::size_t end = std::min(ini.find('\n', at), ini.size() - 1) + 1;
        const std::string line = ini.substr(at, end - at);
        if (line.rfind("CtrlColor", 0) != 0) stripped += line;
        at = end;
      }
      install_->Write("data/config.ini", stripped);
    }
    CConfigData live;
    CConfigData working;
    ReadStartupSettings(live, working, 1920);
    for (int shade = 0; shade < CConfigData::kShadeCount; ++shade)
      EXPECT_EQ(live.m_dwCurColor[shade], defaults.m_dwCurColor[shade]) << "absent " << absent << " shade " << shade;
  }
  install_->Write("data/config.ini", ini);
}

// The tips of the buttons at the panel's bottom edge lie whole on the screen, frame included.
TEST_F(PanelHover, TheTipsOfTheBottomButtonsStayOnTheScreen) {
  CGamePanelWndQ* panel = Panel();
  ASSERT_NE(panel, nullptr);
  for (const CCtrlButtonS* button : {panel->GetChatListButton(), panel->GetEmoticonButton()}) {
    ASSERT_NE(button, nullptr);
    const int x = button->m_nScreenX + button->m_nWidth / 2;
    const int y = button->m_nScreenY + button->m_nHeight / 2;
    PointAt(x, y);
    const std::vector<std::string> expected{button->GetTips()};
    for (int frame = 0; frame < 40 && HoverTipLines() != expected; ++frame) Frame();
    FrameWithPicturesLoaded();
    ASSERT_EQ(HoverTipLines(), expected);
    const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
    EXPECT_GE(tip->m_nScreenX, 0);
    EXPECT_GE(tip->m_nScreenY, 0);
    EXPECT_LT(tip->m_nScreenX + tip->m_nWidth, root_->m_nWidth) << button->GetTips();
    ASSERT_LT(tip->m_nScreenY + tip->m_nHeight, root_->m_nHeight) << button->GetTips();
    // The frame's bottom row is drawn: it differs from the screen under the tip's back.
    int framed = 0;
    for (int column = tip->m_nScreenX + 2; column < tip->m_nScreenX + tip->m_nWidth - 2; ++column)
      framed += Pixel(column, tip->m_nScreenY + tip->m_nHeight) != Pixel(column, tip->m_nScreenY + tip->m_nHeight - 1) ? 1 : 0;
    EXPECT_GT(framed, tip->m_nWidth / 2) << button->GetTips();
  }
}

}  // namespace
}  // namespace hudtest
