/*
 * Builds the settings window and turns the owner's edits into tagged items of the house record.
 * OnCreate makes the controls and InitSetting fills them from House(). An apply button leads
 * through Msg to AskApply, which asks only if its group has something to send; the answer returns
 * to Msg as kApply with the group number, and Apply does the rest. Password and keep-alive
 * requests go out as bare sub-codes, and the commands kPasswordChanged and kKeepAliveChanged later
 * refresh the controls from the record.
 */
#include "housing/HomeSettingWnd.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseText.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/Tlv.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CHomeSettingWnd, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CHomeSettingWnd, 207)

using housing::ShowCtrl;

namespace {

constexpr int kApplyType = 698;
constexpr int kDropType = 405;
constexpr int kPasswordSetType = 667;
constexpr int kPasswordFreeType = 668;
constexpr int kRetrieveType = 675;
constexpr int kIntroChars = 1000;
constexpr int kIntroLines = 4;
constexpr POINT kCheckPos{40, 213};
constexpr POINT kPasswordPos{51, 465};
constexpr POINT kRetrievePos{51, 500};
constexpr int kApplyX = 55;
constexpr WORD kTagName = 1;
constexpr WORD kTagIntro = 3;
constexpr WORD kTagPermission = 5;
constexpr WORD kTagKeepOffline = 31;
constexpr int kSubApply = 4;
constexpr int kSubPassword = 31;
constexpr int kSubKeepAlive = 32;
constexpr int kSubRetrieve = 35;
constexpr const char* kConfirm = "你真的决定这样来安排你的小屋吗？";
constexpr const char* kPasswordSetTip = "输入所设置的小屋密码\n进行验证，通过后方可\n解除小屋密码。";
constexpr const char* kPasswordFreeTip =
    "设置小屋密码后，小屋\n主人每次进入小屋必须\n输入所设置的密码进行\n验证，通过后方可进入\n小屋";
constexpr const char* kRetrieveTip = "如果不小心忘记密码，可以通过回答密码保护问题找回。";
constexpr const char* kKeepNote = "下线保留小屋状态下，屋内任意家具低于15点持久则自动收起小屋";

void SendHouse(int subCode, const std::string& body = {}) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(subCode, body.empty() ? nullptr : body.data(), body.size());
}

}  // namespace

CHomeSettingWnd::CHomeSettingWnd() {
  m_nWndIndex = kSetting;
  SetAutoTitle("小屋设置");
}

void CHomeSettingWnd::OnCreate() {
  TRACE_SCOPE("CHomeSettingWnd::OnCreate");
  CHouseWndBase::OnCreate();
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  const RECT& name = kNameBox;
  m_pName->Create(this, 0, -1, kYellow, 0, name.left, name.top, name.right - name.left, name.bottom - name.top);
  m_pName->SetMaxLen(kNameBytes);
  m_pName->SetTips("小屋的名字");
  const RECT& intro = kIntroBox;
  const int introWidth = intro.right - intro.left;
  // Whole full-width characters are counted first and then doubled into half-width columns: with a
  // full width of 12, 112 / 12 gives 9, so 18 columns.
  m_pIntro = new CCtrlMultiEdit(kIntroChars, introWidth / FontFullWidth(0) * 2, kIntroLines);
  AddControl(m_pIntro, -1);
  m_pIntro->Create(this, 0, intro.left, intro.top, introWidth, intro.bottom - intro.top);
  m_pIntro->SetTips("心情介绍");
  m_pApply[kNames] = CCtrlButtonS::AddTo(this, kApplyX, intro.top + 67, kApplyType);
  m_pPermission = new CChoiceEdit;
  AddControl(m_pPermission, -1);
  const RECT& permission = kPermissionBox;
  m_pPermission->Create(this, 0, -1, 0xFFFFFFFF, 0, permission.left, permission.top, permission.right - permission.left,
                        permission.bottom - permission.top);
  // The permission can only be picked from the list, which keeps the shown text and m_byPermission
  // in step.
  m_pPermission->m_bTypingAllowed = 0;
  m_pPermissionDrop = CCtrlButtonS::AddTo(this, permission.right, permission.top, kDropType);
  m_pApply[kPermission] = CCtrlButtonS::AddTo(this, kApplyX, permission.top + 30, kApplyType);
  m_pKeep = new CCtrlButtonS;
  AddControl(m_pKeep, -1);
  m_pKeep->Create(this, kCheckPos.x, kCheckPos.y, tk::kCheckBoxType, 2);
  m_pApply[kKeepOffline] = CCtrlButtonS::AddTo(this, kApplyX, kCheckPos.y + 92, kApplyType);
  m_pPassword = CCtrlButtonS::AddTo(this, kPasswordPos.x, kPasswordPos.y, kPasswordFreeType);
  m_pRetrieve = CCtrlButtonS::AddTo(this, kRetrievePos.x, kRetrievePos.y, kRetrieveType, kRetrieveTip);
  InitSetting();
}

