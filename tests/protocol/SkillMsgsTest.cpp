// The skill messages and requests: the skill book (211) and key block (210), a pet skill's fees
// (3604), the key change (1008) byte for byte, the pet-skill request held back by the table,
// and the whole round against the scripted game server with the shortcut bar open.
#include <cstring>

#include "gamedata/MagicDataMgr.h"
#include "hud/AccelWndQ.h"
#include "items/CtrlSkillButton.h"
#include "mainwnd/Input.h"
#include "support/ProtocolFixture.h"

using namespace testserver;

namespace {

constexpr const char* kPetSkills =
    "<r><petskill Id=\"1\"><level/></petskill>"
    "<petskill Id=\"4\"><level/><level/><level/><level/><level/></petskill></r>";

class SkillMsgs : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    GetMagicDataMgr().ShutDown();
    g_pSelfData->m_character.m_record.id = 4242;
    ASSERT_TRUE(g_pSelfData->m_xmlPetSkillMgr.LoadXmlText(kPetSkills));
  }
  void TearDown() override {
    GetMagicDataMgr().ShutDown();
    ProtocolTest::TearDown();
  }
  static std::string Record(int id, int key) {
    MagicAbilityRecord record{};
    record.id = static_cast<WORD>(id);
    record.key = static_cast<BYTE>(key);
    record.kind = 1;
    record.level = 1;
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
  }
  static std::string Fees(std::initializer_list<int32_t> fees) {
    std::string bytes;
    for (int32_t fee : fees) bytes.append(reinterpret_cast<const char*>(&fee), sizeof fee);
    return bytes;
  }
  static int Fee(int level) { return g_pSelfData->m_xmlPetSkillMgr.FindSkill(4)->GetDetail(level)->m_fee; }
  BYTE Key(int n) const {
    DWORD block[4];
    g_pSelfData->m_character.GetSkillKeys(block);
    return reinterpret_cast<const BYTE*>(block)[n - 1];
  }
};

TEST_F(SkillMsgs, TheSkillBookTakesWholeRecordsAndRefreshesItsWindows) {
  Handle(Message(211, Record(1, 0) + Record(37, 2) + std::string(20, '\x05')));
  CMagicDataMgr& book = GetMagicDataMgr();
  EXPECT_EQ(book.GetCount(), 3);
  EXPECT_NE(book.Find(37, 1), nullptr);
  EXPECT_EQ(book.GetEntry(2).record.id, CMagicDataMgr::kBuiltInSkill);
  EXPECT_EQ(CommandIds(), (std::vector<int>{1301, 1305}));
  Handle(Message(211));
  EXPECT_EQ(book.GetCount(), 1);
}

TEST_F(SkillMsgs, TheKeyBlockBindsAndRefreshes) {
  Handle(Message(210, std::string("\x00\x25", 2) + std::string(12, '\0')));
  EXPECT_EQ(Key(2), 37);
  EXPECT_EQ(CommandIds(), (std::vector<int>{1305, 1301, 1306}));
  Handle(Message(210));  // 12 bytes: ignored
  EXPECT_EQ(Key(2), 37);
  Handle(Message(210, "\x07"));  // a short block: the keys it does not reach are free
  EXPECT_EQ(Key(1), 7);
  EXPECT_EQ(Key(2), 0);
}

TEST_F(SkillMsgs, PetSkillFeesAndLearnFlag) {
  Handle(Message(3604, Fees({100, 200, 300}) + "\x01\x02", 0, 4, 0));
  EXPECT_EQ(Fee(0), 100);
  EXPECT_EQ(Fee(2), 300);
  EXPECT_EQ(Fee(3), -1);
  EXPECT_EQ(g_pSelfData->m_xmlPetSkillMgr.FindSkill(4)->m_byLearn, 1);
  EXPECT_EQ(CommandIds(), std::vector<int>{1314});
  Handle(Message(3604, Fees({-5, 6, 7, 8, 9, 10, 11}), 0, 4, 0x0301));  // the flag is the low byte
  EXPECT_EQ(Fee(0), -5);
  EXPECT_EQ(Fee(4), 9);
  EXPECT_EQ(g_pSelfData->m_xmlPetSkillMgr.FindSkill(4)->m_byLearn, 0);
  Handle(Message(3604, Fees({1}), 0, 9, 0));  // an unknown skill changes nothing
  EXPECT_EQ(Fee(0), -5);
}

TEST_F(SkillMsgs, KeyChangeBytesAndAHeldBackPetSkill) {
  const auto got = Capture([] { g_pGameControl->SEND_ShortCut_Key_Change(4242, 37, 260); }, 1);
  ASSERT_EQ(got.size(), 1u);
  const MsgHeader expected{4242, 1008, 37, 4, 0};  // the key is one byte
  EXPECT_EQ(got[0].raw, std::string(reinterpret_cast<const char*>(&expected), sizeof expected));
  // Skill 4 learnt, not usable now, while the bag skill is not learnt: nothing is sent.
  g_pSelfData->m_xmlPetSkillMgr.UpdateSkill(0x0404);
  EXPECT_LT(g_pGameControl->SEND_PetSkill(77, 1, 4, 0, 0), 0);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{Gbk("你的宠物宝宝必须先学习背包技能！")});
}

TEST_F(SkillMsgs, EndToEndTheBarFillsRebindsAndTheServerHearsIt) {
  CInput pointer;
  root_->m_pInputQueue = &pointer;
  auto* bar = new CAccelWndQ;
  root_->AddControl(bar, -1);
  ASSERT_TRUE(bar->Create(root_.get(), 1));
  StartServer(LoadScript("skills.script"));
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([] { return GetMagicDataMgr().Find(37, 1) != nullptr && GetMagicDataMgr().FindByKey(2) != nullptr; }));
  // The first change after the bar was built shows its item page; the next page is row 1.
  if (bar->m_nCurPage != 1) bar->PageOver();
  ASSERT_EQ(bar->m_nCurPage, 1);
  EXPECT_EQ(bar->GetSkillButton(1)->m_wMagicId, 37);
  EXPECT_EQ(bar->GetSkillButton(0)->m_wMagicId, 0);
  // Magic 1 dragged from the skill window (marks 2, 1) onto slot 3.
  CCtrlSkillButton* slot3 = bar->GetSkillButton(2);
  const int x = slot3->m_nScreenX + slot3->m_nWidth / 2;
  const int y = slot3->m_nScreenY + slot3->m_nHeight / 2;
  GetMagicDataMgr().SetPendingCast(1, 1, 2, 1, 10, 10);
  pointer.m_nMouseX = x;
  pointer.m_nMouseY = y;
  root_->Msg(1304, 0x10000, 0);
  EXPECT_EQ(GetMagicDataMgr().FindKeyOfSkill(1, 1), 3);
  EXPECT_EQ(bar->GetSkillButton(2)->m_wMagicId, 1);
  ASSERT_TRUE(Pump([] { return Fee(2) == 300; }));
  EXPECT_EQ(Fee(0), 100);
  EXPECT_EQ(Fee(3), -1);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  for (const std::string& error : server_->Errors()) ADD_FAILURE() << error;
  root_->RemoveControl(reinterpret_cast<CControl**>(&bar));
  root_->m_pInputQueue = nullptr;
}

}  // namespace
