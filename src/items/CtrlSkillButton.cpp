/*
 * Draws the skill buttons of the own character and of the pet, and turns presses, releases and
 * clicks into parent messages, pet requests or confirm boxes. The own button picks its picture
 * from its kind, enable state and level, then lays the cool-down sweep or ready flash and the
 * level and key badges over it. The pet button unpacks skill id, picture variant, flags and level
 * from one word, and its mode decides whether a click uses the skill or asks about studying it.
 * The passive pet button keeps a fixed centre and sizes itself around its picture. Both draggable
 * kinds announce a release to the parent before the skill waiting on the pointer is dropped.
 * Hovering is tested while drawing, so tips and the pet button's click test follow the last draw.
 */
#include "items/CtrlSkillButton.h"

#include <cstdio>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/ItemWndHelpers.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CCtrlSkillButton, CControl)
IMPLEMENT_TAGCLASS(CCtrlPetSkillBt, CControl)
IMPLEMENT_TAGCLASS(CCtrlPsvPetSkillBt, CControl)

namespace {

constexpr DWORD kStyleButton = 0x4004;
constexpr DWORD kStylePassive = 0x5004;
constexpr DWORD kBlinkRed = 0xFFFF0000;
// Colours are ARGB: this one darkens the sweep picture to half grey and draws it about four fifths
// opaque.
constexpr DWORD kSweepColour = 0xD0808080;
// The text kinds of the level numbers and of the bound key's label.
constexpr int kLevelTextKind = 0;
constexpr int kKeyTextKind = 7;
// The next three codes go to the parent with the button as sender; kPackClose goes to the root
// window instead.
constexpr int kNtSkillPressed = 521;
constexpr int kReleased = 522;
constexpr int kClicked = 513;
constexpr int kPackClose = 796;
constexpr int kRidingSkill = 20;
constexpr int kRidingStatus = 44;

// A skill picked up by a press waits on the pointer only while the button is held: once the
// release has told the parent (which hands the drop to the shortcut bar), nothing waits.
void DropHeldSkill() { GetMagicDataMgr().SetPendingCast(0, 0, 0, 0, PendingCast::kNoPoint, PendingCast::kNoPoint); }

// Sends a notification to the parent with the button as the sender.
void Notify(CControl* button, int code, WPARAM word) {
  // A button without a parent drops the notification.
  if (button->m_pParent != nullptr) button->m_pParent->Msg(code, word, CtrlParam(button));
}

struct SkillInfoRow {
  int16_t id;
  const char* name;
  WORD tier;
  BYTE hasKey;
};

// The rows are not sorted by id (50 stands before 34), so the lookup has to walk the table.
constexpr SkillInfoRow kSkillInfo[] = {
    {1, "灵窍", 0, 0},     {2, "冰晶", 1, 1},     {3, "神奇跳跃", 1, 1}, {4, "急速冷冻", 1, 1}, {5, "调息", 2, 0},
    {6, "霹雳丸", 2, 1},   {7, "雪牙", 2, 1},     {8, "生命骰", 2, 1},   {9, "魔力伞", 3, 1},   {10, "电光火石", 3, 1},
    {11, "火荆棘", 3, 1},  {12, "摇篮曲", 3, 1},  {13, "哈雷彗星", 4, 1}, {14, "钻石冰尘", 4, 1}, {32, "心眼", 0, 0},
    {33, "潜能物语", 0, 0}, {50, "抓狂", 1, 1},    {34, "诱惑", 1, 1},    {61, "影斩", 2, 1},    {62, "串串烧", 2, 1},
    {35, "真爱无敌", 2, 1}, {36, "陀螺螺", 3, 1},  {60, "叉叉波", 3, 1},  {51, "超重锤", 3, 1},  {37, "元气", 4, 1},
    {52, "背刺", 4, 1},    {38, "狱火焚身", 4, 1}, {100, "露营", 1, 1},   {102, "我的小屋", 1, 1},
};

// Id 0 means no skill and never matches; an id without a row gives null, and Create then keeps
// what SetMagic set.
const SkillInfoRow* FindSkillInfo(int id) {
  if (id == 0) return nullptr;
  for (const SkillInfoRow& row : kSkillInfo)
    if (row.id == id) return &row;
  return nullptr;
}

struct PetSkillText {
  int id;
  const char* text;
};

// Tip texts by pet skill id. Ids without a row, such as 17, 18 and 21, get the generated text of
// GetPetSkillText.
constexpr PetSkillText kPetSkillTexts[] = {
    {1, "背包: 携带包裹，帮助主人背东西。\n\t\t\t\t\t技能等级          体力要求\n\t\t\t\t\t一级               3点\n\t\t\t\t\t二级              93点\n\t\t\t\t\t三级             119点\n\t\t\t\t\t四级             153点\n\t\t\t\t\t五级             187点"},
    {2, "捡取: 1级时帮助主人捡取金钱。2\n级时如果拥有背包还可以捡取物品。\n\t\t\t\t\t技能等级          体力要求\n\t\t\t\t\t一级              1点\n\t\t\t\t\t二级              14点"},
    {3, "上交: 宠物背包里的物品全部转到\n主人的包裹中。"},
    {4, "交易: 帮助主人向NPC买卖物品。\n使用之后宠物消失，过一段时间即\n可返回。每去一趟需要消耗一定活\n力值。\n\t\t\t\t\t技能等级          魅力要求\n\t\t\t\t\t一级              13点\n\t\t\t\t\t二级              82点\n\t\t\t\t\t三级             104点\n\t\t\t\t\t四级             138点\n\t\t\t\t\t五级             170点\n\t\t\t\t\t六级             255点"},
    {5, "邮包: 帮助主人传送邮包。每执行\n一次邮包技能，需消耗宠物一定活\n力值。\n\t\t\t\t\t技能等级          魅力要求\n\t\t\t\t\t一级              34点\n\t\t\t\t\t二级              66点\n\t\t\t\t\t三级              82点\n\t\t\t\t\t四级             161点\n\t\t\t\t\t五级             255点"},
    {6, "广告: 打出广告牌，让周围的玩家\n都能看到。\n\t\t\t\t\t技能等级          活力要求\n\t\t\t\t\t一级              25点\n\t\t\t\t\t二级             113点\n\t\t\t\t\t三级             147点\n\t\t\t\t\t四级             175点"},
    {7, "摆摊: 主人可以委托宠物进行摆摊\n卖东西。宠物的智力越高则能摆放\n的物品数量也越大。\n\t\t\t\t\t技能等级          智力要求\n\t\t\t\t\t一级              52点\n\t\t\t\t\t二级             127点\n\t\t\t\t\t三级             192点\n\t\t\t\t\t四级             255点"},
    {8, "采贝: 帮助玩家采集矿物原料。体\n力影响宠物的活力消耗量，\n智力影响宠物挖到晶贝的概\n率。"},
    {9, "采菇: 帮助主人采集蔬菜。宠物走\n出屏幕到最近的原料地活动；\n再次点击图标宠物回到主人\n身边。"},
    {10, "烹饪: 利用采来的蔬菜作自己喜欢\n的料理。这些料理对玩家有各种各\n样神奇的作用。\n\t\t\t\t\t技能等级          智力要求\n\t\t\t\t\t一级               3点\n\t\t\t\t\t二级              34点\n\t\t\t\t\t三级              76点\n\t\t\t\t\t四级             127点\n\t\t\t\t\t五级             175点\n\t\t\t\t\t六级             215点\n\t\t\t\t\t七级             230点\n\t\t\t\t\t八级             240点"},
    {11, "打造: 帮助主人用原料合成武器。\n\t\t\t\t\t技能等级          体力要求\n\t\t\t\t\t一级              33点\n\t\t\t\t\t二级              41点\n\t\t\t\t\t三级              63点\n\t\t\t\t\t四级              69点\n\t\t\t\t\t五级              78点\n\t\t\t\t\t六级              89点\n\t\t\t\t\t七级              98点\n\t\t\t\t\t八级             104点\n\t\t\t\t\t九级             113点\n\t\t\t\t\t十级             121点\n\t\t\t\t\t十一级           132点\n\t\t\t\t\t十二级           143点\n\t\t\t\t\t十三级           154点"},
    {12, "加工: 帮助主人用原料合成装饰品。\n\t\t\t\t\t技能等级          魅力要求\n\t\t\t\t\t一级              33点\n\t\t\t\t\t二级              41点\n\t\t\t\t\t三级              50点\n\t\t\t\t\t四级              63点\n\t\t\t\t\t五级              69点\n\t\t\t\t\t六级              78点\n\t\t\t\t\t七级              89点\n\t\t\t\t\t八级              98点\n\t\t\t\t\t九级             104点\n\t\t\t\t\t十级             113点\n\t\t\t\t\t十一级           121点\n\t\t\t\t\t十二级           132点\n\t\t\t\t\t十三级           143点\n\t\t\t\t\t十四级           154点"},
    {13, "缝纫: 帮助主人用原料合成防具。\n\t\t\t\t\t技能等级          活力要求\n\t\t\t\t\t一级              33点\n\t\t\t\t\t二级              41点\n\t\t\t\t\t三级              50点\n\t\t\t\t\t四级              63点\n\t\t\t\t\t五级              69点\n\t\t\t\t\t六级              78点\n\t\t\t\t\t七级              89点\n\t\t\t\t\t八级              98点\n\t\t\t\t\t九级             104点\n\t\t\t\t\t十级             113点\n\t\t\t\t\t十一级           121点\n\t\t\t\t\t十二级           132点\n\t\t\t\t\t十三级           143点\n\t\t\t\t\t十四级           154点"},
    {14, "合体: 宠物和主人合二为一，借此\n发挥宠物的特殊能力。"},
    {15, "体操: 使宠物加快获得亲密度的途径\n之一。"},
    {16, "采集: 帮助玩家采集矿物原料。体\n力影响宠物的活力消耗量，智力影\n响宠物挖到晶贝的概率。\n\t\t\t\t\t技能等级          活力要求\n\t\t\t\t\t一级               6点\n\t\t\t\t\t二级              40点\n\t\t\t\t\t三级             107点\n\t\t\t\t\t四级             144点"},
    {19, "木匠: 携带包裹，帮助主人背东西。\n\t\t\t\t\t技能等级          体力要求\n\t\t\t\t\t一级               3点\n\t\t\t\t\t二级              93点\n\t\t\t\t\t三级             119点\n\t\t\t\t\t四级             153点\n\t\t\t\t\t五级             187点"},
    {20, "骑宠: 1级时骑宠。2\n级时骑宠。\n\t\t\t\t\t技能等级          体力要求\n\t\t\t\t\t一级              1点\n\t\t\t\t\t二级              14点"},
};

// False as long as the own data block does not exist. It decides between two pictures of a
// learnable skill and whether its level blinks.
bool HasSkillPoints() { return g_pSelfData != nullptr && g_pSelfData->m_character.m_record.byte14 != 0; }

// Tests the pointer in the control's own coordinates. The insets cut only the left and top edges:
// with insets of 5 and a width of 40, x from 5 to 39 counts as over. The right and bottom edges
// are exclusive, so touching neighbours are not both hovered.
bool PointerOver(const CControl& control, int insetX, int insetY) {
  if (g_pMainInput == nullptr) return false;
  const int x = g_pMainInput->m_nMouseX - control.m_nScreenX;
  const int y = g_pMainInput->m_nMouseY - control.m_nScreenY;
  return x >= insetX && y >= insetY && x < control.m_nWidth && y < control.m_nHeight;
}

// Called from the draw methods while the pointer is over the button. The code tells the root which
// class asks: -4 the own skill, -5 the pet skill, -7 the passive one.
void RegisterTip(CControl& control, int code) {
  if (control.m_pRootWnd != nullptr) control.m_pRootWnd->SetCursorKind(code, &control);
}

// Centres the number by moving it left by half its measured length. The buffer holds any int,
// since the longest needs 11 characters and the terminator.
void DrawNumber(CControl& control, int centreX, int y, int value, DWORD colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  control.DrawString(centreX - STRLEN(text, 1) / 2, y, text, colour, 0, 0, 0, 1);
}

}  // namespace