void CHomeSettingWnd::InitSetting() {
  TRACE_SCOPE("CHomeSettingWnd::InitSetting");
  const auto& house = House();
  const std::string& name = house.name;
  // Cut at a length from GbkFitLength and not blindly at byte 16, as a GBK character can take two
  // bytes and half of one must not be left at the end.
  m_pName->SetText(name.substr(0, GbkFitLength(name, kNameBytes)).c_str());
  m_pIntro->SetText(house.intro.c_str());
  SetPermission(house.privacy);
  UpdateKeepAlive();
  UpdatePsw();
}

void CHomeSettingWnd::SetPermission(BYTE value) {
  m_byPermission = value;
  const char* name = CHomeDetailMgr::CHomeProperty::PrivacyName(value);
  if (m_pPermission != nullptr) m_pPermission->SetText(name != nullptr ? name : "");
}

void CHomeSettingWnd::UpdateKeepAlive() {
  if (m_pKeep != nullptr) m_pKeep->SetState(House().keepOffline != 0 ? 1 : 0);
}

void CHomeSettingWnd::UpdatePsw() {
  TRACE_SCOPE("CHomeSettingWnd::UpdatePsw");
  if (m_pPassword == nullptr) return;
  const bool set = House().passwordSet != 0;
  // One button serves both states of the password, so its picture and tip change together, and
  // retrieval is offered only while a password is set.
  m_pPassword->ChangeType(set ? kPasswordSetType : kPasswordFreeType);
  m_pPassword->SetTips(set ? kPasswordSetTip : kPasswordFreeTip);
  ShowCtrl(m_pRetrieve, set);
}

// Also serves as the test for a change: AskApply calls it just to see whether the result is empty.
// A missing name field falls back to the record's name and so counts as unchanged.
std::string CHomeSettingWnd::BuildSettingSpecified(int group) const {
  TRACE_SCOPE("CHomeSettingWnd::BuildSettingSpecified");
  const auto& house = House();
  std::string items;
  switch (group) {
    case kNames: {
      const std::string name = m_pName != nullptr ? m_pName->GetText() : house.name;
      if (name != house.name) TlvAppend(items, kTagName, name.data(), name.size());
      const std::string intro = m_pIntro != nullptr ? m_pIntro->GetText() : std::string();
      if (!intro.empty() && intro != house.intro) TlvAppend(items, kTagIntro, intro.data(), intro.size());
      break;
    }
    case kPermission:
      if (m_byPermission != house.privacy) TlvAppend(items, kTagPermission, &m_byPermission, 1);
      break;
    // Added without a comparison, as one byte of 0 or 1, so this group is never empty and its
    // apply button always leads to the question.
    case kKeepOffline: {
      const BYTE keep = m_pKeep != nullptr && m_pKeep->GetState() > 0 ? 1 : 0;
      TlvAppend(items, kTagKeepOffline, &keep, 1);
      break;
    }
    default:
      break;
  }
  return items;
}

// The group number travels through the box's pointer argument, widened to pointer size first, and
// returns to Msg as second with kApply.
void CHomeSettingWnd::AskApply(int group) {
  if (BuildSettingSpecified(group).empty()) return;
  g_MsgBoxMgr.PopSimpleComfirm(kConfirm, kId, kApply, reinterpret_cast<void*>(static_cast<std::intptr_t>(group)));
}

