// The NPC's sale form after the server's answer to the submitted goods: a list of the goods it
// took closes the emptied form; the answer that it took nothing puts every good back and leaves
// the form open for another try.
#include <gtest/gtest.h>

#include <string>

#include "items/CtrlGoodIcon.h"
#include "quests/NpcTradeWnd.h"
#include "support/GameStageRig.h"

namespace {

constexpr WORD kSaleForm = 646;
constexpr WORD kSubmitResult = 4233;
constexpr WORD kNothingTaken = 0xFFFF;
constexpr DWORD kPotion = 61;

class SaleFormResult : public stagetest::GameStageRig {
 protected:
  static CGoodRecord& At(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  // The form opened by the server with a potion of bag slot 3 put in its first slot.
  CNpcTradeWndQ* OpenWithAPotion() {
    Handle(kSaleForm);
    FrameWithPicturesLoaded();
    CGoodRecord& put = At(CCtrlGoodIcon::kPackSubmit, 0);
    put.SetId(kPotion);
    put.SetStdMode(0);
    put.SetCount(1);
    put.SetSrcPack(CCtrlGoodIcon::kPackWholeBag);
    put.SetSrcSlot(3);
    CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackSubmit) = 1;
    return Find<CNpcTradeWndQ>();
  }
  static std::string Taken(DWORD id) {
    std::string entry(reinterpret_cast<const char*>(&id), sizeof id);
    return entry.append(2, '\0');
  }
};

TEST_F(SaleFormResult, AListOfTakenGoodsClosesTheFormAndNothingTakenLeavesItOpen) {
  struct Case {
    const char* name;
    WORD kind;
    std::string body;
    bool open;
  };
  const Case cases[] = {{"the goods taken", 0, Taken(kPotion), false},
                        {"an empty list", 0, "", false},
                        {"nothing taken", kNothingTaken, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReenterGameStage();
    ASSERT_NE(OpenWithAPotion(), nullptr) << "the sale form opens";
    Handle(kSubmitResult, c.body, 0, 0, 0, c.kind);
    Frame();
    Frame();
    EXPECT_EQ(Find<CNpcTradeWndQ>() != nullptr, c.open);
    EXPECT_TRUE(At(CCtrlGoodIcon::kPackSubmit, 0).IsEmpty()) << "the form's slot is emptied";
  }
}

}  // namespace
