/*
 * Builds the bottom panel with its chat input and row of menu buttons, and turns clicks and root
 * commands into actions. OnCreate picks the layout that later placing and pass-through tests read,
 * so it has to run before Create moves the window. Msg is the entry for everything else: buttons
 * go through OnButton to the kMenu table, and Enter goes through SendTypedLine, which gathers the
 * player's state, plans the send and carries it out. Several commands let other windows insert
 * text, items or codes into the input.
 */
#include "hud/GamePanelWndQ.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/Process.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/FeedbackReport.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/Window.h"
#include "ui/richtext/PanelEdit.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CGamePanelWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CGamePanelWndQ, 1)

namespace {

// One set of positions for each supported panel width; LayoutFor chooses between them, and a
// change to the button row usually has to be made in both.
constexpr CGamePanelWndQ::Layout kNarrowPanelLayout{38, {388, 43}, {3, 43}, {26, 43, 358, 14}, 415, 38, 10, 411, 2};
constexpr CGamePanelWndQ::Layout kWidePanelLayout{45, {491, 50}, {3, 50}, {26, 50, 463, 14}, 520, 50, 0, 514, 1};

constexpr int kEmoticonButtonType = 342;
constexpr int kChatListButtonType = 343;
constexpr DWORD kEditBackColour = 0xC08E597A;
constexpr int kMenuClickSound = 4;
constexpr int kNormalCursor = 1;

// Root commands the panel sends.
constexpr int kCmdShowSkillWnd = 773;
constexpr int kCmdClubWnd = 806;
constexpr int kCmdGroupClubWnd = 809;
constexpr int kCmdEmoticonWnd = 812;
constexpr int kCmdMissionWnd = 821;
constexpr int kCmdTradeNameList = 828;
constexpr int kCmdChatNameList = 833;
constexpr int kCmdClubItemList = 3629;
constexpr int kCmdEquipWnd = 4394;
constexpr WPARAM kQuestHintWord = 100;

constexpr int kPetComposeSkill = 18;
constexpr int kExtraMsgStatus = 6;
// Guide steps that move the newbie aim of the button at kGuideButton; kCmdGuideStep ignores other
// values.
constexpr int kGuideSteps[] = {4, 16, 38};
constexpr int kGuideButton = 1;
constexpr int kQuestArrowStyle = 4;
constexpr char kQuestArrowText[] = "点击此处找到相应NPC开始任务吧！";
constexpr char kHouseSoonText[] = "小屋功能即将推出，敬请期待";

constexpr int kDigitWidth = 10;
constexpr int kLargeDigitWidth = 15;
constexpr int kDigits = 3101;
constexpr int kLargeDigits = 3111;

// What a menu button shows and does.
enum class MenuAction { kRootCommand, kPetSkill, kHouseNotice, kClub, kQuest };
// Command and word are used only by the actions that send to the root; the pet skill and house
// entries leave them 0. The guide values are copied to the button in OnCreate.
struct MenuEntry {
  const char* caption;
  const char* tip;
  MenuAction action;
  int command;
  WPARAM word;
  int guideAim;
  int guideMask;
  int texture;
};
// The position in this table is the button's index. kGuideButton, kHouseButton and kQuestButton
// refer to it by number, so moving an entry means changing them too.
constexpr MenuEntry kMenu[CGamePanelWndQ::kMenuButtons] = {
    {"人物", "人物F9（I）", MenuAction::kRootCommand, kCmdEquipWnd, 2, 8, 8, 6},
    {"包裹", "包裹F10（B）", MenuAction::kRootCommand, kCmdClassicPackWnd, 2, 4, 4, 7},
    {"合成", "合成（L）", MenuAction::kPetSkill, 0, 0, 23, 23, 8},
    {"小屋", "小屋（X）", MenuAction::kHouseNotice, 0, 0, 0, 47, 11},
    {"伙伴", "伙伴（Y）", MenuAction::kClub, kCmdClubWnd, 1, 0, 47, 9},
    {"组队", "组队（Z）", MenuAction::kRootCommand, kCmdGroupClubWnd, 1, 0, 47, 10},
    {"交易", "交易（T）", MenuAction::kRootCommand, kCmdTradeNameList, 1, 0, 47, 12},
    {"任务", "任务（Q）", MenuAction::kQuest, kCmdMissionWnd, 1, 0, 47, 13},
    {"技能", "技能（S）", MenuAction::kRootCommand, kCmdShowSkillWnd, 1, 0, 47, 14},
    {"设置", "系统功能F11", MenuAction::kRootCommand, kCmdSystemWnd, 1, 0, 0, 15},
};
constexpr int kHouseGuideAim = 3;
// An index into kMenu; it equals kHouseGuideAim only by value, the two are used for different
// things.
constexpr int kHouseButton = 3;

// Null when the client data is missing, so callers must test it before building text.
const char* ChannelPrefix(int channel) {
  return g_pClientData != nullptr ? g_pClientData->m_talkMgr.GetChannelPrefix(channel) : nullptr;
}

// The short code of 2053 travels in the word itself: up to three characters.
std::string ShortCode(WPARAM word) {
  char bytes[sizeof word + 1] = {};
  std::memcpy(bytes, &word, sizeof word);
  // Cuts the text after three bytes even if the word has more. On little-endian Windows the word
  // 0x25FF becomes the bytes FF 25 and then a zero, a code of two characters.
  bytes[3] = '\0';
  return bytes;
}

}  // namespace

