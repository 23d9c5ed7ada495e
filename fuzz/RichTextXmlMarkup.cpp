// XML rich text and help-service answers: any bytes through the style and image elements and
// through the answer reader, each laid out in a fresh document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/XmlTextContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CTextContext document;
  document.SetParagraphLimit(4);
  document.SizeView(80, 40);
  document.InsertNewParagraph(document.GetXmlBuilder().BuildParagraph(text.c_str()));
  const bool available = size > 0 && (data[0] & 1);
  RichServices().helpServiceAvailable = [available] { return available; };
  CXmlTextContext answers;
  answers.SizeView(80, 40);
  answers.SetText(text.c_str());
  answers.SelParagraph(2, 20, 2);
  return 0;
}
