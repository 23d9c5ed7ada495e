/*
 * Draws the current pet's state and turns clicks on its picture into a command sent through
 * g_pControl. Each OnDraw looks the pet up afresh, and NoteCurrentPet compares it with the pet of
 * the draw before to raise a static flag, which is taken through a hook that InstallPetChange
 * sets. The click mask is read in OnCreate and decides where a press counts and, along with the
 * values and the status line, where the window takes the pointer. CallPet keeps its place in the
 * pet slots between calls.
 */
#include "hud/PetMonitorWnd.h"

#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/MonitorValues.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/PetPicture.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/WorldServices.h"
#include "hud/Wiring.h"

IMPLEMENT_TAGCLASS(CPetMonitorWnd, CCtrlWindowS)
// Below the player monitor at the left edge (a saved place of 1 is the first pixel).
WindowClassState CPetMonitorWnd::s_classState{1, 75, 0, true, 0, 0};

bool CPetMonitorWnd::s_bPetChanged = false;

namespace {

constexpr int kStatusStore = 10;
constexpr int kStatusLineX = 54;
constexpr int kStatusLineY = 7;
constexpr int kStatusFont = 1;
constexpr int kPictureX = -3;
constexpr int kPictureY = -1;
constexpr int kCastingBit = 0x40;
constexpr int kSlotBits = 0x1F;
constexpr int kPetSkills = 12;
constexpr int kUseSlot = 253;
constexpr int kMaskBytesLimit = 1 << 20;
constexpr POINT kTipShift{-50, 17};

constexpr MonitorValue kPetValues[] = {
    {CSelfHelper::kValuePetVitality, CSelfHelper::kValueBar, {77, 29, 59, 8}, 0xFFFFB400},
    {CSelfHelper::kValuePetIntimacy, CSelfHelper::kValueBar, {77, 43, 59, 8}, 0xFF0064FF},
    {CSelfHelper::kValuePetLevel, CSelfHelper::kValueNumber, {53, 32, 16, 16}, 0xFFFFFFFF},
};

}  // namespace

// The root window's frame closes the pet service window once the current pet changed; its
// Ctrl+A calls the pets through the stage's pet monitor.
void InstallPetChange() {
  GetRootServices().takePetChanged = &CPetMonitorWnd::TakePetChanged;
  // The hook passes a plain control, so its class is checked before the cast; null or another kind
  // of window is ignored.
  RootKeyServices().callPet = [](CControl* monitor) {
    if (monitor != nullptr && monitor->IsKindOf(TAGCLASS(CPetMonitorWnd)))
      static_cast<CPetMonitorWnd*>(monitor)->CallPet();
  };
  FeatureWndCalls().petCasting = &CPetMonitorWnd::IsCasting;
  GetWorldServices().isPetSkillCasting = &CPetMonitorWnd::IsCasting;
}

namespace {

std::vector<BYTE> ReadResource(int package, int entry, std::size_t limit) {
  std::vector<BYTE> bytes;
  if (g_pStream == nullptr) return bytes;
  StreamHandle* stream = g_pStream->Open(package, entry);
  if (stream == nullptr) return bytes;
  // The buffer gets the full limit and is then cut to what Read returned, so a short resource
  // shows by its size.
  bytes.resize(limit);
  bytes.resize(g_pStream->Read(bytes.data(), 1, limit, stream));
  g_pStream->Close(stream);
  return bytes;
}

}  // namespace

