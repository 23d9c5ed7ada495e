// The item icon as a control: creation and tips, the record of its slot, drawing and the mouse.
#include "items/CtrlGoodIcon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Audio.h"
#include "core/KeyState.h"
#include "housing/HouseMiscMgr.h"
#include "render/Texture.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/XmlSimItemMgr.h"
#include "housing/HEMgr.h"
#include "items/ShopTotals.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "trade/TradeHelperNew.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CCtrlGoodIcon, CControl)

namespace {

constexpr WORD kDoubleBlockStdMode = 163;
constexpr WORD kFurnitureCardStdMode = 274;
constexpr int kTexMarkSingle = 3254;
constexpr int kTexMarkDouble = 3255;
constexpr int kTexFrame = 3258;
constexpr int kTexGlow = 3259;
constexpr int kTexOverlay = 20063;
constexpr int kMallMarks[4] = {4315, 4316, 4318, 4317};
constexpr int kItemSoundGroup = 7;
constexpr DWORD kGreyed = 0xB0202020;

// Live icons share the three stock textures; the texture manager keeps them loaded.
int g_nLiveIcons = 0;

// The entries carry no alpha, so FrameColor adds 0xFF000000 to make them opaque.
const DWORD kQualityColors[7] = {0x000000, 0xFFD288, 0xFFE3B6, 0xFFB63D, 0xFFC258, 0xFF8B0E, 0xFFA30F};

bool IsSmallIconPack(int pack) { return pack == 3 || pack == 4 || pack == 5 || pack == 6 || pack == 31; }

}  // namespace

bool CCtrlGoodIcon::IsKitchenware(WORD stdMode) { return stdMode >= 60 && stdMode <= 63; }

// Without the player's data use counts as locked, whereas SubmitPending answers that nothing is
// pending.
bool CCtrlGoodIcon::UseLocked() { return g_pSelfData == nullptr || g_pSelfData->m_character.m_nInputHold != 0; }

bool CCtrlGoodIcon::SubmitPending() { return g_pSelfData != nullptr && g_pSelfData->m_helper.CheckSubmit(); }

// The hint for an empty slot, or null for a package or slot that has none. Packages 4, 49 and 50
// have a text per slot, so the slot is checked against the table's length; the others share one
// text for all their slots.
const char* CCtrlGoodIcon::EmptySlotTip(int pack, int slot) {
  static const char* const kEquipTips[CCtrlGoodIcon::kEquipSlots] = {
      "装备衣服栏", "装备武器栏", "装备腰饰栏", "装备胸佩栏", "装备帽子栏", "装备手佩栏", "装备手佩栏",
      "装备宝贝栏", "装备宝贝栏", "装备外套栏", "装备外套栏", "装备帽子栏", "装备宝贝栏", "装备胸佩栏",
      "装备宝贝栏", "装备武器栏", "精灵护身符栏", "护身符栏", "装备手佩栏"};
  static const char* const kEmployeeTips[] = {"装饰帽子栏", "装备武器栏", "装备外套栏"};
  static const char* const kKitchenTips[] = {"砧板", "菜刀", "铲", "锅"};
  switch (pack) {
    case 3:
      return "你想抚养或孵化\n宠物的话，请把\n宠物蛋放在这里\n，最多放2个哟";
    case 4:
      return slot >= 0 && slot < CCtrlGoodIcon::kEquipSlots ? kEquipTips[slot] : nullptr;
    case 5:
      return "要装饰宠物的饰\n品，装备在这里！";
    case 6:
      return "物品快捷栏";
    case 31:
      return "要装饰宠物的背\n景，装备在这里！";
    case 49:
      return slot >= 0 && slot < 3 ? kEmployeeTips[slot] : nullptr;
    case 50:
      return slot >= 0 && slot < 4 ? kKitchenTips[slot] : nullptr;
    default:
      return nullptr;
  }
}

