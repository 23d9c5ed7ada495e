/*
 * Lays eight item slots on a circle and moves between four modes: idle, working, success and
 * failure. DoCompose collects the ids of the package's goods and sends them; answers arrive
 * through Msg, which uses SetMode and SetResTip to store a start tick, a duration and a text.
 * OnDraw works out each picture from the time elapsed since that tick and returns the frame to
 * idle when the duration is over. DrawCountdown also stores the shown second and its remaining
 * part, which Draw reads for the large digits. OnCreate must run before any countdown is drawn,
 * since the highlight writes to the slots without a null test.
 */
#include "items/ComposeFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"

IMPLEMENT_TAGCLASS(CComposeFrame, CControlContainer)

namespace {

constexpr int kRadius = 83;
// The success pictures start at 2725 and the failure pictures at 2740, exactly 15 apart, so a
// larger count would run from one burst into the other.
constexpr int kBurstFrames = 15;

DWORD WithAlpha(DWORD colour, int alpha) {
  return (colour & 0x00FFFFFFu) | (static_cast<DWORD>(std::clamp(alpha, 0, 255)) << 24);
}

// The cast cuts toward zero, so the two ways differ on both sides of the centre: 58.69 becomes 59
// and -58.69 becomes -58, while flooring gives 58 and -59.
int SlotOffset(double offset, bool floored) {
  return floored ? static_cast<int>(std::floor(offset)) : static_cast<int>(offset + 0.5);
}

DWORD OwnId() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.id : 0; }

}  // namespace

// The wheel must hold the starting colour as a hue before the first countdown, because
// DrawCountdown only turns the hue onward from what is there.
CComposeFrame::CComposeFrame() : m_pColourWheel(std::make_unique<CHsvColor>()) {
  m_bFocusToParent = 1;
  m_pColourWheel->SetARGB(m_dwCountdownColour);
  m_pColourWheel->RGBToHSV();
}

CComposeFrame::~CComposeFrame() = default;

int CComposeFrame::TitleTexture(int type) {
  switch (type) {
    case 10: return 4492;
    case 11: return 4493;
    case 12: return 4494;
    case 13: return 4495;
    case 19: return 4496;
    default: return 0;
  }
}

// Reads the layout and the compose type, so the owner has to set both before creating the frame; a
// type set later does not reach the package's mode.
void CComposeFrame::OnCreate() {
  TRACE_SCOPE("CComposeFrame::OnCreate");
  m_nCentreX = m_nWidth / 2;
  m_nCentreY = m_nHeight / 2;
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackCompose, 0);
  for (int i = 0; i < kSlots; ++i) {
    // Steps of 45 degrees starting at -90, so slot 0 is at the top and, with y growing downward,
    // the numbers run clockwise: slot 2 is at the right, slot 4 at the bottom.
    const double angle = i * 0.7853975 - 1.570795;
    const int dx = SlotOffset(std::cos(angle) * kRadius, m_layout.floorOffsets);
    const int dy = SlotOffset(std::sin(angle) * kRadius, m_layout.floorOffsets);
    m_slots[i] = new CCtrlGoodIcon();
    AddControl(m_slots[i], -1);
    // The icon's own Create takes another 4 off both coordinates, so its corner ends 21 left of
    // and 26 above the point on the circle.
    m_slots[i]->Create(this, m_nCentreX + dx - 17, m_nCentreY + dy - 22, CCtrlGoodIcon::kPackCompose, i);
  }
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackCompose) = m_nComposeType;
  // A hidden, disabled icon on the same package. It is never meant to be seen: DoCompose moves its
  // index along to read the goods one by one.
  m_pPackIcon = new CCtrlGoodIcon();
  AddControl(m_pPackIcon, -1);
  m_pPackIcon->Create(this, 0, 0, CCtrlGoodIcon::kPackCompose, 0);
  m_pPackIcon->SetEnable(false);
  m_pPackIcon->SetShow(false);
}

CCtrlGoodIcon* CComposeFrame::GetSlotIcon(int index) const {
  return index >= 0 && index < kSlots ? m_slots[index] : nullptr;
}

