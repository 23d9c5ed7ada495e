/*
 * Runs the card window from the first request to the last of a card's openings. OnCreate sends the
 * request, and Draw then drives the states: kRequested enlarges the window, kReady waits for a
 * button or the automatic setting, kRunning moves the light, and kResult shows the hit, flies a
 * bottom card to the emptied field and goes on. The board, the card's id and the EXP account live
 * in g_TreasureBoxMgr, while this window decides through m_targets, m_placed and m_map where each
 * board entry appears. MakeBoardMap must therefore run before a card is opened, and Draw must keep
 * being called for time to advance.
 */
#include "events/TreasureBoxWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"
#include "events/TreasureBoxMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ItemPrompt.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CTreasureBoxWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CTreasureBoxWnd, CTreasureBoxWnd::kSkin)

CBoxLight CTreasureBoxWnd::s_light;
// Shared by all windows of the class, so RunLight empties it before each flight; otherwise the
// last flight's points would show up again.
std::deque<POINT> CTreasureBoxWnd::s_trail;

namespace {

constexpr DWORD kHalf = 0x80FFFFFF;
constexpr WORD kTreasureCardMode = 174;
constexpr int kFlyPicture = 7741;
constexpr int kExpBar = 7742;
constexpr WORD kBallLooks = 14010;
// The index of a count in this list is its offset from kFirstBallPicture.
constexpr int kBallCounts[] = {1, 2, 4, 8, 10, 16, 20, 40};
constexpr int kFirstBallPicture = 7762;
constexpr POINT kPetEntryShift = {11, 10};  // a pet entry shows its pet this far left and up
constexpr int kSmallShift = 160;
constexpr int kFullWidth = 325;
constexpr int kFullHeight = 432;
constexpr DWORD kFocusTime = 600;
constexpr DWORD kFirstSecond = 1000;
constexpr DWORD kFlyAfter = 2000;
constexpr DWORD kMoveAfter = 3000;
constexpr DWORD kFlyStep = 10;
constexpr std::size_t kTrailLength = 10;
constexpr DWORD kRestartAfter = 4000;
constexpr DWORD kPromptEvery = 8000;
// The three fields below the ring of lights. InitLayout puts them after the ring's own fields, so
// bottom field n is position kFields + n; the card there replaces the one won in opening n.
constexpr POINT kBottom[3] = {{84, 311}, {143, 311}, {200, 311}};

struct CardKind {
  const char* name;
  const char* price;
};
// Indexed by card kind, with an empty entry for kind 0. Callers check for 1 to 5 before they
// index.
constexpr CardKind kKinds[] = {
    {"", ""},
    {"传说", "每2点券可购买一把持久1的传说钥匙"},
    {"魔幻", "每点点券可购买一把持久1的魔幻钥匙"},
    {"艺术", "每点点券可购买两把持久1的艺术钥匙"},
    {"精纯", "每5万金币可购买一把持久1的精纯钥匙"},
    {"周年庆", " "},
};

CTreasureBoxMgr& Box() { return g_TreasureBoxMgr; }

const char* KindName(int kind) { return kind >= 1 && kind <= 5 ? kKinds[kind].name : ""; }

bool HasFreeBagSlot() { return minigame::FreeSlot(kWholeBagPack) >= 0; }

// The card being opened in the bag or in the own block's item-in-use records.
bool CardStillHeld(DWORD id) {
  if (minigame::FindGood(kWholeBagPack, [id](const CGoodRecord& good) { return good.Wire().id == id; }) !=
      nullptr)
    return true;
  if (g_pSelfData == nullptr) return false;
  // A card can leave the bag while it is in use, so the item-in-use records count as held too.
  for (int i = 0; i < CSelfData::kSingleGoodCount; ++i) {
    const CGoodRecord& good = g_pSelfData->GetSingleGood(i);
    if (!good.IsEmpty() && good.Wire().id == id) return true;
  }
  return false;
}

}  // namespace

// ---- The card window ----

CTreasureBoxWnd::CTreasureBoxWnd() {
  InitLayout();
  MakeBoardMap();
  m_bKeyPresent = CTreasureBoxMgr::FindKey(Box().GetCardKind()) != nullptr;
  if (!m_bKeyPresent && minigame::IsOpen(kId)) minigame::Root(kId, 0, 0);
}