CCtrlGoodIcon::CCtrlGoodIcon() {
  TRACE_SCOPE("CCtrlGoodIcon::CCtrlGoodIcon");
  m_bFocusToParent = 1;
  m_bFixedPos = 1;
  ++g_nLiveIcons;
}

CCtrlGoodIcon::~CCtrlGoodIcon() { --g_nLiveIcons; }

bool CCtrlGoodIcon::Create(CControl* parent, int x, int y, int packType, int index) {
  TRACE_SCOPE("CCtrlGoodIcon::Create");
  m_nPackType = packType;
  m_nIndex = index;
  SetColorIndex(143);
  SetTips(EmptySlotTip(packType, index));
  // The control starts 4 left of and above the given point because the picture is drawn 4 inside
  // it: at scale 1, an x of 100 puts the control at 96 and the picture at 100 again.
  const int width = IsSmallIconPack(packType) ? 48 : 53;
  return CControl::Create(parent, x - 4, y - 4, width, 49, kStyleNoBack, 0, nullptr);
}

namespace {

// While the house tutorial asks for one of its gift materials, the picture of the only good
// that icons hand out; -1 at any other time.
int HouseGuideOnlyLooks() {
  // The numbers returned are compared with a good's Looks in GetGood, so -1 works as "no limit"
  // only because GetGood treats every negative value that way.
  const CGuideStep* step = g_HomeGuide.GetCurStep();
  if (step == nullptr) return -1;
  switch (step->key) {
    case 12:
      return 2089;
    case 15:
      return 1379;
    case 17:
      return 1373;
    default:
      return -1;
  }
}

}  // namespace

// Answers a pointer into the package itself, not a copy. Null means an index out of range, a
// package without records, or a good the house tutorial holds back; an empty slot still gives its
// record, so callers have to test both null and IsEmpty. Empty records pass the tutorial's filter,
// which leaves free slots usable as targets.
CGoodRecord* CCtrlGoodIcon::GetGood() {
  if (m_nIndex < 0 || m_nIndex >= GetPackMaxNum(0)) return nullptr;
  CGoodRecord* head = GetPackHead(0);
  if (head == nullptr) return nullptr;
  CGoodRecord* good = head + m_nIndex;
  if (good->IsEmpty()) return good;
  const int only = HouseGuideOnlyLooks();
  return only < 0 || good->Wire().Looks == only ? good : nullptr;
}

bool CCtrlGoodIcon::HasTip() {
  const CGoodRecord* good = GetGood();
  return (good != nullptr && !good->IsEmpty()) || CControl::HasTip();
}

// Type 0 stands for the icon's own package, here and in GetPackMaxNum.
CGoodRecord* CCtrlGoodIcon::GetPackHead(int packType) { return FindPackHead(packType == 0 ? m_nPackType : packType); }

int CCtrlGoodIcon::GetPackMaxNum(int packType) { return FindPackMax(packType == 0 ? m_nPackType : packType); }

// How many indices are worth walking. The viewed stall counts up to its first empty record, so
// goods at 0, 1 and 3 give 2. Packages with fixed slots answer their full size, gaps included, so
// a caller walking them has to skip empty records itself.
int CCtrlGoodIcon::GetCurNum() {
  if (m_nPackType == kPackStallView) {
    CGoodRecord* head = GetPackHead(0);
    const int size = GetPackMaxNum(0);
    for (int i = 0; head != nullptr && i < size; ++i)
      if (head[i].IsEmpty()) return i;
    return size;
  }
  return IsFixedSlotPack(m_nPackType) ? GetPackMaxNum(0) : PackCount(m_nPackType);
}

namespace {

// What a guide compares of the icon's item: its picture and, for furniture, its element kind.
GuideItem GuideItemOf(const CGoodRecord& good) {
  const GoodWire& wire = good.Wire();
  GuideItem item;
  item.looks = wire.Looks;
  if (wire.StdMode == CGoodRecord::kFurnitureStdMode) {
    // The kind is filled in only when the element is known; otherwise the guide compares the item
    // with its default kind.
    if (const HElement* element = g_HEMgr.Find(wire.AC1)) item.elementKind = element->m_kind;
  }
  return item;
}

}  // namespace

