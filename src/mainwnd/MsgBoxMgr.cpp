/*
 * Builds message-box requests of several shapes and keeps them first in, first out until a box
 * collects one. The Pop* builders start from NewRequest, add flags and cancel data, and hand the
 * result to PushMsg, which queues it and then signals the root window through the installed
 * callback. Boxes enter and leave the open list themselves through the track calls; the list holds
 * plain pointers and deletes nothing. The Reset data step empties all of this through Clear.
 */
#include "mainwnd/MsgBoxMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/StaticData.h"
#include "platform/Time.h"

IMPLEMENT_TAGCLASS(CMsgBoxMgr, CCtrlBaseTag)

CMsgBoxMgr g_MsgBoxMgr;

void PopAlert(const char* text) { g_MsgBoxMgr.PopSimpleAlert(text, 0, 0, nullptr, false); }

namespace {
// Queued and open message boxes belong to the session that asked for them.
void ClearMessageBoxes() {
  TRACE_SCOPE("ClearMessageBoxes");
  g_MsgBoxMgr.Clear();
}
const DataStep kClearMessageBoxes{DataStage::Reset, 90, ClearMessageBoxes};
}  // namespace

CMsgBoxMgr::CMsgBoxMgr() {
  // The root callback is still empty here, so this Clear sends no close command.
  Clear();
  SetMsgBoxQueue(this);
}

CMsgBoxMgr::~CMsgBoxMgr() {
  // The registration is withdrawn only if it still points here, so a queue installed later keeps
  // its place.
  if (GetMsgBoxQueue() == this) SetMsgBoxQueue(nullptr);
}

tagMsgBoxInfo CMsgBoxMgr::NewRequest(const char* text, int okId, int okWord, void* okLong) {
  tagMsgBoxInfo request;
  if (text) request.strText = text;
  request.nOkCmd = okId;
  request.nOkValue = okWord;
  request.pOkObject = okLong;
  return request;
}

void CMsgBoxMgr::PopSimpleAlert(const char* text, int okId, int okWord, void* okLong, bool newbieStyle) {
  TRACE_SCOPE("CMsgBoxMgr::PopSimpleAlert");
  tagMsgBoxInfo request = NewRequest(text, okId, okWord, okLong);
  request.dwFlags = newbieStyle ? DWORD{kMsgBoxNewbie} : DWORD{0};
  PushMsg(request);
}

void CMsgBoxMgr::PopSimpleComfirm(const char* text, int okId, int okWord, void* okLong, bool newbieStyle,
                                  int okButtonType, int cancelButtonType) {
  TRACE_SCOPE("CMsgBoxMgr::PopSimpleComfirm");
  tagMsgBoxInfo request = NewRequest(text, okId, okWord, okLong);
  request.dwFlags = kMsgBoxCancel | (newbieStyle ? DWORD{kMsgBoxNewbie} : DWORD{0});
  request.nOkButtonType = okButtonType;
  request.nCancelButtonType = cancelButtonType;
  PushMsg(request);
}

void CMsgBoxMgr::PopCheckedBox(const char* text, int okId, int okWord, void* okLong, const char* caption,
                               int cancelId, int cancelWord, void* cancelLong) {
  TRACE_SCOPE("CMsgBoxMgr::PopCheckedBox");
  tagMsgBoxInfo request = NewRequest(text, okId, okWord, okLong);
  request.dwFlags = kMsgBoxCancel | kMsgBoxCheck;
  if (caption) request.strCheckCaption = caption;
  request.nCancelCmd = cancelId;
  request.nCancelValue = cancelWord;
  request.pCancelObject = cancelLong;
  PushMsg(request);
}

