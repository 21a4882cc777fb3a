// The estimates of the polynomial module: the sizes and costs that choose between the text
// road and the FLINT road, and refuse before any work what neither can compute in time.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "engine/limits.h"
#include "engine/polyn/polyn_internal.h"

namespace vorlan {

using namespace polyn_detail;

namespace {

// Products of integers whose terms are counted exactly: counting takes a moment per pair.
constexpr double MAX_COUNTED_PAIRS = 4'000'000.0;
// The most digits a power's bound may have for the power to be computed and measured.
constexpr double MAX_MEASURED_DIGITS = 3.0 * static_cast<double>(MAX_RESULT_DIGITS);

const char* const POWER_TOO_MANY_TERMS_TEXT =
    "The power would have more than 10000 terms; it is too large to compute.";

// log10 of the magnitude of the digits of a number text read as an integer (point ignored),
// and the number of its decimals.
double digitsLog10(const std::string& digits)
{
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    const std::string significant = digits.substr(first);
    const double lead = std::stod(significant.substr(0, std::min<std::size_t>(15, significant.size())));
    return std::log10(lead) + static_cast<double>(significant.size() - std::min<std::size_t>(15, significant.size()));
}

// Bounds of the numerator and denominator of a coefficient text, as log10 values.
void coefficientSize(const std::string& coefficient, double& numeratorLog, double& denominatorLog)
{
    std::string digits;
    double decimals = 0.0;
    bool afterPoint = false;
    bool afterBar = false;
    std::string denominator;
    for (char c : coefficient) {
        if (c == '|') {
            afterBar = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (isDigit(c)) {
            if (afterBar)
                denominator.push_back(c);
            else
                digits.push_back(c);
            if (afterPoint && !afterBar)
                decimals += 1.0;
        }
    }
    numeratorLog = digitsLog10(digits);
    denominatorLog = decimals + (denominator.empty() ? 0.0 : digitsLog10(denominator) + 1.0);
}

// An upper bound of ln|c| for a plain integer text c other than "0".
double integerLogBound(const std::string& text)
{
    const std::size_t start = text[0] == '-' ? 1 : 0;
    const std::size_t length = text.size() - start;
    const std::size_t lead = std::min<std::size_t>(15, length);
    // Up to 15 digits the value is exact; beyond, the leading digits are rounded up.
    const double leading = std::stod(text.substr(start, lead)) + (length > lead ? 1.0 : 0.0);
    return (std::log10(leading) + static_cast<double>(length - lead)) * std::log(10.0);
}

// The decimal digits of a coefficient whose magnitude is at most e^bound: a little is
// added for the rounding of the bounds, which only ever counts a digit more.
double digitsOfLogBound(double bound)
{
    const double log10 = std::max(bound, 0.0) / std::log(10.0);
    return std::floor(log10 * (1.0 + 1e-12) + 1e-9) + 1.0;
}

// The bounds of a product on FLINT by what it makes: its terms, and the digits of them all,
// each coefficient being a sum of at most as many products as the shorter factor has terms.
// FLINT multiplies in a moment what its dense form holds (at most MAX_DENSE_LENGTH terms),
// in a time that follows these digits; a count of the products of terms does not measure it.
double flintProductTerms(const FlintFactors& factors)
{
    const double leftTerms = static_cast<double>(factors.left.nonzero.size());
    const double rightTerms = static_cast<double>(factors.right.nonzero.size());
    return std::min(leftTerms * rightTerms, static_cast<double>(factors.leftForm.degree)
                                                + static_cast<double>(factors.rightForm.degree) + 1.0);
}

double flintProductDigits(const FlintFactors& factors)
{
    const auto largestLog = [](const IntegerTerms& terms) {
        double largest = 0.0;
        for (const PolyTerm* t : terms.nonzero)
            largest = std::max(largest, integerLogBound(t->coefficient));
        return largest;
    };
    const double leftTerms = static_cast<double>(factors.left.nonzero.size());
    const double rightTerms = static_cast<double>(factors.right.nonzero.size());
    const double digits = digitsOfLogBound(largestLog(factors.left) + largestLog(factors.right)
                                           + std::log(std::min(leftTerms, rightTerms)));
    return flintProductTerms(factors) * digits;
}

// A product on FLINT is computed and its digits counted before its texts are written
// (poly_product): what it prints decides, not the bound, which takes every coefficient as
// large as the largest ((x+1)^5000*(x-1)^5000 is bounded by 30 million digits and prints
// 5.4 million). Only a bound so far above the limit that FLINT's product alone would take
// seconds refuses the product before it is formed.
constexpr double MAX_MEASURED_PRODUCT_DIGITS = 6.0 * static_cast<double>(MAX_RESULT_DIGITS);

const char* flintProductRefusal(double boundDigits)
{
    return boundDigits > MAX_MEASURED_PRODUCT_DIGITS ? RESULT_TOO_LARGE_TEXT : nullptr;
}

// ---- Counting terms ---------------------------------------------------------------------
//
// The exponents of a product are the sums of an exponent of each factor, those of a power
// p^n the sums of n exponents of p: the number of these sums is the number of terms the
// result has, unless coefficients cancel. The bounds by the exponent span and by the
// number of monomials are far above it for terms far apart ((1+x^1000+x^2001+x^3001)^50
// has 2,601 terms, where the span allows 150,051 and the monomials 23,426).

// The distinct sums a + b, sorted; false, leaving `sums` incomplete, as soon as they
// number more than `cap`.
bool sumsOfExponents(const std::vector<std::int64_t>& left, const std::vector<std::int64_t>& right, std::size_t cap,
                     std::vector<std::int64_t>& sums)
{
    std::unordered_set<std::int64_t> seen;
    seen.reserve(std::min<std::size_t>(cap + 1, left.size() * right.size()));
    for (std::int64_t x : left) {
        for (std::int64_t y : right) {
            // Sums beyond the 64-bit range are refused by the operations themselves.
            seen.insert(static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y)));
            if (seen.size() > cap)
                return false;
        }
    }
    sums.assign(seen.begin(), seen.end());
    std::sort(sums.begin(), sums.end());
    return true;
}

// The number of distinct sums of n exponents of `exponents` (square and multiply from the
// highest bit of n down), or cap + 1 when more.
double powerExponentCount(const std::vector<std::int64_t>& exponents, std::int32_t n, std::size_t cap)
{
    std::vector<std::int64_t> base(exponents);
    std::sort(base.begin(), base.end());
    base.erase(std::unique(base.begin(), base.end()), base.end());
    std::vector<std::int32_t> halves;
    for (std::int32_t k = n; k >= 1; k /= 2)
        halves.push_back(k);
    std::vector<std::int64_t> r = base;
    std::vector<std::int64_t> next;
    for (std::size_t i = halves.size() - 1; i-- > 0;) {
        if (!sumsOfExponents(r, r, cap, next))
            return static_cast<double>(cap) + 1.0;
        r.swap(next);
        if (halves[i] % 2 == 1) {
            if (!sumsOfExponents(r, base, cap, next))
                return static_cast<double>(cap) + 1.0;
            r.swap(next);
        }
    }
    return static_cast<double>(r.size());
}

// ---- The cost of the text road -------------------------------------------------------------
//
// Coefficients that are not plain integers (fractions "p|q", decimals) are multiplied and
// summed as texts, each pair of terms of a product costing one product and one sum of
// coefficient texts. A unit is some 2 microseconds. A pair of short decimals costs 1.3 units
// and a unit more for every 220 significant digits (the point, the sign and the zeros that
// lead "0.05" are carried by no product), and long pairs grow with the products of their
// digits; a pair with a fraction costs about twice as much and grows faster by its
// characters, which the reductions of the fractions read again. Each term of the result
// costs a little more, for its place among the others.
//
// What the texts become is followed term by term: a product of texts is about as long as
// the two; a sum of integers, decimals or fractions in lowest terms about as long as the
// longer. A decimal and a fraction meet as a decimal over an integer ("0.5|3"), which the
// operations no longer reduce: its sums multiply the denominators, so that the coefficient
// that sums k products is k times as long as one of them, and its sums cost ever more.
// Products and powers on this road are refused beyond MAX_TEXT_ROAD_UNITS units, some two
// to three seconds.

// Two long decimal or integer texts cost a unit more for every DIGIT_PRODUCT_UNITS products
// of their significant digits.
constexpr double DIGIT_PRODUCT_UNITS = 270'000.0;

// The units of one pair of coefficient texts, the longer `digits` long (significant digits
// for decimals and integers, characters for fractions): its product and its sum. A pair of
// short decimals costs some 2.5 microseconds and grows slowly by its digits; fractions in
// lowest terms cost more for their reductions.
double textPairCost(double digits, bool fraction)
{
    if (fraction)
        return 3.0 * (1.0 + digits / 40.0) + (digits / 2000.0) * (digits / 2000.0);
    return 1.3 + digits / 220.0;
}

// The units of one sum of a decimal over an integer with a product of `digits` characters
// together: the texts are multiplied and added without a reduction.
double unreducedSumCost(double digits) { return 1.4 + digits / 28.6; }

// What a coefficient text holds: a point, a bar, or both (a decimal over an integer).
constexpr unsigned char HAS_POINT = 1;
constexpr unsigned char HAS_BAR = 2;
constexpr unsigned char UNREDUCED = HAS_POINT | HAS_BAR;
// The units of placing one more term of a result.
constexpr double TERM_UNITS = 1.2;

// A polynomial as the text road will hold it: per term its exponent, the length of its
// coefficient text, what the text holds and whether it is zero.
struct TextShape {
    std::vector<std::int64_t> exponents;
    std::vector<double> lengths;
    std::vector<unsigned char> kinds;
    std::vector<unsigned char> nonzero;
};

// The digits of a coefficient text that its products carry on: the point, the signs, the
// bar and the zeros before the first other digit ("0.05") count none.
double significantDigits(const std::string& text)
{
    double digits = 0.0;
    bool leading = true;
    for (char c : text) {
        if (c == '|')
            leading = true;
        if (!isDigit(c))
            continue;
        leading = leading && c == '0';
        digits += leading ? 0.0 : 1.0;
    }
    return std::max(digits, 1.0);
}

TextShape shapeOf(const PolyList& list)
{
    TextShape shape;
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->prev) {
        const std::string& c = t->coefficient;
        shape.exponents.push_back(t->exponent);
        const bool bar = c.find('|') != std::string::npos;
        shape.lengths.push_back(bar ? static_cast<double>(c.size()) : significantDigits(c));
        shape.kinds.push_back(static_cast<unsigned char>((c.find('.') != std::string::npos ? HAS_POINT : 0)
                                                         | (bar ? HAS_BAR : 0)));
        shape.nonzero.push_back(isZeroCoefficient(c) ? 0 : 1);
    }
    return shape;
}

