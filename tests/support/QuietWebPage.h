// A stand-in for the browser control's page that takes every call and shows nothing: for the
// tests that need a web window open but do not read its page.
#pragma once

#include "trade/EmbedIE.h"

class QuietWebPage : public IWebPage {
 public:
  bool DeclareExternal(const char*, const char*) override { return true; }
  bool SetEventSink(IWebPageSink*) override { return true; }
  bool SetOptions(int, int) override { return true; }
  bool Navigate(const char*) override { return true; }
  bool Show(bool) override { return true; }
  bool Watch(const char*, const char*) override { return true; }
  void Move(const PageViewRect&) override {}
};
