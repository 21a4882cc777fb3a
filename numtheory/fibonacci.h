#pragma once
// Fibonacci numbers F(n) for a signed index: F(0) = 0, F(1) = 1, F(-n) = (-1)^(n-1) F(n).
#include <cstdint>
#include <string>
#include <vector>

namespace vorlan {

class CalcEngine;

// F(n) as a decimal text. With `fill` the list is emptied and receives the terms from
// F(0) to F(n) (for a negative n from F(n) up to F(0)); for n = 0 the list is not touched.
// The engine's `result` is left holding F(n).
std::string fibonacciNumber(CalcEngine& engine, std::int64_t n, std::vector<std::string>& list, bool fill);

// The largest |n| whose F(n) stays within the result digit limit, and the largest whose
// list of terms stays within as many characters.
std::int64_t maxFibonacciIndex();
std::int64_t maxFibonacciListIndex();

}  // namespace vorlan
