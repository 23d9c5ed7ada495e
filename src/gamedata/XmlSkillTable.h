// The parts the skill tables of "../data/help/" share: an object whose text content is its
// description, a skill with its "level" children in document order, and a table of skills
// keyed by "Id" in which the first record of an id stays. Element names are matched with their
// letter case ("magic", "level"); attribute names without (see XmlObj.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamedata/TableFind.h"
#include "gamedata/XmlObj.h"

// An object whose description is the text content of its element: each text run replaces it,
// so an element whose text is interrupted by children keeps its last run.
class CXmlDescribed : public CXmlObj {
 public:
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override;

  std::string m_desc;
};

// Whether an element has exactly this name (letter case counts).
bool XmlElementIs(const TiXmlElement* element, const char* name);

// Builds one record of a class from an element.
template <class Record>
Record XmlRecordOf(const TiXmlElement* element) {
  Record record;
  record.Init(element);
  return record;
}

// Builds a record from an element and keys it by its "Id" member; the first record of an id
// stays. Answers the id.
template <class Record>
int32_t XmlInsertFirst(std::map<int32_t, Record>& table, const TiXmlElement* element) {
  Record record = XmlRecordOf<Record>(element);
  const int32_t id = record.m_id;
  table.emplace(id, std::move(record));
  return id;
}

// A skill whose "level" children are records of Level, in document order.
template <class Level>
class CXmlLevelledSkill : public CXmlDescribed {
 public:
  bool InitChildElement(const TiXmlElement* element) override {
    if (!XmlElementIs(element, "level")) return false;
    m_levels.push_back(XmlRecordOf<Level>(element));
    return true;
  }
  void Clear() override {
    CXmlDescribed::Clear();
    m_levels.clear();
  }
  // Level record i, or null when i is negative or not below the number of levels.
  const Level* GetLevel(int i) const {
    return i >= 0 && i < GetLevelCount() ? &m_levels[static_cast<std::size_t>(i)] : nullptr;
  }
  Level* GetLevel(int i) { return i >= 0 && i < GetLevelCount() ? &m_levels[static_cast<std::size_t>(i)] : nullptr; }
  int GetLevelCount() const { return static_cast<int>(m_levels.size()); }

 protected:
  std::vector<Level> m_levels;
};

// A table of skills keyed by their "Id" member, filled from the root's children of one element
// name; the first record of an id is kept.
template <class Skill>
class CXmlSkillTable : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override {
    if (!XmlElementIs(element, "magic")) return false;
    XmlInsertFirst(m_skills, element);
    return true;
  }
  void Clear() override { m_skills.clear(); }
  // Loads the XML file at the path; a missing or malformed file leaves the table empty.
  virtual void LoadFile(const char* path) {
    Clear();
    LoadXmlFile(path);
  }
  const Skill* Find(int32_t id) const { return FindInTable(m_skills, id); }
  int GetCount() const { return static_cast<int>(m_skills.size()); }
  const std::map<int32_t, Skill>& Skills() const { return m_skills; }

 protected:
  std::map<int32_t, Skill> m_skills;
};
