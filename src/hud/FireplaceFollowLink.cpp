// The magic fireplace's marker follows the pointer under the same flag as the fixed-point
// teleporter: the teleporter's flag is handed to the fireplace at start-up.
#include "housing/FireplaceTransportWnd.h"
#include "hud/TransportPointList.h"

#include "hud/Wiring.h"

void InstallFireplaceFollowLink() { CTransportFollow::Install(&g_TransportPointList.m_bChoosingAllowed); }
