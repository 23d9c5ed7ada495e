// Chat texts from the server and other players through the '#' mark-up: a fresh document
// builds, lays out, hit-tests and copies the messages of each input, with the extended codes on
// and off. The input holds messages separated by zero bytes; the first byte of each chooses
// its kind, colour and options.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "ui/richtext/TextContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CTextContext document;
  document.SetParagraphLimit(8);
  document.SizeView(120, 64);
  BYTE lastControl = 0;
  ForEachZeroSeparated(data, size, [&](const std::string& message) {
    if (message.empty()) return;
    const BYTE control = static_cast<BYTE>(message[0]);
    CSimpleBuilder2::s_bAllowExtCodes = (control & 0x80) != 0;
    document.SetOption((control & 0x40) ? 0 : 16);
    document.PushMsg(control % 21, message.c_str() + 1, control, control & 3, nullptr, -1, (control & 0x20) ? 2 : 1);
    lastControl = control;
  });
  CSimpleBuilder2::s_bAllowExtCodes = false;
  document.SelParagraph(0, 0, 0);
  document.SelParagraph(119, 63, 1);
  document.CopySelection();
  document.SizeView(40 + lastControl % 80, 64);
  document.DrawMe();
  return 0;
}
