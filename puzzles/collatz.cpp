// The Collatz chains are built in a machine word while the values stay below 2^62 (so that
// 3n + 1 cannot overflow) and in GMP integers above. Every chain is built whole, within the
// bounds of one input, before anything is written, so a refused input writes nothing but
// its refusal line, neither on the screen nor in the log.
#include "puzzles/collatz.h"

#include <gmp.h>

#include <charconv>
#include <string>

#include "arith/gmp_text.h"
#include "puzzles/log_file.h"

namespace vorlan {

namespace {

constexpr std::uint64_t WORD_LIMIT = std::uint64_t{1} << 62;
constexpr const char* LONG_DASHES = "-----------------------------";
constexpr const char* SHORT_DASHES = "---------------";

void appendWord(std::string& text, std::uint64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

// "hint> The record could not be written to <log>." and a line end.
void reportLogFailure(std::ostream& out, const std::string& logPath)
{
    out << "hint> The record could not be written to " << logPath << "." << std::endl;
}

bool isDigitsOnly(const std::string& text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

bool isCollatzStart(const std::string& text)
{
    return !text.empty() && isDigitsOnly(text) && text.find_first_not_of('0') != std::string::npos;
}

bool collatzChain(const std::string& start, std::size_t room, std::string& chain, std::uint64_t& steps)
{
    chain = start;
    steps = 0;
    if (start == "1")
        return chain.size() <= room;
    GmpInteger big(start);
    bool inWord = mpz_cmp_ui(big.get(), 0) >= 0 && mpz_sizeinbase(big.get(), 2) <= 62;
    std::uint64_t word = inWord ? mpz_get_ui(big.get()) : 0;
    // The start text is not "1", so the first step is taken even from a value 1 ("01").
    do {
        if (++steps > MAX_CHAIN_STEPS || chain.size() > room)
            return false;
        chain += "-->";
        if (inWord) {
            word = (word % 2 == 0) ? word / 2 : 3 * word + 1;
            appendWord(chain, word);
            if (word >= WORD_LIMIT) {
                inWord = false;
                mpz_set_ui(big.get(), word);
            }
            continue;
        }
        if (mpz_even_p(big.get())) {
            mpz_tdiv_q_2exp(big.get(), big.get(), 1);
        } else {
            mpz_mul_ui(big.get(), big.get(), 3);
            mpz_add_ui(big.get(), big.get(), 1);
        }
        chain += mpzText(big.get());
        if (mpz_cmp_ui(big.get(), WORD_LIMIT) < 0) {
            inWord = true;
            word = mpz_get_ui(big.get());
        }
    } while (inWord ? word != 1 : mpz_cmp_ui(big.get(), 1) != 0);
    return chain.size() <= room;
}

std::int64_t collatzMap(const std::string& start, std::ostream& out, const std::string& logPath)
{
    std::string chain;
    std::uint64_t steps = 0;
    if (!collatzChain(start, MAX_CHAIN_TEXT, chain, steps)) {
        out << "hint> " << CHAINS_TOO_LONG_TEXT << std::endl;
        return -1;
    }
    out << chain << "\n\n";
    const std::string record = std::string(LONG_DASHES) + "\nCollatz(" + start + ")\ncount: " + std::to_string(steps) +
                               "\n" + SHORT_DASHES + "\n";
    if (!appendToLogFile(logPath, record))
        reportLogFailure(out, logPath);
    return static_cast<std::int64_t>(steps);
}

std::string mapRangeRefusal(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty())
        return "The bounds should be positive integers.";
    GmpInteger first(from);
    GmpInteger last(to);
    if (mpz_cmp(last.get(), first.get()) < 0)
        return "";
    if (mpz_sgn(first.get()) == 0)
        return from + NEVER_REACHES_ONE;
    mpz_sub(last.get(), last.get(), first.get());
    if (mpz_cmp_ui(last.get(), MAX_MAP_VALUES) >= 0)
        return TOO_MANY_MAPS_TEXT;
    return "";
}

std::int64_t print3x1Maps(const std::string& from, const std::string& to, std::ostream& out, const std::string& logPath)
{
    GmpInteger value(from);
    GmpInteger last(to);
    if (mpz_cmp(last.get(), value.get()) < 0) {
        out << to << " is less than " << from << std::endl;
        return -1;
    }
    // The first chain starts at `from` as typed, the others at the plain decimal values.
    std::string screen;
    std::string records;
    std::string chain;
    std::int64_t count = 0;
    std::string start = from;
    for (;;) {
        std::uint64_t steps = 0;
        const std::size_t room = screen.size() < MAX_CHAIN_TEXT ? MAX_CHAIN_TEXT - screen.size() : 0;
        if (!isCollatzStart(start) || !collatzChain(start, room, chain, steps)) {
            out << "hint> " << (isCollatzStart(start) ? MAPS_TOO_LONG_TEXT : (start + NEVER_REACHES_ONE))
                << std::endl;
            return -2;
        }
        screen += chain + "\n\n";
        records += std::string(LONG_DASHES) + "\n" + chain + "\n\n" + SHORT_DASHES + "\ncount: " +
                   std::to_string(steps) + "\n";
        ++count;
        if (mpz_cmp(value.get(), last.get()) >= 0)
            break;
        mpz_add_ui(value.get(), value.get(), 1);
        start = value.text();
    }
    out << screen;
    if (!appendToLogFile(logPath, records))
        reportLogFailure(out, logPath);
    return count;
}

}  // namespace vorlan
