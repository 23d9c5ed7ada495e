// The overlay framework library "OverlayKit.dll", loaded at run time. Its export
// "OVK_GetManager" answers the framework's manager: a table of operations that the client
// calls by position, each taking the manager as its first argument. The framework draws its
// own screens over the game picture and asks the game for its services through the client's
// callback object, and for animated figures through draw-character objects that the callback
// object makes; both are tables of operations called by position with the object first.
// A position beyond a table, or an empty one, is not called. The library is a Windows
// component: here it is normally absent, and every overlay feature stays off.
#pragma once

#include "platform/Types.h"
#include "platform/companions/SlotTable.h"

using OverlayKitOperation = void (*)();

struct OverlayKitManager {
  const OverlayKitOperation* operations;
  int operationCount;
};

// The game's callback object (IOVKCallBack) and a draw-character object (IOVKDrawCharacter).
struct OverlayKitCallBack {
  const OverlayKitOperation* operations;
  int operationCount;
};
struct OverlayKitDrawCharacter {
  const OverlayKitOperation* operations;
  int operationCount;
};

inline constexpr char kOverlayKitLibrary[] = "OverlayKit.dll";
inline constexpr char kOverlayKitManagerEntry[] = "OVK_GetManager";

using OverlayKitGetManager = OverlayKitManager* (*)();