// Follows the merged product of a and b on the text road: adds its units to `units` and
// gives the shape of the product, zero terms left out (coefficients are taken not to
// cancel). False as soon as the units pass `budget`.
bool followProduct(const TextShape& a, const TextShape& b, double budget, double& units, TextShape& product)
{
    struct Sum {
        double longest = 0.0;  // the longest product summed
        double length = 0.0;   // the length of an unreduced sum
        double count = 0.0;
        unsigned char kind = 0;
        unsigned char nonzero = 0;
    };
    std::unordered_map<std::int64_t, std::size_t> slotOf;
    std::vector<std::int64_t> exponents;
    std::vector<Sum> sums;
    std::size_t steps = 0;
    for (std::size_t i = 0; i < a.exponents.size(); ++i) {
        for (std::size_t j = 0; j < b.exponents.size(); ++j) {
            const std::int64_t exponent = static_cast<std::int64_t>(static_cast<std::uint64_t>(a.exponents[i])
                                                                    + static_cast<std::uint64_t>(b.exponents[j]));
            const double length = a.lengths[i] + b.lengths[j];
            const unsigned char kind = a.kinds[i] | b.kinds[j];
            if ((kind & HAS_BAR) == 0)
                units += a.lengths[i] * b.lengths[j] / DIGIT_PRODUCT_UNITS;
            auto [slot, added] = slotOf.emplace(exponent, sums.size());
            if (added) {
                sums.emplace_back();
                exponents.push_back(exponent);
                units += TERM_UNITS;
            }
            Sum& sum = sums[slot->second];
            if ((sum.kind | kind) == UNREDUCED)
                units += unreducedSumCost(sum.length + length);
            else
                units += textPairCost(std::max(length, sum.longest + std::log10(sum.count + 1.0)),
                                      ((sum.kind | kind) & HAS_BAR) != 0);
            sum.kind |= kind;
            sum.length += length;
            sum.longest = std::max(sum.longest, length);
            sum.count += 1.0;
            sum.nonzero |= a.nonzero[i] & b.nonzero[j];
            if ((++steps & 1023) == 0 && units > budget)
                return false;
        }
    }
    if (units > budget)
        return false;
    std::vector<std::size_t> order(exponents.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return exponents[x] > exponents[y]; });
    product = TextShape();
    for (std::size_t k : order) {
        const Sum& sum = sums[k];
        if (sum.nonzero == 0)
            continue;
        product.exponents.push_back(exponents[k]);
        product.lengths.push_back(sum.kind == UNREDUCED ? sum.length : sum.longest + std::log10(sum.count));
        product.kinds.push_back(sum.kind);
        product.nonzero.push_back(1);
    }
    return true;
}

