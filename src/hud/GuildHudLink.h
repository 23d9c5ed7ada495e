// The head-up display's guild hooks, filled from the own guild's model at start-up; a test
// that emptied the hooks fills them again.
#pragma once

void InstallGuildHudHooks();
