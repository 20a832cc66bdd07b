#pragma once
// The multipliers and counts a user may type or a file may hold, with what becomes of each:
// the multiplier dialog and the compartment count take or refuse the text, and both totals
// windows multiply a stored one by the same factor or leave its compartment out and name it:
// a stored text they would not take when typed, unless it holds no number at all or the
// number 0.

namespace tvtest {

struct MultiplierCase {
    const char* text;
    bool taken;   // by the multiplier dialog and by the compartment count
    int factor;   // what the totals multiply by when it is stored; 0: left out and named
};

inline constexpr MultiplierCase kMultiplierCases[] = {
    {"1", true, 1},
    {"3", true, 3},
    {"3a", true, 3},      // its leading number
    {"9999", true, 9999}, // the largest taken
    {"10000", false, 0},
    {"99999999999999999999", false, 0},
    {"abc", false, 1},    // stored, it counts as one, as an empty text does
    {"0", false, 1},      // stored (older files), it counts as one too
    {"-5", false, 0},
    {"2.5", false, 0},    // no places: a multiplier is a whole number
    {"1e400", false, 0},  // beyond what any number holds
};

} // namespace tvtest
