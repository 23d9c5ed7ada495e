/*
 * Hands the overlay framework a table of plain functions through which it draws, asks about the
 * player and the bag, sends messages and makes figures. The table functions ignore the object
 * pointer they are given and work on the game's globals or on the one COVKCallBack, while the
 * figure functions find their object from the table pointer. Drawing asks the loader for a
 * picture; measuring, hit tests and animation fetch it at once. A figure enters the live set when
 * it is made and must still be there to be destroyed. Turning the world view off stores the switch
 * that turning it on puts back.
 */
#include "events/OVKCallBack.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <new>
#include <type_traits>

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/Input.h"
#include "net/GameNet.h"
#include "net/ProtocolValues.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/TimerMsg.h"
#include "world/GameWnd.h"
#include "world/OwnPortrait.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMessageHeaderBytes = 12;
constexpr int kLongestTemplateList = 256;
constexpr int kLargestPie = 4096;
constexpr int kVisitDelayFrames = 3;
// The own portrait box and scale.
constexpr int kPortraitWidth = 70;
constexpr int kPortraitHeight = 72;
constexpr float kPortraitScale = 0.8f;

// Both numbers must fit 16 bits, so -1 or 65536 gives no texture instead of reaching the texture
// manager.
bool IsPicture(int number, int package) { return number >= 0 && number <= 0xFFFF && package >= 0 && package <= 0xFFFF; }

// The texture of a picture at once, or null while it is not there.
ITexture* Immediate(int number, int package) {
  // The arguments change places here: these helpers take the picture number first, the texture
  // manager takes the package first.
  return IsPicture(number, package) ? GetPictureNow(package, number) : nullptr;
}

// The texture of a picture through the loader: null until it has loaded.
ITexture* Queued(int number, int package) {
  return IsPicture(number, package) ? GetPicture(package, number) : nullptr;
}

// The offset an alignment gives: 1 half the size, any other non-zero value the whole.
int AlignOffset(int alignment, int size) {
  if (alignment == 0) return 0;
  // The callers subtract the result from x or y. A picture 101 wide at x 200 starts at 150 with
  // alignment 1 (101 / 2 is 50) and at 99 with alignment 2.
  return alignment == 1 ? size / 2 : size;
}

COVKCallBack& Self() { return *COVKCallBack::Instance(); }

// ---- The table's operations ----

