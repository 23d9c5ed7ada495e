/*
 * Builds the message for an error code and shows it in a box before ending the process, or logs a
 * line and throws. The image-read message is put together from two shared atomics, the current key
 * and the installed lookup, so it can be built on a thread other than the one that set them.
 */
#include "core/FatalError.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/Trace.h"
#include "platform/Win32.h"

namespace {

constexpr char kPrefix[] = "错误：";

std::atomic<DWORD> g_imageReadKey{0};
std::atomic<PackageFileNameLookup> g_packageFileName{nullptr};

// The process ends without destroying static objects: the box may have been raised on another
// thread while the display thread goes on using them.
[[noreturn]] void ShowAndExit(const char* text) {
  MessageBoxA(nullptr, text, kGameTitle, MB_OK);
  // quick_exit is not bound to flush the C streams, so buffered output is written out first.
  std::fflush(nullptr);
  std::quick_exit(1);
}

// The lookup gets the whole key, while the text shows its low half: key 0x00030011 is reported as
// picture 17. With no lookup installed, or an empty name from it, the general text is used.
std::string ImageReadText() {
  const DWORD key = g_imageReadKey.load();
  const PackageFileNameLookup lookup = g_packageFileName.load();
  const std::string package = lookup ? lookup(key) : std::string();
  if (package.empty()) {
    return "读取图像文件错误！此错误往往是由于图像文件被破坏造成的。\n您可以尝试重新安装补丁包或者下载安装完整的客户端包。";
  }
  char text[512];
  std::snprintf(text, sizeof(text), "读取图像文件%s的%d号图片时发生错误！\n此错误往往是由于图像文件被破坏造成的。\n您可以尝试重新安装补丁包或者下载安装完整的客户端包。",
                package.c_str(), static_cast<int>(key & 0xFFFF));
  return text;
}

}  // namespace

void SetImageReadKey(DWORD key) { g_imageReadKey.store(key); }

void SetPackageFileNameLookup(PackageFileNameLookup lookup) { g_packageFileName.store(lookup); }

DWORD GetImageReadKey() { return g_imageReadKey.load(); }

std::string FormatFatalErrorText(const char* name, unsigned code) {
  TRACE_SCOPE("FormatFatalErrorText");
  std::string text = kPrefix;
  if (name != nullptr) {
    text += name;
    text += "\n";
  }
  // Appending a null pointer to a string is undefined, so a missing name becomes an empty one.
  const std::string shownName = name ? name : "";
  // Some cases return a fixed text and drop the prefix and name. The file cases show the name
  // twice, first after the prefix and again inside the sentence.
  switch (code) {
    case kFatalInitFailed:
      return "程序初始化错误！";
    case kFatalOutOfMemory:
      return text + "内存不足！请确定您已经打开了Windows系统的虚拟内存。\n您可以尝试重新启动电脑后再运行游戏。";
    case kFatalFileMissing:
      return text + "文件" + shownName + "不存在！\n";
    case kFatalFileDamaged:
      return text + "文件" + shownName + "被损坏！\n";
    case kFatalVideoMemory:
      return "显存不足，如果您使用板载显卡，请确定设置了允许使用AGP内存。\n同时请您确定没有同时启动其它的使用DirectX资源的程序(比如说其它的游戏，或视频播放器)。\n您可以重启Windows系统后再次尝试，同时请确认您已经安装了最新的显卡驱动程序。\n如果还是不能解决问题，请用800×600分辨率或使用2D模式进入游戏。";
    case kFatalImageRead:
      return ImageReadText();
    default:
      return text;
  }
}

void FatalError(const char* name, unsigned code) { ShowAndExit(FormatFatalErrorText(name, code).c_str()); }

// The exception carries just the word "error"; the text itself goes to the log, where null is
// written as empty.
void LogFatalError(const char* text) {
  std::string line = "fatal_error: ";
  line += text ? text : "";
  line += "\r\n";
  AppendExceptionLog(line.c_str());
  throw std::runtime_error("error");
}

void DisplayHardwareError() {
  ShowAndExit("异常：发生显示硬件错误，请确定您已经正确安装了最新的显卡和声卡驱动程序！\n您可以尝试重新启动电脑后再运行游戏，在很多情况下可以解决此问题。\n");
}

int GameMessageBox(const char* text) { return MessageBoxA(nullptr, text, kGameTitle, MB_OK); }

void DebugPrintf(const char* format, ...) {
  char text[8192];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  OutputDebugStringA(text);
}
