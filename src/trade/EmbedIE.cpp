/*
 * Hosts web pages through a browser-control library and runs the log-in exchange built on them.
 * SendGUIDRequest points one reused page at a log-in address; the page's reports return through
 * the library's function table, the bridge in CLibraryPage and CEmbedIESink to OnPageValue. A
 * reported guid is sent to the server, and SetToken stores a token and opens the window for its
 * kind. Board values gather until a page notification makes SubmitBBSInfo send them. Both reports
 * and submissions count only while a request is pending.
 */
#include "trade/EmbedIE.h"

#include <strings.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/ConfigData.h"
#include "core/FatalError.h"
#include "core/Process.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "housing/HomeDetailMgr.h"
#include "ui/MainWin.h"
#include "net/GameControl.h"
#include "platform/Library.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "ui/Control.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

namespace {

// Built-in addresses, used when game.ini names none.
constexpr char kMallGuidPage[] = "https://mall.vorel.example/guid.aspx";
constexpr char kBoardGuidPage[] = "https://bbs.vorel.example/authid.ashx";
// Used as it stands by the charge request; unlike the two addresses above, it is not looked up in
// game.ini.
constexpr char kExternalChargePage[] = "https://pay.vorel.example/";
// A setting of this many characters or fewer names no address.
constexpr std::size_t kShortestWebSetting = 5;
constexpr std::size_t kLongestSetting = 99;

constexpr char kWatchSource[] = "系统提示信息";
// OnPageValue tells reports apart by these names, so a name added here needs a branch there as
// well.
constexpr const char* kBoardEvents[] = {"VorelReturnID", "VorelReturnTitle", "VorelSummary",
                                        "VorelServerID", "VorelAreaID",      "VorelTopicID"};

// The window command each log-in kind opens when its token arrives.
constexpr int kKindCommands[] = {897, 909, 896, 4408};

// Raised by CreateWeb and lowered by DestroyWeb only; while it is above zero AdjustMouse keeps the
// game's own cursor off.
int s_nOpenPages = 0;
PageViewFactory s_pFactory = nullptr;

bool HasWebScheme(const std::string& address) {
  return strncasecmp(address.c_str(), "http://", 7) == 0 || strncasecmp(address.c_str(), "https://", 8) == 0;
}

// A game.ini address: the setting when it is a web address long enough to be one, else the
// built-in address.
std::string WebAddress(const char* key, const char* builtIn) {
  std::string address = GetGameConfigAddress(key, kLongestSetting, kShortestWebSetting, builtIn);
  // A long enough setting with another scheme, such as ftp, also gives way to the built-in
  // address.
  return HasWebScheme(address) ? address : std::string(builtIn);
}

// Query text: everything but letters, digits and "-._~" is percent-encoded.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The unsigned value matters for the shifts below: a negative char would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High half first, then low half: '+' is 0x2B and becomes %2B.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// A page's value, absent as empty and cut to the longest value on a character boundary.
std::string PageValue(const char* value) {
  if (value == nullptr) return {};
  // Looks at one byte more than the limit at most, enough to tell that a value is too long without
  // scanning all of it.
  const std::string_view text(value, strnlen(value, CEmbedIE::kLongestPageValue + 1));
  return std::string(text.substr(0, GbkFitLength(text, CEmbedIE::kLongestPageValue)));
}

// The integer a value starts with (an optional minus and digits); 0 when there is none or it
// does not fit.
std::int32_t LeadingInt(std::string_view text) {
  std::int32_t value = 0;
  // Text after the number is ignored, so "12abc" gives 12. Leading spaces and a plus sign are not
  // accepted and give 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end != text.data() ? value : 0;
}

// A coupon balance: decimal digits only, within the 16-bit amount.
bool ParseBalance(std::string_view text, DWORD& balance) {
  // PageValue turns a missing value into empty text, so a balance reported without a value counts
  // as zero too.
  if (text.empty()) {
    balance = 0;
    return true;
  }
  // Five digits reach 99999 at most, so the sum below cannot overflow; the check after the loop
  // then accepts 65535 and refuses 65536. A refused text leaves the caller's balance untouched.
  if (text.size() > 5) return false;
  DWORD value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<DWORD>(c - '0');
  }
  if (value > 0xFFFF) return false;
  balance = value;
  return true;
}