// Fills the shared request buffer with a count followed by the ids, skipping empty places so the
// ids lie without gaps. Three goods give the count at byte 0, ids at bytes 4, 8 and 12, and a
// length of 16. Nothing is sent, and 0 is returned, when no good is found or there is no game
// control.
int CComposeFrame::DoCompose() {
  TRACE_SCOPE("CComposeFrame::DoCompose");
  auto& buffer = CGameControl::PetRequestBuffer();
  buffer.fill(0);
  if (m_pPackIcon == nullptr) return 0;
  const int n = m_pPackIcon->GetCurNum();
  // The buffer holds the count and at most 255 ids.
  const int limit = static_cast<int>((buffer.size() - sizeof(DWORD)) / sizeof(DWORD));
  DWORD count = 0;
  for (int index = 0; index < n && static_cast<int>(count) < limit; ++index) {
    m_pPackIcon->SetIndex(index);
    const CGoodRecord* good = m_pPackIcon->GetGood();
    if (good == nullptr || good->Wire().id == 0) continue;
    const DWORD id = good->Wire().id;
    std::memcpy(buffer.data() + sizeof(DWORD) * (1 + count), &id, sizeof id);
    ++count;
  }
  m_pPackIcon->SetIndex(0);
  std::memcpy(buffer.data(), &count, sizeof count);
  if (count == 0 || g_pGameControl == nullptr) return 0;
  g_pGameControl->SEND_PetSkill(OwnId(), kComposeRequest, m_nComposeType, sizeof(DWORD) * (1 + count), m_nComposeParam);
  return static_cast<int>(count);
}

// The mode is left as it is; a running countdown goes on until SetMode or its own end stops it.
void CComposeFrame::Clear() {
  TRACE_SCOPE("CComposeFrame::Clear");
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackCompose, 0);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(OwnId(), kCancelRequest, kCancelOperation, 0, 0);
}

void CComposeFrame::ClearSlotHighlights() {
  for (CCtrlGoodIcon* slot : m_slots) {
    if (slot != nullptr) slot->m_dwHighlight = 0;
  }
}

void CComposeFrame::SetMode(int mode, int seconds) {
  TRACE_SCOPE("CComposeFrame::SetMode");
  // Only DrawCountdown renews the highlights, so leaving the working mode has to put them out or
  // the last two slots would stay lit.
  if (m_nMode == kWorking && mode != kWorking) ClearSlotHighlights();
  m_nMode = mode;
  const DWORD now = GetTickCount();
  if (mode == kIdle) {
    m_dwDuration = 0;
  } else if (mode == kWorking) {
    m_dwStartTick = now;
    // Negative seconds count as none; the next OnDraw then finds the duration over and goes back
    // to idle.
    m_dwDuration = static_cast<DWORD>(std::max(0, seconds)) * 1000;
    m_nLastSecond = seconds;
  } else if (mode == kSuccess || mode == kFailure) {
    m_dwStartTick = now;
    m_dwDuration = kBurstTime;
  }
}

float CComposeFrame::WorkDone(DWORD now) const {
  if (m_nMode != kWorking || m_dwDuration == 0) return 0.0f;
  // The unsigned difference stays right when the tick counter wraps round to 0.
  return std::min(1.0f, static_cast<float>(now - m_dwStartTick) / static_cast<float>(m_dwDuration));
}

void CComposeFrame::EnableSlots(bool allowed) {
  for (CCtrlGoodIcon* slot : m_slots) {
    if (slot != nullptr) slot->SetEnable(allowed && m_nMode == kIdle);
  }
}

void CComposeFrame::SetResTip(const char* text, DWORD colour) {
  m_strResult.clear();
  // A tick of 0 means that no text is shown, so a null text just clears the old one.
  m_dwResultTick = 0;
  if (text == nullptr) return;
  m_strResult = text;
  m_dwResultColour = colour;
  m_dwResultTick = GetTickCount();
}

bool CComposeFrame::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CComposeFrame::Msg");
  // The start message ends here, while results and the no-fit notice also go on to the base class.
  if (code == kCmdWorkStarted) {
    SetMode(kWorking, static_cast<int>(first));
    return true;
  }
  if (code == kCmdResult) {
    struct Result {
      WPARAM code;
      int mode;
      const char* text;
      BYTE colour;
    };
    static constexpr Result kResults[] = {{243, kFailure, "分解失败", 224},
                                          {244, kSuccess, "分解成功", 224},
                                          {245, kFailure, "合成失败", 224},
                                          {246, kSuccess, "合成成功", 251}};
    const Result* found = std::find_if(std::begin(kResults), std::end(kResults),
                                       [first](const Result& result) { return result.code == first; });
    if (found != std::end(kResults)) {
      SetMode(found->mode, 0);
      SetResTip(found->text, GetPaletteColor(found->colour));
    } else {
      // A result code outside the table shows no burst and no new text, but still ends the work.
      SetMode(kIdle, 0);
    }
  } else if (code == kCmdNoFit) {
    SetResTip("？？？", GetPaletteColor(255));
  }
  return CControl::Msg(code, first, second);
}

