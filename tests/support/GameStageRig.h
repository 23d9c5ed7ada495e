// The game stage on the real renderer, headless: the kit's installation (fonts, skins and what a
// suite adds), the texture manager, both data blocks, an empty map, the game-control object
// whose requests are recorded over a loopback link and the program's root window in the game
// stage with the program's hover tip, fed by the main input queue's pointer as the frame loop
// feeds it. Server messages go through the dispatcher; message boxes stay queued for the test
// to read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "support/KitInstall.h"
#include "support/RequestRecorder.h"
#include "support/StageRoot.h"
#include "world/MapCellGrid.h"

namespace stagetest {

class GameStageRig : public rendertest::RendererRig {
 protected:
  struct Sent {
    MsgHeader header;
    std::string body;
  };

  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(); }
  static void TearDownTestSuite() { install_.reset(); }

  void SetUp() override {
    rendertest::RendererRig::SetUp();
    platform::SetTickSource([this] { return now_; });
    g_pGameData = new CGameData;
    g_pGameData->GetConfig().SetCurColor(0);
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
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
    stage_.emplace();
    ASSERT_TRUE(stage_->Created());
    root_ = stage_->get();
  }
  void TearDown() override {
    root_ = nullptr;
    stage_.reset();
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
  // Pictures of the interface package loaded now, so that they draw in this frame.
  void Preload(std::initializer_list<int> numbers) {
    for (int number : numbers) textures_->GetTexImm(0, 3, number, 2);
  }
  // One frame of the tree on a cleared back buffer, the renderer's frame count and the clock a
  // frame on, as the frame loop draws it.
  void Frame() {
    now_ += 40;
    graphic_->EndFrame(nullptr, nullptr);
    graphic_->BeginFrame(nullptr, rendertest::kBackground);
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    root_->Draw();
  }
  // The pointer moved to a screen point, through the root window.
  void PointAt(int x, int y) { stage_->PointAt(x, y); }
  void ClickAt(int x, int y) { stage_->ClickAt(x, y); }
  // The drawn lines of the root's hover tip while it shows; empty while it does not.
  std::vector<std::string> HoverTipLines() const {
    std::vector<std::string> lines;
    const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
    if (tip == nullptr || tip->m_bShow == 0) return lines;
    if (!tip->IsMultiLine()) return CCtrlTip::SplitPlain(tip->GetText());
    for (int i = 0; i < tip->GetLineCount(); ++i) lines.push_back(tip->GetLine(i).text);
    return lines;
  }
  // The window of a registered class among the root's children.
  template <typename Window>
  Window* Find() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* window = dynamic_cast<Window*>(child)) return window;
    return nullptr;
  }

  static inline std::unique_ptr<KitInstall> install_;
  std::uint64_t now_ = 100000;
  std::unique_ptr<CTexManage> textures_;
  std::unique_ptr<CMapCellGrid> grid_;
  std::unique_ptr<CGameControl> control_;
  std::optional<uitest::StageRoot> stage_;
  CMainWnd* root_ = nullptr;
  netrec::RecordedList<Sent> sent_;
  std::optional<netrec::CRecordedLink> link_;
  const RootServices rootServices_ = GetRootServices();
};

}  // namespace stagetest
