// The skills the sample world gives its player, on the whole installation, with the sample
// character's own record: the skill book the world sends at the start reaches the client, S
// opens the skill window, and the pointer on each of the player's skills shows its tip with
// the skill's name; the skill he may learn, pressed in the learning view and confirmed by the
// box's OK, is learned from the world with his skill point. The pets the world puts in the pet
// slots show their pictures there when P opens the pet window.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SampleAccount.h"
#include "World.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/PetWndQ.h"
#include "items/SkillWndS.h"
#include "support/CurrentPet.h"
#include "support/GameStageRig.h"
#include "support/RecordedWorldOutput.h"
#include "support/TestPaths.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"
#include "world/Character.h"

namespace {

constexpr WORD kSkillBook = 211;
constexpr WORD kPackageSnapshot = 201;
constexpr WORD kToLearn = 61;  // 影斩, the fighter's skill the sample world offers

class SkillTipsOnStage : public stagetest::GameStageRig {
 protected:
  SkillTipsOnStage() { openBoxes_ = true; }
  void SetUp() override {
    GameStageRig::SetUp();
    GetMagicDataMgr().ShutDown();
    g_pSelfData->m_xmlMagicMgr.LoadFile("../data/help/magic.xml");  // as the start-up loads it
    const std::string own = datakit::OwnCharacterRecordBytes();
    ASSERT_EQ(own.size(), sizeof(CharacterRecord));
    std::memcpy(&Own(), own.data(), own.size());
    std::string error;
    world_ = testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
    ASSERT_NE(world_, nullptr) << error;
    CRecordedOutput out;
    world_->Start(out);
    for (const testserver::WorldMessage& message : out.sent)
      if (message.header.id == kSkillBook || message.header.id == kPackageSnapshot)
        Handle(message.header, message.body);
  }
  void TearDown() override {
    GetMagicDataMgr().ShutDown();
    GameStageRig::TearDown();
  }
  static CharacterRecord& Own() { return g_pSelfData->m_character.m_record; }
  // The requests the client sent so far go to the world, and its answers come back through the
  // dispatcher.
  void Serve() {
    for (const testserver::WorldMessage& answer : AnswersTo(*world_, sent_)) Handle(answer.header, answer.body);
  }
  static CCtrlSkillButton* SkillButton(const CSkillWndS& window, WORD id) {
    for (int i = CSkillWndS::kFirstButton; i < CSkillWndS::kButtons; ++i)
      if (window.GetButton(i) != nullptr && window.GetButton(i)->m_wMagicId == id) return window.GetButton(i);
    return nullptr;
  }

  std::unique_ptr<testserver::CWorld> world_;
};

TEST_F(SkillTipsOnStage, EverySkillTheSampleWorldGivesShowsItsTip) {
  // The skills held as the client holds them: the world's and the built-in one, by id with the
  // name the book gives.
  std::map<int, std::string> owned;
  for (int i = 0; i < GetMagicDataMgr().GetCount(); ++i) {
    const MagicAbilityRecord& record = GetMagicDataMgr().GetEntry(i).record;
    if (record.kind == CMagicDataMgr::kOwnSkill)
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

TEST_F(SkillTipsOnStage, TheSkillOfferedIsLearnedInTheLearningViewByTheBoxsOk) {
  ASSERT_EQ(Own().classId, 0) << "a fighter";
  ASSERT_EQ(Own().byte14, 1) << "one skill point";
  PressKey('S');
  auto* window = Find<CSkillWndS>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const CCtrlSkillButton* skill = SkillButton(*window, kToLearn);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->m_byKind, CCtrlSkillButton::kNone) << "not among the skills held";

  ClickOn(window->GetToggle());
  EXPECT_EQ(skill->m_byKind, CCtrlSkillButton::kLearnable) << "the learning view offers it";
  EXPECT_EQ(skill->m_byLevel, 1);
  ClickOn(skill);
  Frame();
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRequest().strText, "你真的要学习影斩这个技能吗？");
  ClickOn(box->m_pOkButton);
  Frame();
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);
  Serve();
  Frame();
  EXPECT_EQ(Own().byte14, 0) << "the point spent";
  EXPECT_EQ(skill->m_byKind, CCtrlSkillButton::kNone) << "nothing more to learn of it";
  // Pressed again it asks nothing.
  ClickOn(skill);
  Frame();
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);

  ClickOn(window->GetToggle());
  EXPECT_EQ(skill->m_byKind, CCtrlSkillButton::kUse) << "among the skills held";
  EXPECT_EQ(skill->m_byLevel, 1);
}

