/*
 * Writes the kit's small help pages as text files under the data folder. The pages are held as
 * pairs of path and text in two tables, and the web menu, which has its own function, is written
 * before them. WriteHelpPages goes through all of these with one success flag, so the first
 * failure stops further writing.
 */
#include "HelpPages.h"

#include <cstring>

#include "GameTables.h"

namespace datakit {

namespace {

// The path is relative to the data folder and already includes "help/". The text is measured with
// strlen, so it must not contain a null character.
struct Page {
  const char* path;
  const char* text;
};

// The paths come from the header's constants, so code that opens these pages through the same
// constants finds the files written here.
constexpr Page kDatingHelps[] = {
    {helppages::kDatingHelps[0],
     "<option/color:FFFFFFFF>\r\n爱的魔法店\r\n在魔法店里可以买到送给晴岚宝贝的礼物和表白用的道具。\r\n"},
    {helppages::kDatingHelps[1],
     "<option/color:FFFFFFFF>\r\n许愿树\r\n在许愿树下写下心愿，也许会有晴岚宝贝帮你实现。\r\n"},
    {helppages::kDatingHelps[2],
     "<option/color:FFFFFFFF>\r\n长乐城的漂流瓶\r\n把想说的话装进漂流瓶，看看谁会捡到它。\r\n"},
};

// The pages the windows' help links open: the partner section's five stages, the marriage, the
// magic house's repair, the restaurant, the mall, the task trace's monster pages and the
// automatic crafting.
constexpr Page kWindowHelps[] = {
    {"help/mclub.txt", "<option/color:FFFFFFFF>\r\n找到你的晴岚宝贝\r\n在交友俱乐部登记资料，搜索和你志趣相投的晴岚宝贝。\r\n"},
    {"help/tryst.txt", "<option/color:FFFFFFFF>\r\n开始和他约会吧\r\n向好友发出约会邀请，一起去长乐城的约会地点走走。\r\n"},
    {"help/tree.txt", "<option/color:FFFFFFFF>\r\n一起种一颗友谊树\r\n两人一起浇水施肥，友谊树会越长越高。\r\n"},
    {"help/lianai.txt", "<option/color:FFFFFFFF>\r\n让我们恋爱吧\r\n友谊树长大以后，可以向对方表白，成为恋人。\r\n"},
    {"help/jiehun.txt", "<option/color:FFFFFFFF>\r\n让我们结婚吧\r\n恋人可以在月老处举行婚礼，结为夫妻。\r\n"},
    {"help/marry.txt", "<option/color:FFFFFFFF>\r\n婚姻与房屋\r\n夫妻可以共同拥有一座房屋，一起布置家具。\r\n"},
    {"help/MagicHouse2.txt", "<option/color:FFFFFFFF>\r\n房屋维修\r\n房屋的耐久降低后，可以用魔法修复。\r\n"},
    {"help/restaurantmain.txt", "<option/color:FFFFFFFF>\r\n餐厅\r\n开设自己的餐厅，招募厨师和服务员，接待客人。\r\n"},
    {"help/shop.txt", "<option/color:FFFFFFFF>\r\n商城\r\n在商城可以用点券购买和赠送道具。\r\n"},
    {"help/taskmon.txt", "<option/color:FFFFFFFF>\r\n任务怪物\r\n任务需要的怪物出没在任务说明中的地点。\r\n"},
    {"help/1-20.txt", "<option/color:FFFFFFFF>\r\n1-29级怪物\r\n新手村周围的怪物适合这个等级。\r\n"},
    {"help/21-40.txt", "<option/color:FFFFFFFF>\r\n30-49级怪物\r\n长乐城郊外的怪物适合这个等级。\r\n"},
    {"help/41-60.txt", "<option/color:FFFFFFFF>\r\n50级以上怪物\r\n火山岛的怪物适合这个等级。\r\n"},
    {"help/zdhecheng.txt", "<option/color:FFFFFFFF>\r\n自动合成\r\n选好配方后，背包里有足够的材料就会自动合成。\r\n"},
};

}  // namespace

// One link per line, as a caption, a slash and a target. "$PORT" is written to the file literally;
// nothing here replaces it.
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
  // The length is in bytes, not characters, which matters for the Chinese text, and it leaves out
  // the terminating null. Calling WebMenuPage twice is harmless, since it returns the same
  // literal.
  bool written = WriteKitFile(data / helppages::kWebMenu, WebMenuPage(), std::strlen(WebMenuPage()));
  // Testing the flag before the call means that after a failure the loops run on without writing.
  // Pages written earlier are left in place.
  for (const Page& page : kDatingHelps) written = written && WriteKitFile(data / page.path, page.text, std::strlen(page.text));
  for (const Page& page : kWindowHelps) written = written && WriteKitFile(data / page.path, page.text, std::strlen(page.text));
  return written;
}

}  // namespace datakit
