/*
 * Helpers shared by the mini-game windows: they pass commands to windows by id, search item packs,
 * walk a field stream, and add or draw simple controls. They keep no state of their own and work
 * through the main window, the icons' pack sources and the toolkit. Where a window, pack or
 * texture may be absent, the helpers that test for it do nothing or return an empty result.
 */
#include "events/MiniGameShared.h"

#include "events/ArenaShared.h"
#include "gamedata/ArenaBlocks.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/MainWin.h"

namespace minigame {

// Msg is called directly, so the handler runs before this returns and callers should have their
// state ready first. Without a main control the command is dropped.
void Root(int id, WPARAM first, LPARAM second) {
  if (g_pControl != nullptr) g_pControl->Msg(id, first, second);
}

void RootLater(int id, WPARAM first, LPARAM second) { feature::RootLater(id, first, second); }

bool IsOpen(int id) { return feature::IsAutoWndOpen(id); }

// The id and word name a window and one of its commands, such as the prize window and
// kCloseGiveUp, which that window's Msg handles.
void Ask(const char* text, int id, int word) { g_MsgBoxMgr.PopSimpleComfirm(text, id, word, nullptr, false, 4, 5); }

DWORD OwnId() { return feature::OwnId(); }

DWORD CouponPoints() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.couponPoints : 0; }

// Returns the first match as a pointer into the pack itself, not a copy, or null when nothing
// matches or the pack has no head. The test is never called with an empty slot.
CGoodRecord* FindGood(int pack, const std::function<bool(const CGoodRecord&)>& test) {
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  const int size = CCtrlGoodIcon::FindPackMax(pack);
  for (int i = 0; head != nullptr && i < size; ++i)
    if (!head[i].IsEmpty() && test(head[i])) return &head[i];
  return nullptr;
}

bool ShapeBytesAre(const CGoodRecord& good, WORD stdMode, int first, int second) {
  return good.Wire().StdMode == stdMode && good.Wire().Shape[0] == first && good.Wire().Shape[1] == second;
}

// Returns -1 both for a full pack and for one without a head; PackFull tells the two apart.
int FreeSlot(int pack) {
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  const int size = CCtrlGoodIcon::FindPackMax(pack);
  for (int i = 0; head != nullptr && i < size; ++i)
    if (head[i].IsEmpty()) return i;
  return -1;
}

// A pack without a head does not count as full, so it does not block a dig in BagReady.
bool PackFull(int pack) { return CCtrlGoodIcon::FindPackHead(pack) != nullptr && FreeSlot(pack) < 0; }

namespace {

// The field stream's own walk, each field handed to the visitor.
class CEntryWalk : public CStreamBlockBase {
 public:
  explicit CEntryWalk(const std::function<bool(int, const BYTE*, std::size_t)>& visit) : m_visit(visit) {}
  bool ParseData(const ArenaField& field) override {
    return m_visit(field.tag, field.payload, static_cast<std::size_t>(field.length));
  }

 private:
  // Only a reference, so the visitor must outlive the walk; WalkEntries uses both within a single
  // call.
  const std::function<bool(int, const BYTE*, std::size_t)>& m_visit;
};

}  // namespace

// Adapts the stream reader's virtual callback to a plain function; the visitor's answer is handed
// back to the reader for each field.
void WalkEntries(const BYTE* data, std::size_t length,
                 const std::function<bool(int tag, const BYTE* payload, std::size_t size)>& visit) {
  CEntryWalk walk(visit);
  walk.ReadData(data, static_cast<int>(length));
}

}  // namespace minigame

#include "mainwnd/MainWnd.h"
#include "render/Texture.h"
#include "trade/EmbedIE.h"
#include "ui/ToolkitRender.h"
#include "ui/WindowSAuto.h"

namespace minigame {

// Only focuses a window that already exists; it never opens one.
void Raise(int id) {
  if (g_pMainWnd == nullptr) return;
  CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(id);
  if (slot != nullptr && *slot != nullptr) (*slot)->SetFocus();
}

void DrawCentred(int x, int y, int number) {
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, number);
  if (texture == nullptr) return;
  tk::DrawTextureNL(x - texture->GetImageWidth() / 2, y - texture->GetImageHeight() / 2, texture, 0xFFFFFFFF);
}

}  // namespace minigame

namespace minigame {

void OpenTopUpPage(int kind) {
  if (CEmbedIE* host = CEmbedIE::GetInstance(); host != nullptr) host->SendGUIDRequest(kind);
}

}  // namespace minigame

#include "items/CtrlTip.h"
#include "items/PetPicture.h"

namespace minigame {

bool OnOwnControl(CControl& window, WPARAM first) { return window.ControlAt(EventX(first), EventY(first)) != nullptr; }

// The tip starts hidden and disabled, and ShowTip reveals it once there is text.
CCtrlTip* AddTip(CControlContainer* window) {
  auto* tip = new CCtrlTip();
  window->AddControl(tip, -1);
  tip->Create(window);
  tip->SetFrame(1, 0xFF000000, true);
  tip->SetShow(false);
  tip->SetEnable(false);
  return tip;
}

// Null or empty text hides the tip, so callers need no separate hide call. Otherwise it is sized
// to the text and placed 16 pixels right of and below the given point.
void ShowTip(CCtrlTip* tip, const char* text, int x, int y) {
  if (tip == nullptr) return;
  if (text == nullptr || text[0] == 0) {
    tip->SetText("", false, false);
    tip->SetShow(false);
    return;
  }
  tip->SetText(text, false, false);
  tip->OnAutoSize();
  tip->Move(x + 16, y + 16);
  tip->SetShow(true);
}

}  // namespace minigame

#include "core/TextHelpers.h"
#include "world/Character.h"

namespace minigame {

// The icon is tied to a pack and slot number, not to a particular good.
CCtrlGoodIcon* AddShownIcon(CControlContainer* window, int x, int y, int pack, int slot) {
  auto* icon = new CCtrlGoodIcon;
  window->AddControl(icon, -1);
  icon->Create(window, x, y, pack, slot);
  icon->m_bInputOff = 1;
  return icon;
}

void DrawAdditive(CControl& window, int x, int y, int number) {
  tk::SetDrawMode(2);
  window.DrawTextureByNum(x, y, number, tk::kInterfacePackage, 0xFFFFFFFF);
  // The draw mode outlasts the call, so it is put back to 0. A caller that was using another mode
  // has to set it again.
  tk::SetDrawMode(0);
}

void DrawTitle(CControl& window, int centreX, const char* title) {
  // Half the text width is taken off the centre: a 60-pixel title centred on 200 starts at 170.
  window.DrawString(centreX - STRLEN(title, 1) / 2, 12, title, 0xFFFFFFFF, 0, 0, 0, 1);
}

void DrawPet(CControl& window, int x, int y, int kind, DWORD colour) {
  window.DrawTextureByNum(x, y, PetGoodPicture(kind), tk::kInterfacePackage, colour);
}

}  // namespace minigame