CGamePanelWndQ::CGamePanelWndQ() { m_bCloseOnEscape = 0; }

CGamePanelWndQ::~CGamePanelWndQ() {
  TRACE_SCOPE("CGamePanelWndQ::~CGamePanelWndQ");
  // The chat hook is called only for a player with this status, and only if one has been
  // installed.
  if (!OwnStatusOn(kExtraMsgStatus)) return;
  if (const StandAloneChatHooks& hooks = GetStandAloneChatHooks(); hooks.post) hooks.post(0, 0);
}

const CGamePanelWndQ::Layout& CGamePanelWndQ::LayoutFor(int screenWidth) {
  // Only an exact match gets the narrow layout; every other width, smaller ones included, gets the
  // wide one.
  return screenWidth == kNarrowScreenWidth ? kNarrowPanelLayout : kWidePanelLayout;
}

bool CGamePanelWndQ::Create(CControl* parent, int page) {
  TRACE_SCOPE("CGamePanelWndQ::Create");
  // The skin has to be chosen before the base creates the window with it.
  SetSkinBase(LayoutFor(tk::ScreenWidth()).skin);
  const bool created = CCtrlWindowS::Create(parent, page);
  // Without a skin frame the window is left where it is. Otherwise its bottom edge meets the
  // bottom of the screen: with a height of 30, a row offset of 38 and a screen of 768 the top is
  // at 700, and OnCreate has made the window 68 high.
  if (created && m_pSkin[0] != nullptr && m_pSkin[0]->GetFrameCount() > 0)
    MoveScreen(0, tk::ScreenHeight() - m_pLayout->rowOffset - m_nPanelHeight);
  return created;
}

void CGamePanelWndQ::OnCreate() {
  TRACE_SCOPE("CGamePanelWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // Remembers the height before ReSize below adds the row offset; reading it later would count the
  // offset twice.
  m_nPanelHeight = m_nHeight;
  m_pLayout = &LayoutFor(tk::ScreenWidth());
  const Layout& layout = *m_pLayout;

  m_pEdit = new CPanelEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, kStyleColorBack, layout.edit.left, layout.edit.top, layout.edit.right,
                  layout.edit.bottom);
  m_pEdit->SetMaxLen(kMaxChatChars);
  m_pEdit->SetBack(kEditBackColour, nullptr);
  // The input starts inactive, and FocusEdit gives it the focus when the player wants to type.
  m_pEdit->Deactivate();
  m_pEmoticonButton = CCtrlButtonS::AddTo(this, layout.emoticonButton.x, layout.emoticonButton.y, kEmoticonButtonType);
  m_pChatListButton = CCtrlButtonS::AddTo(this, layout.chatListButton.x, layout.chatListButton.y, kChatListButtonType);

  for (int i = 0; i < kMenuButtons; ++i) {
    const MenuEntry& entry = kMenu[i];
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->SetClickSound(kMenuClickSound);
    button->Create(this, layout.firstButtonX + i * layout.buttonStep, 0, entry.texture + layout.textureAdd, 1);
    button->SetText(entry.caption);
    button->SetTips(entry.tip);
    // The house button stores its aim in a field of its own; the other buttons use the newbie aim.
    if (i == kHouseButton)
      button->m_nHomeGuideAim = kHouseGuideAim;
    else
      button->m_nNewbieAim = entry.guideAim;
    button->m_nNewbieUnlock = entry.guideMask;
    m_menuButtons[static_cast<std::size_t>(i)] = button;
  }

  ReSize(m_nWidth, m_nPanelHeight + layout.rowOffset);
  m_pEmoticonButton->SetTips("IQ表情库");
  m_pChatListButton->SetTips("聊天名单");

  // Sent only after the input and the buttons exist, so that messages arriving in answer find them
  // in place.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Game_Connect();
  RootWndMsg(kCmdAccelBarWnd, 1, CtrlParam(this));
  if (OwnStatusOn(kExtraMsgStatus)) {
    char value[16] = {};
    // The setting defaults to "yes", which sends 2. The comparison is exact, so any other text,
    // even "Yes", sends 1.
    GetConfigString(ConfigKey::ExtraStandAlone, value, sizeof value, "yes");
    RootWndMsg(kCmdExtraMsg, std::strcmp(value, "yes") == 0 ? 2 : 1, 0);
  }
}

