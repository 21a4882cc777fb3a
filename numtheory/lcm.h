#pragma once
// The least common multiple of a list of number texts, folded from the left as the
// built-in lcm does.
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

// lcm(...lcm(lcm(t1, t2), t3)..., tk) for k >= 2 items, the same text as CalcEngine::lcm
// folded pair by pair (lcm is associative, the sign is that of the product), computed in
// one balanced tree on GMP; the empty text for fewer items. Also left in `result`.
std::string lcmOfList(CalcEngine& engine, const std::vector<std::string>& items);

}  // namespace vorlan
