// The requests of the log-in and character servers, as the test server receives them.
#include <cstring>

#include "core/LoginTiming.h"
#include "support/ProtocolFixture.h"

using namespace testserver;

namespace {

// Calls the request builders with good and bad fields and compares ids, bodies and flags with what
// arrives. A builder returns a negative number when it refuses, and then sends nothing, so refused
// calls leave no gap in the captured list. Requests made without a connection are held, which is
// why tests that call builders directly close connection 0 before capturing. Account name, ticket
// and chosen slot are read from the shared game and client data and must be set before the call.
class LoginRequests : public ProtocolTest {};

TEST_F(LoginRequests, AccountAndPasswordBodies) {
  struct Case {
    const char* account;
    const char* password;
    const char* passcode;
    const char* body;  // null: nothing is sent
    bool digits;
  };
  // A slash separates the fields, so one inside a field refuses the request, as do a control
  // character and an empty account or password. A passcode of three characters is silently left
  // out of the body, while one of four is appended.
  const Case cases[] = {
      {"12345", "pw", nullptr, "12345/pw", true},
      {"a12345", "pw", nullptr, "a12345/pw", false},
      {"user", "pw", "abc", "user/pw", false},
      {"user", "pw", "abcd", "user/pw/abcd", false},
      {"us/er", "pw", nullptr, nullptr, false},
      {"user", "p/w", nullptr, nullptr, false},
      {"user", "pw", "ab/cd", nullptr, false},
      {"user", "p\tw", nullptr, nullptr, false},
      {"user", "", nullptr, nullptr, false},
      {"", "pw", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account + std::string(" ") + c.password);
    const int sent = g_pGameControl->SEND_Login_UserPwd(c.account, c.password, c.passcode);
    EXPECT_EQ(sent >= 0, c.body != nullptr);
  }
  g_pGameNet->Close(0);  // forgets what waited for a connection
  // The accepted ones again, this time to a server.
  const auto got = Capture(
      [&] {
        // All ten rows are sent again, but just the four with a body may arrive.
        for (const Case& c : cases) g_pGameControl->SEND_Login_UserPwd(c.account, c.password, c.passcode);
      },
      4);
  ASSERT_EQ(got.size(), 4u);
  std::size_t i = 0;
  for (const Case& c : cases) {
    // The index advances for accepted rows alone, which keeps each captured message beside its own
    // row.
    if (c.body == nullptr) continue;
    EXPECT_EQ(got[i].header.id, 209);
    EXPECT_EQ(got[i].body, c.body);
    // The third raw byte flags an account made of digits alone: 1 for "12345", 0 for "a12345".
    EXPECT_EQ(got[i].raw[2], c.digits ? 1 : 0);
    ++i;
  }
  // The last row has an empty account; its refusal must leave the name of the accepted requests in
  // place.
  EXPECT_STREQ(g_pGameData->GetAccountName(), "user");
}

// The passcode the server asked for follows the password whatever its length.
TEST_F(LoginRequests, PasscodeBodies) {
  // An empty passcode drops its separator as well, giving "user/pw" without a trailing slash.
  const std::pair<const char*, const char*> cases[] = {
      {"7", "user/pw/7"}, {"778", "user/pw/778"}, {"7788", "user/pw/7788"}, {"", "user/pw"},
      {"7/8", nullptr},   {"7\x01", nullptr},
  };
  for (const auto& [passcode, body] : cases) {
    EXPECT_EQ(g_pGameControl->SEND_Login_UserPwdPasscode("user", "pw", passcode) >= 0, body != nullptr) << passcode;
  }
  g_pGameNet->Close(0);
  const auto got = Capture(
      [&] {
        for (const auto& [passcode, body] : cases) g_pGameControl->SEND_Login_UserPwdPasscode("user", "pw", passcode);
      },
      4);
  ASSERT_EQ(got.size(), 4u);
  // The same index serves both lists because the refused rows stand last; a refused row placed
  // earlier would shift the comparison.
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].body, cases[i].second) << i;
}

TEST_F(LoginRequests, ABodyOverTheLimitIsRefusedNotCut) {
  // The 5 is "user" and the slash, so the first body just fits, and the one more letter in "users"
  // makes it 256 bytes.
  const std::string password(CGameControl::kMaxLoginBody - 5, 'p');
  EXPECT_GE(g_pGameControl->SEND_Login_UserPwd("user", password.c_str(), nullptr), 0);  // 255 exactly
  EXPECT_LT(g_pGameControl->SEND_Login_UserPwd("users", password.c_str(), nullptr), 0);
  g_pGameNet->Close(0);
}

