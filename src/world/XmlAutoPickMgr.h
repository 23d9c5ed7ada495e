// The settings of the hands-free assistant: the word of on/off flags, the three drink
// thresholds (HP, MP, pet vitality) and the per-item table of autopick.xml that says which
// ground items are picked up and which semi-finished potions may be drunk. The player's own
// choices are kept per character in "../data/help/item.<name>.cfg", a sequence of records
// {u32 key length, key bytes, u32 value} that holds only what differs from the catalogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

class CGoodRecord;

class CXmlAutoPickItem : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_name;
  int32_t m_pick = 1;       // 1: picked up while selective pick-up is on
  int32_t m_semiDrug = 0;   // 0 no semi-finished potion; > 0 an HP one, < 0 an MP one
  int32_t m_useSemiOn = 0;  // 1: the assistant may drink it

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlAutoPickType : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override { m_items.clear(); }

  std::string m_name;
  std::vector<CXmlAutoPickItem> m_items;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlAutoPickMgr : public CXmlObj {
 public:
  static constexpr int kFlagCount = 18;
  enum Flag {
    kMaster = 0,
    kMergeStacks = 7,
    kPetPackHandIn = 9,
    kPickAll = 11,
    kPickSelected = 12,
    kUseLeaf = 13,
    kDrink = 16,
    kFeedPet = 17,
  };
  enum DrinkIndex { kHP = 0, kMP = 1, kPet = 2 };
  static constexpr const char* kCatalogPath = "../data/help/autopick.xml";
  static constexpr const char* kConfigFormat = "../data/help/item.%s.cfg";
  // Keys longer than this end the reading of a settings file.
  static constexpr std::size_t kMaxKeyBytes = 255;
  // A character name becomes part of the file name only when it is shorter than this.
  static constexpr std::size_t kNameLimit = 32;

  CXmlAutoPickMgr();
  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  bool IsAutoFlagOn(int n) const { return n >= 0 && n < 32 && ((m_dwFlags >> n) & 1) != 0; }
  void SetAutoFlagOn(int n, bool on);
  void SetDefaultFlag();
  bool IsAutoMagicOn(int skill) const;
  DWORD GetFlagWord() const { return m_dwFlags; }

  int GetDrinkValue(int index) const { return m_drinkValues[((index % 3) + 3) % 3]; }
  void SetAutoDrinkValue(int index, int value);
  void SetDefaultDrinkValue();

  void SetItemPickOn(const char* name, bool on);
  int IsItemPickOn(const char* name) const;
  void SetUseSemiOn(const char* name, int value);
  int IsUseSemiOn(const char* name) const;
  const CXmlAutoPickType* FindType(const char* name) const;
  const std::vector<CXmlAutoPickType>& GetTypes() const { return m_types; }
  // The semi-finished potions of the HP list (0) or the MP list (1), ascending by strength.
  const std::vector<CXmlAutoPickItem>& GetSemiDrugs(int list) const { return list == 0 ? m_hpSemi : m_mpSemi; }

  // The best replacement in the bag for the worn record of an equipment slot: fit for the own
  // class, level and sex, made for the slot, durability 350 or more, the highest byte 35.
  bool FindSuitableItem(const CGoodRecord* worn, int slot, const CGoodRecord** out, int* outSlot) const;

  void LoadFile(const char* path);
  // The settings and semi-drug lists of the types just read (LoadFile's second half).
  void FillSettings();
  void ReloadDefault();
  void ClearConfig();
  // The per-character file of the current own character (nothing for an unsafe name).
  void ReadConfig();
  // The file of a new own character read in place of the settings held.
  void ReloadConfig();
  void SaveConfig() const;
  // What ReadConfig applies, from the file's bytes; records after the first that is cut short,
  // or whose key is longer than 255 bytes, are not read.
  void ApplyConfig(const BYTE* data, std::size_t size);
  // The file's bytes as SaveConfig writes them.
  std::string BuildConfig() const;
  // The path of a character's file; empty when the name may not stand in a file name.
  static std::string ConfigPath(const char* characterName);

  void UpdateViewer() const;
  void SetStateBit(int n, bool on);
  bool IsStateBitOn(int n) const { return n >= 0 && n < 32 && ((m_dwState >> n) & 1) != 0; }
  // After a whole record of the own character: state bit 0 (set by a session reset) switches
  // the assistant off and is cleared.
  void SettleResetBit();
  void SetSpareSwitch(int index, bool on) { m_spare[index & 1] = on; }

 private:
  const CXmlAutoPickItem* FindEntry(const char* name) const;
  CXmlAutoPickItem* FindEntry(const char* name);

  std::vector<CXmlAutoPickType> m_types;
  std::map<std::string, CXmlAutoPickItem> m_settings;
  std::vector<CXmlAutoPickItem> m_hpSemi;
  std::vector<CXmlAutoPickItem> m_mpSemi;
  int m_drinkValues[3] = {};
  bool m_spare[2] = {};
  std::string m_path;
  DWORD m_dwFlags = 0;
  DWORD m_dwState = 0;
  bool m_bReloading = false;
};

// The one instance of the process.
CXmlAutoPickMgr& GetAutoPickMgr();
