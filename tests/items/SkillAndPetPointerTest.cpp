// The skill and pet windows under the player's pointer on the game stage, each opened by its
// root command and left where it opens: a skill dragged from the skill window onto the
// shortcut bar and cast by its key, a learnable skill pressed into the learning question, the
// pet skill window's next-level row, the parcel and stall rows clicked beside their icons and
// an ornament let go over the pet's picture.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "hud/AccelWndQ.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/IconGrid.h"
#include "items/PetComposeWndQ.h"
#include "items/PetServiceWnds.h"
#include "items/PetSkillWndQ.h"
#include "items/PetStallWnds.h"
#include "items/PetWndQ.h"
#include "items/QueryResourceSendWnd.h"
#include "items/SkillWndS.h"
#include "support/CurrentPet.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ControlContainer.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"
#include "ui/ToolkitRender.h"
#include "world/AutoCompositeWnd.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "WorldKit.h"

namespace {

constexpr int kCmdSkillWnd = 773;
constexpr int kCmdOtherPet = 783;
constexpr int kCmdPetBagAndService = 796;
constexpr WORD kCamp = 100;    // the common skill every job has, cast where the player stands
constexpr WORD kLearn = 2;     // a job-1 skill still to learn
constexpr WORD kSpirit = 37;
constexpr WORD kCastRequest = 3017;
constexpr WORD kKeyRequest = 1008;
constexpr WORD kSkillBookMessage = 211;
constexpr WORD kSkillKeysMessage = 210;

class SkillAndPetPointer : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    GetMagicDataMgr().ShutDown();
    Own().id = 4242;
  }
  void TearDown() override {
    GameStageRig::TearDown();
    GetMagicDataMgr().ShutDown();
    CAccelWndQ::s_classState = barState_;
    CAccelWndQ::s_nPrevPage = barPage_;
  }
  // The shortcut bar (the stage opens it) turned to its first skill page as the player turns it.
  CAccelWndQ* OpenBarOnSkills() {
    if (Find<CAccelWndQ>() == nullptr) root_->Msg(kCmdAccelBarWnd, 1, 0);
    auto* bar = Find<CAccelWndQ>();
    for (int turns = 0; bar != nullptr && bar->m_nCurPage != 1 && turns < 3; ++turns) root_->Msg(kCmdAccelBarWnd, 1, 0);
    Frame();
    EXPECT_TRUE(bar != nullptr && bar->m_nCurPage == 1);
    return bar;
  }
  const WindowClassState barState_ = CAccelWndQ::s_classState;
  const int barPage_ = CAccelWndQ::s_nPrevPage;

  static CharacterRecord& Own() { return g_pSelfData->m_character.m_record; }
  struct Skill {
    WORD id;
    BYTE kind;  // 1 to use, 2 to learn
  };
  // The skill book from the server, each skill at level 1.
  static void SetSkills(std::initializer_list<Skill> skills) {
    std::vector<MagicAbilityRecord> records;
    for (const Skill& skill : skills) {
      MagicAbilityRecord record{};
      record.id = skill.id;
      record.kind = skill.kind;
      record.level = 1;
      records.push_back(record);
    }
    Handle(kSkillBookMessage, std::string(reinterpret_cast<const char*>(records.data()),
                                          records.size() * sizeof(MagicAbilityRecord)));
  }
  static CGoodRecord& At(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  static CGoodRecord& Put(int pack, int slot, DWORD id, WORD stdMode = 0) {
    CGoodRecord& good = At(pack, slot);
    good.SetId(0);
    good.SetId(id);
    good.SetStdMode(stdMode);
    good.SetCount(1);
    good.SetLooks(100);
    return good;
  }
  // A released pet in pet slot 0 that the own record names.
  static void ReleasePet(DWORD id) {
    CGoodRecord& pet = Put(CCtrlGoodIcon::kPackPetSlot, 0, id);
    pet.SetKind(1);
    pet.SetPetState(1);
    Own().petId = id;
  }
  static CCtrlSkillButton* SkillButton(const CSkillWndS& window, WORD id) {
    for (int i = CSkillWndS::kFirstButton; i < CSkillWndS::kButtons; ++i)
      if (window.GetButton(i) != nullptr && window.GetButton(i)->m_wMagicId == id) return window.GetButton(i);
    return nullptr;
  }
  // The middle of a skill button's hit area, on the screen.
  static POINT HitCentre(const CCtrlSkillButton& button) {
    return POINT{button.m_nScreenX + button.m_nHitInsetX + (button.m_nWidth - button.m_nHitInsetX) / 2,
                 button.m_nScreenY + button.m_nHitInsetY + (button.m_nHeight - button.m_nHitInsetY) / 2};
  }
  // The icon of a pack slot among a window's controls.
  static CCtrlGoodIcon* IconOf(const CControlContainer& window, int pack, int slot) {
    for (CControl* child = window.m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* icon = dynamic_cast<CCtrlGoodIcon*>(child); icon != nullptr && icon->GetPackType() == pack &&
                                                             icon->GetIndex() == slot)
        return icon;
    return nullptr;
  }
};

