// The fewest characters a listing of a term's values writes, read from the least magnitude
// of its values in each piece of the range, so that a listing past its bound is refused
// before it starts.
#include <algorithm>
#include <cmath>

#include "puzzles/walk_cost.h"
#include "puzzles/walk_cost_measures.h"

namespace vorlan {

using namespace walkcost;

double listingCharactersAtLeast(const std::string& term, const std::string& x, const WholeRange& range, int mode,
                                std::size_t separatorLength)
{
    if (range.count == 0)
        return 0;
    double total = 0;
    forEachPiece(range, piecesOf(range, LISTING_PIECES, term),
                 [&](const GmpInteger& from, const GmpInteger& to, std::uint64_t values) {
                     // The value of least magnitude in the piece; none when it holds 0.
                     const bool throughZero = mpz_sgn(from.get()) * mpz_sgn(to.get()) <= 0;
                     const double xLow = throughZero ? NO_LOW : std::min(magnitudeLog(from), magnitudeLog(to));
                     double result = 0;
                     double low = NO_LOW;
                     SizeReader reader(term, x, std::max(magnitudeLog(from), magnitudeLog(to)), mode, false, xLow,
                                       mpz_sgn(from.get()) >= 0);
                     reader.read(result, low);
                     if (reader.valueRefused())
                         return false;  // the listing may stop at a value of this piece
                     const double digits = low >= 0 ? std::floor(std::min(low, MAX_MAGNITUDE)) + 1 : 1;
                     total = capped(total + (digits + static_cast<double>(separatorLength)) * static_cast<double>(values));
                     return true;
                 });
    return total;
}

}  // namespace vorlan
