// Task-trace snippets from the server, wrapped and parsed; a second parse on the same object.
#include <string>

#include "gamedata/XmlTaskTraceParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CXmlTaskTraceParse parse;
  parse.ParseTaskXml(text.c_str());
  parse.ParseTaskXml("<Npc Name=\"a\"/>");
  parse.ParseTaskXml(text.c_str());
  parse.GetLastPart();
  return 0;
}
