/*
 * Loads a small help document into CWindowHelpMgr and checks which elements become entries and how
 * they are found: by exact, case-sensitive class name, with a null name finding nothing.
 */
#include <gtest/gtest.h>

#include "gamedata/WindowHelpMgr.h"

namespace {

TEST(WindowHelpMgrTest, EntriesByExactClassName) {
  CWindowHelpMgr mgr;
  ASSERT_TRUE(mgr.LoadXmlText(R"(<help>
    <WND Name="CNpcListWnd" Width="240" Height="160">old</WND>
    <wnd Name="CNpcListWnd" Width="300">选择地图</wnd>
    <wnd Name="CSkillWndS">拖动</wnd>
    <help Name="CPetWndQ">not an entry</help>
  </help>)"));
  const CWindowHelp* help = mgr.FindHelp("CNpcListWnd");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->m_text, "选择地图");  // the later entry wins, whole
  EXPECT_EQ(help->m_width, 300);
  // The later element gives no Height, so the 0 shows that the earlier 160 is not carried over.
  EXPECT_EQ(help->m_height, 0);
  EXPECT_EQ(mgr.FindHelp("CSkillWndS")->m_width, 0);
  EXPECT_TRUE(mgr.HasHelp("CSkillWndS"));
  EXPECT_FALSE(mgr.HasHelp("cskillwnds"));
  EXPECT_FALSE(mgr.HasHelp("CPetWndQ"));
  EXPECT_FALSE(mgr.HasHelp(nullptr));
  EXPECT_EQ(mgr.FindHelp(nullptr), nullptr);
}

}  // namespace