// Positions of the manager table and their signatures.
enum OverlayKitManagerSlot : int {
  kOvkWndProc = 0,
  kOvkRender = 1,
  kOvkIsAirHavenOpen = 2,
  kOvkOpenAirHaven = 3,
  kOvkCloseAirHaven = 4,
  kOvkSetCallBack = 5,
  kOvkRecv = 6,
};
// Answers non-zero when the framework consumed the message.
using OvkWndProcFn = int (*)(OverlayKitManager* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using OvkRenderFn = void (*)(OverlayKitManager* self);
using OvkIsAirHavenOpenFn = int (*)(OverlayKitManager* self);
using OvkOpenAirHavenFn = void (*)(OverlayKitManager* self, OverlayKitCallBack* callBack, const char* name);
using OvkCloseAirHavenFn = void (*)(OverlayKitManager* self);
using OvkSetCallBackFn = void (*)(OverlayKitManager* self, OverlayKitCallBack* callBack);
// One whole server message for the framework.
using OvkRecvFn = void (*)(OverlayKitManager* self, const char* message, int length);

// Positions of the callback table (31) and their signatures; `self` is the callback object.
enum OverlayKitCallBackSlot : int {
  kCbRelease = 0,
  kCbSendMsg,
  kCbGetTexSize,
  kCbDrawTex,
  kCbDrawTexZoom,
  kCbHitTex,
  kCbDrawText,
  kCbDrawRect,
  kCbFillRect,
  kCbGetScreenWidth,
  kCbGetScreenHeight,
  kCbGetPlayerName,
  kCbCreateDrawCharacter,
  kCbDestroyDrawCharacter,
  kCbVisitRestaurant,
  kCbVisitGarden,
  kCbStartTexAnimation,
  kCbStopTexAnimation,
  kCbUpdateTexAnimation,
  kCbSetTexFrame,
  kCbDrawPie,
  kCbDrawSelfPortrait,
  kCbDrawPortrait,
  kCbCountItem,
  kCbGetPlayerLevel,
  kCbEnableWorldView,
  kCbPostMouseMove,
  kCbPackHasStdMode,
  kCbPackHasStdModeShape,
  kCbPackHasAnyTemplate,
  kCbPackHasTemplate,
  kCbSlotCount,
};
using CbReleaseFn = void (*)(OverlayKitCallBack* self, int deleteFlag);
// Answers the bytes sent, or -1 when the message was refused.
using CbSendMsgFn = int (*)(OverlayKitCallBack* self, const char* message, int length);
using CbGetTexSizeFn = void (*)(OverlayKitCallBack* self, int number, int package, WORD* width, WORD* height);
using CbDrawTexFn = void (*)(OverlayKitCallBack* self, int x, int y, int number, int package, DWORD colour, int alignX,
                             int alignY);
using CbDrawTexZoomFn = void (*)(OverlayKitCallBack* self, int x, int y, int number, int package, float scaleX,
                                 float scaleY, DWORD colour, int unused1, int unused2);
using CbHitTexFn = int (*)(OverlayKitCallBack* self, int x, int y, int number, int package);
// Options: a underline, b outline, c background colour.
using CbDrawTextFn = void (*)(OverlayKitCallBack* self, int x, int y, const char* text, DWORD colour, int alignment,
                              int unused, int optionA, int optionB, int font, DWORD optionC);
using CbRectFn = void (*)(OverlayKitCallBack* self, DWORD colour, int x, int y, int width, int height);
using CbScreenSizeFn = int (*)(OverlayKitCallBack* self);
using CbGetPlayerNameFn = const char* (*)(OverlayKitCallBack* self);
using CbCreateDrawCharacterFn = OverlayKitDrawCharacter* (*)(OverlayKitCallBack* self);
using CbDestroyDrawCharacterFn = void (*)(OverlayKitCallBack* self, OverlayKitDrawCharacter* character);
using CbVisitFn = void (*)(OverlayKitCallBack* self, const char* playerName);
using CbStartTexAnimationFn = void (*)(OverlayKitCallBack* self, int number, int package, int interval, int repeat);
using CbTexFn = void (*)(OverlayKitCallBack* self, int number, int package);
using CbSetTexFrameFn = void (*)(OverlayKitCallBack* self, int number, int package, int on, int frame);
using CbDrawPieFn = void (*)(OverlayKitCallBack* self, int x, int y, int halfSize, float angle, DWORD colour);
using CbDrawSelfPortraitFn = void (*)(OverlayKitCallBack* self, int x, int y);
using CbDrawPortraitFn = void (*)(OverlayKitCallBack* self, int x, int y, int key1, int key2, int key3);
using CbCountItemFn = WORD (*)(OverlayKitCallBack* self, WORD looks);
using CbGetPlayerLevelFn = int (*)(OverlayKitCallBack* self);
using CbEnableWorldViewFn = void (*)(OverlayKitCallBack* self, BYTE on);
using CbPostMouseMoveFn = void (*)(OverlayKitCallBack* self, LPARAM position);
using CbPackHasStdModeFn = int (*)(OverlayKitCallBack* self, int package, WORD stdMode);
using CbPackHasStdModeShapeFn = int (*)(OverlayKitCallBack* self, int package, WORD stdMode, WORD shape);
// A list of template indexes: `count` words.
using CbPackHasAnyTemplateFn = int (*)(OverlayKitCallBack* self, int package, const WORD* indexes, int count);
using CbPackHasTemplateFn = int (*)(OverlayKitCallBack* self, int package, WORD index);

// Positions of the draw-character table and their signatures.
enum OverlayKitDrawCharacterSlot : int {
  kDcRelease = 0,
  kDcSetLooksData = 1,
  kDcSetSex = 2,
  kDcSetState = 3,
  kDcHasDrawState = 4,
  kDcDraw = 5,
  kDcSlotCount,
};
// With bit 0 of the flag set the object is freed.
using DcReleaseFn = void (*)(OverlayKitDrawCharacter* self, int deleteFlag);
// Answers the bytes copied into the look record.
using DcSetLooksDataFn = int (*)(OverlayKitDrawCharacter* self, const BYTE* bytes, int length);
using DcSetValueFn = void (*)(OverlayKitDrawCharacter* self, int value);
using DcHasDrawStateFn = int (*)(OverlayKitDrawCharacter* self);
using DcDrawFn = void (*)(OverlayKitDrawCharacter* self, int x, int y);
