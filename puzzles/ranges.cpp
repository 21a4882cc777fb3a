/*
 * Reads the bounds of a range as GMP integers and reduces them to a first value and a count, so
 * bounds of any length are compared exactly.
 */
#include "puzzles/ranges.h"

#include "puzzles/solver_output.h"

namespace vorlan {

bool readWholeNumber(const std::string& text, GmpInteger& value)
{
    if (!isSignedIntegerText(text))
        return false;
    setSignedInteger(value, text);
    return true;
}

std::string notWholeNumberText(const std::string& text)
{
    if (text.empty())
        return "A bound is empty; it should be a whole number.";
    return text + " is not a whole number.";
}

std::string decideRange(const std::string& minText, const std::string& maxText, bool includeMax,
                        std::uint64_t limit, WholeRange& range)
{
    GmpInteger low;
    GmpInteger high;
    if (!readWholeNumber(minText, low))
        return notWholeNumberText(minText);
    if (!readWholeNumber(maxText, high))
        return notWholeNumberText(maxText);
    mpz_set(range.first.get(), low.get());
    GmpInteger count;
    mpz_sub(count.get(), high.get(), low.get());
    // From 3 to 7 the difference is 4, and 5 with the upper bound included.
    if (includeMax)
        mpz_add_ui(count.get(), count.get(), 1);
    range.count = 0;
    if (mpz_sgn(count.get()) <= 0)
        return std::string();
    // The comparison is made on the GMP integer, before `mpz_get_ui`, which would keep only the
    // low bits of a larger count.
    if (mpz_cmp_ui(count.get(), limit) > 0)
        return RANGE_TOO_LONG_TEXT;
    range.count = mpz_get_ui(count.get());
    return std::string();
}

// For 3 and a count of 5 this gives "8"; an empty range gives its first value.
std::string rangeEndText(const WholeRange& range)
{
    GmpInteger end;
    mpz_add_ui(end.get(), range.first.get(), range.count);
    return end.text();
}

}  // namespace vorlan
