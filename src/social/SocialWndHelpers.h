// What the social windows share: their one way to the root window, texts drawn relative to a window, the chat line of a social notice and the leader mark.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"
#include "ui/MainWin.h"

class CControl;

// The chat line type and colour of the lover and love-tree notices.
inline constexpr int kSocialNoticeLineType = 4;
inline constexpr DWORD kSocialNoticeColour = 251;
// The interface picture that marks a party leader.
inline constexpr int kLeaderMark = 3230;

// A text at a window-relative place; centred on x when asked (six pixels a byte).
void DrawWndText(const CControl& window, int x, int y, const char* text, DWORD colour);
void DrawWndTextCentred(const CControl& window, int centreX, int y, const char* text, DWORD colour);
// A window's OK and Cancel buttons: a click on OK runs `onOk`, one on Cancel closes the window
// with its command. True when the message was one of the two clicks.
bool HandleOkCancel(int code, LPARAM second, const CControl* ok, const CControl* cancel, int closeCommand,
                    const std::function<void()>& onOk);