TEST_F(SkillAndPetPointer, ASkillDraggedOntoTheShortcutBarLandsThereAndItsKeyCastsIt) {
  Own().classId = 1;
  SetSkills({{kCamp, 1}});
  CAccelWndQ* bar = OpenBarOnSkills();
  ASSERT_NE(bar, nullptr);
  auto* skills = OpenBy<CSkillWndS>(kCmdSkillWnd);
  ASSERT_NE(skills, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(skills));
  const CCtrlSkillButton* camp = SkillButton(*skills, kCamp);
  ASSERT_NE(camp, nullptr);
  ASSERT_EQ(camp->m_byKind, CCtrlSkillButton::kUse);
  const CCtrlSkillButton* slot = bar->GetSkillButton(0);
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->m_wMagicId, 0);

  const POINT from = HitCentre(*camp);
  DragFromTo(from.x, from.y, slot->m_nScreenX + slot->m_nWidth / 2, slot->m_nScreenY + slot->m_nHeight / 2);
  Frame();
  EXPECT_EQ(GetMagicDataMgr().FindKeyOfSkill(1, kCamp), 1);
  EXPECT_EQ(bar->GetSkillButton(0)->m_wMagicId, kCamp);

  sent_.clear();
  PressKey(VK_F1);
  const std::vector<Sent> casts = SentOf(kCastRequest);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].header.at6, kCamp);
}

TEST_F(SkillAndPetPointer, DragsOnTheShortcutBarRebindUnbindOrChangeNothing) {
  SetSkills({{kSpirit, 1}});
  std::string keyBlock(14, '\0');
  keyBlock[1] = static_cast<char>(kSpirit);  // key 2
  Handle(kSkillKeysMessage, keyBlock);
  CAccelWndQ* bar = OpenBarOnSkills();
  ASSERT_NE(bar, nullptr);
  const auto centre = [](const CControl* control) {
    return POINT{control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2};
  };
  const auto drag = [this](POINT from, POINT to) {
    DragFromTo(from.x, from.y, to.x, to.y);
    Frame();
  };
  const CCtrlSkillButton* from = bar->GetSkillButton(1);  // the skill on key 2
  ASSERT_EQ(from->m_wMagicId, kSpirit);
  sent_.clear();
  // On its own slot, and on the bar between two slots: nothing.
  drag(centre(from), centre(from));
  const POINT gap{centre(from).x, from->m_nScreenY + from->m_nHeight + 1};
  ASSERT_GT(bar->GetSkillButton(2)->m_nScreenY, gap.y);
  drag(centre(from), gap);
  EXPECT_TRUE(SentOf(kKeyRequest).empty());
  EXPECT_EQ(GetMagicDataMgr().GetPendingMagic(), 0);
  // On another slot: key 2 moves to key 5.
  drag(centre(from), centre(bar->GetSkillButton(4)));
  std::vector<Sent> keys = SentOf(kKeyRequest);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].header.value, 4242);
  EXPECT_EQ(keys[0].header.at6, kSpirit);
  EXPECT_EQ(keys[0].header.at8, 5);
  EXPECT_EQ(GetMagicDataMgr().FindKeyOfSkill(1, kSpirit), 5);
  EXPECT_EQ(bar->GetSkillButton(4)->m_wMagicId, kSpirit);
  // Outside the bar, over the world: the skill loses its key.
  sent_.clear();
  drag(centre(bar->GetSkillButton(4)), POINT{400, 200});
  keys = SentOf(kKeyRequest);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].header.at8, 0);
  EXPECT_EQ(GetMagicDataMgr().FindKeyOfSkill(1, kSpirit), 0);
}

