/*
 * Shows the windows in which a player writes, reads or browses a message board, all of them
 * working on the current board kept by CEmbedIE. A post goes from the two edits through the checks
 * in OnOk to the server as one string. The web window builds its address with HomePage, opens the
 * page in OnCreate and destroys it in its destructor. UpdateWnd is static and finds the window
 * through s_pInstance, so that pointer and the page must be set before it can place anything.
 */
#include "social/MessageBoardWnd.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/Colours.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "housing/HomeDetailMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "render/Packages.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "trade/EmbedIE.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CMessageBoard, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMessageBoard, 0)
IMPLEMENT_TAGCLASS(CMessageBoardExplainWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMessageBoardExplainWnd, 0)
IMPLEMENT_TAGCLASS(CIEBBSWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CIEBBSWnd, 0)

namespace {

constexpr char kEmptyAlert[] = "请至少输入一个字符！";
constexpr char kExplanation[] =
    "    爱要大声说出来。你可以在这个面板里写下你的心情，表达你的爱意。可以让全世界的人都知道你有多么爱TA。\r\n"
    "    该公告板可以在游戏商城内买到。使用该道具后，将保留至购买日的零点。每日零点的时候，晴岚国度的保洁员阿姨都会将这些板板带走的。如果公告板没有了，你的寄语也会消失的。\r\n"
    "    不过阿姨们喜欢吃“红豆糕”如果你有“红豆糕”给她们，她们会给你保留的。每次打扫卫生的时候，她们会看牌子下面有没有“红豆糕”的。如果有的话，她们就不会收走你的牌子了。\r\n"
    "    “红豆糕”可以在游戏商城里买到的。";
constexpr char kTokenPage[] = "http://bbs.vorel.example/authtoken.ashx";
constexpr int kNumberId = 1234;
constexpr std::size_t kShortestBase = 5;

constexpr int kToggleStyle = 146;
constexpr char kCloseTip[] = "点击此处关闭留言，可进行其它操作";
constexpr DWORD kTipBelow = 2;

// Set in CIEBBSWnd::OnCreate and not in the constructor, so a window that is constructed but not
// created is not found here.
CIEBBSWnd* s_pInstance = nullptr;
int s_nOpenings = 0;

void Centre(CControl& window, int width, int height) {
  window.ReSize(width, height);
  window.Move((tk::ScreenWidth() - width) / 2, (tk::ScreenHeight() - height) / 2);
}

// A multi-line edit; an editable one shows its text as a hint that goes when it takes the focus.
CCtrlMultiEdit* AddMultiEdit(CCtrlWindowS& window, const RECT& place, int maxBytes, int columns, int lines, bool editable,
                             const char* text) {
  auto* edit = new CCtrlMultiEdit(maxBytes, columns, lines, editable);
  window.AddControl(edit, -1);
  edit->Create(&window, 0, place.left, place.top, place.right - place.left, place.bottom - place.top);
  // A hint does not count as input in TextOf, while text set on a read-only edit is real content.
  if (editable) {
    edit->SetInitText(text);
  } else {
    edit->SetText(text);
  }
  return edit;
}

// What the player wrote: a prompt the player never replaced is no text.
std::string TextOf(const CCtrlMultiEdit* edit) {
  const char* text = edit != nullptr && !edit->ShowsInitText() ? edit->GetText() : nullptr;
  // A missing edit, an untouched hint and an empty edit all give an empty string, which OnOk
  // refuses.
  return text != nullptr ? text : "";
}

std::string PercentEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // The unsigned value is needed twice: isalnum is undefined for a negative char, and a negative
    // byte would index outside kHex. A space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

bool IsWebAddress(const std::string& text) {
  // The prefix must be in lower case and at the very start; any other text makes HomePage fall
  // back to the built-in page.
  return text.size() > kShortestBase && (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0);
}

}  // namespace

bool g_bWebBoardOpen = false;

bool IsHouseBoard(std::int32_t board) {
  // Board 0 is ruled out first, or it would match a property whose houseId is 0.
  return board != 0 && static_cast<DWORD>(board) == g_HomeDetailMgr.Property().houseId;
}

// ---- CMessageBoard ----

