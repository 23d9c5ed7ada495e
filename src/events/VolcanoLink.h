// The volcano island, the activity notices and the puppet windows reach the rest of the client
// through the item counters, the root window's services and the feature window calls; this
// fills those slots. Filled at start-up; tests that reset the services fill
// them again.
#pragma once

void InstallVolcanoLink();
