// The world of the social tests: a scratch installation, the game-data object and both data
// blocks, the game-control object whose requests are recorded, and a headless root window
// whose commands are recorded. Chat lines are seen word for word; message boxes stay queued.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "support/CharacterData.h"
#include "support/QueuedBoxes.h"
#include "support/RequestRecorder.h"
#include "support/TempDir.h"
#include "world/Character.h"

// Builds the global game objects for each social test and keeps what the code under test says,
// sends and commands in lists that the tests read. SetUp hooks observers that capture the fixture,
// so chat lines, requests and root commands land in its members as they happen. TakeLines hands
// its list over and starts a new one, while FindCommand only looks. Field and FieldValue pack
// message bodies as raw bytes.
struct SeenCommand {
  int id;
  WPARAM word;
  LPARAM lParam;
};

class SocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pGameData = new CGameData;
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    g_pGameControl = new CGameControl;
    g_pGameData->SetCharName("Me");
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Me");
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& info) {
      // A null text is kept as an empty one, so the three line lists grow together and share an
      // index.
      lines_.push_back(info.text != nullptr ? info.text : "");
      lineTypes_.push_back(info.type);
      lineColours_.push_back(info.colour);
    });
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      // Header and body go into one string, header first, which lets BodyOf and IdOf cut at fixed
      // offsets.
      std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
      bytes.append(static_cast<const char*>(body), length);
      requests_.push_back(std::move(bytes));
    });
    root_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(root_->Create());
    g_MsgBoxMgr.SetRootCommand(nullptr);
    root_->SetCommandObserver([this](int id, WPARAM word, LPARAM lParam) {
      // A command seen while the depth is above zero is not recorded.
      if (root_->CommandDepth() == 0) commands_.push_back({id, word, lParam});
    });
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: window, link, game control, the two data
    // blocks, then the game data.
    root_.reset();
    g_MsgBoxMgr.Clear();
    link_.reset();
    delete g_pGameControl;
    g_pGameControl = nullptr;
    FreeCharacterData();
    delete g_pGameData;
    g_pGameData = nullptr;
  }

  // Empties lines_ alone; lineTypes_ and lineColours_ keep their old entries, so indices no longer
  // match afterwards.
  std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }
  std::vector<std::string> TakeRequests() { return requests_.Take(); }
  std::vector<tagMsgBoxInfo> TakeBoxes() {
    return TakeQueuedBoxes();
  }
  // Answers the first match; the pointer goes stale once another command is recorded.
  const SeenCommand* FindCommand(int id) const {
    for (const SeenCommand& seen : commands_) {
      if (seen.id == id) return &seen;
    }
    return nullptr;
  }
  // The body of a recorded request (after its 12-byte header).
  static std::string BodyOf(const std::string& request) { return request.substr(12); }
  static WORD IdOf(const std::string& request) {
    WORD id = 0;
    std::memcpy(&id, request.data() + 4, sizeof id);
    return id;
  }

  TempInstall install_;
  std::unique_ptr<CMainWnd> root_;
  std::vector<std::string> lines_;
  std::vector<int> lineTypes_;
  std::vector<DWORD> lineColours_;
  netrec::RecordedList<std::string> requests_;
  std::optional<netrec::CRecordedLink> link_;
  std::vector<SeenCommand> commands_;
};

// A record of indexed fields: {16-bit index, 16-bit length, value}.
inline std::string Field(WORD index, const std::string& value) {
  std::string record(4, '\0');
  // The length has 16 bits, so a value of 65536 bytes or more would wrap.
  const WORD length = static_cast<WORD>(value.size());
  std::memcpy(record.data(), &index, 2);
  std::memcpy(record.data() + 2, &length, 2);
  return record + value;
}
// The argument's type sets the length: a WORD gives a 6-byte record, a DWORD one of 8.
template <typename T>
std::string FieldValue(WORD index, T value) {
  return Field(index, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}
