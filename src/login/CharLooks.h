// What the character screens share about a figure's looks: the default parts of a job and sex
// put into a looks record, and the figure kind of a job number.
#pragma once

struct LooksRecord;

namespace login {

// Puts the default body, costume and weapon parts of (figure kind, job, sex) into the looks'
// words at bytes 2, 6 and 4; false (looks untouched) when there are none.
bool PutDefaultLooks(int figureKind, int job, int sex, LooksRecord& looks);

// The figure kind of a job number: jobs 1 and 3 are kind 0, jobs 2 and 4 kind 1.
int GetFigureKind(int job);

}  // namespace login