// ---- Own skill button ---------------------------------------------------------------------

bool CCtrlSkillButton::Create(CControl* parent, int x, int y, int magicId) {
  TRACE_SCOPE("CCtrlSkillButton::Create");
  // The kind starts as none, for which BackgroundTexture gives 0 and no badge is drawn: the button
  // stays bare until a kind is set.
  m_byKind = kNone;
  m_byLevel = 0;
  m_byKey = 0;
  m_bShowLevel = 0;
  m_strName.clear();
  // The side is taken from the scale at this moment, so a scale has to be set before Create or be
  // followed by SetMagic.
  const int side = static_cast<int>(kSize * m_fScale);
  if (!CControl::Create(parent, x, y, side, side, kStyleButton, 0, nullptr)) return false;
  // SetMagic must come before the lookups below, because it writes the key flag that they replace
  // with a more exact one.
  SetMagic(magicId);
  // An arena skill does not fall back to the built-in table: without an entry it keeps an empty
  // name and the key flag 0 from SetMagic.
  if (GetMagicDataMgr().HasMagicFlag(magicId, kDefArena)) {
    const CXmlPKMagic* arena = g_pSelfData != nullptr ? g_pSelfData->m_xmlPKMagicMgr.FindMagic(magicId) : nullptr;
    if (arena != nullptr) {
      m_byHasKey = arena->m_passive == 0 ? 1 : 0;
      m_strName = arena->m_name;
      // The arena entry's position replaces the x and y passed in. An entry at 120, 80 puts the
      // button at 100, 60.
      Move(arena->m_posX - 20, arena->m_posY - 20);
    }
  } else if (const SkillInfoRow* row = FindSkillInfo(magicId); row != nullptr) {
    m_strName = row->name;
    m_byHasKey = row->hasKey;
  }
  return true;
}

