#include "interp/matrix.h"

#include <gmpxx.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/calc_engine.h"
#include "engine/console.h"
#include "engine/input_check.h"
#include "engine/limits.h"
#include "interp/text_helpers.h"

namespace vorlan {

std::int32_t matrixModeFlag = 0;

// ---- Matrix ----------------------------------------------------------------------------

Matrix::Matrix() = default;

Matrix::Matrix(const MatrixRows& givenRows, std::int32_t r, std::int32_t c) : rows(r), cols(c), count(0), state(0)
{
    elements.clear();
    const std::int64_t total = static_cast<std::int64_t>(r) * c;
    if (r <= 0 || c <= 0 || total > static_cast<std::int64_t>(MAX_MATRIX_ELEMENTS)) {
        // No elements (or more than a desktop should hold): the empty matrix.
        count = 0;
        state = -1;
        return;
    }
    count = static_cast<std::int32_t>(total);
    elements.assign(static_cast<std::size_t>(count), "0");
    const std::size_t rowLimit = std::min(givenRows.size(), static_cast<std::size_t>(r));
    for (std::size_t i = 0; i < rowLimit; ++i) {
        const std::size_t colLimit = std::min(givenRows[i].size(), static_cast<std::size_t>(c));
        for (std::size_t j = 0; j < colLimit; ++j)
            elements[i * static_cast<std::size_t>(c) + j] = givenRows[i][j];
    }
}

Matrix& Matrix::operator=(const Matrix& other)
{
    if (this != &other) {
        rows = other.rows;
        cols = other.cols;
        count = other.count;
        elements = other.elements;
    }
    return *this;
}

void Matrix::clear()
{
    if (count > 0 || !elements.empty()) {
        elements.clear();
        elements.shrink_to_fit();
        rows = 0;
        cols = 0;
        count = 0;
        state = -1;
    }
}

void Matrix::disp(std::ostream& out) const
{
    if (count <= 0 || elements.empty()) {
        out << "error> This matrix is empty.\n";
        return;
    }
    for (std::size_t k = 0; k < elements.size(); ++k) {
        out << elements[k] << ' ';
        if ((k + 1) % static_cast<std::size_t>(cols) == 0)
            out << std::endl;
    }
}

bool matrixTooLarge(std::int32_t rowCount, std::int32_t colCount)
{
    return static_cast<std::int64_t>(rowCount) * colCount > static_cast<std::int64_t>(MAX_MATRIX_ELEMENTS);
}

// ---- Reading a literal -----------------------------------------------------------------

void normaliseMatrixRow(const std::string& text, char separator, std::string& out)
{
    out.clear();
    std::size_t start = 0;
    if (!text.empty() && text[0] == separator) {
        start = 1;
    } else if (!text.empty() && text[0] == ';') {
        out += ';';
        start = 1;
    }
    bool afterComma = false;
    int blanks = -1;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case ' ':
            if (blanks >= 0)
                ++blanks;
            break;
        case ',':
            if (afterComma)
                out += '0';
            out += ',';
            afterComma = true;
            blanks = 0;
            break;
        case ';':
            if (afterComma)
                out += '0';
            out += ';';
            afterComma = false;
            blanks = -1;
            break;
        case '[':
            out += '[';
            afterComma = false;
            blanks = -1;
            break;
        case ']':
            out += ']';
            break;
        default:
            if (!afterComma && blanks > 0)
                out += separator;
            out += c;
            afterComma = false;
            blanks = 0;
            break;
        }
    }
}

namespace {

// The name rule of a literal's left side, with the C library's classification.
bool isLiteralName(const std::string& name) { return isNameText(name); }

std::string trimSpaces(std::string text)
{
    trimBlanks(text);
    return text;
}

// The blank-style rewrite: each run of blanks between two elements becomes one ",".
std::string joinBlankSeparated(const std::string& text)
{
    std::string out;
    int blanks = -1;
    for (const char c : text) {
        if (c == '[' || c == ';') {
            out += c;
            blanks = -1;
        } else if (c == ']') {
            out += c;
        } else if (c == ' ') {
            if (blanks >= 0)
                ++blanks;
        } else {
            if (blanks > 0)
                out += ',';
            out += c;
            blanks = 0;
        }
    }
    return out;
}

}  // namespace

int parseMatrixLine(WindowServices& window, const std::string& input, std::string& name, std::string& value,
                    std::int32_t& rowCount, std::int32_t& colCount)
{
    std::vector<std::string>& statements = window.statements();
    MatrixRows& matrixRows = window.matrixRows();
    statements.clear();
    matrixRows.clear();
    name.clear();
    value.clear();
    rowCount = 0;
    colCount = 0;
    // Only an empty input, or one that is a lone line break, holds no statement: a script
    // hands on its statements without one, so "7" or "-a" is a statement like "7\r\n".
    if (input.empty() || input == "\r\n")
        return 0;

    std::string text = trimSpaces(input);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.erase(text.size() - 2);

    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        value = text;
        statements.push_back(text);
        return 0;
    }
    const std::size_t literalStart = text.find("=[");
    if (literalStart == std::string::npos) {
        std::string left = text.substr(0, equals);
        trimBlanks(left);
        if (isVariableName(left)) {
            name = left;
            value = text.substr(equals + 1);
            statements.push_back(text);
            return 1;
        }
        value = text;
        statements.push_back(text);
        return 255;
    }
    const std::string left = trimSpaces(text.substr(0, literalStart));
    if (!isLiteralName(left)) {
        value = text;
        statements.push_back(text);
        return 255;
    }
    name = left;

    const std::string typed = text;
    const bool commaStyle = text.find(',') != std::string::npos;
    replaceSeparators(text, "\r\n", ",", ',', "");
    std::string rewritten;
    if (commaStyle) {
        normaliseMatrixRow(text, ',', rewritten);
    } else {
        replaceAllCopy(text, ",", " ");
        rewritten = joinBlankSeparated(text);
    }

    // The body runs from the first "[" to the first "]"; a literal left open ends with the text.
    const std::size_t open = rewritten.find('[');
    std::size_t close = rewritten.find(']', open);
    if (close == std::string::npos) {
        close = rewritten.size();
    } else if (close + 1 < rewritten.size()) {
        // A literal that something follows ("A=[1,2;3,4]+1") is no literal alone: the whole
        // statement goes on as typed, for the assignment to refuse.
        value = typed.substr(typed.find('=') + 1);
        statements.push_back(typed);
        return 1;
    }
    value.assign(1, '[');
    std::string element;
    std::vector<std::string> row;
    auto closeRow = [&]() {
        if (!element.empty())
            row.push_back(element);
        element.clear();
        colCount = std::max(colCount, static_cast<std::int32_t>(row.size()));
        ++rowCount;
        matrixRows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = open + 1; i < close; ++i) {
        const char c = rewritten[i];
        if (c == ';') {
            if (!row.empty() || !element.empty()) {
                closeRow();
                value += ';';
            }
        } else if (c == ',' || c == ' ') {
            value += commaStyle ? ',' : ' ';
            if (!element.empty())
                row.push_back(element);
            element.clear();
        } else {
            element += c;
            value += c;
        }
    }
    closeRow();
    value += ']';
    statements.push_back(name + "=" + value);
    return 2;
}