TEST_F(SkillAndPetPointer, ALearnableSkillPressedAsksToLearnItAndTheAnswerSendsTheLearning) {
  Own().classId = 1;
  Own().byte14 = 1;  // one unspent skill point
  SetSkills({{kLearn, 2}});
  auto* window = OpenBy<CSkillWndS>(kCmdSkillWnd);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(window));
  ClickOn(window->GetToggle());  // to the learning view
  Frame();
  const CCtrlSkillButton* learnable = SkillButton(*window, kLearn);
  ASSERT_NE(learnable, nullptr);
  ASSERT_EQ(learnable->m_byKind, CCtrlSkillButton::kLearnable);
  const POINT at = HitCentre(*learnable);
  ClickAt(at.x, at.y);
  EXPECT_EQ(window->GetPendingLearn(), kLearn);
  // The question opens as the root opens a queued box, and its OK answers by pointer.
  ASSERT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
  root_->Msg(CMsgBoxMgr::kCmdMsgBox, CMsgBoxMgr::kOpenBox, 0);
  Frame();
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRequest().strText, "你真的要学习冰晶这个技能吗？");
  sent_.clear();
  ClickOn(box->m_pOkButton);
  Frame();
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr);
  const std::vector<Sent> learns = SentOf(928);
  ASSERT_EQ(learns.size(), 1u);
  EXPECT_EQ(learns[0].header.at6, kLearn);

  // Without an unspent point the press asks nothing.
  Own().byte14 = 0;
  ClickAt(at.x, at.y);
  EXPECT_TRUE(TakeQueuedBoxes().empty());
}

// With no point left to spend the skill window reads "0" on its points badge: the badge the
// window draws holds the place where it writes the count, and the "0" shows there.
TEST_F(SkillAndPetPointer, TheSkillWindowReadsNoPointsLeftAsZeroOnItsBadge) {
  constexpr POINT kBadge = {212, 465};
  constexpr int kBadgePicture = 3256;
  constexpr POINT kCount = {287, 470};  // the centre of the count's top
  constexpr int kDigitWidth = 10;
  constexpr int kDigitHeight = 16;
  Own().classId = 1;
  Own().byte14 = 0;
  auto* window = OpenBy<CSkillWndS>(kCmdSkillWnd);
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  ITexture* badge = tk::GetTex(tk::kInterfacePackage, kBadgePicture);
  ASSERT_NE(badge, nullptr);
  const int left = kCount.x - kDigitWidth / 2;
  EXPECT_LE(kBadge.x, left);
  EXPECT_LE(kBadge.y, kCount.y);
  EXPECT_GE(kBadge.x + badge->GetWidth(), left + kDigitWidth) << "the count is written beside the badge";
  EXPECT_GE(kBadge.y + badge->GetHeight(), kCount.y + kDigitHeight) << "the count is written below the badge";
  // The kit's "0": both upright strokes lit, the middle dark.
  const int x = window->m_nScreenX + left;
  const int y = window->m_nScreenY + kCount.y;
  EXPECT_EQ(Pixel(x + 1, y + 4), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(x + 7, y + 4), 0xFFFFFFFFu);
  EXPECT_NE(Pixel(x + 4, y + 7), 0xFFFFFFFFu);
}

