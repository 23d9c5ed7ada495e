/*
 * Lets the player shape a new character and sends the request to create it. Arrow clicks reach
 * Msg, which passes a step of one to OnArrow; SetCreateCharTypes then wraps the value and
 * publishes sex, kind and looks in the client data block, from which the preview child draws.
 * OnSubmit takes two looks bytes from that same block, so the choices have to be published before
 * a request goes out. Each draw finds the element under the pointer, and the description box shows
 * its tip or, with none, the job's text.
 */
#include "login/CreateCharWndQ.h"

#include <string>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "login/CharLooks.h"
#include "login/CharName.h"
#include "login/CharWndQ.h"
#include "login/JobNames.h"
#include "login/LoginShared.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/ButtonR.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CCreateCharWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCreateCharWndQ, CCreateCharWndQ::kSkin)

namespace {

constexpr int kSubmitButton = 81;
constexpr int kCheckButton = 274;
constexpr int kLeftArrow = 84;
constexpr int kRightArrow = 85;
constexpr int kArrowReach = 51;
constexpr int kArrowRaise = 7;
constexpr int kRaise = 50;
constexpr int kCmdClose = 2817;
constexpr int kDescLimit = 1024;
constexpr POINT kNameEditPos{65, 168};
constexpr int kNameEditWidth = 112;
constexpr POINT kDescPos{25, 196};
constexpr int kDescWidth = 270;
constexpr int kDescHeight = 120;
// The box reaches down behind the OK and cancel buttons, so its text shows only in the part
// above them: as many (tight, 12-pixel) lines as stand between the 4-pixel top margin and the
// buttons' top. The text wraps at the box's width less the left margin, 6 pixels a column,
// which holds the longest description in those lines.
constexpr int kButtonsTop = 244;
// (270 - 4) / 6 gives 44 columns.
constexpr int kDescColumns = (kDescWidth - 4) / 6;
// (244 - 196 - 4) / 12 gives 3 whole lines, with 8 pixels left over.
constexpr int kDescLines = (kButtonsTop - kDescPos.y - 4) / 12;
constexpr POINT kPreviewPos{178, 35};

// Indexed by m_nJob, which counts from 0, while the job number in the request counts from 1.
constexpr const char* kJobDescs[] = {
    "战士倚仗强大的近身攻击和迅速的冲锋，一旦接近敌人就可以使用使对方减速的震击和致命的斩杀。且战士比其他职业更加强壮，受到的伤害也更小。",
    "法师拥有强劲的魔法光球，以及召唤火焰的能力，此外也很精通空间魔术，脆弱的身躯蕴涵着强大的力量。",
    "猎人是以远程射击为主的勇士，近战方面比战士差一些，但是强大的远程攻击和出色的体魄会让猎人成为战场上的杀手。",
    "牧师的治疗术却是非常珍贵的战斗技能，是唯一可以在战斗中回复队友生命的职业。另外牧师还可以吸取敌人的生命，控制神奇的异界之石。"};
constexpr const char* kBeginnerDesc =
    "人族：大陆上最富激情和冒险精神的种族，智慧与力量兼备。按照技能的风格分为猎奇士和幻灵师两种职业。分别侧重自身爆发力和魔法元素力量。";
constexpr const char* kSexNames[] = {"男", "女"};
constexpr const char* kHairStyleNames[] = {"0号发型", "1号发型", "2号发型", "3号发型", "4号发型", "5号发型",
                                           "6号发型", "7号发型", "8号发型", "9号发型", "10号发型"};
constexpr const char* kHairColorNames[] = {"银河灰", "深邃黑", "金属褐", "奶咖啡", "宝石兰", "湖心绿",
                                           "原色金", "琉璃兰", "柠檬黄", "紫罗兰", "橄榄绿", "软银白",
                                           "原味茶", "玛瑙红", "宇宙兰", "翡翠绿"};
// The row is the sex and the column the style less one. The last column breaks the run: style 9
// gives 17 or 18, but style 10 gives 21 or 22, so doubling the style cannot replace the table.
constexpr int kHairParts[2][CCreateCharWndQ::kHairCount] = {{1, 3, 5, 7, 9, 11, 13, 15, 17, 21},
                                                             {2, 4, 6, 8, 10, 12, 14, 16, 18, 22}};
// Indexed by the result of HoverElement, so the order must match its return values. Entry 0 is
// null and must never be turned into a string.
constexpr const char* kHoverTexts[] = {nullptr,
                                       "创建好角色，就可以点击这里，回到人物选择界面看到他了。",
                                       "取消创建角色，回到人物选择界面。",
                                       "检测名字是否被别人占用了",
                                       "人物在游戏中的名字",
                                       "人物的职业",
                                       "人物的性别",
                                       "人物的发型",
                                       "人物的发色"};

// Wraps a value below `low` to `high` and above `high` to `low`.
int Wrap(int value, int low, int high) {
  // The overshoot is not carried over: 12 in the range 0 to 10 gives 0, not 1. That is enough for
  // arrows that step by one.
  if (value < low) return high;
  if (value > high) return low;
  return value;
}

}  // namespace