// ---- Determinants ----------------------------------------------------------------------

namespace {

// An unsigned digit text with at most one "." (at least one digit) as an exact rational.
std::optional<mpq_class> readUnsignedDecimal(std::string_view text)
{
    const std::size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    std::size_t decimals = 0;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        digits += fraction;
        decimals = fraction.size();
    }
    if (digits.empty() || !isDigitText(digits) || (point != std::string_view::npos && !isDigitText(text.substr(0, point))))
        return std::nullopt;
    mpz_class numerator(digits, 10);
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, decimals);
    mpq_class q(numerator, denominator);
    q.canonicalize();
    return q;
}

// A signed number text: an optional "+" or "-", then an unsigned decimal.
std::optional<mpq_class> readNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::optional<mpq_class> q = readUnsignedDecimal(text);
    if (q && negative)
        *q = -*q;
    return q;
}

// The exact value of an element written as a number, "p|q", "p/q" or "-(p|q)"; nothing for
// any other text and for a zero denominator.
std::optional<mpq_class> readExact(std::string_view text)
{
    if (text.size() > 3 && text.substr(0, 2) == "-(" && text.back() == ')') {
        std::optional<mpq_class> inner = readExact(text.substr(2, text.size() - 3));
        if (inner)
            *inner = -*inner;
        return inner;
    }
    const std::size_t bar = text.find_first_of("|/");
    if (bar == std::string_view::npos)
        return readNumber(text);
    const std::optional<mpq_class> numerator = readNumber(text.substr(0, bar));
    const std::optional<mpq_class> denominator = readNumber(text.substr(bar + 1));
    if (!numerator || !denominator || sgn(*denominator) == 0)
        return std::nullopt;
    return mpq_class(*numerator / *denominator);
}

// The most work (about n^3 times the number of word-sized primes) a determinant of integers
// takes in a few seconds.
constexpr double MAX_DETERMINANT_WORK = 4e9;

// The bits of each row of the integers that the exact determinant forms: the row times the
// lcm of its denominators. With `integers` and `scale`, also those integers and the
// product of the lcms.
std::vector<double> scaledRowBits(const std::vector<mpq_class>& values, std::size_t n,
                                  fmpz_mat_struct* integers = nullptr, mpz_class* scale = nullptr)
{
    std::vector<double> bits(n, 0.0);
    mpz_class entry;
    for (std::size_t i = 0; i < n; ++i) {
        mpz_class rowLcm = 1;
        for (std::size_t j = 0; j < n; ++j)
            mpz_lcm(rowLcm.get_mpz_t(), rowLcm.get_mpz_t(), values[i * n + j].get_den_mpz_t());
        std::size_t rowBits = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const mpq_class& v = values[i * n + j];
            entry = v.get_num() * (rowLcm / v.get_den());
            rowBits = std::max(rowBits, mpz_sizeinbase(entry.get_mpz_t(), 2));
            if (integers)
                fmpz_set_mpz(fmpz_mat_entry(integers, static_cast<slong>(i), static_cast<slong>(j)), entry.get_mpz_t());
        }
        bits[i] = static_cast<double>(rowBits);
        if (scale)
            *scale *= rowLcm;
    }
    return bits;
}

// The work of the multimodular determinant of integer rows of these sizes: n^3 times the
// number of primes up to Hadamard's bound.
double determinantWork(const std::vector<double>& rowBits)
{
    const double order = static_cast<double>(rowBits.size());
    double hadamardBits = 0;
    for (double bits : rowBits)
        hadamardBits += bits + 0.5 * std::log2(order);
    return order * order * order * (hadamardBits / 60.0 + 1.0);
}

// The seconds that the determinant of integer rows of these sizes takes, reading its
// elements included. FLINT's multimodular determinant first finds a large divisor of the
// determinant by solving a linear system p-adically, so that few primes remain: its work
// grows as n^3 times a cost per element that is nearly constant for short elements (a
// 790 x 790 matrix of 2-digit integers takes some 4 s) and grows as the power 1.5 of their
// digits for long ones, far below n^3 times the primes up
// to Hadamard's bound (a 380 x 380 matrix of 2-digit integers takes a third of a second).
// Each element of the literal is read and evaluated first, some microseconds apiece.
double integerDeterminantSeconds(const std::vector<double>& rowBits)
{
    const double order = static_cast<double>(rowBits.size());
    double bits = 0;
    for (double b : rowBits)
        bits += b;
    const double digits = std::max(1.0, order == 0 ? 0.0 : bits / order * std::log10(2.0));
    const double perElement = 5.0e-9 + 0.16e-9 * digits * std::sqrt(digits);
    const double reading = 1.45e-6 + 0.11e-6 * digits;
    return (order * order * order * perElement + order * order * reading) * BUILD_SLOWDOWN;
}

