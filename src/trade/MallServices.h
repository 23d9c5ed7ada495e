// What the item mall hands the rest of the client at start-up: its packs (second shelf,
// try-on list) to the item icons, and its reset steps.
#pragma once

void InstallMallServices();
