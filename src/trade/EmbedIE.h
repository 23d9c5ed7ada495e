// The host of web pages shown inside game windows, over the browser-control library
// (platform/companions/PageView.h). A page object is made for an owner window, pointed at an
// address, shown, hidden and placed over a rectangle of its owner. Where the library is absent
// (the normal case here) no page object is made and the windows take their "no page" paths.
//
// The one host object also runs the web log-in exchange: a hidden log-in page reports a GUID,
// the client sends it to the server (1152), the server answers with a token, and the token
// goes into the query of the charge and mall pages and opens the window of the request's kind.
// The same hidden page reports the coupon balance and the values of a message-board page,
// which are sent on as a board operation or post once the page says it is done.
#pragma once

#include <string>

#include "platform/Types.h"
#include "platform/companions/PageView.h"

class CControl;

// What a page reports, on the user-interface thread: the page finished loading (with its
// text), the page called one of the names declared to it (with a value), the page's notice,
// and the value of a watched source (with the event name of the watch).
class IWebPageSink {
 public:
  virtual ~IWebPageSink() = default;
  virtual void OnDocComplete(const char* text) = 0;
  virtual void OnExternalCall(const char* name, const char* value) = 0;
  virtual void OnPageNotify() {}
  virtual void OnPageValue(const char* /*event*/, const char* /*value*/) {}
};

// One page; deleting it releases the page window. Every call answers false when it fails.
class IWebPage {
 public:
  virtual ~IWebPage() = default;
  virtual bool DeclareExternal(const char* name, const char* entry) = 0;
  // The receiver, or null for none.
  virtual bool SetEventSink(IWebPageSink* sink) = 0;
  virtual bool SetOptions(int first, int second) = 0;
  virtual bool Navigate(const char* address) = 0;
  virtual bool Show(bool show) = 0;
  virtual bool Watch(const char* source, const char* event) = 0;
  // Places and shows the page window: a rectangle from the main window's outer top-left corner.
  virtual void Move(const PageViewRect& rect) = 0;
};

// A rectangle given by its edges, as some windows keep their page areas.
constexpr PageViewRect PageRectFromEdges(int left, int top, int right, int bottom) {
  return PageViewRect{left, top, right - left, bottom - top};
}

// The player's amount in one currency: types 0 and 1 the money, 2 the coupon points, 4, 8 and
// 16 the three further amounts, any other type 0.
DWORD GetMoneyByType(int type);

class CEmbedIE {
 public:
  // The kinds of log-in request and the window each opens when its token arrives.
  enum GuidKind : int { kGuidMall = 0, kGuidBoard = 1, kGuidCharge = 2, kGuidQuestionBar = 3 };
  static constexpr DWORD kRequestInterval = 2000;
  // The longest value a page may report; longer ones are cut on a character boundary.
  static constexpr std::size_t kLongestPageValue = 1024;

  // The browser host, made on first use.
  static CEmbedIE* GetInstance();
  // A page window over the main window; null when the browser control is not available.
  static IWebPage* CreateWeb(CControl* owner);
  // Releases a page and clears the reference.
  static void DestroyWeb(IWebPage*& page);
  // Places and shows a page over a rectangle {x, y, width, height} relative to its owner window.
  static void MoveWeb(IWebPage* page, const CControl* owner, const PageViewRect& rect);
  // The system arrow shows over open pages; without pages the setting chooses the pointer.
  static void AdjustMouse();
  static int GetOpenPages();

  // ---- The web log-in exchange ----
  // Starts a log-in request of a kind; 0 when refused (too soon, no page), else the result of
  // the last page call.
  int SendGUIDRequest(int kind);
  // The GUID the log-in page reported (null: none), sent to the server.
  void SetGUID(const char* text);
  void SetTokenOnly(int flag) { m_nTokenOnly = flag; }
  // The server's token reply.
  void SetToken(const char* token, DWORD userNumber, WORD userSubNumber, WORD tag);
  void DestroyGUIDPage();
  // A value the log-in page reported (the receiver's dispatch).
  void OnPageValue(const char* event, const char* value);
  // An address of the charge or mall page with the user and token in its query: the setting
  // when it is a web address of at least six characters, else the built-in one.
  std::string TokenAddress(const char* settingKey, const char* builtIn, const char* extraQuery) const;