// An icon is a guide's aim when the current step targets its item, package and slot.
bool CCtrlGoodIcon::AnalyseNewbieAim() {
  CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return false;
  const GuideItem item = GuideItemOf(*good);
  return CMainGuide.IsIconTarget(&item, m_nPackType, m_nIndex);
}

// The same test against the house tutorial. On its steps 12, 15 and 17 GetGood has already hidden
// goods with other pictures, so those end at the null test.
bool CCtrlGoodIcon::AnalyseHomeGuideNewbieAim() {
  CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return false;
  const GuideItem item = GuideItemOf(*good);
  return g_HomeGuide.IsIconTarget(&item, m_nPackType, m_nIndex);
}

// ---- Drawing ----

DWORD CCtrlGoodIcon::FrameColor(const CGoodRecord& good, int& overlay) const {
  const GoodWire& wire = good.Wire();
  const BYTE quality = good.IsGoods() ? wire.quality : 0;
  DWORD colour = 0;
  if ((quality & 0x03) != 0) colour = 0xFF8E8F8C;
  // Later bit groups override earlier ones. A quality of 0x0C gives index 3 and so 0xFFFFB63D;
  // 0x2C has the same index, but its high bit removes the frame again. The remainder keeps an
  // index of 7 inside the seven entries.
  if ((quality & 0x1C) != 0) colour = 0xFF000000 | kQualityColors[((quality >> 2) & 7) % 7];
  if ((quality & 0xE0) != 0) colour = 0;
  const WORD stdMode = wire.StdMode;
  const WORD shape = good.GetShape();
  switch (stdMode) {
    case 13:
      if (shape == 5 || shape == 7) {
        colour = 0xFFF49E14;
        overlay = kTexOverlay;
      }
      break;
    case 28:
    // Only the low values 1 and 2 are replaced here; any other keeps the colour found from the
    // quality byte.
    case 29:
      if ((quality & 0x03) == 1) colour = 0;
      if ((quality & 0x03) == 2) colour = 0xFFB0B040;
      break;
    case 60:
    case 61:
    case 62:
    case 63:
      colour = CRestaurantEmloyeeEquipMgr::GetGradeColor(&good);
      break;
    // Levels 2 to 6 use entries 1 to 5, so level 4 gives 0xFFFFB63D. Any other level keeps the
    // quality byte's colour and never reaches the table.
    case CGoodRecord::kFurnitureStdMode:
    case kFurnitureCardStdMode:
      // Furniture and its cards take the quality colour of their grade (the byte that also
      // prefixes their names).
      if (wire.itemLevel >= 2 && wire.itemLevel <= 6) colour = 0xFF000000 | kQualityColors[wire.itemLevel - 1];
      break;
    // From here on the frames have an alpha of 0x80, so they are drawn weaker than the opaque
    // quality frames.
    case 350:
      if (good.GetLevelByte() >= 70) colour = 0x80F0F040;
      break;
    case 402:
    case 427:
    case 452:
      colour = 0x8089D6BF;
      break;
    case 403:
    case 453:
      colour = 0x8097EFD6;
      break;
    case 407:
    case 417:
    case 455:
      colour = 0x8000FDB6;
      break;
    default:
      break;
  }
  return colour;
}

void CCtrlGoodIcon::DrawGoodPicture(const CGoodRecord& good, DWORD pictureColor) {
  const GoodWire& wire = good.Wire();
  // The helper draws at screen coordinates, so the icon's position is added here; neither the
  // scale nor the picture colour applies to this kind.
  if (wire.StdMode == kDoubleBlockStdMode) {
    CSelfHelper::DrawDoubleBlock(m_nScreenX + 4, m_nScreenY + 4, good.GetShape());
    return;
  }
  DrawScaled(4, 4, wire.Looks, kItemPackage, pictureColor);
}

