/*
 * Creates and frees the two global data blocks and runs the registered steps of each stage. Static
 * DataStep objects, here and in other files, insert their function into the stage's list by
 * position before the program calls a stage. LoadGameStaticData makes both blocks and then runs
 * the start-up steps; reset and leave-game run their own lists on the living blocks, and
 * FreeGameStaticData runs the shutdown steps before deleting. Steps use the global block pointers
 * directly, so most of them depend on both blocks existing.
 */
#include "gamedata/StaticData.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/NpcListMgr.h"
#include "gamedata/TipsMgr.h"
#include "gamedata/WindowHelpMgr.h"
#include "gamedata/WishMgr.h"
#include "gamedata/XmlItemMgr.h"
#include "gamedata/XmlSimItemMgr.h"

namespace {

struct PlacedStep {
  int position;
  DataStepFn step;
};

// Built lazily: steps register from other files' static initialisers.
std::vector<PlacedStep>& Steps(DataStage stage) {
  // Function-local statics exist from the first call, so a step registered from any file finds its
  // list ready whatever the order of static initialisation.
  static std::vector<PlacedStep> startup;
  static std::vector<PlacedStep> reset;
  static std::vector<PlacedStep> leaveGame;
  static std::vector<PlacedStep> shutdown;
  switch (stage) {
    case DataStage::Startup: return startup;
    case DataStage::Reset: return reset;
    case DataStage::LeaveGame: return leaveGame;
    case DataStage::Shutdown: break;
  }
  return shutdown;
}

// A step must not register another step for the same stage, because the insertion would invalidate
// this loop's iterators.
void RunSteps(DataStage stage) {
  for (const PlacedStep& placed : Steps(stage)) placed.step();
}

void ZeroPlainData() {
  TRACE_SCOPE("ZeroPlainData");
  g_pClientData->ZeroPlainData();
  g_pSelfData->ZeroGoodsPacks();
}

void LoadCharInfo() {
  TRACE_SCOPE("LoadCharInfo");
  const auto data = ReadDataFile(kCharInfoPath, kCharInfoFileSize);
  // The lines below use data without another check, so they count on FatalError not returning.
  if (!data) FatalError(kCharInfoPath, kFatalFileMissing);
  if (!ParseCharInfo(data->data(), data->size(), g_pClientData->m_charInfo))
    FatalError(kCharInfoPath, kFatalFileDamaged);
}

void ClearCharacters() {
  TRACE_SCOPE("ClearCharacters");
  g_pClientData->ClearCharNames();
  g_pSelfData->m_nConnectPending = 0;
  g_pClientData->m_orderList.clear();
}

// Both blocks hold packs and single goods of their own, so each is emptied separately.
void ClearGoods() {
  TRACE_SCOPE("ClearGoods");
  g_pSelfData->ZeroGoodsPacks();
  g_pClientData->ZeroGoodsPacks();
  g_pSelfData->ClearSingleGoods();
  g_pClientData->GetSingleGood().SetId(0);
}

void ClearWebText() { g_pClientData->ClearWebText(); }
// A screen darkened or a light changed by the last session returns to the player's setting.
void RestoreScreenSettings() {
  // g_pGameData is not one of the two blocks created here, so their existence does not guarantee
  // it.
  if (g_pGameData == nullptr) return;
  CConfigData& config = g_pGameData->GetConfig();
  config.PopScrSaver(true);
  config.PopLight(true);
}

void LoadNpcTalk() { g_pClientData->m_npcTalkMgr.LoadFile("../data/help/NpcTalk.txt"); }
void LoadLastShadow() { g_pClientData->m_lastShadowTable.Load("../data/lastshadow.txt"); }
void LoadMagicTable() { g_pSelfData->m_xmlMagicMgr.LoadFile("../data/help/magic.xml"); }
void LoadPetSkillTable() { g_pSelfData->m_xmlPetSkillMgr.LoadFile("../data/help/petskill.xml"); }
void LoadPKMagicTable() { g_pSelfData->m_xmlPKMagicMgr.LoadFile("../data/help/pkmagic.xml"); }
void LoadGuildSkillTable() { g_pSelfData->m_xmlGuildSkillMgr.LoadFile("../data/help/guildskill.xml"); }
void ShutDownMagicData() { GetMagicDataMgr().ShutDown(); }
void LoadItemList() { g_XmlItemMgr.LoadFile("../data/help/item.xml"); }
void LoadItemTips() { g_TipsMgr.LoadFile("../data/help/item.pkt"); }
void LoadGuildCards() { g_pSelfData->m_guildCardData.AutoLoadFile("../data/help/guildcard"); }
void LoadNonsuchBall() { g_pClientData->m_nonsuchBallMgr.LoadFile("../data/help/nonsuchball.xml"); }
void LoadNpcList() { g_NpcListMgr.LoadFile("../data/help/npclist.xml"); }
void LoadItemTemplates() { g_XmlSimItemMgr.LoadFile("../data/help/itemtemplate.pkt"); }
void LoadMagicWishes() { g_WishMgr.LoadFile("../data/help/magicwish"); }
void LoadWindowHelp() { g_WindowHelpMgr.AutoLoadFile("../data/help/wndhelp"); }

// The start-up steps once both blocks exist, in the order the data depend on each other; the
// numbering is StaticData.h's.
const DataStep kZeroPlainData{DataStage::Startup, 10, ZeroPlainData};
const DataStep kLoadCharInfo{DataStage::Startup, 20, LoadCharInfo};
const DataStep kLoadNpcTalk{DataStage::Startup, 100, LoadNpcTalk};
const DataStep kLoadLastShadow{DataStage::Startup, 130, LoadLastShadow};
const DataStep kLoadMagicTable{DataStage::Startup, 140, LoadMagicTable};
const DataStep kLoadPetSkillTable{DataStage::Startup, 150, LoadPetSkillTable};
const DataStep kLoadPKMagicTable{DataStage::Startup, 180, LoadPKMagicTable};
// Declaration order does not decide the run order: this step at 220 is registered before the item
// list at 200 but runs after it.
const DataStep kLoadGuildSkillTable{DataStage::Startup, 220, LoadGuildSkillTable};
const DataStep kLoadItemList{DataStage::Startup, 200, LoadItemList};
const DataStep kLoadItemTips{DataStage::Startup, 210, LoadItemTips};
const DataStep kLoadGuildCards{DataStage::Startup, 230, LoadGuildCards};
const DataStep kLoadNonsuchBall{DataStage::Startup, 260, LoadNonsuchBall};
const DataStep kLoadNpcList{DataStage::Startup, 270, LoadNpcList};
const DataStep kLoadItemTemplates{DataStage::Startup, 290, LoadItemTemplates};
const DataStep kLoadMagicWishes{DataStage::Startup, 320, LoadMagicWishes};
const DataStep kLoadWindowHelp{DataStage::Startup, 330, LoadWindowHelp};
// The session reset's own steps.
const DataStep kClearCharacters{DataStage::Reset, 10, ClearCharacters};
const DataStep kClearGoods{DataStage::Reset, 20, ClearGoods};
const DataStep kShutDownMagicData{DataStage::Reset, 45, ShutDownMagicData};
const DataStep kClearWebText{DataStage::Reset, 93, ClearWebText};
const DataStep kRestoreScreenSettings{DataStage::Reset, 95, RestoreScreenSettings};

}  // namespace

