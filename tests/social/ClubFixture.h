// The world of the social panel's tests: the guild world on the renderer with the kit's skins,
// the guild windows' and the social panel's pictures; helpers for circles, the party, the
// characters of the map and the tree's picks.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "ClubArt.h"
#include "GuildFixture.h"
#include "gamedata/NameGroup.h"
#include "gamedata/TeamList.h"
#include "social/SocialUi.h"
#include "support/QueuedBoxes.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "social/ClubFolders.h"
#include "ui/CtrlClubItem.h"
#include "ui/MenuWndQ.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace clubtest {

using itemstest::Request;

class ClubWorld : public guildtest::SocialWindows {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteClubFiles); }
  static bool WriteClubFiles(const std::filesystem::path& root) {
    return WriteFiles(root) && datakit::WriteClubArt(root);
  }

  void SetUp() override {
    guildtest::SocialWindows::SetUp();
    g_MsgBoxMgr.Clear();
  }

  // A guild with the own character in it: groups of {name, members}, the given leader.
  void MakeGuild(const std::string& leader, const std::vector<std::pair<std::string, std::vector<std::string>>>& groups) {
    SetOwnText(5, "玫瑰");
    CGuildMgr& guild = Guild();
    guild.name = "玫瑰";
    guild.leader = leader;
    guild.memberCount = 0;
    guild.groups.clear();
    for (const auto& [name, members] : groups) {
      GuildGroup& group = guild.groups.emplace_back();
      group.name = name;
      int key = 0;
      for (const std::string& member : members) {
        GuildMember record;
        record.name = member;
        record.online = 1;
        group.members.emplace(key++, record);
        ++guild.memberCount;
      }
    }
  }

  // A circle of the friend (0) or master (1) circles with members {name, flags}.
  CNameBase& Circle(int which, const std::string& name, const std::vector<std::pair<std::string, DWORD>>& members) {
    CNameBase& circle = *client_->m_nameGroups[which].AddTeam();
    circle.SetName(name.c_str());
    for (const auto& [member, flags] : members)
      circle.AddMemberName(member.c_str(), nullptr, 0, 0, flags, CNameBase::kGroupOrder);
    return circle;
  }

  void AddPartyMember(const std::string& name, bool leader, WORD state = 1) {
    TeamMemberRecord record{};
    record.first = state;
    record.role = leader ? 1 : 0;
    std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
    g_pGameData->m_teamList.Add(record);
  }

  // A player of the map at a tile.
  CSimpleCharacter* Player(DWORD id, const std::string& name, int x, int y, const char* title = "") {
    CSimpleCharacter* node = client_->m_mapArray.AddCharacter(x, y, id, 0);
    node->SetTile(x, y);
    node->SetPosition(x, y);
    std::memset(node->m_record.texts.name, 0, sizeof node->m_record.texts.name);
    std::memcpy(node->m_record.texts.name, name.data(), std::min(name.size(), sizeof node->m_record.texts.name));
    node->m_record.looks.kind = kNodePlayer;
    std::strncpy(node->m_record.texts.guildTitle, title, sizeof node->m_record.texts.guildTitle - 1);
    return node;
  }

  // Picks a row of a folder as a pressed button does.
  static void Pick(CNameRowsFolder* folder, int row) { folder->PickRow(row); }

  // A button of a shown window pressed by pointer, as the player presses it.
  void Press(const CControl* button) {
    root_->Draw();
    CRootPointer(*root_).ClickOn(button);
  }
  // A right click by pointer on a row of a shown folder, near the row's left end; the point.
  POINT RightClickRow(const CNameRowsFolder& folder, int row) {
    int y = 0;
    while (y < folder.m_nHeight && folder.RowAt(y) != row) ++y;
    EXPECT_LT(y, folder.m_nHeight) << "the folder shows no row " << row;
    const POINT at{folder.m_nScreenX + 24, folder.m_nScreenY + y + 2};
    CRootPointer pointer(*root_);
    pointer.PointAt(at.x, at.y);
    pointer.RightClickAt(at.x, at.y);
    return at;
  }
  // The open pop-up menu's items, after checking that it stands at a point.
  static std::vector<MenuItem> MenuAt(POINT at) {
    const CCtrlMenuWndQ* menu = GetCurMenuWnd();
    if (menu == nullptr) {
      ADD_FAILURE() << "no menu is open";
      return {};
    }
    EXPECT_EQ(menu->m_nScreenX, at.x) << "the menu stands at the pointer";
    EXPECT_EQ(menu->m_nScreenY, at.y);
    return menu->m_items;
  }

  template <typename Folder>
  static std::vector<Folder*> FoldersOf(CCtrlFolderR* parent) {
    std::vector<Folder*> found;
    if (parent == nullptr) return found;
    for (CControl* child = parent->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* folder = dynamic_cast<Folder*>(child)) found.push_back(folder);
    return found;
  }
  static std::vector<std::string> Captions(const std::vector<CCtrlFolderR*>& folders) {
    std::vector<std::string> captions;
    for (const CCtrlFolderR* folder : folders)
      captions.push_back(folder->GetSwitch() != nullptr && folder->GetSwitch()->GetText() ? folder->GetSwitch()->GetText() : "");
    return captions;
  }
  std::vector<tagMsgBoxInfo> TakeBoxes() {
    return TakeQueuedBoxes();
  }
  // The own statuses asked for (request 1538), in order.
  std::vector<int> StatusAsked() const {
    std::vector<int> asked;
    for (const Request& r : requests_)
      if (r.header.id == 1538) asked.push_back(r.header.at6 == 23 ? r.header.at8 : r.header.at8 + 32);
    return asked;
  }
};

}  // namespace clubtest
