#include "numtheory/random_bases.h"

namespace vorlan {
namespace {

// One generator for the whole process; everything runs on the one GUI thread.
std::uint32_t g_state = 1;

}  // namespace

int nextRandomBase()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7fffu);
}

std::uint32_t randomBaseState() { return g_state; }

void setRandomBaseState(std::uint32_t state) { g_state = state; }

}  // namespace vorlan
