#pragma once
// polyn: polynomials in the one variable x with exact coefficients (number texts or
// fraction texts "p|q"), held as doubly linked lists of PolyTerm.
//
// A list is handed on by one of its terms, the handle. Three forms occur:
//   parsed form        - the terms as written, from the first along next;
//   descending by prev - the handle is the highest term, prev leads to lower exponents
//                        (the form every arithmetic operation takes);
//   descending by next - the handle is the highest term, next leads to lower exponents.
// Each function says which form it takes and gives.
//
// Every term belongs to a PolyList, which frees all its terms at once; unlinking a term
// from its neighbours never frees it early, so no link can dangle.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vorlan {

struct PolyTerm {
    PolyTerm* next = nullptr;
    PolyTerm* prev = nullptr;
    std::int64_t exponent = 0;
    std::string coefficient;
};

// The owner of the terms of one polynomial and its handle.
class PolyList {
public:
    PolyList() = default;
    PolyList(PolyList&&) noexcept = default;
    PolyList& operator=(PolyList&&) noexcept = default;
    PolyList(const PolyList&) = delete;
    PolyList& operator=(const PolyList&) = delete;

    // A new unlinked term owned by this list (`new_term`).
    PolyTerm* new_term(const std::string& coefficient, std::int64_t exponent);
    PolyTerm* handle() const { return m_handle; }
    void setHandle(PolyTerm* term) { m_handle = term; }
    bool empty() const { return m_handle == nullptr; }

private:
    std::vector<std::unique_ptr<PolyTerm>> m_terms;
    PolyTerm* m_handle = nullptr;
};

// Exponents the term readers give a term to mark a syntax error.
inline constexpr std::int64_t BAD_AFTER_CARET = -20221214;     // "x^" without a digit or sign
inline constexpr std::int64_t BAD_AFTER_X = -20221212;         // "x" followed by something else
inline constexpr std::int64_t BAD_IN_PLACE_OF_X = -20221213;   // neither "x" nor a term's end

// Work the polynomial operations refuse: the message is the whole answer of the operation.
class PolynRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Reading ---------------------------------------------------------------------------
std::string read_coefficient(const std::string& text, std::size_t& cursor);
std::string read_signed_coefficient(const std::string& text, std::size_t& cursor);
PolyTerm* read_term(PolyList& list, const std::string& text, std::size_t& cursor);
PolyTerm* read_term_lenient(PolyList& list, const std::string& text, std::size_t& cursor);
// The parsed form, or an empty list; `ok` is cleared on a syntax error (an empty text
// gives an empty list with `ok` set).
PolyList parse_polynomial(const std::string& text, bool& ok);
PolyList parse_polynomial_lenient(const std::string& text);
// A new list of (coefficient, exponent) terms in the order given, linked by next: the
// parsed form of terms already read once.
PolyList linkedByNext(const std::vector<std::pair<std::string, std::int64_t>>& terms);
std::string exponent_to_string(std::int64_t exponent);

// ---- Sorting and merging ---------------------------------------------------------------
// A list linked by next in, a new list descending by prev out: sorted, like terms merged
// (coefficients added), zero terms kept.
PolyList poly_merge_like_terms(const PolyList& list);

// ---- Arithmetic; operands descending by prev --------------------------------------------
PolyList poly_addition_DES(const PolyList& a, const PolyList& b);        // descending by next
PolyList poly_subtraction_DES(const PolyList& a, const PolyList& b);     // descending by prev
PolyList poly_multiplication_DES(const PolyList& a, const PolyList& b);  // raw product by next
PolyList poly_multiplication_merged(const PolyList& a, const PolyList& b);  // descending by prev
// The product that "*" writes: the merged product, refused when its coefficients would
// print more than MAX_RESULT_DIGITS digits (counted on the product, on every road).
PolyList poly_product(const PolyList& a, const PolyList& b);
// The term that cancels A's highest term against B's: coefficient a/b, exponent a - b.
PolyList poly_leading_quotient(const PolyTerm& a, const PolyTerm& b);
// Which parts of a division are written: "/" writes both, "%" the quotient, "mod" the
// remainder. A part not written is measured by the work it takes, never by its size, and
// may be left empty.
enum class DivisionParts { Both, Quotient, Remainder };
// Quotient (descending by next) and remainder (descending by prev). Refuses a zero
// divisor, a division of too many steps and a quotient coefficient that would be a fraction
// of two integers of millions of digits.
std::pair<PolyList, PolyList> poly_division_DES(const PolyList& a, const PolyList& b,
                                                DivisionParts parts = DivisionParts::Both);
// P to the n-th power (n >= 0), descending by prev. Refuses a result too large to hold.
PolyList poly_power(const PolyList& p, std::int32_t n);
bool poly_equal(const PolyList& a, const PolyList& b);

// ---- Zero terms and printing -------------------------------------------------------------
// True for every text that stands for zero: "0", "-0", "0.0", "+0.00", "0|3", "0.0|2".
bool isZeroCoefficient(const std::string& coefficient);
// Unlink the zero terms walking next / prev from the handle; a zero term that would be
// the only one left stays, written "0". The handle becomes the first remaining term.
PolyTerm* poly_remove_zero_terms(PolyList& list);
PolyTerm* poly_remove_zero_terms_reverse(PolyList& list);
std::string poly_print(const PolyList& list);
std::string poly_print_reverse(const PolyList& list);

// The coefficient arithmetic of the module: exact, on number and fraction texts.
std::string coefficientPlus(const std::string& a, const std::string& b);
std::string coefficientMinus(const std::string& a, const std::string& b);
std::string coefficientTimes(const std::string& a, const std::string& b);
std::string coefficientDivide(const std::string& a, const std::string& b);

// Limits of the polynomial work that one input may ask for.
// A power with more terms than this would need tens of millions of coefficient products
// for its last squaring alone.
inline constexpr double MAX_POWER_TERMS = 10'000.0;
// The work of a product or a power on the roads of texts (every coefficient that is no
// plain integer, and products of integers that FLINT does not take), counted in pairs of
// short decimals: some two seconds.
inline constexpr double MAX_TEXT_ROAD_UNITS = 1'400'000.0;
inline constexpr const char* PRODUCT_TOO_LARGE_TEXT =
    "The product would need too many products of terms; it is too large to compute.";
// The refusal of the product of a and b before any work, or null: on FLINT (integers, and
// fractions over a common denominator) RESULT_TOO_LARGE_TEXT for a bound of its digits far
// beyond MAX_RESULT_DIGITS (the product itself is measured by poly_product); elsewhere
// PRODUCT_TOO_LARGE_TEXT beyond MAX_TEXT_ROAD_UNITS of work.
const char* poly_product_refusal(const PolyList& a, const PolyList& b);
// A division needs one step per quotient term; beyond this many the input is refused.
inline constexpr std::int64_t MAX_DIVISION_STEPS = 100'000;

}  // namespace vorlan