// With the usual 10000 ms the first 5000 show the whole colour; at 7500 the alpha is 2500 / 5000 *
// 255, so 127. The colour's own alpha is the upper bound, so fading never makes it stronger. `now`
// must lie within the text's time, as OnDraw makes sure, because the remaining time is unsigned.
DWORD CComposeFrame::ResultColourAt(DWORD now) const {
  const DWORD elapsed = now - m_dwResultTick;
  const DWORD half = m_dwResultTime / 2;
  if (elapsed <= half || half == 0) return m_dwResultColour;
  const int alpha = static_cast<int>(static_cast<float>(m_dwResultTime - elapsed) / static_cast<float>(half) * 255.0f);
  return WithAlpha(m_dwResultColour, std::min(alpha, static_cast<int>(m_dwResultColour >> 24)));
}

void CComposeFrame::DrawDigits(int seconds, float part) {
  const EffectRecord* effect = GetMagicShowControl().GetEffectEntry(kDigitEffect);
  if (effect == nullptr || g_pTexManage == nullptr) return;
  const std::string digits = std::to_string(seconds);
  const float scale = 3.0f * part;
  // The digits shrink with the second and stay centred: at half a second the scale is 1.5, each
  // digit advances 30, and two digits start 30 left of the centre.
  int x = m_nScreenX + m_nCentreX + (static_cast<int>(-20 * scale) * static_cast<int>(digits.size())) / 2;
  const int y = m_nScreenY + m_nCentreY - static_cast<int>(10 * scale);
  tk::SetDrawMode(effect->blend);
  tk::SetDrawMode(20);
  for (char digit : digits) {
    const DWORD key = (static_cast<DWORD>(80 + effect->file) << 16) |
                      static_cast<WORD>(effect->base + (digit - '0') + 1);
    if (ITexture* image = g_pTexManage->GetTex2(0, key, 0, 2)) {
      tk::DrawTextureZoom(x, y, image, scale, scale, WithAlpha(kWhite, static_cast<int>(part * 255)));
    }
    x += static_cast<int>(20 * scale);
  }
  tk::SetDrawMode(21);
  tk::SetDrawMode(0);
}

int CComposeFrame::FrameAlphaAt(DWORD elapsed) const {
  // This test also keeps a zero duration away from the division below.
  if (m_nMode == kIdle || elapsed >= m_dwDuration) return -1;
  const DWORD left = m_dwDuration - elapsed;
  float part = 0.0f;
  if (m_nMode == kWorking) {
    // With 4650 ms left the part is 0.65 and the alpha 165; with 4300 left or less, down to 4000,
    // nothing is drawn.
    part = static_cast<float>(left % 1000) * 0.001f;
    if (part <= 0.3f) return -1;
  } else {
    part = static_cast<float>(left) / static_cast<float>(m_dwDuration);
  }
  return static_cast<int>(part * 255.0f);
}

void CComposeFrame::DrawFrameTexture(DWORD elapsed) {
  const int alpha = FrameAlphaAt(elapsed);
  if (m_pFrameTexture == nullptr || m_pParent == nullptr || alpha < 0) return;
  tk::DrawTextureNL(m_pParent->m_nScreenX, m_pParent->m_nScreenY, m_pFrameTexture, WithAlpha(kWhite, alpha));
}

