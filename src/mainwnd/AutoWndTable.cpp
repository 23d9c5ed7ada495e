/*
 * Maps the command ids of on-demand windows to a window slot, a class name and a layer, and pairs
 * holder windows with attached ones. The constructor fills both lists, and afterwards only the
 * window pointers change, so slot addresses handed out stay valid for the table's lifetime.
 * Lookups by id scan from the front and stop at the first match, except the class lookup, which
 * gathers every match. The table stores window pointers without owning them: nothing here creates
 * or deletes a window.
 */
#include "mainwnd/AutoWndTable.h"

#include "core/TagClass.h"
#include "core/Trace.h"
#include "gamedata/ItemPrompt.h"

CAutoWndTable::CAutoWndTable() {
  InitAutoMsgList();
  InitAutoLinkList();
}

// Registration order matters only for ids listed twice: the first entry wins. The head-up
// display's own on-demand windows (the monitors, the volcano wizard, the trace panels) open in
// its layer, below the windows; they take the focus as every on-demand window does.
void CAutoWndTable::InitAutoMsgList() {
  TRACE_SCOPE("CMainWnd::InitAutoMsgList");
  // Every slot starts empty. Rows that give no layer take the default, the ordinary windows'
  // layer. Class names are kept as text and looked up only when asked for, so building the table
  // needs no class to be registered yet.
  m_entries = {
      {4354, nullptr, "CHomeSettingWnd"},
      {4356, nullptr, "CHomeEditWnd"},
      {4355, nullptr, "CHomeDetailWnd"},
      {4357, nullptr, "CHomeEntryWnd"},
      {4358, nullptr, "CDoodadEntryWnd"},
      {4360, nullptr, "CNewPackWnd"},
      {4361, nullptr, "CHouseRepairWnd"},
      {4363, nullptr, "CHousePowerWnd"},
      {4364, nullptr, "CHouseRecycleWnd"},
      {4365, nullptr, "CHouseTemplateWnd"},
      {4366, nullptr, "CFurnitureContentWnd"},
      {4367, nullptr, "CMagicWishWnd"},
      {4368, nullptr, "CMagicWishLearnWnd"},
      {4369, nullptr, "CMagicWishCfgWnd"},
      {4370, nullptr, "CMagicWishHelpWnd"},
      {4371, nullptr, "CTreasureBoxWnd"},
      {4372, nullptr, "CFurnitureCardWnd"},
      {4373, nullptr, "CFireplaceJumpWnd"},
      {4374, nullptr, "CHomeHelpAssisWnd"},
      {4375, nullptr, "CFurnitureHelpWnd"},
      {4376, nullptr, "CFireplaceTransportWnd"},
      {4377, nullptr, "CHousePopularityWnd"},
      {4378, nullptr, "CPointingTransportWnd"},
      {4379, nullptr, "CCountDownWnd"},
      {4380, nullptr, "CCharPackWndS"},
      {4381, nullptr, "CTicketChangeWnd"},
      {4382, nullptr, "CNewbiePromptMsgWnd"},
      {4383, nullptr, "CPTIntroduceWnd"},
      {4384, nullptr, "CFireplaceIntroWnd"},
      {4385, nullptr, "CPTLearderWnd"},
      {4386, nullptr, "CPigWnd"},
      {4388, nullptr, "CPigPlayWnd"},
      {4387, nullptr, "CPigMonitorWnd", WndLayer::kHud},
      {4394, nullptr, "CCharEquipWndS"},
      {4392, nullptr, "COtherPlayerWndQ"},
      {4393, nullptr, "CCharSettingWndS"},
      {4396, nullptr, "CPigFeedWnd"},
      {4436, nullptr, "CTreasureBoxSetWnd"},
      {4437, nullptr, "CTreasureBoxRecWnd"},
      {4439, nullptr, "CEXPBallBoxWnd"},
      {4440, nullptr, "CLinkeItemSaleWnd"},
      {4441, nullptr, "CLinkeItemBuyWnd"},
      {4389, nullptr, "CHotSaleItemWnd"},
      {4390, nullptr, "CHotSaleItemEqpWnd"},
      {4391, nullptr, "CHotSaleItemOtherWnd"},
      {4395, nullptr, "CHotSaleConfirmWnd"},
      {4397, nullptr, "CValentineDaySendWnd"},
      {4398, nullptr, "CValentineDayResvWnd"},
      {4400, nullptr, "CRalationCharWndS"},
      {4399, nullptr, "CPigLeaveGameWnd"},
      {4401, nullptr, "CPigPlayLRWnd"},
      {4403, nullptr, "CFurEleChangeWnd"},
      {4402, nullptr, "CPowerUpgradeWnd"},
      {4404, nullptr, "CFurUpgradeMainWnd"},
      {4407, nullptr, "CMouseGameWnd"},
      {4405, nullptr, "CFurUpgradeResultWnd"},
      {4406, nullptr, "CBlessOilWnd"},
      {4438, nullptr, "CNonsuchBallWnd"},
      {4442, nullptr, "CDecoWnd"},
      {4443, nullptr, "CTreasureGridWnd"},
      {4444, nullptr, "CHundredGridWnd"},
      {4445, nullptr, "CHundredGridSubWnd"},
      {4453, nullptr, "CGardenWnd"},
      {4471, nullptr, "CRestaurantWnd"},
      {4473, nullptr, "CTaskTraceWnd", WndLayer::kHud},
      {4474, nullptr, "CActivityTraceWnd", WndLayer::kHud},
      {4468, nullptr, "CGardenWeatherReportQ"},
      {4462, nullptr, "CGardenExchangeWnd"},
      {4446, nullptr, "CNpcListWnd"},
      {4408, nullptr, "CQuestionBarWnd"},
      {4409, nullptr, "CVolcanoIslandMonWnd", WndLayer::kHud},
      {4410, nullptr, "CSoleBallWnd"},
      {4411, nullptr, "CAltarBasicWnd"},
      {4412, nullptr, "CPubSoulBallCloseWnd"},
      {4413, nullptr, "CPubSoulBallOpenWnd"},
      {4416, nullptr, "CPubSoulBallExpWnd"},
      {4417, nullptr, "CProtectionWnd"},
      {4418, nullptr, "CProtectionDetailWnd"},
      {4420, nullptr, "CUnprotectionWnd"},
      {4421, nullptr, "CConfirmUnprotectionWnd"},
      {4422, nullptr, "CCountDownReliveWnd"},
      {kCmdAutoSaleWnd, nullptr, "CAutoSaleWnd"},
      {4423, nullptr, "CCommonVolcanoMsgWnd"},
      {4424, nullptr, "CVolcanoWizardWnd", WndLayer::kHud},
      {4425, nullptr, "CAltarGetRewardWnd"},
      {4426, nullptr, "CUseLuckyWnd"},
      {4427, nullptr, "CMagicCrystalInfoWnd"},
      {4428, nullptr, "CMagicCrystalChangeWnd"},
      {4429, nullptr, "CPigRepairWnd"},
      {4430, nullptr, "CShoppingMallNewWnd"},
      {4431, nullptr, "CClothColorWnd"},
      {4432, nullptr, "CShoppingMallTradeWnd"},
      {4433, nullptr, "CCutPriceTradeWnd"},
      {4434, nullptr, "CBlessTimeWnd"},
      {4435, nullptr, "CArrangePlayerWnd"},
      {4447, nullptr, "CGuildFunWnd"},
      {4448, nullptr, "CGuildMCrystalWnd"},
      {4449, nullptr, "CGuildSetMCNum"},
      {4450, nullptr, "CCoreRankWnd"},
      {4451, nullptr, "CAssnRankWnd"},
      {4452, nullptr, "CGuildInputWnd"},
      {4470, nullptr, "CItemSearchWnd"},
      {4472, nullptr, "CWanrenDatiWnd"},
      {4476, nullptr, "CBlessBulletinWnd"},
      {4475, nullptr, "CDegradeTicketWnd"},
      {4477, nullptr, "CGuessDigitWnd"},
  };
}

