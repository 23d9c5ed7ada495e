// The own-character helper's menus: the context menu on another player of the map (team,
// trade, friend, block and carpet commands) and the messenger menus on a player's name and
// status mark. The messenger bridge answers them: the friend command while the game circle has
// room and lacks the name, the status bits from its log-in and its circles.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"
#include "ui/MainWin.h"
#include "ui/MenuManager.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/RichTextServices.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/Wiring.h"

namespace {

constexpr int kCmdPopupMenu = 526;
constexpr int kCarpetReach = 2;
constexpr int kCarpetAction = 15;
constexpr BYTE kCarpetKinds[] = {134, 137};
constexpr DWORD kStatusOnline = 0x1;
constexpr DWORD kStatusContact = 0x4;
constexpr DWORD kStatusShown = 0x8;
constexpr int kStatusMenuBit = 4;
constexpr std::size_t kMenuNameBytes = 15;

// Another player of the map that the menu may act on.
const CSimpleCharacter* OtherPlayer(DWORD id) {
  const CMapArray* registry = FindMapArray();
  const CSimpleCharacter* node = registry != nullptr ? registry->GetCharacter(id) : nullptr;
  if (node == nullptr || g_pSelfData == nullptr || node->GetKind() != kNodePlayer) return nullptr;
  if ((node->m_record.flagWord & kSimpleFlagRestaurant) != 0) return nullptr;
  return node->GetId() != g_pSelfData->m_character.m_record.id ? node : nullptr;
}

// The own character belongs to a team without leading it.
bool InTeamAsMember() {
  if (g_pGameData == nullptr) return false;
  const std::string own = SelfName();
  for (const TeamMemberRecord& member : g_pGameData->m_teamList.Members())
    if (TeamMemberName(member) == own) return member.role == 0;
  return false;
}

bool TradeUnlocked() {
  return g_pGameData == nullptr || g_pGameData->m_tradeData.m_nOwnState == CTradeData::kUnlocked;
}

// A name may be blocked unless the block list holds it already or the chat partners know it
// with a messenger id or a kept flag.
bool MayBlock(const std::string& name) {
  const CNameHistory& blocked = g_pSelfData->m_blockList;
  if (name.empty() || blocked.FindName(name.c_str()) >= 0) return false;
  const CNameHistory& recent = g_pSelfData->m_nameHistories[0];
  const int index = recent.FindName(name.c_str());
  return index < 0 || (recent.GetUIN(index) == 0 && recent.GetFlags(index) == 0);
}

bool IsCarpetKind(BYTE kind) { return kind == kCarpetKinds[0] || kind == kCarpetKinds[1]; }

// The carpet caption: leaving while the two ride together, inviting while the own character
// owns a carpet and neither rides; null otherwise or beyond two tiles.
const char* CarpetCaption(const CSimpleCharacter& target) {
  const CCharacter& self = g_pSelfData->m_character;
  if (std::abs(target.m_nTileX - self.GetTileX()) > kCarpetReach ||
      std::abs(target.m_nTileY - self.GetTileY()) > kCarpetReach)
    return nullptr;
  if (self.m_record.carpetPartnerId == target.GetId()) return "离开飞毯";
  if (IsCarpetKind(self.m_record.looks.mount) && self.m_record.carpetPartnerId == 0 && target.m_record.partnerId == 0)
    return "飞毯邀请";
  return nullptr;
}

}  // namespace

const char* CSelfHelper::AccelCommandCaption(DWORD target, int command) {
  const CSimpleCharacter* node = OtherPlayer(target);
  if (node == nullptr) return nullptr;
  const std::string name = node->GetName();
  switch (command) {
    case kAccelTeam:
      return !InTeamAsMember() && node->m_record.partyByte == 0 ? "加入队伍" : nullptr;
    case kAccelTrade:
      return TradeUnlocked() ? "交易" : nullptr;
    case kAccelFriend:
      return g_KeboVorel.CanAddFriend() && !IM_InCircle(name.c_str(), kGameCircle) ? "加入好友" : nullptr;
    case kAccelBlock:
      return MayBlock(name) ? "加入黑名单" : nullptr;
    case kAccelCarpet:
      return CarpetCaption(*node);
    default:
      return nullptr;
  }
}

