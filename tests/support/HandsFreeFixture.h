// The hands-free assistant's world: the world fixture with a game-control object whose
// requests are recorded, a scratch installation holding a small autopick.xml, the settings and
// the assistant returned to their start state, and a builder for bag and worn goods.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Files.h"
#include "support/RequestRecorder.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"
#include "world/AutoPlay.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace handsfree {

struct Request {
  MsgHeader header;
  std::string body;
  // Reads one raw header byte as 0 to 255. The offset is not checked, so it must stay below
  // sizeof(MsgHeader).
  int Byte(std::size_t offset) const { return reinterpret_cast<const BYTE*>(&header)[offset]; }
};

struct GoodSpec {
  DWORD id = 0;
  const char* name = "";
  WORD stdMode = 0;
  WORD count = 0;
  WORD dura = 0;
  WORD duraMax = 0;
  WORD hp = 0;   // the HP value at 64
  WORD mp = 0;   // the MP value at 66
};

// The entries cover both values of Pick and of UseSemiOn, and SemiDrug with either sign.
constexpr const char* kCatalog =
    "<AutoPick>"
    "<ItemType Name=\"药品\">"
    "<Item Name=\"金创药\" Pick=\"1\"/>"
    "<Item Name=\"红色半成品\" SemiDrug=\"20\" UseSemiOn=\"1\"/>"
    "<Item Name=\"小红半成品\" SemiDrug=\"5\" UseSemiOn=\"0\"/>"
    "<Item Name=\"蓝色半成品\" SemiDrug=\"-10\" UseSemiOn=\"0\"/>"
    "</ItemType>"
    "<ItemType Name=\"杂物\">"
    "<Item Name=\"石头\" Pick=\"0\"/>"
    "<Item Name=\"木头\" Pick=\"0\"/>"
    "</ItemType>"
    "</AutoPick>";

// SetUp points process-wide objects at this fixture's members, so TearDown has to detach them
// before the members go. A test places goods with Put, calls Activate and then reads what was sent
// from requests.
class HandsFreeFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    // The body is copied by its length, so zero bytes inside it are kept and the entry stays valid
    // after the callback returns.
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      requests.push_back({header, std::string(static_cast<const char*>(body), length)});
    });
    g_MsgBoxMgr.Clear();
    install_ = std::make_unique<TempInstall>();
    // The catalog has to be on disk before LoadFile reads it below.
    install_->Write("data/help/autopick.xml", kCatalog);
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    GetAutoPickMgr().Clear();
    GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
    GetAutoPickMgr().SetDefaultFlag();
    GetAutoPlay().Reset();
    std::strcpy(Self().m_record.characterName, "小明");
    Self().m_record.level = 30;
    // Both values start full at 1000, so a test that sets hp to 300 stands at 30 percent.
    Self().m_record.hpMax = 1000;
    Self().m_record.hp = 1000;
    Self().m_record.mpMax = 1000;
    Self().m_record.mp = 1000;
  }
  void TearDown() override {
    GetAutoPlay().Reset();
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    GetAutoPickMgr().Clear();
    install_.reset();
    g_MsgBoxMgr.Clear();
    // The link goes first, as its callback writes into this fixture; the global pointer is then
    // cleared before the control object behind it is destroyed.
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    WorldFixture::TearDown();
  }

  static CAutoPlay& Play() { return GetAutoPlay(); }
  // Switched on with the master flag (the hands-free right granted).
  void Activate() {
    g_pSelfData->m_helper.SetStatus(10, true);
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, true);
    GetAutoPlay().Switch(true);
    // Drops whatever switching on has sent, so a test sees only the requests that follow.
    requests.clear();
  }
  static CGoodRecord& Put(int pack, int slot, const GoodSpec& spec) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    // Id 0 comes first, so the slot never passes straight from one good's id to another's.
    good.SetId(0);
    good.SetId(spec.id);
    good.SetName(spec.name);
    good.SetStdMode(spec.stdMode);
    good.SetCount(spec.count);
    good.SetDura(spec.dura);
    good.SetDuraMax(spec.duraMax);
    BYTE values[4] = {static_cast<BYTE>(spec.hp), static_cast<BYTE>(spec.hp >> 8), static_cast<BYTE>(spec.mp),
                      static_cast<BYTE>(spec.mp >> 8)};
    // The patch opens with two little-endian words, length 4 and offset 64, and the data follows.
    // With hp 300 and mp 5 the eight bytes are 4, 0, 64, 0, 44, 1, 5, 0.
    std::vector<BYTE> patch = {4, 0, 64, 0};
    patch.insert(patch.end(), values, values + 4);
    good.ApplyPatches(patch.data(), patch.size());
    return good;
  }
  static CGoodRecord& Bag(int slot) { return CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[slot]; }
  // The next request may pass the helper's submit guard.
  void NextMove() {
    // One second is well beyond the 500 ms the helper wants between moves.
    m_now += 1000;
    g_pSelfData->m_helper.EndSubmit();
  }
  // A file below the installation by its client path (GBK names stand converted on disk).
  static std::string ReadClientFile(const char* path) {
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::string bytes;
    if (std::FILE* file = platform::OpenFile(path, "rb")) {
      char block[256];
      for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
      std::fclose(file);
    }
    return bytes;
  }
  std::vector<int> RequestIds() const {
    std::vector<int> ids;
    for (const Request& r : requests) ids.push_back(r.header.id);
    return ids;
  }

  netrec::RecordedList<Request> requests;
  std::unique_ptr<TempInstall> install_;

 private:
  std::unique_ptr<CGameControl> control_;
  std::optional<netrec::CRecordedLink> link_;
};

}  // namespace handsfree