void CPetMonitorWnd::OnCreate() {
  TRACE_SCOPE("CPetMonitorWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kWidth, kHeight);
  // One bit a pixel, rounded up to whole bytes: 144 * 64 = 9216 bits are 1152 bytes.
  const std::size_t size = (static_cast<std::size_t>(kWidth) * kHeight + 7) / 8;
  m_clickMask = ReadMask(ReadResource(kMaskPackage, kMaskResource, size), kWidth, kHeight);
}

std::vector<BYTE> CPetMonitorWnd::ReadMask(const std::vector<BYTE>& resource, int width, int height) {
  TRACE_SCOPE("CPetMonitorWnd::ReadMask");
  // The product is taken in 64 bits, so that large sizes don't overflow an int before the limit is
  // tested.
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height / 8 > kMaskBytesLimit) return {};
  const std::size_t size = (static_cast<std::size_t>(width) * height + 7) / 8;
  // A 10 x 3 window needs 30 bits, so 4 bytes: with 3 the last stays 0, with 2 there is no mask.
  if (resource.size() + 1 < size) return {};
  std::vector<BYTE> mask(size, 0);
  std::copy_n(resource.begin(), std::min(size, resource.size()), mask.begin());
  return mask;
}

// Rows follow each other without padding, so m_nWidth must be the width the mask was read for. At
// width 144 the point 10, 1 is bit 154, which is byte 19 tested with 0x20. An empty mask contains
// no point.
bool CPetMonitorWnd::IsMaskPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return false;
  const std::size_t bit = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x);
  if (bit / 8 >= m_clickMask.size()) return false;
  return (m_clickMask[bit / 8] & (0x80 >> (bit % 8))) != 0;
}

bool CPetMonitorWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CPetMonitorWnd::OnLeftButtonDown");
  if (!IsMaskPixel(x, y)) return CCtrlWindowS::OnLeftButtonDown(x, y);
  m_bPressed = true;
  return true;
}

bool CPetMonitorWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CPetMonitorWnd::OnLeftButtonUp");
  // Cleared before the mask is tested, so a release off the picture ends the pressed frame too.
  m_bPressed = false;
  if (IsMaskPixel(x, y) && g_pControl != nullptr) g_pControl->Msg(kCmdPetWnd, 1, CtrlParam(this));
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CPetMonitorWnd::GetNewbieTipPos(POINT& point) {
  point.x = m_nScreenX + kTipShift.x;
  point.y = m_nScreenY + kTipShift.y;
}

// The result is an offset that OnDraw adds to GetPetTexId. Mood 2 gives 5, or 101 for type 3; mood
// 3 has no frame of its own and gives 1, or 97 for type 3. Mood 0 stays at 1 for each type, and a
// press overrides the mood.
int CPetMonitorWnd::PetFrame(int type, int mood, bool hasPet, bool pressed) {
  if (pressed) return 0;
  int frame = 1;
  if (hasPet) {
    if (mood == 1) frame = 3;
    if (mood == 2) frame = 5;
    if (mood == 4) frame = 4;
  }
  if (hasPet && mood != 0 && type >= 0 && type <= 9) frame += 96;
  return frame;
}

bool CPetMonitorWnd::TakePetChanged() {
  const bool changed = s_bPetChanged;
  s_bPetChanged = false;
  return changed;
}

bool CPetMonitorWnd::IsCasting(int slot) {
  const CGoodRecord* pet = FindCurPet();
  if (pet == nullptr) return false;
  for (int i = 0; i < kPetSkills; ++i) {
    // The low five bits hold the slot and 0x40 marks casting: 0x45 is slot 5 being cast.
    const int skill = pet->GetPetSkill(i);
    if (skill != 0 && (skill & kSlotBits) == slot && (skill & kCastingBit) != 0) return true;
  }
  return false;
}

void CPetMonitorWnd::NoteCurrentPet() {
  const CGoodRecord* pet = FindCurPet();
  const DWORD id = pet != nullptr ? pet->Wire().id : 0;
  // Presence is compared as well as the id, since having no pet is noted as id 0. The first draw
  // with a pet counts as a change too.
  if ((pet != nullptr) != m_bHadPet || id != m_dwLastPetId) s_bPetChanged = true;
  m_bHadPet = pet != nullptr;
  m_dwLastPetId = id;
}

std::string CPetMonitorWnd::StatusLineText(const TalkLine& line, DWORD now) {
  std::string text = line.text != nullptr ? line.text : "";
  // With a duration of 5 seconds and 1200 ms gone, 3800 ms are left and 4 is appended; from 5000
  // ms on there is no number.
  const long long leftMs = static_cast<long long>(line.extra) * 1000 - static_cast<long long>(now - line.tick);
  if (line.extra > 0 && leftMs > 0) text += std::to_string((leftMs + 999) / 1000);
  return text;
}