  // ---- Message boards ----
  void ClearBBSInfo();
  void SetBBSInfo(std::int32_t board, std::int32_t topic, BYTE firstMode, BYTE secondMode);
  // The board is the current house's.
  bool IsOwnerSelf() const;
  void SetReturnID(std::int32_t id);
  void SetReturnTitle(const char* text);
  void SetSummary(const char* text);
  void SetTopicID(std::int32_t topic);
  void SetServerID(const char* text);
  void SetAreaID(const char* text);
  // Sends what a board page reported, once per log-in request.
  void SubmitBBSInfo();

  // For the windows and tests.
  const std::string& GetToken() const { return m_strToken; }
  DWORD GetUserNumber() const { return m_dwUserNumber; }
  WORD GetUserSubNumber() const { return m_wUserSubNumber; }
  WORD GetGuidTag() const { return m_wGuidTag; }
  const std::string& GetGUID() const { return m_strGuid; }
  IWebPage* GetGUIDPage() const { return m_pGuidPage; }
  bool IsRequestPending() const { return m_nRequestPending != 0; }
  std::int32_t GetBoardId() const { return m_nBoardId; }
  // The board answer's topic (0: no message yet) and its two mode bytes: whether the player may
  // write, and the red-bean cakes under the board.
  std::int32_t GetBoardTopic() const { return m_nRequestTopic; }
  BYTE GetBoardWritable() const { return m_byFirstMode; }
  BYTE GetBoardCakes() const { return m_bySecondMode; }
  std::int32_t GetReturnID() const { return m_nReturnId; }
  const std::string& GetReturnTitle() const { return m_strReturnTitle; }
  const std::string& GetSummary() const { return m_strSummary; }
  const std::string& GetServerID() const { return m_strServerId; }
  const std::string& GetAreaID() const { return m_strAreaId; }
  std::int32_t GetReportedTopic() const { return m_nReportedTopic; }
  // Back to the state of a fresh process (tests).
  void Reset();

 private:
  bool BoardValuesStore() const { return m_byFirstMode != 0 || IsOwnerSelf(); }
  bool SubmitHouseBoard();
  void StartWatches();

  std::int32_t m_nBoardId = 0;
  std::int32_t m_nRequestTopic = 0;
  BYTE m_byFirstMode = 0;
  BYTE m_bySecondMode = 0;
  std::int32_t m_nReturnId = 0;
  std::string m_strReturnTitle;
  std::string m_strSummary;
  std::string m_strServerId;
  std::string m_strAreaId;
  std::int32_t m_nReportedTopic = 0;
  std::string m_strToken;
  DWORD m_dwUserNumber = 0;
  WORD m_wUserSubNumber = 0;
  WORD m_wGuidTag = 0;
  std::string m_strGuid;
  IWebPage* m_pGuidPage = nullptr;
  int m_nRequestPending = 0;
  int m_nTokenOnly = 0;
  DWORD m_dwLastRequest = 0;  // tick of the last accepted log-in request
  // The board of the current request was sent; the next request may send one again.
  bool m_bBoardSubmitted = false;
};

// The receiver of the log-in page.
class CEmbedIESink : public IWebPageSink {
 public:
  static CEmbedIESink& Instance();
  void OnDocComplete(const char*) override {}
  void OnExternalCall(const char*, const char*) override {}
  // The page is done with a board: what it reported is sent.
  void OnPageNotify() override;
  void OnPageValue(const char* event, const char* value) override;
};