// upper_bound inserts behind steps of equal position, so ties run in registration order: adding 20
// to 10, 20, 30 gives 10, 20, new 20, 30. Between files that order is not fixed, so dependent
// steps need different positions.
DataStep::DataStep(DataStage stage, int position, DataStepFn step) {
  std::vector<PlacedStep>& steps = Steps(stage);
  const auto at = std::upper_bound(steps.begin(), steps.end(), position,
                                   [](int value, const PlacedStep& placed) { return value < placed.position; });
  steps.insert(at, PlacedStep{position, step});
}

bool LoadGameStaticData() {
  TRACE_SCOPE("LoadGameStaticData");
  // A repeated load first shuts down and frees the old blocks, so they do not leak.
  FreeGameStaticData();
  // The own-character block is made first, so its global pointer is already set while the client
  // block is constructed. The nothrow form yields null only for a failed allocation of the block;
  // an exception from a constructor still passes through.
  g_pSelfData = new (std::nothrow) CSelfData;
  g_pClientData = new (std::nothrow) CClientData;
  if (!g_pSelfData || !g_pClientData) {
    // With one block missing, this skips the shutdown steps and deletes the one that was made.
    FreeGameStaticData();
    return false;
  }
  RunSteps(DataStage::Startup);
  return true;
}

void ResetSessionData() {
  TRACE_SCOPE("ResetSessionData");
  // This check lets the reset steps use both blocks without testing them.
  if (!g_pSelfData || !g_pClientData) return;
  RunSteps(DataStage::Reset);
}

// Has no such check, so a leave-game step must not assume that the blocks exist unless its caller
// ensures it.
void LeaveGameData() {
  TRACE_SCOPE("LeaveGameData");
  RunSteps(DataStage::LeaveGame);
}

void FreeGameStaticData() {
  TRACE_SCOPE("FreeGameStaticData");
  // Shutdown steps run while both blocks are still whole, and not at all if either is missing.
  if (g_pSelfData && g_pClientData) RunSteps(DataStage::Shutdown);
  delete g_pSelfData;
  // Each pointer is nulled after its delete, so a second call does nothing. The client block goes
  // last and already sees g_pSelfData as null during its destruction.
  g_pSelfData = nullptr;
  delete g_pClientData;
  g_pClientData = nullptr;
}