// A picture at an offset from the icon's corner; a scaled icon scales the offset with it.
void CCtrlGoodIcon::DrawScaled(int x, int y, int number, int package, DWORD colour) {
  if (m_fScale == 1.0f) {
    DrawTextureByNum(x, y, number, package, colour);
    return;
  }
  DrawTextureZoom(static_cast<int>(static_cast<float>(x) * m_fScale), static_cast<int>(static_cast<float>(y) * m_fScale),
                  m_fScale, m_fScale, number, package, colour);
}

// The number of the mark's picture, or 0 for none. Mode 350 is decided by its variant; modes 28
// and 29 by the name of the item found through the fengShui field, where the first of the two
// characters wins if a name holds both.
int CCtrlGoodIcon::SingleDoubleMark(const CGoodRecord& good) {
  const GoodWire& wire = good.Wire();
  if (wire.StdMode == 350) return wire.variant == 1 ? kTexMarkSingle : wire.variant == 2 ? kTexMarkDouble : 0;
  if ((wire.StdMode != 28 && wire.StdMode != 29) || !good.IsGoods()) return 0;
  const CXmlSimItem* item = g_XmlSimItemMgr.FindItem(wire.fengShui);
  if (item == nullptr) return 0;
  if (GbkContains(item->m_name, "单")) return kTexMarkSingle;
  return GbkContains(item->m_name, "双") ? kTexMarkDouble : 0;
}

// Three cases that exclude each other: a stall good with bit 0x02 set shows its price, shop and
// hot goods show their mall marks, and anything else shows the overlay chosen by FrameColor. The
// first two return early and so never draw an overlay.
void CCtrlGoodIcon::DrawMarks(const CGoodRecord& good, int overlay) {
  const GoodWire& wire = good.Wire();
  if (m_nPackType == kPackStall && (good.GetLockByte() & 0x02) != 0) {
    char price[16];
    std::snprintf(price, sizeof price, "%d", static_cast<int>(wire.price));
    const DWORD colour = (good.GetLockByte() & 0x04) != 0 && g_pGameData
                             ? g_pGameData->Palette(CTextColor::GetColorIndex(8))
                             : (g_pGameData ? g_pGameData->Palette(250) : 0xFF00FF00);
    // Subtracting the text's width keeps the right end of the price in place however many digits
    // it has.
    DrawString(m_nWidth - 8 - STRLEN(price, 1), m_nHeight - 16, price, colour, 0, 0, 0, 1);
    return;
  }
  if (m_nPackType == kPackNpcGoods || m_nPackType == kPackHotItems) {
    int x = 40;
    // Marks are packed from x 40 with gaps of 4, and unset bits take no room: a value of 5 draws
    // pictures 4315 and 4318 side by side.
    for (int bit = 0; bit < 4; ++bit) {
      if ((good.GetMallMark() & (1 << bit)) == 0) continue;
      ITexture* mark = tk::GetTex(tk::kInterfacePackage, kMallMarks[bit]);
      if (mark == nullptr) continue;
      DrawTexture(x, 0, mark, 0xFFFFFFFF);
      x += mark->GetWidth() + 4;
    }
    return;
  }
  if (overlay != 0) DrawScaled(0, 0, overlay, tk::kInterfacePackage, 0xFFFFFFFF);
}

