// The relayed messenger requests: what each incoming record does (reply bytes and texts),
// how the pending request is answered, the voice-partner search answers and the one-to-one
// call; and that answers nobody asked for, short records and question boxes of replaced
// requests change nothing.
#include <cstring>
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "platform/Time.h"
#include "social/KeboVorel.h"

namespace {

// The field stays 16 bytes long with zeros behind the name. A name of 16 characters would leave no
// ending NUL, and a longer one would make the field grow and shift all that follows.
std::string Name16(const std::string& name) {
  std::string field(16, '\0');
  field.replace(0, name.size(), name);
  return field;
}

// The length is given because the value's bytes may be zero, where a plain C string would end. The
// bytes stand in the machine's own order.
std::string Word(WORD value) { return std::string(reinterpret_cast<const char*>(&value), 2); }
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// A record from its type field on, as the relay message hands it over.
std::string Incoming(WORD type, WORD result, const std::string& sender, const std::string& extra = {}) {
  // Type, result and sender make 2 + 2 + 16 = 20 bytes, the size of a basic record. Anything a
  // type adds comes after them.
  return Word(type) + Word(result) + Name16(sender) + extra;
}

// The relay request the client sends: header, the target's name, then the whole record.
std::string Reply(const std::string& target, WORD type, WORD result, const std::string& extra = {}) {
  // The record inside the request starts with a word of 1 before its type, which an incoming
  // record built here does not have. Its name field holds the sender, the player "Me".
  MsgHeader header{0, 2570, 0, 0, 0};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + Name16(target) + Word(1) + Word(type) +
         Word(result) + Name16("Me") + extra;
}

// The bridge is called directly with the records and runs on a clock that the tests move by hand,
// so waiting times are exact and take no real time.
class KeboRelay : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    platform::SetTickSource([this] { return now_; });
  }
  void TearDown() override {
    // The tick source holds a pointer to this fixture, so it has to be taken back before the
    // fixture is gone.
    platform::SetTickSource(nullptr);
    SocialTest::TearDown();
  }
  void Receive(const std::string& record) { bridge_.IM_MSG(record.data(), record.size()); }

  std::uint64_t now_ = 1000;
  CKeboVorel bridge_;
};

