// Window commands of the pet windows, the item services, the mail, the safe box and the
// item windows.
#include <algorithm>

#include "core/ScratchText.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "ui/WindowS.h"

namespace {

using Row = CFeatureWndCommands::Row;

constexpr WndShape kCloseOrFocus{WndOp::kClose, WndOp::kFocusOrOpen, WndOp::kNothing, WndOp::kNothing};
constexpr const char* kPetApend = "CPetApendWndQ";
constexpr const char* kPetCompose = "CPetComposeWndQ";
constexpr const char* kQueryClass = "CQueryResourceSendWnd";
constexpr const char* kQueryRecv = "CQueryResourceRecvWnd";
constexpr int kCastingSkill = 1;
// Word 1 shows the pet's append window, 0 hides it.
constexpr int kCmdPetApendShown = 924;
// Where the windows of the pet group hang on the pet window.
constexpr int kPetApendOffsetX = 330;
constexpr int kPetPackOffsetY = 390;
constexpr int kPetServiceOffsetX = 330;

// The item services: kinds 0 to 4 have a slot each, kinds 5 to 7 (the mall's cart) share one;
// each kind is closed by its own command.
constexpr int kServiceKinds = 8;
constexpr int kCartKind = 5;
constexpr const char* kServiceSlots[kServiceKinds] = {"service 0", "service 1", "service 2", "service 3",
                                                      "service 4", "service cart", "service cart", "service cart"};
constexpr int kServiceCommands[kServiceKinds] = {838, 886, 901, 902, 903, 917, 917, 917};

}  // namespace

std::span<const Row> CFeatureWndCommands::ItemRows() {
  static constexpr Row kRows[] = {
      {796, WndStage::kInGame, "CPetPackWndQ", {}, &CFeatureWndCommands::PetBagAndService},
      {797, WndStage::kInGame, "CPetWndQ", {}, &CFeatureWndCommands::PetWindow},
      {835, WndStage::kInGame, "CPetSkillWndQ", {}, &CFeatureWndCommands::PetSkills},
      {838, WndStage::kAny, kQueryClass, {}, &CFeatureWndCommands::QueryAndAnswer},
      {880, WndStage::kAny, "CPetRunWnd", {}, &CFeatureWndCommands::PetRace},
      {881, WndStage::kAny, "CPetRenameWnd", kCloseOrFocus},
      {883, WndStage::kAny, CFeatureWndCommands::kMail, {}, &CFeatureWndCommands::MailWindow},
      {886, WndStage::kAny, kQueryClass, {}, &CFeatureWndCommands::ItemServiceKind1},
      {887, WndStage::kInGame, "CSafePackWnd", {}, &CFeatureWndCommands::SafeBox},
      {888, WndStage::kInGame, "CSafePackSubmitWnd", {}, &CFeatureWndCommands::SafeBoxSubmit},
      {889, WndStage::kInGame, "CSafePackInfoWnd", {WndOp::kClose, WndOp::kReopen, WndOp::kNothing, WndOp::kNothing}},
      {901, WndStage::kAny, kQueryClass, {}, &CFeatureWndCommands::ItemServiceKind2},
      {902, WndStage::kAny, kQueryClass, {}, &CFeatureWndCommands::ItemServiceKind3},
      {903, WndStage::kAny, kQueryClass, {}, &CFeatureWndCommands::ItemServiceKind4},
      {904, WndStage::kInGame, "CClothesWnd", {}, &CFeatureWndCommands::Clothes},
      {905, WndStage::kInGame, "CJumpItemWnd", {}, &CFeatureWndCommands::ItemJump},
      {906, WndStage::kInGame, "CItemPropWnd", {}, &CFeatureWndCommands::ItemProperties},
      {917, WndStage::kAny, kQueryClass, {}, &CFeatureWndCommands::ItemServiceCart},
      {kCmdPetApendShown, WndStage::kAny, kPetApend, {}, &CFeatureWndCommands::PetAppendShown},
  };
  return kRows;
}