// Paints from the bottom up: slot background, frame, count plate, picture, texts, marks and last
// the highlight. It also works out whether the pointer is inside, which OnMouseMove relies on, so
// that answer is as old as the last draw.
void CCtrlGoodIcon::Draw() {
  TRACE_SCOPE("CCtrlGoodIcon::Draw");
  CControl::Draw();
  if (!m_bShow) return;
  if (m_nPackType == kPackPetSlot) DrawScaled(0, 0, kTexEggSlot, tk::kInterfacePackage, 0xFFFFFFFF);
  if (IsPastPack()) DrawScaled(5, 5, kTexNoSlot, tk::kInterfacePackage, kHalfWhite);
  CGoodRecord* good = GetGood();
  if (good != nullptr && !good->IsEmpty()) {
    const GoodWire& wire = good->Wire();
    if (m_nPackType == kPackPetSlot && good->GetPetActive() != 0)
      DrawScaled(0, 0, kTexPetOut, tk::kInterfacePackage, 0xFFFFFFFF);
    int overlay = 0;
    const DWORD frame = FrameColor(*good, overlay);
    if (frame != 0) DrawScaled(-4, -4, kTexFrame, tk::kInterfacePackage, frame);
    if (const int mark = SingleDoubleMark(*good); mark != 0)
      DrawScaled(-39, -42, mark, tk::kInterfacePackage, 0xFFFFFFFF);
    if (m_bShowCount) DrawScaled(4, 4, kTexCountPlate, tk::kInterfacePackage, 0xAFFFFFFF);
    DWORD pictureColor = 0xFFFFFFFF;
    // A locked good is drawn half white even if its state would also grey it.
    if (IsLocked())
      pictureColor = kHalfWhite;
    else if ((good->IsGoods() && (good->GetStateByte() & 0x40) != 0) || (wire.kind == 1 && good->GetStateByte() == 1))
      pictureColor = kGreyed;
    // Takes the smaller of the two alphas and leaves the colour alone: a greyed picture of
    // 0xB0202020 with a picture alpha of 128 becomes 0x80202020.
    pictureColor = (pictureColor & 0x00FFFFFF) | std::min<DWORD>(pictureColor >> 24, m_byPictureAlpha) << 24;
    DrawGoodPicture(*good, pictureColor);
    if (m_bShowCount && IsSplitableGood(good, false) && IsCountStdMode(good)) {
      char count[16];
      std::snprintf(count, sizeof count, "%d", good->GetMoveCount());
      const DWORD yellow = g_pGameData ? g_pGameData->Palette(251) : 0xFFFFFF00;
      // Masking with the picture's colour makes the number dim together with a greyed or
      // half-transparent picture.
      DrawString(4, 4, count, yellow & pictureColor, 0, 0, 0, 1);
    }
    if (IsKitchenware(wire.StdMode) && good->GetLevelByte() != 0) {
      char level[16];
      std::snprintf(level, sizeof level, "+%d", good->GetLevelByte());
      DrawString(32, 34, level, 0xFF00FF00, 0, 0, 0, 1);
    }
    DrawMarks(*good, overlay);
  }
  // Outside the test for a good, so empty slots light up too, as the compose frame's countdown
  // needs when it runs round all eight. The draw mode is set back to 0 so that it does not carry
  // over to later drawing.
  if (m_dwHighlight != 0) {
    tk::SetDrawMode(3);
    DrawScaled(-4, -4, kTexFrame, tk::kInterfacePackage, m_dwHighlight);
    DrawScaled(-40, -40, kTexGlow, tk::kInterfacePackage, m_dwHighlight);
    tk::SetDrawMode(0);
  }
  if (m_pRootWnd == nullptr) return;
  const int mouseX = m_pRootWnd->m_nPointerX;
  const int mouseY = m_pRootWnd->m_nPointerY;
  m_bPointInside = mouseX > m_nScreenX && mouseX < m_nScreenX + m_nWidth && mouseY > m_nScreenY &&
                           mouseY < m_nScreenY + m_nHeight
                       ? 1
                       : 0;
  // Handing over the good is what brings up its tip. Kitchenware is left out because OnMouseMove
  // shows its own panel for it.
  if (m_bPointInside && good != nullptr && !good->IsEmpty() && IsHover() && !IsKitchenware(good->Wire().StdMode))
    m_pRootWnd->SetCursorKind(-3, CTipSubject(this, static_cast<const CGoodRecord*>(good)));
}

