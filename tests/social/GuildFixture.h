// The world of the guild tests: both data blocks with an own character of a name, a recording
// game-control object and root, and builders of guild messages (header with sub-type and
// parameters, TLV bodies, member data). Dates are shown in a pinned time zone.
#pragma once

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "GuildArt.h"
#include "HudArt.h"
#include "WidgetArt.h"
#include "net/Tlv.h"
#include "social/GuildMgr.h"
#include "support/ItemsFixture.h"
#include "world/Character.h"

namespace guildtest {

using itemstest::Request;

inline std::string Header(WORD subType, WORD p2 = 0, WORD p3 = 0, WORD id = CGuildMgr::kMsgId) {
  MsgHeader header{};
  header.id = id;
  header.at6 = subType;
  header.at8 = p2;
  header.at10 = p3;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

// A TLV list built item by item.
class Tlv {
 public:
  Tlv& Add(WORD type, const std::string& value) {
    TlvAppend(text_, type, value.data(), value.size());
    return *this;
  }
  template <typename T>
  Tlv& AddRecord(WORD type, const T& value) {
    return Add(type, std::string(reinterpret_cast<const char*>(&value), sizeof value));
  }
  const std::string& Str() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  std::string text_;
};

// Member data: online flag, level, star position, counts.
inline GuildMemberData Data(bool online, int level, int position = 0, WORD weekly = 0, WORD total = 0) {
  GuildMemberData data{};
  data.flags = static_cast<BYTE>((online ? 2 : 0) | (position << 2));
  data.level = static_cast<BYTE>(level);
  data.weekly = weekly;
  data.total = total;
  return data;
}

template <typename T>
std::string BytesOf(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

inline std::string Skill(int id, int level) {
  const WORD entry = static_cast<WORD>(level << 8 | id);
  return std::string(reinterpret_cast<const char*>(&entry), 2);
}

template <typename Base>
class GuildWorld : public itemstest::ItemsWorld<Base> {
 protected:
  static constexpr char kOwnName[] = "阿明";

  void SetUp() override {
    itemstest::ItemsWorld<Base>::SetUp();
    savedTz_ = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
    setenv("TZ", "UTC", 1);
    tzset();
    SetOwnText(0, kOwnName);
  }
  void TearDown() override {
    if (savedTz_.empty()) unsetenv("TZ"); else setenv("TZ", savedTz_.c_str(), 1);
    tzset();
    itemstest::ItemsWorld<Base>::TearDown();
  }

  CGuildMgr& Guild() { return this->self_->m_guildMgr; }
  void Send(const std::string& message) { Guild().ParseData(message.data(), static_cast<int>(message.size())); }
  void Send(WORD subType, const std::string& body, WORD p2 = 0, WORD p3 = 0) { Send(Header(subType, p2, p3) + body); }

  // Text field n of the own record (0 name, 5 guild name, 6 guild title).
  void SetOwnText(int n, const char* text) {
    static constexpr int kOffsets[] = {16, 32, 46, 60, 76, 86, 104};
    char* field = reinterpret_cast<char*>(&this->self_->m_character.m_record) + kOffsets[n];
    std::strcpy(field, text);
  }

  // The standard picture: officers first, then the newcomers' group.
  void SendInfo(const std::string& leaderName = "团长甲", const std::string& agent = "副手乙") {
    Send(200, Tlv().Add(1, leaderName).Add(2, agent).Add(3, std::string("副一") + '\0' + "副二").Add(12, "玫瑰").Add(5, "公告"));
  }

  std::vector<int> CommandIds() const {
    std::vector<int> ids;
    for (const auto& c : this->root_->commands) ids.push_back(c.code);
    return ids;
  }
  std::vector<itemstest::Command> RootCommands(int id) const {
    std::vector<itemstest::Command> found;
    for (const itemstest::Command& c : this->root_->commands)
      if (c.code == id) found.push_back(c);
    return found;
  }
  // Keys and names of a group in order.
  static std::vector<std::pair<int, std::string>> Keys(const GuildGroup& group) {
    std::vector<std::pair<int, std::string>> keys;
    for (const auto& [key, member] : group.members) keys.emplace_back(key, member.name);
    return keys;
  }

 private:
  std::string savedTz_;
};

// The same world on the renderer with the kit's skins, its widgets (the scroll bars' thumb) and
// the guild windows' pictures, and
// helpers that open a window, press its buttons, type into its edits and draw it.
class SocialWindows : public GuildWorld<uitest::UiRig> {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteFiles); }
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHudArt(root) &&
           datakit::WriteWidgetArt(root) && datakit::WriteGuildArt(root);
  }

  // A window of the class under the root, given its opening parameter and created.
  template <typename Window>
  Window* Open(LPARAM param = 0) {
    auto* window = new Window;
    root_->AddControl(window, -1);
    if constexpr (requires { window->SetParam(param); }) window->SetParam(param);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  static void Press(CControl* window, CControl* button) { window->Msg(kNtClicked, 0, CtrlParam(button)); }
  static void Type(CControl* edit, const std::string& text) {
    edit->SetFocus();
    for (const char c : text) edit->OnChar(static_cast<BYTE>(c));
  }
  // Draws a frame and counts the window's changed pixels.
  int DrawnPixels(const CControl* window) {
    DrawFrame();
    return Changed(window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + window->m_nWidth,
                   window->m_nScreenY + window->m_nHeight);
  }
  std::vector<Request> Sent(int id) const {
    std::vector<Request> found;
    for (const Request& r : requests_)
      if (r.header.id == id) found.push_back(r);
    return found;
  }
};

}  // namespace guildtest
