// The skills the sample world gives its player, on the whole installation: the skill book the
// world sends at the start reaches the client, S opens the skill window, and the pointer on
// each of the player's skills shows its tip with the skill's name.
#include <cstring>
#include <map>
#include <string>

#include "World.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CtrlSkillButton.h"
#include "items/SkillWndS.h"
#include "support/GameStageRig.h"
#include "support/RecordedWorldOutput.h"
#include "support/TestPaths.h"

namespace {

constexpr WORD kSkillBook = 211;

class SkillTipsOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    GetMagicDataMgr().ShutDown();
    g_pSelfData->m_xmlMagicMgr.LoadFile("../data/help/magic.xml");  // as the start-up loads it
  }
  void TearDown() override {
    GetMagicDataMgr().ShutDown();
    GameStageRig::TearDown();
  }
};

TEST_F(SkillTipsOnStage, EverySkillTheSampleWorldGivesShowsItsTip) {
  std::string error;
  const auto world = testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  world->Start(out);
  for (const testserver::WorldMessage& message : out.sent)
    if (message.header.id == kSkillBook) Handle(kSkillBook, message.body);
  // The book as the client holds it: the world's skills and the built-in one, by id with the
  // name the book gives.
  std::map<int, std::string> owned;
  for (int i = 0; i < GetMagicDataMgr().GetCount(); ++i) {
    const MagicAbilityRecord& record = GetMagicDataMgr().GetEntry(i).record;
    owned[record.id] = std::string(record.name, strnlen(record.name, sizeof record.name));
  }
  ASSERT_EQ(owned.size(), 4u);
  ASSERT_TRUE(owned.contains(CMagicDataMgr::kBuiltInSkill));

  PressKey('S');
  auto* window = Find<CSkillWndS>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  std::map<int, std::string> tipped;
  for (int i = CSkillWndS::kFirstButton; i < CSkillWndS::kButtons; ++i) {
    const CCtrlSkillButton* button = window->GetButton(i);
    if (button == nullptr || !owned.contains(button->m_wMagicId)) continue;
    SCOPED_TRACE(button->m_wMagicId);
    const CXmlMagic* magic = g_pSelfData->m_xmlMagicMgr.FindMagic(button->m_wMagicId);
    ASSERT_NE(magic, nullptr) << "the installation does not describe the skill";
    EXPECT_EQ(magic->m_name, owned[button->m_wMagicId]);
    PointAt(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
    Frame();
    const std::vector<std::string> lines = HoverTipLines();
    ASSERT_FALSE(lines.empty());
    tipped[button->m_wMagicId] = lines.front();
    PointAt(790, 590);
    Frame();
  }
  EXPECT_EQ(tipped, owned);
}

}  // namespace