// Rebinds the button to another skill. The name, kind and level are left as they were, so a caller
// that changes the skill has to set those itself.
void CCtrlSkillButton::SetMagic(int magicId) {
  TRACE_SCOPE("CCtrlSkillButton::SetMagic");
  m_wMagicId = static_cast<WORD>(magicId);
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(magicId);
  // An unknown skill and an arena skill both get no key here; Create may still grant one to an
  // arena skill that is not passive.
  m_byHasKey = def != nullptr && (def->flags & kDefArena) == 0 ? 1 : 0;
  const int side = static_cast<int>(kSize * m_fScale);
  ReSize(side, side);
}

// A skill's pictures lie in a row from its icon number, and this gives the third: icon 100 gives
// 102. An unknown skill gives 0.
int CCtrlSkillButton::GetMagicTexIndex(int magicId) {
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(magicId);
  return def != nullptr ? static_cast<int>(def->icon) + 2 : 0;
}

// Returns 0 for nothing to draw, which Draw also uses to hide the level of an owned or usable
// skill. With icon 100, an owned skill shows 100 when enabled and 102 when disabled, while a
// usable one shows 102 when enabled and nothing otherwise.
int CCtrlSkillButton::BackgroundTexture() const {
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(m_wMagicId);
  if (def == nullptr || m_wMagicId == 0) return 0;
  const int base = static_cast<int>(def->icon);
  const bool enabled = m_bEnable != 0;
  switch (m_byKind) {
    case kOwned:
      return enabled ? base : base + 2;
    case kLearnable:
      // An enabled learnable skill shows its second picture while there are points to spend. A
      // disabled one shows the third if it has a level already, else nothing.
      if (enabled) return HasSkillPoints() ? base + 1 : base;
      return m_byLevel > 0 ? base + 2 : 0;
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

// Keys 1 to 7 and 8 to 14 are two banks with the same labels: key 2 and key 9 both give F2. Any
// other value means no key and gives an empty label.
std::string CCtrlSkillButton::KeyLabel(int key) {
  if (key < 1 || key > 14) return {};
  return "F" + std::to_string(key < 8 ? key : key - 7);
}

int CCtrlSkillButton::SweepFrame(DWORD now, DWORD start, DWORD end, int frames) {
  // A window whose end is not after its start has no sweep (and no division by zero).
  if (end <= start || now >= end || now < start || frames <= 0) return -1;
  // The product is made in 64 bits so that a long cool-down cannot overflow it. With start 1000,
  // end 3000, now 2500 and 8 frames it is 1500 * 8 / 2000 = 6. Because now is before end, the
  // result stays below the frame count.
  return static_cast<int>(static_cast<uint64_t>(now - start) * static_cast<uint64_t>(frames) / (end - start));
}

// Fades from 160 at the moment the cool-down ends down to 0 over kFlashMs, so halfway it gives 80.
// It returns -1 before the end and after the flash.
int CCtrlSkillButton::FlashAlpha(DWORD now, DWORD end) {
  if (now < end || now - end >= kFlashMs) return -1;
  return static_cast<int>((kFlashMs - (now - end)) * 160 / kFlashMs);
}

bool CCtrlSkillButton::IsHovered() const { return PointerOver(*this, m_nHitInsetX, m_nHitInsetY); }

// Takes screen coordinates, unlike the mouse handlers, which get them relative to the button. Only
// a usable skill that takes a key and has at least level 1 accepts one.
bool CCtrlSkillButton::CanBindKeyAt(int x, int y) const {
  if (m_wMagicId == 0 || m_byHasKey == 0 || m_byKind != kUse || m_byLevel == 0) return false;
  return x >= m_nScreenX && y >= m_nScreenY && x <= m_nScreenX + m_nWidth && y <= m_nScreenY + m_nHeight;
}

bool CCtrlSkillButton::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlSkillButton::OnLeftButtonDown");
  // A press in the left or top inset is swallowed: it reaches neither the base class nor the
  // parent.
  if (x < m_nHitInsetX || y < m_nHitInsetY) return true;
  CControl::OnLeftButtonDown(x, y);
  Notify(this, kNtSkillPressed, kNotifyWord);
  return true;
}

bool CCtrlSkillButton::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlSkillButton::OnLeftButtonUp");
  // The flag is read before the base handler runs, since that handler may clear it. Only a press
  // that this button held is reported, but the waiting skill is dropped in either case.
  const bool held = m_bLButtonHeld != 0;
  CControl::OnLeftButtonUp(x, y);
  if (held) Notify(this, kReleased, kNotifyWord);
  DropHeldSkill();
  return true;
}

