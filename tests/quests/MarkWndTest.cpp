// The server's multiple-choice form: the question's body read within its length, ticks held to
// the server's limit, the answer in list order and byte for byte, and the form closed by OK
// and Cancel. With VOREL_SCREENSHOT_DIR set the form is saved as mark-form.bmp.
#include <gtest/gtest.h>

#include <string>

#include "QuestsFixture.h"
#include "quests/MarkWnd.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"

using namespace std::string_literals;

namespace {

constexpr DWORD kFormId = 0x00050002;  // limit 2 in the low word

class MarkWndTest : public queststest::QuestWindowsTest {
 protected:
  CMarkWnd* OpenForm(const std::string& body, int picks, DWORD formId = kFormId) {
    auto* form = new CMarkWnd;
    form->SetWndData(body.data(), static_cast<int>(body.size()), picks, formId);
    root_->AddControl(form, -1);
    EXPECT_TRUE(form->Create(root_.get(), 0));
    return form;
  }
  static void Tick(CMarkWnd* form, std::size_t option) { form->GetOptions()[option].check->OnClick(0); }
  static int State(CMarkWnd* form, std::size_t option) { return form->GetOptions()[option].check->GetState(); }
  std::vector<itemstest::Command> Closes() const {
    std::vector<itemstest::Command> out;
    for (const itemstest::Command& c : root_->commands)
      if (c.code == 858) out.push_back(c);
    return out;
  }
};

TEST_F(MarkWndTest, TicksStayWithinTheLimitAndTheAnswerFollowsTheList) {
  CMarkWnd* form = OpenForm("题\0说明\0A\0B\0C"s, 2);
  ASSERT_EQ(form->GetOptions().size(), 3u);
  Tick(form, 2);
  Tick(form, 0);
  Tick(form, 1);  // a third tick over the limit of two is taken back
  EXPECT_EQ(State(form, 1), 0);
  EXPECT_EQ(form->GetPicksLeft(), 0);
  Tick(form, 0);  // untick A: one pick free again
  EXPECT_EQ(form->GetPicksLeft(), 1);
  Tick(form, 1);
  EXPECT_EQ(State(form, 1), 1);
  EXPECT_EQ(form->GetPicksLeft(), 0);
  DrawFrame();
  SaveScreen("mark-form");

  form->GetOkButton()->OnClick(0);
  const std::vector<itemstest::Request> sent = Sent(1100);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.value, static_cast<std::int32_t>(kFormId));
  EXPECT_EQ(sent[0].body, "题\0B\0C"s);  // list order, not the order of the ticks
  ASSERT_EQ(Closes().size(), 1u);
  EXPECT_EQ(Closes()[0].first, 0);
}

TEST_F(MarkWndTest, NothingIsSentWithoutATickOrOnCancel) {
  struct Case {
    const char* name;
    int picks;
    bool cancel;
  };
  const Case cases[] = {{"no tick", 2, false}, {"limit of zero", 0, false}, {"cancel", 2, true}};
  for (const Case& c : cases) {
    requests_.clear();
    root_->commands.clear();
    CMarkWnd* form = OpenForm("题\0说明\0A\0B"s, c.picks);
    if (c.picks == 0) Tick(form, 0);
    if (c.cancel) {
      Tick(form, 1);
      form->GetCancelButton()->OnClick(0);
    } else {
      form->GetOkButton()->OnClick(0);
    }
    EXPECT_EQ(State(form, 0), 0) << c.name;
    EXPECT_TRUE(Sent(1100).empty()) << c.name;
    EXPECT_EQ(Closes().size(), 1u) << c.name;
    root_->DestroyChildren();
  }
}

TEST_F(MarkWndTest, TheBodyIsReadWithinItsLength) {
  struct Case {
    std::string body;
    std::string title;
    std::string description;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"title without an end"s, "title without an end", "", {}},
      {"t\0d\0last without NUL"s, "t", "d", {"last without NUL"}},
      {"\0d\0A\0"s, "", "d", {"A"}},
      {"t\0d\0"s, "t", "d", {}},
      {"t\0d\0\0B"s, "t", "d", {"", "B"}},
  };
  for (const Case& c : cases) {
    CMarkWnd* form = OpenForm(c.body, 2);
    EXPECT_EQ(form->GetTitleText(), c.title);
    EXPECT_EQ(form->GetDescription(), c.description);
    std::vector<std::string> options;
    for (const CMarkWnd::Option& option : form->GetOptions()) options.push_back(option.text);
    EXPECT_EQ(options, c.options);
    root_->DestroyChildren();
  }
  // An empty title: the answer begins with the NUL before the first option.
  CMarkWnd* form = OpenForm("\0d\0A"s, 1);
  Tick(form, 0);
  form->GetOkButton()->OnClick(0);
  ASSERT_EQ(Sent(1100).size(), 1u);
  EXPECT_EQ(Sent(1100)[0].body, "\0A"s);
}

TEST_F(MarkWndTest, ALongDescriptionIsNotShownButTheOptionsWork) {
  const std::string body = "t\0"s + std::string(121, 'x') + "\0A"s;
  CMarkWnd* form = OpenForm(body, 1);
  const auto* view = dynamic_cast<const CCtrlMultiEdit*>(form->m_pFirstChild);
  for (CControl* child = form->m_pFirstChild; view == nullptr && child != nullptr; child = child->m_pNext)
    view = dynamic_cast<const CCtrlMultiEdit*>(child);
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->GetText(), "");
  Tick(form, 0);
  EXPECT_EQ(State(form, 0), 1);
}

}  // namespace
