#include "items/CtrlSkillButton.h"

#include "core/Trace.h"
#include "gamedata/MagicDataMgr.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CCtrlSkillButton, CControl)
IMPLEMENT_TAGCLASS(CCtrlPetSkillBt, CControl)

namespace {

constexpr DWORD kStyleButton = 0x4004;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr int kPressed = 521;
constexpr int kReleased = 522;
constexpr int kClicked = 513;

// Sends a notification to the parent with the button as the sender.
void Notify(CControl* button, int code, WPARAM word) {
  if (button->m_pParent != nullptr) button->m_pParent->Msg(code, word, CtrlParam(button));
}

}  // namespace

bool CCtrlSkillButton::Create(CControl* parent, int x, int y, int magicId) {
  TRACE_SCOPE("CCtrlSkillButton::Create");
  m_byKind = kNone;
  m_byLevel = 0;
  m_byKey = 0;
  const int side = static_cast<int>(kSize * m_fScale);
  if (!CControl::Create(parent, x, y, side, side, kStyleButton, 0, nullptr)) return false;
  SetMagic(magicId);
  return true;
}

void CCtrlSkillButton::SetMagic(int magicId) {
  TRACE_SCOPE("CCtrlSkillButton::SetMagic");
  m_wMagicId = static_cast<WORD>(magicId);
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(magicId);
  m_byHasKey = def != nullptr && (def->flags & kDefArena) == 0 ? 1 : 0;
  const int side = static_cast<int>(kSize * m_fScale);
  ReSize(side, side);
}

int CCtrlSkillButton::GetMagicTexIndex(int magicId) {
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(magicId);
  return def != nullptr ? static_cast<int>(def->icon) + 2 : 0;
}

int CCtrlSkillButton::BackgroundTexture() const {
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(m_wMagicId);
  if (def == nullptr || m_wMagicId == 0) return 0;
  const int base = static_cast<int>(def->icon);
  const bool enabled = m_bEnable != 0;
  switch (m_byKind) {
    case kOwned:
      return enabled ? base : base + 2;
    case kLearnable:
      return enabled ? base : (m_byLevel > 0 ? base + 2 : 0);
    case kThird:
      return enabled ? base : 0;
    case kUse:
      return enabled ? base + 2 : 0;
    case kSwitchedOn:
    case kSelected:
      return enabled ? base + 1 : 0;
    default:
      return 0;
  }
}

bool CCtrlSkillButton::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlSkillButton::OnLeftButtonDown");
  CControl::OnLeftButtonDown(x, y);
  Notify(this, kPressed, kNotifyWord);
  return true;
}

bool CCtrlSkillButton::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlSkillButton::OnLeftButtonUp");
  const bool held = m_bLButtonHeld != 0;
  CControl::OnLeftButtonUp(x, y);
  if (held) Notify(this, kReleased, kNotifyWord);
  GetMagicDataMgr().SetPendingCast(0, 0, 0, 0, PendingCast::kNoPoint, PendingCast::kNoPoint);
  return true;
}

bool CCtrlSkillButton::OnClick(int) {
  Notify(this, kClicked, kNotifyWord);
  return true;
}

void CCtrlSkillButton::Draw() {
  if (m_bShow == 0) return;
  if (const int texture = BackgroundTexture(); texture != 0)
    DrawTextureZoom(0, 0, m_fScale, m_fScale, texture, tk::kInterfacePackage, kWhite);
  CControl::Draw();
}

void CCtrlPetSkillBt::SetSkill(WORD word) {
  TRACE_SCOPE("CCtrlPetSkillBt::SetSkill");
  m_wSkill = word;
  SetEnable(word != 0);
}

void CCtrlPetSkillBt::Clear() {
  m_nMode = 1;
  m_nDisplayKind = 0;
  m_dwPetId = 0;
  m_wSkill = 0;
  m_bEnable = 0;
}

int CCtrlPetSkillBt::GetTexIndexStart(int id) {
  struct Row {
    int first, last, icon;
  };
  static constexpr Row kRows[] = {{1, 3, 857},  {4, 4, 1535},   {6, 6, 1076},   {7, 7, 848},    {8, 9, 1562},
                                  {16, 16, 1562}, {10, 10, 1553}, {11, 11, 1058}, {12, 12, 1544}, {13, 13, 1067},
                                  {19, 19, 2423}, {20, 20, 10150}, {21, 21, 10159}, {22, 22, 10168}, {23, 23, 10177}};
  for (const Row& row : kRows)
    if (id >= row.first && id <= row.last) return row.icon;
  return 1571;
}

bool CCtrlPetSkillBt::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlPetSkillBt::OnLeftButtonDown");
  CControl::OnLeftButtonDown(x, y);
  Notify(this, kPressed, kNotifyWord);
  return true;
}

bool CCtrlPetSkillBt::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlPetSkillBt::OnLeftButtonUp");
  const bool held = m_bLButtonHeld != 0;
  CControl::OnLeftButtonUp(x, y);
  if (held) Notify(this, kReleased, kNotifyWord);
  return true;
}

void CCtrlPetSkillBt::Draw() {
  if (m_bShow == 0) return;
  CControl::Draw();
  if (GetSkillId() == 0) return;
  int variant = (m_wSkill >> 5) & 3;
  if (m_nMode == 2) variant = (m_wSkill & 0x80) != 0 ? 4 : 0;
  if (m_nMode == 3) variant = (m_wSkill & 0x100) != 0 ? 0 : 4;
  DrawTextureZoom(0, 0, m_fScale, m_fScale, GetTexIndexStart(GetSkillId()) + variant, tk::kInterfacePackage, kWhite);
}
