/*
 * Decides which buttons the ring round a clicked piece offers, where the ring stands and what each
 * press sends. SetParam stores the piece's element id in a static shared by all instances, and
 * Piece looks it up in the scene anew for each use, so a removed piece is noticed. ChooseMode
 * sorts the piece by kind and by whose house it is, ChooseButtons turns that into button indexes,
 * and OnButton acts on the pressed index.
 */
#include "housing/DoodadEntryWnd.h"

#include "core/Trace.h"
#include "housing/Doodad.h"
#include "housing/FireplaceWnds.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "net/GameControl.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CDoodadEntryWnd, CRingMenuWnd)
IMPLEMENT_WINDOWS_STATE(CDoodadEntryWnd, 0)

namespace {

constexpr int kSubSearch = 36;
constexpr int kSubWish = 30;
constexpr int kNpcTradeWnd = 782;
constexpr int kAppraisalMode = 11;
constexpr int kWishHelpWnd = 4370;
constexpr int kCentreShiftX = 16;

// The rows stand in the order of the Button enum, whose values are the indexes ChooseButtons
// returns.
const CRingMenuWnd::ButtonDesc kButtons[CDoodadEntryWnd::kButtonCount] = {
    {640, "方便简单的搜索功能，可搜\n索到玩家或小屋并快速前往", "搜索传送"},
    {638, "随机进入他人小屋", "随机传送"},
    {567, "家具鉴定", "家具鉴定"},
    {649, "魔法愿望", "魔法愿望"},
    {570, "说明按钮", "  说明  "},
    {705, "能够迅速搜索到玩家拥有的水晶球技能", "技能搜索"},
};

bool InOwnHouse() { return g_HouseMiscMgr.GetOperMode() == CHouseMiscMgr::kOwnHouse; }

// Sends the value's four bytes as the request's body; without a game control the request is
// dropped.
void SendValue(int subCode, DWORD value) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(subCode, &value, sizeof value);
}

}  // namespace

DWORD CDoodadEntryWnd::s_dwElement = 0;

void CDoodadEntryWnd::SetParam(LPARAM param) {
  if (param != 0) s_dwElement = static_cast<DWORD>(param);
}

const CRingMenuWnd::ButtonDesc* CDoodadEntryWnd::Buttons() const { return kButtons; }

CDoodad* CDoodadEntryWnd::Piece() const { return s_dwElement != 0 ? g_HouseScene.FindHouseElement(s_dwElement) : nullptr; }

int CDoodadEntryWnd::ChooseMode(const CDoodad* doodad) {
  if (doodad == nullptr || doodad->GetElement() == nullptr || doodad->GetKind() != kCrystalKind) return 0;
  // The plain crystal is tested before the house, so it gets mode 3 in the player's own house and
  // elsewhere alike.
  if (doodad->GetElementId() == kPlainCrystal) return 3;
  return InOwnHouse() ? 2 : 4;
}

// Without its piece in the scene the ring has nothing to stand round: it shows no buttons, and a
// press anywhere closes it.
std::vector<int> CDoodadEntryWnd::ChooseButtons() {
  const CDoodad* piece = Piece();
  if (piece == nullptr) return {};
  switch (ChooseMode(piece)) {
    case 2: return {kAppraise, kWish, kHelp};
    case 3: return {kHelp};
    case 4: return {kWish, kHelp};
    default: break;
  }
  // Mode 0 ends up here: skill search is added only in the player's own house.
  if (InOwnHouse()) return {kSearch, kSkillSearch};
  return {kSearch};
}

POINT CDoodadEntryWnd::Centre() {
  const CDoodad* piece = Piece();
  if (piece == nullptr) return POINT{0, 0};
  return POINT{g_HouseScene.UnitToScreenX(piece->GetX()) - kCentreShiftX, g_HouseScene.UnitToScreenY(piece->GetY())};
}

// A piece that has left the scene only closes the ring.
void CDoodadEntryWnd::OnButton(int index) {
  TRACE_SCOPE("CDoodadEntryWnd::OnButton");
  if (Piece() == nullptr) return;
  switch (index) {
    // Search sends the house's id, while the wish below sends the piece's element id.
    case kSearch: SendValue(kSubSearch, g_HomeDetailMgr.Property().houseId); break;
    case kAppraise: RootWndMsg(kNpcTradeWnd, kAppraisalMode, CtrlParam(this)); break;
    case kWish: SendValue(kSubWish, s_dwElement); break;
    case kHelp: RootWndMsg(kWishHelpWnd, 1, 0); break;
    case kSkillSearch: RootWndMsg(CFireplaceJumpWnd::kId, 1, 0); break;
    default: break;
  }
}
