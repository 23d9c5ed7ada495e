/*
 * Gives the garden windows their common helpers for pictures, text cutting, messages and tips.
 * Commands go to the garden window through g_pControl at once or through the frame queue, and
 * missing pictures or parents are skipped quietly.
 */
#include "garden/GardenUi.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/TextHelpers.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenMgr.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "ui/AutoTip.h"
#include "ui/Control.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

namespace garden {

ITexture* TexImm(int package, int number) {
  // Numbers of 0 or less mean no picture, so callers can pass an unset number.
  return number > 0 ? GetPictureNow(package, number) : nullptr;
}

void DrawImm(CControl& control, int x, int y, int package, int number, DWORD colour) {
  if (ITexture* texture = TexImm(package, number)) control.DrawTexture(x, y, texture, colour);
}

bool PictureSize(int package, int number, int& width, int& height) {
  // Cleared first, so the caller reads 0 by 0 on failure. A picture 30 wide with offset 5 counts
  // as 35.
  width = height = 0;
  ITexture* texture = TexImm(package, number);
  if (texture == nullptr) return false;
  width = texture->GetWidth() + texture->GetOffsetX();
  height = texture->GetHeight() + texture->GetOffsetY();
  return true;
}

std::string CutToWidth(const std::string& text, int width, int font) {
  const char* begin = text.c_str();
  const char* end = begin;
  while (*end != '\0') {
    const char* next = GbkNextChar(end);
    // Each step measures the whole start of the text, not the single character. The next == end
    // test prevents an endless loop when the position cannot advance.
    if (next == end || StrWidthTo(begin, next, font) > width) break;
    end = next;
  }
  return std::string(begin, end);
}

void SendGardenWnd(int type, LPARAM value) {
  if (g_pControl != nullptr) g_pControl->Msg(kGardenWndId, static_cast<WPARAM>(type), value);
}

void QueueGardenWnd(int type, LPARAM value) { PushFrameMsg(kGardenWndId, static_cast<WPARAM>(type), value, nullptr); }

void CentreIn(CControl& window) {
  if (window.m_pParent != nullptr)
    window.Move((window.m_pParent->m_nWidth - window.m_nWidth) / 2, (window.m_pParent->m_nHeight - window.m_nHeight) / 2);
}

void TellParentClose(CControl& window) {
  if (window.m_pParent != nullptr) window.m_pParent->Msg(kNtClicked, 0, CtrlParam(&window));
}

void FloatTip(std::initializer_list<std::string> lines, DWORD colour, DWORD life) {
  std::vector<BYTE> tip;
  // The head carries the number of lines, so it must be pushed before the segments.
  CAutoTip::PushTipHead(tip, life, static_cast<WORD>(lines.size()), 0);
  for (const std::string& line : lines) CAutoTip::PushTipSeg(tip, line.c_str(), colour, 1, 1);
  g_AutoTip.AddTip(tip.data(), tip.size());
}

std::string FieldName(const BYTE* field, std::size_t width) {
  const auto* text = reinterpret_cast<const char*>(field);
  return std::string(text, strnlen(text, width));
}

std::string OwnerBody() { return g_GardenMgr.IsOwnGarden() ? std::string() : std::string(g_GardenMgr.GetOwnerName()); }

SeedHints& GetSeedHints() {
  // One instance shared by all callers; a change through the reference is seen everywhere.
  static SeedHints hints;
  return hints;
}

}  // namespace garden