bool CCtrlSkillButton::OnClick(int) {
  Notify(this, kClicked, kNotifyWord);
  return true;
}

void CCtrlSkillButton::DrawCoolDown() {
  const MagicEntry* entry = GetMagicDataMgr().Find(m_wMagicId, 1);
  // A skill without a cool-down window (never cast) has neither sweep nor ready flash.
  if (entry == nullptr || entry->coolEnd <= entry->coolStart) return;
  const DWORD now = GetMagicDataMgr().GetFrameClock();
  // Up to the end time only the sweep is drawn, after it only the flash, so the two never overlap.
  if (now < entry->coolEnd) {
    ITexture* sweep = tk::GetTex(tk::kInterfacePackage, kSweepTexture);
    if (sweep == nullptr) return;
    const int frame = SweepFrame(now, entry->coolStart, entry->coolEnd, sweep->GetFrameCount());
    if (frame < 0) return;
    // The frame is set right before the draw, because each button is at its own point of its
    // cool-down.
    sweep->SetFrame(1, frame);
    // This call takes screen coordinates, while the control's own DrawTextureZoom below starts
    // from the button's corner.
    tk::DrawTextureZoom(m_nScreenX - m_nTexOffsetX, m_nScreenY - m_nTexOffsetY, sweep, m_fScale, m_fScale, kSweepColour);
    return;
  }
  const int alpha = FlashAlpha(now, entry->coolEnd);
  // The alpha goes into the top byte over white, so the frame keeps its colours and only fades: 80
  // gives 0x50FFFFFF.
  if (alpha >= 0)
    DrawTextureZoom(0, 0, m_fScale, m_fScale, kFrameTexture, tk::kInterfacePackage,
                    (static_cast<DWORD>(alpha) << 24) | 0x00FFFFFF);
}

