// Diagnostic lines of the network layer (disconnects, relay refusals, dropped messages).
// They go to the debug output only; nothing here is shown to the player.
#pragma once

void NetDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The network layer cannot work at all (the socket layer does not start): ends the program.
[[noreturn]] void FatalNetError(const char* text);
