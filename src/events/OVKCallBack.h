// The game's services for the overlay framework (platform/companions/OverlayKit.h): the one
// callback object, whose 31 operations draw textures, texts, rectangles and portraits with the
// game's renderer, tell facts about the player, count items of the player's packages, send
// messages on the game connection and make animated figures; and the draw-character objects
// it makes, each holding one CDrawCharacter. Every argument the framework passes is checked:
// null pointers, lengths, package and picture numbers out of range and objects the callback
// did not make are refused.
#pragma once

#include <set>

#include "platform/companions/OverlayKit.h"
#include "world/DrawCharacter.h"

class COVKDrawCharacter {
 public:
  COVKDrawCharacter();
  OverlayKitDrawCharacter* Table() { return &m_table; }
  // The object of a table this class made.
  static COVKDrawCharacter* FromTable(OverlayKitDrawCharacter* table);
  CDrawCharacter& Character() { return m_character; }

 private:
  OverlayKitDrawCharacter m_table;  // first: the framework's pointer is the object's
  CDrawCharacter m_character;
};

class COVKCallBack {
 public:
  static constexpr std::size_t kLongestName = 32;

  static COVKCallBack* Instance();
  OverlayKitCallBack* Table() { return &m_table; }

  // The draw-character objects made and not yet destroyed.
  bool IsLive(OverlayKitDrawCharacter* character) const { return m_live.count(character) != 0; }
  std::size_t GetLiveCount() const { return m_live.size(); }

  // The operations, as the framework calls them through the table.
  int SendMsg(const char* message, int length);
  OverlayKitDrawCharacter* CreateDrawCharacter();
  void DestroyDrawCharacter(OverlayKitDrawCharacter* character);
  // Queues the visit message; the queued message carries its own copy of the name.
  void Visit(int command, const char* playerName);
  WORD CountItem(WORD looks);
  void EnableWorldView(bool on);

 private:
  COVKCallBack();

  OverlayKitCallBack m_table;
  std::set<OverlayKitDrawCharacter*> m_live;
  int m_nSavedFirstSwitch = 0;
};