void CCtrlSkillButton::DrawBadges(bool backgroundDrawn) {
  // Both flags are cleared first and record what this pass really drew. The key badge is reached
  // only after the level, so it never appears alone.
  m_bLevelDrawn = 0;
  m_bKeyDrawn = 0;
  const bool levelShown = ((m_byKind == kOwned || m_byKind == kUse) && backgroundDrawn) ||
                          (m_byKind == kLearnable && m_byLevel > 0);
  if (!levelShown || m_bShowLevel == 0) return;
  // Bit 0 of the layout selects the compact form: no badge plates, and the numbers stand further
  // right.
  const bool compact = (m_byLayout & 1) != 0;
  DWORD colour = itemwnd::TextColour(kLevelTextKind);
  // With points to spend, a learnable skill's level is red for the first 100 ms of each 333 ms,
  // about three blinks a second.
  if (m_byKind == kLearnable && HasSkillPoints() && GetMagicDataMgr().GetFrameClock() % 333 < 100) colour = kBlinkRed;
  if (compact) {
    DrawNumber(*this, 106, 14, m_byLevel, colour);
  } else {
    DrawTextureByNum(35, 35, kBadgeTexture, tk::kInterfacePackage, kWhite);
    DrawNumber(*this, 47, 41, m_byLevel, colour);
  }
  m_bLevelDrawn = 1;
  if (m_byHasKey == 0) return;
  if (!compact) DrawTextureByNum(13, 42, kBadgeTexture, tk::kInterfacePackage, kWhite);
  const std::string key = KeyLabel(m_byKey);
  if (!key.empty())
    DrawString(compact ? 107 : 19, compact ? 35 : 48, key.c_str(), itemwnd::TextColour(kKeyTextKind), 0, 0, 0, 1);
  // Set even when no key is bound: the badge place exists, it just carries no label.
  m_bKeyDrawn = 1;
}

