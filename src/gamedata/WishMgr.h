// The magic wishes of "../data/help/magicwish" (packed or plain): wishes a house can make, with
// their effect levels (power cost, duration, feng-shui need). The manager also keeps what the
// house messages report: the house's current wishes and a random draw of open wishes offered
// for learning.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

class CWishEffect : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_effect;
  int32_t m_effectNum = 0;
  int32_t m_powerCost = 0;
  int32_t m_dura = 0;  // minutes
  int32_t m_needGeoIndex = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// One wish; its text is the description, its "lvl" children the effect levels in order.
class CMagicWish : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // Effect level i, or null.
  const CWishEffect* GetEffect(int i) const;
  int GetEffectCount() const { return static_cast<int>(m_effects.size()); }

  std::string m_name;
  int32_t m_wishId = 0;
  int32_t m_wishTex = 0;
  int32_t m_open = 0;
  std::string m_tips;
  std::string m_desc;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
  std::vector<CWishEffect> m_effects;
};

class CWishMgr : public CXmlObj {
 public:
  static constexpr int kMaxCurrentWishes = 3;
  static constexpr int kRandomDraws = 20;

  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;
  // Empties the general text, the wishes and the current wishes; the random list stays.
  void Clear() override;
  // The table at a base path, packed or plain.
  virtual void LoadFile(const char* base);

  // The wish of an id (the last of a duplicated id), or null.
  const CMagicWish* FindWish(int32_t wishId) const;
  // The wish at a position of the file order, or null.
  const CMagicWish* GetWish(int index) const;
  int GetWishCount() const { return static_cast<int>(m_wishes.size()); }
  // The first wish in file order with exactly this name, or null.
  const CMagicWish* FindWishByName(const char* name) const;
  const std::string& GetGeneralText() const { return m_generalText; }

  // Stores min(length, 6) / 2 little-endian 16-bit wish ids.
  void SetCurrentWishes(const BYTE* data, std::size_t length);
  // Current wish i, or 0 outside the stored ones.
  WORD GetCurrentWish(int i) const;

  // Draws a new random list: 20 draws over the wishes, keeping the ids of open ones.
  void GenerateRandomId();
  int GetRandomIdCount() const { return static_cast<int>(m_randomIds.size()); }
  int32_t GetRandomId(int i) const;
  void PopRandomId();

  // "%d小时" and "%d分钟" of a duration in minutes, each only when not 0.
  static std::string FormatMinutes(int minutes);

 private:
  std::string m_generalText;
  std::vector<CMagicWish> m_wishes;
  std::map<int32_t, std::size_t> m_wishIndex;
  WORD m_currentWishes[kMaxCurrentWishes] = {};
  int m_currentCount = 0;
  std::vector<int32_t> m_randomIds;
};

extern CWishMgr g_WishMgr;