CTreasureBoxWnd::~CTreasureBoxWnd() { Box().Clear(); }

void CTreasureBoxWnd::Send(int operation, std::int32_t first, std::int32_t second) {
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_TreasureBoxOper(static_cast<std::int32_t>(minigame::OwnId()), operation, first, second);
}

// Draw can ask for closing on frame after frame until the window is gone; the flag lets only the
// first request through.
void CTreasureBoxWnd::CloseLater() {
  if (m_bClosing) return;
  m_bClosing = true;
  minigame::RootLater(kId, 0, 0);
}

// Returns 0 when the bag holds no key of the current kind, which RunLight uses as its test for a
// missing key.
DWORD CTreasureBoxWnd::KeyId() const {
  const CGoodRecord* key = CTreasureBoxMgr::FindKey(Box().GetCardKind());
  return key != nullptr ? key->Wire().id : 0;
}

// Reads the card id from the shared state, so SetCardType must have run before it. The board is
// asked for right after the opening. The flag keeps Draw from closing a waiting window because the
// card has left the bag.
void CTreasureBoxWnd::SendOpenCard(DWORD keyId) {
  m_bRequestSent = true;
  Send(kOpenCard, static_cast<std::int32_t>(Box().GetCardId()), static_cast<std::int32_t>(keyId));
  Send(kAskBoard, 0, 0);
}

void CTreasureBoxWnd::InitLayout() {
  for (int p = 0; p < CBoxLight::kFields; ++p) m_positions[static_cast<std::size_t>(p)] = CBoxLight::FieldPos(p);
  for (int p = 0; p < 3; ++p) m_positions[static_cast<std::size_t>(CBoxLight::kFields + p)] = kBottom[p];
}

// The borders are excluded: the bottom field at (84, 311) answers for x from 85 to 115 and y from
// 312 to 342. Returns a position, not an entry number, so callers have to go through m_map.
int CTreasureBoxWnd::HitTest(int x, int y) const {
  for (int p = 0; p < kPositions; ++p) {
    const POINT& at = m_positions[static_cast<std::size_t>(p)];
    if (x > at.x && x < at.x + 32 && y > at.y && y < at.y + 32) return p;
  }
  if (x > 24 && x < 232 && y > 403 && y < 422) return kExpBarHit;
  return -1;
}

// The four targets come from the shared generator, which is not reseeded.
void CTreasureBoxWnd::RollTargets() {
  for (int& target : m_targets) target = Rand() % CBoxLight::kFields;
}

// Entry k is the prize of opening k, so it must lie where the light will stop for that opening.
// The remaining entries are spread at random over the other positions, and m_map ends up with each
// entry exactly once.
void CTreasureBoxWnd::MakeBoardMap() {
  TRACE_SCOPE("CTreasureBoxWnd::MakeBoardMap");
  RollTargets();
  m_placed = m_targets;
  // When two openings stop on the same field, the later one finds the card that flew there from
  // the bottom. With targets 5, 9, 5, 2 the third opening repeats the first, so entry 2 is placed
  // on bottom field 0, whose card moves to field 5 after opening 0. The nearest earlier opening is
  // taken, so no two entries share a place.
  for (int k = kOpenings - 1; k >= 1; --k) {
    for (int j = k - 1; j >= 0; --j) {
      if (m_targets[static_cast<std::size_t>(k)] != m_targets[static_cast<std::size_t>(j)]) continue;
      m_placed[static_cast<std::size_t>(k)] = CBoxLight::kFields + j;
      break;
    }
  }
  m_map.fill(-1);
  for (int k = 0; k < kOpenings; ++k) m_map[static_cast<std::size_t>(m_placed[static_cast<std::size_t>(k)])] = k;
  for (int p = 0; p < kPositions; ++p) {
    // Draws again until the number is neither a prize entry nor already placed. There are as many
    // ordinary entries as free positions, so a free number is left for each position.
    if (m_map[static_cast<std::size_t>(p)] >= 0) continue;
    int entry = 0;
    do {
      entry = Rand() % kPositions;
    } while (entry < kOpenings || std::find(m_map.begin(), m_map.end(), entry) != m_map.end());
    m_map[static_cast<std::size_t>(p)] = entry;
  }
}