// The level on a skill's badge and the label of its bound key are written in the colours of
// their text kinds (0 and 7), not in the palette's first and eighth entries (black and grey).
TEST_F(SkillAndPetPointer, TheLevelAndTheKeyLabelWearTheColoursOfTheirTextKinds) {
  Own().classId = 1;
  SetSkills({{kCamp, 1}});
  std::string keyBlock(14, '\0');
  keyBlock[0] = static_cast<char>(kCamp);  // key 1
  Handle(kSkillKeysMessage, keyBlock);
  auto* window = OpenBy<CSkillWndS>(kCmdSkillWnd);
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const CCtrlSkillButton* camp = SkillButton(*window, kCamp);
  ASSERT_NE(camp, nullptr);
  ASSERT_EQ(camp->m_bLevelDrawn, 1);
  ASSERT_EQ(camp->m_bKeyDrawn, 1);
  // The font's glyphs keep four bits a channel.
  const auto Near = [](DWORD a, DWORD b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 0x11) return false;
    return true;
  };
  const auto inks = [&](int left, int top, int width, int height, DWORD colour) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) count += Near(Pixel(camp->m_nScreenX + x, camp->m_nScreenY + y), colour);
    return count;
  };
  struct Label {
    const char* what;
    int left, top, width, height;
    int textKind;
    BYTE rawEntry;
  };
  for (const Label& label : {Label{"level", 41, 41, 12, 14, 0, 0}, Label{"key", 19, 48, 14, 14, 7, 7}}) {
    const DWORD colour = GetPaletteColor(CTextColor::GetColorIndex(label.textKind));
    EXPECT_GT(inks(label.left, label.top, label.width, label.height, colour), 4) << label.what;
    const DWORD raw = GetPaletteColor(label.rawEntry);
    if (!Near(raw, colour)) {
      EXPECT_EQ(inks(label.left, label.top, label.width, label.height, raw), 0) << label.what;
    }
  }
}

TEST_F(SkillAndPetPointer, ThePetSkillWindowsNextLevelRowOffersToLearnIt) {
  CXmlPetSkillMgr& table = g_pSelfData->m_xmlPetSkillMgr;
  ASSERT_TRUE(table.LoadXmlText(
      "<r><petskill Id=\"3\" Name=\"奔跑\"><level Need=\"n1\">d1</level><level Need=\"n2\">d2</level></petskill></r>"));
  const int32_t fees[] = {50, 80};
  table.SetSkillFee(3, fees, 2);
  Own().money = 50;
  ReleasePet(63);
  auto* window = OpenBy<CPetSkillWndQ>(CPetSkillWndQ::kCmd);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(window));
  Frame();
  // The rows stand 57 pixels apart from 86 down, from 23 across; the first is level 1.
  ClickAt(window->m_nScreenX + 23 + 120, window->m_nScreenY + 86 + 57 + 20);
  EXPECT_TRUE(TakeQueuedTexts().empty()) << "level 2 is not the next";
  ClickAt(window->m_nScreenX + 23 + 120, window->m_nScreenY + 86 + 20);
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"你真的要付50金钱学习1级奔跑吗？"});
}

