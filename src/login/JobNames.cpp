/*
 * Gives a class id its class name and otherwise falls back to a job name chosen by the figure
 * kind's last digit.
 */
#include "login/JobNames.h"

#include <iterator>

namespace {

constexpr const char* kClassNames[] = {"战士", "法师", "猎人", "牧师"};
constexpr const char* kJobNames[10] = {"猎奇士", "幻灵师", "", "", "", "", "", "", "", "初心者"};

}  // namespace

const char* GetClassText(DWORD classId, DWORD figureKind) {
  if (classId >= 1 && classId <= std::size(kClassNames)) return kClassNames[classId - 1];
  return kJobNames[figureKind % 10];
}
