// The request behind every queued message box: what the box shows (text, check box, input
// edit, time-out) and what each button sends (a command with a value and an object to the
// main window, or, for server-owned boxes, a reply to the server). Windows fill a request,
// the message-box manager queues it and asks the main window to open a box, and the box
// takes the oldest request out of the queue when it is built.
//
// The box reaches the manager through IMsgBoxQueue: the manager installs itself with
// SetMsgBoxQueue when it is created (and removes itself when it goes), so that the toolkit
// does not depend on the main window's subsystem. Without a queue a box opens empty.
#pragma once

#include <string>

#include "platform/Types.h"

// Request flags.
enum MsgBoxFlag : DWORD {
  kMsgBoxTimed = 0x01,        // progress bar; the cancel command is sent when the time is up
  kMsgBoxInput = 0x02,        // an input edit that takes the focus
  kMsgBoxCheck = 0x04,        // a check box with the check caption
  kMsgBoxInputLimit = 0x08,   // the input edit holds at most the input limit
  kMsgBoxDigits = 0x10,       // the input edit takes digits only
  kMsgBoxCancel = 0x20,       // a Cancel button beside OK
  kMsgBoxServer = 0x40,       // the answer is a reply to the server
  kMsgBoxNewbie = 0x80,       // newbie-guide style box
  kMsgBoxPicture = 0x100,     // newbie-guide style with a picture
};

// The skins of a plain box and of a box with an input edit.
inline constexpr int kMsgBoxSkinPlain = 44;
inline constexpr int kMsgBoxSkinInput = 45;

struct tagMsgBoxInfo {
  int nOkCmd = 0;  // for a server box: the server's box id
  int nOkValue = 0;
  void* pOkObject = nullptr;
  int nCancelCmd = 0;
  int nCancelValue = 0;
  void* pCancelObject = nullptr;
  DWORD dwFlags = 0;
  DWORD dwTimeout = 0;     // milliseconds, with kMsgBoxTimed
  DWORD dwQueuedTick = 0;  // stamped by the manager when queued
  int nInputLimit = 0;     // with kMsgBoxInputLimit
  std::string strText;
  std::string strCheckCaption;
  std::string strReplySuffix;  // appended to a server reply
  BYTE byCheck = 0;            // the check box starts ticked when not 0
  WORD wPicture = 0;           // newbie-style boxes only
  WORD wPictureMode = 0;       // newbie-style boxes only
  int nOkButtonType = 4;
  int nCancelButtonType = 5;
};

class CCtrlMsgBoxS;

// What a message box asks of the message-box manager.
class IMsgBoxQueue {
 public:
  virtual ~IMsgBoxQueue() = default;
  // Copies the oldest queued request out and removes it; false when none waits.
  virtual bool PopMsg(tagMsgBoxInfo& request) = 0;
  // The list of open boxes: each box joins when built and leaves when destroyed.
  virtual void AddMsgBoxTrack(CCtrlMsgBoxS* box) = 0;
  virtual void RemoveMsgBoxTrack(CCtrlMsgBoxS* box) = 0;
  // The first open box, or null.
  virtual CCtrlMsgBoxS* GetTopMsgBox() = 0;
  // The box answered last: set by a box just before it sends its answer, so that the
  // receiver can read its input and check box; cleared by that box's destructor.
  virtual CCtrlMsgBoxS* GetAnsweredBox() = 0;
  virtual void SetAnsweredBox(CCtrlMsgBoxS* box) = 0;
};

// The installed manager, or null.
IMsgBoxQueue* GetMsgBoxQueue();
void SetMsgBoxQueue(IMsgBoxQueue* queue);
