/*
 * Holds two tagged help texts as literals and writes them to the help folder. WriteHelpTexts
 * builds both strings first, then writes one file after the other, and skips the second if the
 * first fails.
 */
#include "HelpTexts.h"

#include "GameTables.h"

namespace datakit {

// Two blocks share the heading "40 2" with different texts, so a heading is not a unique key. Each
// block needs its own closing tag.
std::string ImportHelpText() {
  return "<importhelp 22 1 教程>\r\n"
         "<option/color:FFFFFF00>\r\n"
         "关闭了新手教程？随时可以在<帮助/local:help/start.txt>里再看一遍。\r\n"
         "</importhelp>\r\n"
         "<importhelp 40 2 空闲>\r\n"
         "空闲的时候可以去<活动/local:help/second.txt>看看今天有什么活动。\r\n"
         "</importhelp>\r\n"
         "<importhelp 40 2 空闲>\r\n"
         "休息一下，也可以去花园看看你的植物。\r\n"
         "</importhelp>\r\n"
         "<importhelp 23 13 宠物>\r\n"
         "宠物的属性点可以在宠物窗口里分配。\r\n"
         "</importhelp>\r\n"
         "<importhelp 47 1 成长>\r\n"
         "你已经成长了不少，试试合成新的物品吧。\r\n"
         "</importhelp>\r\n"
         "<newbie 1 0 欢迎>\r\n"
         "欢迎来到晴岚国度！点击下一页继续。\r\n"
         "</newbie>\r\n"
         "<newbie 2 0 移动>\r\n"
         "用鼠标点击地面即可行走。\r\n"
         "</newbie>\r\n"
         "<newbie 2 2 山洞>\r\n"
         "在山洞里，找龙九威领取第一个任务。\r\n"
         "</newbie>\r\n";
}

// Here a tip opens and closes on one line, unlike the blocks above.
std::string LocalTipsText() {
  return "<localfreq 1 2>\r\n"
         "<localtips 40 2>累了就歇一歇，空闲时间也有帮助可看。</localtips>\r\n"
         "<localtips 1 1>按下数字键可以使用快捷栏里的物品。</localtips>\r\n"
         "<goodbye 22 1>再见！需要的时候再叫我。</goodbye>\r\n";
}

bool WriteHelpTexts(const std::filesystem::path& root) {
  const std::filesystem::path folder = root / "data" / "help";
  // Named strings keep the bytes alive while their pointer and length are in use.
  const std::string importHelp = ImportHelpText();
  const std::string localTips = LocalTipsText();
  return WriteKitFile(folder / "importhelp.txt", importHelp.data(), importHelp.size()) &&
         WriteKitFile(folder / "localtips.txt", localTips.data(), localTips.size());
}

}  // namespace datakit
