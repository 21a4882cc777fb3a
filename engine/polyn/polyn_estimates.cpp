// The estimates of the polynomial module: the sizes and costs that choose between the text
// road and the FLINT road, and refuse before any work what neither can compute in time.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "engine/limits.h"
#include "engine/polyn/polyn_internal.h"

namespace vorlan {

using namespace polyn_detail;

namespace {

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

}  // namespace

namespace polyn_detail {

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

// The refusal of a product on FLINT by what it makes, or null: at most as many terms as a
// power may have (the dense form of the product, or every pair of terms when fewer), and
// at most as many digits as any result, each coefficient being a sum of at most as many
// products as the shorter factor has terms.
const char* flintProductRefusal(const FlintFactors& factors)
{
    const auto largestLog = [](const IntegerTerms& terms) {
        double largest = 0.0;
        for (const PolyTerm* t : terms.nonzero)
            largest = std::max(largest, integerLogBound(t->coefficient));
        return largest;
    };
    const double leftTerms = static_cast<double>(factors.left.nonzero.size());
    const double rightTerms = static_cast<double>(factors.right.nonzero.size());
    const double terms =
        std::min(leftTerms * rightTerms, static_cast<double>(factors.leftForm.degree)
                                             + static_cast<double>(factors.rightForm.degree) + 1.0);
    if (terms > MAX_POWER_TERMS * 1.0000001)
        return PRODUCT_TOO_LARGE_TEXT;
    const double digits = digitsOfLogBound(largestLog(factors.left) + largestLog(factors.right)
                                           + std::log(std::min(leftTerms, rightTerms)));
    if (terms * digits > static_cast<double>(MAX_RESULT_DIGITS))
        return RESULT_TOO_LARGE_TEXT;
    return nullptr;
}

}  // namespace polyn_detail

namespace {

// ---- The cost of the text road -------------------------------------------------------------
//
// Coefficients that are not plain integers (fractions "p|q", decimals) are multiplied and
// summed as texts, each pair of terms of a product costing one product and one sum of
// coefficient texts. A pair of short decimals costs one unit (some 5 microseconds) and a
// unit more for every 200 digits; a pair with a fraction costs twice as much and grows
// five times faster by its digits, which the reductions of the fractions read again; long
// texts of either kind grow with the square of their digits. Products and powers on this
// road (a power's digits bounded from above at every step) are refused beyond
// MAX_TEXT_ROAD_UNITS units, some two to three seconds.

// The units of one pair of coefficient texts of `digits` characters together.
double textPairCost(double digits, bool fraction)
{
    const double square = (digits / 2000.0) * (digits / 2000.0);
    return fraction ? 2.0 * (1.0 + digits / 40.0) + square : 1.0 + digits / 200.0 + square;
}

bool isFractionText(const std::string& coefficient) { return coefficient.find('|') != std::string::npos; }

// The units of the product of two lists of coefficients on the text road, summed over
// every pair from the lengths of the texts.
double textProductCost(const std::vector<PolyTerm*>& left, const std::vector<PolyTerm*>& right)
{
    bool fraction = false;
    struct Sums {
        double count = 0.0;
        double length = 0.0;
        double square = 0.0;
    };
    const auto sums = [&](const std::vector<PolyTerm*>& side) {
        Sums s;
        for (const PolyTerm* t : side) {
            const double length = static_cast<double>(t->coefficient.size());
            s.count += 1.0;
            s.length += length;
            s.square += length * length;
            fraction = fraction || isFractionText(t->coefficient);
        }
        return s;
    };
    const Sums a = sums(left);
    const Sums b = sums(right);
    // Over all pairs: the sum of the lengths and of the squares of the summed lengths.
    const double pairs = a.count * b.count;
    const double lengths = a.length * b.count + b.length * a.count;
    const double squares = a.square * b.count + 2.0 * a.length * b.length + b.square * a.count;
    const double quadratic = squares / 4e6;
    return fraction ? 2.0 * (pairs + lengths / 40.0) + quadratic : pairs + lengths / 200.0 + quadratic;
}

}  // namespace

const char* poly_product_refusal(const PolyList& a, const PolyList& b)
{
    const std::vector<PolyTerm*> left = walk(a, false);
    const std::vector<PolyTerm*> right = walk(b, false);
    const double pairs = static_cast<double>(left.size()) * static_cast<double>(right.size());
    if (pairs <= MAX_TEXT_PRODUCT_PAIRS) {
        for (const std::vector<PolyTerm*>* side : {&left, &right})
            for (const PolyTerm* t : *side)
                if (!isPlainInteger(t->coefficient))
                    return textProductCost(left, right) > MAX_TEXT_ROAD_UNITS ? PRODUCT_TOO_LARGE_TEXT : nullptr;
        return nullptr;
    }
    if (pairs > MAX_INTEGER_PRODUCT_PAIRS) {
        // Beyond the pairs that the roads above take, only FLINT computes the product.
        FlintFactors factors;
        return readFlintFactors(a, b, factors) ? flintProductRefusal(factors) : PRODUCT_TOO_LARGE_TEXT;
    }
    for (const std::vector<PolyTerm*>* side : {&left, &right})
        for (const PolyTerm* t : *side)
            if (!isPlainInteger(t->coefficient))
                return PRODUCT_TOO_LARGE_TEXT;
    return nullptr;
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

// The units of a power on the text road, square and multiply from the highest bit of n
// down, for the nonzero terms of p of which one at least is no plain integer. The terms
// of p^k number at most k times the exponent span in strides, plus one, and at most the
// monomials of degree k in the terms; each coefficient of p^k is at most (sum of |c|)^k
// over (the product of the distinct denominators)^k, so its text has at most k times
// the digits of both, the denominator counted twice for the numerator it scales, and
// k times the most decimals of a coefficient.
double textPowerCost(const PolyList& p, std::int32_t n)
{
    // Zero terms ("0.0") make no terms of the power, but they take part in each product by
    // p and bring their decimals to the sums.
    std::vector<const PolyTerm*> terms;
    double allTerms = 0.0;
    bool fraction = false;
    double mostDecimals = 0.0;
    std::vector<std::string> denominators;
    std::vector<double> logs;
    for (const PolyTerm* t = p.handle(); t != nullptr; t = t->prev) {
        allTerms += 1.0;
        const std::string& c = t->coefficient;
        const std::size_t bar = c.find('|');
        fraction = fraction || bar != std::string::npos;
        std::string digits[2];
        double decimals[2] = {0.0, 0.0};
        int part = 0;
        bool afterPoint = false;
        for (char ch : c) {
            if (ch == '|') {
                part = 1;
                afterPoint = false;
            } else if (ch == '.') {
                afterPoint = true;
            } else if (isDigit(ch)) {
                digits[part].push_back(ch);
                if (afterPoint)
                    decimals[part] += 1.0;
            }
        }
        mostDecimals = std::max(mostDecimals, decimals[0] + decimals[1]);
        if (isZeroCoefficient(c))
            continue;
        terms.push_back(t);
        double log = digitsLog10(digits[0]) - decimals[0];
        if (bar != std::string::npos) {
            log += decimals[1] - digitsLog10(digits[1]);
            denominators.push_back(digits[1]);
        }
        logs.push_back(log);
    }
    if (terms.empty())
        return 0.0;
    double top = *std::max_element(logs.begin(), logs.end());
    double sum = 0.0;
    for (double log : logs)
        sum += std::pow(10.0, log - top);
    std::sort(denominators.begin(), denominators.end());
    denominators.erase(std::unique(denominators.begin(), denominators.end()), denominators.end());
    double denominatorDigits = 0.0;
    for (const std::string& d : denominators)
        denominatorDigits += digitsLog10(d);
    const double perPower = std::max(0.0, top + std::log10(sum)) + 2.0 * denominatorDigits + mostDecimals;

    const DenseForm form = denseForm(terms, 0);
    const double span = static_cast<double>(form.degree);
    const double count = static_cast<double>(terms.size());
    const auto termsOf = [&](double k) {
        const double monomials = std::exp(std::lgamma(k + count) - std::lgamma(k + 1.0) - std::lgamma(count));
        return std::min(span * k + 1.0, monomials);
    };
    // A coefficient text of p^k: its digits, and a sign, point or bar.
    const auto textOf = [&](double k) { return k * perPower + 2.0; };
    std::vector<std::int32_t> halves;
    for (std::int32_t k = n; k >= 1; k /= 2)
        halves.push_back(k);
    double cost = 0.0;
    double k = 1.0;
    for (std::size_t i = halves.size() - 1; i-- > 0;) {
        const double squared = termsOf(k);
        cost += squared * squared * textPairCost(2.0 * textOf(k), fraction);
        k *= 2.0;
        if (halves[i] % 2 == 1) {
            cost += termsOf(k) * allTerms * textPairCost(textOf(k) + textOf(1.0), fraction);
            k += 1.0;
        }
    }
    return cost;
}

// Refuses a power whose result cannot be held or computed in reasonable time, before any
// product is formed, and gives the bound of its number of terms: the terms are bounded by
// both the exponent span and the number of monomials of degree n in the terms, the
// coefficients by (number of terms * largest numerator)^n over the product of the
// denominators to the n; integer coefficients that pass that bound are measured one by one.
// With plain integer coefficients, whose products are computed on FLINT or summed on GMP,
// the span counts in strides: the power of x^low * P(x^stride) has at most n * deg P + 1
// terms. Other coefficients are multiplied as texts, a thousand times slower, and keep
// the whole span as their bound.
double checkPowerSize(const PolyList& p, std::int32_t n)
{
    double terms = 0.0;
    double largestNumerator = 0.0;
    double denominators = 0.0;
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
    }
    if (terms == 0.0)
        return 0.0;
    const double power = n;
    const double limit = 9.2e18;
    if (std::fabs(static_cast<double>(highest)) * power >= limit || std::fabs(static_cast<double>(lowest)) * power >= limit)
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
    const double resultTerms = std::min(span * power + 1.0, monomials);
    if (resultTerms > MAX_POWER_TERMS * 1.0000001)
        throw PolynRefusal(POWER_TOO_MANY_TERMS_TEXT);
    const double digits = power * (std::log10(terms) + largestNumerator + denominators) + 1.0;
    IntegerTerms integers;
    if (resultTerms * digits <= static_cast<double>(MAX_RESULT_DIGITS))
        return resultTerms;
    if (!readIntegerTerms(p, integers)
        || integerPowerDigits(integers.nonzero, n, resultTerms) > static_cast<double>(MAX_RESULT_DIGITS))
        throw PolynRefusal(RESULT_TOO_LARGE_TEXT);
    return resultTerms;
}

}  // namespace polyn_detail

}  // namespace vorlan