// Seven learnable skills on a strip of five tabs: the arrows turn the strip one skill at a time
// and show only while there is more to see on their side; a tab selects the skill it shows.
TEST_F(SkillAndPetPointer, ThePetSkillStripsArrowsTurnItOneSkillAtATime) {
  std::string xml = "<r>";
  for (int id = 1; id <= 7; ++id) {
    xml += "<petskill Id=\"" + std::to_string(id) + "\" Name=\"技" + std::to_string(id) +
           "\"><level Need=\"n\">d</level></petskill>";
  }
  ASSERT_TRUE(g_pSelfData->m_xmlPetSkillMgr.LoadXmlText(xml + "</r>"));
  ReleasePet(63);
  auto* window = OpenBy<CPetSkillWndQ>(CPetSkillWndQ::kCmd);
  ASSERT_NE(window, nullptr);
  Frame();
  constexpr POINT kRight{275 + 6, 58 + 6};
  constexpr POINT kLeft{20 + 6, 58 + 6};
  struct Step {
    POINT press;
    int first;
    bool left;
    bool right;
    const char* firstTab;
  };
  const Step steps[] = {{kRight, 1, true, true, "技2"},
                        {kRight, 2, true, false, "技3"},
                        {kRight, 2, true, false, "技3"},  // hidden: the press falls on the window
                        {kLeft, 1, true, true, "技2"},
                        {kLeft, 0, false, true, "技1"}};
  for (const Step& step : steps) {
    ClickIn(*window, step.press.x, step.press.y);
    SCOPED_TRACE(step.first);
    EXPECT_EQ(window->GetFirstVisible(), step.first);
    EXPECT_EQ(window->GetLeftArrow()->IsVisible() && window->GetLeftArrow()->IsEnabled(), step.left);
    EXPECT_EQ(window->GetRightArrow()->IsVisible() && window->GetRightArrow()->IsEnabled(), step.right);
    EXPECT_STREQ(window->GetTab(0)->GetText(), step.firstTab);
  }
  ClickOn(window->GetTab(3));
  EXPECT_EQ(window->GetSelectedIndex(), 3);
  EXPECT_FALSE(window->GetTab(3)->IsEnabled());
  EXPECT_TRUE(window->GetTab(0)->IsEnabled());
}

// The pet stands in the middle of the making circle; while it makes, the countdown's digits
// stand over it.
TEST_F(SkillAndPetPointer, TheMakingCountdownsDigitsStandOverThePet) {
  namespace kit = datakit::world;
  ASSERT_GT(GetMagicShowControl().LoadDescFile("../data/magicfile.mag"), 0);  // as the start-up loads it
  ReleasePet(61);
  GoodWire wire = At(CCtrlGoodIcon::kPackPetSlot, 0).Wire();
  BYTE* bytes = reinterpret_cast<BYTE*>(&wire);
  bytes[76] = 3;  // a pet's looks of the sample world's first pet kind
  bytes[78] = static_cast<BYTE>(kit::kSamplePets[0].code);
  At(CCtrlGoodIcon::kPackPetSlot, 0).SetWire(bytes, false);
  Frame();  // the pet monitor takes the new pet
  Frame();
  root_->Msg(kCmdPetBagAndService, 10, 0);
  Frame();
  auto* window = dynamic_cast<CPetComposeWndQ*>(root_->m_pPetMiscWnd);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(window));
  const auto petPixels = [&] {
    const int left = window->m_nScreenX + 121 - 128 + kit::kPet.left;
    const int top = window->m_nScreenY + 146 - 112 + kit::kPet.top;
    return CountColour(left, top, left + kit::kPet.width, top + kit::kPet.height,
                       rendertest::Expand4444(kit::kSamplePets[0].colour));
  };
  FrameWithPicturesLoaded();
  const int standing = petPixels();
  EXPECT_GT(standing, kit::kPet.width * kit::kPet.height / 2);
  root_->Msg(CPetComposeWndQ::kCmdStarted, 5, 0);  // the server starts five seconds of making
  FramesAfterPicturesLoaded(25);  // the countdown's pictures and digits load
  root_->Msg(CPetComposeWndQ::kCmdStarted, 5, 0);  // and again, the digits at their largest
  FramesAfterPicturesLoaded(1);
  ASSERT_EQ(window->GetState(), CPetComposeWndQ::kMaking);
  const int making = petPixels();
  EXPECT_GT(making, kit::kPet.width * kit::kPet.height / 4) << "the pet is drawn while it makes";
  EXPECT_LT(making, standing - 20) << "the digits stand over the pet";
  SaveScreen("pet-making");
  GetMagicShowControl().LoadDescFile("../data/none.mag");  // the tables empty again for the tests after
}

