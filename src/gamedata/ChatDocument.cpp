/*
 * Makes a document by its registered class name and hands it over as its chat interface.
 */
#include "gamedata/ChatDocument.h"

#include <new>

#include "core/TagClass.h"

std::unique_ptr<IChatDocument> MakeChatDocument() {
  const CTagClass* type = CTagClass::FindType("CTextContext");
  std::unique_ptr<CCtrlBaseTag> object(type != nullptr ? type->CreateObject() : nullptr);
  auto* document = dynamic_cast<IChatDocument*>(object.get());
  if (document == nullptr) throw std::bad_alloc();
  // Both pointers name one object, so ownership moves only after the cast succeeded; until then a
  // throw still frees it.
  object.release();
  return std::unique_ptr<IChatDocument>(document);
}
