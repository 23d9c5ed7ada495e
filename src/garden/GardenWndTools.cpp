// The garden window's tools on the plots, the steal-card decision and the garden level-up.
#include <cstring>

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/ItemPrompt.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MsgBoxS.h"

using namespace garden;

namespace {

// These numbers are the first argument of GardenRequest. The pick request serves both reaping and
// stealing.
constexpr int kPloughRequest = 5;
constexpr int kSowRequest = 6;
constexpr int kWaterRequest = 7;
constexpr int kWeedRequest = 8;
constexpr int kBugsRequest = 9;
constexpr int kPickRequest = 13;
constexpr int kStealCard = 7439;
constexpr char kNotOpened[] = "该土地尚未开发";
constexpr char kPloughWarning[] = "您这么做，会把这块地上的作物铲除！真的要这么做吗？";

// The low two bits hold the plot's basic state and the mask drops the flags kept in the same word,
// so 0x5 gives 1. GetLvlupState counts 0 as not opened, and state 2 has to be ploughed before the
// owner can sow.
int StateOf(const GardenLandRecord& land) { return land.state & 0x3; }

// The sower's name is a fixed array that may be full with no terminator, so strnlen bounds the
// read. A plot without a crop counts as not sown by the player.
bool SowedByMe(int plot) {
  GardenCropRecord crop;
  if (!g_GardenMgr.GetCrop(plot, crop)) return false;
  return std::string(crop.sower, strnlen(crop.sower, sizeof crop.sower)) == SelfName();
}

bool LandFlag(int plot, WORD flag) {
  GardenLandRecord land;
  return g_GardenMgr.GetLand(plot, land) && (land.state & flag) != 0;
}

// These four are the tests that ExecuteOper hands to DoOperAll, so they must keep the plain
// signature bool(int). The two flag tests answer false for a plot without a record.
bool NeedsWater(int plot) { return !g_GardenMgr.IsLandWaterFull(plot); }
bool NeedsWeeding(int plot) { return LandFlag(plot, GardenLandRecord::kWeeds); }
bool NeedsBugCatching(int plot) { return LandFlag(plot, GardenLandRecord::kBugs); }
bool IsHarvestable(int plot) {
  GardenLandRecord land;
  return g_GardenMgr.GetLand(plot, land) && g_GardenMgr.HasCrop(plot) && StateOf(land) != 2 &&
         g_GardenMgr.IsPlantMature(plot);
}

// The plot number itself travels in the pointer argument; it is not an address and must be cast
// back, never dereferenced. The window id and the type say where the answer goes.
void Confirm(const char* text, int type, int plot) {
  g_MsgBoxMgr.PopSimpleComfirm(text, kGardenWndId, type, reinterpret_cast<void*>(static_cast<std::uintptr_t>(plot)),
                               false, 4, 5);
}

}  // namespace

// Shows a notice at a plot by sending a message to the land items. The message lives on the stack
// and holds the caller's text pointer, so neither may be kept after ChildMsg returns.
void CGardenWnd::PopLandInfo(int plot, const char* text) {
  if (plot < 1 || plot > kMaxPlot || text == nullptr) return;
  GardenWindowMsg msg;
  msg.data = reinterpret_cast<LPARAM>(text);
  msg.target = CGardenLandItem::kLandMsg;
  msg.type = kTypeUpdate;
  msg.value = static_cast<WORD>(plot);
  msg.length = static_cast<WORD>(std::strlen(text));
  ChildMsg(msg.target, msg.type, reinterpret_cast<LPARAM>(&msg));
}

// Not a silent query: for an unopened plot it also pops the notice, so callers just return on
// false.
bool CGardenWnd::IsLandKaiFa(int plot) {
  if (g_GardenMgr.IsLandOpen(plot)) return true;
  PopLandInfo(plot, kNotOpened);
  return false;
}

void CGardenWnd::DoLandClick(int plot) {
  TRACE_SCOPE("CGardenWnd::DoLandClick");
  if (plot < 1 || plot > kMaxPlot) return;
  GardenLandRecord land;
  if (!g_GardenMgr.GetLand(plot, land)) {
    PopLandInfo(plot, kNotOpened);
    return;
  }
  // The animation follows whatever ExecuteOper did, even if the tool was refused or is still
  // waiting for a confirmation.
  ExecuteOper(land);
  StartToolAnim(plot);
}

