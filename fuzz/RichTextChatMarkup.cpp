// Chat texts from the server and other players through the '#' mark-up: a document builds,
// lays out, hit-tests and copies every message, with the extended codes on and off.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/richtext/TextContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CTextContext* document = [] {
    auto* created = new CTextContext();
    created->SetParagraphLimit(8);
    created->SizeView(120, 64);
    return created;
  }();
  if (size == 0) return 0;
  const int kind = data[0] % 21;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);  // ends with a zero byte
  CSimpleBuilder2::s_bAllowExtCodes = (data[0] & 0x80) != 0;
  document->SetOption((data[0] & 0x40) ? 0 : 16);
  document->PushMsg(kind, text.c_str(), data[0], data[0] & 3, nullptr, -1, (data[0] & 0x20) ? 2 : 1);
  document->SelParagraph(0, 0, 0);
  document->SelParagraph(119, 63, 1);
  document->CopySelection();
  document->SizeView(40 + data[0] % 80, 64);
  document->DrawMe();
  CSimpleBuilder2::s_bAllowExtCodes = false;
  return 0;
}
