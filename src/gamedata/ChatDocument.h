// A rich-text document that the game data fills and empties without laying it out: the external
// chat channels and the fetched web text. The rich text's document class implements it; the game
// data makes one by that class's registered name, so it needs nothing of the rich text.
#pragma once

#include <memory>

#include "platform/Types.h"

class CTextContext;

class IChatDocument {
 public:
  virtual ~IChatDocument() = default;

  virtual void Clear() = 0;
  virtual void SetParagraphLimit(int limit) = 0;
  // Builds a paragraph from a chat text and adds it; null when nothing was built. A negative
  // length means the text's own length.
  virtual const char* PushMsg(int kind, const char* text, BYTE colorIndex, int attributes, const int* pair,
                              int length, int font) = 0;
  // The document as the viewers show it.
  virtual CTextContext& ViewedDocument() = 0;
};

// A new empty document; std::bad_alloc when none can be made.
std::unique_ptr<IChatDocument> MakeChatDocument();