void CAutoWndTable::InitAutoLinkList() {
  TRACE_SCOPE("CMainWnd::InitAutoLinkList");
  // The hot-sale pop-ups lie beside the bag, the equipment window and the other player's window.
  PushAutoLink(4394, 4393);
  // True places the attached window next to its holder: 4390 opens beside 4394, while 4393 and
  // 4400 keep stored offsets of their own. Id 4389 is linked to two holders, 4380 and 4360, so an
  // attached id does not identify a single link.
  PushAutoLink(4394, 4390, true);
  PushAutoLink(4394, 4400);
  PushAutoLink(4380, 4389, true);
  PushAutoLink(4360, 4389, true);
  PushAutoLink(4392, 4391, true);
}

// Gives the address of the slot, so the caller can both read the window and replace it. An unknown
// id still yields a pointer that can be dereferenced, so null has to be tested on the slot's
// content, not on the result.
CCtrlWindowSAuto** CAutoWndTable::FindAutoWndSlot(int id) {
  for (Entry& entry : m_entries) {
    if (entry.id == id) return &entry.window;
  }
  // A caller may have written through this pointer after an earlier miss; clearing it on each miss
  // keeps that window from showing up under another unknown id.
  m_pEmptySlot = nullptr;
  return &m_pEmptySlot;
}

