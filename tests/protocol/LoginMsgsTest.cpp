// The log-in server's replies: texts, window commands and the session data they leave.
#include <cstring>

#include "Install.h"
#include "core/Compression.h"
#include "login/SelectServerWnd.h"
#include "support/ProtocolFixture.h"

namespace {

using LoginMsgs = ProtocolTest;

// A header value whose low bytes are the reason and the sub-reason.
std::int32_t Reason(int reason, int sub = 0) { return reason | sub << 8; }

// The settings written here name ten groups each time, so GroupNum alone decides how many are
// kept: 3 keeps 3, 10 is capped at 8, and 0 keeps none and raises no command at all.
TEST_F(LoginMsgs, AcceptedAccountListsTheConfiguredGroups) {
  struct Case {
    int groupNum;
    int stored;
  };
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{10, 8}}) {
    SCOPED_TRACE(c.groupNum);
    std::string ini = "GroupNum=" + std::to_string(c.groupNum) + "\r\n";
    for (int i = 0; i < 10; ++i) ini += "Group" + std::to_string(i) + "=g" + std::to_string(i) + "\r\nGroupNick" +
                                       std::to_string(i) + "=n" + std::to_string(i) + "\r\n";
    WriteGameIni(ini);
    commands_.clear();
    Handle(Message(465));
    EXPECT_EQ(g_pGameData->GetGroupCount(), c.stored);
    if (c.stored == 0) {
      EXPECT_TRUE(CommandIds().empty());
      continue;
    }
    // The last kept entry is g2 for 3 groups and g7 for the capped 10, so the cap drops the tail
    // and leaves the order from index 0 as configured.
    EXPECT_STREQ(g_pGameData->GetGroupName(c.stored - 1), ("g" + std::to_string(c.stored - 1)).c_str());
    EXPECT_STREQ(g_pGameData->GetGroupNick(0), "n0");
    EXPECT_EQ(CommandIds(), (std::vector<int>{2568, 2564}));
  }
}

TEST_F(LoginMsgs, TheSampleInstallationHasGroupsToChooseFrom) {
  // These are the sample kit's own settings rather than a hand-written text, so a sample file that
  // lost its groups would fail here.
  install_.Write("data/game.ini", datakit::SampleGameIni(7000));
  Handle(Message(465));
  ASSERT_EQ(g_pGameData->GetGroupCount(), 2);
  EXPECT_STREQ(g_pGameData->GetGroupName(0), "sample");  // settings texts are read in lower case
  EXPECT_STREQ(g_pGameData->GetGroupNick(1), "meadow2");
}

TEST_F(LoginMsgs, AcceptedAccountWithTextAndConfirmedName) {
  WriteGameIni("GroupNum=1\r\nGroup0=One\r\nGroupNick0=one\r\n");
  // The explicit length 17 is 7 + 1 + 9 and keeps the embedded zero; without it the string would
  // end at "welcome" and carry no name.
  Handle(Message(472, std::string("welcome\0Confirmed", 17)));
  const RootCommandSeen* list = FindCommand(2564);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text, "welcome");
  EXPECT_STREQ(g_pGameData->GetAccountName(), "Confirmed");
  EXPECT_STREQ(g_pGameData->GetLoginAccount(), "Confirmed");

  commands_.clear();
  // The leading zero makes the first text empty although a name follows it. The account name
  // staying "Confirmed" shows that this name is not taken over either.
  Handle(Message(465, std::string("\0Other", 6)));
  EXPECT_EQ(CommandIds(), (std::vector<int>{2568}));  // an empty first text opens nothing
  EXPECT_STREQ(g_pGameData->GetAccountName(), "Confirmed");
}

