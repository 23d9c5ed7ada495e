/*
 * Holds the process's hook table, built on first use, and the replaceable renderer, which falls
 * back to the default while its pointer is null.
 */
#include "ui/richtext/RichTextServices.h"

#include "gamedata/GameData.h"

namespace {
IRichTextRenderer* g_pRichRenderer = nullptr;
}

RichTextHooks& RichServices() {
  static RichTextHooks hooks;
  return hooks;
}
MAKE_HOOK_TABLE_AT_START(RichServices)

DWORD RichPalette(BYTE index) { return GamePalette(index); }

IRichTextRenderer* RichRenderer() { return g_pRichRenderer ? g_pRichRenderer : &DefaultRichRenderer(); }

void SetRichRenderer(IRichTextRenderer* renderer) { g_pRichRenderer = renderer; }
