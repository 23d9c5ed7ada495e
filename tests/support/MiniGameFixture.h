// The mini-game windows' world: the item windows' rig with the frame commands recorded, the
// game states reset around each test, replies built as the server sends them and a clock that
// frames can be run against.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "HudArt.h"
#include "WorldKit.h"
#include "events/HundredGridMgr.h"
#include "events/MiniGameLink.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/TreasureGridMgr.h"
#include "platform/Time.h"
#include "support/FeatureFixture.h"
#include "support/GraphicD3DnTestRig.h"
#include "world/Character.h"

namespace minigametest {

// A message: the 12-byte header (id, sub-code at +6, words at +8 and +10) and a body.
inline std::string Message(WORD id, WORD subCode, const std::string& body = {}, WORD word8 = 0, WORD word10 = 0,
                           std::int32_t value = 0) {
  MsgHeader header{value, id, subCode, word8, word10};
  std::string message(reinterpret_cast<const char*>(&header), sizeof header);
  return message + body;
}

// One field-stream entry {length, tag, extra, payload}.
inline std::string Entry(int tag, const std::string& payload) {
  std::string entry;
  entry += static_cast<char>(payload.size());
  entry += static_cast<char>(tag);
  entry += '\0';
  return entry + payload;
}

// The 156-byte wire record of an item.
inline std::string Wire(DWORD id, WORD looks, WORD templateIndex = 0, DWORD kind = 0) {
  GoodWire wire{};
  wire.kind = kind;
  wire.id = id;
  wire.Looks = looks;
  wire.Index = templateIndex;
  std::snprintf(wire.name, sizeof wire.name, "item%u", id);
  return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
}

// The kit's pet of kind 5 as pet goods show it (frame 1 of its pictures): the middle of its
// disc within the picture and the disc's colour.
inline constexpr int kKitPetKind = 5;
inline constexpr POINT kKitPetMiddle = {28, 34};
inline constexpr DWORD kKitPetColour = rendertest::Expand4444(0xFCA7);

class MiniGameTest : public itemstest::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    ResetGames();
    InstallMiniGameLink();
    SRand(1);
    std::strcpy(self_->m_character.m_record.texts.name, "Hero");
  }
  void TearDown() override {
    root_->DestroyChildren();
    ResetGames();
    FeatureTest::TearDown();
  }
  // The item windows' kit with the pictures the game windows show beside: the pets, the
  // portraits and the figures. A suite that checks them installs this in its SetUpTestSuite.
  static bool WritePictureFiles(const std::filesystem::path& root) {
    return WriteItemFiles(root) && datakit::WriteHudArt(root) && datakit::world::WriteFigurePackages(root);
  }
  static void ResetGames() {
    g_TreasureGridMgr = CTreasureGridMgr();
    g_HundredGridMgr = CHundredGridMgr();
    CHundredGridMgr::SetOpenRequest(false);
    CHundredGridMgr::SetBoardExists(false);
    g_TreasureBoxMgr = CTreasureBoxMgr();
    g_TreasureBoxRecMgr.Clear();
  }
  // Frames of the window every `step` ms until the test holds or the time runs out; false then.
  // With `topOnly` only the top layer is drawn (what runs there needs no more).
  bool RunUntil(CControl* window, const std::function<bool()>& done, DWORD limit = 30000, DWORD step = 10,
                bool topOnly = false) {
    for (DWORD spent = 0; spent <= limit; spent += step) {
      if (done()) return true;
      now_ += step;
      if (!topOnly) window->Draw();
      window->DrawTop();
    }
    return done();
  }
  template <typename Window>
  void Close(Window*& window) {
    CControl* control = window;
    root_->RemoveControl(&control);
    window = nullptr;
  }
  std::vector<const itemstest::Request*> Requests(int id) const {
    std::vector<const itemstest::Request*> found;
    for (const itemstest::Request& r : requests_)
      if (r.header.id == id) found.push_back(&r);
    return found;
  }
  // A good whose Shape bytes are (first, second).
  static CGoodRecord& PutShaped(int slot, DWORD id, WORD stdMode, int first, int second) {
    return Put(CCtrlGoodIcon::kPackWholeBag, slot, {.id = id, .stdMode = stdMode, .shape = static_cast<WORD>(first << 8 | second)});
  }
};

}  // namespace minigametest
