/*
 * Gives the furniture catalogue windows their crafting flow, plus some shared placing, paging and
 * drawing. A click on the compose button runs CheckAndCompose, which shows an alert, sends the
 * window its own kCompose message, or asks a question whose answers return as messages to the same
 * window id. Msg then puts a blueprint into the frame, starts the crafting or opens the mall. The
 * goods being crafted sit in the global compose pack, which the checks read directly rather than
 * through the frame. A derived window has to pass messages it does not handle on to this Msg, or
 * those answers are lost.
 */
#include "housing/FurnitureBaseWnd.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseText.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "render/Texture.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CFurnitureBaseWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CFurnitureBaseWnd, 0)

namespace {

constexpr int kBluePrintStdMode = 173;
constexpr int kBluePrintShape = 1;
constexpr int kFrameX = 278;
constexpr int kFrameY = 143;
constexpr int kFrameSize = 233;
constexpr int kButtonType = 661;
constexpr int kOkButton = 4;
constexpr int kCancelButton = 5;
// Guide aim numbers for the frame's first two slots, in slot order. CreateComposeControls loops
// over exactly two, so a longer list needs a longer loop.
constexpr int kFirstSlotAims[] = {15, 17};
constexpr int kButtonAim = 19;
constexpr const char kGift[] = "(赠)";
constexpr const char kTutorialAlert[] = "请放入精纯铁块(赠)*5和精纯木板(赠)*2后再点击合成！";
constexpr const char kNoBluePrint[] =
    "  合成过程有可能会失败！如果使用“家具图纸”将可确保一件家具100%合成成功。您的包裹中尚无家具图纸，"
    "是否要进入商城购买一张图纸？(点击取消则不购买图纸直接合成)";
constexpr const char kUseBluePrint[] =
    "   合成过程有可能会失败！如果使用“家具图纸”将可确保一件家具100%合成成功。您的包裹中有家具图纸，"
    "是否要使用？(点击取消则不加入图纸直接合成)";

// The length is bounded by the array size because a name that fills the whole array has no
// terminator. The view points into the record, so it must not outlive it.
std::string_view NameOf(const CGoodRecord& good) {
  const GoodWire& wire = good.Wire();
  return {wire.name, strnlen(wire.name, sizeof wire.name)};
}

}  // namespace

// A function-local static outlives each window, which is how the place carries over from a closed
// window to the next one.
CFurnitureBaseWnd::SharedPlace& CFurnitureBaseWnd::Place() {
  static SharedPlace place;
  return place;
}

// Runs after the derived destructor as well, so the window destroyed last decides where the next
// one opens.
CFurnitureBaseWnd::~CFurnitureBaseWnd() {
  Place().x = m_nX;
  Place().y = m_nY;
}

bool CFurnitureBaseWnd::IsBluePrint(const CGoodRecord& good) {
  return !good.IsEmpty() && good.Wire().StdMode == kBluePrintStdMode && good.GetShape() == kBluePrintShape;
}

// The picture number alone does not decide: a good with the right Looks but without the gift mark
// in its name is refused.
bool CFurnitureBaseWnd::IsGiftMaterial(const CGoodRecord& good, int looks) {
  return !good.IsEmpty() && good.Wire().Looks == looks && NameOf(good).find(kGift) != std::string_view::npos;
}

// Returns a pointer into the pack itself, so the caller can change the good or work out its slot.
// The scan stops at the smaller of `slots` and the pack's own size, and a missing pack gives null.
CGoodRecord* CFurnitureBaseWnd::FindBluePrint(int pack, int slots) {
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  const int size = std::min(slots, CCtrlGoodIcon::FindPackMax(pack));
  for (int i = 0; head != nullptr && i < size; ++i)
    if (IsBluePrint(head[i])) return &head[i];
  return nullptr;
}

// One slot of each kind is enough, in any order; goods of other kinds are ignored.
bool CFurnitureBaseWnd::HasTutorialMaterials() {
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackCompose);
  const int size = std::min(CComposeFrame::kSlots, CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackCompose));
  bool iron = false;
  bool wood = false;
  for (int i = 0; head != nullptr && i < size; ++i) {
    iron = iron || IsGiftMaterial(head[i], kIronLooks);
    wood = wood || IsGiftMaterial(head[i], kWoodLooks);
  }
  return iron && wood;
}

void CFurnitureBaseWnd::ApplySharedPlace() {
  SharedPlace& place = Place();
  // Example: the first window stays where it was created; if it is closed at (120, 80), the next
  // one moves to (120, 80).
  if (!place.firstOpen) Move(place.x, place.y);
  place.firstOpen = false;
}

