// The walk to a named NPC of the current map, started from an NPC link in chat or help: the NPC
// list gives the NPC's tile, the NPC walker plans the walk there and the world view follows it.
#pragma once

class CRouteWalker;

// True when a walk was started. A name that the current map's NPC list does not hold closes
// the open message boxes and tells the player that only targets on the same map can be walked
// to; a map the list does not know does nothing.
bool AutoFindNpcMOnster(const char* name);

// Starts the NPC walker toward an NPC's tile: a one-entry table named after the player (the
// names cut to 63 bytes on a character boundary) that the world view follows; false when a
// name is empty.
bool WalkToNpc(int map, int x, int y, const char* mapName, const char* npcName);

// The walker of walks to a named NPC.
CRouteWalker& GetNpcWalker();

// Sets the rich text's NPC-link hook to AutoFindNpcMOnster (done at start-up).
void InstallNpcWalkHook();