// The units of the merged product of a and b on the GMP road of plain integers (when FLINT
// does not take it): a multiply-add per pair, and for each term of the product its place,
// its text and its term, some two microseconds. Terms are counted exactly where the pairs
// are not too many to count them.
double integerProductCost(const std::vector<PolyTerm*>& left, const std::vector<PolyTerm*>& right)
{
    const double pairs = static_cast<double>(left.size()) * static_cast<double>(right.size());
    double digits = 0.0;
    for (const std::vector<PolyTerm*>* side : {&left, &right})
        for (const PolyTerm* t : *side)
            digits = std::max(digits, static_cast<double>(t->coefficient.size()));
    double terms = pairs;
    if (pairs <= MAX_COUNTED_PAIRS) {
        std::vector<std::int64_t> x;
        std::vector<std::int64_t> y;
        for (const PolyTerm* t : left)
            x.push_back(t->exponent);
        for (const PolyTerm* t : right)
            y.push_back(t->exponent);
        std::vector<std::int64_t> sums;
        const std::size_t cap = static_cast<std::size_t>(MAX_TEXT_ROAD_UNITS);
        terms = sumsOfExponents(x, y, cap, sums) ? static_cast<double>(sums.size()) : static_cast<double>(cap) + 1.0;
    }
    return pairs * (0.02 + digits / 20000.0) + terms * 1.2;
}

}  // namespace