// A confirmed name that would shift the later requests' fields is not kept.
TEST_F(LoginMsgs, AConfirmedNameWithASeparatorIsNotKept) {
  WriteGameIni("GroupNum=1\r\nGroup0=One\r\nGroupNick0=one\r\n");
  g_pGameData->SetAccountName("typed");
  // The second literal is split because b is a hex digit: in one piece, the escape would swallow
  // it.
  for (const std::string& name : {std::string("a/b"), std::string("a\x1b" "b")}) {
    Handle(Message(465, "welcome" + std::string(1, '\0') + name));
    // Only the name is dropped. The reply still counts as an acceptance and its text still opens
    // the list.
    EXPECT_NE(FindCommand(2564), nullptr);
    EXPECT_STREQ(g_pGameData->GetAccountName(), "typed") << name;
  }
}

TEST_F(LoginMsgs, RefusalReasonsGiveTheirTextsAndCommands) {
  struct Case {
    int reason;
    int sub;
    const char* text;
    int command;  // before the alert, 0: none
  };
  // Reason 255 leaves the choice of text to the sub-reason in the second byte, so 255/4 travels as
  // 255 + 4 * 256 = 1279. The command column holds what must come ahead of the closing 2568.
  const Case cases[] = {
      {1, 0, "该帐号不存在，请重新输入帐号。", 2570},
      {2, 0, "密码不正确，请重新输入密码", 2569},
      {3, 0, "    您的帐号、密保或是安全卡已被暂时锁定\n请关闭客户端并于3分钟后重新登陆", 0},
      {255, 0, "动态密码不正确，请重试", 2576},
      {255, 1, "帐号格式错误", 0},
      {255, 4, "网络繁忙请稍候再试", 0},
      {255, 7, "该帐号已经在其他区登录，请使用本区帐号登录", 0},
      {255, 8, "服务器拒绝认证该帐号", 0},
      {255, 9, "未知错误，请稍后重试。", 0},
      {9, 0, "    帐号或密保被锁定\n请稍后重试或联系相关人员", 0},
  };
  // Both ids must behave alike for the whole table, so a change to one refusal has to hold for the
  // other.
  for (WORD id : {WORD{721}, WORD{728}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " " + std::to_string(c.reason) + "/" + std::to_string(c.sub));
      commands_.clear();
      Handle(Message(id, {}, Reason(c.reason, c.sub)));
      EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{c.text});
      std::vector<int> expected;
      if (c.command != 0) expected.push_back(c.command);
      expected.push_back(2568);
      EXPECT_EQ(CommandIds(), expected);
      // The last command carries the whole header value and not just the reason: 255/1 arrives as
      // 511.
      EXPECT_EQ(commands_.back().word, static_cast<WPARAM>(static_cast<DWORD>(Reason(c.reason, c.sub))));
    }
  }
}

TEST_F(LoginMsgs, AccountMessagesByReason) {
  struct Case {
    WORD id;
    std::int32_t value;
    const char* text;  // null: no alert
  };
  // A value without a text of its own is silent for 723 (reason 7) and 469 (value 3), while 724
  // falls back to its unknown-error text, as reason 4 shows.
  const Case cases[] = {
      {723, Reason(1), "帐号已存在，请重新创建！"},
      {723, Reason(3), "帐号注册服务器拒绝注册！"},
      {723, Reason(255, 2), "注册功能暂未开放"},
      {723, Reason(255, 1), "网络繁忙请稍候再试"},
      {723, Reason(255, 4), "未知错误，请稍后再试"},
      {723, Reason(7), nullptr},
      {724, Reason(2), "    你提交的密码有问题：这个密码不正确，请\n务必填写密码内容！"},
      {724, Reason(255, 0), "动态密码错误，请重试"},
      {724, Reason(255, 5), "服务器拒绝修改密码"},
      {724, Reason(255, 3), "网络繁忙请稍候再试"},
      {724, Reason(255, 9), "未知错误，请稍后重试。"},
      {724, Reason(4), "未知错误，请稍后重试。"},
      {469, 1, "恭喜您，这个帐号名尚无人使用，请您务必详细\n填写注册资料。"},
      {469, 2, "您好，这个帐号名已经存在，请您另选一个帐号\n名注册。"},
      {469, 255, "网络繁忙请稍候再试"},
      {469, 3, nullptr},
      {468, 0, "修改密码成功！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
    Handle(Message(c.id, {}, c.value));
    EXPECT_EQ(TakeAlertTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
  }
  Handle(Message(467));
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"创建帐号成功！"});
  EXPECT_NE(FindCommand(2562), nullptr);
  // A body on the success reply must not suppress or double the alert; only the number of alerts
  // is checked.
  Handle(Message(467, "x"));
  EXPECT_EQ(TakeAlertTexts().size(), 1u);
}

