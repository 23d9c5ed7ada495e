/*
 * Checks CPacketHook without and with its library: when it is absent Load fails and both hooks do
 * nothing, when it is present the library gets the buffers of both directions in call order.
 */
#include "net/PacketHookLib.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Library.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

using Query = const char* (*)();

TEST(PacketHook, AbsentLibraryLeavesBothHooksSilent) {
  TempInstall install;
  CPacketHook hook;
  EXPECT_FALSE(hook.Load());
  hook.OnSend("abc", 3);  // no library: nothing happens, nothing crashes
  hook.OnRecv("abc", 3);
}

TEST(PacketHook, PresentLibrarySeesEveryBufferBothWays) {
  TempInstall install;
  std::filesystem::copy_file(testpaths::FakelibDir() / "libclientzarn.so",
                             install.Root() / "bin" / "libclientzarn.so");
  CPacketHook hook;
  ASSERT_TRUE(hook.Load());
  hook.OnSend("out-1|", 6);
  hook.OnSend("out-2", 5);
  hook.OnRecv("in", 2);

  // Loading a library that the hook still holds gives the same module, so these queries read the
  // buffers the hook passed on. FreeLibrary drops only this extra reference.
  HMODULE library = LoadLibraryA("clientzarn.dll");
  ASSERT_NE(library, nullptr);
  const auto sent = reinterpret_cast<Query>(GetProcAddress(library, "FakeZarnSent"));
  const auto received = reinterpret_cast<Query>(GetProcAddress(library, "FakeZarnReceived"));
  ASSERT_NE(sent, nullptr);
  ASSERT_NE(received, nullptr);
  EXPECT_STREQ(sent(), "out-1|out-2");
  EXPECT_STREQ(received(), "in");
  FreeLibrary(library);
}

}  // namespace