void SendShoppingGUID(const char* guid, int kind, int flag) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_ShoppingGUID(guid, kind, flag);
}

// A page of the browser-control library. The receiver handed to the library is this page's
// own bridge, which forwards only what this page reports.
class CLibraryPage final : public IWebPage {
 public:
  // Takes over the library's page, which the destructor releases. The bridge remembers the raw
  // pointer so that Target can compare it with the page named in each call.
  explicit CLibraryPage(PageViewPage* page) : m_pPage(page) { m_bridge.page = page; }
  // The release runs in the destructor's body, while m_bridge still exists, so a call the library
  // makes during it still finds its receiver.
  ~CLibraryPage() override { CallTableSlot<PageReleaseFn>(m_pPage, kPageRelease); }
  // A copy would release the same page twice, and the library holds the address of this object's
  // bridge, which a copy would not share.
  CLibraryPage(const CLibraryPage&) = delete;
  CLibraryPage& operator=(const CLibraryPage&) = delete;

  bool Create() {
    const PageViewRect none{0, 0, 0, 0};
    return CallTableSlotResult<PageCreateFn>(m_pPage, kPageCreate, 0, kPageViewCreateFlags, &none, g_hMainWnd,
                                                g_hInstance) != 0;
  }
  bool DeclareExternal(const char* name, const char* entry) override {
    return CallTableSlotResult<PageDeclareExternalFn>(m_pPage, kPageDeclareExternal, 0, name, entry) != 0;
  }
  bool SetEventSink(IWebPageSink* sink) override {
    // The target is set before the library gets the receiver, so a report during registration
    // already has somewhere to go. With a null sink the target is cleared first, and Target then
    // drops whatever still arrives.
    m_bridge.target = sink;
    PageViewSink* receiver = sink != nullptr ? &m_bridge.table : nullptr;
    return CallTableSlotResult<PageSetSinkFn>(m_pPage, kPageSetSink, 0, receiver) != 0;
  }
  bool SetOptions(int first, int second) override {
    return CallTableSlotResult<PageSetOptionsFn>(m_pPage, kPageSetOptions, 0, first, second) != 0;
  }
  bool Navigate(const char* address) override {
    return CallTableSlotResult<PageNavigateFn>(m_pPage, kPageNavigate, 0, address, 0) != 0;
  }
  bool Show(bool show) override { return CallTableSlotResult<PageShowFn>(m_pPage, kPageShow, 0, show ? 1 : 0) != 0; }
  bool Watch(const char* source, const char* event) override {
    return CallTableSlotResult<PageWatchFn>(m_pPage, kPageWatch, 0, source, event) != 0;
  }
  void Move(const PageViewRect& rect) override { CallTableSlot<PageMoveFn>(m_pPage, kPageMove, &rect, 1); }

 private:
  // The table comes first, so that the library's receiver pointer is the bridge's address.
  struct SinkBridge {
    PageViewSink table{kOperations, kOperationCount};
    PageViewPage* page = nullptr;
    IWebPageSink* target = nullptr;
  };
  // Only for a standard-layout type may a pointer to the first member be turned back into a
  // pointer to the whole struct, as Target does.
  static_assert(std::is_standard_layout_v<SinkBridge>);

  // The receiver's target when the call comes from the bridge's own page.
  static IWebPageSink* Target(PageViewSink* self, PageViewPage* page) {
    auto* bridge = reinterpret_cast<SinkBridge*>(self);
    return bridge != nullptr && page == bridge->page ? bridge->target : nullptr;
  }
  static void DocComplete(PageViewSink* self, PageViewPage* page, const char* text) {
    if (IWebPageSink* target = Target(self, page)) target->OnDocComplete(text);
  }
  static void ExternalCall(PageViewSink* self, PageViewPage* page, const char* name, const char* value) {
    if (IWebPageSink* target = Target(self, page)) target->OnExternalCall(name, value);
  }
  static void Notify(PageViewSink* self, PageViewPage* page, int) {
    if (IWebPageSink* target = Target(self, page)) target->OnPageNotify();
  }
  static void Value(PageViewSink* self, PageViewPage* page, const char* event, const char* value) {
    if (IWebPageSink* target = Target(self, page)) target->OnPageValue(event, value);
  }
  template <typename Fn>
  static constexpr PageViewOperation Op(Fn fn) {
    // Functions with different signatures share one table type, so each must be called through its
    // slot with exactly the parameters it was written with.
    return reinterpret_cast<PageViewOperation>(fn);
  }
  static constexpr int kOperationCount = 6;
  // The position in the table decides which report a function receives, so the order must not
  // change; the two null slots have no handler here.
  static inline const PageViewOperation kOperations[kOperationCount] = {
      Op(&DocComplete), Op(&ExternalCall), Op(&Notify), nullptr, nullptr, Op(&Value)};

