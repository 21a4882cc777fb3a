/*
 * Picks the output stream at each call from one swappable pointer.
 */
#include "engine/console.h"

#include <iostream>

namespace vorlan {

namespace {
// Not owned: a stream set here must outlive its redirection.
std::ostream* g_coreOut = nullptr;
}

std::ostream& coreOut() { return g_coreOut ? *g_coreOut : std::cout; }

std::ostream* setCoreOut(std::ostream* stream)
{
    std::ostream* previous = g_coreOut;
    g_coreOut = stream;
    return previous;
}

}  // namespace vorlan