void AskPetPactDates() {
  TRACE_SCOPE("AskPetPactDates");
  RootWndMsg(kCmdPetApendShown, 0, 0);
  if (g_pGameControl) g_pGameControl->SEND_EGGPACT_EXTDATE();
}

// A casting pet skill 1 stops when the pet bag closes.
void CFeatureWndCommands::StopPetCasting() {
  if (!FeatureWndCalls().petCasting(kCastingSkill)) return;
  RidePet pet;
  if (g_pGameControl && RootKeyServices().findCurPet(&pet)) {
    g_pGameControl->SEND_PetSkill(pet.objectId, 1, kCastingSkill, 0, 0);
  }
}

void CFeatureWndCommands::ClosePetBag() {
  Detach(m_root.m_pPetWnd, m_root.m_pPetPackWnd);
  m_root.RemoveStageWindow(&m_root.m_pPetPackWnd);
}

void CFeatureWndCommands::ClosePetService() { m_root.RemoveStageWindow(&m_root.m_pPetMiscWnd); }

// The pet bag (word 1; closed by word 0 with a long) and the pet service window of the word's
// kind, both hanging on the pet window.
void CFeatureWndCommands::PetBagAndService(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::PetBagAndService");
  CControl* petWnd = m_root.m_pPetWnd;
  if (wParam == 0) {
    if (lParam == 0) {
      ClosePetService();
      return;
    }
    StopPetCasting();
    ClosePetBag();
    return;
  }
  if (wParam == 1) {
    CControl** bag = &m_root.m_pPetPackWnd;
    if (!*bag) {
      CControl* window = Construct("CPetPackWndQ", 0);
      if (!window) return;
      const int offsetY = petWnd ? kPetPackOffsetY : 0;
      SetOffset(window, 0, offsetY);
      if (!Place(bag, window, wndopening::kOnTop)) return;
      Attach(petWnd, window, 0, offsetY);
    }
    (*bag)->SetFocus();
    return;
  }
  ClosePetService();
  CControl* window = FeatureWndCalls().createPetMiscWnd(&m_root, wParam, lParam);
  if (!window) return;
  CloseNpcTrade();
  Close("pet sale");
  const CTagClass* compose = CTagClass::FindType(kPetCompose);
  const int offsetX = petWnd ? kPetServiceOffsetX : (compose && window->IsKindOf(compose) ? 1 : 0);
  SetOffset(window, offsetX, 0);
  if (!Place(&m_root.m_pPetMiscWnd, window, wndopening::kOnTop)) return;
  Attach(petWnd, window, offsetX, 0);
  window->SetFocus();
}

// The pet window opens and closes as a group with its append window, bag and service window.
void CFeatureWndCommands::PetWindow(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CFeatureWndCommands::PetWindow");
  CControl** petWnd = &m_root.m_pPetWnd;
  if (wParam == 0 || (wParam == 1 && *petWnd)) {
    Close(kPetApend);
    const bool bagOpen = m_root.m_pPetPackWnd != nullptr;
    ClosePetBag();
    if (bagOpen) StopPetCasting();
    if (m_root.m_pPetMiscWnd && m_root.m_pPetMiscWnd->IsKindOf(TAGCLASS(CCtrlWindowS)))
      static_cast<CCtrlWindowS*>(m_root.m_pPetMiscWnd)->SetTabHolder(nullptr);
    m_root.RemoveStageWindow(petWnd);
    return;
  }
  if (*petWnd) return;
  CControl* window = OpenIn(petWnd, "CPetWndQ", {0, wndopening::kOnTop});
  if (!window) return;
  if (CControl* apend = OpenIn(Slot(kPetApend), kPetApend, {0, wndopening::kOnTop})) {
    Attach(window, apend, kPetApendOffsetX, 0);
    AskPetPactDates();
  }
  if (FeatureWndCalls().petCasting(kCastingSkill)) Send(796, 1, 0);
  Attach(window, m_root.m_pPetPackWnd, 0, kPetPackOffsetY);
  Attach(window, m_root.m_pPetMiscWnd, kPetServiceOffsetX, 0);
  if (*petWnd == window) window->SetFocus();
}

