/*
 * Holds the one installed message-box queue pointer, null until set.
 */
#include "ui/MsgBoxInfo.h"

namespace {
IMsgBoxQueue* g_pMsgBoxQueue = nullptr;
}

IMsgBoxQueue* GetMsgBoxQueue() { return g_pMsgBoxQueue; }

void SetMsgBoxQueue(IMsgBoxQueue* queue) { g_pMsgBoxQueue = queue; }
