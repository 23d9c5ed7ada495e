// The pet skills of "../data/help/petskill.xml" (with their learning levels), the passive pet
// skills and the passive effects of pet items, and, in the same records, the current pet's
// skill state as the server last reported it: each learnt skill's 16-bit skill word, the
// learning fees and the learn flag. CheckAvailable gates every use of a pet skill.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlSkillTable.h"

class CXmlPetSkillDetail : public CXmlDescribed {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_need;   // the requirement text of the level
  int32_t m_fee = -1;   // the learning fee; -1 until the server names it

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// Skill word bits.
inline constexpr WORD kPetSkillIdBits = 0x1F;
inline constexpr WORD kPetSkillUsable = 0x20;
inline constexpr WORD kPetSkillInUse = 0x40;
inline constexpr WORD kPetSkillLearnFlag = 0x80;

class CXmlPetSkill : public CXmlLevelledSkill<CXmlPetSkillDetail> {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;

  const CXmlPetSkillDetail* GetDetail(int i) const { return GetLevel(i); }
  // The level in the skill word (bits 10-14); 0 means not learnt.
  int GetSkillLevel() const { return (m_wSkill >> 10) & 0x1F; }

  std::string m_name;
  int32_t m_id = 0;
  WORD m_wSkill = 0;
  BYTE m_byLearn = 1;

 private:
  friend class CXmlPetSkillMgr;
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlPassivePetSkill : public CXmlDescribed {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_name;
  int32_t m_id = 0;
  int32_t m_hiddenId = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CXmlPetSkillMgr : public CXmlObj {
 public:
  static constexpr int kPetBagPack = 2;

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // Loads the file at the path; a missing or malformed file leaves the tables empty.
  void LoadFile(const char* path);

  const CXmlPetSkill* FindSkill(int32_t id) const;
  const CXmlPassivePetSkill* FindPassiveSkill(int32_t id) const;
  const CXmlPassivePetSkill* FindPassiveItem(int32_t id) const;
  // The pet skill ids in file order (an id given twice stands twice).
  const std::vector<int32_t>& GetSkillIds() const { return m_skillIds; }

  // Server state: a skill word (its low five bits name the skill; false for an unknown one);
  // forgetting every word and fee; one skill's fees (indexes past its levels are skipped) and
  // learn flag.
  bool UpdateSkill(WORD word);
  void RestoreSkill();
  void SetSkillFee(int32_t id, const int32_t* fees, int count);
  void SetSkillState(int32_t id, BYTE flag);

  // Whether the current pet may use the skill now; refuses with a notice (the open message
  // boxes close first) when it must learn the bag skill first or its bag is full, and when it
  // needs rest, unless another of its skills is in use.
  bool CheckAvailable(int32_t id) const;

 private:
  CXmlPetSkill* FindSkillRecord(int32_t id);

  std::map<int32_t, CXmlPetSkill> m_skills;
  std::vector<int32_t> m_skillIds;
  std::map<int32_t, CXmlPassivePetSkill> m_passiveSkills;
  std::map<int32_t, CXmlPassivePetSkill> m_passiveItems;
};