// The direct making window's lower buttons by pointer: 查询 opens the query window, 分解 asks
// the server to break up the goods laid in the slots (the making request with the decompose
// flag, their ids in its body), 自动 opens the automatic making window in its place.
TEST_F(SkillAndPetPointer, TheDirectMakingWindowsQueryDecomposeAndAutoButtonsAnswerThePointer) {
  constexpr int kDirectMaking = 18;
  constexpr WORD kPetSkillRequest = 1299;
  ReleasePet(61);
  Frame();  // the pet monitor takes the new pet
  Frame();
  const auto open = [&] {
    root_->Msg(kCmdPetBagAndService, kDirectMaking, 0);
    FrameWithPicturesLoaded();
    auto* window = dynamic_cast<CDirectComposeWnd*>(root_->m_pPetMiscWnd);
    EXPECT_TRUE(AwayFromTheCorner(window));
    return window;
  };
  CDirectComposeWnd* window = open();
  ASSERT_NE(window, nullptr);
  ClickIn(*window, 18 + 8, 245 + 8);  // 查询
  EXPECT_NE(Find<CQueryResourceSendWnd>(), nullptr) << "the query window opens";
  EXPECT_EQ(root_->m_pPetMiscWnd, window);

  Put(CCtrlGoodIcon::kPackCompose, 0, 501);
  Put(CCtrlGoodIcon::kPackCompose, 2, 502);
  sent_.clear();
  ClickIn(*window, 155 + 8, 245 + 8);  // 分解
  const std::vector<Sent> asked = SentOf(kPetSkillRequest);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].header.value, 61);
  EXPECT_EQ(asked[0].header.at8, kDirectMaking);
  EXPECT_EQ(asked[0].header.at10, 0x8000) << "the decompose flag";
  const DWORD body[] = {2, 501, 502};
  EXPECT_EQ(asked[0].body, std::string(reinterpret_cast<const char*>(body), sizeof body));
  At(CCtrlGoodIcon::kPackCompose, 0).SetId(0);
  At(CCtrlGoodIcon::kPackCompose, 2).SetId(0);

  ClickIn(*window, 18 + 8, 287 + 8);  // 自动
  Frame();
  EXPECT_NE(Find<CAutoCompositeWnd>(), nullptr) << "the automatic making window opens";
  EXPECT_EQ(dynamic_cast<CDirectComposeWnd*>(root_->m_pPetMiscWnd), nullptr) << "the direct making window closes";
}

