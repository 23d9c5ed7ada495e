// The root window's keyboard reads the own character and uses the quick bar through these
// slots; the world fills the ones whose owners are part of the program.
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/RootKeyServices.h"
#include "world/Character.h"

namespace {

constexpr DWORD kRidingBit = 0x1000;

const bool kRootKeyLinkInstalled = [] {
  RootKeyServicesTable& services = RootKeyServices();
  services.ownLevel = [] { return g_pSelfData ? static_cast<int>(GetSelfCharacter().m_record.level) : 0; };
  services.ownSex = [] { return g_pSelfData ? static_cast<int>(GetSelfCharacter().m_record.sex) : 0; };
  services.isRiding = [] { return g_pSelfData && (GetSelfCharacter().m_record.state & kRidingBit) != 0; };
  services.useItemAccel = [](int slot) { CCtrlGoodIcon::UseItemAccel(slot); };
  return true;
}();

}  // namespace
