// The game stage on the real renderer, headless, as the program holds it before its first
// frame: the data kit's whole installation (one copy per suite of what the kit writes once per
// build of the test program), the texture manager, both data blocks (the client block holding
// the kit's character information, which times every figure), an empty map, the shared scratch
// text and the colour table, the game-control object whose requests are recorded over a
// loopback link and the program's root window in the game stage with the program's hover tip.
// Pointer input goes through the main window and the main input queue into the root as the
// frame loop takes it, and a click holds its button over one drawn frame. Server messages go
// through the dispatcher; message boxes stay queued for the test to read, or open as the
// program opens them where a fixture asks for that. A window that the test opens under the
// root and that is shown without a size fails the test, by its class.
#pragma once

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/HsvColor.h"
#include "core/ScratchText.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CtrlTip.h"
#include "items/RootTip.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "platform/Time.h"
#include "render/TexManage.h"
#include "support/CharacterData.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/KitFigures.h"
#include "support/KitInstall.h"
#include "support/RequestRecorder.h"
#include "support/StageRoot.h"
#include "support/UiTestSupport.h"
#include "ui/ButtonS.h"
#include "ui/MenuWndQ.h"
#include "ui/TimerMsg.h"
#include "world/MapCellGrid.h"

namespace stagetest {

class GameStageRig : public rendertest::RendererRig {
 protected:
  struct Sent {
    MsgHeader header;
    std::string body;
  };

  static void SetUpTestSuite() { install_ = KitInstall::Whole(); }
  static void TearDownTestSuite() { install_.reset(); }

