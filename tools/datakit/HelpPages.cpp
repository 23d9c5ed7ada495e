#include "HelpPages.h"

#include <cstring>

#include "GameTables.h"

namespace datakit {

namespace {

struct Page {
  const char* path;
  const char* text;
};

constexpr Page kDatingHelps[] = {
    {helppages::kDatingHelps[0],
     "<option/color:FFFFFFFF>\r\n爱的魔法店\r\n在魔法店里可以买到送给晴岚宝贝的礼物和表白用的道具。\r\n"},
    {helppages::kDatingHelps[1],
     "<option/color:FFFFFFFF>\r\n许愿树\r\n在许愿树下写下心愿，也许会有晴岚宝贝帮你实现。\r\n"},
    {helppages::kDatingHelps[2],
     "<option/color:FFFFFFFF>\r\n长乐城的漂流瓶\r\n把想说的话装进漂流瓶，看看谁会捡到它。\r\n"},
};

}  // namespace

const char* WebMenuPage() {
  return "<本地页面/local:help/second.txt>\r\n"
         "<在线帮助/http://127.0.0.1:$PORT/help/second.txt>\r\n"
         "<慢速页面/http://127.0.0.1:$PORT/slow/help/second.txt>\r\n"
         "<长页面/http://127.0.0.1:$PORT/large.txt>\r\n"
         "<缺失页面/http://127.0.0.1:$PORT/help/none.txt>\r\n"
         "<官方网站/ie:www.vorel.example>\r\n"
         "<客服中心/local:@1>\r\n";
}

bool WriteHelpPages(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  bool written = WriteKitFile(data / helppages::kWebMenu, WebMenuPage(), std::strlen(WebMenuPage()));
  for (const Page& page : kDatingHelps) written = written && WriteKitFile(data / page.path, page.text, std::strlen(page.text));
  return written;
}

}  // namespace datakit