// The seconds within which an integer determinant is computed.
constexpr double MAX_INTEGER_DETERMINANT_SECONDS = 2.4;

// The exact determinant of rational elements: each row is scaled to integers by the lcm
// of its denominators, the determinant of the integers is computed, and the scale is
// divided out. The integer determinant is FLINT's multimodular one: determinants modulo
// word-sized primes up to a bound on its size (Hadamard's), joined by the Chinese
// remainder theorem.
// False, with no determinant computed, when that work would take more than a few seconds.
bool exactDeterminant(const std::vector<mpq_class>& values, std::size_t n, mpq_class& result)
{
    fmpz_mat_t integers;
    fmpz_mat_init(integers, static_cast<slong>(n), static_cast<slong>(n));
    mpz_class scale = 1;
    const std::vector<double> rowBits = scaledRowBits(values, n, integers, &scale);
    if (integerDeterminantSeconds(rowBits) > MAX_INTEGER_DETERMINANT_SECONDS) {
        fmpz_mat_clear(integers);
        return false;
    }
    fmpz_t determinantValue;
    fmpz_init(determinantValue);
    fmpz_mat_det(determinantValue, integers);
    mpz_class numerator;
    fmpz_get_mpz(numerator.get_mpz_t(), determinantValue);
    fmpz_clear(determinantValue);
    fmpz_mat_clear(integers);
    result = mpq_class(numerator, scale);
    result.canonicalize();
    return true;
}

// "p" or "p|q", the sign in front of the numerator, as the fraction operations write it.
std::string fractionText(const mpq_class& q)
{
    if (q.get_den() == 1)
        return q.get_num().get_str();
    return q.get_num().get_str() + "|" + q.get_den().get_str();
}

