// The pet's crafting recipes of "../data/help/autocomposite.xml" (five books: cooking, sewing,
// forging, processing, carpentry), the bag counts they are measured against, the recipes the
// player marked active with the condition under which each is crafted, and the item tips of
// "../data/help/ItemTips.xml" that recipe lines show on hover. The active recipes are kept per
// character in "../data/help/AutoComposite/<name>.cfg": "VRAC", version, entry count, five
// strings per entry, body size, then the NUL-terminated strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

class CGoodRecord;
class CACMethodMgr;

class CACItem : public CXmlObj {
 public:
  enum Kind { kTarget = 0, kSource = 1, kModel = 2, kUnassigned = 3 };
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;

  int32_t m_iNum = 0;
  int m_kind = kUnassigned;
  std::string m_name;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CACMethod : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  bool ChangeActive();
  int CalMax();
  bool NeedComposite() const;
  bool DoComposite();
  // The line "target(max) = material*n + ..." and the tip under x (6 pixels a byte) of row.
  const std::string& SprintfEquation(std::string& line, std::string& tip, int x, int row) const;
  bool HasTarget() const { return !m_target.m_name.empty(); }
  static int PetSkillOf(const std::string& skillName);

  std::string m_skillName;
  std::string m_itemType;
  int32_t m_skillLvl = 0;
  int32_t m_itemLvl = 0;
  int32_t m_itemJob = 7;
  std::string m_description;
  std::vector<CACItem> m_materials;
  CACItem m_target;
  bool m_bActive = false;
  std::string m_watchName;
  int m_nWatchCount = 0;
  int m_nLastMax = 0;
  CACMethodMgr* m_pMgr = nullptr;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CACMethodMgr : public CXmlObj {
 public:
  static constexpr int kBooks = 5;
  static constexpr const char* kSkillNames[kBooks] = {"烹饪", "缝纫", "打造", "加工", "木匠"};
  static constexpr const char* kPath = "../data/help/autocomposite.xml";
  static constexpr const char* kConfigFolder = "../data/help/AutoComposite/";
  static constexpr DWORD kVersion = 0x01000000;
  static constexpr DWORD kMaxBody = 0x200000;
  static constexpr std::size_t kMaxIds = 255;
  enum Mode { kOff = 0, kAtOnce = 1, kConditional = 2, kBoth = 3 };

  using Book = std::map<std::string, std::list<CACMethod>>;
  struct BagCount {
    int count = 0;
    std::vector<std::pair<DWORD, int>> stacks;  // id and what the stack counts
  };
  using WatchMap = std::map<std::string, std::pair<std::string, int>>;

  CACMethodMgr() { m_nMode = kAtOnce; }
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // The log-in reset: the recipes stay, the active ones are given up, the mode returns to
  // crafting at once and the character's file is read again at the next opening.
  void ResetSession();

  void LoadFile(const char* path) { LoadXmlFile(path); }
  Book& GetBook(int index) { return m_books[static_cast<std::size_t>(index)]; }
  static int BookOf(const std::string& skillName);

  void EnumPackage();
  void PackageUpdate();
  int CheckAllMethod(const CGoodRecord* record);
  int SetConfig(const WatchMap& map);
  int SaveConfigFile(const char* name) const;
  int LoadConfigFile(const char* name);
  // The entries of a configuration file's bytes (LoadConfigFile after the file is read).
  int ApplyConfig(const BYTE* data, std::size_t size);
  std::string BuildConfig() const;
  static std::string ConfigPath(const char* name);

  const std::map<std::string, BagCount>& GetBagCounts() const { return m_bagCounts; }
  std::vector<CACMethod*>& GetActive() { return m_active; }
  int GetMode() const { return m_nMode; }
  void SetMode(int mode) { m_nMode = mode; }
  bool IsConfigPending() const { return m_bConfigPending; }

 private:
  Book m_books[kBooks];
  std::map<std::string, BagCount> m_bagCounts;
  std::vector<CACMethod*> m_active;
  int m_nMode = kAtOnce;
  bool m_bConfigPending = false;
};

class CACTipsMgr : public CXmlObj {
 public:
  static constexpr const char* kPath = "../data/help/ItemTips.xml";
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override { m_tips.clear(); }
  void LoadFile(const char* path) { LoadXmlFile(path); }
  // The tip of an item name; empty when there is none.
  const std::string& GetTip(const std::string& name) const;

 private:
  std::map<std::string, std::string> m_tips;
};

CACMethodMgr& GetACMethodMgr();
CACTipsMgr& GetACTipsMgr();
