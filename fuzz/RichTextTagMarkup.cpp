// The '<' tag mark-up: any bytes, laid out in a narrow document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/richtext/TextContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CTextContext* document = [] {
    auto* created = new CTextContext();
    created->SetParagraphLimit(4);
    created->SizeView(50, 40);
    return created;
  }();
  static CSimpleBuilder builder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  document->InsertNewParagraph(builder.ParseRawText(text.c_str()));
  return 0;
}