int CAutoWndTable::FindAutoWndId(const CCtrlWindowSAuto* window) const {
  // Without this test null would match the first empty slot: in a fresh table the answer would be
  // 4354 instead of 0.
  if (!window) return 0;
  for (const Entry& entry : m_entries) {
    if (entry.window == window) return entry.id;
  }
  return 0;
}

// Unlike a write through the slot lookup, an unknown id is reported with false and stores nothing.
// The previous pointer is overwritten without deleting its window; passing null empties the slot.
bool CAutoWndTable::SetAutoWndSlot(int id, CCtrlWindowSAuto* window) {
  for (Entry& entry : m_entries) {
    if (entry.id == id) {
      entry.window = window;
      return true;
    }
  }
  return false;
}

// Relies on 0 never being a table id, since 0 is the reverse lookup's answer for no match.
bool CAutoWndTable::IsAutoWnd(const CCtrlWindowSAuto* window) const { return FindAutoWndId(window) != 0; }

// Tells an unknown id from a known one whose window is closed; both give an empty slot.
bool CAutoWndTable::HasEntry(int id) const {
  for (const Entry& entry : m_entries) {
    if (entry.id == id) return true;
  }
  return false;
}

WndLayer CAutoWndTable::LayerOf(int id) const {
  for (const Entry& entry : m_entries) {
    if (entry.id == id) return entry.layer;
  }
  // Unknown ids get the same answer as ordinary windows, so this result does not prove that an
  // entry exists.
  return WndLayer::kWindow;
}

// Goes through the whole table instead of stopping at the first match, so an id listed twice gives
// both its classes.
std::vector<const CTagClass*> CAutoWndTable::FindClasses(int id) const {
  std::vector<const CTagClass*> records;
  for (const Entry& entry : m_entries) {
    if (entry.id != id) continue;
    // A name without a registered class is skipped, so the result holds no nulls but can be empty
    // even for an id that has an entry.
    if (const CTagClass* record = CTagClass::FindType(entry.className)) records.push_back(record);
  }
  return records;
}

// Resets the pointers only; ids, class names, layers and links stay, so the table can be used
// again at once.
void CAutoWndTable::ForgetWindows() {
  for (Entry& entry : m_entries) entry.window = nullptr;
}