TEST_F(LoginMsgs, AHeaderlessMessageIsIgnored) {
  // A whole 721 raises an alert and commands, as the refusal table shows, so silence here means
  // the 8-byte piece was dropped before its id was acted on.
  const std::string shortMsg = Message(721).substr(0, 8);
  Handle(shortMsg);
  EXPECT_TRUE(TakeAlertTexts().empty());
  EXPECT_TRUE(commands_.empty());
}

TEST_F(LoginMsgs, VerificationImagesCountFailuresOverTheRun) {
  // Three hundred equal bytes pack into far fewer, so the size of 300 read back below can only be
  // the inflated one.
  const std::string image(300, 'i');
  const auto packed = CompMsg(image.data(), image.size());
  ASSERT_TRUE(packed);
  const std::string body(packed->begin(), packed->end());
  Handle(Message(725, body, 1));
  EXPECT_EQ(g_pGameData->GetCodeImageSize(), 300);
  ASSERT_NE(FindCommand(2561), nullptr);
  EXPECT_EQ(FindCommand(2561)->word, 3u);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"验证错误！三次验证错误系统将锁定十分钟！"});
  // Header values 1 and 2 both add a failure, with or without a usable image. The count reaches 3
  // after this pair, and the next failure brings the final box. The order of these messages
  // therefore matters.
  Handle(Message(725, {}, 2));
  Handle(Message(725, "not zlib", 1));  // counted, but nothing shown
  EXPECT_EQ(protocol::CodeImageFailures(), 3);
  // Drops the boxes of the first three failures, so that the single box expected next belongs to
  // the fourth.
  TakeBoxes();
  Handle(Message(725, {}, 2));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "验证码再次错误，系统将锁定十分钟，请稍后登陆......");
  EXPECT_EQ(boxes[0].nOkCmd, 1626);
  EXPECT_EQ(boxes[0].nOkValue, 2);

  // Without this, the search below could find the first image's command, whose word was 3.
  commands_.clear();
  // Value 3 delivers an image without counting a failure: the count stays at 4 and no box appears.
  Handle(Message(725, body, 3));
  EXPECT_EQ(FindCommand(2561)->word, 4u);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(protocol::CodeImageFailures(), 4);
}

TEST_F(LoginMsgs, AnImageInflatingPastItsAreaIsIgnored) {
  // One byte over the area. The packed body is small, so the limit has to be applied to the
  // inflated length and not to the message length.
  const std::string image(CGameData::kCodeImageBytes + 1, 'i');
  const auto packed = CompMsg(image.data(), image.size());
  Handle(Message(725, std::string(packed->begin(), packed->end()), 3));
  EXPECT_EQ(FindCommand(2561), nullptr);
  EXPECT_EQ(g_pGameData->GetCodeImageSize(), 0);
}