// The decimal of q as the engine's numerical division writes it at `precision` places:
// long division with one guard digit, rounded half up on the magnitude, no padding zeros,
// the sign in front of a value that does not round to zero.
std::string decimalText(const mpq_class& q, int precision)
{
    mpz_class numerator = abs(q.get_num());
    const mpz_class& denominator = q.get_den();
    mpz_class integerPart;
    mpz_class remainder;
    mpz_tdiv_qr(integerPart.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    std::string digits = integerPart.get_str();
    std::string decimals;
    while (sgn(remainder) != 0 && decimals.size() < static_cast<std::size_t>(precision) + 1) {
        remainder *= 10;
        mpz_class digit;
        mpz_tdiv_qr(digit.get_mpz_t(), remainder.get_mpz_t(), remainder.get_mpz_t(), denominator.get_mpz_t());
        decimals += static_cast<char>('0' + digit.get_ui());
    }
    if (decimals.size() == static_cast<std::size_t>(precision) + 1) {
        const char guard = decimals.back();
        decimals.pop_back();
        if (guard >= '5') {
            mpz_class all(digits + decimals, 10);
            ++all;
            std::string text = all.get_str();
            if (text.size() < decimals.size() + 1)
                text.insert(0, decimals.size() + 1 - text.size(), '0');
            digits = text.substr(0, text.size() - decimals.size());
            decimals = text.substr(text.size() - decimals.size());
        }
    }
    std::string text = decimals.empty() ? digits : digits + "." + decimals;
    // A value that rounds to zero has no sign, as the division writes -1/1000000000.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return sgn(q) < 0 && !zero ? "-" + text : text;
}

// log10 |q| for q != 0, also where q passes the range of a double.
double log10Abs(const mpq_class& q)
{
    long numeratorExponent = 0;
    long denominatorExponent = 0;
    const double numerator = mpz_get_d_2exp(&numeratorExponent, q.get_num_mpz_t());
    const double denominator = mpz_get_d_2exp(&denominatorExponent, q.get_den_mpz_t());
    return (std::log2(std::fabs(numerator)) - std::log2(denominator) +
            static_cast<double>(numeratorExponent - denominatorExponent)) *
           std::log10(2.0);
}

// q in units of 10^-places, rounded half up on the magnitude, as decimalText rounds.
mpz_class roundedUnits(const mpq_class& q, int places)
{
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
    mpq_class scaled = abs(q) * scale + mpq_class(1, 2);
    mpz_class units;
    mpz_fdiv_q(units.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    return sgn(q) < 0 ? mpz_class(-units) : units;
}

// 10^exponent as an exact rational.
mpq_class powerOfTen(long exponent)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class q = exponent < 0 ? mpq_class(mpz_class(1), power) : mpq_class(power);
    q.canonicalize();
    return q;
}

// The decimal determinant of a matrix some of whose elements are roots (or other values
// without a fraction), rounded half up to `precision` places as the exact one is.
// `first` holds the elements with the roots' decimals to `firstPlaces`; `valuesAt(p)` gives
// them with the roots' decimals to p places (nothing when a decimal is refused), and
// `roots` is the number of different roots. Each root's decimal is off by at most about a
// unit in its last place (times its size, for a product), and that error reaches the
// determinant multiplied by its cofactor, which Hadamard's bound caps by the product of the
// other rows' lengths: so the places are chosen from the sizes of the rows, enough for the
// bound to stay far below the last printed place. A value still within the bound of a
// half-way point after more places is that point (roots that cancel exactly) and rounds up.
// Where Hadamard's bound asks for more work than a determinant may take (large matrices,
// whose cofactors are mostly far below it), the determinant of the decimals to fewer places
// tells the error instead. Work beyond a few seconds, roots and determinants together, is
// refused.
template <class ValuesAt>
std::string roundedDeterminantOfRoots(std::size_t n, const std::vector<mpq_class>& first,
                                      const std::vector<bool>& inexact, std::size_t roots, int firstPlaces,
                                      int precision, ValuesAt valuesAt)
{
    // A root's decimal is within half a unit of its last place; sums and products of them
    // in an element may be off by some units more: the bound allows a hundred.
    constexpr double ELEMENT_ERROR_DIGITS = 2.0;
    // The bound stays this many places below the last printed one.
    constexpr int SPARE_PLACES = 6;
    // Places added when the value lies within the bound of a half-way point.
    constexpr int MORE_PLACES = 40;
    // The fewer places of the estimate, and its allowance.
    constexpr int ESTIMATE_GAP = 10;
    constexpr int ESTIMATE_SPARE = 2;
    // Seconds that the decimals of the roots may take: a root of a higher index than 2 takes
    // some microseconds, 44 at a thousand places, a millisecond at ten thousand and half a
    // second at a million.
    constexpr double MAX_ROOT_SECONDS = 1.5;
    const auto rootSeconds = [roots](double places) {
        return static_cast<double>(roots) * (5e-6 + 4e-8 * places * std::pow(places / 1000.0, 0.4));
    };

    const double order = static_cast<double>(n);
    double sizeDigits = 0.5 * order * std::log10(order) + ELEMENT_ERROR_DIGITS;
    double smallRowDigits = 0;
    std::vector<bool> inexactRow(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        mpq_class largest = 0;
        for (std::size_t j = 0; j < n; ++j) {
            largest = std::max(largest, mpq_class(abs(first[i * n + j])));
            if (inexact[i * n + j])
                inexactRow[i] = true;
        }
        if (inexactRow[i]) {
            // The decimals can be off by a unit in their last place: a root that shows as
            // 0 may be as large as that.
            largest += powerOfTen(-firstPlaces) * std::max(mpq_class(1), largest);
        } else if (sgn(largest) == 0) {
            return "0";  // a row of zeros
        }
        const double digits = log10Abs(largest);
        sizeDigits += digits;
        if (inexactRow[i])
            smallRowDigits = std::max(smallRowDigits, -digits);
    }
    // log10 of the bound on the error, times 10^places.
    const double boundDigits = std::ceil(sizeDigits + smallRowDigits + std::log10(order));
    const std::vector<double> firstBits = scaledRowBits(first, n);
    const auto workAt = [&](double places) {
        std::vector<double> bits = firstBits;
        for (std::size_t i = 0; i < n; ++i)
            if (inexactRow[i])
                bits[i] += std::log2(10.0) * std::max(0.0, places - firstPlaces);
        return determinantWork(bits);
    };
    // The work of all the determinants and decimals taken together stays within the limits.
    double spentWork = 0;
    double spentSeconds = 0;
    const auto affordable = [&](double work, double seconds) {
        return spentWork + work <= MAX_DETERMINANT_WORK && spentSeconds + seconds <= MAX_ROOT_SECONDS;
    };
    const auto determinantAt = [&](int places, mpq_class& result) {
        spentWork += workAt(places);
        if (places == firstPlaces)
            return exactDeterminant(first, n, result);
        spentSeconds += rootSeconds(places);
        const std::optional<std::vector<mpq_class>> values = valuesAt(places);
        return values && exactDeterminant(*values, n, result);
    };
    const auto decided = [precision](const mpq_class& value, const mpq_class& bound) {
        return roundedUnits(value - bound, precision) == roundedUnits(value + bound, precision);
    };

    const double wanted = std::max<double>(firstPlaces, boundDigits + precision + SPARE_PLACES);
    if (affordable(workAt(wanted), wanted > firstPlaces ? rootSeconds(wanted) : 0.0)) {
        int places = static_cast<int>(wanted);
        mpq_class result;
        mpq_class bound;
        for (;;) {
            if (!determinantAt(places, result))
                return DETERMINANT_TOO_LONG_TEXT;
            bound = powerOfTen(static_cast<long>(boundDigits) - places);
            if (decided(result, bound))
                return decimalText(result, precision);
            if (places - wanted >= 2 * MORE_PLACES ||
                !affordable(workAt(places + MORE_PLACES), rootSeconds(places + MORE_PLACES)))
                break;
            places += MORE_PLACES;
        }
        // Within the bound of a half-way point: the value is that point, which rounds up on
        // its magnitude.
        const mpz_class low = roundedUnits(result - bound, precision);
        const mpz_class high = roundedUnits(result + bound, precision);
        return decimalText(mpq_class(mpz_class(low + high), mpz_class(2)) * powerOfTen(-precision), precision);
    }

    // The error of the decimals is that of the decimals to fewer places divided by 10 for
    // each place more.
    double places = firstPlaces;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const double fewerPlaces = places - ESTIMATE_GAP;
        if (!affordable(workAt(places) + workAt(fewerPlaces),
                        (places > firstPlaces ? rootSeconds(places) : 0.0) + rootSeconds(fewerPlaces)))
            break;
        mpq_class result;
        mpq_class fewer;
        if (!determinantAt(static_cast<int>(places), result) || !determinantAt(static_cast<int>(fewerPlaces), fewer))
            return DETERMINANT_TOO_LONG_TEXT;
        const mpq_class estimate = abs(result - fewer) * powerOfTen(ESTIMATE_SPARE - ESTIMATE_GAP);
        if (decided(result, estimate))
            return decimalText(result, precision);
        places += std::ceil(log10Abs(estimate)) + precision + SPARE_PLACES;
    }
    return DETERMINANT_TOO_LONG_TEXT;
}

}  // namespace

