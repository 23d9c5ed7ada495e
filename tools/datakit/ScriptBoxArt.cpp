/*
 * Draws the paper and the small inline picture of the sample help pages and writes the two pages
 * as text. WriteScriptBoxKit adds the pictures to the interface package first, then writes the
 * pages, whose mark-up names those pictures by number.
 */
#include "ScriptBoxArt.h"

#include <fstream>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"

namespace datakit {
namespace {

constexpr WORD kScriptBoxPaper = 0xF554;
constexpr WORD kRule = 0xF776;
constexpr WORD kScriptBoxLine = 0xF112;

KitImage Background() {
  KitImage image(260, 400, kScriptBoxPaper);
  // The rules lie on the last row of each 16-pixel line, at y 15, 31 and so on to 399, where the
  // outline drawn afterwards covers the last one.
  for (int y = 15; y < 400; y += 16) Fill(image, 4, y, 252, 1, kRule);
  Outline(image, 0, 0, 260, 400, kScriptBoxLine);
  return image;
}

KitImage ScriptBoxPicture() {
  KitImage image(24, 24, 0x0000);
  Fill(image, 2, 2, 20, 20, 0xFFB4);
  Outline(image, 2, 2, 20, 20, kScriptBoxLine);
  Fill(image, 8, 8, 8, 8, 0xF4F4);
  return image;
}

bool WritePage(const std::filesystem::path& path, const char* text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps the pages' own \r\n, which text mode on Windows would turn into \r\r\n.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// The numbers 8160 and 8161 and the second page's path are typed into the mark-up, so a change to
// the scriptboxart constants must be repeated here.
const char* ScriptBoxStartPage() {
  return "<option/color:FFFFFFFF/height:16>\r\n"
         "<x/background:3,8160>欢迎来到晴岚国度！\r\n"
         "<这一行是黄色的/color:FFFFFF00>\r\n"
         "<x/pic:3,8161>图片后面的文字\r\n"
         "\r\n"
         "<下一页/local:help/second.txt>  <官方网站/ie:www.vorel.example>\r\n"
         "很长的一段说明文字会在盒子的宽度处折成好几行，每一行都不会超出。\r\n";
}

const char* ScriptBoxSecondPage() {
  return "第二页\r\n"
         "<返回/back:0>\r\n";
}

void AddScriptBoxArt(CSglWriter& package) {
  PutPicture(package, scriptboxart::kBackground, Background());
  PutPicture(package, scriptboxart::kPicture, ScriptBoxPicture());
}

bool WriteScriptBoxKit(const std::filesystem::path& root) {
  return AddToInterfacePackage(root, &AddScriptBoxArt) &&
         WritePage(root / "data" / scriptboxart::kStartPage, ScriptBoxStartPage()) &&
         WritePage(root / "data" / scriptboxart::kSecondPage, ScriptBoxSecondPage());
}

}  // namespace datakit
