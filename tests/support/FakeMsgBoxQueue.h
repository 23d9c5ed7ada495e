// The message-box manager as the boxes see it, for tests of the boxes without the root
// window: requests wait in a queue, open boxes are tracked newest last, and the box that is
// answering is remembered.
#pragma once

#include <deque>
#include <vector>

#include "ui/MsgBoxInfo.h"

class CFakeMsgBoxQueue : public IMsgBoxQueue {
 public:
  bool PopMsg(tagMsgBoxInfo& request) override {
    if (queued.empty()) return false;
    request = queued.front();
    queued.pop_front();
    return true;
  }
  void AddMsgBoxTrack(CCtrlMsgBoxS* box) override { open.push_back(box); }
  void RemoveMsgBoxTrack(CCtrlMsgBoxS* box) override { std::erase(open, box); }
  CCtrlMsgBoxS* GetTopMsgBox() override { return open.empty() ? nullptr : open.front(); }
  CCtrlMsgBoxS* GetAnsweredBox() override { return answered; }
  void SetAnsweredBox(CCtrlMsgBoxS* box) override { answered = box; }

  std::deque<tagMsgBoxInfo> queued;
  std::vector<CCtrlMsgBoxS*> open;
  CCtrlMsgBoxS* answered = nullptr;
};