bool CGamePanelWndQ::IsEditFocus() const { return m_pEdit != nullptr && m_pEdit->m_bFocused != 0; }

// Inserts into the line and keeps what is already typed, despite the name; kCmdReplaceText is the
// way to replace it.
void CGamePanelWndQ::SetEditText(const char* text) {
  TRACE_SCOPE("CGamePanelWndQ::SetEditText");
  if (m_pEdit == nullptr || text == nullptr) return;
  m_pEdit->InsertStr(text);
  m_pEdit->SetFocus();
}

bool CGamePanelWndQ::IsMouseOnChatListButton() const {
  if (m_pChatListButton == nullptr || m_pRootWnd == nullptr) return false;
  const CControl& b = *m_pChatListButton;
  const int x = m_pRootWnd->m_nPointerX;
  const int y = m_pRootWnd->m_nPointerY;
  // The border pixels do not count: a button at 3 with a width of 20 is hit from 4 to 22.
  return x > b.m_nScreenX && x < b.m_nScreenX + b.m_nWidth && y > b.m_nScreenY && y < b.m_nScreenY + b.m_nHeight;
}

void CGamePanelWndQ::CallHome() { g_MsgBoxMgr.PopSimpleAlert(kHouseSoonText, 0, 0, nullptr, false); }

void CGamePanelWndQ::FocusEdit() {
  if (m_pEdit != nullptr) m_pEdit->SetFocus();
}

// Claims the page and up/down keys without acting on them and reports other keys as unhandled.
// Only the low 16 bits of the word hold the key.
bool CGamePanelWndQ::OnKeyDown(int, WPARAM first) {
  const WPARAM key = first & 0xFFFF;
  return key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
}

bool CGamePanelWndQ::OnMouseMove(int x, int y) {
  // Set before the base call, so a cursor shape chosen during that call stands.
  g_nCursorShape = kNormalCursor;
  return CCtrlWindowS::OnMouseMove(x, y);
}

// The empty corner above the input row and left of the menu buttons, where the panel draws
// nothing, lets the pointer through to the world: presses, hovering and the right button.
bool CGamePanelWndQ::InPassThrough(int x, int y) const {
  // Before OnCreate there is no layout, and nothing passes through.
  return m_pLayout != nullptr && x < m_pLayout->passThroughWidth && y < m_pLayout->rowOffset;
}

bool CGamePanelWndQ::IsInMask(int x, int y) { return !InPassThrough(x, y) && CCtrlWindowS::IsInMask(x, y); }

