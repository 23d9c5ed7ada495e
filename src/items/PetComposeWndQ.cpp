/*
 * Lets a pet compose goods laid in the slots of a frame, and lets the direct-making window also
 * take equipment apart. The OK button turns the slots' contents into a request body; the server's
 * answers come back as window commands that move the state from idle to making and then to done or
 * failed. The frame runs the countdown and may fall back to idle by itself, which the window picks
 * up when it draws. Closing is refused while goods or a running job would be left behind. The
 * direct window builds on the same steps and adds a tutorial check and a product picture.
 */
#include "items/PetComposeWndQ.h"

#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "items/FigureStep.h"
#include "items/ItemWndHelpers.h"
#include "items/PetSkillPanel.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CPetComposeWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetComposeWndQ, 88)
IMPLEMENT_TAGCLASS(CDirectComposeWnd, CPetComposeWndQ)
IMPLEMENT_WINDOWS_STATE(CDirectComposeWnd, 210)

int CPetComposeWndQ::s_nFrameCounter = 0;

namespace {

constexpr int kComposePack = CCtrlGoodIcon::kPackCompose;
constexpr int kCentreX = 121;
constexpr int kCentreY = 146;
constexpr int kCancelRequest = 4;
constexpr int kKeepMade = 247;
constexpr int kCloseMaking = 249;
constexpr int kDecomposeFlag = 0x8000;
constexpr int kComposeResultEffect = 3930;
constexpr BYTE kSkillBusy = 0x40;
constexpr int kChatType = 10;
constexpr int kTutorialLast = 29;
constexpr WORD kFlour = 1021;
constexpr WORD kRadish = 1024;
constexpr int kMakingWindow = 865;  // the window the main tutorial names for the direct making

void ComposeChatLine(const char* text) {
  if (g_pClientData == nullptr) return;
  tagTalkLineInfo info;
  info.type = kChatType;
  info.text = text;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

struct Result {
  WPARAM code;
  int state;
  const char* text;
  BYTE colour;
};
// Codes 243 and 244 end a decomposition, 245 and 246 a composition, failure first in each pair.
// Any other result code finds no row here and returns the window to idle.
constexpr Result kResults[] = {{243, CPetComposeWndQ::kFailed, "分解失败", 224},
                               {244, CPetComposeWndQ::kDone, "分解完毕", 224},
                               {245, CPetComposeWndQ::kFailed, "合成失败", 224},
                               {246, CPetComposeWndQ::kDone, "合成成功", 251}};

}  // namespace

CPetComposeWndQ::CPetComposeWndQ() { m_bCloseOnOk = 0; }

CPetComposeWndQ::~CPetComposeWndQ() {
  // Goods still in the slots are handed back before the server is told, with 249, that the making
  // is closed. A refused close sends 247 instead and keeps the window.
  CCtrlGoodIcon::ReturnItems(kComposePack, 0);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(m_dwPetId, kCancelRequest, kCloseMaking, 0, 0);
}

int CPetComposeWndQ::FrameSkin(int skill) {
  switch (skill) {
    case 11: return 89;
    case 12: return 91;
    case 13: return 90;
    case 18:
    case 19: return 210;
    default: return 88;
  }
}

bool CPetComposeWndQ::Create(CControl* parent, int page) {
  // The skin follows the skill, so m_nSkill must be set before Create is called; the base is given
  // the number already chosen.
  m_nSkinNumber = FrameSkin(m_nSkill);
  return CPetMiscWndQ::Create(parent, page);
}

void CPetComposeWndQ::OnCreate() {
  TRACE_SCOPE("CPetComposeWndQ::OnCreate");
  TrackPet();
  m_pFrame = new CComposeFrame;
  m_pFrame->SetComposeType(m_nSkill);
  m_pFrame->SetLayout({.floorOffsets = true, .typeTitle = false});
  AddControl(m_pFrame, -1);
  m_pFrame->Create(this, 0, 0, 2 * kCentreX, 2 * kCentreY, kStyleNoBack, 0, nullptr);
  // The pet stands in the middle of the circle, over the slots and under the countdown's
  // digits; folded, the frame and the pet are put away.
  m_pFrame->SetCentreDrawing([this] {
    // The pet plays action 18 while something is being made and action 0 otherwise. The drawing
    // captures this window's pointer, so the frame must not draw after the window is gone.
    if (m_bShowFigure && !IsFolded()) DrawPet(m_nState == kMaking ? 18 : 0);
  });
  SetCloseButton(160, 255, 361);
  SetOKButton(28, 255, 195);
  SetSwitchButton(200, 12, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  m_pQuery = CCtrlButtonS::AddTo(this, 94, 255, 371);
}

std::size_t CPetComposeWndQ::WriteBody() {
  PetSkillBodyWriter writer;
  // The body is a count followed by the ids. The count is not known yet, so a 0 holds its place
  // and is patched after each id: goods 501 and 777 give 2, 501, 777, which is 12 bytes.
  writer.PutDword(0);
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(kComposePack);
  const int slots = std::min(CComposeFrame::kSlots, CCtrlGoodIcon::FindPackMax(kComposePack));
  DWORD count = 0;
  for (int i = 0; head != nullptr && i < slots; ++i) {
    // An id the writer refuses is skipped without being counted, so the count matches the ids
    // really written.
    if (head[i].IsEmpty() || !writer.PutDword(head[i].Wire().id)) continue;
    writer.PatchDword(0, ++count);
  }
  // A body without goods gives length 0 instead of a lone count, which is how the decompose button
  // knows to send nothing.
  return count != 0 ? writer.Size() : 0;
}

std::size_t CPetComposeWndQ::OnOk() {
  // The result effect belongs to decomposing, whose button sets this flag again; composing clears
  // it, so an earlier decomposition does not carry its effect over.
  m_bResultAnim = false;
  return WriteBody();
}

void CPetComposeWndQ::SetWndTip(const char* text, DWORD colour) {
  if (m_pFrame != nullptr) m_pFrame->SetResTip(text, colour);
}

// The one place where the window's state, the frame's mode and the OK button change together. The
// value goes to the frame unchanged, and OK stays disabled while making, so a second job cannot be
// started over the first.
void CPetComposeWndQ::SwitchCompState(int state, int value) {
  TRACE_SCOPE("CPetComposeWndQ::SwitchCompState");
  if (state == kDone && m_bResultAnim) {
    m_result.Clear();
    m_result.AddFrame(kComposeResultEffect);
    m_result.SetMode(0);
  }
  if (m_pFrame != nullptr) m_pFrame->SetMode(state, value);
  if (m_pOkButton != nullptr) m_pOkButton->SetEnable(state != kMaking);
  m_nState = state;
}

bool CPetComposeWndQ::MustStayOpen() const {
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(kComposePack);
  const int slots = std::min(CComposeFrame::kSlots, CCtrlGoodIcon::FindPackMax(kComposePack));
  // Goods borrowed from another pack do not block closing, as they can be returned there. A good
  // whose source is the compose pack itself has no other place and keeps the window open.
  for (int i = 0; head != nullptr && i < slots; ++i)
    if (!head[i].IsEmpty() && head[i].GetSrcPack() == static_cast<DWORD>(kComposePack)) return true;
  // A good from these slots is still under way in a submission.
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.CheckSubmit() &&
      g_pSelfData->m_helper.GetSubmit().srcPack == kComposePack)
    return true;
  if (m_nState == kMaking) return true;
  const CXmlPetSkill* skill = g_pSelfData != nullptr ? g_pSelfData->m_xmlPetSkillMgr.FindSkill(m_nSkill) : nullptr;
  // The skill's own busy bit counts as well, so a job can hold the window even when the local
  // state is not making.
  return skill != nullptr && (skill->m_wSkill & kSkillBusy) != 0;
}

void CPetComposeWndQ::OnClickCloseButton() {
  TRACE_SCOPE("CPetComposeWndQ::OnClickCloseButton");
  if (!MustStayOpen()) {
    CPetMiscWndQ::OnClickCloseButton();
    return;
  }
  // The refused click still ends the making on screen and asks the server to cancel it. The next
  // click is judged afresh, now without the making state among its reasons.
  if (m_nState == kMaking) SwitchCompState(kIdle, 0);
  ComposeChatLine("您的包裹放不下哦");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_PetSkill(m_dwPetId, kCancelRequest, kKeepMade, 0, 0);
}

void CPetComposeWndQ::OnClickSwitchButton() {
  // The base folds first, so IsFolded below already gives the new state.
  CPetMiscWndQ::OnClickSwitchButton();
  if (m_pFrame == nullptr) return;
  // Folded, the material slots are put away and take no goods; opened, they take them again.
  m_pFrame->SetShow(!IsFolded());
  m_pFrame->EnableSlots(!IsFolded());
}

bool CPetComposeWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPetComposeWndQ::Msg");
  // Any click in the window wipes the last result text, before it is known which control was hit.
  if (code == kNtClicked) SetWndTip(nullptr, 0);
  switch (code) {
    case kCmdPressOk:
      // Acts as a click on OK for callers without a mouse. It goes straight to the base, past this
      // method, and reports false when there is no button.
      return m_pOkButton != nullptr && CPetMiscWndQ::Msg(kNtClicked, 0, CtrlParam(m_pOkButton));
    case kCmdStarted:
      SwitchCompState(kMaking, static_cast<int>(first));
      return true;
    case kCmdResult: {
      for (const Result& result : kResults) {
        if (result.code != first) continue;
        SetWndTip(result.text, GetPaletteColor(result.colour));
        SwitchCompState(result.state, 0);
        return true;
      }
      SwitchCompState(kIdle, 0);
      return true;
    }
    case kCmdNoFit:
      SetWndTip("？？？", GetPaletteColor(255));
      return true;
    default:
      break;
  }
  if (code == kNtClicked && m_pQuery != nullptr && ParamCtrl(second) == m_pQuery) {
    RootWndMsg(838, 0, 1);
    return true;
  }
  return CPetMiscWndQ::Msg(code, first, second);
}

