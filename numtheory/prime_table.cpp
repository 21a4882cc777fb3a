// The prime table of the engine, filled by primesieve (segmented sieve of Eratosthenes
// with wheel factorisation), its listing on the console, the searches in it, and the
// prime counts by primecount.
#include "numtheory/prime_table.h"

#include <primecount.hpp>
#include <primesieve.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "arith/constants.h"
#include "engine/calc_engine.h"
#include "engine/console.h"

namespace vorlan {
namespace {

// The listing of Primes: every prime followed by a comma, written in blocks so that a
// table of millions of primes needs no second copy as one text.
void writeListing(const std::vector<std::uint64_t>& table)
{
    constexpr std::size_t BLOCK = 1 << 20;
    std::string block;
    block.reserve(BLOCK + 32);
    char digits[24];
    for (std::uint64_t prime : table) {
        const auto end = std::to_chars(digits, digits + sizeof digits, prime).ptr;
        block.append(digits, end);
        block += ',';
        if (block.size() >= BLOCK) {
            coreOut() << block;
            block.clear();
        }
    }
    coreOut() << block;
}

}  // namespace

bool readWord(const std::string_view digits, std::uint64_t& value)
{
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - d) / 10)
            return false;
        value = value * 10 + d;
    }
    return true;
}

std::uint64_t primeCount(std::uint64_t x)
{
    if (x < 2)
        return 0;
    return static_cast<std::uint64_t>(primecount::pi(static_cast<std::int64_t>(x)));
}

namespace {

// The count, or -1 when primecount fails (it throws when its memory cannot be had).
std::int64_t primeCountOrFailure(std::uint64_t x)
{
    try {
        return static_cast<std::int64_t>(primeCount(x));
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

std::int64_t CalcEngine::sievePrimes(std::int64_t n, std::vector<std::uint64_t>& table, bool print)
{
    const auto started = std::chrono::steady_clock::now();
    if (n < 2)
        return 0;
    if (static_cast<std::uint64_t>(n) > MAX_PRIME_TABLE_BOUND) {
        // The cases refuse such bounds first; a caller that does not gets the count of a
        // failed sieve and an untouched table.
        if (print)
            coreOut() << "No enough memory.\n";
        return -1;
    }
    table.clear();
    try {
        primesieve::generate_primes(static_cast<std::uint64_t>(n), &table);
    } catch (const std::exception&) {
        // Memory for the table or the sieve could not be had.
        table.clear();
        if (print)
            coreOut() << "No enough memory.\n";
        return -1;
    }
    if (print) {
        writeListing(table);
        const auto elapsed = std::chrono::steady_clock::now() - started;
        const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 1000;
        char line[64];
        std::snprintf(line, sizeof line, "\n\nTime used: %7.3lu\n", static_cast<unsigned long>(seconds));
        coreOut() << line << std::flush;
    }
    return static_cast<std::int64_t>(table.size());
}

std::int64_t CalcEngine::sieveCount(const std::string& n)
{
    std::uint64_t x = 0;
    if (!readWord(n.substr(0, n.find('.')), x) || x > MAX_PRIME_COUNT_ARGUMENT)
        return -1;
    return primeCountOrFailure(x);
}

std::int64_t CalcEngine::indexOfPrime(const std::vector<std::uint64_t>& table, std::uint64_t value)
{
    if (table.empty())
        return -2;
    const auto found = std::lower_bound(table.begin(), table.end(), value);
    if (found == table.end() || *found != value)
        return -1;
    return found - table.begin();
}

std::int64_t CalcEngine::primeOrdinal(std::uint64_t p)
{
    const std::int64_t index = indexOfPrime(primeTable, p);
    return index < 0 ? 0 : index + 1;
}

std::string& CalcEngine::pi(const std::string& x)
{
    if (x.empty()) {
        const std::size_t length = static_cast<std::size_t>(std::max(precision, 0)) + 2;
        result = PI_DIGITS.substr(0, std::min(length, PI_DIGITS.size()));
        return result;
    }
    if (x[0] == '-') {
        result = x + " is NOT a positive number.";
        return result;
    }
    const std::int64_t count = sieveCount(x[0] == '+' ? x.substr(1) : x);
    result = count < 0 ? std::string(PRIME_COUNT_TOO_LARGE_TEXT) : std::to_string(count);
    return result;
}

bool CalcEngine::list_pi_x(const std::string& a, const std::string& b)
{
    std::uint64_t from = 0, to = 0;
    if (!readWord(a, from) || !readWord(b, to) || std::max(from, to) > MAX_PRIME_COUNT_ARGUMENT)
        return false;
    const bool descending = from > to;
    const std::uint64_t low = std::min(from, to), high = std::max(from, to);
    if (high - low >= MAX_PRIME_COUNT_ROWS)
        return false;
    // One count at the low end, then the primes of the range added one by one: a row
    // costs no count of its own.
    std::vector<std::uint64_t> counts;
    const std::int64_t first = primeCountOrFailure(low);
    if (first < 0)
        return false;
    try {
        counts.reserve(high - low + 1);
        std::uint64_t count = static_cast<std::uint64_t>(first);
        primesieve::iterator primes(low + 1, high);
        std::uint64_t next = primes.next_prime();
        counts.push_back(count);
        for (std::uint64_t x = low + 1; x <= high; ++x) {
            if (x == next) {
                ++count;
                next = primes.next_prime();
            }
            counts.push_back(count);
        }
    } catch (const std::exception&) {
        return false;
    }
    trace << "x\tpi(x)\n----------------" << std::endl;
    for (std::uint64_t i = 0; i < counts.size(); ++i) {
        const std::uint64_t row = descending ? counts.size() - 1 - i : i;
        trace << low + row << "\t" << counts[row] << std::endl;
    }
    trace << "----------------\n" << std::endl;
    return true;
}

}  // namespace vorlan
