#pragma once
// The process-wide source of the random bases of the probable-prime rounds.
//
// It is the linear congruential generator of the classic C library rand(), never seeded:
// the 32-bit state starts at 1 and becomes state * 214013 + 2531011 (mod 2^32); a draw is
// bits 16 to 30 of the new state, 0 to 32767. The bases therefore repeat from run to run,
// so every verdict and every output can be replayed. Each round of a probable-prime test
// takes exactly one draw, whoever calls it.
#include <cstdint>

namespace vorlan {

// The next draw, 0 to 32767.
int nextRandomBase();

// The generator's state, and a way to put it back (tests replay a sequence with it).
std::uint32_t randomBaseState();
void setRandomBaseState(std::uint32_t state);

}  // namespace vorlan