  PageViewPage* m_pPage;
  SinkBridge m_bridge;
};

// A new page of the library, loading it on first use (a failed load is tried again next time).
IWebPage* CreateLibraryPage() {
  if (s_pFactory == nullptr) {
    // The library, once loaded, stays for the whole run.
    if (HMODULE library = LoadLibraryA(kPageViewLibrary)) {
      s_pFactory = reinterpret_cast<PageViewFactory>(GetProcAddress(library, kPageViewFactoryName));
    }
  }
  // Without the main window and the instance Create has nothing to attach the page to, so no page
  // is asked for.
  if (s_pFactory == nullptr || g_hMainWnd == nullptr || g_hInstance == nullptr) return nullptr;
  PageViewPage* raw = s_pFactory(kPageViewInterfaceName, 0);
  if (raw == nullptr) return nullptr;
  auto* page = new CLibraryPage(raw);
  // The wrapper already owns the raw page, so deleting it on failure also releases the library's
  // page.
  if (!page->Create()) {
    delete page;
    return nullptr;
  }
  return page;
}

}  // namespace

DWORD GetMoneyByType(int type) {
  return g_pSelfData != nullptr ? g_pSelfData->m_character.GetValueByType(type) : 0;
}

// ---- Pages ----------------------------------------------------------------------------------

CEmbedIE* CEmbedIE::GetInstance() {
  static CEmbedIE s_instance;
  return &s_instance;
}

int CEmbedIE::GetOpenPages() { return s_nOpenPages; }

// Answers null when the library or the page is unavailable, and only a page that was made is
// counted. Each one must go back through DestroyWeb, or the count stays up and the own cursor
// stays off.
IWebPage* CEmbedIE::CreateWeb(CControl* /*owner*/) {
  TRACE_SCOPE("CEmbedIE::CreateWeb");
  IWebPage* page = CreateLibraryPage();
  if (page == nullptr) return nullptr;
  ++s_nOpenPages;
  AdjustMouse();
  return page;
}

// Also clears the caller's pointer, so a second call with the same variable does nothing and the
// count drops once per page.
void CEmbedIE::DestroyWeb(IWebPage*& page) {
  TRACE_SCOPE("CEmbedIE::DestroyWeb");
  if (page == nullptr) return;
  --s_nOpenPages;
  AdjustMouse();
  delete page;
  page = nullptr;
}

void CEmbedIE::MoveWeb(IWebPage* page, const CControl* owner, const PageViewRect& rect) {
  TRACE_SCOPE("CEmbedIE::MoveWeb");
  if (page == nullptr || owner == nullptr) return;
  // The rectangle is relative to the owner: with the owner at 100, 50 and a rectangle at 10, 20
  // the page goes to 110, 70.
  PageViewRect placed{owner->m_nScreenX + rect.x, owner->m_nScreenY + rect.y, rect.width, rect.height};
  // In a window the page is placed from the frame's outer corner.
  if (g_pGraphic == nullptr || !g_pGraphic->IsFullScreen()) {
    placed.x += GetSystemMetrics(SM_CXFIXEDFRAME);
    // The title bar shifts only the vertical position, on top of the frame.
    placed.y += GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
  }
  page->Move(placed);
}

void CEmbedIE::AdjustMouse() {
  TRACE_SCOPE("CEmbedIE::AdjustMouse");
  if (g_pGraphic == nullptr) return;
  const CConfigData* settings = GetLiveConfig();
  // The own cursor needs all three: no open page, a loaded configuration and the setting switched
  // on.
  const bool own = s_nOpenPages <= 0 && settings != nullptr && settings->m_nSelfCursor != 0;
  g_pGraphic->SetOwnCursor(own);
}