void CMsgBoxMgr::PopEditBox(const char* text, int okId, int okWord, void* okLong, bool digitsOnly, int preset,
                            int cancelId, int cancelWord, void* cancelLong) {
  TRACE_SCOPE("CMsgBoxMgr::PopEditBox");
  tagMsgBoxInfo request = NewRequest(text, okId, okWord, okLong);
  request.dwFlags = kMsgBoxCancel | kMsgBoxInput;
  // A preset of 12 sets the limit flag and nInputLimit to 12; with 0 neither is touched and the
  // request carries no limit.
  if (preset != 0) {
    request.dwFlags |= kMsgBoxInputLimit;
    request.nInputLimit = preset;
  }
  if (digitsOnly) request.dwFlags |= kMsgBoxDigits;
  request.nCancelCmd = cancelId;
  request.nCancelValue = cancelWord;
  request.pCancelObject = cancelLong;
  PushMsg(request);
}

void CMsgBoxMgr::PopCustomBox(const char* text, int okId, int okWord, void* okLong, int cancelId, int cancelWord,
                              void* cancelLong, DWORD customWord, int okButtonType, int cancelButtonType) {
  TRACE_SCOPE("CMsgBoxMgr::PopCustomBox");
  tagMsgBoxInfo request = NewRequest(text, okId, okWord, okLong);
  // The flags follow from the arguments: cancelId 0 gives a request without the cancel flag, and a
  // customWord of 5000 sets the timed flag with dwTimeout 5000.
  if (cancelId != 0) request.dwFlags |= kMsgBoxCancel;
  if (customWord != 0) request.dwFlags |= kMsgBoxTimed;
  request.dwTimeout = customWord;
  request.nCancelCmd = cancelId;
  request.nCancelValue = cancelWord;
  request.pCancelObject = cancelLong;
  request.nOkButtonType = okButtonType;
  request.nCancelButtonType = cancelButtonType;
  PushMsg(request);
}

void CMsgBoxMgr::PushMsg(const tagMsgBoxInfo& request) {
  TRACE_SCOPE("CMsgBoxMgr::PushMsg");
  // The request must be in the queue and stamped before the command goes out, because a box built
  // during that call takes its request through PopMsg. The tick goes into the queued copy, so the
  // caller's request stays unchanged.
  m_requests.push_back(request);
  m_requests.back().dwQueuedTick = GetTickCount();
  if (m_rootCommand) m_rootCommand((request.dwFlags & kMsgBoxNewbie) ? kOpenNewbieBox : kOpenBox, nullptr);
}

bool CMsgBoxMgr::PopMsg(tagMsgBoxInfo& request) {
  TRACE_SCOPE("CMsgBoxMgr::PopMsg");
  // On an empty queue the caller's request is left as it was.
  if (m_requests.empty()) return false;
  request = m_requests.front();
  m_requests.pop_front();
  return true;
}

void CMsgBoxMgr::AddMsgBoxTrack(CCtrlMsgBoxS* box) {
  // Tracking a box twice leaves one entry at its first position.
  if (std::find(m_openBoxes.begin(), m_openBoxes.end(), box) == m_openBoxes.end()) m_openBoxes.push_back(box);
}

void CMsgBoxMgr::RemoveMsgBoxTrack(CCtrlMsgBoxS* box) {
  m_openBoxes.erase(std::remove(m_openBoxes.begin(), m_openBoxes.end(), box), m_openBoxes.end());
}

// The front is the box tracked longest, not the latest: after A and then B open this returns A,
// and B once A has left.
CCtrlMsgBoxS* CMsgBoxMgr::GetTopMsgBox() { return m_openBoxes.empty() ? nullptr : m_openBoxes.front(); }

void CMsgBoxMgr::ClearAllExistMsgBox() {
  TRACE_SCOPE("CMsgBoxMgr::ClearAllExistMsgBox");
  if (!m_rootCommand) return;
  const std::vector<CCtrlMsgBoxS*> boxes = m_openBoxes;
  for (CCtrlMsgBoxS* box : boxes) m_rootCommand(kCloseBox, box);
}

void CMsgBoxMgr::Clear() {
  TRACE_SCOPE("CMsgBoxMgr::Clear");
  // Requests go before the boxes are closed, so a box opened in answer to the closing finds no old
  // request.
  m_requests.clear();
  m_pAnsweredBox = nullptr;
  ClearAllExistMsgBox();
  // Without a root callback the call above returns early and leaves the list filled, so it is
  // emptied here as well.
  m_openBoxes.clear();
}
