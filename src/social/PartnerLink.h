// Installs what the dating centre, the small partner windows and their data hand the rest of
// the client (run at start-up; tests whose fixture empties the services run it again).
#pragma once

void InstallPartnerLink();