// ---- The web log-in exchange -------------------------------------------------------------------

void CEmbedIE::StartWatches() {
  // The page must exist by now; SendGUIDRequest checks that before calling.
  m_pGuidPage->Watch("GUID", "guid");
  m_pGuidPage->Watch("VMALLOUTPUT", "balance");
  for (const char* event : kBoardEvents) m_pGuidPage->Watch(kWatchSource, event);
}

// Answers 1 when the request got under way and 0 when it came too soon, had no page or stream, or
// named an unknown kind. The time, kind and pending flag are stored before those later checks, so
// an attempt that fails there still holds back the next one.
int CEmbedIE::SendGUIDRequest(int kind) {
  TRACE_SCOPE("CEmbedIE::SendGUIDRequest");
  const DWORD now = GetTickCount();
  if (now - m_dwLastRequest <= kRequestInterval) {
    DebugPrintf("CEmbedIE::SendGUIDRequest 请求过快。\n");
    return 0;
  }
  m_dwLastRequest = now;
  m_wGuidTag = static_cast<WORD>(kind);
  m_nRequestPending = 1;
  // Lets SubmitBBSInfo send once more, since it works a single time per request.
  m_bBoardSubmitted = false;
  if (m_pGuidPage == nullptr) {
    m_pGuidPage = CreateWeb(nullptr);
  } else {
    // A page left from an earlier request is reused and hidden while it loads the new address.
    m_pGuidPage->Show(false);
  }
  if (m_pGuidPage == nullptr || g_pStream == nullptr) return 0;
  std::string address;
  switch (kind) {
    case kGuidMall:
      address = WebAddress(GameKey::VorelGuid, kMallGuidPage);
      break;
    case kGuidBoard:
      address = WebAddress(GameKey::VorelBBSGuid, kBoardGuidPage);
      break;
    case kGuidQuestionBar:
      address = WebAddress(GameKey::VorelQBarGuid, kBoardGuidPage);
      break;
    case kGuidCharge:
      // A charge request opens an outside browser and returns at once, without watches, receiver
      // or navigation on the embedded page.
      ShellExecuteA(nullptr, "open", "iexplore.exe", kExternalChargePage, nullptr, SW_SHOWNORMAL);
      return 1;
    default:
      return 0;
  }
  // Watches and receiver are in place before Navigate, so that nothing the page reports while
  // loading is missed.
  StartWatches();
  m_pGuidPage->SetEventSink(&CEmbedIESink::Instance());
  m_pGuidPage->Navigate(address.c_str());
  return m_pGuidPage->Show(false) ? 1 : 0;
}

void CEmbedIE::SetGUID(const char* text) {
  TRACE_SCOPE("CEmbedIE::SetGUID");
  m_strGuid = PageValue(text);
  // The flag is 1 when the page gave no guid, 2 for a charge request and 0 otherwise; without a
  // guid the server message carries null rather than empty text.
  const int flag = text == nullptr ? 1 : (m_wGuidTag == kGuidCharge ? 2 : 0);
  SendShoppingGUID(text != nullptr ? m_strGuid.c_str() : nullptr, m_wGuidTag, flag);
}

void CEmbedIE::SetToken(const char* token, DWORD userNumber, WORD userSubNumber, WORD tag) {
  TRACE_SCOPE("CEmbedIE::SetToken");
  // A tag other than the requested one is only logged; the tag that came with the token replaces
  // it and picks the window.
  if (tag != m_wGuidTag) DebugPrintf("CEmbedIE::SetToken :: wTag!=m_wGuidTag \n");
  m_wGuidTag = tag;
  m_strToken = token != nullptr ? token : "";
  m_dwUserNumber = userNumber;
  m_wUserSubNumber = userSubNumber;
  // The token is stored in any case, but no window opens when no request is pending, when only the
  // token was wanted or when the tag has no entry in kKindCommands.
  if (m_nRequestPending == 0 || m_nTokenOnly != 0 || tag >= std::size(kKindCommands)) return;
  // Comes last so that whatever the command opens finds the token and user numbers that
  // TokenAddress needs.
  if (g_pControl != nullptr) g_pControl->Msg(kKindCommands[tag], 1, 0);
}