namespace {

// An element 0^0 ends the determinant as a refusal does: its line is the determinant, not
// an expression built on its words.
bool endsDeterminant(const std::string& value) { return isRefusalText(value) || value == ZERO_TO_ZERO_TEXT; }

// The fraction value of an element text, evaluated once and kept in `values`: an element
// such as "!1111111" takes seconds, and a determinant meets it again and again.
std::string& evaluatedOnce(CalcEngine& engine, std::unordered_map<std::string, std::string>& values,
                           const std::string& text, std::unordered_set<std::string>* roundedRoots = nullptr)
{
    auto known = values.find(text);
    if (known == values.end()) {
        std::string value;
        engine.evaluate(text, value, 1);
        if (roundedRoots != nullptr && engine.rootReadByValue())
            roundedRoots->insert(text);
        known = values.emplace(text, std::move(value)).first;
    }
    return known->second;
}

// Expansion along the first column with the fraction operations of the engine, for
// elements that are no numbers (letters, symbolic texts): the texts are combined as the
// fraction arithmetic combines them. With `decimal` (the numerical mode, and a matrix with
// a zero divisor in the others) every minor is turned into a decimal before it is used, as
// a number minor would be. Costs n! terms, hence the order limit of the caller.
std::string expandAlongFirstColumn(CalcEngine& engine, std::size_t n, const std::vector<std::string>& elements,
                                  std::unordered_map<std::string, std::string>& values, bool decimal)
{
    if (n == 1)
        return elements[0];
    // Every element text is evaluated once: the expansion meets it again in every minor.
    const auto valueOf = [&engine, &values](const std::string& text) -> const std::string& {
        std::string& value = evaluatedOnce(engine, values, text);
        // Every term of the expansion holds one element of each column, so an element
        // longer than the limit makes the expanded text longer still.
        if (value.size() > MAX_SYMBOLIC_LENGTH)
            value = SYMBOLIC_TOO_LARGE_TEXT;
        return value;
    };
    std::string result = "0";
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::string> minor;
        minor.reserve((n - 1) * (n - 1));
        for (std::size_t r = 0; r < n; ++r) {
            if (r == i)
                continue;
            for (std::size_t c = 1; c < n; ++c) {
                const std::string& value = valueOf(elements[r * n + c]);
                if (endsDeterminant(value))
                    return value;
                minor.push_back(value);
            }
        }
        const std::string pivot = valueOf(elements[i * n]);
        if (endsDeterminant(pivot))
            return pivot;
        const std::string minorDeterminant = expandAlongFirstColumn(engine, n - 1, minor, values, decimal);
        if (isRefusalText(minorDeterminant))
            return minorDeterminant;
        // A refusal ends the expansion: its line is the whole result.
        const std::string term = engine.fr_multiplication(pivot, minorDeterminant);
        if (isRefusalText(term))
            return term;
        result = i % 2 == 0 ? engine.fr_addition(result, term) : engine.fr_subtraction(result, term);
        if (isRefusalText(result))
            return result;
    }
    if (decimal) {
        const std::size_t bar = result.find('|');
        if (bar != std::string::npos)
            result[bar] = '/';
        std::string value;
        engine.evaluate(result, value, 0);
        result = value;
    }
    return result;
}

// The decimal determinant has the default precision of a fresh engine, whatever the user
// set; the decimals of roots among its elements carry some more places at first, and as
// many as the sizes of the rows ask for later.
constexpr int DETERMINANT_PRECISION = 8;
constexpr int DETERMINANT_GUARD_PLACES = 22;
// Each root's decimal takes some 30 microseconds, and the determinant of a matrix of this
// many different roots (150 x 150) about a second: a matrix with more of them is refused
// when its roots pass this count, before the determinant's own work.
constexpr std::size_t MAX_DETERMINANT_ROOTS = 22'500;

bool holdsLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The value of an element written without names that holds a quotient by zero ("1/0",
// "2-1/0"): no fraction holds it, and it keeps the infinity or NaN of numerical mode.
bool isZeroDivisorValue(const std::string& element, const std::string& value)
{
    return !holdsLetter(element) && (value.find("Inf") != std::string::npos || value.find("NaN") != std::string::npos ||
                                      value.find("∞") != std::string::npos);
}

}  // namespace

// ---- Determinants with letters -----------------------------------------------------------
//
// The expansion of a matrix with letters combines texts, and in the numerical mode it turns
// each minor into a decimal through the numerical evaluation of a text with letters, which
// can write another expression than the minor. The determinant is also formed exactly, as
// a polynomial in the letters with rational coefficients, wherever every element is one;
// the expansion's text stands where it has the determinant's value, and the polynomial
// where it has not.
namespace {

// Exponents of the letters a to z; the coefficient of each monomial.
using Monomial = std::array<std::uint8_t, 26>;
using LetterPolynomial = std::map<Monomial, mpq_class>;

// The highest power of a letter an element may write: the determinant's degree stays small.
constexpr unsigned MAX_ELEMENT_EXPONENT = 16;

void addTerm(LetterPolynomial& p, const Monomial& m, const mpq_class& c)
{
    mpq_class& sum = p[m];
    sum += c;
    if (sgn(sum) == 0)
        p.erase(m);
}

LetterPolynomial constantPolynomial(const mpq_class& c)
{
    LetterPolynomial p;
    if (sgn(c) != 0)
        p[Monomial{}] = c;
    return p;
}

std::optional<LetterPolynomial> multiplied(const LetterPolynomial& a, const LetterPolynomial& b)
{
    LetterPolynomial product;
    for (const auto& [ma, ca] : a) {
        for (const auto& [mb, cb] : b) {
            Monomial m{};
            for (std::size_t l = 0; l < m.size(); ++l) {
                const unsigned e = static_cast<unsigned>(ma[l]) + mb[l];
                if (e > 255)
                    return std::nullopt;
                m[l] = static_cast<std::uint8_t>(e);
            }
            addTerm(product, m, ca * cb);
        }
    }
    return product;
}

// Reads an element written with numbers, one-letter names, + - * / | ^ and brackets as a
// polynomial; nothing for any other text (a root, a quotient by a letter, a call, a longer
// name), which keeps the expansion's text.
class ElementReader {
public:
    explicit ElementReader(std::string_view text) : m_text(text) {}