// The pet skills need a current pet.
void CFeatureWndCommands::PetSkills(WPARAM wParam, LPARAM) {
  if (wParam == 0) {
    Close("CPetSkillWndQ");
    return;
  }
  RidePet pet;
  if (!IsOpen("CPetSkillWndQ") && RootKeyServices().findCurPet(&pet)) Open("CPetSkillWndQ", wndopening::kFocused);
}

void CFeatureWndCommands::PetRace(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kRace = "CPetRunWnd";
  if (wParam == 0 || wParam == 1) {
    Shape(kRace, wParam == 0 ? WndOp::kClose : WndOp::kFocusOrOpen, 880, wParam, lParam);
    if (wParam == 1 && IsOpen(kRace)) FeatureWndCalls().petRunUpdate(*Slot(kRace));
  } else if (wParam == 2 && IsOpen(kRace)) {
    FeatureWndCalls().petRunUpdate(*Slot(kRace));
  }
}

// The pet append window is hidden and shown in place.
void CFeatureWndCommands::PetAppendShown(WPARAM wParam, LPARAM) {
  CControl* apend = *Slot(kPetApend);
  if (!apend || wParam > 1) return;
  apend->SetShow(wParam == 1);
  apend->SetEnable(wParam == 1);
}

// Word 0: the recipe query form (long 1 opens, long 0 closes); word 1: its answer window.
void CFeatureWndCommands::QueryAndAnswer(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::QueryAndAnswer");
  if (wParam > 1) return;
  CControl** member = wParam == 0 ? Slot(kServiceSlots[0]) : Slot(kQueryRecv);
  if (*member && lParam == 0) {
    if (wParam == 0) {
      CloseItemService(0);
    } else {
      Close(kQueryRecv);
    }
  } else if (!*member && lParam == 1) {
    if (wParam == 0) CloseOtherItemServices(0);
    OpenIn(member, wParam == 0 ? kQueryClass : kQueryRecv, {0, wndopening::kOnTop});
  }
  if (*member) (*member)->SetFocus();
}

void CFeatureWndCommands::ItemServiceKind1(WPARAM wParam, LPARAM lParam) {
  ItemService(1, wndshape::R.For(wParam), lParam);
}

void CFeatureWndCommands::ItemServiceKind2(WPARAM wParam, LPARAM lParam) {
  ItemService(2, wndshape::R.For(wParam), lParam);
}

void CFeatureWndCommands::ItemServiceKind3(WPARAM wParam, LPARAM lParam) {
  ItemService(3, wndshape::R.For(wParam), lParam);
}

void CFeatureWndCommands::ItemServiceKind4(WPARAM wParam, LPARAM lParam) {
  ItemService(4, wndshape::R.For(wParam), lParam);
}

// The cart's confirmation: word 1 the purchase, 3 the gift, 2 toggles the quick purchase.
void CFeatureWndCommands::ItemServiceCart(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0:
      CloseItemService(kCartKind);
      break;
    case 1:
      ItemService(kCartKind, WndOp::kReopen, lParam);
      break;
    case 2:
      ItemService(7, WndOp::kToggle, lParam);
      break;
    case 3:
      ItemService(6, WndOp::kReopen, lParam);
      break;
    default:
      break;
  }
}

// A service window gives its item back before it closes.
void CFeatureWndCommands::CloseItemService(int kind) {
  CControl** member = Slot(kServiceSlots[kind]);
  if (!*member) return;
  FeatureWndCalls().returnItem(*member);
  m_root.RemoveStageWindow(member);
}

// One service window at a time: every other kind is closed by its command.
void CFeatureWndCommands::CloseOtherItemServices(int kind) {
  for (int other = 0; other < kServiceKinds; ++other) {
    if (other != kind) Send(kServiceCommands[other], 0, 0);
  }
}