void CSelfHelper::ExecuteAccelMenu(DWORD target, int command) {
  TRACE_SCOPE("CSelfHelper::ExecuteAccelMenu");
  if (command == kAccelMenu) {
    g_MenuManager.BeginMenu();
    for (int item = kAccelTeam; item < kAccelMenu; ++item) {
      const char* caption = AccelCommandCaption(target, item);
      if (caption == nullptr) continue;
      MenuItem entry;
      entry.command = kAccelMenuCommand;
      entry.value = static_cast<int>(target);
      entry.object = reinterpret_cast<void*>(static_cast<std::intptr_t>(item));
      std::memcpy(entry.text, caption, GbkFitLength(caption, MenuItem::kTextSize - 1));
      g_MenuManager.AddItem(entry);
    }
    const bool any = g_MenuManager.m_nCount > 0;
    g_MenuManager.EndMenu();
    if (any && g_pControl != nullptr) g_pControl->Msg(kCmdPopupMenu, 1, 0);
    return;
  }
  if (AccelCommandCaption(target, command) == nullptr || g_pGameControl == nullptr) return;
  const CSimpleCharacter& node = *OtherPlayer(target);
  const std::string name = node.GetName();
  switch (command) {
    case kAccelTeam:
      g_pGameControl->SEND_Group_Add(name.c_str());
      break;
    case kAccelTrade:
      g_pGameControl->SEND_Trade_Goin(static_cast<std::int32_t>(target));
      break;
    case kAccelFriend:
      g_pGameControl->SEND_Add_Friend(name.c_str());
      break;
    case kAccelBlock:
      g_pSelfData->m_blockList.PushName(name.c_str(), 0, 0, 0);
      g_pGameControl->SEND_Block_List();
      break;
    case kAccelCarpet: {
      const BYTE sex = g_pSelfData->m_character.m_record.sex;
      if (g_pSelfData->m_character.m_record.carpetPartnerId != target && node.m_record.sex == sex) {
        g_MsgBoxMgr.PopSimpleAlert("很抱歉，只能邀请异性！", 0, 0, nullptr, false);
        break;
      }
      g_pGameControl->SEND_Player_Face_Action(kCarpetAction, sex, static_cast<std::int32_t>(target));
      break;
    }
    default:
      break;
  }
}

DWORD CSelfHelper::TranslateStatus(DWORD status, const char* name) {
  TRACE_SCOPE("CSelfHelper::TranslateStatus");
  DWORD result = status & ~(kStatusOnline | kStatusContact);
  if (g_KeboVorel.IsLoggedIn()) {
    result |= kStatusOnline;
  } else {
    result &= ~kStatusShown;
  }
  if (name != nullptr && *name != '\0' && IM_FindNameByName2(name) != nullptr)
    result |= kStatusContact;
  return result;
}

bool CSelfHelper::NameStatusMenu(int menuKind, const char* name, int first, int second) {
  TRACE_SCOPE("CSelfHelper::NameStatusMenu");
  if ((menuKind != 0 && menuKind != 1) || name == nullptr || *name == '\0') return false;
  m_menuTarget.name.assign(name, GbkFitLength(name, kMenuNameBytes));
  m_menuTarget.words[0] = first;
  m_menuTarget.words[1] = second;
  return CallNameStatusMenu(menuKind);
}

bool CSelfHelper::CallNameStatusMenu(int button) const {
  TRACE_SCOPE("CSelfHelper::CallNameStatusMenu");
  if (m_menuTarget.name.empty()) return false;
  if (button == 1 ? !IsStatusOn(kStatusMenuBit) : button != 0) return false;
  // The client offers no messenger menu entries: the messenger's menu opens nothing.
  g_KeboVorel.ContextMenu();
  return true;
}

namespace {


// Frame message that opens the item properties popup; its record.
constexpr int kFrameItemProperties = 906;
constexpr WPARAM kItemPropertiesShape = 1;

// The chat link's record the popup is opened for: the chat may drop the link's block before
// the frame message is delivered, so the message carries this copy, which the popup copies.
CGoodRecord& LinkedItemShown() {
  static CGoodRecord record;
  return record;
}

}  // namespace

// The root window's menu answers, the chat's status marks and the framed windows reach the
// helper's menus; the world view asks the root window's pick-a-target mode.
void InstallMenuLinks() {
  RootKeyServices().executeAccelMenu = [](int target, LPARAM command) {
    if (CSelfHelper* helper = OwnHelper())
      helper->ExecuteAccelMenu(static_cast<DWORD>(target), static_cast<int>(command));
  };
  RichTextHooks& rich = RichServices();
  rich.translateStatus = [](DWORD status, const std::string& name, int) {
    return CSelfHelper::TranslateStatus(status, name.c_str());
  };
  rich.getStatusMarkPicture = [](DWORD status) {
    const CSelfHelper* helper = OwnHelper();
    return helper != nullptr ? helper->GetIloMarkPic(false, status) : 0;
  };
  rich.showItemProperties = [](const CGoodRecord& record) {
    CSelfHelper* helper = OwnHelper();
    if (helper == nullptr) return;
    LinkedItemShown().Copy(record);
    helper->PushFrameMsg(kFrameItemProperties, kItemPropertiesShape, reinterpret_cast<LPARAM>(&LinkedItemShown()),
                         nullptr);
  };
  rich.nameStatusMenu = [](int menuKind, const std::string& name, int first, int second, DWORD, IRichTextViewer*) {
    CSelfHelper* helper = OwnHelper();
    return helper != nullptr && helper->NameStatusMenu(menuKind, name.c_str(), first, second);
  };
  ToolkitServices& toolkit = GetToolkitServices();
  toolkit.callNameStatusMenu = [](int button) {
    if (const CSelfHelper* helper = OwnHelper()) helper->CallNameStatusMenu(button);
  };
  // No window of this client registers for the name-status menu: the status marks open it
  // with their own click, so a framed window's button release never opens it again.
  toolkit.nameStatusMenuWnd = []() -> CControl* { return nullptr; };
}