void CEmbedIE::DestroyGUIDPage() {
  TRACE_SCOPE("CEmbedIE::DestroyGUIDPage");
  // The receiver is removed before the page goes, so reports made during its destruction are
  // dropped.
  if (m_pGuidPage != nullptr) m_pGuidPage->SetEventSink(nullptr);
  DestroyWeb(m_pGuidPage);
  // What the page reports no longer counts.
  m_nRequestPending = 0;
}

std::string CEmbedIE::TokenAddress(const char* settingKey, const char* builtIn, const char* extraQuery) const {
  TRACE_SCOPE("CEmbedIE::TokenAddress");
  const std::string base = WebAddress(settingKey, builtIn);
  char query[64];
  // Two unsigned numbers of up to ten digits and the fixed text take 32 characters, which fit the
  // buffer.
  std::snprintf(query, sizeof(query), "?id=%u_%u&token=", static_cast<unsigned>(m_dwUserNumber),
                static_cast<unsigned>(m_wUserSubNumber));
  // User 12345, sub-number 6 and token a+b give ?id=12345_6&token=a%2Bb. The extra query is
  // appended unencoded, so it must arrive ready for use and must not be null.
  return base + query + PercentEncode(m_strToken) + extraQuery;
}

void CEmbedIE::OnPageValue(const char* event, const char* value) {
  TRACE_SCOPE("CEmbedIE::OnPageValue");
  // Only the log-in page of a request in progress reports values.
  if (event == nullptr || m_nRequestPending == 0) return;
  const std::string text = PageValue(value);
  if (strcasecmp(event, "guid") == 0) {
    // Passes on the difference between a missing guid and an empty one, which SetGUID turns into
    // different flags.
    SetGUID(value != nullptr ? text.c_str() : nullptr);
    SetFocus(g_hMainWnd);
  } else if (strcasecmp(event, "balance") == 0) {
    DWORD balance = 0;
    // An unreadable or unchanged balance ends here, so the server hears only about changes. Before
    // the player's data exists GetMoneyByType answers 0, and the last test stops the write.
    if (!ParseBalance(text, balance) || balance == GetMoneyByType(2) || g_pSelfData == nullptr) return;
    g_pSelfData->m_character.SetValueByType(balance, 2);
    SendShoppingGUID(nullptr, kGuidMall, 1);
  } else if (strcasecmp(event, "VorelReturnID") == 0) {
    SetReturnID(LeadingInt(text));
  } else if (strcasecmp(event, "VorelReturnTitle") == 0) {
    SetReturnTitle(text.c_str());
  } else if (strcasecmp(event, "VorelSummary") == 0) {
    SetSummary(text.c_str());
  } else if (strcasecmp(event, "VorelServerID") == 0) {
    SetServerID(text.c_str());
  } else if (strcasecmp(event, "VorelAreaID") == 0) {
    SetAreaID(text.c_str());
  } else if (strcasecmp(event, "VorelTopicID") == 0) {
    const std::size_t at = text.find("TopicID=");
    // Skips the eight characters of "TopicID=" and reads the number behind them, so
    // "TopicID=42&p=1" gives 42.
    if (at != std::string::npos) SetTopicID(LeadingInt(std::string_view(text).substr(at + 8)));
  }
}

// ---- Message boards -----------------------------------------------------------------------------

void CEmbedIE::ClearBBSInfo() {
  // Clears the board request and what the page reported for it, but not the log-in state: token,
  // pending flag and submitted mark stay.
  TRACE_SCOPE("CEmbedIE::ClearBBSInfo");
  m_nBoardId = 0;
  m_nRequestTopic = 0;
  m_byFirstMode = 0;
  m_bySecondMode = 0;
  m_nReturnId = 0;
  m_strReturnTitle.clear();
  m_strSummary.clear();
  m_strServerId.clear();
  m_strAreaId.clear();
  m_nReportedTopic = 0;
}

void CEmbedIE::SetBBSInfo(std::int32_t board, std::int32_t topic, BYTE firstMode, BYTE secondMode) {
  m_nBoardId = board;
  m_nRequestTopic = topic;
  m_byFirstMode = firstMode;
  m_bySecondMode = secondMode;
}