TEST_F(LoginRequests, GroupChoiceKeepsTheServerNameAndHeaderFlags) {
  const auto got = Capture(
      [] {
        g_pGameControl->SEND_Login_ServerName("one", "First");
        g_pGameControl->SEND_Query_ServerPlayerNum();
        g_pGameControl->SEND_Query_CodeGen();
        // An empty card sends nothing, so these seven calls give six messages and "A1" is the
        // fourth.
        g_pGameControl->SEND_SafeCard("");
        g_pGameControl->SEND_SafeCard("A1");
        g_pGameControl->SEND_PasswordProtection("B2");
        g_pGameControl->SEND_PasswordReserve("C3");
      },
      6);
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].header.id, 210);
  EXPECT_EQ(got[0].body, "one");
  EXPECT_EQ(got[1].header.id, 214);
  EXPECT_EQ(got[2].header.id, 215);
  EXPECT_EQ(got[2].header.value, 1);
  EXPECT_EQ(got[3].header.id, 2045);
  EXPECT_EQ(got[3].body, "A1");
  EXPECT_EQ(got[4].header.id, 2046);
  EXPECT_EQ(got[5].header.id, 2012);
  // The request carries the short name "one", while the display name is kept locally and never
  // appears in the body.
  EXPECT_STREQ(g_pGameData->GetServerName(), "First");
}

TEST_F(LoginRequests, CharacterServerRequests) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetLoginTicket(3000000000u);
  std::strcpy(g_pClientData->m_charList[1].name, "Hero");
  g_pClientData->m_selChar = 1;
  const auto got = Capture(
      [] {
        // This call gives two messages, 100 with account and ticket and then an empty 98. The
        // blank name further down gives none, so nine calls still make nine messages.
        g_pGameControl->SEND_Selchar_SelectCharServer();
        // The code is sent in lower case, as "abc".
        g_pGameControl->SEND_Selchar_SelectChar("AbC");
        g_pGameControl->SEND_Selchar_SelectChar(nullptr);
        g_pGameControl->SEND_IsValid_Char_Name("   ");
        g_pGameControl->SEND_IsValid_Char_Name("New");
        g_pGameControl->SEND_Delete_Character("Hero");
        g_pGameControl->SEND_Deleted_Char_Info();
        g_pGameControl->SEND_Restore_Char("Old");
        g_pGameControl->SEND_Create_Character("\x01\x02", 2);
      },
      9);
  ASSERT_EQ(got.size(), 9u);
  const std::pair<WORD, std::string> expected[] = {
      {100, "acc/3000000000"}, {98, ""},      {103, "acc/Hero/abc"},       {103, "acc/Hero"},
      {99, "New"},             {102, "Hero"}, {104, "acc/3000000000"}, {105, "Old"},
      {101, "\x01\x02"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(got[i].header.id, expected[i].first) << i;
    EXPECT_EQ(got[i].body, expected[i].second) << i;
  }
  EXPECT_STREQ(g_pGameData->GetCharName(), "Hero");
}

// An account name or a code that would shift the fields sends none of the requests that
// carry it.
TEST_F(LoginRequests, CharacterServerRequestsRefuseFieldsThatShift) {
  // Taken before any attempt, so the later comparison holds whatever name was there at the start.
  const std::string unchosen = g_pGameData->GetCharName();
  g_pGameData->SetLoginTicket(7);
  std::strcpy(g_pClientData->m_charList[0].name, "Hero");
  g_pClientData->m_selChar = 0;
  for (const char* account : {"a/b", "a\nb"}) {
    g_pGameData->SetAccountName(account);
    EXPECT_LT(g_pGameControl->SEND_Selchar_SelectCharServer(), 0);
    EXPECT_LT(g_pGameControl->SEND_Deleted_Char_Info(), 0);
    EXPECT_LT(g_pGameControl->SEND_Selchar_SelectChar(nullptr), 0);
  }
  // With a good account again, the next two refusals can only come from the slash and the delete
  // character in the code.
  g_pGameData->SetAccountName("acc");
  EXPECT_LT(g_pGameControl->SEND_Selchar_SelectChar("ab/c"), 0);
  EXPECT_LT(g_pGameControl->SEND_Selchar_SelectChar("ab\x7f"), 0);
  EXPECT_EQ(g_pGameData->GetCharName(), unchosen) << "a refused choice keeps no name";
  // The same slot and ticket now go through, which shows that the refusals above were caused by
  // the fields alone.
  const auto got = Capture([] { g_pGameControl->SEND_Selchar_SelectChar("abc"); }, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, "acc/Hero/abc");
}

TEST_F(LoginRequests, NoCharacterChoiceForAnEmptyOrOutOfRangeSlot) {
  // Relies on slot 2 still having no name; the choice is refused for that.
  g_pClientData->m_selChar = 2;
  EXPECT_LT(g_pGameControl->SEND_Selchar_SelectChar(nullptr), 0);
  std::strcpy(g_pClientData->m_charList[2].name, "Hero");
  // Slot 2 now has a name, but the choice points past it, so the index itself must be checked
  // before a name is read.
  g_pClientData->m_selChar = 3;
  EXPECT_LT(g_pGameControl->SEND_Selchar_SelectChar(nullptr), 0);
}

}  // namespace
