#pragma once
// Helpers shared by the test programs.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vorlan::test {

// A generator whose start value comes from VORLAN_SEED or the clock, printed once so
// that a failing random test can be replayed with the same value.
std::mt19937_64& rng();
std::uint64_t seed();

// A random digit text of exactly `length` digits (leading zeros allowed when `leadingZeros`).
std::string randomDigits(std::size_t length, bool leadingZeros = false);

// True in the sanitizer build, where random tests may run fewer rounds.
bool sanitized();

// Reads a whole file; fails the current test when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace vorlan::test
