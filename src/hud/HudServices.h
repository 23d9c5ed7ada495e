// What the world view and the message handlers reach of the head-up display: its drawing over
// the world, and the registration notice's content. Installed at start-up.
#pragma once

void InstallHudServices();