TEST_F(LoginMsgs, ExtraChecksOpenTheirWindowsAndBoxes) {
  // The sub-reason picks the extra check: 0, 2 and 3 each raise 2568 and then their own command
  // (2576, 2583, 2584), while 1 puts the body into a box as the challenge.
  Handle(Message(508, "dyn", Reason(0, 0)));
  EXPECT_EQ(CommandIds(), (std::vector<int>{2568, 2576}));
  EXPECT_EQ(commands_[0].word, static_cast<WPARAM>(-2));
  EXPECT_EQ(commands_[1].word, 3u);
  Handle(Message(508, "1234", Reason(0, 1)));
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "请在令匣中输入括号内的挑战码(1234)\n并提交相关结果");
  EXPECT_EQ(boxes[0].nOkCmd, 1606);
  EXPECT_EQ(boxes[0].nOkValue, 2578);
  EXPECT_EQ(boxes[0].nInputLimit, 8);
  Handle(Message(508, std::string(64, '7'), Reason(0, 1)));  // a challenge over 63 characters
  EXPECT_TRUE(TakeBoxes().empty());
  // Forgets the commands left by the two challenge messages, so that the list below holds just the
  // pairs of sub-reasons 2 and 3.
  commands_.clear();
  Handle(Message(508, "card", Reason(0, 2)));
  Handle(Message(508, "state", Reason(0, 3)));
  EXPECT_EQ(CommandIds(), (std::vector<int>{2568, 2583, 2568, 2584}));
  Handle(Message(2808));
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nOkValue, 2577);
  EXPECT_EQ(boxes[0].nInputLimit, 6);
  commands_.clear();
  // Without a body 729 raises nothing, so the one command counted below comes from the second
  // message.
  Handle(Message(729));
  Handle(Message(729, "details"));
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].text, "details");
}

TEST_F(LoginMsgs, LoadsMatchNameOrShortName) {
  WriteGameIni("GroupNum=2\r\nGroup0=one\r\nGroupNick0=o1\r\nGroup1=two\r\nGroupNick1=t2\r\n");
  Handle(Message(465));
  g_pGameData->SetGroupPlayerNum(1, 99);
  // The body is a run of name/count pairs. "one" finds group 0 by its name, "t2" finds group 1 by
  // its short name and replaces the 99 set above, and "nobody" matches no group and is passed
  // over.
  Handle(Message(470, "one/10/t2/20/nobody/30"));
  EXPECT_EQ(g_pGameData->GetGroupPlayerNum(0), 10);
  EXPECT_EQ(g_pGameData->GetGroupPlayerNum(1), 20);
  // Group 1 ends at 0 rather than at the earlier 20 or the later 9: the old counts are cleared
  // before reading, and nothing after the malformed field is used.
  Handle(Message(470, "one/7/two/x7/t2/9"));  // stops at the malformed count
  EXPECT_EQ(g_pGameData->GetGroupPlayerNum(0), 7);
  EXPECT_EQ(g_pGameData->GetGroupPlayerNum(1), 0);
  EXPECT_EQ(CommandIds().back(), 2575);
  // The body is 6 + 1020 = 1026 bytes. It is refused before the counts are cleared, so group 0
  // keeps 7 instead of becoming 0 or 5.
  Handle(Message(470, "one/5/" + std::string(1020, 'x')));  // over 1,023 bytes
  EXPECT_EQ(g_pGameData->GetGroupPlayerNum(0), 7);
}