void CFurnitureBaseWnd::CreateComposeControls() {
  TRACE_SCOPE("CFurnitureBaseWnd::CreateComposeControls");
  m_pComposeFrame = new CComposeFrame;
  m_pComposeFrame->SetComposeType(kComposeKind);
  AddControl(m_pComposeFrame, -1);
  m_pComposeFrame->Create(this, kFrameX, kFrameY, kFrameSize, kFrameSize, kStyleNoBack, 0, nullptr);
  for (int i = 0; i < 2; ++i)
    if (CCtrlGoodIcon* slot = m_pComposeFrame->GetSlotIcon(i)) slot->m_nHomeGuideAim = kFirstSlotAims[i];
  m_pComposeButton = CCtrlButtonS::AddTo(this, 443, 378, kButtonType, "放置对应材料点击即可开始合成");
  m_pComposeButton->m_nHomeGuideAim = kButtonAim;
  const CControl& frame = *m_pComposeFrame;
  // Replaces the position given at creation, since centring needs the button's real size. With a
  // button 33 wide: 278 + (233 - 33) / 2 + 5 = 383.
  m_pComposeButton->Move(frame.m_nX + (frame.m_nWidth - m_pComposeButton->m_nWidth) / 2 + 5,
                         frame.m_nY + (frame.m_nHeight - m_pComposeButton->m_nHeight) / 2);
}

void CFurnitureBaseWnd::ShowControl(CControl* control, bool on) {
  if (control == nullptr) return;
  control->SetShow(on);
  control->SetEnable(on);
}

void CFurnitureBaseWnd::ShowComposeControls(bool on) {
  ShowControl(m_pComposeFrame, on);
  ShowControl(m_pComposeButton, on);
}

// A click at either end returns the unchanged page, not -1, so the caller still knows the click
// was consumed. With 3 pages, next on page 2 gives 2 and on page 1 gives 2.
int CFurnitureBaseWnd::PageAfterClick(int code, LPARAM second, const CControl* prev, const CControl* next, int page,
                                      int count) {
  if (feature::IsClick(code, second, next)) return page < count - 1 ? page + 1 : page;
  if (feature::IsClick(code, second, prev)) return page > 0 ? page - 1 : page;
  return -1;
}

// Polls the frame's mode, so it has to be called repeatedly to follow it. It also shows a button
// that ShowComposeControls has hidden, so call it only while the crafting page is up.
void CFurnitureBaseWnd::UpdateComposeButton() {
  if (m_pComposeButton == nullptr || m_pComposeFrame == nullptr) return;
  const bool idle = m_pComposeFrame->GetMode() != CComposeFrame::kWorking;
  m_pComposeButton->SetShow(idle);
  m_pComposeButton->SetEnable(idle);
}

void CFurnitureBaseWnd::CheckAndCompose() {
  TRACE_SCOPE("CFurnitureBaseWnd::CheckAndCompose");
  const bool bluePrintIn = FindBluePrint(CCtrlGoodIcon::kPackCompose, CComposeFrame::kSlots) != nullptr;
  if (g_HomeGuide.IsRunning()) {
    // The tutorial crafts with the two gift materials and asks nothing.
    if (!HasTutorialMaterials()) {
      g_MsgBoxMgr.PopSimpleAlert(kTutorialAlert, 0, 0, nullptr, false);
      return;
    }
    // Going through the virtual Msg, not straight to the frame, gives this path the same route as
    // the dialogue's answers.
    Msg(OwnId(), kCompose, 0);
    return;
  }
  if (bluePrintIn) {
    Msg(OwnId(), kCompose, 0);
    return;
  }
  AskForBluePrint();
}

// Both versions of the box send kCompose on cancel, so declining still crafts, without a
// blueprint. Only the accepting answer differs: use the one in the bag, or open the mall.
void CFurnitureBaseWnd::AskForBluePrint() {
  const bool inBag = FindBluePrint(CCtrlGoodIcon::kPackBag, kBagCells) != nullptr;
  g_MsgBoxMgr.PopCustomBox(inBag ? kUseBluePrint : kNoBluePrint, OwnId(), inBag ? kBluePrintThenCompose : kOpenMall,
                           nullptr, OwnId(), kCompose, nullptr, 0, kOkButton, kCancelButton);
}