  void SetUp() override {
    rendertest::RendererRig::SetUp();
    if (screen_.cx != 800 || screen_.cy != 600) Create(screen_.cx, screen_.cy);
    platform::SetTickSource([this] { return now_; });
    AllocScratchText();
    BuildColorTable();
    g_pGameData = new CGameData;
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    LoadKitCharInfo(*g_pClientData);  // as the program loads it at start-up: it times every figure
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
    grid_->LoadMap("nomap");
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      sent_.push_back({header, std::string(static_cast<const char*>(body), body != nullptr ? length : 0)});
    });
    InstallRootTip();
    stage_.emplace([this] { Frame(); }, screen_, openBoxes_);
    ASSERT_TRUE(stage_->Created());
    root_ = stage_->get();
    // The stage's own windows are there before the test opens any (the help alarm among them, a
    // holder without a picture).
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) stageWnds_.insert(child);
  }
  void TearDown() override {
    CheckWindowSizes();
    root_ = nullptr;
    stage_.reset();
    // The island's state outlives the windows: a test that left it on would hide the next
    // test's monitor buttons.
    g_VolcanoIslandMgr.Reset();
    g_VolcanoIslandMgr.ClearCounters();
    GetRootServices() = rootServices_;
    g_MsgBoxMgr.Clear();
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pMapCellGrid = nullptr;
    grid_.reset();
    g_pTexManage = nullptr;
    textures_.reset();
    FreeCharacterData();
    delete g_pGameData;
    g_pGameData = nullptr;
    FreeColorTable();
    FreeScratchText();
    platform::SetTickSource(nullptr);
    rendertest::RendererRig::TearDown();
  }

  // A server message through the dispatcher.
  static void Handle(WORD id, const std::string& body = {}, std::int32_t value = 0, WORD p1 = 0, WORD p2 = 0,
                     WORD p3 = 0) {
    const MsgHeader header{value, id, p1, p2, p3};
    std::string message(reinterpret_cast<const char*>(&header), sizeof header);
    message += body;
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  }
  // A server message, header and body as a server sends them, through the dispatcher.
  static void Handle(const MsgHeader& header, const std::string& body) {
    Handle(header.id, body, header.value, header.at6, header.at8, header.at10);
  }
  // Pictures of the interface package loaded now, so that they draw in this frame.
  void Preload(std::initializer_list<int> numbers) {
    for (int number : numbers) textures_->GetTexImm(0, 3, number, 2);
  }
  // One frame as the frame loop runs it, the renderer's frame count and the clock a frame on:
  // the main queue's input into the root, the delayed toolkit messages, then the tree drawn on
  // a cleared back buffer. A frame that drew nothing (a map's loading picture stood alone on the
  // screen) is followed by one on time that draws, as the frame pacing has it.
  void Frame() {
    now_ += 40;
    graphic_->EndFrame(nullptr, nullptr);
    graphic_->SetSkipDraw(false);
    uitest::StageRoot::TakeInput();
    g_TimerMsgMgr.Update();
    graphic_->BeginFrame(nullptr, rendertest::kBackground);
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    root_->Draw();
    CheckWindowSizes();
  }
  // A frame that runs as the frame loop runs one (input, delayed messages, every control's draw
  // code) but puts no pixel on the screen, as the renderer skips a late frame, and leaves the
  // clock where it stands: a cheap look at what the controls claim where the pointer is, which
  // many of them in a row do not age the windows by. The renderer goes on skipping until the
  // next Frame, which draws again.
  void FrameWithoutPixels() {
    graphic_->EndFrame(nullptr, nullptr);
    graphic_->SetSkipDraw(true);
    uitest::StageRoot::TakeInput();
    g_TimerMsgMgr.Update();
    root_->Draw();
  }
  // The left edge of the lower-right bar's first shown button (the level help shows only while
  // it has help to give), where the docked chat ends.
  int BarFirstButtonX() const {
    const auto* bar = dynamic_cast<const CControlContainer*>(root_->m_pLowerRightWnd);
    int first = root_->m_nWidth;
    for (const CControl* button = bar != nullptr ? bar->m_pFirstChild : nullptr; button != nullptr;
         button = button->m_pNext)
      if (button->m_bShow != 0) first = std::min(first, button->m_nScreenX);
    return first;
  }
  // Frames until one draws every picture it asks for, for the checks of pixels: before each
  // frame the picture loader serves what the frames before asked of it.
  void FrameWithPicturesLoaded() {
    constexpr int kMostFrames = 20;
    for (int i = 0; i < kMostFrames; ++i) {
      WaitForPictureLoader();
      const unsigned asked = textures_->GetRequestCount();
      Frame();
      if (textures_->GetRequestCount() == asked) return;
    }
    ADD_FAILURE() << "the frames still asked for new pictures after " << kMostFrames << " frames";
  }
  // Frames each drawn after the picture loader served what the frames before asked of it, for a
  // screen that asks for a new picture every frame (a countdown) and so never settles.
  void FramesAfterPicturesLoaded(int frames) {
    for (int i = 0; i < frames; ++i) {
      WaitForPictureLoader();
      Frame();
    }
  }
  // The pointer moved to a screen point and a left click there, by the main window as a player
  // makes them; the button is held over one frame.
  void PointAt(int x, int y) { stage_->PointAt(x, y); }
  void ClickAt(int x, int y) { stage_->ClickAt(x, y); }
  // The wheel turned by whole notches (away from the player when positive) with the pointer
  // resting at a screen point, then a frame.
  void WheelAt(int x, int y, int notches) {
    stage_->WheelAt(x, y, notches);
    Frame();
  }
  // A button (the left one unless another is named) pressed at a screen point and released
  // there, each taken in on its own, no frame drawn between.
  void PressAt(int x, int y, BYTE button = VK_LBUTTON) { stage_->PressAt(x, y, button); }
  void ReleaseAt(int x, int y, BYTE button = VK_LBUTTON) { stage_->ReleaseAt(x, y, button); }
  // The game stage entered afresh, as after a new log-in: every window the test opened goes,
  // the stage's own windows are made again.
  void ReenterGameStage() {
    root_->LeaveStage();
    root_->Msg(kCmdStageInGame, 0, 0);
    stageWnds_.clear();
    sizeless_.clear();
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) stageWnds_.insert(child);
  }
  // A right click, a double click, a left-button drag, a key and typed text, each through the
  // main window and the main input queue as the player makes them, frames drawn between.
  void RightClickAt(int x, int y) { stage_->RightClickAt(x, y); }
  void DoubleClickAt(int x, int y) { stage_->DoubleClickAt(x, y); }
  void DragFromTo(int fromX, int fromY, int toX, int toY, int steps = 4) {
    stage_->DragFromTo(fromX, fromY, toX, toY, steps);
  }
  void PressKey(BYTE virtualKey) {
    stage_->PressKey(virtualKey);
    Frame();
  }
  void PressKeyWith(BYTE held, BYTE virtualKey) {
    stage_->PressKeyWith(held, virtualKey);
    Frame();
  }
  void TypeText(std::u8string_view utf8) {
    stage_->TypeText(utf8);
    Frame();
  }
  // A left click, a right click or a double click on the middle of a control, which must be
  // shown with a size.
  void ClickOn(const CControl* control) {
    POINT at{};
    if (uitest::ClickPoint(control, at)) ClickAt(at.x, at.y);
  }
  void RightClickOn(const CControl* control) {
    POINT at{};
    if (uitest::ClickPoint(control, at)) RightClickAt(at.x, at.y);
  }
  void DoubleClickOn(const CControl* control) {
    POINT at{};
    if (uitest::ClickPoint(control, at)) DoubleClickAt(at.x, at.y);
  }
  // A click or the pointer at a point of a window, the point given in the window, and a frame.
  void ClickIn(const CControl& window, int x, int y) {
    ClickAt(window.m_nScreenX + x, window.m_nScreenY + y);
    Frame();
  }
  void PointIn(const CControl& window, int x, int y) {
    PointAt(window.m_nScreenX + x, window.m_nScreenY + y);
    Frame();
  }
  // The window of a registered class that a root command or a server message just opened,
  // after the frame that shows it; it fails the test when it stands at the screen's corner,
  // where a point taken off a second time still hits.
  template <typename Window>
  Window* Opened() {
    Frame();
    auto* window = Find<Window>();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0) << uitest::ClassName(*window) << " opened at the corner";
    }
    return window;
  }
  // The pointer comes to rest at a screen point as a player's does: two moves with a frame
  // after each, then the frames of the tip's delay, in which nothing new comes in (the
  // renderer's frame count moves on without drawing them), and a frame that draws the tip.
  void RestAt(int x, int y) {
    constexpr int kTipDelayFrames = 12;
    PointAt(x - 1, y);
    Frame();
    PointAt(x, y);
    Frame();
    graphic_->SetSkipDraw(true);
    for (int i = 0; i < kTipDelayFrames; ++i) graphic_->EndFrame(nullptr, nullptr);
    graphic_->SetSkipDraw(false);
    Frame();
  }
  void RestOn(const CControl* control) {
    POINT at{};
    if (uitest::ClickPoint(control, at)) RestAt(at.x, at.y);
  }
  // The drawn lines of the root's hover tip while it shows; empty while it does not.
  std::vector<std::string> HoverTipLines() const {
    std::vector<std::string> lines;
    const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
    if (tip == nullptr || tip->m_bShow == 0) return lines;
    if (!tip->IsMultiLine()) return CCtrlTip::SplitPlain(tip->GetText());
    for (int i = 0; i < tip->GetLineCount(); ++i) lines.push_back(tip->GetLine(i).text);
    return lines;
  }
  // A window opened by the root's command for it, as the program opens it, and one frame drawn.
  template <typename Window>
  Window* OpenBy(int command, WPARAM word = 1, LPARAM value = 0) {
    root_->Msg(command, word, value);
    Frame();
    return Find<Window>();
  }
  // A window away from the screen's corner, where a screen point taken for a point of the window
  // would still hit what it aims at.
  static bool AwayFromTheCorner(const CControl* window) {
    return window != nullptr && (window->m_nScreenX != 0 || window->m_nScreenY != 0);
  }
  // The recorded requests of an id.
  std::vector<Sent> SentOf(WORD id) const {
    std::vector<Sent> found;
    for (const Sent& sent : sent_)
      if (sent.header.id == id) found.push_back(sent);
    return found;
  }
  // The commands of a code that reached the root.
  std::vector<uitest::StageRoot::Command> RootCommands(int code) const {
    std::vector<uitest::StageRoot::Command> found;
    for (const uitest::StageRoot::Command& command : stage_->commands)
      if (command.code == code) found.push_back(command);
    return found;
  }
  // The entry of the open pop-up menu clicked by pointer, and a frame.
  void PickMenuEntry(const char* text) {
    CCtrlMenuWndQ* menu = GetCurMenuWnd();
    ASSERT_NE(menu, nullptr) << "no menu is open";
    for (std::size_t i = 0; i < menu->m_items.size() && i < menu->m_buttons.size(); ++i) {
      if (std::string(menu->m_items[i].text) != text) continue;
      ClickOn(menu->m_buttons[i]);
      Frame();
      return;
    }
    ADD_FAILURE() << "the menu has no entry " << text;
  }
  // The window of a registered class among the root's children.
  template <typename Window>
  Window* Find() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* window = dynamic_cast<Window*>(child)) return window;
    return nullptr;
  }

  static inline std::unique_ptr<KitInstall> install_;
  // The screen's size; a fixture sets another in its constructor.
  SIZE screen_{800, 600};
  // Message boxes open as the program opens them, instead of staying queued; a fixture that
  // presses them sets it in its constructor.
  bool openBoxes_ = false;
  std::uint64_t now_ = 100000;
  std::unique_ptr<CTexManage> textures_;
  std::unique_ptr<CMapCellGrid> grid_;
  std::unique_ptr<CGameControl> control_;
  std::optional<uitest::StageRoot> stage_;
  CMainWnd* root_ = nullptr;
  netrec::RecordedList<Sent> sent_;
  std::optional<netrec::CRecordedLink> link_;
  const RootServices rootServices_ = GetRootServices();

 private:
  // A window the test opened under the root and shown without a size takes no click and shows
  // nothing: each one fails the test once.
  void CheckWindowSizes() {
    if (root_ == nullptr) return;
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child->m_bShow == 0 || (child->m_nWidth > 0 && child->m_nHeight > 0) || stageWnds_.contains(child)) continue;
      if (!sizeless_.insert(child).second) continue;
      ADD_FAILURE() << uitest::ClassName(*child) << " is shown under the root with a size of " << child->m_nWidth << " x "
                    << child->m_nHeight;
    }
  }
  // Waits until the picture loader has served every request made so far.
  void WaitForPictureLoader() {
    for (int waited = 0; !textures_->IsLoaderIdle(); ++waited) {
      if (waited == 10000) {
        ADD_FAILURE() << "the picture loader is still busy after 10 seconds";
        return;
      }
      Sleep(1);
    }
  }

  std::set<const CControl*> stageWnds_;
  std::set<const CControl*> sizeless_;
};

}  // namespace stagetest