void CMessageBoard::OnCreate() {
  TRACE_SCOPE("CMessageBoard::OnCreate");
  CCtrlWindowS::OnCreate();
  Centre(*this, 380, 210);
  // The flag is read once for the edits. On a read-only board the prompts are set as plain text
  // and stay until SetTitleText and SetContentText replace them.
  const bool writable = CEmbedIE::GetInstance()->GetBoardWritable() != 0;
  m_pOk = CCtrlButtonS::AddTo(this, 104, 170, 4);
  m_pCancel = CCtrlButtonS::AddTo(this, 204, 170, 5);
  m_pTitle = AddMultiEdit(*this, RECT{20, 9, 370, 29}, kTitleBytes, kTitleBytes, 1, writable, "请输入标题");
  m_pMessage = AddMultiEdit(*this, RECT{20, 40, 370, 80}, kMessageBytes, kMessageBytes, 3, writable, "请说出您想要说的话");
}

void CMessageBoard::SetTitleText(const char* text) {
  // The edit exists only after OnCreate, so an earlier call has no effect. A title of exactly 40
  // bytes is still taken; a longer one leaves the old text in place.
  if (m_pTitle != nullptr && text != nullptr && std::strlen(text) <= kTitleBytes) m_pTitle->SetText(text);
}

void CMessageBoard::SetContentText(const char* text) {
  if (m_pMessage != nullptr && text != nullptr && std::strlen(text) <= kMessageBytes) m_pMessage->SetText(text);
}

bool CMessageBoard::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMessageBoard::Msg");
  if (HandleOkCancel(code, second, m_pOk, m_pCancel, kCommand, [this] { OnOk(); })) return true;
  return CCtrlWindowS::Msg(code, first, second);
}

void CMessageBoard::OnOk() {
  TRACE_SCOPE("CMessageBoard::OnOk");
  const CEmbedIE& board = *CEmbedIE::GetInstance();
  // On a read-only board OK merely closes the window, and nothing is posted.
  if (board.GetBoardWritable() == 0) {
    RootWndMsg(kCommand, 0, 0);
    return;
  }
  // The owner may write again on a board that has a topic: the player is told, and the post
  // goes with the topic it replaces.
  if (board.GetBoardTopic() != 0) PopAlert("这个留言板已经被使用了！");
  const std::string title = TextOf(m_pTitle);
  const std::string message = TextOf(m_pMessage);
  // Each refusal returns before the close command, so the window stays open with the player's
  // text.
  if (title.empty()) return PopAlert(kEmptyAlert);
  // The limits count bytes: 40 bytes are the 20 characters named in the alert when each takes two,
  // and 44 are the 22 allowed for the message.
  if (title.size() > kTitleBytes) return PopAlert("您输入的标题过长，留言不能超过20个中文字。");
  if (message.empty()) return PopAlert(kEmptyAlert);
  if (message.size() > kMessageBytes) return PopAlert("您输入的留言过长，留言不能超过22个中文字。");
  // A form feed parts title from message, so the longest post is 40 + 1 + 44 = 85 bytes.
  const std::string post = title + '\x0C' + message;
  if (g_pGameControl != nullptr) g_pGameControl->SEND_BBS_Post(board.GetBoardId(), board.GetBoardTopic(), post.c_str());
  RootWndMsg(kCommand, 0, 0);
}

void CMessageBoard::OnDraw() { DrawTextureByNum(0, 0, 444, kInterfacePackage, kWhite); }

// ---- CMessageBoardExplainWnd ----