    std::optional<LetterPolynomial> read()
    {
        std::optional<LetterPolynomial> p = sum();
        if (!p || m_at != m_text.size())
            return std::nullopt;
        return p;
    }

private:
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    static bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
    static bool isDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

    std::optional<LetterPolynomial> sum()
    {
        std::optional<LetterPolynomial> left = product();
        while (left && (peek() == '+' || peek() == '-')) {
            const bool minus = peek() == '-';
            ++m_at;
            const std::optional<LetterPolynomial> right = product();
            if (!right)
                return std::nullopt;
            for (const auto& [m, c] : *right)
                addTerm(*left, m, minus ? mpq_class(-c) : c);
        }
        return left;
    }

    std::optional<LetterPolynomial> product()
    {
        std::optional<LetterPolynomial> left = signedPower();
        while (left && (peek() == '*' || peek() == '/' || peek() == '|')) {
            const char op = peek();
            ++m_at;
            const std::optional<LetterPolynomial> right = signedPower();
            if (!right)
                return std::nullopt;
            if (op == '*') {
                left = multiplied(*left, *right);
                continue;
            }
            // Only a number other than 0 divides a polynomial.
            if (right->size() != 1 || right->begin()->first != Monomial{})
                return std::nullopt;
            const mpq_class divisor = right->begin()->second;
            for (auto& term : *left)
                term.second /= divisor;
        }
        return left;
    }

    std::optional<LetterPolynomial> signedPower()
    {
        if (peek() == '+' || peek() == '-') {
            const bool minus = peek() == '-';
            ++m_at;
            std::optional<LetterPolynomial> p = signedPower();
            if (p && minus)
                for (auto& term : *p)
                    term.second = -term.second;
            return p;
        }
        std::optional<LetterPolynomial> base = juxtaposed();
        if (!base || peek() != '^')
            return base;
        ++m_at;
        const std::size_t start = m_at;
        while (peek() >= '0' && peek() <= '9')
            ++m_at;
        if (m_at == start || m_at - start > 2 || peek() == '.')
            return std::nullopt;
        const unsigned exponent = static_cast<unsigned>(std::stoul(std::string(m_text.substr(start, m_at - start))));
        // 0^0 has no value.
        if (exponent > MAX_ELEMENT_EXPONENT || (exponent == 0 && base->empty()))
            return std::nullopt;
        LetterPolynomial power = constantPolynomial(1);
        for (unsigned i = 0; i < exponent && base; ++i) {
            std::optional<LetterPolynomial> next = multiplied(power, *base);
            if (!next)
                return std::nullopt;
            power = std::move(*next);
        }
        return power;
    }

    // A number written against a letter or a bracket multiplies it ("2y", "2(y+1)").
    std::optional<LetterPolynomial> juxtaposed()
    {
        std::optional<LetterPolynomial> left = primary();
        if (left && m_at > 0 && isDigitOrPoint(m_text[m_at - 1]) && (isLetter(peek()) || peek() == '(')) {
            const std::optional<LetterPolynomial> right = primary();
            if (!right)
                return std::nullopt;
            return multiplied(*left, *right);
        }
        return left;
    }

