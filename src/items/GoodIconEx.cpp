/*
 * Draws one pack slot and turns clicks on it into moves between that slot and the shared mouse
 * good. The mouse state steers the left button: 0 picks up, 1 merges or drops a whole good, 3 does
 * the same for a part split off a stack. Moves inside one pack are mostly done locally, while
 * moves between packs, merges, splits and uses go to the server. While an earlier request is
 * pending no further one is sent.
 */
#include "items/GoodIconEx.h"

#include <cstdio>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CGoodIconEx, CControl)
IMPLEMENT_TAGCLASS(IIconExecutor, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(IEquipExecutor, IIconExecutor)
IMPLEMENT_TAGCLASS(IPetEggExecutor, IEquipExecutor)
// The registry names the egg executor as the base of the fashion executor.
IMPLEMENT_TAGCLASS(IEquipExecutorEx, IPetEggExecutor)

namespace {

constexpr int kPicture = 40;
constexpr int kUsePack = 253;
constexpr int kFashionHat = 11;
constexpr int kFashionCoat = 10;
constexpr int kHat = 4;
constexpr int kCoat = 9;
constexpr int kLastNamedEquipSlot = 11;
constexpr int kExchangeReturnPack = 9;
constexpr int kExchangeReturnCells = 39;
constexpr int kExchangeReturnReduced = 2;

MouseGood& Mouse() { return CCtrlGoodIcon::Mouse(); }

// A record that is not goods reports 0 pieces instead of whatever its count field holds.
WORD GoodsCount(const CGoodRecord& good) { return good.IsGoods() ? good.Wire().count : 0; }

// An interface picture centred in the icon.
void DrawCentred(CGoodIconEx* icon, int number, DWORD colour) {
  ITexture* picture = tk::GetTex(tk::kInterfacePackage, number);
  if (picture == nullptr) return;
  icon->DrawTexture((icon->m_nWidth - picture->GetWidth()) / 2, (icon->m_nHeight - picture->GetHeight()) / 2, picture,
                    colour);
}

bool HasExecutorStorage(int pack) {
  return (pack >= 1 && pack <= 7) || (pack >= 9 && pack <= 13) || pack == 15 || (pack >= 17 && pack <= 25);
}

}  // namespace

// ---- The ordinary executor ----

CGoodRecord* IIconExecutor::PackHead(const CGoodIconEx* icon) {
  if (icon == nullptr || !HasExecutorStorage(icon->GetPackType())) return nullptr;
  return CCtrlGoodIcon::FindPackHead(icon->GetPackType());
}

int IIconExecutor::PackMaxNum(const CGoodIconEx* icon) {
  if (icon == nullptr || !HasExecutorStorage(icon->GetPackType())) return 0;
  // The exchange return pack keeps all its cells here, whatever mode its window set.
  if (icon->GetPackType() == kExchangeReturnPack)
    return IsPackReduced(const_cast<CGoodIconEx*>(icon)) ? kExchangeReturnReduced : kExchangeReturnCells;
  return CCtrlGoodIcon::FindPackMax(icon->GetPackType());
}

CGoodRecord* IIconExecutor::GetGood(const CGoodIconEx* icon) {
  CGoodRecord* head = PackHead(icon);
  // Null means there is no such slot, which callers keep apart from a slot whose record is empty.
  if (head == nullptr || icon->GetIndex() < 0 || icon->GetIndex() >= PackMaxNum(icon)) return nullptr;
  return &head[icon->GetIndex()];
}

bool IIconExecutor::IsStackGood(const CGoodRecord* good, bool needCount) {
  if (good == nullptr) return false;
  const GoodWire& wire = good->Wire();
  if ((wire.StdMode == 21 && (wire.Looks == 15101 || wire.Looks == 15102)) || wire.StdMode == 174 ||
      wire.StdMode == 175)
    return true;
  // The needCount test asks whether a piece can be split off: StdMode 260 with one piece is a
  // stack good, but fails when needCount is set.
  if (good->IsEmpty() || wire.StdMode < 251) return false;
  return !needCount || (good->IsGoods() && wire.count >= 2);
}

bool IIconExecutor::CanMerge(const CGoodRecord* a, const CGoodRecord* b) {
  return a != nullptr && b != nullptr && IsStackGood(a, false) && IsStackGood(b, false) &&
         CCtrlGoodIcon::SameStackKind(*a, *b);
}

bool IIconExecutor::IsLocked(CGoodIconEx* icon) {
  // A missing or empty slot counts as unlocked, so a drop onto an empty slot passes the click
  // handlers.
  const CGoodRecord* good = GetGood(icon);
  return good != nullptr && !good->IsEmpty() && good->IsGoods() && (good->GetLockByte() & 0x01) != 0;
}

void IIconExecutor::DrawGood(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::DrawGood");
  // The frame and the label are drawn before the good is looked up, so a slot without storage
  // shows them too.
  tk::DrawRect(0xFFFF0000, icon->m_nScreenX, icon->m_nScreenY, icon->m_nScreenX + icon->m_nWidth,
               icon->m_nScreenY + icon->m_nHeight, 1);
  char label[32];
  std::snprintf(label, sizeof label, "%d: %d", icon->GetPackType(), icon->GetIndex());
  icon->DrawString(0, icon->m_nHeight - 12, label, 0xFFFFFFFF, 0, 0, 0, 1);
  const CGoodRecord* good = GetGood(icon);
  const int cellX = (icon->m_nWidth - kPicture) / 2;
  const int cellY = (icon->m_nHeight - kPicture) / 2;
  if (good == nullptr) {
    DrawCentred(icon, CCtrlGoodIcon::kTexNoSlot, CCtrlGoodIcon::kHalfWhite);
    return;
  }
  if (good->IsEmpty()) return;
  // Plate, picture and count are painted in this order because each one covers the one before.
  icon->DrawTextureByNum(cellX, cellY, CCtrlGoodIcon::kTexCountPlate, tk::kInterfacePackage, 0xAFFFFFFF);
  const DWORD colour = IsLocked(icon) ? CCtrlGoodIcon::kHalfWhite : 0xFFFFFFFF;
  icon->DrawTextureByNum(cellX, cellY, good->Wire().Looks, kItemPackage, colour);
  if (IsStackGood(good, false)) {
    char count[16];
    std::snprintf(count, sizeof count, "%d", good->GetMoveCount());
    const DWORD yellow = g_pGameData != nullptr ? g_pGameData->Palette(251) : 0xFFFFFF00;
    // The bitwise and gives the count the same dimming as a locked good's picture; with 0xFFFFFFFF
    // the yellow is unchanged.
    icon->DrawString(cellX, cellY, count, yellow & colour, 0, 0, 0, 1);
  }
  // CGoodIconEx::OnDraw refreshes m_bPointInside just before this runs, so the tip follows the
  // current pointer position.
  if (icon->m_bPointInside != 0 && icon->m_pRootWnd != nullptr)
    icon->m_pRootWnd->SetCursorKind(-3, CTipSubject(icon, good));
}

bool IIconExecutor::TackMouse(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::TackMouse");
  OutputDebugStringA("TackMouse\n");
  CGoodRecord* good = GetGood(icon);
  if (good == nullptr || good->IsEmpty()) return false;
  MouseGood& mouse = Mouse();
  mouse.state = 1;
  mouse.srcPack = icon->GetPackType();
  mouse.srcSlot = icon->GetIndex();
  // The copy must come before SetId(0), which marks the slot empty; nothing is sent to the server
  // for a pick-up.
  mouse.good.Copy(*good);
  good->SetId(0);
  return true;
}

bool IIconExecutor::UnTackItem(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::UnTackItem");
  OutputDebugStringA("UnTackItem\n");
  CGoodRecord* target = GetGood(icon);
  if (target == nullptr || !target->IsEmpty()) return false;
  MouseGood& mouse = Mouse();
  // Inside one pack the drop is local, and the source slot is not compared, so any empty slot of
  // that pack takes the good.
  if (icon->GetPackType() == mouse.srcPack) {
    target->Copy(mouse.good);
    CCtrlGoodIcon::ClearMouse();
    return true;
  }
  // The good stays on the mouse while a request is pending; true only means that the click is used
  // up.
  if (CCtrlGoodIcon::SubmitPending()) return true;
  // The target record is left as it is after the request; only the mouse is emptied here.
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Use_Item(&mouse.good, mouse.srcPack, mouse.srcSlot, icon->GetPackType(), icon->GetIndex(),
                                  mouse.good.GetMoveCount(), 0, target->Wire().id);
  CCtrlGoodIcon::ClearMouse();
  return true;
}

// The combine request of the mouse good with the icon's good, recorded as the pending move;
// the mouse is emptied.
bool IIconExecutor::MergeItem(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::MergeItem");
  OutputDebugStringA("MergeItem\n");
  CGoodRecord* target = GetGood(icon);
  if (target == nullptr || target->IsEmpty()) return false;
  MouseGood& mouse = Mouse();
  if (CanMerge(target, &mouse.good)) {
    if (CCtrlGoodIcon::SubmitPending()) return true;
    // The third argument holds the icon's pack in the high byte and the source pack in the low
    // one: packs 7 and 6 give 0x0706.
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_Combine_Good(target->Wire().id, mouse.good.Wire().id,
                                        static_cast<WORD>(icon->GetPackType() << 8 | (mouse.srcPack & 0xFF)),
                                        GoodsCount(mouse.good));
    // The pending move names the good's own slot, so that a refusal puts it back there.
    if (g_pSelfData != nullptr)
      g_pSelfData->m_helper.Submit(&mouse.good, mouse.srcPack, mouse.srcSlot, icon->GetPackType(), 0, false);
    // Emptying the mouse comes last, since the request and the pending move both read the mouse
    // good.
    CCtrlGoodIcon::ClearMouse();
    return true;
  }
  // Goods that do not merge trade places within one pack. A good from slot 2 dropped on slot 5
  // stays in 5, and the mouse then holds the former good of 5 with source slot 5. A split part
  // (state 3) is left out, because the rest of its stack still lies in the source slot.
  if (icon->GetPackType() == mouse.srcPack && mouse.state == 1) {
    CGoodRecord held;
    held.Copy(mouse.good);
    mouse.good.Copy(*target);
    target->Copy(held);
    mouse.srcSlot = icon->GetIndex();
    return true;
  }
  return false;
}

bool IIconExecutor::MergeSplit(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::MergeSplit");
  OutputDebugStringA("MergeSplit\n");
  CGoodRecord* target = GetGood(icon);
  if (target == nullptr || target->IsEmpty()) return false;
  MouseGood& mouse = Mouse();
  // An equal id means that the part came from this very stack; another good goes through the
  // ordinary merge.
  if (target->Wire().id != mouse.good.Wire().id) return MergeItem(icon);
  // Three pieces split off ten left seven here, so 7 + 3 restores the ten without a request.
  target->SetCount(static_cast<WORD>(target->GetMoveCount() + mouse.good.GetMoveCount()));
  CCtrlGoodIcon::ClearMouse();
  return true;
}

bool IIconExecutor::UnTackSplit(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::UnTackSplit");
  OutputDebugStringA("UnTackSplit\n");
  CGoodRecord* target = GetGood(icon);
  MouseGood& mouse = Mouse();
  if (target == nullptr || !target->IsEmpty() || mouse.srcPack != icon->GetPackType()) return false;
  if (CCtrlGoodIcon::SubmitPending()) return true;
  // For a split the second id is 0 and the count takes the third argument, where MergeItem passes
  // the packs.
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Combine_Good(mouse.good.Wire().id, 0, GoodsCount(mouse.good), 0);
  // The part goes back onto its stack until the server reports the new one.
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
  return true;
}

bool IIconExecutor::CallSplitDialog(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::CallSplitDialog");
  OutputDebugStringA("CallSplitDialog\n");
  CGoodRecord* good = GetGood(icon);
  if (good != nullptr && !good->IsEmpty() && IsStackGood(good, true) && g_pControl != nullptr) {
    // The slot goes in the high word and the pack in the low one: slot 3 of pack 1 is 0x00030001.
    // The other parameter points at the live pack record, not at a copy.
    const auto word = static_cast<WPARAM>(static_cast<DWORD>(icon->GetIndex()) << 16 | (icon->GetPackType() & 0xFFFF));
    g_pControl->Msg(CCtrlGoodIcon::kCmdSplitDialog, word, reinterpret_cast<LPARAM>(good));
  }
  return false;
}

bool IIconExecutor::UseItem(CGoodIconEx* icon) {
  TRACE_SCOPE("IIconExecutor::UseItem");
  OutputDebugStringA("UseItem\n");
  if (CCtrlGoodIcon::UseLocked() || CCtrlGoodIcon::SubmitPending()) return false;
  const MouseGood& mouse = Mouse();
  // The first click of a double click has put the good on the mouse, so it must first go back to
  // its own slot. UnTackItem stands last in the condition because it changes both the slot and the
  // mouse.
  if (mouse.srcPack != icon->GetPackType() || mouse.srcSlot != icon->GetIndex() || !UnTackItem(icon)) return false;
  CGoodRecord* good = GetGood(icon);
  if (good == nullptr || good->IsEmpty()) return false;
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Use_Item(good, icon->GetPackType(), icon->GetIndex(), kUsePack, 0, 0, 0, 0);
  // The slot is emptied only after the request, which is handed a pointer to this record.
  good->SetId(0);
  return true;
}

// ---- Equipment, fashion and egg executors ----

const char* IEquipExecutor::GetEmptyTip(CGoodIconEx* icon) {
  const int slot = icon->GetIndex();
  // Slots above 11 have no name of their own and get the placeholder.
  if (slot < 0 || slot > kLastNamedEquipSlot) return "???";
  return CCtrlGoodIcon::EmptySlotTip(CCtrlGoodIcon::kPackEquip, slot);
}

// Only a good from the bag, or the slot's own good put back, is taken.
bool IEquipExecutor::UnTackItem(CGoodIconEx* icon) {
  const MouseGood& mouse = Mouse();
  const bool ownGood = mouse.srcPack == icon->GetPackType() && mouse.srcSlot == icon->GetIndex();
  if (mouse.srcPack != CCtrlGoodIcon::kPackBag && !ownGood) return false;
  return IIconExecutor::UnTackItem(icon);
}

// A hat dropped on the fashion hat slot, or a coat on the fashion coat slot, goes back to its
// own slot while that is empty.
bool IEquipExecutorEx::UnTackItem(CGoodIconEx* icon) {
  TRACE_SCOPE("IEquipExecutorEx::UnTackItem");
  MouseGood& mouse = Mouse();
  const bool fashionDrop = mouse.srcPack == icon->GetPackType() &&
                           ((mouse.srcSlot == kHat && icon->GetIndex() == kFashionHat) ||
                            (mouse.srcSlot == kCoat && icon->GetIndex() == kFashionCoat));
  CGoodRecord* head = PackHead(icon);
  if (fashionDrop && head != nullptr && head[mouse.srcSlot].IsEmpty()) {
    head[mouse.srcSlot].Copy(mouse.good);
    CCtrlGoodIcon::ClearMouse();
    return true;
  }
  // If the good's own slot has been filled meanwhile, the equipment rule refuses the drop and the
  // good stays on the mouse.
  return IEquipExecutor::UnTackItem(icon);
}

const char* IPetEggExecutor::GetEmptyTip(CGoodIconEx* icon) {
  return CCtrlGoodIcon::EmptySlotTip(CCtrlGoodIcon::kPackPetSlot, icon->GetIndex());
}

void IPetEggExecutor::DrawGood(CGoodIconEx* icon) {
  const CGoodRecord* good = GetGood(icon);
  const bool out = good != nullptr && !good->IsEmpty() && good->Wire().kind == 1 && good->GetPetActive() != 0;
  // The slot picture is drawn first so that the base drawing puts the egg on top of it.
  DrawCentred(icon, out ? CCtrlGoodIcon::kTexPetOut : CCtrlGoodIcon::kTexEggSlot, 0xFFFFFFFF);
  IIconExecutor::DrawGood(icon);
}

// ---- The icon ----

CGoodIconEx::CGoodIconEx() {
  m_bFocusToParent = 1;
  m_bFixedPos = 1;
}

CGoodIconEx::~CGoodIconEx() { GetExecutor()->Detach(this); }

IIconExecutor* CGoodIconEx::GetExecutor() const {
  static IPetEggExecutor s_egg;
  static IEquipExecutorEx s_equip;
  static IIconExecutor s_plain;
  // The choice is made anew on each call from the pack type, so Create may set the type after
  // construction.
  if (m_nPackType == CCtrlGoodIcon::kPackPetSlot) return &s_egg;
  if (m_nPackType == CCtrlGoodIcon::kPackEquip) return &s_equip;
  return &s_plain;
}

bool CGoodIconEx::Create(CControl* parent, int x, int y, int packType, int index) {
  TRACE_SCOPE("CGoodIconEx::Create");
  // The slot and pack must be set before GetExecutor and GetEmptyTip, which both read them.
  m_nIndex = index;
  m_nPackType = packType;
  SetColorIndex(143);
  if (const char* tip = GetExecutor()->GetEmptyTip(this)) SetTips(tip);
  // The given point is the icon's centre: x 100 with size 52 puts the left edge at 74.
  return CControl::Create(parent, x - kSize / 2, y - kSize / 2, kSize, kSize, kStyleNoBack, 0, nullptr);
}

void CGoodIconEx::OnDraw() {
  TRACE_SCOPE("CGoodIconEx::OnDraw");
  if (m_pRootWnd != nullptr) {
    const int x = m_pRootWnd->m_nPointerX;
    const int y = m_pRootWnd->m_nPointerY;
    // Both edges are excluded: an icon at 100 with width 52 takes 101 to 151. Without a root
    // window the flag keeps its last value.
    m_bPointInside = x > m_nScreenX && x < m_nScreenX + m_nWidth && y > m_nScreenY && y < m_nScreenY + m_nHeight;
  }
  // An exception from one slot's drawing ends here and is logged, so the rest of the window still
  // gets painted.
  try {
    GetExecutor()->DrawGood(this);
  } catch (...) {
    char line[48];
    std::snprintf(line, sizeof line, "pExe: %p\n", static_cast<const void*>(GetExecutor()));
    OutputDebugStringA(line);
  }
}

bool CGoodIconEx::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CGoodIconEx::OnLeftButtonUp");
  IIconExecutor* executor = GetExecutor();
  // A locked slot skips the move, but the base class still receives the click below.
  if (!executor->IsLocked(this)) {
    switch (Mouse().state) {
      case 0:
        executor->TackMouse(this);
        break;
      case 1:
        // Merging is tried first because it fails without effect on an empty slot, which is the
        // case UnTackItem takes.
        if (!executor->MergeItem(this)) executor->UnTackItem(this);
        break;
      case 3:
        if (!executor->MergeSplit(this)) executor->UnTackSplit(this);
        break;
      default:
        break;
    }
  }
  return CControl::OnLeftButtonUp(x, y);
}

bool CGoodIconEx::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CGoodIconEx::OnLeftButtonDClick");
  IIconExecutor* executor = GetExecutor();
  // The mouse must already hold a whole good here; UseItem checks that it came from this slot.
  if (!executor->IsLocked(this) && Mouse().state == 1) executor->UseItem(this);
  return CControl::OnLeftButtonDClick(x, y);
}

bool CGoodIconEx::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CGoodIconEx::OnRightButtonUp");
  IIconExecutor* executor = GetExecutor();
  // Splitting needs an empty mouse, because the split part will be carried on it.
  if (!executor->IsLocked(this) && Mouse().state == 0) executor->CallSplitDialog(this);
  return CControl::OnRightButtonUp(x, y);
}