// ---- Mouse ----

void CCtrlGoodIcon::PlayHandlingSound() {
  const CGoodRecord* good = GetGood();
  int picture = -1;
  if (good != nullptr && !good->IsEmpty())
    picture = good->Wire().Looks;
  else if (const CGoodRecord* held = HeldGood())
    picture = held->Wire().Looks;
  if (picture >= 0) PlayGroupSound(kItemSoundGroup, picture * 2);
}

void CCtrlGoodIcon::SendSplitDialog(CGoodRecord* good) {
  // The index goes in the high word and the package in the low one: slot 3 of package 6 is sent as
  // 0x00030006.
  RootWndMsg(kCmdSplitDialog, static_cast<WPARAM>(m_nIndex) << 16 | static_cast<WORD>(m_nPackType),
          reinterpret_cast<LPARAM>(good));
}

// The tests run from the most special to the plain click, and each that applies ends the handling:
// input off, the end of a double click, shift, a set operation, a parent that wants the click.
// Only what is left buys from a shop list or moves the item. Each way out still calls the base
// class.
bool CCtrlGoodIcon::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlGoodIcon::OnLeftButtonUp");
  if (m_bInputOff) return CControl::OnLeftButtonUp(x, y);
  // The release that follows a double click belongs to it; without this flag it would pick up or
  // put down the item just acted on.
  if (m_bDClickDone) {
    m_bDClickDone = 0;
    return CControl::OnLeftButtonUp(x, y);
  }
  if (IsShiftDown()) {
    RootWndMsg(kCmdShiftClick, static_cast<WPARAM>(m_nPackType), reinterpret_cast<LPARAM>(GetGood()));
    return CControl::OnLeftButtonUp(x, y);
  }
  // An icon with an operation set runs it on a single release as well, not just on a double click.
  if (m_nDClickOper != 0) {
    OtherDClickOper();
    return CControl::OnLeftButtonUp(x, y);
  }
  if (m_bNotifyClick) {
    if (m_pParent) m_pParent->Msg(kNtIconClick, 0, CtrlParam(this));
    return CControl::OnLeftButtonUp(x, y);
  }
  // Tells the parent that an empty slot was clicked with nothing held; the click then goes on as
  // usual.
  if (NoRefGood() && Mouse().state == 0 && m_pParent) m_pParent->Msg(kNtEmptySlot, 0, CtrlParam(this));
  CGoodRecord* good = GetGood();
  if (good != nullptr) {
    const bool shopList = m_nPackType == kPackNpcGoods || (m_nPackType == kPackStallView && IsSplitPack(kPackStallView));
    // Stacks in a shop list open the amount dialog instead of being picked up, provided nothing is
    // held.
    if (shopList && IsSplitableGood(good, true) && Mouse().good.Wire().id == 0) {
      SendSplitDialog(good);
      DWORD money = GetUserPackGold();
      const DWORD committed = ShopCommittedMoney(m_pParent, m_nPackType);
      // More committed than owned leaves nothing to pay with (the unsigned difference would wrap).
      money = money > committed ? money - committed : 0;
      DWORD limit = good->GetMoveCount();
      // The dialog's limit is the smaller of the stack and what the free money buys: 1000 owned
      // with 400 committed at a price of 70 allows 8 of a stack of 20. A price of 0 skips the
      // division and leaves the whole stack.
      if (good->Wire().price != 0) limit = std::min<DWORD>(limit, money / good->Wire().price);
      RootWndMsg(kCmdSplitLimit, limit, 0);
      return CControl::OnLeftButtonUp(x, y);
    }
    PlayHandlingSound();
    // Fixed slots exchange with the mouse directly, and the house's mapped items are renewed after
    // that so they see the new contents; other packages go through ReserveItem.
    if (IsFixedSlotPack(m_nPackType)) {
      TackMouse();
      g_HouseMiscMgr.UpdateMappedItems();
    } else {
      ReserveItem();
    }
  }
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlGoodIcon::OnLeftButtonDown(int x, int y) {
  // OnLeftButtonDClick does its built-in action only on an icon that has taken a press before.
  m_bPressed = 1;
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlGoodIcon::OnLeftButtonDClick(int x, int y) {
  TRACE_SCOPE("CCtrlGoodIcon::OnLeftButtonDClick");
  if (m_bInputOff) return CControl::OnLeftButtonDClick(x, y);
  // Set before the action so that the coming release is swallowed; with input off it stays unset.
  m_bDClickDone = 1;
  if (m_nDClickOper != 0) {
    OtherDClickOper();
  } else if (m_bPressed) {
    // The package decides the action: use the item, take it off the body, or equip an employee.
    // The last test is a range, so it depends on the order of the package numbers between the two
    // constants.
    if (IsUsePack(m_nPackType))
      UseItem();
    else if (m_nPackType == kPackEquip)
      ItemFromBodyToPkg();
    else if (m_nPackType >= kPackRestaurantStore && m_nPackType <= kPackKitchenware)
      DClickEquipEmployee();
  }
  return CControl::OnLeftButtonDClick(x, y);
}

bool CCtrlGoodIcon::OnRightButtonDown(int x, int y) { return CControl::OnRightButtonDown(x, y); }

// A set operation replaces the menus. The stall's menu needs a filled slot and stall mode 2; goods
// of a shop or of a viewed stall have no menu, and neither has a locked good.
bool CCtrlGoodIcon::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlGoodIcon::OnRightButtonUp");
  if (!m_bInputOff) {
    if (m_nDClickOper != 0) {
      OtherDClickOper();
    } else if (m_nPackType == kPackStall) {
      if (!NoRefGood() && PackMode(kPackStall) == 2) CallStallMenu();
    } else if (m_nPackType == kPackRestaurantStore) {
      CallRestaurantMenu();
    } else if (m_nPackType != kPackNpcGoods && m_nPackType != kPackStallView && !IsLocked()) {
      CallGoodMenu();
    }
  }
  return CControl::OnRightButtonUp(x, y);
}