// In a namespace of their own: their names are the kit's, and other sources' helpers share them.
namespace calls {


void Release(OverlayKitCallBack*, int) {}  // the object lives until the program ends

int SendMsg(OverlayKitCallBack*, const char* message, int length) { return Self().SendMsg(message, length); }

void GetTexSize(OverlayKitCallBack*, int number, int package, WORD* width, WORD* height) {
  ITexture* texture = Immediate(number, package);
  // A missing picture writes 0, so the caller's variables are set either way. The caller may pass
  // null for a size it does not want.
  if (width != nullptr) *width = texture != nullptr ? static_cast<WORD>(texture->GetImageWidth()) : 0;
  if (height != nullptr) *height = texture != nullptr ? static_cast<WORD>(texture->GetImageHeight()) : 0;
}

void DrawTex(OverlayKitCallBack*, int x, int y, int number, int package, DWORD colour, int alignX, int alignY) {
  TRACE_SCOPE("COVKCallBack::DrawTex");
  // A picture that is still loading draws nothing in this call; the framework sees it once a later
  // call finds it loaded.
  ITexture* texture = Queued(number, package);
  if (texture == nullptr || g_pGraphic == nullptr) return;
  g_pGraphic->DrawTextureNL(x - AlignOffset(alignX, texture->GetImageWidth()),
                            y - AlignOffset(alignY, texture->GetImageHeight()), texture, colour);
}

void DrawTexZoom(OverlayKitCallBack*, int x, int y, int number, int package, float scaleX, float scaleY, DWORD colour,
                 int, int) {
  TRACE_SCOPE("COVKCallBack::DrawTexZoom");
  ITexture* texture = Queued(number, package);
  if (texture == nullptr || g_pGraphic == nullptr) return;
  g_pGraphic->DrawTextureZoom(x, y, texture, scaleX, scaleY, colour, nullptr);
}

int HitTex(OverlayKitCallBack*, int x, int y, int number, int package) {
  ITexture* texture = Immediate(number, package);
  // Only the answer 2 counts as a hit; any other answer, or a picture that is not there, gives 0.
  return texture != nullptr && texture->IsPointInTex(x, y) == 2 ? 1 : 0;
}

void DrawText(OverlayKitCallBack*, int x, int y, const char* text, DWORD colour, int alignment, int, int optionA,
              int optionB, int font, DWORD optionC) {
  TRACE_SCOPE("COVKCallBack::DrawText");
  if (text == nullptr || g_pFontCache == nullptr) return;
  // The width is measured in the same font the text is drawn in, otherwise centred and
  // right-aligned texts would drift. A text 60 wide starts 30 left of x with alignment 1 and ends
  // at x with alignment 2.
  const int left = x - AlignOffset(alignment, STRLEN(text, font));
  g_pFontCache->DrawTextA(left, y, text, colour, font, static_cast<BYTE>(optionA), optionC, static_cast<BYTE>(optionB));
}

void DrawRect(OverlayKitCallBack*, DWORD colour, int x, int y, int width, int height) {
  // The framework gives a size but the renderer takes two corners: x 10 and width 50 become the
  // edges 10 and 60.
  if (g_pGraphic != nullptr) g_pGraphic->DrawRect(colour, x, y, x + width, y + height, 1);
}

void FillRect(OverlayKitCallBack*, DWORD colour, int x, int y, int width, int height) {
  if (g_pGraphic != nullptr) g_pGraphic->FillRect(colour, x, y, x + width, y + height);
}

int GetScreenWidth(OverlayKitCallBack*) { return g_pGraphic != nullptr ? g_pGraphic->GetScreenWidth() : 0; }

int GetScreenHeight(OverlayKitCallBack*) { return g_pGraphic != nullptr ? g_pGraphic->GetScreenHeight() : 0; }

const char* GetPlayerName(OverlayKitCallBack*) {
  // Static, so the characters outlive the return. The pointer holds only until the next call,
  // which writes the name anew into the same string.
  static std::string s_name;
  s_name = SelfTextName();
  return s_name.c_str();
}

OverlayKitDrawCharacter* CreateDrawCharacter(OverlayKitCallBack*) { return Self().CreateDrawCharacter(); }

void DestroyDrawCharacter(OverlayKitCallBack*, OverlayKitDrawCharacter* character) {
  Self().DestroyDrawCharacter(character);
}

// The two visits differ only in the command number; the null check and the cutting of the name are
// in Visit.
void VisitRestaurant(OverlayKitCallBack*, const char* name) { Self().Visit(3097, name); }

void VisitGarden(OverlayKitCallBack*, const char* name) { Self().Visit(3098, name); }

void StartTexAnimation(OverlayKitCallBack*, int number, int package, int interval, int repeat) {
  ITexture* texture = Immediate(number, package);
  // A running animation is left alone, so repeated calls do not throw it back to its start.
  if (texture != nullptr && !texture->IsAnimating()) texture->StartAnimation(static_cast<DWORD>(interval), repeat);
}

void StopTexAnimation(OverlayKitCallBack*, int number, int package) {
  if (ITexture* texture = Immediate(number, package)) texture->StopAnimation();
}

void UpdateTexAnimation(OverlayKitCallBack*, int number, int package) {
  if (ITexture* texture = Immediate(number, package)) texture->AnimationUpdate();
}

void SetTexFrame(OverlayKitCallBack*, int number, int package, int on, int frame) {
  if (ITexture* texture = Immediate(number, package)) texture->SetFrame(on, frame);
}

void DrawPie(OverlayKitCallBack*, int x, int y, int halfSize, float angle, DWORD colour) {
  // The limit keeps a senseless size from the renderer: -1 and 4097 draw nothing, while 0 and 4096
  // are passed on.
  if (g_pGraphic == nullptr || halfSize < 0 || halfSize > kLargestPie) return;
  g_pGraphic->DrawSector(x, y, halfSize, angle, colour);
}

void DrawPortrait(OverlayKitCallBack*, int x, int y, int key1, int key2, int key3) {
  CSelfHelper::DrawPortait(nullptr, x, y, kPortraitWidth, kPortraitHeight, key1, key2, key3, kPortraitScale);
}

void DrawSelfPortrait(OverlayKitCallBack*, int x, int y) {
  DrawOwnPortrait(nullptr, x, y, kPortraitWidth, kPortraitHeight, kPortraitScale);
}

WORD CountItem(OverlayKitCallBack*, WORD looks) { return Self().CountItem(looks); }

int GetPlayerLevel(OverlayKitCallBack*) {
  // Level 0 stands for "no own character yet".
  return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.level : 0;
}

void EnableWorldView(OverlayKitCallBack*, BYTE on) { Self().EnableWorldView(on != 0); }

void PostMouseMove(OverlayKitCallBack*, LPARAM position) {
  // The move enters the game's input as if it came from the window, with no button flags, and is
  // dropped while the input is locked.
  if (g_pMainInput != nullptr && g_pMainInput->m_dwLock == 0) g_pMainInput->WndMessage(WM_MOUSEMOVE, 0, position);
}

int PackHasStdMode(OverlayKitCallBack*, int package, WORD stdMode) {
  return CCtrlGoodIcon::PackHasStdMode(package, stdMode) ? 1 : 0;
}

int PackHasStdModeShape(OverlayKitCallBack*, int package, WORD stdMode, WORD shape) {
  return CCtrlGoodIcon::PackHasStdModeShape(package, stdMode, shape) ? 1 : 0;
}

int PackHasAnyTemplate(OverlayKitCallBack*, int package, const WORD* indexes, int count) {
  // The count is checked before it is turned into a size, where a negative one would become huge.
  // The framework must supply at least that many indexes, as only the pointer and the count can be
  // tested here.
  if (indexes == nullptr || count <= 0 || count > kLongestTemplateList) return 0;
  return CCtrlGoodIcon::PackHasAnyTemplate(package, std::span<const WORD>(indexes, static_cast<std::size_t>(count))) ? 1
                                                                                                                    : 0;
}

int PackHasTemplate(OverlayKitCallBack*, int package, WORD index) {
  return CCtrlGoodIcon::PackHasTemplate(package, index) ? 1 : 0;
}

}  // namespace calls

