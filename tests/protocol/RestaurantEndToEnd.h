// The restaurant conversations with the scripted game server: restaurant requests expected by
// their sub-type (+6), parameters (+8, +10), object id and body, restaurant replies sent with
// them, and the fixture that logs the own character in with the restaurant tables installed.
#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "net/MsgHeader.h"
#include "support/ProtocolFixture.h"
#include "RestaurantTables.h"
#include "Script.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantServices.h"
#include "restaurant/RestaurantWnd.h"
#include "ui/AutoTip.h"
#include "ui/TimerMsg.h"

namespace restaurant_script {

constexpr WORD kRestaurantMsg = 886;
// The chef the restaurant tests employ.
constexpr DWORD kChefId = 7;

template <typename T>
std::string Raw(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

inline testserver::Step RestaurantExpect(WORD sub, std::optional<std::string> body, WORD p2, WORD p3,
                                         std::optional<std::int32_t> value) {
  testserver::Step step = testserver::Expect(kRestaurantMsg, std::move(body));
  step.check.at6 = sub;
  step.check.at8 = p2;
  step.check.at10 = p3;
  step.check.value = value;
  return step;
}

inline testserver::Step RestaurantSend(WORD sub, std::string body = {}, WORD p2 = 0, WORD p3 = 0, std::int32_t value = 0) {
  return testserver::SendMessage(MsgHeader{value, kRestaurantMsg, sub, p2, p3}, std::move(body));
}

// A pump's test that runs one pass of the frame first: the timer list and the drawing with its
// frame messages.
inline std::function<bool()> EachFrame(CMainWnd& root, const std::function<bool()>& done) {
  return [&root, done] {
    g_TimerMsgMgr.Update();
    root.Draw();
    return done();
  };
}

constexpr char kOwnName[] = "Alice";
constexpr char kConnectText[] = "**acc/Alice/12/20031111/0";

class RestaurantEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallRestaurantServices();
    ASSERT_TRUE(datakit::WriteRestaurantTables(install_.Root()));
    std::strcpy(g_pSelfData->m_character.m_record.characterName, kOwnName);
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName(kOwnName);
    g_pGameData->SetLoginTicket(12);
    g_RestaurantData.Clear();
    CRestaurantWnd::s_bExpPageShown = true;
  }
  void TearDown() override {
    g_AutoTip.RemoveAll();
    while (g_TimerMsgMgr.GetCount() != 0) g_TimerMsgMgr.Update();
    ProtocolTest::TearDown();
    g_RestaurantData.Clear();
  }
  CRestaurantWnd* Window() {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* window = dynamic_cast<CRestaurantWnd*>(child)) return window;
    return nullptr;
  }
  bool Frame(const std::function<bool()>& done) { return Pump(EachFrame(*root_, done)); }
};

}  // namespace restaurant_script