CCreateCharWndQ::CCreateCharWndQ() {
  m_nSkinNumber = kSkin;
  m_nSkinBase = GetFrameTexNum(kFrameStyle);
}

CCreateCharWndQ::~CCreateCharWndQ() { StoreClassState(); }

// Read anew on each call, while OnCreate decides once whether the job row gets arrows; the mode
// therefore has to be set before the window is created.
WORD CCreateCharWndQ::Mode() {
  return g_pClientData != nullptr ? g_pClientData->m_wCreateCharMode : CClientData::kDefaultCreateCharMode;
}

int CCreateCharWndQ::HairPart(int style, int sex) {
  // Keeps style - 1 inside the table; a style above 10 yields 0, just as style 0 does.
  if (style <= 0 || style > kHairCount) return 0;
  return kHairParts[sex != 0 ? 1 : 0][style - 1];
}

void CCreateCharWndQ::GetKindAndJob(int& figureKind, int& jobNumber) const {
  if (Mode() == kModeJobs) {
    jobNumber = m_nJob + 1;
    figureKind = login::GetFigureKind(jobNumber);
  } else {
    jobNumber = 0;
    figureKind = 9;
  }
}

void CCreateCharWndQ::OnCreate() {
  TRACE_SCOPE("CCreateCharWndQ::OnCreate");
  if (g_pClientData != nullptr) {
    // SetCreateCharTypes reads this block back and changes it, so looks left from an earlier
    // creation would otherwise carry over.
    std::memset(g_pClientData->m_previewLooks, 0, sizeof g_pClientData->m_previewLooks);
    g_pClientData->m_dwPreviewSex = 0;
  }
  // Publishes a first random choice before the preview child exists, so its first draw already
  // finds looks.
  SetCreateCharTypes(kRowRandom);
  Move((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2 - kRaise);
  AddButton(51, kButtonsTop, &m_pOkBtn, kSubmitButton, true, true, nullptr);
  AddButton(204, kButtonsTop, &m_pCancelBtn, kLeaveButtonType, true, true, nullptr);
  m_pNameEdit = new CSymboledEdit();
  AddControl(m_pNameEdit, -1);
  m_pNameEdit->Create(this, kNameEditPos.x, kNameEditPos.y, kNameEditWidth);
  if (m_pNameEdit->GetEdit() != nullptr) m_pNameEdit->GetEdit()->SetMaxLen(kNameLimit);
  // The symbol button's tip stands above the pointer: below it, it would lie over the class
  // description, which its half-dark box lets show through.
  if (m_pNameEdit->GetButton() != nullptr) m_pNameEdit->GetButton()->m_bTipAbove = 1;
  AddButton(204, 163, &m_pCheckBtn, kCheckButton, true, true, nullptr);
  for (int row = 0; row < kRows; ++row) {
    // In beginner mode both arrow pointers of this row stay null, and code that walks the rows has
    // to allow for that.
    if (row == kRowJob && Mode() == kModeBeginner) continue;
    AddButton(0, 0, &m_pLeft[row], kLeftArrow, true, true, nullptr);
    AddButton(0, 0, &m_pRight[row], kRightArrow, true, true, nullptr);
    for (CCtrlButtonS* arrow : {m_pLeft[row], m_pRight[row]}) {
      if (arrow == nullptr) continue;
      // The arrows are created at 0, 0 and moved afterwards, because centring needs their width.
      // For the sex row, with its anchor at 98, 92, the centres fall at x 47 and 149 and the top
      // at y 85.
      const int centre = m_anchors[row].x + (arrow == m_pLeft[row] ? -kArrowReach : kArrowReach);
      arrow->Move(centre - arrow->m_nWidth / 2, m_anchors[row].y - kArrowRaise);
    }
  }
  m_pPreview = new CCharWndQ();
  // The kind goes in before Create because the preview picks its size from it in OnCreate.
  m_pPreview->SetKind(CCharWndQ::kPreview, 0);
  AddControl(m_pPreview, -1);
  m_pPreview->Create(this, 0);
  m_pPreview->Move(kPreviewPos.x, kPreviewPos.y);
  m_pPreview->SetEnable(false);
  m_pDescBox = new CCtrlMultiEdit(kDescLimit, kDescColumns, kDescLines, false);
  AddControl(m_pDescBox, -1);
  m_pDescBox->Create(this, 0, kDescPos.x, kDescPos.y, kDescWidth, kDescHeight);
  m_pDescBox->m_bTightLines = 1;
  m_pDescBox->SetEnable(false);
  ShowDescText(GetDescText());
}

// The row names the choice that has just changed, and only that one is wrapped; kRowRandom draws
// sex and hair afresh. The job row wraps nothing here, but the call is still needed because the
// job decides the figure kind and the default looks.
void CCreateCharWndQ::SetCreateCharTypes(int row) {
  TRACE_SCOPE("CCreateCharWndQ::SetCreateCharTypes");
  if (row == kRowRandom) {
    m_chSex = static_cast<signed char>(Rand() & 1);
    // The random style runs from 1 to 10, so style 0 is reached with the arrows alone.
    m_nHairStyle = 1 + Rand() % kHairCount;
    // Gives colours 0 to 14; colour 15 is likewise left to the arrows.
    m_nHairColor = Rand() % kRandomColors;
  }
  // OnArrow may have left -1 or 2 here, which become 1 and 0. This has to happen before the sex is
  // published or used as an index.
  if (row == kRowSex) m_chSex = static_cast<signed char>(Wrap(m_chSex, 0, 1));
  if (row == kRowHairStyle) m_nHairStyle = Wrap(m_nHairStyle, 0, kHairCount);
  if (row == kRowHairColor) m_nHairColor = Wrap(m_nHairColor, 0, kHairColors - 1);
  if (g_pClientData == nullptr) return;
  CClientData& data = *g_pClientData;
  data.m_dwPreviewSex = static_cast<DWORD>(m_chSex);
  int figureKind = 0;
  int jobNumber = 0;
  GetKindAndJob(figureKind, jobNumber);
  LooksRecord looks{};
  std::memcpy(&looks, data.m_previewLooks, sizeof looks);
  login::PutDefaultLooks(figureKind, jobNumber, m_chSex, looks);
  // The chosen hair is written after the defaults, so it stands whatever they put in these two
  // fields.
  looks.back = static_cast<BYTE>(HairPart(m_nHairStyle, m_chSex));
  looks.backColour = static_cast<BYTE>(m_nHairColor);
  std::memcpy(data.m_previewLooks, &looks, sizeof looks);
  data.m_dwPreviewKind = static_cast<DWORD>(figureKind);
}

std::string CCreateCharWndQ::GetRowText(int row) const {
  const char* text = nullptr;
  switch (row) {
    case kRowJob:
      text = Mode() == kModeBeginner ? "初心者" : GetClassText(static_cast<DWORD>(m_nJob % kJobs) + 1, 0);
      break;
    case kRowSex: text = kSexNames[m_chSex % 2]; break;
    case kRowHairStyle: text = kHairStyleNames[m_nHairStyle % 11]; break;
    case kRowHairColor: text = kHairColorNames[m_nHairColor % kHairColors]; break;
    default: return {};
  }
  return text != nullptr ? text : m_labels[row];
}

std::string CCreateCharWndQ::GetDescText() const {
  return Mode() == kModeBeginner ? kBeginnerDesc : kJobDescs[m_nJob % kJobs];
}

void CCreateCharWndQ::ShowDescText(const std::string& text) {
  // OnDraw calls this on each draw; comparing with the text already shown avoids setting the box's
  // text again every time.
  if (m_pDescBox == nullptr || text == m_strShownDesc) return;
  m_strShownDesc = text;
  m_pDescBox->SetInitText(text.c_str());
}

void CCreateCharWndQ::SelectName() {
  CCtrlEdit* edit = m_pNameEdit != nullptr ? m_pNameEdit->GetEdit() : nullptr;
  if (edit == nullptr) return;
  edit->OnSelectAll();
  edit->SetFocus();
}

bool CCreateCharWndQ::InvalidName(const char* text) {
  TRACE_SCOPE("CCreateCharWndQ::InvalidName");
  // The leading :: picks the free function with the naming rules; without it the lookup would stop
  // at this member, which takes one argument.
  const NameRule rule = ::InvalidName(text != nullptr ? text : "", CUserLoginWnd::State().staffAccount);
  if (rule == kNameAccepted) return false;
  if (rule == kNameReservedWord) {
    g_MsgBoxMgr.PopSimpleAlert(kNameWordAlert, 0, 0, nullptr, false);
    return true;
  }
  // The name is selected at once, and the alert also carries kAnswerRefused, which Msg answers by
  // selecting it again. A reserved word gets neither.
  g_MsgBoxMgr.PopSimpleAlert(kNameRulesAlert, kAnswerRefused, 0, nullptr, false);
  SelectName();
  return true;
}

void CCreateCharWndQ::OnSubmit() {
  TRACE_SCOPE("CCreateCharWndQ::OnSubmit");
  // The name is checked before the three globals, so a bad name raises its alert even when nothing
  // could be sent.
  if (m_pNameEdit == nullptr || InvalidName(m_pNameEdit->GetText()) || g_pGameControl == nullptr ||
      g_pGameData == nullptr || g_pClientData == nullptr) {
    return;
  }
  int figureKind = 0;
  int jobNumber = 0;
  GetKindAndJob(figureKind, jobNumber);
  using std::to_string;
  // The receiver gets plain fields, so their order matters: account, name, looks bytes 8 and 9,
  // figure kind, sex, job. to_string turns the bytes into decimal digits. Outside the job mode the
  // kind is 9 and the job 0.
  const auto body = JoinRequestFields({g_pGameData->GetAccountName(), m_pNameEdit->GetText(),
                                       to_string(g_pClientData->m_previewLooks[8]), to_string(g_pClientData->m_previewLooks[9]),
                                       to_string(figureKind), to_string(m_chSex), to_string(jobNumber)});
  if (body) g_pGameControl->SEND_Create_Character(body->data(), static_cast<int>(body->size()));
}

void CCreateCharWndQ::OnArrow(int row, int delta) {
  switch (row) {
    case kRowJob:
      // The job is wrapped here because SetCreateCharTypes does not wrap it; the other rows may
      // leave their range until that call below.
      m_nJob = Wrap(m_nJob + delta, 0, kJobs - 1);
      break;
    case kRowSex:
      m_chSex = static_cast<signed char>(m_chSex + delta);
      break;
    case kRowHairStyle:
      m_nHairStyle += delta;
      break;
    default:
      m_nHairColor += delta;
      break;
  }
  SetCreateCharTypes(row);
}

bool CCreateCharWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCreateCharWndQ::Msg");
  if (code == kNtClicked) {
    const CControl* sender = ParamCtrl(second);
    m_nDescribedRow = -1;
    for (int row = 0; row < kRows; ++row) {
      // A null sender must not match the null arrows of a job row without buttons.
      if (sender == nullptr || (sender != m_pLeft[row] && sender != m_pRight[row])) continue;
      m_nDescribedRow = row;
      OnArrow(row, sender == m_pLeft[row] ? -1 : 1);
      if (row == kRowJob) ShowDescText(GetDescText());
      return true;
    }
    if (sender == m_pOkBtn) {
      OnSubmit();
    } else if (sender == m_pCancelBtn) {
      login::PostRootCmd(kCmdClose, 0);
    } else if (sender == m_pCheckBtn) {
      const char* name = m_pNameEdit != nullptr ? m_pNameEdit->GetText() : nullptr;
      // An empty name is passed over without an alert; any other goes through the same check as a
      // submission before the query is sent.
      if (name != nullptr && name[0] != '\0' && !InvalidName(name) && g_pGameControl != nullptr) {
        g_pGameControl->SEND_IsValid_Char_Name(name);
      }
    } else {
      return CCtrlWindowS::Msg(code, first, second);
    }
    return true;
  }
  if (code == kNtEditEnter) {
    OnSubmit();
    return true;
  }
  if (code == kNtEditEscape) {
    // Clears the text only when the key came from the name box, but counts as handled either way.
    if (m_pNameEdit != nullptr && ParamCtrl(second) == m_pNameEdit->GetEdit()) m_pNameEdit->GetEdit()->ClearText();
    return true;
  }
  if (code == kAnswerRefused) {
    SelectName();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

int CCreateCharWndQ::HoverElement(int x, int y) const {
  const auto inside = [x, y](const CControl* control) {
    return control != nullptr && x >= control->m_nX && x < control->m_nX + control->m_nWidth && y >= control->m_nY &&
           y < control->m_nY + control->m_nHeight;
  };
  if (inside(m_pOkBtn)) return 1;
  if (inside(m_pCancelBtn)) return 2;
  if (inside(m_pCheckBtn)) return 3;
  // The area begins 3 pixels left of the name control and stops 27 short of its right edge,
  // leaving that end without a tip.
  if (m_pNameEdit != nullptr && x >= m_pNameEdit->m_nX - 3 && x < m_pNameEdit->m_nX + m_pNameEdit->m_nWidth - 27 &&
      y >= m_pNameEdit->m_nY && y < m_pNameEdit->m_nY + m_pNameEdit->m_nHeight + 2) {
    return 4;
  }
  // The value column covers x 64 to 133, between the arrow centres at 47 and 149.
  if (x <= 63 || x >= 134) return 0;
  static constexpr int kRowTops[kRows] = {63, 89, 115, 141};
  for (int row = 0; row < kRows; ++row) {
    // Each band is 18 pixels high: the job row covers y 63 to 80 and the next starts at 89, so the
    // 8 pixels between them give 0. The sex row returns 6.
    if (y >= kRowTops[row] && y <= kRowTops[row] + 17) return 5 + row;
  }
  return 0;
}

void CCreateCharWndQ::Draw() {
  TRACE_SCOPE("CCreateCharWndQ::Draw");
  int pointerX = -1;
  int pointerY = -1;
  if (m_pInput != nullptr) m_pInput->GetMousePos(pointerX, pointerY);
  // Set before the base class draws, since OnDraw chooses its text by this value. The pointer is
  // in screen coordinates and is made relative to the window first.
  m_nHovered = HoverElement(pointerX - m_nScreenX, pointerY - m_nScreenY);
  CCtrlWindowS::Draw();
  DrawCaption();
}

void CCreateCharWndQ::OnDraw() {
  TRACE_SCOPE("CCreateCharWndQ::OnDraw");
  if (m_pDescBox == nullptr) return;
  m_pDescBox->m_dwTextColor = m_dwTextColors[0];
  // The test for 0 also keeps the null entry of the table from being converted to a string.
  ShowDescText(m_nHovered == 0 ? GetDescText() : kHoverTexts[m_nHovered]);
}

void CCreateCharWndQ::DrawCaption() {
  TRACE_SCOPE("CCreateCharWndQ::DrawCaption");
  for (int row = 0; row < kRows; ++row) {
    const std::string text = GetRowText(row);
    // A field 200 wide that starts 100 left of the anchor has the anchor at its middle, the same
    // point the arrows are spaced around.
    DrawStringAlign(m_anchors[row].x - 100, m_anchors[row].y, 200, text.c_str(), 1, m_dwTextColors[0], 0, 0, 0, 1);
  }
}