void CGardenWnd::StartToolAnim(int plot) {
  CAnimationItem animation;
  // The tool number doubles as the id in the animation table; a tool without an entry plays
  // nothing.
  if (m_nOper == kToolNone || !g_XmlGardenMgr.GetAnimation(m_nOper, animation)) return;
  // A running animation is left to finish, so quick clicks neither restart it nor move it to
  // another plot.
  if (m_anim.GetState() == CTexAnimPlayer::kPlaying) return;
  if (m_anim.LoadTex(animation.m_tex, kInterfacePackage) == nullptr) return;
  m_anim.Start(animation.m_loop, animation.m_speed);
  // The position is kept relative to the window; OnDrawTop adds the window's origin when it draws.
  if (CGardenLandItem* land = GetLand(plot)) m_animAt = POINT{land->m_nX + 100, land->m_nY + 100};
}

// For water, weed, bugs and reap the clicked plot only has to be open; the work then goes to each
// plot that needs it. Plough, plant and steal act on the clicked plot alone and make their own
// checks.
void CGardenWnd::ExecuteOper(const GardenLandRecord& land) {
  TRACE_SCOPE("CGardenWnd::ExecuteOper");
  switch (m_nOper) {
    case kToolPlow:
      DoOperPlow(land);
      break;
    case kToolPlant:
      DoOperPlant(land);
      break;
    case kToolWater:
      if (IsLandKaiFa(land.plot)) DoOperAll(kWaterRequest, NeedsWater);
      break;
    case kToolWeed:
      if (IsLandKaiFa(land.plot)) DoOperAll(kWeedRequest, NeedsWeeding);
      break;
    case kToolBugs:
      if (IsLandKaiFa(land.plot)) DoOperAll(kBugsRequest, NeedsBugCatching);
      break;
    case kToolReap:
      if (IsLandKaiFa(land.plot)) DoOperAll(kPickRequest, IsHarvestable);
      break;
    case kToolSteal:
      DoOperSteal(land.plot);
      break;
    default:
      break;
  }
}

// Sends one request for each plot that passes the test: if only plots 2 and 5 need water, two
// requests go out. The pick request carries the owner's name, the others OwnerBody.
void CGardenWnd::DoOperAll(int request, bool (*wanted)(int plot)) {
  const std::string body = request == kPickRequest ? std::string(g_GardenMgr.GetOwnerName()) : OwnerBody();
  for (int plot = 1; plot <= kMaxPlot; ++plot)
    if (wanted(plot)) GardenRequest(static_cast<WORD>(request), static_cast<WORD>(plot), 0, 0, body);
}

void CGardenWnd::DoOperPlow(const GardenLandRecord& land) {
  TRACE_SCOPE("CGardenWnd::DoOperPlow");
  const int plot = land.plot;
  if (!IsLandKaiFa(plot)) return;
  // In another's garden plots below kFirstLovePlot are refused. On the rest, a crop the player
  // sowed is put to a confirmation first, and other cases are sent at once.
  if (!g_GardenMgr.IsOwnGarden()) {
    if (plot < kFirstLovePlot) {
      PopLandInfo(plot, "不能对好友的土地进行犁地操作");
    } else if (StateOf(land) == 1 && SowedByMe(plot)) {
      Confirm(kPloughWarning, kTypePlowConfirm, plot);
    } else {
      GardenRequest(kPloughRequest, static_cast<WORD>(plot), 0, 0, OwnerBody());
    }
    return;
  }
  if (plot < 1 || plot > kMaxPlot) return;
  // In the player's own garden state 2 is ploughed without asking, while state 1 with a crop needs
  // a confirmation because the crop is lost. Other states do nothing and show no notice.
  if (StateOf(land) == 2)
    GardenRequest(kPloughRequest, static_cast<WORD>(plot));
  else if (StateOf(land) == 1 && g_GardenMgr.HasCrop(plot))
    Confirm(kPloughWarning, kTypePlowConfirm, plot);
}

// Finishes a plough that Confirm put to the player. The plot has come back through a message, so
// its range is checked again.
void CGardenWnd::DoPlowConfirm(int plot) {
  if (plot < 1 || plot > kMaxPlot) return;
  GardenRequest(kPloughRequest, static_cast<WORD>(plot), 0, 0, OwnerBody());
}