// Each pet shows its own picture in its slot: the two slots, each holding a pet of another kind,
// look different over most of the icon (an item icon draws the same plate under any picture).
TEST_F(SkillTipsOnStage, ThePetsShowTheirPicturesInThePetWindowsSlots) {
  const CGoodRecord* pets = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot);
  ASSERT_FALSE(pets[0].IsEmpty());
  ASSERT_FALSE(pets[1].IsEmpty());
  PressKey('P');
  auto* window = Find<CPetWndQ>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  std::vector<const CCtrlGoodIcon*> slots;
  for (CControl* child = window->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* icon = dynamic_cast<CCtrlGoodIcon*>(child); icon != nullptr && icon->m_nPackType == CCtrlGoodIcon::kPackPetSlot)
      slots.push_back(icon);
  ASSERT_EQ(slots.size(), 2u);
  PointAt(790, 590);  // no tip over the slots
  Frame();
  const auto face = [&](const CCtrlGoodIcon& slot) {
    std::vector<DWORD> pixels;
    for (int y = slot.m_nScreenY; y < slot.m_nScreenY + slot.m_nHeight; ++y)
      for (int x = slot.m_nScreenX; x < slot.m_nScreenX + slot.m_nWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<DWORD> first = face(*slots[0]);
  const std::vector<DWORD> second = face(*slots[1]);
  ASSERT_EQ(first.size(), second.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i] ? 1 : 0;
  EXPECT_GT(differing * 4, static_cast<int>(first.size())) << "the slots show no pictures of their pets";
}


// The forget mode of the pet window asks before a skill of the pet out is forgotten: the
// question names the skill, its Cancel sends nothing and its OK asks the server to forget it.
TEST_F(SkillTipsOnStage, TheForgetModeAsksBeforeAPetSkillGoes) {
  constexpr WORD kPetSkill = 1299;
  constexpr int kForgetMode = 3;
  constexpr int kTrade = 4;  // 交易
  g_pSelfData->m_xmlPetSkillMgr.LoadFile("../data/help/petskill.xml");  // as the start-up loads it
  const CGoodRecord& pet = PutCurrentPet({PetSkillWord(kTrade, 2)});
  Own().petId = pet.Wire().id;
  PressKey('P');
  auto* window = Find<CPetWndQ>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  ClickOn(window->m_pForget);
  ASSERT_EQ(window->GetMode(), CPetWndQ::kForget);
  const CCtrlPetSkillBt* skill = window->Skills().Active(0);
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(skill->GetSkillId(), kTrade);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ClickOn(skill);
    Frame();
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr) << "the forgetting asks first";
    EXPECT_EQ(box->GetRequest().strText, "你真的要删除交易这个技能吗？");
    EXPECT_TRUE(SentOf(kPetSkill).empty()) << "nothing is asked of the server before the answer";
    ClickOn(ok ? box->m_pOkButton : box->m_pCancelButton);
    Frame();
    EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);
  }
  const std::vector<Sent> asked = SentOf(kPetSkill);
  ASSERT_EQ(asked.size(), 1u) << "only the OK forgets";
  EXPECT_EQ(asked[0].header.value, static_cast<std::int32_t>(pet.Wire().id));
  EXPECT_EQ(asked[0].header.at6, kForgetMode);
  EXPECT_EQ(asked[0].header.at8, kTrade);
}

}  // namespace