// Stores functions of different signatures under one pointer type. The compiler can no longer
// check the arguments, so a changed signature here must be matched by the type the caller casts
// the slot back to.
template <typename Fn>
OverlayKitOperation Op(Fn fn) {
  return reinterpret_cast<OverlayKitOperation>(fn);
}

// The position in this list is the slot number the framework calls, so the order is fixed by the
// slot numbering and not by the order of the functions above: DrawSelfPortrait comes before
// DrawPortrait here. Two swapped entries would still compile, since all have the same type.
const OverlayKitOperation kCallBackOperations[kCbSlotCount] = {
    Op(&calls::Release),           Op(&calls::SendMsg),           Op(&calls::GetTexSize),          Op(&calls::DrawTex),
    Op(&calls::DrawTexZoom),       Op(&calls::HitTex),            Op(&calls::DrawText),            Op(&calls::DrawRect),
    Op(&calls::FillRect),          Op(&calls::GetScreenWidth),    Op(&calls::GetScreenHeight),     Op(&calls::GetPlayerName),
    Op(&calls::CreateDrawCharacter), Op(&calls::DestroyDrawCharacter), Op(&calls::VisitRestaurant), Op(&calls::VisitGarden),
    Op(&calls::StartTexAnimation), Op(&calls::StopTexAnimation),  Op(&calls::UpdateTexAnimation),  Op(&calls::SetTexFrame),
    Op(&calls::DrawPie),           Op(&calls::DrawSelfPortrait),  Op(&calls::DrawPortrait),        Op(&calls::CountItem),
    Op(&calls::GetPlayerLevel),    Op(&calls::EnableWorldView),   Op(&calls::PostMouseMove),       Op(&calls::PackHasStdMode),
    Op(&calls::PackHasStdModeShape), Op(&calls::PackHasAnyTemplate), Op(&calls::PackHasTemplate),
};

// ---- The draw-character table's operations ----

CDrawCharacter& Figure(OverlayKitDrawCharacter* self) { return COVKDrawCharacter::FromTable(self)->Character(); }

void ReleaseCharacter(OverlayKitDrawCharacter* self, int deleteFlag) {
  // Only bit 0 asks for the object to be deleted; with the flag 0 or 2 it stays.
  // DestroyDrawCharacter passes 1.
  if ((deleteFlag & 1) != 0) delete COVKDrawCharacter::FromTable(self);
}

int SetLooksData(OverlayKitDrawCharacter* self, const BYTE* bytes, int length) {
  return Figure(self).SetLooksData(bytes, length);
}

void SetSex(OverlayKitDrawCharacter* self, int variant) { Figure(self).SetSex(variant); }

void SetState(OverlayKitDrawCharacter* self, int state) { Figure(self).SetState(state); }

int HasDrawState(OverlayKitDrawCharacter* self) { return Figure(self).HasDrawState() ? 1 : 0; }

void DrawFigure(OverlayKitDrawCharacter* self, int x, int y) { Figure(self).Draw(x, y); }

// As above, the position is the slot number; the release must stay at the slot that kDcRelease
// names, because DestroyDrawCharacter calls it by that number.
const OverlayKitOperation kCharacterOperations[kDcSlotCount] = {
    Op(&ReleaseCharacter), Op(&SetLooksData), Op(&SetSex), Op(&SetState), Op(&HasDrawState), Op(&DrawFigure),
};

}  // namespace

// ---- COVKDrawCharacter ----

COVKDrawCharacter::COVKDrawCharacter() : m_table{kCharacterOperations, kDcSlotCount} {}

COVKDrawCharacter* COVKDrawCharacter::FromTable(OverlayKitDrawCharacter* table) {
  // The cast holds only while m_table is the first member of a standard-layout class, as both then
  // have the same address. The assertion catches a virtual function being added, but not a member
  // placed before m_table, which would break each figure call.
  static_assert(std::is_standard_layout_v<COVKDrawCharacter>);
  return reinterpret_cast<COVKDrawCharacter*>(table);
}