void CGardenWnd::DoOperPlant(const GardenLandRecord& land) {
  TRACE_SCOPE("CGardenWnd::DoOperPlant");
  const int plot = land.plot;
  if (!IsLandKaiFa(plot)) return;
  if ((land.state & GardenLandRecord::kLevelingUp) != 0) {
    PopLandInfo(plot, "土地升级中，升级完成后才可种植");
    return;
  }
  // The request field is 16 bits wide, so only the low word of the seed id is sent.
  const auto seed = static_cast<WORD>(m_dwSeed);
  const bool love = plot >= kFirstLovePlot;
  // The two gardens mirror each other: the owner can sow only below kFirstLovePlot, a visitor only
  // from that plot on. The visitor's request adds OwnerBody to name the garden.
  if (g_GardenMgr.IsOwnGarden()) {
    if (!love && g_GardenMgr.HasCrop(plot))
      PopLandInfo(plot, "这里已经有作物了，请收获后再播种");
    else if (love)
      PopLandInfo(plot, "爱心地只能让好友种植，收获后一人一半");
    else if (StateOf(land) == 2)
      PopLandInfo(plot, "请犁地后再播种");
    else
      GardenRequest(kSowRequest, static_cast<WORD>(plot), seed);
    return;
  }
  if (!love)
    PopLandInfo(plot, "这里不可以播种");
  else if (g_GardenMgr.HasCrop(plot))
    PopLandInfo(plot, "这里已经有作物了，请稍后后再播种");
  else
    GardenRequest(kSowRequest, static_cast<WORD>(plot), seed, 0, OwnerBody());
}

// Checks for a crop, then ripeness, and only then decides about the card. The pick goes out at
// once, waits for the prompt's answer, or gives way to the card offer.
void CGardenWnd::DoOperSteal(int plot) {
  TRACE_SCOPE("CGardenWnd::DoOperSteal");
  if (plot < 1 || plot > kMaxPlot) return;
  if (!g_GardenMgr.HasCrop(plot)) {
    PopLandInfo(plot, plot < kFirstLovePlot ? "这块地上没有东西可采摘" : "这块地上没有东西可收获");
    return;
  }
  if (!g_GardenMgr.IsPlantMature(plot)) {
    PopLandInfo(plot, "作物尚未成熟");
    return;
  }
  // Without game data there are no settings: no prompt appears and no card is used.
  const CConfigData* config = g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr;
  if (config != nullptr && config->m_bOpenStealCardTip != 0 && plot < kFirstLovePlot) {
    tagMsgBoxInfo box;
    box.nOkCmd = kGardenWndId;
    box.nOkValue = kTypeStealCardYes;
    // Both buttons carry the plot number in the object pointer, so the answer knows which plot was
    // clicked.
    box.pOkObject = reinterpret_cast<void*>(static_cast<std::uintptr_t>(plot));
    box.nCancelCmd = kGardenWndId;
    box.nCancelValue = kTypeStealCardNo;
    box.pCancelObject = box.pOkObject;
    box.dwFlags = kMsgBoxCancel | kMsgBoxCheck;
    box.strText = "使用[幻影助收卡]后采摘果实数量翻倍，确定要使用吗？设置选项内可以设置幻影助收卡的使用。";
    box.strCheckCaption = "以后不再显示";
    g_MsgBoxMgr.PushMsg(box);
    return;
  }
  // Reached when the prompt is off or the plot is one of the love plots. The automatic setting
  // decides here, but a card is not spent on a crop the player sowed.
  bool useCard = config != nullptr && config->m_bAutoUseStealCard != 0;
  if (SowedByMe(plot)) useCard = false;
  // With no card to use, only the offer opens; the fruit is not picked by this click.
  if (useCard && !CGardenMgr::HasStealCard()) {
    OpenStealCardOffer();
    return;
  }
  SendSteal(plot, useCard);
}

void CGardenWnd::SendSteal(int plot, bool useCard) {
  // The choice is stored before the request leaves, so the manager already holds it when a reply
  // arrives.
  g_GardenMgr.m_bStealCard = useCard;
  GardenRequest(kPickRequest, static_cast<WORD>(plot), useCard ? 1 : 0, 0, g_GardenMgr.GetOwnerName());
}

