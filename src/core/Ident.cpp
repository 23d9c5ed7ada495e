/*
 * Forwards each call to one shared library object, created on first use; its Init runs only after
 * a successful Load.
 */
#include "core/Ident.h"

#include "core/Trace.h"
#include "platform/companions/Ident.h"

namespace {

CIdentLibrary& Library() {
  static CIdentLibrary library;
  return library;
}

}  // namespace

void KVIdent_Init() {
  TRACE_SCOPE("KVIdent_Init");
  if (Library().Load()) Library().Init();
}

void KVIdent_Set_Int(int id, int value, int flag) { Library().SetInt(id, value, flag); }

void KVIdent_Set_Counter(int id, int count, int flag) { Library().SetCounter(id, count, flag); }

void KVIdent_Fin() {
  TRACE_SCOPE("KVIdent_Fin");
  // The library is closed while it is still loaded.
  Library().Fin();
  Library().Unload();
}