TEST_F(LoginMsgs, PaidTimeNoticesInOrder) {
  struct Case {
    std::int32_t value;
    WORD p1, p2, p3;
    const char* text;
  };
  // The rows pin which notice wins. A set p3 beats the day counts; the account's days in the low
  // word of the value beat the address's days in p1; the account's hours in the high word (3 <<
  // 16) beat the address's hours in p2. A day count of 1 reads as expiring today, and all zeros
  // give no notice.
  const Case cases[] = {
      {1, 5, 5, 1, "您享受IP授权服务"},
      {1, 5, 0, 0, "您的付费将于今天到期！"},
      {4, 5, 0, 0, "您的账户所剩余的天数：4天"},
      {0, 1, 0, 0, "当前IP的付费将于今天到期！"},
      {0, 6, 0, 0, "当前IP所剩余的天数：6天"},
      {3 << 16, 0, 9, 0, "你的账户所剩余的时间：3小时"},
      {0, 0, 9, 0, "当前IP所剩余的时间：9小时"},
      {0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    Handle(Message(466, "bad", c.value, c.p1, c.p2, c.p3));  // no address: no redirect
    EXPECT_EQ(TakeAlertTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
  }
  EXPECT_EQ(FindCommand(770), nullptr);
}

TEST_F(LoginMsgs, RedirectKeepsBothServersAndTheTicket) {
  // The server list's choice waits for this answer.
  g_pGameData->SetGroupCount(1);
  g_pGameData->SetGroup(0, "Sample", "sample1");
  auto* list = new CSelectServerWnd;
  root_->AddControl(list, -1);
  ASSERT_TRUE(list->Create(root_.get(), 0));
  list->ChooseGroup(0);
  ASSERT_TRUE(CSelectServerWnd::IsChoicePending());
  // The ticket lies above 2147483647, so reading it as a signed 32-bit number would fail or change
  // it.
  Handle(Message(466, "127.0.0.1/7011/4000000000"));
  EXPECT_FALSE(CSelectServerWnd::IsChoicePending());
  EXPECT_STREQ(g_pGameData->GetCharServerIP(), "127.0.0.1");
  EXPECT_EQ(g_pGameData->GetCharServerPort(), 7011);
  EXPECT_STREQ(g_pGameData->GetGameServerIP(), "127.0.0.1");
  EXPECT_EQ(g_pGameData->GetLoginTicket(), 4000000000u);
  // The connection is already pointed at the new port by the time the command is raised.
  EXPECT_EQ(g_pGameNet->Connection(0)->serverPort, 7011);
  EXPECT_NE(FindCommand(770), nullptr);
}

TEST_F(LoginMsgs, MalformedRedirectsAreRefused) {
  // In turn: a port with a letter, an address of 17 characters where a dotted one needs at most
  // 15, a missing ticket, and a body of 17 + 120 = 137 bytes.
  for (const std::string& body : {std::string("127.0.0.1/70x1/5"), std::string("1234567890.123456/7000/5"),
                                 std::string("127.0.0.1/7000"), "127.0.0.1/7000/5/" + std::string(120, 'x')}) {
    SCOPED_TRACE(body);
    Handle(Message(466, body));
  }
  EXPECT_EQ(FindCommand(770), nullptr);
  // The port is readable in some of these bodies, yet none is stored: a redirect is taken whole or
  // not at all.
  EXPECT_EQ(g_pGameData->GetCharServerPort(), 0);
}

TEST_F(LoginMsgs, RefusalsEndAtTheLogoutAnswer) {
  for (const auto& [id, text] : {std::pair<WORD, const char*>{722, "服务器人数已满，请稍后再试！"},
                                 std::pair<WORD, const char*>{527, "这个帐号不可用，服务器认证失败！"}}) {
    Handle(Message(id));
    const auto boxes = TakeBoxes();
    // Exactly one box may appear, because its OK command is what leads the player back to the
    // log-in stage.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, text);
    EXPECT_EQ(boxes[0].nOkCmd, protocol::kAnswerLogout);
  }
}

TEST_F(LoginMsgs, EveryIdHasOneHandler) {
  EXPECT_TRUE(CGameControl::DuplicateHandlerIds().empty());
  // The duplicate check covers the whole handler table, but this loop covers just the ids written
  // here, so a new message id has to be added by hand.
  for (WORD id : {465, 466, 467, 468, 469, 470, 472, 508, 527, 721, 722, 723, 724, 725, 728, 729, 902, 2808, 107, 131,
                  173, 264, 518, 519, 521, 522, 525, 532, 533, 534, 544, 528, 658, 1111, 1113, 1158, 2826, 65501,
                  65533, 65534}) {
    EXPECT_TRUE(CGameControl::HasHandler(id)) << id;
  }
}

}  // namespace