void CCtrlSkillButton::Draw() {
  TRACE_SCOPE("CCtrlSkillButton::Draw");
  if (m_bShow == 0) return;
  const int texture = BackgroundTexture();
  if (texture != 0) DrawTextureZoom(0, 0, m_fScale, m_fScale, texture, tk::kInterfacePackage, kWhite);
  CControl::Draw();
  // Drawn after the background so that the sweep and flash lie over it, and before the badges so
  // that the numbers stay readable.
  if (m_byKind == kOwned || m_byKind == kUse) DrawCoolDown();
  if (IsHovered()) RegisterTip(*this, -4);
  // An arena skill with a nonzero m_natrue shows no level or key, so it leaves before the badges.
  if (GetMagicDataMgr().HasMagicFlag(m_wMagicId, kDefArena) && g_pSelfData != nullptr)
    if (const CXmlPKMagic* arena = g_pSelfData->m_xmlPKMagicMgr.FindMagic(m_wMagicId); arena && arena->m_natrue != 0)
      return;
  DrawBadges(texture != 0);
}

// ---- Pet skill button ---------------------------------------------------------------------

void CCtrlPetSkillBt::SetSkill(WORD word) {
  TRACE_SCOPE("CCtrlPetSkillBt::SetSkill");
  // The word packs everything about the skill: bits 0 to 4 the id, 5 and 6 the picture variant, 7
  // and 8 mode-dependent flags, 9 the small picture, 10 to 14 the level. For example 0x0C22 is
  // skill 2 with variant 1 at level 3.
  m_wSkill = word;
  SetEnable(word != 0);
  SetTips(GetPetSkillText(word & 31).c_str());
}

void CCtrlPetSkillBt::Clear() {
  // Mode 1 is the one in which a click uses the skill; with the pet id and word at 0 such a click
  // does nothing.
  m_nMode = 1;
  m_nDisplayKind = 0;
  m_dwPetId = 0;
  m_wSkill = 0;
  m_bEnable = 0;
  SetTips(nullptr);
}

// Gives the first picture of a skill's set, to which IconNumber adds the variant. Several ids may
// share a set (1 to 3, or 8, 9 and 16), and an id outside the rows, such as 5 or 14, gets 1571.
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

// Outside modes 2 and 3 the variant comes from the word, 0 to 3. Mode 2 shows the fifth picture
// when bit 7 is set, mode 3 when bit 8 is clear. Skill 4 with variant 2 gives 1537 in mode 1, and
// 1539 in mode 3 without bit 8.
int CCtrlPetSkillBt::IconNumber() const {
  int variant = (m_wSkill >> 5) & 3;
  if (m_nMode == 2) variant = (m_wSkill & 0x80) != 0 ? 4 : 0;
  if (m_nMode == 3) variant = (m_wSkill & 0x100) != 0 ? 0 : 4;
  return GetTexIndexStart(GetSkillId()) + variant;
}

std::string CCtrlPetSkillBt::GetPetSkillText(int id) {
  if (id == 0) return {};
  for (const PetSkillText& row : kPetSkillTexts)
    if (row.id == id) return row.text;
  char text[32];
  std::snprintf(text, sizeof text, "Id=%d: 未知技能", id);
  return text;
}

