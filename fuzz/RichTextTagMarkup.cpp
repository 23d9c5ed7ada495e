// The '<' tag mark-up: any bytes, each text between zero bytes a paragraph of a fresh, narrow
// document with a small paragraph limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "ui/richtext/TextContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTextContext document;
  document.SetParagraphLimit(4);
  document.SizeView(50, 40);
  CSimpleBuilder builder;
  ForEachZeroSeparated(data, size, [&](const std::string& text) {
    document.InsertNewParagraph(builder.ParseRawText(text.c_str()));
  });
  return 0;
}