// ---- COVKCallBack ----

COVKCallBack::COVKCallBack() : m_table{kCallBackOperations, kCbSlotCount} {}

COVKCallBack* COVKCallBack::Instance() {
  // Built at the first call and kept until the program ends, so the table pointer given to the
  // framework stays valid across scenes.
  static COVKCallBack s_callBack;
  return &s_callBack;
}

int COVKCallBack::SendMsg(const char* message, int length) {
  TRACE_SCOPE("COVKCallBack::SendMsg");
  // Only a whole message goes out, and only on the game connection.
  const bool whole = message != nullptr && length >= kMessageHeaderBytes && static_cast<std::size_t>(length) <= netproto::kMaxRequestSize;
  // A length below 12, negative ones included, fails the first bound before the conversion to
  // size_t in the second. A refusal answers -1; otherwise the framework gets the connection's own
  // result.
  if (!whole || g_pGameWnd == nullptr || g_pGameNet == nullptr) {
    DebugPrintf("COVKCallBack::SendMsg: a message of %d bytes refused\n", length);
    return -1;
  }
  return g_pGameNet->SendBuf(0, message, length, 1);
}

OverlayKitDrawCharacter* COVKCallBack::CreateDrawCharacter() {
  TRACE_SCOPE("COVKCallBack::CreateDrawCharacter");
  // With nothrow a failed allocation comes back as null, which is passed on to the framework as
  // "no figure".
  auto* character = new (std::nothrow) COVKDrawCharacter;
  if (character == nullptr) return nullptr;
  // The set holds the table's address, the same pointer the framework later hands back, so the
  // lookup on destroying needs no cast.
  m_live.insert(character->Table());
  return character->Table();
}

void COVKCallBack::DestroyDrawCharacter(OverlayKitDrawCharacter* character) {
  TRACE_SCOPE("COVKCallBack::DestroyDrawCharacter");
  if (character == nullptr) return;
  // Only an object made here, and only once.
  if (m_live.erase(character) == 0) {
    DebugPrintf("COVKCallBack::DestroyDrawCharacter: not a figure of the game\n");
    return;
  }
  // The pointer left the set before this call, so a second request for the same figure stops above
  // without touching freed memory. The release goes through the figure's own table, and the figure
  // is gone when it returns.
  CallTableSlot<DcReleaseFn>(character, kDcRelease, 1);
}

void COVKCallBack::Visit(int command, const char* playerName) {
  TRACE_SCOPE("COVKCallBack::Visit");
  if (playerName == nullptr) return;
  // At most 33 bytes are read, so a name without a terminator is not followed further. What is
  // kept is the length GbkFitLength gives for the limit of 32.
  const std::string_view name(playerName, strnlen(playerName, kLongestName + 1));
  g_TimerMsgMgr.AddTextMsg(kVisitDelayFrames, command, 0, std::string(name.substr(0, GbkFitLength(name, kLongestName))), 1);
}

WORD COVKCallBack::CountItem(WORD looks) {
  TRACE_SCOPE("COVKCallBack::CountItem");
  // Every stack of the bag (pack 1) and of the extra bag (pack 6), each slot once.
  DWORD count = 0;
  for (const int pack : {1, 6}) {
    const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    const int slots = CCtrlGoodIcon::FindPackMax(pack);
    // The null test in the condition makes a pack without storage add nothing.
    for (int slot = 0; head != nullptr && slot < slots; ++slot) {
      const GoodWire& good = head[slot].Wire();
      // A slot with id 0 is empty, and only goods of kind 0 count. Stacks add their size, not 1:
      // stacks of 20 and 5 give 25.
      if (good.id != 0 && good.kind == 0 && good.Looks == looks) count += good.count;
    }
  }
  // The sum is kept in 32 bits and capped: 70000 is answered as 65535, where a plain cast would
  // give 4464.
  return static_cast<WORD>(std::min<DWORD>(count, 0xFFFF));
}

void COVKCallBack::EnableWorldView(bool on) {
  TRACE_SCOPE("COVKCallBack::EnableWorldView");
  if (g_pGameWnd == nullptr) return;
  if (!on) {
    // Read before the switches are cleared in the next step, as afterwards the value to restore
    // would be lost.
    m_nSavedFirstSwitch = g_pGameWnd->GetFirstSwitch();
    g_pGameWnd->SetSwitches(0, 0, 0);
    return;
  }
  // Only the first switch returns to its earlier value; the other two are set to 1 whatever they
  // were before.
  g_pGameWnd->SetSwitches(m_nSavedFirstSwitch, 1, 1);
}
