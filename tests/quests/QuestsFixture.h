// The world of the NPC and quest window tests: the item windows' rig (renderer, both data
// blocks, recorded requests and root commands, queued message boxes) with the frame commands
// the windows queue recorded, a talk record to fill, and quest messages built from fields.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "NpcArt.h"
#include "gamedata/GameData.h"
#include "net/MsgHeader.h"
#include "quests/MissionMgr.h"
#include "support/ItemsFixture.h"
#include "ui/ToolkitServices.h"

namespace queststest {

// A message of the header fields and body.
inline std::string MessageOf(std::int32_t value, WORD id, WORD p1, WORD p2, WORD p3, const std::string& body = {}) {
  const MsgHeader header{value, id, p1, p2, p3};
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  return bytes + body;
}

// A quest of the list message: header +6 the quest id, +8 not 0, the seven fields.
inline std::string QuestMessage(WORD id, int kind, const std::string& detail, int stop = 0, const std::string& name = "q") {
  const std::string body = "3\x0c" + std::to_string(kind) + "\x0c" "7\x0c" + std::to_string(stop) + "\x0c" "going\x0c" + name +
                           "\x0c" + detail;
  return MessageOf(0, 274, id, 1, 0, body);
}
inline std::string EndOfList() { return MessageOf(0, 274, 0, 0, 0); }

// The kit's files the NPC windows draw with: packages, skins and the NPC pictures.
inline bool WriteNpcFiles(const std::filesystem::path& root) {
  return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteNpcArt(root);
}

class QuestWindowsTest : public itemstest::ItemWindowsTest {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteNpcFiles); }
  void SetUp() override {
    ItemWindowsTest::SetUp();
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM second, CControl*) {
      frames_.push_back({code, static_cast<int>(first), second});
    };
  }
  static CExchangeMenu& Menu() { return g_pGameData->m_exchangeMenus[0]; }
  bool Framed(int code, int first) const {
    for (const itemstest::Command& c : frames_)
      if (c.code == code && c.first == first) return true;
    return false;
  }
  // The requests of one id, in order.
  std::vector<itemstest::Request> Sent(int id) const {
    std::vector<itemstest::Request> out;
    for (const itemstest::Request& r : requests_)
      if (r.header.id == id) out.push_back(r);
    return out;
  }
  static void Click(CControl* window, CControl* control, WPARAM first = 0) {
    window->Msg(kNtClicked, first, reinterpret_cast<LPARAM>(control));
  }

  std::vector<itemstest::Command> frames_;
};

}  // namespace queststest