bool CEmbedIE::IsOwnerSelf() const {
  const DWORD house = g_HomeDetailMgr.Property().houseId;
  // House 0 means no house and never matches, so a board number still at 0 is not taken for a
  // house's board.
  return house != 0 && static_cast<DWORD>(m_nBoardId) == house;
}

void CEmbedIE::SetReturnID(std::int32_t id) {
  // BoardValuesStore decides whether the value is kept. Title, summary and topic pass the same
  // gate, while the server and area ids are stored without it.
  if (BoardValuesStore()) m_nReturnId = id;
}

void CEmbedIE::SetReturnTitle(const char* text) {
  if (BoardValuesStore()) m_strReturnTitle = PageValue(text);
}

void CEmbedIE::SetSummary(const char* text) {
  if (BoardValuesStore()) m_strSummary = PageValue(text);
}

void CEmbedIE::SetTopicID(std::int32_t topic) {
  if (BoardValuesStore()) m_nReportedTopic = topic;
}

void CEmbedIE::SetServerID(const char* text) { m_strServerId = PageValue(text); }

void CEmbedIE::SetAreaID(const char* text) { m_strAreaId = PageValue(text); }

// The current house's own board: answers false when the summary asks for a post instead.
bool CEmbedIE::SubmitHouseBoard() {
  // Mode 0 sends the owner's name, while modes 1 and 2 send the reported title. With a first mode
  // of 0 the summary is not looked at and mode 0 is used.
  int mode = 0;
  std::string text = g_HomeDetailMgr.Property().owner;
  if (m_byFirstMode != 0) {
    if (strcasecmp(m_strSummary.c_str(), "Extract") == 0) {
      mode = 1;
      text = m_strReturnTitle;
    } else if (strcasecmp(m_strSummary.c_str(), "Del") == 0) {
      mode = 2;
      text = m_strReturnTitle;
    } else if (g_HomeDetailMgr.Property().board == 0) {  // the house's message board is not open
      return false;
    }
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_BBS_Reply(m_nBoardId, mode, m_nReturnId, text.c_str());
  return true;
}

void CEmbedIE::SubmitBBSInfo() {
  TRACE_SCOPE("CEmbedIE::SubmitBBSInfo");
  // Can run on every page notification: until both the return id and the summary are in, it leaves
  // the gathered values alone and waits for the next one.
  if (m_nRequestPending == 0 || m_bBoardSubmitted || m_nReturnId == 0 || m_strSummary.empty()) return;
  // A house board that was answered skips the post; any other board, or a house board that
  // SubmitHouseBoard turned down, goes on to it.
  if (!IsOwnerSelf() || !SubmitHouseBoard()) {
    // Without a topic from the page the return id stands in for it, so a return id of 7 posts
    // under topic 7.
    if (m_nReportedTopic == 0) m_nReportedTopic = m_nReturnId;
    if (!m_strReturnTitle.empty() && m_nReportedTopic != 0 && g_pGameControl != nullptr) {
      // A form feed separates the title from the body in the single text that is sent.
      const std::string post = m_strReturnTitle + '\x0C' + m_strSummary;
      g_pGameControl->SEND_BBS_Post(m_nBoardId, m_nReportedTopic, post.c_str());
    }
  }
  g_HomeDetailMgr.RequestOwnHouseUpdate(m_nBoardId);
  m_bBoardSubmitted = true;
  // The reported values are used up here so that they cannot slip into the next request; the
  // server and area ids are kept.
  m_nReturnId = 0;
  m_strReturnTitle.clear();
  m_strSummary.clear();
  m_nReportedTopic = 0;
}

void CEmbedIE::Reset() {
  // The page must go first: the assignment below overwrites the pointer, which would leak the page
  // and leave the open-page count too high.
  DestroyGUIDPage();
  *this = CEmbedIE();
}

// ---- The receiver ---------------------------------------------------------------------------------

CEmbedIESink& CEmbedIESink::Instance() {
  // Lives until the program ends, so the pointer kept by a page's bridge stays valid for as long
  // as the page does.
  static CEmbedIESink s_sink;
  return s_sink;
}

void CEmbedIESink::OnPageNotify() { CEmbedIE::GetInstance()->SubmitBBSInfo(); }

void CEmbedIESink::OnPageValue(const char* event, const char* value) {
  CEmbedIE::GetInstance()->OnPageValue(event, value);
}