void CPetComposeWndQ::DrawPet(int action) {
  // The pet is looked up afresh for each drawing, so one that has gone, or whose kind is 0, is
  // simply not drawn.
  const CGoodRecord* pet = FindCurPet();
  if (pet == nullptr || PetWord(*pet, kPetKind) == 0) return;
  StepFigureFrame(kPetActionRows + action, s_nFrameCounter, m_nFrame);
  LooksRecord looks{};
  // The looks lie inside the raw record at a byte offset; copying them out avoids reading a
  // structure through a pointer that may not be aligned for it.
  std::memcpy(&looks, reinterpret_cast<const BYTE*>(&pet->Wire()) + kPetLooks, sizeof looks);
  FigureLook figure;
  figure.looks = &looks;
  figure.direction = 3;
  figure.action = action;
  figure.frame = m_nFrame;
  // The figure's origin is its picture's corner, not its feet: 121 - 128 and 146 - 112 put it 7
  // pixels left of the window and 34 below its top.
  DrawFigureLook(m_nScreenX + kCentreX - 128, m_nScreenY + kCentreY - 112, figure);
}

void CPetComposeWndQ::Draw() {
  TRACE_SCOPE("CPetComposeWndQ::Draw");
  if (m_pFrame != nullptr) m_pFrame->SetFrameTexture(GetSkin(IsFolded() ? 1 : 0));
  CPetMiscWndQ::Draw();
  if (FindCurPet() == nullptr) return;
  // The frame can end the making without a command arriving. Following it here, before the
  // progress and result drawing below, keeps a finished job from being shown as running.
  if (m_pFrame != nullptr && m_nState != kIdle && m_pFrame->GetMode() == kIdle) m_nState = kIdle;
  // Folded, the window tells how far the making has come on its band.
  if (m_nState == kMaking && IsFolded() && m_pFrame != nullptr) {
    DrawString(116, 32, "合成进度:", m_dwTextColors[0], 0, 0, 0, 1);
    DrawBar(17, 50, 26, m_pFrame->WorkDone(GetTickCount()), 0);
  }
  if (m_nState == kDone || m_nState == kFailed) m_result.Draw(m_nScreenX, m_nScreenY);
}

