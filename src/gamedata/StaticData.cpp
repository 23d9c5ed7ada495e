#include "gamedata/StaticData.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/DataFile.h"

namespace {

struct PlacedStep {
  int position;
  DataStepFn step;
};

// Built lazily: steps register from other files' static initialisers.
std::vector<PlacedStep>& Steps(DataStage stage) {
  static std::vector<PlacedStep> startup;
  static std::vector<PlacedStep> reset;
  static std::vector<PlacedStep> shutdown;
  switch (stage) {
    case DataStage::Startup: return startup;
    case DataStage::Reset: return reset;
    case DataStage::Shutdown: break;
  }
  return shutdown;
}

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

// The start-up steps once both blocks exist, in the order the data depend on each other.
const DataStep kZeroPlainData{DataStage::Startup, 10, ZeroPlainData};
const DataStep kLoadCharInfo{DataStage::Startup, 20, LoadCharInfo};
// The session reset's own steps.
const DataStep kClearCharacters{DataStage::Reset, 10, ClearCharacters};
const DataStep kClearGoods{DataStage::Reset, 20, ClearGoods};

}  // namespace

DataStep::DataStep(DataStage stage, int position, DataStepFn step) {
  std::vector<PlacedStep>& steps = Steps(stage);
  const auto at = std::upper_bound(steps.begin(), steps.end(), position,
                                   [](int value, const PlacedStep& placed) { return value < placed.position; });
  steps.insert(at, PlacedStep{position, step});
}

bool LoadGameStaticData() {
  TRACE_SCOPE("LoadGameStaticData");
  FreeGameStaticData();
  g_pSelfData = new (std::nothrow) CSelfData;
  g_pClientData = new (std::nothrow) CClientData;
  if (!g_pSelfData || !g_pClientData) {
    FreeGameStaticData();
    return false;
  }
  RunSteps(DataStage::Startup);
  return true;
}

void ResetSessionData() {
  TRACE_SCOPE("ResetSessionData");
  if (!g_pSelfData || !g_pClientData) return;
  RunSteps(DataStage::Reset);
}

void FreeGameStaticData() {
  TRACE_SCOPE("FreeGameStaticData");
  if (g_pSelfData && g_pClientData) RunSteps(DataStage::Shutdown);
  delete g_pSelfData;
  g_pSelfData = nullptr;
  delete g_pClientData;
  g_pClientData = nullptr;
}
