#pragma once
// The least common multiple of a list of number texts, folded from the left as the
// built-in lcm does.
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

// lcm(...lcm(lcm(t1, t2), t3)..., tk) for k >= 2 items; the empty text for fewer. Lists of
// integer texts are combined in a balanced tree on GMP (the same value: lcm is associative
// and the sign is that of the product), others pair by pair with CalcEngine::lcm.
std::string lcmOfList(CalcEngine& engine, const std::vector<std::string>& items);

}  // namespace vorlan
