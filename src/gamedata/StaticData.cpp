#include "gamedata/StaticData.h"

#include <new>
#include <span>

#include "gamedata/DataBlocks.h"
#include "gamedata/DataFile.h"
#include "mainwnd/MsgBoxMgr.h"
#include "shell/FatalError.h"
#include "shell/Trace.h"

namespace {

using DataStep = void (*)();

void ZeroPlainData() {
  TRACE_SCOPE("ZeroPlainData");
  g_pClientData->ZeroPlainData();
  g_pSelfData->ZeroGoodsPacks();
}

void LoadCharInfo() {
  TRACE_SCOPE("LoadCharInfo");
  const auto data = ReadDataFile(kCharInfoPath, kCharInfoFileSize);
  if (!data) FatalError(kCharInfoPath, kFatalFileMissing);
  if (!ParseCharInfo(data->data(), data->size(), g_pClientData->m_charInfo))
    FatalError(kCharInfoPath, kFatalFileDamaged);
}

void ClearCharacters() {
  TRACE_SCOPE("ClearCharacters");
  g_pClientData->ClearCharNames();
}

void ClearGoods() {
  TRACE_SCOPE("ClearGoods");
  g_pSelfData->ZeroGoodsPacks();
  g_pClientData->ZeroGoodsPacks();
  g_pSelfData->ClearSingleGoods();
  g_pClientData->GetSingleGood().SetId(0);
}

// Queued and open message boxes belong to the session that asked for them.
void ClearMessageBoxes() {
  TRACE_SCOPE("ClearMessageBoxes");
  g_MsgBoxMgr.Clear();
}

// The start-up steps once both blocks exist, in the order the data depend on each other; the
// table managers take their places in this list.
constexpr DataStep kStartupSteps[] = {ZeroPlainData, LoadCharInfo};

// The session reset, in order; the managers of the blocks take their places in this list.
constexpr DataStep kResetSteps[] = {ClearCharacters, ClearGoods, ClearMessageBoxes};

void RunSteps(std::span<const DataStep> steps) {
  for (DataStep step : steps) step();
}

}  // namespace

bool LoadGameStaticData() {
  TRACE_SCOPE("LoadGameStaticData");
  FreeGameStaticData();
  g_pSelfData = new (std::nothrow) CSelfData;
  g_pClientData = new (std::nothrow) CClientData;
  if (!g_pSelfData || !g_pClientData) {
    FreeGameStaticData();
    return false;
  }
  RunSteps(kStartupSteps);
  return true;
}

void ResetSessionData() {
  TRACE_SCOPE("ResetSessionData");
  if (!g_pSelfData || !g_pClientData) return;
  RunSteps(kResetSteps);
}

void FreeGameStaticData() {
  TRACE_SCOPE("FreeGameStaticData");
  delete g_pSelfData;
  g_pSelfData = nullptr;
  delete g_pClientData;
  g_pClientData = nullptr;
}
