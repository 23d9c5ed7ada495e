// Event sources that the message pump polls each time the queue is looked at
// (PeekMessageA, GetMessageA): the socket layer registers one here so that socket events
// become window messages, as WSAAsyncSelect delivers them. A source runs on the thread that
// pumps and may post messages; it must not block.
#pragma once

#include <functional>

namespace platform {

using PumpSource = std::function<void()>;

// Returns an id for RemovePumpSource.
int AddPumpSource(PumpSource source);
void RemovePumpSource(int id);

// Runs every registered source once (the pump calls this; tests may too).
void RunPumpSources();

}  // namespace platform
