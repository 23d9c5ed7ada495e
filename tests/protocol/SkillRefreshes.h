// Every emptied good record refreshes the skill windows (root commands 1305, 1301 and 1306);
// a test that checks a handler's own window commands leaves these out.
#pragma once

#include <algorithm>
#include <vector>

inline bool IsSkillRefresh(int id) { return id == 1305 || id == 1301 || id == 1306; }

inline std::vector<int> WithoutSkillRefreshes(std::vector<int> ids) {
  std::erase_if(ids, IsSkillRefresh);
  return ids;
}
