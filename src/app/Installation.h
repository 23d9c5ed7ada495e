// The program's wiring: every slot and hook that a lower floor calls and a higher one fills is
// filled here, in one ordered list, before anything else runs. The start-up check walks the
// hooks after this and names any that stayed empty.
#pragma once

void InstallClient();

// The folders' wiring, floor by floor: the part of InstallClient() that fills the tables the
// subsystems answer. Test programs run it at start as the client does.
void InstallWiring();