const char* poly_product_refusal(const PolyList& a, const PolyList& b)
{
    const std::vector<PolyTerm*> left = walk(a, false);
    const std::vector<PolyTerm*> right = walk(b, false);
    bool integers = true;
    for (const std::vector<PolyTerm*>* side : {&left, &right})
        for (const PolyTerm* t : *side)
            integers = integers && isPlainInteger(t->coefficient);
    if (integers) {
        FlintFactors factors;
        if (readFlintFactors(a, b, factors))
            return flintProductRefusal(flintProductDigits(factors));
        return integerProductCost(left, right) > MAX_TEXT_ROAD_UNITS ? PRODUCT_TOO_LARGE_TEXT : nullptr;
    }
    // Integers and fractions in lowest terms go to FLINT as integer polynomials over a common
    // denominator, where the dense form allows.
    GmpInteger leftCommon;
    GmpInteger rightCommon;
    PolyList leftScaled;
    PolyList rightScaled;
    bool leftFraction = false;
    bool rightFraction = false;
    if (scaledToIntegers(a, leftScaled, leftCommon, leftFraction)
        && scaledToIntegers(b, rightScaled, rightCommon, rightFraction)) {
        FlintFactors factors;
        if (readFlintFactors(leftScaled, rightScaled, factors)) {
            // The numerators are bounded above; each denominator divides the product of the two.
            const double terms = flintProductTerms(factors);
            const double denominator = static_cast<double>(mpz_sizeinbase(leftCommon.get(), 10))
                                       + static_cast<double>(mpz_sizeinbase(rightCommon.get(), 10));
            return flintProductRefusal(flintProductDigits(factors) + terms * denominator);
        }
    }
    double units = 0.0;
    TextShape product;
    return followProduct(shapeOf(a), shapeOf(b), MAX_TEXT_ROAD_UNITS, units, product) ? nullptr
                                                                                       : PRODUCT_TOO_LARGE_TEXT;
}