// The icon under the pointer takes the move: it becomes the root's hover control, so that its
// drawing registers the good's tip. Kitchenware has no item tip: the multi-line panel
// describes it instead.
bool CCtrlGoodIcon::OnMouseMove(int x, int y) {
  // Cleared at each move and shown again only over kitchenware, so the panel goes away as soon as
  // the pointer is over another icon.
  if (GetToolkitServices().clearMultiLineTip) GetToolkitServices().clearMultiLineTip();
  if (const CGoodRecord* good = GetGood(); good != nullptr && !good->IsEmpty() && IsKitchenware(good->Wire().StdMode))
    CRestaurantEmloyeeEquipMgr::PopChuJuTips(good, -1);
  return CControl::OnMouseMove(x, y) || m_bPointInside != 0;
}

// Answers true whatever happens, also for an empty slot or an unknown operation, where nothing is
// done. Operation 3 names the good by its slot index but 6 by its item id, so the two cannot be
// swapped.
bool CCtrlGoodIcon::OtherDClickOper() {
  TRACE_SCOPE("CCtrlGoodIcon::OtherDClickOper");
  CGoodRecord* good = GetGood();
  if (good == nullptr || good->IsEmpty()) return true;
  switch (m_nDClickOper) {
    case 1:
      if (m_pParent) m_pParent->Msg(kNtClicked, 3, CtrlParam(this));
      break;
    case 3:
      GetTradeHelper().PushcartToShelf(m_nIndex);
      break;
    case 6:
      GetTradeHelperNew().SecondShelfToPushcart(good->Wire().id);
      break;
    default:
      break;
  }
  return true;
}
