// A world without a window: both data blocks, an action table with known rows, a clock the
// test moves, and the world services that record what the records ask of their neighbours
// (the program's other services stay as the program installs them).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/CharacterData.h"
#include "support/HookOverride.h"
#include "support/RequestRecorder.h"
#include "world/MapArray.h"

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedData = g_pGameData;
    g_pGameData = &m_gameData;
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    platform::SetTickSource([this] { return m_now; });
  }

  void TearDown() override {
    FreeCharacterData();
    platform::SetTickSource(nullptr);
    g_pGameData = m_savedData;
  }

  // Row: animation frames ("base") and step frames.
  void SetRow(int row, DWORD base, DWORD step) {
    g_pClientData->m_charInfo.rows[row].value[3] = base;
    g_pClientData->m_charInfo.rows[row].value[4] = step;
  }

  CCharacter& Self() { return g_pSelfData->m_character; }
  CMapArray& Registry() { return g_pClientData->m_mapArray; }

  std::uint64_t m_now = 100000;

 private:
  CGameData m_gameData;
  CGameData* m_savedData = nullptr;
};

// The game connection while it lives, the headers of the requests it sends recorded.
struct RecordedConnection {
  RecordedConnection() { g_pGameControl = &control; }
  ~RecordedConnection() { g_pGameControl = nullptr; }
  RecordedConnection(const RecordedConnection&) = delete;
  RecordedConnection& operator=(const RecordedConnection&) = delete;

  std::vector<WORD> Ids() const {
    std::vector<WORD> ids;
    for (const MsgHeader& header : sent) ids.push_back(header.id);
    return ids;
  }

  CGameControl control;
  netrec::RecordedList<MsgHeader> sent;
  netrec::CRecordedLink link{[this](const MsgHeader& header, const void*, std::size_t) { sent.push_back(header); }};
};

// Bytes of a patch run: {u16 length, u16 offset, data}.
inline void AddPatch(std::vector<BYTE>& run, int length, int offset, std::vector<BYTE> data) {
  run.push_back(static_cast<BYTE>(length));
  run.push_back(static_cast<BYTE>(length >> 8));
  run.push_back(static_cast<BYTE>(offset));
  run.push_back(static_cast<BYTE>(offset >> 8));
  run.insert(run.end(), data.begin(), data.end());
}
