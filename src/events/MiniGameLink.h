// Gives the item icons the hundred grid's packages (also at start-up).
#pragma once

void InstallMiniGameLink();
