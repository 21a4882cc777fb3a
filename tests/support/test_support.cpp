/*
 * Supplies random digits, a sanitizer flag and file contents. Random draws share one generator,
 * built on first use from a seed fixed once per process. A replay therefore needs the same order
 * of draws as well as the same seed.
 */
#include "support/test_support.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

namespace vorlan::test {

std::uint64_t seed()
{
    static const std::uint64_t value = [] {
        if (const char* env = std::getenv("VORLAN_SEED"))
            return static_cast<std::uint64_t>(std::strtoull(env, nullptr, 10));
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return value;
}

std::mt19937_64& rng()
{
    static std::mt19937_64 generator = [] {
        std::cerr << "[random tests] VORLAN_SEED=" << seed() << "\n";
        return std::mt19937_64(seed());
    }();
    return generator;
}

std::string randomDigits(std::size_t length, bool leadingZeros)
{
    std::string digits(length, '0');
    std::uniform_int_distribution<int> digit(0, 9);
    for (std::size_t i = 0; i < length; ++i)
        digits[i] = static_cast<char>('0' + digit(rng()));
    // A leading '0' is replaced by '1' plus 0 to 8, so a one-digit text is never "0" here.
    if (!leadingZeros && length > 0 && digits[0] == '0')
        digits[0] = static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(rng()));
    return digits;
}

// Only presence counts: even VORLAN_SANITIZED=0 gives true.
bool sanitized() { return std::getenv("VORLAN_SANITIZED") != nullptr; }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // ADD_FAILURE does not stop the test, so the caller goes on with an empty text.
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vorlan::test