// Sent to the server and written into the local record as if the server had sent it.
void CHomeSettingWnd::Apply(int group) {
  TRACE_SCOPE("CHomeSettingWnd::Apply");
  // Built anew, because the box carried only the group number; what is sent is what the fields
  // hold now, not when the button was clicked.
  const std::string items = BuildSettingSpecified(group);
  SendHouse(kSubApply, items);
  House().ParseData(items.data(), items.size());
}

void CHomeSettingWnd::DoKeepAlive() { SendHouse(kSubKeepAlive); }

void CHomeSettingWnd::DoPsw() {
  TRACE_SCOPE("CHomeSettingWnd::DoPsw");
  if (housing::OwnHouseId() == 0) {
    g_MsgBoxMgr.PopSimpleAlert("你还没有放出自己的小屋", 0, 0, nullptr, false);
    return;
  }
  SendHouse(kSubPassword);
}

void CHomeSettingWnd::RetrievePsw() { SendHouse(kSubRetrieve); }

void CHomeSettingWnd::PopPrivacySelect() {
  TRACE_SCOPE("CHomeSettingWnd::PopPrivacySelect");
  CEditPoper::ClearChoice();
  // Pushed in the order 0, 1, 2, so the position of a choice is its privacy value, which the
  // handling of kNtChoiceTaken relies on. The list is static and shared, hence the clearing first.
  for (int value = 0; value <= 2; ++value) CEditPoper::PushChoice(CHomeDetailMgr::CHomeProperty::PrivacyName(value));
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pPermission));
}

bool CHomeSettingWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CHomeSettingWnd::Msg");
  if (code == kId) {
    switch (first) {
      case kKeepAliveChanged:
        UpdateKeepAlive();
        return true;
      case kPasswordChanged:
        UpdatePsw();
        return true;
      case kApply:
        // Other numbers would build no items and still send an empty apply request.
        if (second >= 0 && second < kGroupCount) Apply(static_cast<int>(second));
        return true;
      default:
        break;
    }
  }
  // A null sender must not get through, as it would equal the control pointers that are still null
  // before OnCreate.
  if (code == kNtClicked && second != 0) {
    const CControl* sender = ParamCtrl(second);
    for (int group = 0; group < kGroupCount; ++group) {
      if (sender != m_pApply[group]) continue;
      AskApply(group);
      return true;
    }
    if (sender == m_pKeep) {
      // A cleared box sends nothing here; that state goes out with the group's apply button.
      if (m_pKeep->GetState() > 0) DoKeepAlive();
      return true;
    }
    if (sender == m_pPermissionDrop) {
      PopPrivacySelect();
      return true;
    }
    if (sender == m_pPassword) {
      DoPsw();
      return true;
    }
    if (sender == m_pRetrieve) {
      RetrievePsw();
      return true;
    }
  }
  if (code == kNtChoiceFill && second == CtrlParam(m_pPermission)) {
    PopPrivacySelect();
    return true;
  }
  if (code == kNtChoiceTaken && second == CtrlParam(m_pPermission)) {
    // Limited before the cast to a byte: 256 becomes 2, where the cast alone would make it 0. The
    // record keeps its old value until the group is applied.
    SetPermission(static_cast<BYTE>(std::min<WPARAM>(first, 2)));
    return true;
  }
  return CHouseWndBase::Msg(code, first, second);
}

void CHomeSettingWnd::OnDraw() {
  TRACE_SCOPE("CHomeSettingWnd::OnDraw");
  DrawString(kCheckPos.x + 40, kCheckPos.y + 5, "下线保留小屋", kYellow, 0, 0, 0, 0);
  // Unlike DrawString above, this call is given screen coordinates, so the window's own position
  // is added.
  DrawHouseText(m_nScreenX + kCheckPos.x - 3, m_nScreenY + kCheckPos.y + 32, kKeepNote, 0xFFFFFFFF, 120, 57, 0);
}