namespace polyn_detail {

// An upper bound of the decimal digits of every coefficient of p^n, for the nonzero terms of
// p with plain integer coefficients: the sum of their magnitudes to the n.
double largestPowerCoefficientDigits(const std::vector<const PolyTerm*>& terms, std::int32_t n)
{
    double top = -std::numeric_limits<double>::infinity();
    std::vector<double> logs;
    for (const PolyTerm* t : terms) {
        logs.push_back(integerLogBound(t->coefficient));
        top = std::max(top, logs.back());
    }
    double sum = 0.0;
    for (double log : logs)
        sum += std::exp(log - top);
    return digitsOfLogBound(n * (top + std::log(sum)));
}

}  // namespace polyn_detail

namespace {

// An upper bound of the decimal digits of all the coefficients of p^n together, for the
// nonzero terms of p with plain integer coefficients, of which at most `resultTerms` are
// nonzero. Written p = x^low * P(x^stride) and |P| for P with its coefficients made
// positive, every coefficient a_j of P^n and every r > 0 satisfy
//     |a_j| <= |P|(r)^n / r^j,
// so with t = ln r each line n ln|P|(e^t) - j t bounds ln|a_j|. A few lines, each touching
// the bound where it is least for one j, bound every coefficient by about its size: the
// binomial coefficients of (x-1)^6000 (7.8 million digits) count a few digits more each,
// where the sum of the coefficients to the n (10.8 million) takes each of them as large as
// the largest.
double integerPowerDigits(const std::vector<const PolyTerm*>& terms, std::int32_t n, double resultTerms)
{
    const DenseForm form = denseForm(terms, 0);
    std::vector<double> logs;
    std::vector<double> distances;
    double largest = -std::numeric_limits<double>::infinity();
    double smallest = std::numeric_limits<double>::infinity();
    for (const PolyTerm* t : terms) {
        logs.push_back(integerLogBound(t->coefficient));
        const std::uint64_t distance = form.stride == 0 ? 0 : exponentDistance(form.low, t->exponent) / form.stride;
        distances.push_back(static_cast<double>(distance));
        largest = std::max(largest, logs.back());
        smallest = std::min(smallest, logs.back());
    }
    const double power = n;
    const double degree = static_cast<double>(form.degree);
    // ln|P|(e^t) and its first two derivatives by t, the weights scaled by the largest.
    const auto logAt = [&](double t, double* first, double* second) {
        double top = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < logs.size(); ++i)
            top = std::max(top, logs[i] + distances[i] * t);
        double sum = 0.0;
        double moment1 = 0.0;
        double moment2 = 0.0;
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const double w = std::exp(logs[i] + distances[i] * t - top);
            sum += w;
            moment1 += w * distances[i];
            moment2 += w * distances[i] * distances[i];
        }
        if (first != nullptr)
            *first = moment1 / sum;
        if (second != nullptr)
            *second = moment2 / sum - (moment1 / sum) * (moment1 / sum);
        return top + std::log(sum);
    };
    const double everyCoefficient = largestPowerCoefficientDigits(terms, n);
    const double positions = power * degree + 1.0;
    if (terms.size() < 2 || positions > 8.0 * resultTerms + 4096.0)
        return resultTerms * everyCoefficient;

    // The lines: one touching the bound at each of evenly spread j.
    constexpr int LINES = 64;
    std::vector<double> values{power * logAt(0.0, nullptr, nullptr)};
    std::vector<double> slopes{0.0};
    const double reach = (largest - smallest) + std::log(static_cast<double>(terms.size()) * 2.0 * LINES) + 10.0;
    for (int k = 0; k < LINES; ++k) {
        const double target = (power * degree) * (k + 0.5) / LINES;
        double low = -reach;
        double high = reach;
        double t = 0.0;
        for (int step = 0; step < 100 && high - low > 1e-12 * (1.0 + std::fabs(t)); ++step) {
            double first = 0.0;
            double second = 0.0;
            logAt(t, &first, &second);
            const double miss = power * first - target;
            if (std::fabs(miss) < 1e-9 * (1.0 + target))
                break;
            (miss < 0.0 ? low : high) = t;
            const double newton = second > 0.0 ? t - miss / (power * second) : low - 1.0;
            t = newton > low && newton < high ? newton : 0.5 * (low + high);
        }
        values.push_back(power * logAt(t, nullptr, nullptr));
        slopes.push_back(t);
    }
    std::vector<double> digits(static_cast<std::size_t>(positions));
    for (std::size_t j = 0; j < digits.size(); ++j) {
        double bound = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < values.size(); ++k)
            bound = std::min(bound, values[k] - static_cast<double>(j) * slopes[k]);
        digits[j] = std::min(everyCoefficient, digitsOfLogBound(bound));
    }
    // The lowest and the highest coefficient are the n-th powers of P's.
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (distances[i] == 0.0)
            digits.front() = std::min(digits.front(), digitsOfLogBound(power * logs[i]));
        if (distances[i] == degree)
            digits.back() = std::min(digits.back(), digitsOfLogBound(power * logs[i]));
    }
    // At most resultTerms of them are nonzero.
    const std::size_t counted =
        std::min(digits.size(), static_cast<std::size_t>(std::ceil(resultTerms * (1.0 - 1e-9))));
    std::nth_element(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(counted), digits.end(),
                     std::greater<double>());
    return std::accumulate(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(counted), 0.0);
}

}  // namespace