TEST_F(KeboRelay, EachIncomingRecordGivesItsReplyAndText) {
  struct Case {
    const char* what;
    std::string record;
    std::vector<std::string> replies;
    std::vector<std::string> lines;
  } cases[] = {
      {"peer not logged in", Incoming(0, 0, "Bob"), {}, {"Bob 的客户端为语桥版本，和您的不一致"}},
      {"friend request", Incoming(1, 0, "Bob"), {Reply("Bob", 0, 0)}, {}},
      {"unasked friend answer", Incoming(2, 2, "Bob"), {}, {}},
      {"role request", Incoming(3, 0, "Bob"), {}, {}},
      {"unasked role information", Incoming(4, 0, "Bob", Dword(1) + Dword(2)), {}, {}},
      {"voice invitation", Incoming(5, 0, "Bob"), {Reply("Bob", 0, 0)}, {}},
      {"unasked call answer", Incoming(6, 1, "Bob", Word(0)), {}, {}},
      {"hang-up without a call", Incoming(7, 0, "Bob"), {}, {}},
      {"called without messenger",
       Incoming(15, 1, "Bob"),
       {},
       {"Bob 刚刚给您拨电话了，可是您没有安装恒岳语桥，所以不能接通。（详情查看http://im.vorel.example/）"}},
      {"friend without messenger", Incoming(15, 0, "Bob"), {}, {"Bob 想加您为好友，可是您没有安装恒岳语桥"}},
      {"hint", Incoming(17, 0, "Bob"), {}, {}},
      {"messenger friend request refused at once", Incoming(18, 0, "Bob"), {Reply("Bob", 19, 2)}, {}},
      {"unasked messenger friend answer", Incoming(19, 2, "Bob"), {}, {}},
      {"unknown type", Incoming(99, 0, "Bob"), {}, {}},
      {"record shorter than a basic one", Incoming(1, 0, "Bob").substr(0, 19), {}, {}},
      {"name not ended within 16 bytes", Word(1) + Word(0) + std::string(16, 'x'), {}, {}},
  };
  // All cases run through the same bridge one after another, so a request left open by one would
  // change the answers to the next. The short record has 19 of the 20 bytes, and sixteen x leave
  // no room for the ending NUL.
  for (const Case& c : cases) {
    Receive(c.record);
    EXPECT_EQ(TakeRequests(), c.replies) << c.what;
    EXPECT_EQ(TakeLines(), c.lines) << c.what;
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(KeboRelay, InvitationsOffOrDuringACallAreRefusedWithTheirResult) {
  struct Case {
    bool invitable;
    const char* peer;
    WORD kind;
    std::string reply;
    const char* line;
  } cases[] = {
      {false, nullptr, 0, Reply("Bob", 6, 3, Word(0)), "您拒绝了 Bob 的语音聊天邀请"},
      {false, nullptr, 1, Reply("Bob", 6, 3, Word(1)), "您拒绝了接听 Bob 的电话"},
      {true, "Cid", 0, Reply("Bob", 6, 4, Word(0)), "Bob 想邀请您语音聊天"},
      {true, "Cid", 2, Reply("Bob", 6, 4, Word(2)), "Bob 想邀请您电话聊天"},
  };
  for (const Case& c : cases) {
    // Invitations switched off give result 3, and a running call with another partner gives 4. A
    // null peer means that no call is running.
    g_pGameData->GetConfig().m_bIMVoiceInvitable = c.invitable ? 1 : 0;
    bridge_.SetTalkPeer(c.peer, 0, false);
    // In an invitation the second word is the kind and not a result: 0 for voice, 1 for a phone
    // call. The answer of type 6 carries its own result there and repeats the kind in a word at
    // the end.
    Receive(Incoming(5, c.kind, "Bob"));
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{c.reply}) << c.line;
    EXPECT_EQ(TakeLines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(bridge_.GetPendingRequest().empty()) << "every answer clears the pending request";
  }
}

TEST_F(KeboRelay, ARefusalAfterThreeMinutesIsReportedAsNotAnswered) {
  struct Case {
    // The limit is 3 * 60 * 1000 = 180000 milliseconds and belongs to the late side: 179999 is
    // still a refusal with result 2, while 180000 gives 7.
    std::uint64_t waited;
    WORD result;
    const char* line;
  } cases[] = {
      {179999, 2, "您拒绝了接听 Bob 的电话"},
      {180000, 7, "Bob 曾经打电话给您，很可惜，您没有及时接听电话"},
  };
  for (const Case& c : cases) {
    const std::string invitation = Incoming(5, 1, "Bob");
    bridge_.SetPendingRequest(invitation.data(), invitation.size());
    // The wait counts from the moment the request was set, so the clock moves between the two
    // calls. The player's answer is kRefused in both cases; the elapsed time alone changes what is
    // reported.
    now_ += c.waited;
    bridge_.IM_Answer(CKeboVorel::kRefused, CKeboVorel::kRemember);
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{Reply("Bob", 6, c.result, Word(1))});
    EXPECT_EQ(TakeLines(), std::vector<std::string>{c.line});
  }
  EXPECT_EQ(g_pGameData->GetConfig().m_bIMVoiceInvitable, 0) << "the ticked option turns invitations off";
  // The option has to reach the file on disk as well as the configuration in memory.
  EXPECT_NE(install_.Read("data/config.ini").find("IMVoiceInvitable=No"), std::string::npos);
}

TEST_F(KeboRelay, AcceptingACallJoinsTheInvitersRoomOnlyForAKnownMessengerFriend) {
  const std::string phone = Incoming(5, 1, "Bob");
  bridge_.SetPendingRequest(phone.data(), phone.size());
  bridge_.IM_Answer(CKeboVorel::kAccepted, CKeboVorel::kDontRemember);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"您接听了 Bob 的电话，语音接通啦"});
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Reply("Bob", 6, 1, Word(1))});
  // Starting at -1 shows that the call really writes the kind, since the expected value is 0.
  int kind = -1;
  EXPECT_STREQ(bridge_.GetTalkPeer(&kind), "Bob");
  EXPECT_EQ(kind, 0);

  const std::string voice = Incoming(5, 0, "Cid");
  bridge_.SetPendingRequest(voice.data(), voice.size());
  bridge_.IM_Answer(CKeboVorel::kAccepted, CKeboVorel::kDontRemember);
  // The voice invitation comes from someone who is not known as a messenger friend, so accepting
  // it fails: no answer goes out and the call with Bob stays.
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Cid 已经下线或者关闭了语桥，语音连接失败"});
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_STREQ(bridge_.GetTalkPeer(nullptr), "Bob");

  Receive(Incoming(7, 0, "Cid"));
  EXPECT_STREQ(bridge_.GetTalkPeer(nullptr), "Bob") << "only the partner can hang up";
  Receive(Incoming(7, 0, "Bob"));
  EXPECT_EQ(bridge_.GetTalkPeer(nullptr), nullptr);
}

