// The world of the item tests: both data blocks, a game-control object whose requests are
// recorded as they leave on a loopback link, a root window that records the commands it gets,
// and the message boxes left queued so that a test reads the alerts. Goods are made by a small
// builder. The window tests put the same world on the renderer rig (ItemWindowsTest).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/QueuedBoxes.h"
#include "support/RequestRecorder.h"
#include "support/UiRig.h"
#include "support/UiTestSupport.h"
#include "world/SelfHelper.h"

namespace itemstest {

struct Request {
  MsgHeader header;
  std::string body;
  // Header byte at an offset (0-11).
  int Byte(std::size_t offset) const { return reinterpret_cast<const BYTE*>(&header)[offset]; }
  DWORD Dword(std::size_t offset) const {
    DWORD v;
    std::memcpy(&v, reinterpret_cast<const BYTE*>(&header) + offset, sizeof v);
    return v;
  }
};

// The root records the commands from 600 on.
using RecordingRoot = uitest::TestRoot;
using Command = uitest::TestRoot::Command;

struct GoodSpec {
  DWORD id = 0;
  WORD stdMode = 0;
  WORD count = 0;
  WORD looks = 100;
  WORD shape = 0;
  DWORD price = 0;
};

// A recording root without the renderer.
class PlainRoot : public ::testing::Test {
 protected:
  void SetUp() override { root_ = std::make_unique<RecordingRoot>(); }
  void TearDown() override { root_.reset(); }
  std::unique_ptr<RecordingRoot> root_;
  uitest::ServicesGuard services_;
};

template <typename Base>
class ItemsWorld : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    self_ = std::make_unique<CSelfData>();
    client_ = std::make_unique<CClientData>();
    // The trade's waiting list lives with the game data: a base without one gets one here.
    if (g_pGameData == nullptr) {
      game_ = std::make_unique<CGameData>();
      g_pGameData = game_.get();
    }
    g_pSelfData = self_.get();
    g_pClientData = client_.get();
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    LinkRequests();
    g_MsgBoxMgr.Clear();
    now_ = 100000;
    platform::SetTickSource([this] { return now_; });
    g_pControl = this->root_.get();
  }
  void TearDown() override {
    this->root_.reset();
    platform::SetTickSource(nullptr);
    g_MsgBoxMgr.Clear();
    g_ClientGoodBufMgr.InitBuf(32, false);
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pClientData = nullptr;
    g_pSelfData = nullptr;
    if (game_ != nullptr) g_pGameData = nullptr;
    game_.reset();
    client_.reset();
    self_.reset();
    Base::TearDown();
  }

  // A good in a pack's slot.
  static CGoodRecord& Put(int pack, int slot, const GoodSpec& spec) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    Make(good, spec);
    return good;
  }
  static void Make(CGoodRecord& good, const GoodSpec& spec) {
    good.SetId(0);
    good.SetId(spec.id);
    good.SetStdMode(spec.stdMode);
    good.SetCount(spec.count);
    good.SetLooks(spec.looks);
    good.SetShape(spec.shape);
    good.SetPrice(spec.price);
  }
  static CGoodRecord& At(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  static MouseGood& Mouse() { return CCtrlGoodIcon::Mouse(); }
  static void ClearMouse() {
    Mouse().state = 0;
    Mouse().good.SetId(0);
  }

  // An icon of a pack's slot under the root.
  CCtrlGoodIcon* Icon(int pack, int slot, int x = 100, int y = 100) {
    auto* icon = new CCtrlGoodIcon;
    this->root_->AddControl(icon, -1);
    icon->Create(this->root_.get(), x, y, pack, slot);
    return icon;
  }
  // Lets the next move pass the helper's 500 ms rule and ends a pending move.
  void NextMove() {
    now_ += 1000;
    self_->m_helper.EndSubmit();
  }
  // Records what the client sends on a connection object made now (one that loads the companion
  // libraries placed since, such as the packet hook).
  void LinkRequests() {
    link_.reset();
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      requests_.push_back({header, std::string(static_cast<const char*>(body), length)});
    });
  }
  std::vector<int> RequestIds() const {
    std::vector<int> ids;
    for (const Request& r : requests_) ids.push_back(r.header.id);
    return ids;
  }
  const Command* FindCommand(int id) const {
    for (const Command& c : this->root_->commands)
      if (c.code == id) return &c;
    return nullptr;
  }
  std::vector<std::string> TakeAlerts() {
    return TakeQueuedTexts();
  }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CClientData> client_;
  std::unique_ptr<CGameData> game_;
  std::unique_ptr<CGameControl> control_;
  netrec::RecordedList<Request> requests_;
  std::optional<netrec::CRecordedLink> link_;
  std::uint64_t now_ = 0;
};

using ItemsTest = ItemsWorld<PlainRoot>;

// The item world on the renderer with the kit's fonts, skins and item pictures.
class ItemWindowsTest : public ItemsWorld<uitest::UiRig> {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteItemFiles); }
  // The kit's packages rewrite the interface package: the skins go in again on top.
  static bool WriteItemFiles(const std::filesystem::path& root) {
    datakit::WriteKitPackages(root);
    return datakit::WriteInterfaceSkins(root);
  }
};

}  // namespace itemstest
