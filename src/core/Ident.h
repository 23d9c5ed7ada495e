// The identity/reporting library's calls. The library is a companion loaded at run time by
// KVIdent_Init and released by KVIdent_Fin; while it is absent (or lacks an entry) each call
// is skipped, and nothing the client does depends on their results.
#pragma once

// Loads the library (once) and initialises it.
void KVIdent_Init();
void KVIdent_Set_Int(int id, int value, int flag);
void KVIdent_Set_Counter(int id, int count, int flag);
// Closes the library and unloads it.
void KVIdent_Fin();