// Modes count from 1 and the array from 0, so mode 3 gives the third verb. A mode outside 1 to 5
// gives null, which the caller must replace before formatting.
const char* CCtrlPetSkillBt::GetStudyVerb(int mode) {
  static constexpr const char* kVerbs[] = {"请求", "升级", "删除", "其他", "确认"};
  return mode >= 1 && mode <= 5 ? kVerbs[mode - 1] : nullptr;
}

bool CCtrlPetSkillBt::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlPetSkillBt::OnLeftButtonDown");
  CControl::OnLeftButtonDown(x, y);
  Notify(this, kNtSkillPressed, kNotifyWord);
  return true;
}

bool CCtrlPetSkillBt::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlPetSkillBt::OnLeftButtonUp");
  const bool held = m_bLButtonHeld != 0;
  CControl::OnLeftButtonUp(x, y);
  if (held) Notify(this, kReleased, kNotifyWord);
  DropHeldSkill();
  return true;
}

bool CCtrlPetSkillBt::OnClick(int) {
  TRACE_SCOPE("CCtrlPetSkillBt::OnClick");
  const bool riding = g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(kRidingStatus);
  // The hover flag is the one set by the last Draw. A missing pet id is accepted while the riding
  // status is on, so the mount can still be left from this button. A refused click still counts as
  // handled.
  if (m_bHover == 0 || (m_dwPetId == 0 && !riding) || GetSkillId() == 0 || m_nDisplayKind == kPlain ||
      m_pParent == nullptr)
    return true;
  if (m_nMode == 1) {
    SendSkill();
  } else {
    StudySkill();
  }
  return true;
}

void CCtrlPetSkillBt::StudySkill() {
  TRACE_SCOPE("CCtrlPetSkillBt::StudySkill");
  // Mode 2 never asks, and neither does mode 3 for a skill with bit 8 set, the same bit that gives
  // it the plain first picture.
  if (m_nMode == 2 || (m_nMode == 3 && (m_wSkill & 0x100) != 0)) return;
  const CXmlPetSkill* skill = g_pSelfData != nullptr ? g_pSelfData->m_xmlPetSkillMgr.FindSkill(GetSkillId()) : nullptr;
  const char* verb = GetStudyVerb(m_nMode);
  char text[128];
  std::snprintf(text, sizeof text, "你真的要%s%s这个技能吗？", verb != nullptr ? verb : "",
                skill != nullptr ? skill->m_name.c_str() : "");
  // Nothing is sent to the server here: the box gets this button and kConfirmAnswer to identify
  // the answer.
  g_MsgBoxMgr.PopSimpleComfirm(text, kConfirmAnswer, 0, this);
}

// Most ids go to the server; a few are handled before that. Skill 1 with bit 6 set only tells the
// root window, ids 21 to 23 do nothing when clicked, and the riding skill is left to the main
// window.
void CCtrlPetSkillBt::SendSkill() {
  TRACE_SCOPE("CCtrlPetSkillBt::SendSkill");
  const int id = GetSkillId();
  if (id == 1 && (m_wSkill & 0x40) != 0) {
    if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kPackClose, 0, CtrlParam(this));
    return;
  }
  if (id >= 21 && id <= 23) return;
  if (id == kRidingSkill) {
    // Under any other kind of root window the click has no effect.
    if (auto* root = dynamic_cast<CMainWnd*>(m_pRootWnd); root != nullptr) root->MountOrDismount();
    return;
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(m_dwPetId, m_nMode, id, 0, 0);
}