// Needs elapsed below the duration: `left` is used as a divisor, and OnDraw has already ended the
// mode when it would be 0.
void CComposeFrame::DrawCountdown(DWORD elapsed) {
  const DWORD left = m_dwDuration - elapsed;
  const int seconds = static_cast<int>(left / 1000);
  if (seconds != m_nLastSecond) {
    m_nLastSecond = seconds;
    // Turns the hue by a random angle from 0 to below 360 degrees, once for each new second.
    m_pColourWheel->AddHue(static_cast<float>(static_cast<DWORD>(Rand()) % left) * 360.0f / static_cast<float>(left));
    m_pColourWheel->HSVToRGB();
    m_dwCountdownColour = m_pColourWheel->GetARGB();
  }
  const float part = static_cast<float>(left - 1000 * static_cast<DWORD>(seconds)) * 0.001f;
  m_fSecondLeft = part;
  DrawFrameTexture(elapsed);
  // Goes from 0 to 8 as the second runs out, one slot per eighth. Halfway through, k is 4, so slot
  // 3 has the full highlight and slot 2 behind it half; 0 and 8 both put the head on slot 7.
  const int k = std::clamp(static_cast<int>((1.0f - part) * 8), 0, 8);
  ClearSlotHighlights();
  m_slots[(k + 7) % kSlots]->m_dwHighlight = WithAlpha(m_dwCountdownColour, 255);
  m_slots[(k + 6) % kSlots]->m_dwHighlight = WithAlpha(m_dwCountdownColour, 127);
  const int number = kCountdownPictures + static_cast<int>(25 * part);
  if (ITexture* picture = tk::GetTex(tk::kInterfacePackage, number)) {
    // Centred whatever its drawing offset: the draw adds the offset back.
    tk::DrawTextureNL(m_nScreenX + m_nCentreX - picture->GetWidth() / 2 - picture->GetOffsetX(),
                      m_nScreenY + m_nCentreY - picture->GetHeight() / 2 - picture->GetOffsetY(), picture, kWhite);
  }
  tk::GetTex(tk::kInterfacePackage, number + 1);
}

void CComposeFrame::DrawBurst(DWORD elapsed) {
  DrawFrameTexture(elapsed);
  float t = static_cast<float>(elapsed) / static_cast<float>(m_dwDuration);
  // Success plays its 15 pictures in the first half of the time and failure over all of it: after
  // 500 of 2000 ms they are at pictures 7 and 3. Once the pictures run out, only the frame texture
  // goes on fading.
  if (m_nMode == kSuccess) t *= 2.0f;
  const int frame = static_cast<int>(kBurstFrames * t);
  if (frame < 0 || frame >= kBurstFrames) return;
  const int first = m_nMode == kSuccess ? kSuccessBurst : kFailureBurst;
  tk::GetTex(tk::kInterfacePackage, first + frame + 1);
  ITexture* burst = tk::GetTex(tk::kInterfacePackage, first + frame);
  if (burst == nullptr) return;
  tk::SetDrawMode(4);
  for (CCtrlGoodIcon* slot : m_slots) {
    if (slot == nullptr || slot->NoRefGood()) continue;
    tk::DrawTextureNL(slot->m_nScreenX + slot->m_nWidth / 2 - 64, slot->m_nScreenY + slot->m_nHeight / 2 - 64, burst,
                      kWhite);
  }
  tk::SetDrawMode(0);
}

void CComposeFrame::OnDraw() {
  TRACE_SCOPE("CComposeFrame::OnDraw");
  const DWORD now = GetTickCount();
  const DWORD elapsed = now - m_dwStartTick;
  // The end is tested before any drawing, which guarantees the countdown and the burst some time
  // left.
  if (m_nMode != kIdle && elapsed >= m_dwDuration) {
    SetMode(kIdle, 0);
  } else if (m_nMode == kWorking) {
    DrawCountdown(elapsed);
  } else if (m_nMode == kSuccess || m_nMode == kFailure) {
    DrawBurst(elapsed);
  }
  // Renewed at each draw so the slots follow the mode; an owner's EnableSlots(false) therefore
  // lasts only until the next OnDraw.
  EnableSlots(true);
  if (m_dwResultTick == 0) return;
  if (now - m_dwResultTick > m_dwResultTime) {
    m_dwResultTick = 0;
    return;
  }
  DrawString((m_nWidth - STRLEN(m_strResult.c_str(), 1)) / 2, 90, m_strResult.c_str(), ResultColourAt(now), 0, 0, 1, 1);
}

void CComposeFrame::Draw() {
  TRACE_SCOPE("CComposeFrame::Draw");
  // The container draws first, so the owner's figure and then the digits come out on top of the
  // slots.
  CControlContainer::Draw();
  if (m_centreDrawing) m_centreDrawing();
  if (m_nMode != kWorking) return;
  DrawDigits(m_nLastSecond, m_fSecondLeft);
  if (const int title = TitleTexture(m_nComposeType); title != 0 && m_layout.typeTitle) {
    DrawTextureByNum(0, -25, title, tk::kInterfacePackage, kWhite);
  }
}
