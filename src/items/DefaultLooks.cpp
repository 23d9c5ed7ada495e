/*
 * Looks up default figure codes in constant tables: GetDefaultLooks tries the job first and the
 * figure kind second, while GetDefaultBackLayer masks both its arguments into range.
 */
#include "items/DefaultLooks.h"

#include "core/Trace.h"

namespace {

struct JobLooks {
  BYTE first;
  BYTE second;
  BYTE third;
};

// Jobs 1-4 by sex.
constexpr JobLooks kJobLooks[4][2] = {
    {{22, 37, 29}, {39, 49, 62}},
    {{44, 16, 63}, {25, 10, 60}},
    {{38, 11, 57}, {23, 21, 50}},
    {{24, 24, 39}, {33, 12, 76}},
};

// Figure kinds 0, 1 and 9: {first for sex 0, first for sex 1, second}.
struct KindLooks {
  int kind;
  BYTE first[2];
  BYTE second;
};
constexpr KindLooks kKindLooks[] = {{0, {6, 7}, 3}, {1, {8, 9}, 4}, {9, {0, 3}, 0}};

// Back layer and variant by [sex][kind parity].
constexpr BYTE kBackLayers[2][2][2] = {{{27, 3}, {25, 3}}, {{30, 13}, {26, 13}}};

}  // namespace

int GetDefaultLooks(int kind, int job, int sex, BYTE& first, BYTE& second, BYTE& third) {
  TRACE_SCOPE("GetDefaultLooks");
  if (job >= 1 && job <= 4) {
    // Job 2 with sex 1 reads kJobLooks[1][1] and yields 25, 10 and 60.
    const JobLooks& looks = kJobLooks[job - 1][sex & 1];
    first = looks.first;
    second = looks.second;
    third = looks.third;
    return 1;
  }
  for (const KindLooks& row : kKindLooks) {
    if (row.kind != kind) continue;
    // Here sex is tested, not masked: sex 2 leaves all three outputs as the caller set them, yet
    // the answer is still 1.
    if (sex == 0 || sex == 1) {
      first = row.first[sex];
      second = row.second;
    }
    return 1;
  }
  return 0;
}

void GetDefaultBackLayer(int kind, int sex, BYTE& code, BYTE& variant) {
  const BYTE* pair = kBackLayers[sex & 1][kind & 1];
  code = pair[0];
  variant = pair[1];
}
