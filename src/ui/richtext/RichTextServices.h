// What the rich-text engine asks of the rest of the client (the chat managers' answers are in
// gamedata/ChatAnswers.h): the messenger's statuses and menus, the own character, the frame
// messages of the main window, the help service, and the renderer that measures and draws
// pictures and text.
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
#include "gamedata/ChatAnswers.h"
#include "platform/Types.h"

class CGoodRecord;
class IRichTextViewer;

struct RichTextHooks {
  // Set by the world subsystem's own-character helper: frame message 906, which opens the
  // item properties popup for a copy of the record at the next frame.
  Hook<void(const CGoodRecord& record)> showItemProperties{"richtext.showItemProperties"};
  // Messenger and lovers. The messenger bridge keeps the two values of the clicked name.
  Hook<void(int first, int second)> setClickedNameValues{"richtext.setClickedNameValues"};
  // Set by the messenger bridge with its context menu for a name (CKeboVorel::ContextMenu).
  Hook<void(const std::string& name, int first, int second, int flag, IRichTextViewer* viewer)> messengerContextMenu{
      "richtext.messengerContextMenu"};
  Hook<bool(const std::string& name)> findLover{"richtext.findLover"};
  Hook<bool(const std::string& name, int first, int second)> findMessengerMember{"richtext.findMessengerMember"};
  // Own character and its status menu.
  Hook<DWORD(DWORD status, const std::string& name, int relay)> translateStatus{"richtext.translateStatus"};
  // Set by the own-character helper (CSelfHelper::GetIloMarkPic): the messenger status mark.
  Hook<int(DWORD status)> getStatusMarkPicture{"richtext.getStatusMarkPicture"};
  // Set by the world subsystem's own-character helper (CSelfHelper::NameStatusMenu); true when
  // the menu took the click.
  Hook<bool(int menuKind, const std::string& name, int first, int second, DWORD status, IRichTextViewer* viewer)>
      nameStatusMenu{"richtext.nameStatusMenu"};
  // Set by the movement subsystem together with AutoFindNpcMOnster, which needs the route
  // finder: walks the own character to the named NPC or monster.
  Hook<void(const std::string& name)> walkToNpc{"richtext.walkToNpc"};
  // Chat input: alerts.
  Hook<void(const char* text)> alert{"richtext.alert"};
  // Set by the items subsystem's pack table: the records of an item package an item link is
  // taken from (the first and how many follow it).
  Hook<std::pair<const CGoodRecord*, int>(int packKind)> packRecords{"richtext.packRecords"};
  // Help service: both set by the help-service client (CRssAdapter); without it the service
  // counts as absent.
  Hook<bool()> helpServiceAvailable{"richtext.helpServiceAvailable"};
  Hook<void(const std::string& question, const std::string& userLogIdx)> sendHelpQuestion{"richtext.sendHelpQuestion"};
};

// The one set of hooks of the process.
RichTextHooks& RichServices();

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