void CCtrlPetSkillBt::Draw() {
  TRACE_SCOPE("CCtrlPetSkillBt::Draw");
  if (m_bShow == 0) return;
  CControl::Draw();
  const int id = GetSkillId();
  if (id == 0) return;
  const int icon = IconNumber();
  const bool plain = m_nDisplayKind == kPlain;
  const bool small = (m_wSkill & 0x200) != 0 && !plain;
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, icon);
  // The three-quarter picture is used only at scale 1; any other scale draws the picture at that
  // scale and leaves the button's size alone.
  if (m_fScale != 1.0f || !small) {
    DrawTextureZoom(0, 0, m_fScale, m_fScale, icon, tk::kInterfacePackage, kWhite);
    if (m_fScale == 1.0f && texture != nullptr) ReSize(texture->GetWidth(), texture->GetHeight());
  } else {
    DrawTextureZoom(0, 0, 0.75f, 0.75f, icon, tk::kInterfacePackage, kWhite);
    // The size follows the drawn picture, a width of 48 becoming 36. This has to happen before the
    // hover test below, which measures against it.
    if (texture != nullptr) ReSize(texture->GetWidth() * 3 / 4, texture->GetHeight() * 3 / 4);
  }
  if (!plain) {
    int level = (m_wSkill >> 10) & 0x1F;
    const CGoodRecord* pet = FindCurPet();
    // A display override only: the gathering skill shows level 5 for a current pet with state byte
    // 0x80, while the word keeps its own level.
    if (id == CCtrlPetSkillBt::kGatheringSkill && pet != nullptr && !pet->IsGoods() && pet->GetStateByte() == 0x80) level = 5;
    DrawNumber(*this, small ? 36 : 46, small ? 21 : 28, level, itemwnd::TextColour(kLevelTextKind));
  }
  m_bHover = PointerOver(*this, 0, 0) ? 1 : 0;
  if (m_bHover != 0) RegisterTip(*this, -5);
}

// ---- Passive pet skill button -------------------------------------------------------------

bool CCtrlPsvPetSkillBt::Create(CControl* parent, int centreX, int centreY, int skillId) {
  TRACE_SCOPE("CCtrlPsvPetSkillBt::Create");
  // The centre is stored before SetSkill reads it. The control starts with no size, because the
  // size is known only once the picture is.
  m_nCentreX = centreX;
  m_nCentreY = centreY;
  if (!CControl::Create(parent, centreX, centreY, 0, 0, kStylePassive, 0, nullptr)) return false;
  SetSkill(skillId);
  return true;
}

void CCtrlPsvPetSkillBt::SetSkill(int skillId) {
  TRACE_SCOPE("CCtrlPsvPetSkillBt::SetSkill");
  // Everything is reset to an empty, hidden control first, so that each early return below leaves
  // no trace of the former skill.
  m_nSkill = skillId;
  m_nIcon = 0;
  ReSize(0, 0);
  Move(m_nCentreX, m_nCentreY);
  // An empty slot, or one whose icon is missing, has nothing to show or press.
  SetShow(false);
  if (skillId == 0) return;
  int icon = skillId;
  // With mapping on, the id is translated through the passive skill table, and an id missing there
  // leaves the button hidden. With it off, the id itself is the icon offset.
  if (m_bMap != 0) {
    const CXmlPassivePetSkill* entry =
        g_pSelfData != nullptr ? g_pSelfData->m_xmlPetSkillMgr.FindPassiveSkill(skillId) : nullptr;
    if (entry == nullptr) return;
    icon = entry->m_hiddenId;
  }
  m_nIcon = icon + kIconBase;
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, m_nIcon);
  if (texture == nullptr) return;
  ReSize(static_cast<int>(static_cast<float>(texture->GetWidth()) * m_fScale),
         static_cast<int>(static_cast<float>(texture->GetHeight()) * m_fScale));
  // Moved after the resize, since the corner depends on the new size: a 60 x 40 picture around
  // 200, 100 starts at 170, 80.
  Move(m_nCentreX - m_nWidth / 2, m_nCentreY - m_nHeight / 2);
  SetShow(true);
}

bool CCtrlPsvPetSkillBt::OnClick(int) {
  TRACE_SCOPE("CCtrlPsvPetSkillBt::OnClick");
  const CGoodRecord* pet = FindCurPet();
  // Only passive skill 52 can be triggered by a click: it sends skill 17 in mode 8 for the current
  // pet, or for id 0 when there is none. Clicks on other skills are consumed without effect.
  if (m_nSkill == 52 && g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(pet != nullptr ? pet->Wire().id : 0, 8, 17, 0, 0);
  return true;
}

void CCtrlPsvPetSkillBt::Draw() {
  TRACE_SCOPE("CCtrlPsvPetSkillBt::Draw");
  if (m_bShow == 0) return;
  CControl::Draw();
  // Drawn at the same scale SetSkill used for the size, so the picture and the hover area match.
  if (m_nIcon != 0) DrawTextureZoom(0, 0, m_fScale, m_fScale, m_nIcon, tk::kInterfacePackage, kWhite);
  if (PointerOver(*this, 0, 0)) RegisterTip(*this, -7);
}