TEST_F(KeboRelay, AnswersCountOnlyForARequestThisClientSent) {
  bridge_.SEND_Quest("Bob", 5, 0, 0, true);
  EXPECT_TRUE(TakeRequests().empty()) << "a request that needs the messenger log-in is not sent";
  // The unsent request also leaves nothing open, so even a well-formed acceptance from the right
  // sender finds nothing to answer.
  Receive(Incoming(6, 1, "Bob", Word(0)));
  EXPECT_EQ(bridge_.GetTalkPeer(nullptr), nullptr) << "no one can put the player into a voice room";

  bridge_.SEND_Quest("Bob", 5, 0, 0, false);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Reply("Bob", 5, 0)});
  // Eve's answer must not use up the request either: Bob's acceptance right after it still counts.
  Receive(Incoming(6, 1, "Eve", Word(0)));
  EXPECT_EQ(bridge_.GetTalkPeer(nullptr), nullptr) << "another sender's answer does not count";
  Receive(Incoming(6, 1, "Bob", Word(0)));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Bob 接受了您的语音聊天邀请"});
  EXPECT_STREQ(bridge_.GetTalkPeer(nullptr), "Bob");
  Receive(Incoming(6, 1, "Bob", Word(0)));
  EXPECT_TRUE(TakeLines().empty()) << "the answer was taken";

  struct Case {
    WORD result;
    WORD kind;
    const char* line;
  } refusals[] = {
      {2, 1, "很抱歉，Bob 拒绝接听电话，稍候再试吧"}, {2, 0, "Bob 拒绝了您的邀请"},
      {7, 1, "很抱歉，电话呼叫 Bob 无应答，稍候再试吧"}, {7, 0, "Bob 拒绝了您的邀请"},
      {3, 0, "Bob 拒绝邀请语音"},
  };
  // An answer uses up its request, so each case sends a new one. With the same result the text
  // depends on the kind, as with 2 and 7 for a phone call and for voice.
  for (const Case& c : refusals) {
    bridge_.SEND_Quest("Bob", 5, c.kind, 0, false);
    Receive(Incoming(6, c.result, "Bob", Word(c.kind)));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{c.line});
  }
  // The requests sent in the loop are thrown away; only the lines matter there.
  TakeRequests();
  bridge_.SEND_Quest("Bob", 5, 0, 0, false);
  Receive(Incoming(6, 4, "Bob", Word(0)));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Bob 正在语音中"});
  // Bob became the partner through the acceptance further up, and after this answer there is none.
  EXPECT_EQ(bridge_.GetTalkPeer(nullptr), nullptr) << "a busy partner ends the call";
}