TEST_F(SkillAndPetPointer, ParcelAndStallRowsClickedBesideTheirIconsTakeTheirGood) {
  constexpr int kParcel = CCtrlGoodIcon::kPackPetParcel;
  ReleasePet(61);
  Frame();  // the pet monitor takes the new pet, which closes any pet service
  Frame();
  for (int code : {5, 7}) {
    SCOPED_TRACE(code == 5 ? "parcel" : "stall");
    root_->Msg(kCmdPetBagAndService, static_cast<WPARAM>(code), 0);
    Frame();
    auto* window = dynamic_cast<CPetMiscWndQ*>(root_->m_pPetMiscWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(AwayFromTheCorner(window));
    Put(kParcel, 0, 11, 10);
    CCtrlGoodIcon::PackCount(kParcel) = 1;
    Frame();
    ASSERT_EQ(root_->m_pPetMiscWnd, window);
    // The parcel's row runs 160 pixels from its first icon, past the second; the stall's from
    // the icon to the row's price.
    const CCtrlGoodIcon* icon = nullptr;
    int besideX = 0;
    if (auto* parcel = dynamic_cast<CPetParcelWndQ*>(window)) {
      icon = parcel->Grid().Icon(0);
      besideX = icon->m_nScreenX + 150;
    } else {
      auto* stall = dynamic_cast<CPetSaleWndQ*>(window);
      ASSERT_NE(stall, nullptr);
      icon = stall->Grid().Icon(0);
      besideX = (icon->m_nScreenX + icon->m_nWidth + stall->GetPrice(0)->m_nScreenX) / 2;
    }
    ClickAt(besideX, icon->m_nScreenY + icon->m_nHeight / 2);
    EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the row's good is on the mouse";
    EXPECT_EQ(CCtrlGoodIcon::Mouse().good.Wire().id, 11u);
    CCtrlGoodIcon::ClearMouse();
    CCtrlGoodIcon::ClearItems(kParcel, 11);
    root_->Msg(kCmdPetBagAndService, 0, 0);
    Frame();
  }
}

TEST_F(SkillAndPetPointer, AnOrnamentLetGoOverThePetsPictureDressesThePet) {
  constexpr DWORD kOrnament = 71;
  constexpr BYTE kOrnamentPack = 5;
  ReleasePet(64);
  auto* pet = OpenBy<CPetWndQ>(CPetWndQ::kCmd);
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(AwayFromTheCorner(pet));
  root_->Msg(kCmdPetBagAndService, 1, 0);  // the pet bag, under the pet window
  Frame();
  auto* bag = Find<CPetPackWndQ>();
  ASSERT_NE(bag, nullptr);
  Put(CCtrlGoodIcon::kPackPetBag, 0, kOrnament);
  Frame();
  CCtrlGoodIcon* cell = IconOf(*bag, CCtrlGoodIcon::kPackPetBag, 0);
  ASSERT_NE(cell, nullptr);
  ClickOn(cell);
  Frame();
  ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the ornament is on the mouse";
  sent_.clear();
  // The picture runs from 27 to 155 across and 109 to 281 down.
  ClickAt(pet->m_nScreenX + 90, pet->m_nScreenY + 180);
  std::vector<Sent> moves;
  for (const Sent& sent : sent_)
    if (sent.header.value == static_cast<std::int32_t>(kOrnament)) moves.push_back(sent);
  ASSERT_EQ(moves.size(), 1u) << "the ornament goes to the pet's ornament slot";
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&moves[0].header)[7], kOrnamentPack) << "the target pack";
  CCtrlGoodIcon::ClearMouse();
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackPetBag, kOrnament);
}

// A pet skill pressed in the pet window waits on the pointer only while the button is held:
// clicked (the pet too tired to cook: the skill table's alert) or dragged over the world, it
// leaves nothing behind, whether the shortcut bar shows its items, is closed or shows a row
// of skill keys.
TEST_F(SkillAndPetPointer, APetSkillLeavesThePointerWhenTheButtonIsLetGoWhateverTheBarShows) {
  constexpr int kCooking = 10;
  enum class Bar { kItems, kClosed, kSkills };
  for (const Bar state : {Bar::kItems, Bar::kClosed, Bar::kSkills}) {
    SCOPED_TRACE(static_cast<int>(state));
    PutCurrentPet({PetSkillWord(kCooking, 1)}, 64);
    Own().petId = 64;
    if (state == Bar::kSkills) {
      ASSERT_NE(OpenBarOnSkills(), nullptr);
    } else {
      if (Find<CAccelWndQ>() == nullptr) root_->Msg(kCmdAccelBarWnd, 1, 0);
      if (state == Bar::kClosed) root_->Msg(kCmdAccelBarWnd, 0, 0);
      Frame();
      CAccelWndQ* bar = Find<CAccelWndQ>();
      ASSERT_EQ(bar == nullptr, state == Bar::kClosed);
      if (bar != nullptr) {
        ASSERT_EQ(bar->m_nCurPage, 0);
      }
    }
    auto* pet = OpenBy<CPetWndQ>(CPetWndQ::kCmd);
    ASSERT_NE(pet, nullptr);
    CCtrlPetSkillBt* cooking = pet->Skills().Active(0);
    ASSERT_TRUE(cooking != nullptr && cooking->GetSkillId() == kCooking && cooking->m_nWidth > 0);
    ClickOn(cooking);
    Frame();
    EXPECT_EQ(GetMagicDataMgr().GetPendingMagic(), 0) << "after a click";
    DragFromTo(cooking->m_nScreenX + cooking->m_nWidth / 2, cooking->m_nScreenY + cooking->m_nHeight / 2, 400, 200);
    Frame();
    EXPECT_EQ(GetMagicDataMgr().GetPendingMagic(), 0) << "after a drag over the world";
    root_->Msg(CPetWndQ::kCmd, 0, 0);
    g_MsgBoxMgr.Clear();
    Frame();
  }
}