// ---- Direct making ----

int CDirectComposeWnd::ProductPicture(int kind) { return CComposeFrame::TitleTexture(kind); }

void CDirectComposeWnd::OnCreate() {
  TRACE_SCOPE("CDirectComposeWnd::OnCreate");
  // The base must build its buttons first, since the lines below move or hide them.
  CPetComposeWndQ::OnCreate();
  m_pAutoCraft = CCtrlButtonS::AddTo(this, 18, 287, 604);
  if (m_pOkButton != nullptr) m_pOkButton->Move(155, 287);
  if (m_pQuery != nullptr) m_pQuery->Move(18, 245);
  SetCloseButton(212, 2, 1);
  if (m_pSwitchBtn != nullptr) {
    // This window does not fold: the button is hidden and also disabled.
    m_pSwitchBtn->SetShow(false);
    m_pSwitchBtn->SetEnable(false);
  }
  m_pDecompose = CCtrlButtonS::AddTo(this, 155, 245, 651,
                                     "能将武器装备分解成金属铁块。\n但只会分解当前宠物所能制造的武器装备。");
  CMainGuide.CheckWindowStep(kMakingWindow, 1);  // the main tutorial waits for this window
}

std::size_t CDirectComposeWnd::OnOk() {
  TRACE_SCOPE("CDirectComposeWnd::OnOk");
  GuideStepRef step;
  // During tutorial steps 1 to 29 the slots must hold exactly one 1021 and one 1024. Two of 1021
  // make two goods but leave radish false, so they are refused; empty slots return 0 without the
  // alert.
  if (GetGuideStep(kGuideMain, step) && step.key >= 1 && step.key <= kTutorialLast) {
    const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(kComposePack);
    const int slots = std::min(CComposeFrame::kSlots, CCtrlGoodIcon::FindPackMax(kComposePack));
    int goods = 0;
    bool flour = false;
    bool radish = false;
    for (int i = 0; head != nullptr && i < slots; ++i) {
      if (head[i].IsEmpty()) continue;
      ++goods;
      flour = flour || head[i].Wire().Looks == kFlour;
      radish = radish || head[i].Wire().Looks == kRadish;
    }
    if (goods == 0) return 0;
    if (goods != 2 || !flour || !radish) {
      PopAlert("请先把面包粉和白萝卜放入合成界面的空格中，再点击合成按钮");
      return 0;
    }
  }
  return CPetComposeWndQ::OnOk();
}