    std::optional<LetterPolynomial> primary()
    {
        const char c = peek();
        if (c == '(') {
            ++m_at;
            std::optional<LetterPolynomial> inner = sum();
            if (!inner || peek() != ')')
                return std::nullopt;
            ++m_at;
            return inner;
        }
        if (isLetter(c)) {
            ++m_at;
            // A longer name, or a name before a bracket (a call), is no letter.
            if (isLetter(peek()) || peek() == '(' || (peek() >= '0' && peek() <= '9') || peek() == '_')
                return std::nullopt;
            Monomial m{};
            m[static_cast<std::size_t>(c - 'a')] = 1;
            LetterPolynomial p;
            p[m] = 1;
            return p;
        }
        const std::size_t start = m_at;
        while (isDigitOrPoint(peek()))
            ++m_at;
        if (m_at == start)
            return std::nullopt;
        const std::optional<mpq_class> number = readUnsignedDecimal(m_text.substr(start, m_at - start));
        if (!number)
            return std::nullopt;
        return constantPolynomial(*number);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// The exact determinant of polynomial elements, by expansion along the first column with
// each minor (a set of rows) formed once.
std::optional<LetterPolynomial> polynomialDeterminant(const std::vector<LetterPolynomial>& elements, std::size_t n)
{
    std::map<std::uint32_t, LetterPolynomial> minors;
    // The determinant of the rows in `rows` and the last popcount(rows) columns.
    std::function<std::optional<LetterPolynomial>(std::uint32_t)> minorOf =
        [&](std::uint32_t rows) -> std::optional<LetterPolynomial> {
        const std::size_t size = static_cast<std::size_t>(__builtin_popcount(rows));
        if (size == 0)
            return constantPolynomial(1);
        const auto known = minors.find(rows);
        if (known != minors.end())
            return known->second;
        const std::size_t column = n - size;
        LetterPolynomial result;
        bool negative = false;
        for (std::size_t r = 0; r < n; ++r) {
            if ((rows & (1u << r)) == 0)
                continue;
            const std::optional<LetterPolynomial> minor = minorOf(rows & ~(1u << r));
            if (!minor)
                return std::nullopt;
            const std::optional<LetterPolynomial> term = multiplied(elements[r * n + column], *minor);
            if (!term)
                return std::nullopt;
            for (const auto& [m, c] : *term)
                addTerm(result, m, negative ? mpq_class(-c) : c);
            negative = !negative;
        }
        minors.emplace(rows, result);
        return result;
    };
    return minorOf((1u << n) - 1);
}

// The polynomial as a text that every mode reads back as its value: terms of higher degree
// first, each coefficient "p" or "p/q" before its letters ("-344/3*y-24/5").
std::string polynomialText(const LetterPolynomial& p)
{
    if (p.empty())
        return "0";
    std::vector<std::pair<Monomial, mpq_class>> terms(p.begin(), p.end());
    const auto degree = [](const Monomial& m) {
        unsigned d = 0;
        for (const std::uint8_t e : m)
            d += e;
        return d;
    };
    std::stable_sort(terms.begin(), terms.end(), [&degree](const auto& a, const auto& b) {
        const unsigned da = degree(a.first);
        const unsigned db = degree(b.first);
        return da != db ? da > db : a.first > b.first;
    });
    std::string text;
    for (const auto& [m, c] : terms) {
        if (sgn(c) < 0)
            text += '-';
        else if (!text.empty())
            text += '+';
        const mpq_class magnitude = abs(c);
        std::string letters;
        for (std::size_t l = 0; l < m.size(); ++l) {
            if (m[l] == 0)
                continue;
            if (!letters.empty())
                letters += '*';
            letters += static_cast<char>('a' + l);
            if (m[l] > 1)
                letters += "^" + std::to_string(m[l]);
        }
        if (letters.empty() || magnitude != 1) {
            text += magnitude.get_num().get_str();
            if (magnitude.get_den() != 1)
                text += "/" + magnitude.get_den().get_str();
            if (!letters.empty())
                text += '*';
        }
        text += letters;
    }
    return text;
}

// The values the letters take where an expression is checked: two points, far from the
// roots a small determinant may have.
mpq_class letterValue(std::size_t letter, int point)
{
    static constexpr long FIRST[] = {3, 5, 7, 11, 13, 17, 19, 23};
    static constexpr long SECOND[] = {-2, -9, -4, -13, -6, -17, -8, -19};
    const std::size_t k = letter % 8;
    return point == 0 ? mpq_class(FIRST[k] * 10 + static_cast<long>(letter / 8), 7)
                      : mpq_class(SECOND[k] * 10 - static_cast<long>(letter / 8), 3);
}

mpq_class valueAt(const LetterPolynomial& p, int point)
{
    mpq_class sum = 0;
    for (const auto& [m, c] : p) {
        mpq_class term = c;
        for (std::size_t l = 0; l < m.size(); ++l)
            for (std::uint8_t e = 0; e < m[l]; ++e)
                term *= letterValue(l, point);
        sum += term;
    }
    return sum;
}

// True when the expansion's text, read back with the letters' values, gives the
// determinant's value at both points: exactly, or for the decimals of the numerical mode
// within their rounding.
bool textHasValue(const std::string& text, const LetterPolynomial& exact, bool decimal)
{
    for (int point = 0; point < 2; ++point) {
        std::string substituted;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // The expansion writes a divisor with its sign ("56*y/+7"): a plus sign after an
            // operator or a bracket is the operand's own.
            if (c == '+' && (i == 0 || std::string_view("*/|(^").find(text[i - 1]) != std::string_view::npos))
                continue;
            if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
                substituted += c;
                continue;
            }
            if (c < 'a' || c > 'z' || (i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1])) != 0))
                return false;  // a name the elements do not hold
            const mpq_class v = letterValue(static_cast<std::size_t>(c - 'a'), point);
            substituted += "(" + v.get_num().get_str() + "/" + v.get_den().get_str() + ")";
        }
        // Read as fraction mode reads it: "|" divides there, and every value is exact.
        CalcEngine engine;
        engine.setMode(1);
        std::string value;
        engine.evaluate(substituted, value, 1);
        const std::optional<mpq_class> read = readExact(value);
        if (!read)
            return false;
        const mpq_class wanted = valueAt(exact, point);
        if (!decimal) {
            if (*read != wanted)
                return false;
        } else if (abs(*read - wanted) > mpq_class(1, 100000) * (1 + abs(wanted))) {
            return false;
        }
    }
    return true;
}

// The expansion's text when it has the determinant's value; otherwise the exact polynomial
// of elements that are all polynomials in one-letter names.
std::string checkedLetterDeterminant(const std::vector<std::string>& elements, std::size_t n,
                                     const std::string& expanded, bool decimal)
{
    if (endsDeterminant(expanded) || n > 31)
        return expanded;
    std::vector<LetterPolynomial> polynomials;
    polynomials.reserve(n * n);
    for (const std::string& element : elements) {
        std::optional<LetterPolynomial> p = ElementReader(element).read();
        if (!p)
            return expanded;
        polynomials.push_back(std::move(*p));
    }
    const std::optional<LetterPolynomial> exact = polynomialDeterminant(polynomials, n);
    if (!exact || textHasValue(expanded, *exact, decimal))
        return expanded;
    return polynomialText(*exact);
}

}  // namespace

