// What the rich-text engine asks of the rest of the client: the chat manager's speaker names and
// channel marks, the messenger's statuses and menus, the own character, the frame messages of
// the main window, the help service, and the renderer that measures and draws pictures and text.
// The owners of those services fill the hooks when they are created; a hook that is not set
// answers "nothing there" (no speaker, no mark, no menu), so documents can be built, laid out and
// hit-tested on their own in tools and tests. The hooks a click or a sent line acts through are
// `Hook`s: while unset they name themselves once in the debugger output (core/Hook.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "core/Hook.h"
#include "platform/Types.h"

class CGoodRecord;
class IRichTextViewer;

// The chat line that is being added: what the chat manager stored about it before it pushes it.
struct RichChatLineInfo {
  DWORD status = 0;      // messenger status of the speaker
  int relay = 0;         // the line came through the messenger relay
  bool noStatusMark = false;
};

struct RichTextHooks {
  // Chat manager.
  std::function<std::string(const char* text, int kind)> parseTalkName;  // empty: no speaker
  std::function<int(int kind)> getChannelMark;                            // picture of package 3
  std::function<bool(const std::string& name)> setPrivateName;
  std::function<RichChatLineInfo()> currentLine;
  std::function<DWORD()> chatOptions;  // bit 0: time stamps on private lines
  // Main window: message 2055 (whisper command) and frame message 906 (item properties).
  std::function<void(int flag)> startWhisper;
  std::function<void(const CGoodRecord& record)> showItemProperties;
  // Root window pointer shape; unset while there is no root window.
  std::function<void(int kind, int owner)> setCursorKind;
  // Messenger and lovers.
  std::function<void(int first, int second)> setClickedNameValues;
  // Set by the messenger bridge with its context menu for a name (CKeboVorel::ContextMenu).
  Hook<void(const std::string& name, int first, int second, int flag, IRichTextViewer* viewer)> messengerContextMenu{
      "messengerContextMenu"};
  std::function<bool(const std::string& name)> findLover;
  std::function<bool(const std::string& name, int first, int second)> findMessengerMember;
  // Own character and its status menu.
  std::function<DWORD(DWORD status, const std::string& name, int relay)> translateStatus;
  std::function<int(DWORD status)> getStatusMarkPicture;
  std::function<bool(int bit)> isStatusOn;
  // Set by the world subsystem's own-character helper (CSelfHelper::NameStatusMenu); true when
  // the menu took the click.
  Hook<bool(int menuKind, const std::string& name, int first, int second, DWORD status, IRichTextViewer* viewer)>
      nameStatusMenu{"nameStatusMenu"};
  // Set by the movement subsystem together with AutoFindNpcMOnster, which needs the route
  // finder: walks the own character to the named NPC or monster.
  Hook<void(const std::string& name)> walkToNpc{"walkToNpc"};
  // Set by the trade subsystem's linked sale with CGameControl::SendSaleLink: the sale-link
  // request body (one TLV record).
  Hook<void(const std::string& body)> sendSaleLink{"sendSaleLink"};
  // Chat input: alerts, the chat channel the player writes in and the last whisper partner,
  // the records of an item package (the first and how many follow it), and copying the
  // selection of the first chat pane that has one (false when none has).
  std::function<void(const char* text)> alert;
  std::function<int()> currentChatChannel;
  std::function<std::string()> lastPrivatePartner;
  // Set by the items subsystem's pack table: the records an item link is taken from.
  Hook<std::pair<const CGoodRecord*, int>(int packKind)> packRecords{"packRecords"};
  std::function<bool()> copyChatPaneSelection;
  // Help service: both set by the help-service client (CRssAdapter); without it the service
  // counts as absent.
  std::function<bool()> helpServiceAvailable;
  Hook<void(const std::string& question, const std::string& userLogIdx)> sendHelpQuestion{"sendHelpQuestion"};
};

// The one set of hooks of the process.
RichTextHooks& RichServices();

// The player's own character name, or an empty text without a game-data object.
std::string RichOwnCharName();
// ARGB colour of a palette index of the game-data object (the start-up palette without one).
DWORD RichPalette(BYTE index);

// A picture as the renderer reports it: its size and drawing offset.
struct RichPicture {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
};

// The drawing side of the renderer and the font cache, as the rich text uses it. Coordinates
// are screen pixels; rectangles are inclusive.
class IRichTextRenderer {
 public:
  // Loads a picture into a temporary texture and reports its size; false when it cannot be
  // loaded.
  virtual bool MeasurePicture(int package, int number, RichPicture& picture) = 0;
  // The picture when the texture manager holds it already; false while it is still loading.
  virtual bool GetLoadedPicture(int package, int number, RichPicture& picture) = 0;
  // Draws a picture at its drawing offset; with a source rectangle only that part at scale 1.
  virtual void DrawPicture(int package, int number, int x, int y, const RECT* source) = 0;
  virtual void DrawText(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD back,
                        BYTE outline) = 0;
  virtual void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font, BYTE underline,
                            DWORD back, BYTE outline) = 0;
  virtual void FillRect(int left, int top, int right, int bottom, DWORD colour) = 0;

 protected:
  ~IRichTextRenderer() = default;
};

// The process-wide renderer of rich text: the client's renderer and font cache unless another
// was set (null restores it). Without a renderer nothing is drawn and no picture is measured.
IRichTextRenderer* RichRenderer();
void SetRichRenderer(IRichTextRenderer* renderer);
IRichTextRenderer& DefaultRichRenderer();
