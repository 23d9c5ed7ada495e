// What the message-box manager holds in its queue, taken out: the requests whole or only their
// texts, oldest first.
#pragma once

#include <string>
#include <vector>

#include "mainwnd/MsgBoxMgr.h"

inline std::vector<tagMsgBoxInfo> TakeQueuedBoxes() {
  std::vector<tagMsgBoxInfo> boxes;
  tagMsgBoxInfo box;
  while (g_MsgBoxMgr.PopMsg(box)) boxes.push_back(box);
  return boxes;
}

inline std::vector<std::string> TakeQueuedTexts() {
  std::vector<std::string> texts;
  for (const tagMsgBoxInfo& box : TakeQueuedBoxes()) texts.push_back(box.strText);
  return texts;
}