bool CDirectComposeWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CDirectComposeWnd::Msg");
  // The second parameter is the product kind, and 0 shows the pet instead of a product. Both
  // members are set before the command goes on to the base, which starts the countdown.
  if (code == kCmdStarted) {
    m_nProductKind = static_cast<int>(second);
    m_bShowFigure = second == 0;
  }
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender != nullptr && sender == m_pDecompose) {
    SetWndTip(nullptr, 0);
    // This path does not pass through OnOk, so the tutorial check does not apply. The request
    // carries the same body as composing and differs by the 0x8000 flag.
    const std::size_t length = WriteBody();
    m_bResultAnim = true;
    if (length != 0 && g_pGameControl != nullptr)
      g_pGameControl->SEND_PetSkill(m_dwPetId, kServiceRequest, m_nSkill, length, kDecomposeFlag);
    return true;
  }
  if (sender != nullptr && sender == m_pAutoCraft) {
    RootWndMsg(865, 0, 0);
    // Calls the pet base's close directly, so MustStayOpen is not asked here.
    CPetMiscWndQ::OnClickCloseButton();
    return true;
  }
  return CPetComposeWndQ::Msg(code, first, second);
}

// The title box is 100 wide and starts at 58, which centres it on x 108.
void CDirectComposeWnd::OnDraw() { DrawStringAlign(108 - 50, 12, 100, "制造", 1, m_dwTextColors[0], 0, 0, 0, 1); }

void CDirectComposeWnd::Draw() {
  CPetComposeWndQ::Draw();
  if (m_nState != kMaking) return;
  // Drawn after the base so that the picture lies on top; a kind without a title texture gives 0
  // and draws nothing.
  if (const int picture = ProductPicture(m_nProductKind); picture != 0)
    DrawTextureByNum(0, 0, picture, tk::kInterfacePackage, 0xFFFFFFFF);
}