void CGardenWnd::OnStealCardAnswer(int plot, bool useCard) {
  TRACE_SCOPE("CGardenWnd::OnStealCardAnswer");
  if (plot < 1 || plot > kMaxPlot) return;
  IMsgBoxQueue* queue = GetMsgBoxQueue();
  CCtrlMsgBoxS* box = queue != nullptr ? queue->GetAnsweredBox() : nullptr;
  // The checkbox counts with either answer. Once it is ticked, DoOperSteal no longer asks and goes
  // by the automatic setting.
  if (box != nullptr && box->IsChecked() && g_pGameData != nullptr)
    g_pGameData->GetConfig().WriteGardenSetting(ConfigExKey::OpenStealCardTip, false);
  // Declining the card does not cancel the steal; it goes ahead without one.
  if (!useCard) {
    SendSteal(plot, false);
    return;
  }
  if (CGardenMgr::HasStealCard())
    SendSteal(plot, true);
  else
    OpenStealCardOffer();
}

void CGardenWnd::OpenStealCardOffer() {
  // Static because its address is sent in a message: the record must outlive this call. It is
  // built once, on the first offer.
  static ItemPromptRecord offer(kStealCard, 0, 70, "您没有幻影助收卡！采摘时使用幻影助收卡可以获得双倍的果实哦！");
  if (g_pControl != nullptr) g_pControl->Msg(kCmdAutoSaleWnd, 1, reinterpret_cast<LPARAM>(&offer));
}

// ---- Garden level-up ----

CGardenWnd::LvlupState CGardenWnd::GetLvlupState() {
  const GardenInfo& info = g_GardenMgr.m_shownInfo;
  // With flag 0x4 set the garden counts as one level higher: level 3 is judged as 4 and uses
  // rows[3].
  const int level = info.level + ((info.flags & 0x4) != 0 ? 1 : 0);
  const std::vector<CGardenLvlDetail>& rows = g_XmlGardenMgr.m_lvlDetails;
  // No row fits, so the empty state is returned; callers must test row before they use it.
  if (level < 1 || static_cast<std::size_t>(level) > rows.size()) return {};
  LvlupState state;
  state.row = &rows[static_cast<std::size_t>(level - 1)];
  // Widened to 64 bits so that love and the signed requirement compare by value, without a signed
  // to unsigned conversion.
  state.love = static_cast<long long>(info.love) >= state.row->m_loveNeed;
  int opened = 0;
  int reaching = 0;
  for (const auto& [plot, land] : g_GardenMgr.m_lands) {
    if (StateOf(land) == 0) continue;
    ++opened;
    // The stored level counts as one more than its number: a plot with level 2 meets a required
    // level of 3. Only opened plots get this far.
    if (land.level + 1 >= state.row->m_yieldLvl) ++reaching;
  }
  state.lands = opened >= state.row->m_yieldNeed1 && reaching >= state.row->m_yieldNeed2;
  return state;
}

bool CGardenWnd::CanGardenLvlup() const {
  const LvlupState state = GetLvlupState();
  return state.row != nullptr && state.love && state.lands;
}

void CGardenWnd::OnGardenLevelUp() {
  TRACE_SCOPE("CGardenWnd::OnGardenLevelUp");
  // The button's flashing state is the gate here; the conditions are not worked out again. Whoever
  // sets the flashing must keep it in step with CanGardenLvlup.
  if (m_pLevelUp->m_bFlashing == 0) {
    g_MsgBoxMgr.PopSimpleAlert("目前未满足升级条件！", 0, 0, nullptr, false);
    return;
  }
  const GardenInfo& info = g_GardenMgr.m_shownInfo;
  // A running upgrade counts as done, so level 3 with time left gives 4, and rows[3] holds the
  // next cost.
  const int n = info.level + (info.levelUpSeconds != 0 ? 1 : 0);
  if (n >= kMaxGardenLevel) {
    g_MsgBoxMgr.PopSimpleAlert("已达最高级！", 0, 0, nullptr, false);
    return;
  }
  const std::vector<CGardenLvlDetail>& rows = g_XmlGardenMgr.m_lvlDetails;
  if (n < 1 || static_cast<std::size_t>(n) > rows.size()) return;
  const CGardenLvlDetail& row = rows[static_cast<std::size_t>(n - 1)];
  // Only asks: nothing is sent here, and the answer comes back as kLevelUpAnswer.
  g_MsgBoxMgr.PopSimpleComfirm(
      Fmt("升级花园需要扣除%d点爱心值\n升级花园需要等待时间%d分钟", row.m_loveNeed, row.m_timeNeed).c_str(),
      kLevelUpAnswer, 0, nullptr, false, 4, 5);
}
