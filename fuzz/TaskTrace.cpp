// Task-trace input from the server: the XML snippets of a trace entry, parsed twice on the
// same object, and the same bytes as the TLV body of the task-trace message.
#include <string>

#include "gamedata/TaskTrace.h"
#include "gamedata/XmlTaskTraceParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CXmlTaskTraceParse parse;
  parse.ParseTaskXml(text.c_str());
  parse.ParseTaskXml("<Npc Name=\"a\"/>");
  parse.ParseTaskXml(text.c_str());
  parse.GetLastPart();
  ReadTaskTrace(data, size);
  return 0;
}
