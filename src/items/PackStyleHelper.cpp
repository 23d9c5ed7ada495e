/*
 * Holds one flag, classic or new package window, for the whole run. Registered steps load it at
 * startup and save it at shutdown, and the root window reads and switches it through two callbacks
 * instead of touching the helper.
 */
#include "items/PackStyleHelper.h"

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "mainwnd/MainWnd.h"
#include "ui/MainWin.h"

CPackStyleHelper g_PackStyleHelper;

namespace {

constexpr char kClassicPackKey[] = "ClassicPack";

void LoadPackStyle() { g_PackStyleHelper.Load(); }
void SavePackStyle() { g_PackStyleHelper.Save(); }

const DataStep kLoadPackStyle{DataStage::Startup, 370, LoadPackStyle};
const DataStep kSavePackStyle{DataStage::Shutdown, 30, SavePackStyle};

}  // namespace

void InstallPackStyle() {
  TRACE_SCOPE("InstallPackStyle");
  RootServices& services = GetRootServices();
  services.classicPack = [] { return g_PackStyleHelper.IsClassic(); };
  services.switchPackStyle = [] { g_PackStyleHelper.Switch(); };
}

void CPackStyleHelper::Load() {
  TRACE_SCOPE("CPackStyleHelper::Load");
  m_nClassic = static_cast<int>(GetConfigInt(kClassicPackKey, 0));
}

void CPackStyleHelper::Save() const {
  TRACE_SCOPE("CPackStyleHelper::Save");
  SetConfigInt(kClassicPackKey, m_nClassic);
}

void CPackStyleHelper::Switch() {
  TRACE_SCOPE("CPackStyleHelper::Switch");
  RootWndMsg(IsClassic() ? kClassicWnd : kNewWnd, 0, 0);
  m_nClassic = IsClassic() ? 0 : 1;
  // The message names 4360 whichever style is now chosen, and the root asks the classicPack
  // callback, so the flag must be flipped before this line.
  RootWndMsg(kNewWnd, 1, 0);
}