const TalkLine* CPetMonitorWnd::StatusLine() {
  if (g_pClientData == nullptr) return nullptr;
  const CTalkMsg* store = g_pClientData->m_talkMgr.GetTalk(kStatusStore);
  const TalkLine* line = store != nullptr && store->GetCount() > 0 ? store->GetLine(store->GetCount() - 1) : nullptr;
  // A line without text counts as none, so drawing and hit test leave it out alike.
  return line != nullptr && line->text != nullptr ? line : nullptr;
}

void CPetMonitorWnd::DrawStatusLine() {
  const TalkLine* line = StatusLine();
  if (line == nullptr) return;
  const std::string text = StatusLineText(*line, GetTickCount());
  DrawString(kStatusLineX, kStatusLineY, text.c_str(), static_cast<DWORD>(line->colour), 0, 0, 0, kStatusFont);
}

// The monitor takes the pointer where it draws: the pet's picture (its click mask), the pet's
// values and the status line, not the empty rest of its rectangle, where the world lies.
bool CPetMonitorWnd::IsInMask(int x, int y) {
  if (IsMaskPixel(x, y)) return true;
  if (FindCurPet() != nullptr && InMonitorValue(kPetValues, x, y)) return true;
  const TalkLine* line = StatusLine();
  if (line == nullptr || x < kStatusLineX || y < kStatusLineY || y >= kStatusLineY + tk::FontHeight(kStatusFont))
    return false;
  // The width is measured on the text of this moment, since the count-down changes its length.
  return x < kStatusLineX + STRLEN(StatusLineText(*line, GetTickCount()).c_str(), kStatusFont);
}

void CPetMonitorWnd::OnDraw() {
  TRACE_SCOPE("CPetMonitorWnd::OnDraw");
  DrawStatusLine();
  NoteCurrentPet();
  const CGoodRecord* pet = FindCurPet();
  if (pet != nullptr) DrawMonitorValues(this, kPetValues, IsHover());
  const int type = pet != nullptr ? pet->GetRideKind() : 0;
  const int mood = pet != nullptr ? pet->GetPetActive() : 0;
  const int picture = GetPetTexId(type) + PetFrame(type, mood, pet != nullptr, m_bPressed);
  DrawTextureByNum(kPictureX, kPictureY, picture, tk::kInterfacePackage, 0xFFFFFFFF);
}

void CPetMonitorWnd::CallPet() {
  TRACE_SCOPE("CPetMonitorWnd::CallPet");
  if (g_pSelfData == nullptr || g_pSelfData->m_helper.CheckSubmit()) return;
  CGoodRecord* pets = CCtrlGoodIcon::FindPackHead(kPetPack);
  const int size = CCtrlGoodIcon::FindPackMax(kPetPack);
  if (pets == nullptr || size <= 0) return;
  bool any = false;
  for (int i = 0; i < size; ++i) any |= !pets[i].IsEmpty();
  if (!any) return;
  // Brings the cursor back into range if the pack is smaller than at the last call; size is above
  // 0 here.
  m_nCallCursor %= size;
  if (pets[m_nCallCursor].IsEmpty()) m_nCallCursor = (m_nCallCursor + 1) % size;
  CGoodRecord& pet = pets[m_nCallCursor];
  if (!pet.IsEmpty()) {
    const int slot = m_nCallCursor;
    // The cursor passes only a pet that is already active; an inactive one stays next in turn. The
    // request uses slot, because it goes out after the cursor has moved.
    if (pet.GetPetActive() != 0) ++m_nCallCursor;
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Use_Item(&pet, kPetPack, slot, kUseSlot, 0, 0, 0, 0);
  }
  // Wraps after the last slot: of 3 slots, 2 goes to 3 and back to 0.
  m_nCallCursor %= size;
}