void CFurnitureBaseWnd::PutBluePrintFromPkg() {
  TRACE_SCOPE("CFurnitureBaseWnd::PutBluePrintFromPkg");
  if (m_pComposeButton != nullptr) m_pComposeButton->SetShow(true);
  CGoodRecord* bluePrint = FindBluePrint(CCtrlGoodIcon::kPackBag, kBagCells);
  if (bluePrint == nullptr) return;
  // The pack's count doubles as the index of the next free slot, so goods are expected to fill the
  // pack from the front. With 3 goods inside, the blueprint goes to slots[3] and the count becomes
  // 4.
  int& count = CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose);
  CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackCompose);
  const int size = std::min(CComposeFrame::kSlots, CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackCompose));
  // With a full frame nothing moves and the blueprint stays in the bag; Msg still goes on to
  // craft.
  if (slots == nullptr || count < 0 || count >= size) return;
  CGoodRecord& placed = slots[count];
  placed.Copy(*bluePrint);
  // The source pack and cell record where the good came from. The cell is the pointer's distance
  // from the bag's head, so a blueprint at head + 5 gives 5.
  placed.SetSrcPack(CCtrlGoodIcon::kPackBag);
  placed.SetSrcSlot(static_cast<DWORD>(bluePrint - CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackBag)));
  // Clearing the id comes last, because the copy above still needs the whole record.
  bluePrint->SetId(0);
  ++count;
}

bool CFurnitureBaseWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CFurnitureBaseWnd::Msg");
  // The zero test keeps a window without an id from taking unrelated messages of code 0 for its
  // own commands.
  if (code == OwnId() && OwnId() != 0) {
    switch (static_cast<int>(first)) {
      case kBluePrintThenCompose:
        PutBluePrintFromPkg();
        [[fallthrough]];
      case kCompose:
        if (m_pComposeFrame != nullptr) m_pComposeFrame->DoCompose();
        return true;
      case kOpenMall:
        GetActiveMall().OpenMall();
        return true;
      default:
        break;
    }
  }
  if (feature::IsClick(code, second, m_pComposeButton)) {
    CheckAndCompose();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// The frame is cleared before the main window is looked at, so that happens even when there is no
// main window or no assistant open.
void CFurnitureBaseWnd::DoBeforeClose() {
  TRACE_SCOPE("CFurnitureBaseWnd::DoBeforeClose");
  if (m_pComposeButton != nullptr && m_pComposeFrame != nullptr) m_pComposeFrame->Clear();
  if (g_pMainWnd == nullptr) return;
  CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(kHelpAssistantWnd);
  if (slot == nullptr || *slot == nullptr) return;
  // Has to precede the message below, while the pointer in the slot is known to be valid.
  RemoveTabTarget(*slot);
  RootWndMsg(kHelpAssistantWnd, 0, 0);
}

void CFurnitureBaseWnd::DrawFitted(int number, const RECT& area, DWORD colour) {
  ITexture* picture = tk::GetTex(tk::kInterfacePackage, number);
  if (picture == nullptr || picture->GetImageWidth() <= 0 || picture->GetImageHeight() <= 0) return;
  const float pictureWidth = static_cast<float>(picture->GetImageWidth());
  const float pictureHeight = static_cast<float>(picture->GetImageHeight());
  const float width = static_cast<float>(area.right - area.left);
  const float height = static_cast<float>(area.bottom - area.top);
  // The smaller ratio makes both sides fit. A 466 x 193 picture in a 233 x 193 area gets min(0.5,
  // 1) = 0.5, is drawn 233 x 96.5, and starts (193 - 96.5) / 2 = 48 pixels down.
  const float scale = std::min(width / pictureWidth, height / pictureHeight);
  const int x = area.left + static_cast<int>((width - pictureWidth * scale) / 2);
  const int y = area.top + static_cast<int>((height - pictureHeight * scale) / 2);
  tk::DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, picture, scale, scale, FadeMasked(colour));
}

void CFurnitureBaseWnd::DrawTextBox(int x, int y, const std::string& text, DWORD colour, int width, int height) {
  if (!text.empty()) DrawHouseText(m_nScreenX + x, m_nScreenY + y, text.c_str(), colour, width, height, 0);
}

void CFurnitureBaseWnd::DrawPageCounter(int page, int count, const CControl* prev, const CControl* next) {
  if (prev == nullptr || next == nullptr) return;
  // Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1 / 3", and an empty list
  // reads "0 / 0".
  const std::string text = Fmt("%d / %d", count > 0 ? page + 1 : 0, count);
  const int left = prev->m_nX + prev->m_nWidth;
  DrawStringAlign(left, prev->m_nY + (prev->m_nHeight - 12) / 2, next->m_nX - left, text.c_str(), 1, 0xFF000000, 0, 0,
                  0, 0);
}