bool CGamePanelWndQ::OnLeftButtonDown(int x, int y) {
  // Leaves before the base sees the press and reports it as unhandled; the release below has to
  // use the same test, or the two would disagree.
  if (InPassThrough(x, y)) return false;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CGamePanelWndQ::OnLeftButtonUp(int x, int y) {
  if (InPassThrough(x, y)) return false;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

// Cases that return true end here; those that break have only noted something for the panel and
// still go to the base class.
bool CGamePanelWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGamePanelWndQ::Msg");
  switch (code) {
    case kNtClicked:
      return OnButton(ParamCtrl(second));
    case kNtEditEnter:
      return SendTypedLine();
    case kCmdFocusEdit:
      FocusEdit();
      return true;
    case kCmdSetChannel:
      m_nChannel = static_cast<int>(first);
      return true;
    case kCmdInsertShortCode:
      if (m_pEdit != nullptr) {
        FocusEdit();
        m_pEdit->InsertCode(ShortCode(first).c_str());
      }
      return true;
    case kCmdIconMode:
      if (m_pEdit != nullptr) m_pEdit->SetIconMode(first != 0);
      return true;
    case kCmdPrivateLine:
      StartPrivateLine(first == 1);
      return true;
    case kCmdLightButton:
      // The remainder keeps the index within the array, so with ten buttons the word 13 lights
      // button 3. OnButton puts the light out on the next click.
      if (CCtrlButtonS* button = m_menuButtons[first % kMenuButtons]) button->m_bAlwaysHighlight = 1;
      break;
    case kCmdReplaceText:
      // The second parameter is a pointer sent as a number, so 0 means no text and the line is
      // left alone.
      if (m_pEdit != nullptr && second != 0) m_pEdit->SetText(reinterpret_cast<const char*>(second));
      return true;
    case kCmdInsertCode:
      if (m_pEdit != nullptr && second != 0) m_pEdit->InsertCode(reinterpret_cast<const char*>(second));
      return true;
    case kCmdPushItem:
      if (m_pEdit != nullptr) {
        m_pEdit->PushItem(reinterpret_cast<const CGoodRecord*>(second), static_cast<int>(first));
        FocusEdit();
      }
      return true;
    case kCmdQuestHint:
      m_bQuestHint = 1;
      break;
    case kCmdGuideStep:
      if (std::ranges::find(kGuideSteps, static_cast<int>(first)) != std::end(kGuideSteps) &&
          m_menuButtons[kGuideButton] != nullptr)
        m_menuButtons[kGuideButton]->m_nNewbieAim = static_cast<int>(first);
      break;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

bool CGamePanelWndQ::OnButton(CControl* button) {
  TRACE_SCOPE("CGamePanelWndQ::OnButton");
  // Null is refused before the search, where it could match a menu slot that has not been filled.
  if (button == nullptr || m_pParent == nullptr) return false;
  const auto menu = std::ranges::find(m_menuButtons, button);
  if (menu != m_menuButtons.end()) {
    (*menu)->m_bAlwaysHighlight = 0;
    (*menu)->m_bFlashing = 0;
    // The distance from the start of the array is also the entry's index in kMenu.
    ClickMenuButton(static_cast<int>(menu - m_menuButtons.begin()));
  } else if (button == m_pEmoticonButton) {
    RootWndMsg(kCmdEmoticonWnd, 1, CtrlParam(this));
  } else if (button == m_pChatListButton) {
    RootWndMsg(kCmdChatNameList, 1, 0);
  }
  return true;
}

void CGamePanelWndQ::ClickMenuButton(int index) {
  TRACE_SCOPE("CGamePanelWndQ::ClickMenuButton");
  const MenuEntry& entry = kMenu[index];
  switch (entry.action) {
    case MenuAction::kRootCommand:
      RootWndMsg(entry.command, entry.word, 0);
      break;
    case MenuAction::kPetSkill:
      if (g_pSelfData != nullptr) g_pSelfData->m_helper.UsePetSkill(kPetComposeSkill);
      break;
    case MenuAction::kHouseNotice:
      CallHome();
      break;
    case MenuAction::kClub:
      RootWndMsg(entry.command, entry.word, 0);
      // The club button sends two commands: the window's own first, then the one for the item
      // list.
      RootWndMsg(kCmdClubItemList, 2, 0);
      break;
    case MenuAction::kQuest:
      // While the hint is on, the mission window is opened with 100 instead of its usual word.
      // Clearing the flag afterwards removes the arrow and makes the next click an ordinary one.
      RootWndMsg(entry.command, m_bQuestHint != 0 ? kQuestHintWord : entry.word, 0);
      m_bQuestHint = 0;
      break;
  }
}

// Fills in what is available. Without client data or player data the matching fields keep their
// defaults, so the planner must accept a partly filled context.
ChatSendContext CGamePanelWndQ::MakeSendContext() const {
  ChatSendContext context;
  context.channel = m_nChannel;
  if (g_pClientData != nullptr) {
    context.talk = &g_pClientData->m_talkMgr;
    CEmoteMgr* emotes = &g_pClientData->m_emoteMgr;
    // The function holds a pointer into the client data, so the context must not outlive it.
    context.parseSentence = [emotes](const char* text) { return emotes->ParseSentence(text); };
  }
  if (g_pSelfData == nullptr) return context;
  const CNameHistory& whispers = g_pSelfData->m_nameHistories[1];
  // Takes the last entry of the list; an empty list gives -1 and leaves the partner unset.
  if (const int last = whispers.GetCount() - 1; last >= 0) {
    context.partnerName = whispers.GetName(last);
    const std::uint64_t uin = whispers.GetUIN(last);
    // Splits the 64-bit number with the low half first: 0x100000002 gives 2 and then 1.
    context.messengerIds[0] = static_cast<DWORD>(uin);
    context.messengerIds[1] = static_cast<DWORD>(uin >> 32);
  }
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  // Reads a raw byte at offset 7 of the record, so a change to the record's leading fields changes
  // what is sent.
  context.characterByte7 = reinterpret_cast<const BYTE*>(&record)[7];
  context.level = record.level;
  context.money = record.money;
  context.advertAllowed = OwnStatusOn(kAdvertStatus);
  context.emoteSentences = OwnStatusOn(kEmoteSentenceStatus);
  return context;
}

bool CGamePanelWndQ::SendTypedLine() {
  TRACE_SCOPE("CGamePanelWndQ::SendTypedLine");
  // Sends 0 where the chat list button sends 1, and does so even if nothing is sent afterwards.
  RootWndMsg(kCmdChatNameList, 0, 0);
  if (m_pEdit == nullptr) return false;
  int length = 0;
  const std::string tagged = m_pEdit->TranslateToTaggedText(&length, false);
  // The planner gets both forms of the line: the tagged one, which carries the codes, and the text
  // as the input holds it.
  const ChatSendAction action = PlanChatSend(tagged, m_pEdit->GetText(), MakeSendContext());
  // With nothing to send the typed line stays in the input; otherwise it is cleared after the
  // action has been carried out.
  if (action.kind == ChatSendKind::kNothing) return true;
  CarryOutChatSend(action);
  m_pEdit->ClearText();
  return true;
}

// Rewrites the line as prefix, private name, blank and body, and keeps the message already typed.
// With P as the private prefix, "Pann hello" keeps "hello", and "Pann" without a blank keeps
// nothing.
void CGamePanelWndQ::StartPrivateLine(bool messenger) {
  TRACE_SCOPE("CGamePanelWndQ::StartPrivateLine");
  const char* privatePrefix = ChannelPrefix(kPrivateChannel);
  if (privatePrefix != nullptr && m_pEdit != nullptr) {
    const std::string plain = m_pEdit->GetText();
    const std::size_t blank = plain.find(' ');
    const char* messengerPrefix = ChannelPrefix(kMessengerChannel);
    std::string body = plain;
    if (plain.starts_with(privatePrefix) || (messengerPrefix != nullptr && plain.starts_with(messengerPrefix)))
      body = blank == std::string::npos ? std::string() : plain.substr(blank + 1);
    else if (m_nChannel == kPrivateChannel && blank != std::string::npos)
      body = plain.substr(blank + 1);
    // Falls back to the private prefix if the messenger one is missing. The client data used below
    // must exist, since privatePrefix came from it.
    const char* prefix = messenger && messengerPrefix != nullptr ? messengerPrefix : privatePrefix;
    const std::string line = std::string(prefix) + g_pClientData->m_talkMgr.GetPrivateName() + " " + body;
    m_pEdit->SetText(line.c_str());
  }
  // Focuses the input through Msg even when no prefix was found and the line stayed as it was.
  Msg(kCmdFocusEdit, 0, 0);
}

void CGamePanelWndQ::Draw() {
  TRACE_SCOPE("CGamePanelWndQ::Draw");
  CCtrlWindowS::Draw();
  CCtrlButtonS* quest = m_menuButtons[kQuestButton];
  // The arrow is drawn after the base has drawn the panel, so it lies on top, and only until the
  // quest button is clicked.
  if (m_bQuestHint == 0 || quest == nullptr || !IsVisible()) return;
  DrawArrowTips(kQuestArrowText, kQuestArrowStyle, quest->m_nScreenX + 8,
                quest->m_nScreenY + quest->m_nHeight - 14);
}

void CGamePanelWndQ::DrawValue(int x, int y, int value, bool large) {
  TRACE_SCOPE("CGamePanelWndQ::DrawValue");
  // Picture set and digit width are chosen by the same flag; mixing them would space the digits
  // wrongly.
  tk::DrawDigits(x, y, value, large ? kLargeDigits : kDigits, large ? kLargeDigitWidth : kDigitWidth);
}