std::string determinant(std::int32_t n, const std::vector<std::string>& elements)
{
    if (n == 1 && !elements.empty())
        return elements[0];
    if (n <= 0 || elements.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n))
        return "0";
    const std::size_t order = static_cast<std::size_t>(n);
    CalcEngine engine;
    std::vector<mpq_class> values;
    values.reserve(order * order);
    // The fraction value of each element text that had to be evaluated, kept for the expansion.
    std::unordered_map<std::string, std::string> evaluated;
    // The elements whose fraction holds a root's rounded decimal ("1+2^0.5"): the decimal
    // determinant takes them with more places, as it takes a root.
    std::unordered_set<std::string> roundedRoots;
    const auto fractionValue = [&engine, &evaluated, &roundedRoots](const std::string& text) -> std::string& {
        return evaluatedOnce(engine, evaluated, text, &roundedRoots);
    };
    // The numerical mode gives the determinant as a decimal; so do the other modes for a
    // matrix with a zero divisor or a root ("2^0.5"), since no fraction holds its value.
    bool decimal = matrixModeFlag == 0;
    for (std::size_t k = 0; !decimal && k < order * order; ++k) {
        if (readExact(elements[k]) || holdsLetter(elements[k]) || !checkBrackets(elements[k]))
            continue;
        const std::string& value = fractionValue(elements[k]);
        if (endsDeterminant(value))
            break;
        decimal = isZeroDivisorValue(elements[k], value) || (!value.empty() && !readExact(value)) ||
                  roundedRoots.contains(elements[k]);
    }
    // An element that is no expression at all ("|", "^", "4)") has no value to expand with.
    const auto noExpression = [&engine](const std::string& text) {
        return !checkBrackets(text) || (!engine.checkOperatorSequence(text) && !engine.checkOperatorSequenceAlpha(text));
    };
    const auto invalidElement = [](const std::string& text) {
        return std::string(INVALID_ELEMENT_TEXT_START) + text + INVALID_ELEMENT_TEXT_END;
    };
    // A root or a fractional power ("2^0.5") has no fraction: the decimal determinant takes
    // its decimal, with places enough for the determinant's own 8 places to be those of its
    // true value (2^0.5*2^0.5 is 2, not 1.99999999).
    std::optional<CalcEngine> decimals;
    const auto decimalValue = [&decimals](const std::string& element, int places) {
        if (!decimals)
            decimals.emplace();
        decimals->setprecision(places);
        std::string number;
        decimals->evaluate(element, number, 0);
        return number;
    };
    // The exact value of an element: written as a number, or an expression such as "2^3"
    // or "1/2+1" that has one, or in the decimal determinant a root's decimal; nothing for
    // a refusal, kept as the element's value.
    std::unordered_map<std::string, mpq_class> rootDecimals;
    const auto exactValue = [&](const std::string& element) -> std::optional<mpq_class> {
        std::optional<mpq_class> v = readExact(element);
        if (v)
            return v;
        const auto known = rootDecimals.find(element);
        if (known != rootDecimals.end())
            return known->second;
        std::string& value = fractionValue(element);
        if (endsDeterminant(value))
            return std::nullopt;
        v = readExact(value);
        if (v && decimal && roundedRoots.contains(element))
            v.reset();
        if (!v && decimal && !holdsLetter(element)) {
            v = readExact(decimalValue(element, DETERMINANT_PRECISION + DETERMINANT_GUARD_PLACES));
            // The expansion of a matrix that also holds names writes the number as
            // numerical mode shows it.
            if (v) {
                rootDecimals.emplace(element, *v);
                engine.evaluate(decimalValue(element, DETERMINANT_PRECISION), value, 1);
            }
        }
        return v;
    };
    for (std::size_t k = 0; k < order * order; ++k) {
        if (rootDecimals.size() >= MAX_DETERMINANT_ROOTS)
            return DETERMINANT_TOO_LONG_TEXT;
        // An unmatched bracket is no part of a number: "4)" is not 4.
        if (!checkBrackets(elements[k]))
            return invalidElement(elements[k]);
        std::optional<mpq_class> v = exactValue(elements[k]);
        if (!v) {
            const auto refused = evaluated.find(elements[k]);
            if (refused != evaluated.end() && endsDeterminant(refused->second))
                return refused->second;
            if (noExpression(elements[k]))
                return invalidElement(elements[k]);
            if (n > MAX_SYMBOLIC_DETERMINANT_ORDER)
                return DETERMINANT_TOO_LARGE_TEXT;
            for (std::size_t rest = k + 1; rest < order * order; ++rest)
                if (!readExact(elements[rest]) && noExpression(elements[rest]))
                    return invalidElement(elements[rest]);
            // The expansion meets the later elements as numbers too.
            if (decimal)
                for (std::size_t rest = k + 1; rest < order * order; ++rest)
                    exactValue(elements[rest]);
            std::string expanded = expandAlongFirstColumn(engine, order, elements, evaluated, decimal);
            // Sums of written roots take their rounded decimals; such a determinant is the
            // decimal it stands for, as the roots written out gave it.
            const bool roots = std::any_of(evaluated.begin(), evaluated.end(), [](const auto& entry) {
                return entry.second.find("sqrtn(") != std::string::npos;
            });
            if (!decimal && roots && !holdsLetter(expanded) && expanded.find('|') != std::string::npos) {
                expanded[expanded.find('|')] = '/';
                std::string value;
                engine.evaluate(expanded, value, 0);
                expanded = value;
            }
            return checkedLetterDeterminant(elements, order, expanded, decimal);
        }
        values.push_back(std::move(*v));
    }
    if (decimal && !rootDecimals.empty()) {
        std::vector<bool> inexact(order * order, false);
        for (std::size_t k = 0; k < order * order; ++k)
            inexact[k] = rootDecimals.count(elements[k]) > 0;
        const auto valuesAt = [&](int places) -> std::optional<std::vector<mpq_class>> {
            std::vector<mpq_class> more = values;
            std::unordered_map<std::string, mpq_class> decimalsAt;
            for (std::size_t k = 0; k < order * order; ++k) {
                if (!inexact[k])
                    continue;
                auto known = decimalsAt.find(elements[k]);
                if (known == decimalsAt.end()) {
                    const std::optional<mpq_class> v = readExact(decimalValue(elements[k], places));
                    if (!v)
                        return std::nullopt;
                    known = decimalsAt.emplace(elements[k], *v).first;
                }
                more[k] = known->second;
            }
            return more;
        };
        return roundedDeterminantOfRoots(order, values, inexact, rootDecimals.size(),
                                         DETERMINANT_PRECISION + DETERMINANT_GUARD_PLACES, DETERMINANT_PRECISION,
                                         valuesAt);
    }
    mpq_class result;
    if (!exactDeterminant(values, order, result))
        return DETERMINANT_TOO_LONG_TEXT;
    return decimal ? decimalText(result, DETERMINANT_PRECISION) : fractionText(result);
}

std::string Matrix::det()
{
    if (matrixModeFlag == 1) {
        CalcEngine engine;
        for (std::string& element : elements)
            element = engine.decimalToFraction(element);
    }
    if (rows == cols)
        return determinant(rows, elements);
    coreOut() << "不是方阵, 这里无法计算行列式." << std::endl;
    return "NaN";
}

}  // namespace vorlan
