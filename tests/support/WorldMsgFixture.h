// The world the world-message handlers run in: the protocol fixture plus the map grid, the
// weather and light objects and a replaceable clock, with every slot the handlers call filled
// by a recorder, so that a test reads each call with its arguments; the shows the handlers make
// are read back from the world view a test opens.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamedata/TalkMgr.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/Light.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SimpleCharacter.h"
#include "world/Weather.h"
#include "world/WorldServices.h"

// A show the handlers made on the world view: its magic's kind, caster and target and first
// values, and where and how its (first) stage starts.
struct MadeShow {
  int effect;
  DWORD object;
  DWORD target;
  WORD values[3];
  float x;
  float y;
  float vx;
  float vy;
  int blasted;
  int value;
};

class WorldMsgTest : public ProtocolTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CMapArray& Registry() { return g_pClientData->m_mapArray; }
  CSimpleCharacter* Node(DWORD id) { return Registry().GetCharacter(id); }
  // Another character's 220-byte record of a node kind (0 player, 1 monster, 2 NPC).
  static SimpleCharacterRecord Record(DWORD id, int kind);
  static std::string Bytes(const void* data, std::size_t size) {
    return std::string(static_cast<const char*>(data), size);
  }
  // A character appears through message 10.
  CSimpleCharacter* Appear(DWORD id, int x, int y, int kind = 1);
  // The slot calls recorded so far as "name(args)"; emptied.
  std::vector<std::string> TakeCalls();
  // The shows made so far on the world view, oldest first; they end.
  std::vector<MadeShow> TakeShows();
  bool Called(const std::string& call) const;
  // A world view over the effects of a magic description in the kit's text form, so that the
  // handlers' shows are made; both go when the test ends.
  void OpenView(const std::string& magicDescription);
  // A world view where each of these magic kinds makes one plain show.
  void OpenView(std::initializer_list<int> kinds);
  // The newest line of the chat store that GetTalk gives for a type (5: the system lines).
  std::string LastChatLine(int type);
  // The goods positions, the chat names and the chat lines the client sends become calls.
  void OnRequestRecorded(const MsgHeader& header, const std::string& body) override;

  std::uint64_t now_ = 1000000;
  // The slot calls and the requests followed as calls, in the order they were made.
  netrec::RecordedList<std::string> calls_;
  CWeather weather_;
  CLight light_;
  std::unique_ptr<CMapCellGrid> grid_;
  std::unique_ptr<CGameWnd> view_;

 private:
  WorldServices savedWorld_;
};