namespace polyn_detail {

double textPowerCost(const PolyList& p, std::int32_t n, double budget)
{
    // Square and multiply from the highest bit of n down, as the power is computed: the
    // first squaring and every product by p take p's zero terms ("0.0") too, which bring
    // their decimals to the sums.
    const TextShape base = shapeOf(p);
    std::vector<std::int32_t> halves;
    for (std::int32_t k = n; k >= 1; k /= 2)
        halves.push_back(k);
    TextShape r = base;
    TextShape next;
    double units = 0.0;
    for (std::size_t i = halves.size() - 1; i-- > 0;) {
        if (!followProduct(r, r, budget, units, next))
            return units;
        r = std::move(next);
        if (halves[i] % 2 == 1) {
            if (!followProduct(r, base, budget, units, next))
                return units;
            r = std::move(next);
        }
    }
    return units;
}

double coefficientDigits(const std::string& coefficient)
{
    double digits = 0.0;
    for (char c : coefficient)
        digits += isDigit(c) ? 1.0 : 0.0;
    return digits;
}

double printedDigits(const PolyList& list)
{
    double digits = 0.0;
    for (const PolyTerm* t = list.handle(); t != nullptr; t = t->prev)
        digits += coefficientDigits(t->coefficient);
    return digits;
}

PowerSize checkPowerSize(const PolyList& p, std::int32_t n)
{
    double terms = 0.0;
    double largestNumerator = 0.0;
    double denominators = 0.0;
    std::vector<std::int64_t> exponents;
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev) {
        if (isZeroCoefficient(t->coefficient))
            continue;
        terms += 1.0;
        double numeratorLog = 0.0;
        double denominatorLog = 0.0;
        coefficientSize(t->coefficient, numeratorLog, denominatorLog);
        largestNumerator = std::max(largestNumerator, numeratorLog);
        denominators += denominatorLog;
        highest = std::max(highest, t->exponent);
        lowest = std::min(lowest, t->exponent);
        exponents.push_back(t->exponent);
    }
    PowerSize size;
    if (terms == 0.0)
        return size;
    const double power = n;
    std::int64_t product = 0;
    if (__builtin_mul_overflow(highest, static_cast<std::int64_t>(n), &product)
        || __builtin_mul_overflow(lowest, static_cast<std::int64_t>(n), &product))
        throw PolynRefusal(EXPONENT_RANGE_TEXT);
    std::uint64_t stride = 0;
    bool wholeCoefficients = true;
    for (const PolyTerm* t = p.handle(); t != nullptr && wholeCoefficients; t = t->prev) {
        if (isZeroCoefficient(t->coefficient))
            continue;
        wholeCoefficients = isPlainInteger(t->coefficient);
        stride = std::gcd(stride, exponentDistance(lowest, t->exponent));
    }
    if (!wholeCoefficients)
        stride = 1;
    const double span = stride == 0 ? 0.0 : static_cast<double>(exponentDistance(lowest, highest) / stride);
    const double monomials =
        std::exp(std::lgamma(power + terms) - std::lgamma(power + 1.0) - std::lgamma(terms));
    size.terms = std::min(span * power + 1.0, monomials);
    if (size.terms > MAX_POWER_TERMS * 1.0000001) {
        // n sums of t distinct exponents take at least n (t - 1) + 1 values; the bounds above
        // it are counted.
        if (power * (terms - 1.0) + 1.0 > MAX_POWER_TERMS * 1.0000001)
            throw PolynRefusal(POWER_TOO_MANY_TERMS_TEXT);
        size.terms = powerExponentCount(exponents, n, static_cast<std::size_t>(MAX_POWER_TERMS));
        if (size.terms > MAX_POWER_TERMS * 1.0000001)
            throw PolynRefusal(POWER_TOO_MANY_TERMS_TEXT);
    }
    const double digits = power * (std::log10(terms) + largestNumerator + denominators) + 1.0;
    if (size.terms * digits <= static_cast<double>(MAX_RESULT_DIGITS))
        return size;
    // Integer coefficients are bounded one by one; fractions as integers over the n-th power
    // of their common denominator, which lowest terms only make shorter.
    double bound = 0.0;
    IntegerTerms integers;
    if (readIntegerTerms(p, integers)) {
        bound = integerPowerDigits(integers.nonzero, n, size.terms);
    } else {
        PolyList scaled;
        GmpInteger common;
        bool anyFraction = false;
        if (!scaledToIntegers(p, scaled, common, anyFraction) || !readIntegerTerms(scaled, integers)) {
            // Decimals stay on the road of texts, whose time decides once the digits that
            // it would print are known to be within the limit.
            double printed = 0.0;
            if (decimalPowerDigits(p, n, size.terms, printed) && printed <= static_cast<double>(MAX_RESULT_DIGITS))
                return size;
            throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
        }
        signed long twos = 0;
        const double mantissa = mpz_get_d_2exp(&twos, common.get());
        const double commonLog = std::log(mantissa) + static_cast<double>(twos) * std::log(2.0);
        bound = integerPowerDigits(integers.nonzero, n, size.terms) + size.terms * digitsOfLogBound(power * commonLog);
    }
    if (bound <= static_cast<double>(MAX_RESULT_DIGITS))
        return size;
    // A bound a little above the limit is checked on the power itself, which FLINT computes
    // in a moment: the bound of (x+1)^6789 passes ten million digits, the power has 9,999,110.
    if (bound <= MAX_MEASURED_DIGITS) {
        size.measure = true;
        return size;
    }
    throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
}

}  // namespace polyn_detail

}  // namespace vorlan