TEST_F(KeboRelay, AMessengerFriendAcceptanceCarriesTheOwnIdAndTheCheckText) {
  bridge_.SEND_Quest("Bob", 18, 0, 0, false);
  TakeRequests();
  Receive(Incoming(19, 1, "Bob", Dword(5) + Dword(0)));
  // The record holds the two id words but no text after them. It does not close the request, which
  // is why the refusal that follows is still reported.
  EXPECT_TRUE(TakeLines().empty()) << "an acceptance without its check text is refused";
  Receive(Incoming(19, 2, "Bob"));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Bob 未安装或未登录语桥，增加 Bob 为好友失败"});

  const std::string request = Incoming(18, 0, "Bob", Dword(0) + Dword(0) + "CHECK123");
  bridge_.SetPendingRequest(request.data(), request.size());
  bridge_.IM_Answer(CKeboVorel::kAccepted, CKeboVorel::kDontRemember);
  // The answer holds the player's own id as two words, both 0 here, and then gives back the check
  // text exactly as it came.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Reply("Bob", 19, 1, Dword(0) + Dword(0) + "CHECK123")});
}

TEST_F(KeboRelay, StartingACallAndTheSearchAnswers) {
  struct Case {
    int type;
    const char* name;
    int flag;
    const char* line;
  } replies[] = {
      {0, nullptr, 0, "没有找到合适的聊天对象"},
      {0, "Me", 0, "不能和自己进行聊天，请输入其它角色名"},
      {0, "Bob", 0, "Bob 不在线或者不存在"},
      {1, "Me", 0, "系统没有找到合适的对象。(不能和自己进行聊天)"},
      {1, nullptr, 0, "没有找到合适的聊天对象"},
      {1, "Bob", 1, "恭喜您一线牵成功，缘分马上降临，电话连接中，请稍候..."},
      {2, "Bob", 0, "Bob 未安装或未登录恒岳语桥，不能使用语音功能"},
      {3, "Bob", 0, "Bob 和您都没有麦克"},
  };
  // The type chooses the text and the name refines it: the player's own name and a missing one
  // each have their own line under types 0 and 1.
  for (const Case& c : replies) {
    bridge_.OnTalkTargetReply(c.type, c.name, c.flag);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{c.line}) << c.type;
  }
  EXPECT_TRUE(bridge_.StartTalk("Bob", nullptr, 0));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"您邀请 Bob 语音聊天"});

  bridge_.SetTalkPeer("Bob", 1, true);
  // Calling the present partner again returns false and only tells of the running call.
  EXPECT_FALSE(bridge_.StartTalk("Bob", nullptr, 0));
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"您正与 Bob 电话聊天"});
  // For another partner the result is already true although only a question is asked. The old call
  // goes on until the box is confirmed.
  EXPECT_TRUE(bridge_.StartTalk("Cid", nullptr, 0));
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您正与 Bob 电话聊天，\n要中断此对话进行新的连接吗？");
  EXPECT_EQ(boxes[0].nOkCmd, 1598);
  EXPECT_EQ(boxes[0].nCancelCmd, 1599);
  EXPECT_EQ(boxes[0].dwFlags, 33u);
  EXPECT_EQ(boxes[0].dwTimeout, 30000u);

  // A newer request replaces the one the box asked about: the box's answer does nothing.
  const std::string newer = Incoming(18, 0, "Eve");
  // The value in the box marks the request it was opened for. It is kept here so that the old
  // answer can be given after the request has been replaced.
  const DWORD asked = static_cast<DWORD>(boxes[0].nOkValue);
  bridge_.SetPendingRequest(newer.data(), newer.size());
  bridge_.IM_AnswerBox(CKeboVorel::kAccepted, CKeboVorel::kDontRemember, asked);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_STREQ(bridge_.GetTalkPeer(nullptr), "Bob");

  bridge_.StartTalk("Cid", nullptr, 0);
  // Asking again makes a new pending request with a value of its own, and only an answer with that
  // value starts the call to Cid.
  const DWORD current = static_cast<DWORD>(TakeBoxes().at(0).nOkValue);
  bridge_.IM_AnswerBox(CKeboVorel::kAccepted, CKeboVorel::kDontRemember, current);
  EXPECT_EQ(bridge_.GetTalkPeer(nullptr), nullptr) << "the confirmed new call ends the old one";
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"您邀请 Cid 语音聊天"});
}

}  // namespace
