/*
 * Checks the rules that turn a typed chat line into what is sent, without a window or a
 * connection. PlanChatSend gets the line and a context filled by the test, and returns an action
 * with a kind, a text and a window message, which is compared with the expected one.
 * LimitLineBreaks is tested as a plain text function, and CPanelEdit for the tagged text it makes
 * from typed and inserted pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "gamedata/TalkMgr.h"
#include "hud/ChatSend.h"
#include "ui/richtext/PanelEdit.h"

namespace {

// One row of the table: the fields down to level are input, the last three the expected action.
struct SendCase {
  const char* name;
  int channel;
  std::string typed;
  std::string partner;
  DWORD messengerId;
  int byte7;
  bool advert;
  int level;
  ChatSendKind kind;
  std::string sent;
  int windowMsg;
};

TEST(ChatSend, TypedLinesBecomeOneRequestOrAlert) {
  CTalkMgr talk;
  // Neighbouring rows mostly differ in one input, which shows what decides. With "&卖", level 19
  // gives the alert, level 20 sends the line, and without the flag it is dropped even at level 30.
  const SendCase cases[] = {
      {"world channel adds its prefix", 2, "大家好", "", 0, 0, true, 30, ChatSendKind::kServer, "!!大家好", 0},
      {"typed prefix is not doubled", 2, "!!大家好", "", 0, 0, true, 30, ChatSendKind::kServer, "!!大家好", 0},
      {"another channel's typed prefix", 2, "!~喂", "", 0, 0, true, 30, ChatSendKind::kServer, "!~喂", 0},
      {"channel 12 never adds", 12, "你好", "", 0, 0, true, 30, ChatSendKind::kServer, "你好", 0},
      {"private to the partner", 3, "你好", "张三", 0, 0, true, 30, ChatSendKind::kPrivate, "/张三 你好", 0},
      {"private without partner", 3, "你好", "", 0, 0, true, 30, ChatSendKind::kServer, "你好", 0},
      {"partner on the messenger", 3, "你好", "张三", 7, 0, true, 30, ChatSendKind::kMessenger, "$张三 你好", 0},
      {"guild admin channel for admins", 4, "集合", "", 0, 253, true, 30, ChatSendKind::kServer, "@!集合", 0},
      {"guild admin channel for others", 4, "集合", "", 0, 0, true, 30, ChatSendKind::kServer, "集合", 0},
      {"client command", 2, "@fps", "", 0, 0, true, 30, ChatSendKind::kWindowMsg, "@fps", 1076},
      {"client commands match whole", 2, "@fpsx", "", 0, 0, true, 30, ChatSendKind::kServer, "@fpsx", 0},
      {"feedback test", 12, "@TestCrack", "", 0, 0, true, 30, ChatSendKind::kFeedback, "测试\r\n第一行\n第二行\n第三行", 0},
      {"dollar line", 2, "$hi", "", 0, 0, true, 30, ChatSendKind::kMessenger, "$hi", 0},
      {"emote word", 12, "玫瑰", "", 0, 0, true, 30, ChatSendKind::kServer, "~玫瑰", 0},
      {"emote word with more text", 12, "玫瑰花", "", 0, 0, true, 30, ChatSendKind::kServer, "玫瑰花", 0},
      {"advert too young", 12, "&卖", "", 0, 0, true, 19, ChatSendKind::kAlert, "如果不足20级不能发布商业广告", 0},
      {"advert allowed", 12, "&卖", "", 0, 0, true, 20, ChatSendKind::kServer, "&卖", 0},
      {"advert without the flag", 12, "&卖", "", 0, 0, false, 30, ChatSendKind::kDropped, "&卖", 0},
      {"empty line", 12, "", "", 0, 0, true, 30, ChatSendKind::kNothing, "", 0},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so nothing set for one case reaches the next.
    ChatSendContext context;
    context.talk = &talk;
    context.channel = c.channel;
    context.partnerName = c.partner;
    // A nonzero id here moves a private line to the messenger: with 7 the partner's line starts
    // with "$" instead of "/".
    context.messengerIds[1] = c.messengerId;
    context.characterByte7 = c.byte7;
    context.advertAllowed = c.advert;
    context.level = c.level;
    // Well above the 1000 an advert needs, so the money rule cannot hide the result of the level
    // and flag rows.
    context.money = 5000;
    const ChatSendAction action = PlanChatSend(c.typed, c.typed, context);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(action.text, c.sent);
    EXPECT_EQ(action.windowMsg, c.windowMsg);
  }
}

TEST(ChatSend, AdvertNeedsMoneyAndEmoteSentencesReplaceTheText) {
  CTalkMgr talk;
  ChatSendContext context;
  context.talk = &talk;
  context.advertAllowed = true;
  context.level = 50;
  // One below the limit of 1000, with level and flag both sufficient, so money alone causes the
  // alert.
  context.money = 999;
  EXPECT_EQ(PlanChatSend("&卖", "&卖", context).text, "现金不足1000不能发布商业广告");
  context.emoteSentences = true;
  context.parseSentence = [](const char*) { return "张三向大家挥手"; };
  const ChatSendAction action = PlanChatSend("挥手", "挥手", context);
  EXPECT_EQ(action.kind, ChatSendKind::kServer);
  EXPECT_EQ(action.text, "张三向大家挥手");
}

TEST(ChatSend, LineBreakCodesAreCountedAndCutWhole) {
  // A break code is '#r' whose '#' is not the second half of an escaped "##". Past the fifth, both
  // characters of a code go and the text around it stays, hence "678" at the end of the second
  // case.
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"a#rb#rc#r", "a#rb#rc#r"},                        // three: as typed
      {"1#r2#r3#r4#r5#r6#r7#r8", "1#r2#r3#r4#r5#r678"},  // seven: five kept
      {"##r##r##r##r##r##r##r", "##r##r##r##r##r##r##r"},  // escaped '#' followed by 'r': no codes
      {"###r#r#r#r#r#r", "###r#r#r#r#r"},                  // an escape then six codes
      {"大#r", "大#r"},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitLineBreaks(c.text), c.kept) << c.text;
}

// Emoticon codes put in by the emoticon window stay codes; a '#' the player types is escaped.
TEST(ChatSend, PanelEditSendsInsertedCodesAsCodesAndTypedHashesAsText) {
  CPanelEdit edit;
  edit.InsertStr("a#");
  edit.InsertCode("#12");
  edit.InsertStr("b");
  int length = 0;
  const std::string tagged = edit.TranslateToTaggedText(&length, false);
  // The typed '#' is doubled and the inserted code is not: "a##", "#12" and "b" join to 7
  // characters. Read from the left, the first two hashes form the escape and the third opens the
  // code.
  EXPECT_EQ(tagged, "a###12b");
  EXPECT_EQ(length, static_cast<int>(tagged.size()));
}

}  // namespace
