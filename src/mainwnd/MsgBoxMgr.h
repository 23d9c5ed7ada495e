// The message-box manager: the one queue of message-box requests of the process and the list
// of the boxes now open. Any code fills a request (mostly through the Pop* operations), the
// manager queues a copy and asks the root window to open a box (878 with word 1, or 3 for a
// newbie-style request); the box takes the oldest request when it is built. When a box is
// answered it records itself as the answering box, so that the receiver of its command can
// still read its check box and input before the box goes on the next frame.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "core/TagClass.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxInfo.h"

class CMsgBoxMgr : public CCtrlBaseTag, public IMsgBoxQueue {
  DECLARE_TAGCLASS(CMsgBoxMgr);

 public:
  // Words of command 878 to the root window.
  static constexpr int kCmdMsgBox = 878;
  static constexpr int kCloseBox = 0;
  static constexpr int kOpenBox = 1;
  static constexpr int kOpenNewbieBox = 3;

  // How the manager reaches the root window: command 878 with a word and, for closing, the
  // box. Installed by the root window while it exists; without it requests only queue.
  using RootCommand = std::function<void(int word, CCtrlMsgBoxS* box)>;

  CMsgBoxMgr();
  ~CMsgBoxMgr() override;

  void SetRootCommand(RootCommand command) { m_rootCommand = std::move(command); }

  void PopSimpleAlert(const char* text, int okId, int okWord, void* okLong, bool newbieStyle);
  // An OK/Cancel box; its buttons are the stock OK and Cancel buttons unless others are named.
  void PopSimpleComfirm(const char* text, int okId, int okWord, void* okLong, bool newbieStyle = false,
                        int okButtonType = tk::kOkButtonType, int cancelButtonType = tk::kCancelButtonType);
  void PopCheckedBox(const char* text, int okId, int okWord, void* okLong, const char* caption, int cancelId,
                     int cancelWord, void* cancelLong);
  // A non-zero preset is the input's length limit; digitsOnly restricts the input to digits.
  void PopEditBox(const char* text, int okId, int okWord, void* okLong, bool digitsOnly, int preset, int cancelId,
                  int cancelWord, void* cancelLong);
  // A non-zero custom word makes a timed box that cancels itself after that many ms.
  void PopCustomBox(const char* text, int okId, int okWord, void* okLong, int cancelId, int cancelWord,
                    void* cancelLong, DWORD customWord, int okButtonType, int cancelButtonType);

  // Queues a copy stamped with the current tick and asks the root window for a box.
  void PushMsg(const tagMsgBoxInfo& request);

  bool PopMsg(tagMsgBoxInfo& request) override;
  void AddMsgBoxTrack(CCtrlMsgBoxS* box) override;
  void RemoveMsgBoxTrack(CCtrlMsgBoxS* box) override;
  CCtrlMsgBoxS* GetTopMsgBox() override;
  CCtrlMsgBoxS* GetAnsweredBox() override { return m_pAnsweredBox; }
  void SetAnsweredBox(CCtrlMsgBoxS* box) override { m_pAnsweredBox = box; }

  // Asks the root window to close every open box. Works on a copy of the open list, since
  // each box leaves the list while it is destroyed.
  void ClearAllExistMsgBox();
  // Forgets every queued request and the answering box and closes every open box.
  void Clear();

  std::size_t GetQueuedCount() const { return m_requests.size(); }
  const std::vector<CCtrlMsgBoxS*>& GetOpenBoxes() const { return m_openBoxes; }

 private:
  static tagMsgBoxInfo NewRequest(const char* text, int okId, int okWord, void* okLong);

  std::deque<tagMsgBoxInfo> m_requests;
  CCtrlMsgBoxS* m_pAnsweredBox = nullptr;
  std::vector<CCtrlMsgBoxS*> m_openBoxes;
  RootCommand m_rootCommand;
};

// The one manager of the process; installed as the toolkit's message-box queue.
extern CMsgBoxMgr g_MsgBoxMgr;

// A plain notice box with one OK button that does nothing more.
void PopAlert(const char* text);
