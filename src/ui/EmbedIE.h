// The host of web pages shown inside game windows. A page object is made for an owner window,
// told the names the page may call back, given an event sink, pointed at an address, shown,
// hidden and placed over a rectangle of its owner. The browser control itself is a library
// that is loaded at run time; where it is absent (the normal case here) no page object is
// made and the windows take their "no page" paths. Tests install a page maker of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Types.h"

class CControl;

// What a page reports, on the user-interface thread: the page finished loading (with its
// text), and the page called one of the names declared to it (with a value).
class IWebPageSink {
 public:
  virtual ~IWebPageSink() = default;
  virtual void OnDocComplete(const char* text) = 0;
  virtual void OnExternalCall(const char* name, const char* value) = 0;
};

// One page; every call answers false when it fails.
class IWebPage {
 public:
  virtual ~IWebPage() = default;
  virtual bool DeclareExternal(const char* name, const char* entry) = 0;
  virtual bool SetEventSink(IWebPageSink* sink) = 0;
  virtual bool SetOptions(int first, int second) = 0;
  virtual bool Navigate(const char* address) = 0;
  virtual bool Show(bool show) = 0;
  virtual void Place(const RECT& screenRect) = 0;
};

class CEmbedIE {
 public:
  using PageMaker = std::function<IWebPage*(CControl* owner)>;

  // The browser host, made on first use.
  static CEmbedIE* GetInstance();
  // A page for an owner window; null when the browser control is not available.
  static IWebPage* CreateWeb(CControl* owner);
  // Releases a page and clears the reference.
  static void DestroyWeb(IWebPage*& page);
  // Shows a page over a rectangle given relative to its owner.
  static void MoveWeb(IWebPage* page, const CControl* owner, const RECT& rect);
  static int GetOpenPages();

  // Installs what makes pages (null: no browser control).
  static void SetPageMaker(PageMaker maker);

  // ---- The board being shown (message boards) ----
  struct BBSInfo {
    std::int32_t board = 0;  // the board's map object, or the house
    std::int32_t topic = 0;  // 0: no message yet
    BYTE writable = 0;
    BYTE cakes = 0;  // red-bean cakes under the board
  };
  static BBSInfo& BoardInfo();
  // Every board query clears the board information.
  static void ClearBBSInfo() { BoardInfo() = BBSInfo{}; }
  // The web log-in token of the board's page.
  static void SetWebToken(const char* token);
  static const std::string& GetWebToken();
};