void CFeatureWndCommands::ItemService(int kind, WndOp op, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::ItemService");
  CControl** member = Slot(kServiceSlots[kind]);
  const bool wasOpen = *member != nullptr;
  if (op == WndOp::kNothing) return;
  CloseItemService(kind);
  if (op == WndOp::kClose || (op == WndOp::kToggle && wasOpen)) return;
  CloseOtherItemServices(kind);
  CControl* window = Construct(kQueryClass, static_cast<std::uintptr_t>(kind));
  if (!window) return;
  FeatureWndCalls().setQueryParam(window, lParam);
  if (!Place(member, window, wndopening::kFocused)) return;
  if (kind >= 4 && lParam != 0) window->SetText(reinterpret_cast<const char*>(lParam));
}

// The mail window opens quietly and takes the long as its appended item.
void CFeatureWndCommands::MailWindow(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::MailWindow");
  if (!IsOpen(kMail)) {
    if (wParam != kWordMinusOne) Open(kMail, wndopening::kOnTop);
  } else if (wParam != 1) {
    Close(kMail);
  }
  // The long names the good's icon, looked up in the tree: a stale one attaches nothing.
  if (CControl* mail = *Slot(kMail)) FeatureWndCalls().setAppendItem(mail, CtrlParam(m_root.FindCtrlParam(lParam)));
}

// The safe box reports its contents before it closes, on word 0 and on the toggle (2).
void CFeatureWndCommands::SafeBox(WPARAM wParam, LPARAM lParam) {
  constexpr const char* kSafe = "CSafePackWnd";
  if ((wParam == 0 || wParam == 2) && IsOpen(kSafe)) FeatureWndCalls().sendPackInfo(*Slot(kSafe));
  Shape(kSafe, wParam <= 2 ? wndshape::O.For(wParam) : WndOp::kNothing, 887, wParam, lParam);
}

void CFeatureWndCommands::SafeBoxSubmit(WPARAM wParam, LPARAM) {
  if (wParam <= 2) ShapeWithParam("CSafePackSubmitWnd", wParam == 0 ? WndOp::kClose : WndOp::kReopen, {wParam});
}

// The clothes of a player; the own id shows the own clothes.
void CFeatureWndCommands::Clothes(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::Clothes");
  constexpr const char* kClothes = "CClothesWnd";
  if (wParam == 3) {
    if (IsOpen(kClothes)) FeatureWndCalls().clothesUpdate(*Slot(kClothes));
    return;
  }
  const bool own = g_pSelfData && static_cast<DWORD>(lParam) == g_pSelfData->OwnRecord().id;
  ShapeWithParam(kClothes, wndshape::R.For(wParam), {own ? 0 : static_cast<std::uintptr_t>(lParam)});
}

// The item jump takes its data from the shared text buffer, at most the buffer's size.
void CFeatureWndCommands::ItemJump(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::ItemJump");
  constexpr const char* kJump = "CJumpItemWnd";
  CControl* window = *Slot(kJump);
  switch (wParam) {
    case 0:
    case 1:
    case 2:
      Shape(kJump, WndShape{WndOp::kClose, WndOp::kFocusOrOpen, WndOp::kToggle, WndOp::kNothing}.For(wParam), 905,
            wParam, lParam);
      break;
    case 3:
      if (window && GetScratchText()) {
        const std::size_t length = std::min(static_cast<std::size_t>(lParam), kScratchTextBytes);
        FeatureWndCalls().jumpAssignData(window, GetScratchText(), length);
      }
      break;
    case 4:
      if (window) FeatureWndCalls().jumpSetTarget(window, lParam);
      break;
    default:
      break;
  }
}

void CFeatureWndCommands::ItemProperties(WPARAM wParam, LPARAM lParam) {
  ShapeWithParam("CItemPropWnd", wndshape::R.For(wParam), {static_cast<std::uintptr_t>(lParam)});
}