void CTreasureBoxWnd::OnCreate() {
  TRACE_SCOPE("CTreasureBoxWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(296, 2, 1);
  // Automatic opening starts switched off for a new window; otherwise Draw would start the light
  // as soon as the state becomes kReady.
  Box().SwitchQuickOpenOff();
  m_dwFocusTick = m_dwCardStart = GetTickCount();
  if (m_bKeyPresent) {
    SendOpenCard(KeyId());
    m_nState = kRequested;
  } else {
    BuyKeyPrompt(180, 0);
    CloseLater();
  }
  // The window begins small and shifted; Draw takes back the same shift when it enlarges the
  // window, so both places must use kSmallShift. The key prompt above is placed by the position
  // before this move.
  Move(m_nX + kSmallShift, m_nY + kSmallShift);
  ReSize(260, 172);
  m_pTip = minigame::AddTip(this);
}

void CTreasureBoxWnd::CreateButtons() {
  // The buttons are made once, after the window has its full size. Until then the pointers are
  // null, which is why OpenNext and StartCard test them.
  if (m_pStart != nullptr) return;
  m_pSettings = CCtrlButtonS::AddTo(this, 50, 368, 762, "开纸牌的设置");
  m_pStart = CCtrlButtonS::AddTo(this, 180, 368, 763, "点击“开始”按钮，纸牌就要开启！\n祝你好运哦！");
  m_pTakeOut = CCtrlButtonS::AddTo(this, 251, 405, 706, "经验值积累满了就可以提取出来！");
  m_pTakeOut->SetText("提取经验");
  // Shares its place with the start button, so just one of the two may be shown at a time.
  m_pAgain = CCtrlButtonS::AddTo(this, 180, 368, 764, "再来一次");
  m_pAgain->SetShow(false);
  m_pAgain->SetEnable(false);
}

void CTreasureBoxWnd::StartFirstOpen() {
  TRACE_SCOPE("CTreasureBoxWnd::StartFirstOpen");
  ++m_nOpened;
  m_nTarget = m_targets[0];
  m_nState = kRunning;
  m_dwLightStart = GetTickCount();
}

// m_nOpened is the index of the latest opening and -1 before the first. Returns true only when the
// light was started; a missing key or a full bag also closes the window.
bool CTreasureBoxWnd::OpenNext() {
  TRACE_SCOPE("CTreasureBoxWnd::OpenNext");
  // Before the first opening these checks are left out: the request for it has already gone out
  // with a key.
  if (m_nOpened >= 0) {
    if (CTreasureBoxMgr::FindKey(Box().GetCardKind()) == nullptr) {
      PopAlert("包裹中已没有相应的纸牌钥匙");
      CloseLater();
      return false;
    }
    if (!HasFreeBagSlot()) {
      PopAlert("包裹空间已满,请先整理包裹");
      CloseLater();
      return false;
    }
  }
  // The state test keeps a second click from starting the light again during a run or a result.
  // The last index allowed is kOpenings - 1.
  if (m_nState != kReady || m_nOpened + 1 >= kOpenings) return false;
  ++m_nOpened;
  if (m_nOpened > 2 && m_pAgain != nullptr) {
    m_pAgain->SetShow(false);
    m_pAgain->SetEnable(false);
  }
  m_nTarget = m_targets[static_cast<std::size_t>(m_nOpened)];
  m_nState = kRunning;
  m_dwLightStart = GetTickCount();
  return true;
}

// Begins another card of the same kind without closing the window. Needs both a card and a key in
// the bag; without either it asks for closing and returns false.
bool CTreasureBoxWnd::StartCard() {
  TRACE_SCOPE("CTreasureBoxWnd::StartCard");
  m_dwCardStart = m_dwFocusTick = GetTickCount();
  const int kind = Box().GetCardKind();
  const CGoodRecord* card = minigame::FindGood(kWholeBagPack, [kind](const CGoodRecord& good) {
    return good.Wire().StdMode == kTreasureCardMode && good.GetShape() == kind;
  });
  const CGoodRecord* key = CTreasureBoxMgr::FindKey(kind);
  if (card == nullptr || key == nullptr) {
    CloseLater();
    return false;
  }
  // The key id and the kind are taken before Clear() wipes the shared state. SetCardType then has
  // to come before SendOpenCard, which reads the new card id from that state.
  const DWORD keyId = key->Wire().id;
  Box().Clear();
  Box().m_bCardChoice = true;
  Box().SetCardType(card->GetShape(), card->Wire().id);
  SendOpenCard(keyId);
  InitLayout();
  // Back to "nothing opened", with fresh targets, so the next opening uses index 0 again.
  m_nOpened = -1;
  MakeBoardMap();
  m_nState = kReady;
  if (m_pStart != nullptr) {
    m_pStart->SetShow(true);
    m_pStart->SetEnable(true);
    m_pAgain->SetShow(false);
    m_pAgain->SetEnable(false);
  }
  return true;
}

// Called once a result has been shown. True means that the next step is settled, either by a new
// run or by a new card, and ShowResult must not offer the again button.
bool CTreasureBoxWnd::AutoContinue() {
  TRACE_SCOPE("CTreasureBoxWnd::AutoContinue");
  // Both settings are read before StartCard clears the shared state, so the tests below work with
  // the values at entry.
  const bool once = Box().QuickOpen1();
  const bool four = Box().QuickOpen4();
  if (once && m_nOpened == 0 && StartCard()) return true;
  if (four && m_nOpened < 3) {
    // OpenNext refuses any state but kReady, and the window is still in kResult here.
    m_nState = kReady;
    if (OpenNext()) return true;
  }
  // Reached when the card's automatic openings are used up: after index 0 with one opening per
  // card, after index 3 with four. True is returned even if StartCard finds no card or key,
  // because it has then asked for closing itself.
  if ((once && m_nOpened == 0) || (four && m_nOpened == 3)) {
    StartCard();
    return true;
  }
  return false;
}

// Returns true only when a key is already there. Opening the offer, or finding it open, gives
// false. The position is relative to this window.
bool CTreasureBoxWnd::BuyKeyPrompt(int x, int y) {
  TRACE_SCOPE("CTreasureBoxWnd::BuyKeyPrompt");
  if (minigame::IsOpen(kCmdAutoSaleWnd)) return false;
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(kWholeBagPack);
  const CGoodRecord* key = CTreasureBoxMgr::FindKey(Box().GetCardKind());
  if (key != nullptr && bag != nullptr) {
    m_bKeyPresent = true;
    // The key points into the bag's own record array, so the difference from its first record is
    // the slot number.
    m_nKeySlot = static_cast<int>(key - bag);
    return true;
  }
  const int kind = Box().GetCardKind();
  if (kind < 1 || kind > 5) return false;
  char text[256];
  std::snprintf(text, sizeof text, "快点买把%s钥匙，再来一次吧！%s，每开启一次纸牌消耗1点钥匙持久", kKinds[kind].name,
                kKinds[kind].price);
  // The prompt window keeps its own copy of the offer it opens with.
  static ItemPromptRecord offer(0, 0, 0, nullptr);
  offer = ItemPromptRecord(Box().GetKeyIndex(), x + m_nX, y + m_nY, text);
  minigame::Root(kCmdAutoSaleWnd, 1, reinterpret_cast<LPARAM>(&offer));
  return false;
}

bool CTreasureBoxWnd::OnMouseMove(int x, int y) {
  // Static, so the interval of 8 seconds also runs across a closing and reopening of the window.
  // The unsigned difference stays right when the tick count wraps.
  static DWORD s_lastPrompt = 0;
  const DWORD now = GetTickCount();
  if (now - s_lastPrompt > kPromptEvery) {
    s_lastPrompt = now;
    if (m_nState == kWaiting || m_nState == kRequested)
      BuyKeyPrompt(180, 0);
    else
      BuyKeyPrompt(320, 200);
  }
  const int hit = HitTest(x, y);
  if (hit == kExpBarHit && Box().m_dwExpFull != 0) {
    char text[256];
    std::snprintf(text, sizeof text, "     每次开纸牌可以积累一定的经验值\n当前积累经验值为%u，积累到%u\n可以全部提取出来",
                  Box().m_dwExp, Box().m_dwExpFull);
    minigame::ShowTip(m_pTip, text, x, y);
  } else if (hit >= 0 && hit < kPositions && Box().EntryCount() >= kPositions &&
             Box().Entry(m_map[static_cast<std::size_t>(hit)])->present && m_pTip != nullptr) {
    m_pTip->DumpInfo(&Box().Entry(m_map[static_cast<std::size_t>(hit)])->good);
    m_pTip->Move(x + 16, y + 16);
    m_pTip->SetShow(true);
  } else {
    minigame::ShowTip(m_pTip, nullptr, 0, 0);
  }
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CTreasureBoxWnd::OnLeftButtonUp(int x, int y) {
  // Clicks count only while the window waits for a key or card. A click on the key's area sends
  // the bag key; anywhere else, the first item-in-use record is sent as the key if it holds
  // something.
  if (m_nState == kWaiting) {
    Box().SwitchQuickOpenOff();
    const bool onKey = m_bKeyPresent && x > 176 && x <= 227 && y > 96 && y <= 135;
    if (onKey) {
      SendOpenCard(KeyId());
    } else if (g_pSelfData != nullptr && !g_pSelfData->GetSingleGood(0).IsEmpty()) {
      SendOpenCard(g_pSelfData->GetSingleGood(0).Wire().id);
    }
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

void CTreasureBoxWnd::OnClickCloseButton() {
  Box().SwitchQuickOpenOff();
  CloseLater();
  minigame::Root(CTreasureBoxSetWnd::kId, 0, 0);
}

bool CTreasureBoxWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTreasureBoxWnd::Msg");
  if (code == kEvMouseMove) {
    const bool taken = CCtrlWindowSAuto::Msg(code, first, second);
    // The pointer left the board or went onto one of its buttons: the tip of what it rested on
    // goes.
    if (m_bPointInside == 0 || minigame::OnOwnControl(*this, first)) minigame::ShowTip(m_pTip, nullptr, 0, 0);
    return taken;
  }
  if (code == kNtClicked && ParamCtrl(second) != nullptr) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pSettings) {
      minigame::Root(CTreasureBoxSetWnd::kId, 2, 0);
      return true;
    }
    if (sender == m_pTakeOut) {
      // A full mark of 0 means no account has arrived yet; without that test 0 >= 0 would pass and
      // a withdrawal would be sent. The board is asked for again afterwards to refresh the
      // figures.
      if (Box().m_dwExpFull != 0 && Box().m_dwExp >= Box().m_dwExpFull) {
        Send(kTakeOut, 0, 0);
        Send(kAskBoard, 0, 0);
      } else {
        PopAlert("您的经验值还没有积累满,暂时不能提取");
      }
      return true;
    }
    if (sender == m_pStart) {
      if (m_nState == kReady) StartFirstOpen();
      return true;
    }
    if (sender == m_pAgain) {
      OpenNext();
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// Draws the light on its way and, on arrival, reports to the server and switches to the result
// phase.
void CTreasureBoxWnd::RunLight(DWORD now) {
  if (s_light.Run(now, m_dwLightStart, m_nTarget)) {
    const POINT p = CBoxLight::FieldPos(s_light.GetLight());
    minigame::DrawAdditive(*this, p.x - 104, p.y - 118, CBoxLight::kPicture);
  }
  if (!s_light.Arrived(now, m_dwLightStart, m_nTarget)) return;
  // From here on the field holds the arrival time, from which ShowResult measures its phases.
  m_dwLightStart = now;
  const DWORD keyId = KeyId();
  if (keyId != 0) {
    Send(kReached, 0, static_cast<std::int32_t>(keyId));
  } else if (m_nOpened > 0) {
    // The first opening is still reported without a key, with id 0; later ones need one, and the
    // window closes instead.
    PopAlert("包裹中已没有相应的纸牌钥匙");
    CloseLater();
  } else {
    Send(kReached, 0, 0);
  }
  m_nState = kResult;
  m_result.Clear();
  m_second.Clear();
  m_result.AddFrame(minigame::kResultEffect);
  PlayInterfaceSound(minigame::kArrivalSound);
  m_pStart->SetShow(false);
  m_pStart->SetEnable(false);
  const bool more = m_nOpened <= 2;
  m_pAgain->SetShow(more);
  m_pAgain->SetEnable(more);
  // There are three bottom fields but four openings, so the last opening is held to the third
  // field. It has no flight, and the index must stay inside the array.
  m_flying = m_positions[static_cast<std::size_t>(CBoxLight::kFields + std::min(m_nOpened, 2))];
  s_trail.clear();
}

// Moves the bottom card towards the field that was hit. Valid for openings 0 to 2 only, which
// ShowResult checks. With one automatic opening per card the movement is computed but nothing is
// drawn.
void CTreasureBoxWnd::Fly(DWORD now) {
  const bool quiet = Box().QuickOpen1();
  Box().SetEntryFlag(m_nOpened, false);
  if (!quiet) {
    minigame::DrawAdditive(*this, m_flying.x - 100, m_flying.y - 120, kFlyPicture);
  }
  if (now - m_dwFlyStep >= kFlyStep) {
    m_dwFlyStep = now;
    const POINT goal = m_positions[static_cast<std::size_t>(m_targets[static_cast<std::size_t>(m_nOpened)])];
    // Each step covers a tenth of the remaining way, so the card slows down: 116 pixels left give
    // a step of 11. Below 10 pixels the integer division gives 0 and the card stops short;
    // MoveEntry, not the flight, puts it on the field.
    m_flying.x += (goal.x - m_flying.x) / 10;
    m_flying.y += (goal.y - m_flying.y) / 10;
    s_trail.push_back(m_flying);
    if (s_trail.size() > kTrailLength) s_trail.pop_front();
  }
  if (quiet) return;
  const int entry = m_map[static_cast<std::size_t>(CBoxLight::kFields + m_nOpened)];
  for (const POINT& p : s_trail) DrawEntry(entry, p.x, p.y, kHalf);
  DrawEntry(entry, m_flying.x, m_flying.y, kWhite);
}

// Works by the time since arrival: up to 1 second the card is held at its start, after 2 seconds
// it flies, and after 3 seconds the board is changed and the next step chosen. The fourth opening
// has no flight.
void CTreasureBoxWnd::ShowResult(DWORD now) {
  const POINT light = CBoxLight::FieldPos(m_nTarget);
  minigame::DrawAdditive(*this, light.x - 104, light.y - 118, CBoxLight::kPicture);
  m_result.Draw(m_nScreenX - 90, m_nScreenY - 80);
  const DWORD elapsed = now - m_dwLightStart;
  if (elapsed < kFirstSecond && m_nOpened < 3)
    m_flying = m_positions[static_cast<std::size_t>(CBoxLight::kFields + m_nOpened)];
  if (elapsed > kFlyAfter && m_nOpened < 3) Fly(now);
  if (elapsed <= kMoveAfter) return;
  if (m_nOpened < 3) {
    const int placed = m_placed[static_cast<std::size_t>(m_nOpened)];
    // Finds the entry number shown on the field that was hit. Normally it is the opening's own
    // number; for a repeated field, as in targets 5, 9, 5, the third opening was placed on bottom
    // field 0, so entry 0, which stands on field 5, receives the card.
    const int to = placed > 15 ? placed - CBoxLight::kFields : m_nOpened;
    Box().MoveEntry(to, m_map[static_cast<std::size_t>(CBoxLight::kFields + m_nOpened)]);
  }
  if (AutoContinue()) return;
  if (m_nOpened < 3) {
    m_nState = kReady;
    m_pAgain->SetShow(true);
    m_pAgain->SetEnable(true);
  } else {
    m_pAgain->SetShow(false);
    m_pAgain->SetEnable(false);
    CloseLater();
  }
}

// One call is one step of the window's states. The tests at the end are separate, so a light that
// arrives goes on to its result in the same frame. While the window is hidden the game stands
// still.
void CTreasureBoxWnd::Draw() {
  const DWORD now = GetTickCount();
  // The focus is fetched back only during the first 600 milliseconds, after a new window or a new
  // card; later the player may move it elsewhere.
  if (now - m_dwFocusTick < kFocusTime && m_pRootWnd != nullptr && m_pRootWnd->GetFocus() != this) {
    m_pRootWnd->GrabFocus(this);
  }
  if (m_nState == kWaiting) {
    if (!m_bRequestSent && !CardStillHeld(Box().GetCardId())) CloseLater();
    return;
  }
  // Runs for a single frame: restores the shifted position, gives the window its full size and
  // makes the buttons, then leaves drawing to the next frame.
  if (m_nState == kRequested) {
    Move(m_nX - kSmallShift, m_nY - kSmallShift);
    ReSize(kFullWidth, kFullHeight);
    m_nState = kReady;
    CreateButtons();
    if (Box().m_byDataFlag != 0) CCtrlGoodIcon::ReturnItems(-1, 0);
    return;
  }
  CCtrlWindowSAuto::Draw();
  if (m_bShow == 0) return;
  if (m_nState == kReady && m_nOpened < kOpenings - 1 && (Box().QuickOpen1() || Box().QuickOpen4())) OpenNext();
  if (m_nState == kRunning) RunLight(now);
  if (m_nState == kResult) ShowResult(now);
}

void CTreasureBoxWnd::DrawEntry(int entry, int x, int y, DWORD colour) {
  const TreasureBoxEntry* e = Box().Entry(entry);
  if (e != nullptr && e->type == TreasureBoxEntry::kPet) {
    minigame::DrawPet(*this, x - kPetEntryShift.x, y - kPetEntryShift.y, static_cast<int>(e->value), colour);
    return;
  }
  if (e == nullptr || e->type != TreasureBoxEntry::kItem) return;
  const CGoodRecord& good = e->good;
  if (!CCtrlGoodIcon::IsSplitableGood(&good, false)) {
    DrawTextureByNum(x, y, good.Wire().Looks, kItemPackage, colour);
    return;
  }
  // A record with a nonzero kind, or with a count of 0, is treated as a single piece.
  const int count = good.Wire().kind != 0 || good.Wire().count == 0 ? 1 : good.Wire().count;
  if (good.Wire().Looks == kBallLooks) {
    const int* ball = std::find(std::begin(kBallCounts), std::end(kBallCounts), count);
    // The position in the list selects the picture: a count of 8 is at index 3 and gives picture
    // 7762 + 3 = 7765.
    if (ball != std::end(kBallCounts))
      DrawTextureByNum(x, y, kFirstBallPicture + static_cast<int>(ball - kBallCounts), tk::kInterfacePackage, colour);
    if (count >= 1 && count <= 40) return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  DrawString(x, y, text, kYellow, 0, 0, 0, 1);
}

void CTreasureBoxWnd::DrawExpBar() {
  ITexture* bar = tk::GetTex(tk::kInterfacePackage, kExpBar);
  if (bar == nullptr) return;
  const DWORD full = Box().m_dwExpFull;
  const DWORD have = Box().m_dwExp;
  // The zero test avoids a division by zero before the account arrives. The limits keep a sliver
  // visible at 0 and stop the bar at its full width when more has been gathered than needed; 50 of
  // 200 shows a quarter of the picture.
  float fraction = full == 0 || have == 0 ? 0.01f : static_cast<float>(have) / static_cast<float>(full);
  fraction = std::clamp(fraction, 0.01f, 1.0f);
  const RECT part{0, 0, static_cast<LONG>(static_cast<float>(bar->GetImageWidth()) * fraction), bar->GetImageHeight()};
  tk::DrawTextureZoom(m_nScreenX + 25, m_nScreenY + 397, bar, 1.0f, 1.0f, kWhite, &part);
}

void CTreasureBoxWnd::OnDraw() {
  TRACE_SCOPE("CTreasureBoxWnd::OnDraw");
  char title[64];
  std::snprintf(title, sizeof title, "%s纸牌", KindName(Box().GetCardKind()));
  minigame::DrawTitle(*this, 158, title);
  DrawTextureByNum(112, 89, Box().GetBackground(), tk::kInterfacePackage, kWhite);
  // Nothing of the board is drawn until all entries have arrived, as m_map may refer to any of
  // them.
  if (Box().EntryCount() >= kPositions) {
    for (int p = 0; p < kPositions; ++p) {
      const int entry = m_map[static_cast<std::size_t>(p)];
      const TreasureBoxEntry* e = Box().Entry(entry);
      const POINT& at = m_positions[static_cast<std::size_t>(p)];
      if (e != nullptr && e->present) DrawEntry(entry, at.x, at.y, kWhite);
    }
  } else if (m_nState == kReady && GetTickCount() - m_dwCardStart > kRestartAfter &&
             (Box().QuickOpen1() || Box().QuickOpen4())) {
    // With automatic opening on, a board still incomplete after 4 seconds leads to a new attempt.
    // StartCard sets m_dwCardStart again, so attempts are at least that far apart.
    StartCard();
  }
  DrawExpBar();
}