void CMessageBoardExplainWnd::OnCreate() {
  TRACE_SCOPE("CMessageBoardExplainWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  Centre(*this, 404, 428);
  m_pOk = CCtrlButtonS::AddTo(this, 164, 368, 4);
  AddMultiEdit(*this, RECT{40, 64, 360, 364}, 2048, 54, 24, false, kExplanation);
}

bool CMessageBoardExplainWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (code == kNtClicked && m_pOk != nullptr && ParamCtrl(second) == m_pOk) {
    RootWndMsg(kCommand, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CMessageBoardExplainWnd::OnDraw() { DrawTextureByNum(0, 0, kBackground, kInterfacePackage, kWhite); }

void CMessageBoardExplainWnd::Draw() {
  // The cake count at (64, 308) lies inside the explanation's edit, which spans 40 to 360 by 64 to
  // 364, so it is written after the base class has drawn.
  CCtrlWindowS::Draw();
  char text[64];
  std::snprintf(text, sizeof text, "目前该公告板下有“%d”个红豆糕。", CEmbedIE::GetInstance()->GetBoardCakes());
  DrawWndText(*this, 64, 308, text, kWhite);
}

// ---- CIEBBSWnd ----

CIEBBSWnd* CIEBBSWnd::GetInstance() { return s_pInstance; }
int CIEBBSWnd::GetOpenings() { return s_nOpenings; }

std::string CIEBBSWnd::HomePage(const std::string& base, std::int32_t topic, const std::string& token, bool house) {
  // The query is appended with its own question mark, so the base must not already carry one.
  // Topic 7 with token "a b" on a house board gives
  // "?TopicID=7&token=a%20b&numid=1234&topictype=2". The token stays out of the fixed buffers, so
  // its length is not limited by them.
  const std::string address = IsWebAddress(base) ? base : kTokenPage;
  char query[96];
  std::snprintf(query, sizeof query, "?TopicID=%d&token=", topic);
  char tail[48];
  std::snprintf(tail, sizeof tail, "&numid=%d&topictype=%d", kNumberId, house ? 2 : 1);
  return address + query + PercentEncoded(token) + tail;
}

void CIEBBSWnd::OnCreate() {
  TRACE_SCOPE("CIEBBSWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  const CEmbedIE& board = *CEmbedIE::GetInstance();
  m_bHouseBoard = IsHouseBoard(board.GetBoardId());
  int height = kHeight;
  // Only a house board that the player cannot write on gets the switch, and the window grows from
  // 494 to 526 to hold it.
  if (m_bHouseBoard && board.GetBoardWritable() == 0) {
    // A check box of two states: pressed while the board does not open on entry.
    m_pToggle = new CCtrlButtonS;
    AddControl(m_pToggle, -1);
    m_pToggle->Create(this, 316, 506, kToggleStyle, 2);
    // The switch is the reverse of the setting: AutoOpenBBS 0 shows it pressed, and 1, also the
    // default, shows it released. Msg turns it round again when storing.
    m_pToggle->SetState(GetConfigInt(ConfigKey::AutoOpenBBS, 1) == 0 ? 1 : 0);
    height += kToggleHeight;
  }
  // Counts created windows for the whole run; Draw gives the closing hint only while it is 1.
  ++s_nOpenings;
  ReSize(kWidth, height);
  SetCloseButton(kCloseX, 0, 577);
  s_pInstance = this;
  m_pPage = CEmbedIE::CreateWeb(this);
  if (m_pPage != nullptr) {
    char base[256] = {};
    GetGameConfigString(GameKey::VorelBBS, base, sizeof base, "");
    m_pPage->Navigate(HomePage(base, board.GetBoardTopic(), board.GetToken(), m_bHouseBoard).c_str());
  }
  MoveScreen(0, tk::ScreenWidth() == 800 ? 16 : 64);
  // Comes after the move and after the page is made, because the page is placed by the window's
  // position at this moment.
  UpdateWnd();
  SetFocus();
}

CIEBBSWnd::CIEBBSWnd() { g_bWebBoardOpen = true; }

CIEBBSWnd::~CIEBBSWnd() {
  CEmbedIE::DestroyWeb(m_pPage);
  // If a newer window has taken over the pointer, an older one going away must not clear it.
  if (s_pInstance == this) s_pInstance = nullptr;
  g_bWebBoardOpen = false;
}

void CIEBBSWnd::UpdateWnd() {
  if (s_pInstance == nullptr || s_pInstance->m_pPage == nullptr) return;
  // The page starts 16 pixels down, the height of the close box, which would otherwise lie beneath
  // it.
  CEmbedIE::MoveWeb(s_pInstance->m_pPage, s_pInstance, PageRectFromEdges(0, 16, kWidth, 16 + kHeight));
}

bool CIEBBSWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CIEBBSWnd::Msg");
  if (code == kNtClicked && m_pToggle != nullptr && ParamCtrl(second) == m_pToggle) {
    // A released switch stores 1, so the board opens on entry; a pressed one stores 0.
    SetConfigInt(ConfigKey::AutoOpenBBS, m_pToggle->GetState() == 0 ? 1 : 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CIEBBSWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

void CIEBBSWnd::Draw() {
  // Drawn before the base class so that the switch appears on top of this picture.
  if (m_pToggle != nullptr) DrawTextureByNum(1, 504, 7387, kInterfacePackage, kWhite);
  CCtrlWindowS::Draw();
  // The first opening of the run points at the close box.
  if (s_nOpenings == 1) DrawArrowTips(kCloseTip, kTipBelow, m_nScreenX + kCloseX + kCloseSide / 2, m_nScreenY + kCloseSide);
}