// A pet skill bound to an F-key is cast by the current pet: the key asks the server, at most
// once a second.
TEST_F(SkillAndPetPointer, AnFKeyCastsThePetSkillBoundToItAtMostOnceASecond) {
  constexpr int kCooking = 10;
  constexpr WORD kPetSkillRequest = 1299;
  PutCurrentPet({PetSkillWord(kCooking, 1)}, 64);
  Own().petId = 64;
  std::string keyBlock(14, '\0');
  keyBlock[0] = static_cast<char>(0x80 | kCooking);  // key 1 holds the pet's skill
  Handle(kSkillKeysMessage, keyBlock);
  Frame();
  sent_.clear();
  PressKey(VK_F1);
  std::vector<Sent> casts = SentOf(kPetSkillRequest);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].header.value, 64);
  EXPECT_EQ(casts[0].header.at6, 1);
  EXPECT_EQ(casts[0].header.at8, kCooking);
  PressKey(VK_F1);
  EXPECT_EQ(SentOf(kPetSkillRequest).size(), 1u) << "within the second";
  now_ += 1000;
  PressKey(VK_F1);
  EXPECT_EQ(SentOf(kPetSkillRequest).size(), 2u) << "a second on";
}

// The vitality bar's rows 103-112 lie over the top of the pet's picture: resting on them shows
// the bar's tip, below them the picture's.
TEST_F(SkillAndPetPointer, TheVitalityBarShowsItsTipOverThePicturesTop) {
  ReleasePet(64);
  auto* pet = OpenBy<CPetWndQ>(CPetWndQ::kCmd);
  ASSERT_NE(pet, nullptr);
  FrameWithPicturesLoaded();
  RestAt(pet->m_nScreenX + 100, pet->m_nScreenY + 110);
  EXPECT_EQ(HoverTipLines(), (std::vector<std::string>{"当前宠物的活力情况，", "注意经常喂养，保持蓄", "满状态才能健康哟！"}));
  RestAt(pet->m_nScreenX + 100, pet->m_nScreenY + 180);
  EXPECT_EQ(HoverTipLines().front(), "宠物的自我天地，陪伴");
}

// Another player's pet, opened by its command as the server's pet state opens it: its name
// reads on the window's ground with the dark rim of its text kind.
TEST_F(SkillAndPetPointer, AnotherPlayersPetsNameWearsTheRimOfItsTextKind) {
  CGoodRecord& pet = g_pClientData->GetSingleGood();
  pet.SetId(77);
  pet.SetKind(1);
  pet.SetName("Momo");
  auto* window = OpenBy<COtherPetWndQ>(kCmdOtherPet, 0, 0);
  ASSERT_NE(window, nullptr);
  Frame();
  const int half = STRLEN("Momo", 1) / 2;
  int rim = 0;
  for (int y = window->m_nScreenY + 54; y < window->m_nScreenY + 70; ++y)
    for (int x = window->m_nScreenX + 134 - half - 2; x < window->m_nScreenX + 134 + half + 2; ++x)
      rim += Pixel(x, y) == 0xFF000000u ? 1 : 0;
  EXPECT_GT(rim, 0) << "a rim round the letters";
}

}  // namespace
