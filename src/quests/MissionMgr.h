// The player's quests as the quest log fetches them page by page: one record per quest, read
// from a quest message whose body holds seven fields separated by the byte 0x0C (level, kind,
// sub-id, stop flag as decimal numbers; state, name and detail as texts), and seven lists, one
// per quest category, each with its page and a mark that the server has no more quests for it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"

class CMissionData : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CMissionData);

 public:
  static constexpr char kSeparator = 0x0C;

  CMissionData() { Clear(); }
  void Clear();
  // Fills the record from a whole quest message: the quest id from header +6, the fields from
  // the body. An empty field leaves its member and every later one unchanged.
  void AnalyseAndInit(const char* msg, int length);
  // The bytes of the text from the position up to the next separator or the end; true when
  // they are not empty.
  static bool GetSubString(std::string_view text, std::size_t position, std::string& out);

  WORD m_wId = 0;
  WORD m_wLevel = 0;
  WORD m_wKind = 0;
  WORD m_wSubId = 0;
  WORD m_wStopFlag = 0;
  std::string m_strState;
  std::string m_strName;
  std::string m_strDetail;
};

class CMissionMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CMissionMgr);

 public:
  static constexpr int kCategories = 7;
  static constexpr int kPageLines = 10;

  struct QuestList {
    std::vector<CMissionData> quests;
    BYTE complete = 0;
    DWORD page = 0;
  };

  // 0-6 empties that list (quests, complete mark, page); 7 empties all seven.
  void ClearMission(int n);
  QuestList& GetList(int index) { return m_lists[static_cast<std::size_t>(ClampCategory(index))]; }

  // The list of a quest kind: kinds 1-7 have lists 0-6; kind 0 and larger kinds go to list 0.
  static int ListOfKind(int kind) { return kind >= 1 && kind <= kCategories ? kind - 1 : 0; }
  // The request name and the tab tip of a category ("taskinfo", "显示任务列表" ...).
  static const char* CategoryName(int index);
  static const char* CategoryTip(int index);

 private:
  static int ClampCategory(int index) { return index >= 0 && index < kCategories ? index : 0; }
  std::array<QuestList, kCategories> m_lists;
};
