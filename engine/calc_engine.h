#pragma once
// CalcEngine: the object through which the computing core works. It holds the settings
// of one window (precision, mode, flags), the prime table, the text of the last result,
// the expression being evaluated and the trace stream of explanatory lines.
//
// The arithmetic, most number-theory operations and the evaluation pipeline are members.
// Their definitions live in the files of their own folders (arith/, engine/, numtheory/);
// this header only gathers the declarations, one section per area.
//
// Conventions of the members: numbers come in as texts by constant reference and go out
// as new texts; an arithmetic member also leaves its answer in `result`, so a caller copies
// an answer before it calls the next member.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace vorlan {

// The operator the tokenisers write for a percentage, b% as b PERCENT_OPERATOR 100: the
// exact quotient b/100, which no precision cuts. It is never typed; it binds as "/".
inline constexpr char PERCENT_OPERATOR = '\x02';

class CalcEngine {
public:
    CalcEngine() = default;
    CalcEngine(const CalcEngine&) = delete;
    CalcEngine& operator=(const CalcEngine&) = delete;

    // ---- Settings and accessors ------------------------------------------------------
    int getMode() const { return mode; }
    void setMode(int value) { mode = value; }
    int getExpand() const { return expand; }
    void setExpand(int value) { expand = value; }
    int getVariablesFixed() const { return variablesFixed; }
    void fix_variables(int value) { variablesFixed = value > 0 ? 1 : 0; }
    int getprecision() const { return precision; }
    void setprecision(int value) { precision = value; }

    std::string& getResult() { return result; }
    void setResult(const std::string& text) { if (&text != &result) result = text; }
    std::string& getExpression() { return expression; }
    void setExpression(const std::string& text) { if (&text != &expression) expression = text; }
    std::string& getErrorText() { return errorText; }
    void setErrorText(const std::string& text) { if (&text != &errorText) errorText = text; }
    std::string& getInputCopy() { return inputCopy; }
    std::stringstream& getTrace() { return trace; }
    void clearTrace() { trace.str(std::string()); trace.clear(); }

    // Replaces every occurrence of `from` in `expression` by `to`, left to right,
    // resuming behind each inserted text.
    void replaceInExpression(const std::string& from, const std::string& to);

    // ---- Small text operations -------------------------------------------------------
    bool isIdentifier(const std::string& text) const;
    bool hasPlusOrMinus(const std::string& text) const;
    std::string& reverse(std::string& text) const;

    // ---- Number texts: tests and comparison (arith/number_text.cpp) ---------------------
    bool isDigits(const std::string& text) const;
    bool isFraction(const std::string& text) const;
    bool isEven(const std::string& text) const;
    bool isPositiveInteger(std::string& text);
    bool isLess(const std::string& a, const std::string& b);
    bool isGreater(const std::string& a, const std::string& b);
    bool isLessOrEqual(const std::string& a, const std::string& b);
    bool isEqualNumber(const std::string& a, const std::string& b);
    std::string equalsOperator(const std::string& a, const std::string& b);
    std::string& stripSign(const std::string& text);
    std::int64_t stringToInt64(std::string digits) const;

    // ---- Natural-number kernels (arith/naturals.cpp) ------------------------------------
    std::string& addNaturals(const std::string& a, const std::string& b);
    std::string& subtractNaturals(const std::string& a, const std::string& b);
    std::string& multiplyIntegers(const std::string& a, const std::string& b);
    std::string& IntDivision(const std::string& a, const std::string& b);
    std::string& integerRemainder(const std::string& a, const std::string& b);
    std::string& powerByInteger(const std::string& x, std::int32_t n);
    std::int32_t integerLog(const std::string& p, std::int32_t base);

    // ---- Signed arithmetic and division to the precision (arith/signed_ops.cpp, arith/precision.cpp)
    std::string& plus(const std::string& a, const std::string& b);
    std::string& minus(const std::string& a, const std::string& b);
    std::string& multiplyNumbers(const std::string& a, const std::string& b);
    // The sum of two unsigned number texts, or the symbolic sum of any two texts.
    std::string& addDecimals(const std::string& a, const std::string& b);
    // Splits a term such as "2.5xy" into its numeric prefix and the rest; returns the
    // prefix length, or -1 when the term holds one of "+*-/".
    int splitCoefficient(const std::string& term, std::string& coefficient, std::string& rest);
    // Long division of two integer texts to `precision` decimals, rounded half up on the
    // magnitude, not padded; a zero divisor gives the infinity sign.
    std::string& divideToPrecision(const std::string& a, const std::string& b);
    // The operator "/" on number texts and on symbolic sums.
    std::string& divideNumbers(const std::string& a, const std::string& b);
    // The operator "%": the integer quotient truncated toward zero.
    std::string& quotientOperator(const std::string& a, const std::string& b);

    // ---- Roots, general powers, the falling product (arith/roots.cpp, arith/powers.cpp) --
    // Square and k-th root of a non-negative number text, written with exactly `precision`
    // decimals (one more digit computed, then rounded half up); k >= 1.
    std::string& squareRoot(const std::string& x);
    std::string& nthRoot(const std::string& x, std::uint32_t k);
    // The square root of the exact quotient numerator/denominator (digit texts, the
    // denominator not zero), written as squareRoot writes that of a number text.
    std::string& squareRootOfQuotient(const std::string& numerator, const std::string& denominator);
    // The operator "^" for the operands that applyOperator does not answer itself.
    std::string& powerOperator(const std::string& base, const std::string& exponent);
    // A number base to an exponent that is a number text but not all digits, or an exact
    // fraction "p|q": rounded half up to the precision.
    std::string& numberPower(const std::string& base, const std::string& exponent);
    // The operator "!": a(a-1)...b, or an error text (then also in `errorText`).
    std::string& fallingProduct(const std::string& a, const std::string& b);

    // ---- Exact fractions (arith/fraction.cpp) -------------------------------------------
    // Fraction texts "p|q" (sign in front of p); see arith/fraction.h for the forms.
    std::string decimalToFraction(const std::string& x);
    std::string decimal2fraction(const std::string& x);
    std::string fr_addition(const std::string& a, const std::string& b);
    std::string fr_subtraction(const std::string& a, const std::string& b);
    std::string fr_multiplication(const std::string& a, const std::string& b);
    std::string fr_division(const std::string& a, const std::string& b);
    std::string fr_less(const std::string& a, const std::string& b);
    std::string fr_greater(const std::string& a, const std::string& b);
    std::string fr_equals(const std::string& a, const std::string& b);
    std::string fr_fallingProduct(const std::string& a, const std::string& b);
    std::string fr_fallingProductLoop(const std::string& a, const std::string& b);

    // ---- Evaluation pipeline: checks, postfix, numeric evaluation, entry points (engine/) --
    // One operation of an evaluator, in the order its parts come off the stack:
    // the operator (one character), the right operand, the left operand.
    struct OperationRecord {
        std::string op;
        std::string right;
        std::string left;
    };

    // Input normalisation and syntax checks (engine/input_check.cpp).
    std::string& preprocessExpression();
    std::string& preprocessPolynomialExpression();
    std::string checkDecimalPoints(const std::string& text);
    std::string checkFactorialSigns(const std::string& text);
    bool checkInfixSyntax();
    bool checkInfixSyntaxAlpha();
    bool checkOperatorSequence(const std::string& text);
    bool checkOperatorSequenceAlpha(const std::string& text);
    bool isOperatorChar(char c) const;
    // True when the last preprocessing met a numbered input error: the expression then
    // holds the message (or, for a point with no digit beside it, the text as typed) and
    // must not be evaluated.
    bool hasInputError() const { return m_inputError; }
    // Marks the expression as replaced by an input error message.
    void markInputError() { m_inputError = true; }
    // While on, a name right before "!n" stands for a value that is put in later (the
    // terms of the series built-ins): its "!n" is the lower end of a falling product, as
    // after the value, and not the sum 1!+2!+...+n!.
    void setNamesTakeValuesLater(bool later) { m_namesTakeValuesLater = later; }

    // Tokenisers (engine/tokenize.cpp), conversions and formatters (engine/postfix.cpp).
    std::string tokenizeNumeric();
    std::string tokenizeFraction();
    // `fractionBars` keeps a fraction p|q one operand, for the fraction conversion.
    std::string tokenizeWithLetters(bool fractionBars = false);
    std::string tokenizePolynomial();
    void toPostfix();
    void toPostfixFraction();
    void toPostfixPolynomial();
    std::string formatPostfix();
    std::string formatPostfixPolynomial();

    // Numeric postfix evaluation and operator dispatch (engine/eval_numeric.cpp).
    std::string evalPostfix(std::string postfixText);
    std::string evalPostfixWithTrace(std::string postfixText);
    std::string applyOperator(const OperationRecord& record);

    // Entry points (engine/evaluate.cpp). evalType: 0 numerical, 1 fraction, 2 polynomial.
    void evaluate(const std::string& expr, std::string& out, int evalType);
    void evaluateWithTrace(const std::string& expr, std::string& out);
    // The polynomial stages on the preprocessed `expression`: tokeniser, postfix and
    // evaluation; the value is also written to coreOut(). A percentage is refused in one
    // line, as polynomial mode has none.
    std::string evaluatePolynomial();
    // True when the last `evaluatePolynomial` gave a value: false for an empty answer (an
    // operator the polynomials do not have, as "5!") and for a message in its place (a
    // zero divisor, an exponent that is no whole number, an operand that is no polynomial,
    // refused work).
    bool lastPolynomialGaveValue() const { return m_polynomialValue; }
    // True when the last `evaluate` could not read its text and handed it back as it was
    // (a syntax error, a numbered input error) or met an operator short of operands: that
    // text is no value.
    bool lastTextUnread() const { return m_textUnread; }
    // True when the last evalPostfix or evalFractionPostfix met an operator short of
    // operands ("1-(>5)"): its value is that of a part of the text, none of the whole.
    bool lastOperandsShort() const { return m_operandsShort; }

private:
    bool m_inputError = false;
    bool m_textUnread = false;
    bool m_operandsShort = false;
    bool m_polynomialValue = false;
    bool m_fractionValueNumerical = false;
    bool m_namesTakeValuesLater = false;
    bool m_rootReadByValue = false;
    // What the evaluation entry points report for an input error whose text the syntax
    // checks would pass (a lone point, a refused factorial sum).
    std::string m_inputErrorDetail;
    // The start both preprocessings share: keeps the input copy, clears the last input
    // error and answers true when the text needs no further work (empty: then an input
    // error; or one character).
    bool preprocessingDone();

public:

    // ---- Fraction-mode evaluation (engine/eval_fraction.cpp) ----------------------------
    // Evaluate a formatted postfix text (items each followed by ",", such as "1,2,/,")
    // with every number read as an exact fraction; the trace twin also writes the value.
    std::string evalFractionPostfix(const std::string& postfixText);
    std::string evalFractionPostfixWithTrace(const std::string& postfixText);
    // One operation of fraction mode: operator, right operand, left operand.
    std::string applyFractionOperator(const std::string& op, const std::string& right,
                                      const std::string& left);
    // The operator "^" of fraction mode (base, exponent).
    std::string fractionPower(const std::string& base, const std::string& exponent);
    // The evaluation itself; `tooFew` tells that an operator found fewer than two operands.
    std::string evalFractionTokens(const std::string& postfixText, bool& tooFew);
    // True when the last fraction evaluation met a quotient by zero under a later operator
    // and so gave the value numerical mode gives for the statement.
    bool fractionValueNumerical() const { return m_fractionValueNumerical; }
    // True when the last fraction evaluation added or subtracted a written root by its
    // numerical value, so that its value holds the root's rounded decimal.
    bool rootReadByValue() const { return m_rootReadByValue; }
    void noteRootReadByValue() { m_rootReadByValue = true; }

    // ---- Polynomial-mode evaluation (engine/eval_polyn.cpp) -----------------------------
    // One operation of polynomial mode on two polynomial texts (operator, right, left):
    // the result text, or a message for an operand that is not a polynomial of x and for
    // work that is refused.
    std::string applyPolynomialOperator(const OperationRecord& record);
    // Evaluates a formatted postfix text of polynomial mode (each item followed by ",");
    // writes the result text to coreOut() and returns it.
    std::string evalPolynomialPostfix(const std::string& postfixText);

    // ---- Number theory: Euclid, factorials (numtheory/euclid.cpp, numtheory/factorials.cpp)
    std::string& gcdEuclid(const std::string& a, const std::string& b);
    // a*(a-1)*...*b, or the text a " is less than " b.
    std::string& productDownTo(const std::string& a, const std::string& b);
    // 1!+2!+...+n! as a digit text; the empty text for a negative n.
    std::string sumOfFactorials(std::int64_t n);

    // ---- Number theory: gcd with steps, lcm, continued fractions, Farey series, binomials,
    // p-adic order, signed roots and rounding (numtheory/euclid.cpp, numtheory/lcm.cpp,
    // numtheory/continued_fraction.cpp, numtheory/farey.cpp, numtheory/binomial.cpp,
    // numtheory/padic.cpp, numtheory/signed_roots.cpp). Each leaves its answer in `result`.
    // gcd of two digit texts; the division steps and the remainder list go to `trace`.
    std::string& gcd2(const std::string& a, const std::string& b);
    // a*b / gcd(a, b); "0" when either is zero.
    std::string& lcm(const std::string& a, const std::string& b);
    // The partial quotients "(a0,a1,...)" of a fraction, decimal or expression, or an
    // "Error: " text. `expression`, `detail` and `tex` come in as flags (detail mode when
    // `detail` is "detail", "true" or "t") and go out as the three texts.
    std::string continuedFraction(const std::string& num, std::string& expression, std::string& detail,
                                  std::string& tex);
    // The value of [a0; a1, ...] in fraction mode, with its expression and TeX texts.
    std::string continuedFractionValue(const std::vector<std::string>& quotients, std::string& expression,
                                       std::string& tex);
    // Fills `terms` with the Farey series of order n ("0/1" ... "1/1") and returns the count;
    // "0" when n is no positive integer. With `withFractions` each inner term's continued
    // fraction goes to `trace`.
    std::string Farey(const std::string& n, std::vector<std::string>& terms, bool withFractions);
    // C(n, k) of digit texts with k <= n; the unevaluated "(n)!/((k)!*(n-k)!)" otherwise.
    std::string& binomialCoefficient(const std::string& n, const std::string& k);
    std::string& binomialExpression(const std::string& n, const std::string& k);
    // How often p (|p| >= 2) divides the integer text n exactly.
    std::int64_t multiplicity(const std::string& n, std::int64_t p);
    // The square root of x, or of -x followed by "*i" for a negative x.
    std::string& sqrtNegative(const std::string& x);
    // The same for an exact fraction text ("40|99", "-1|3"), rooting the quotient itself;
    // the explanation line of a negative one names `shown`, the value as the numerical mode
    // wrote it, when that is negative too.
    std::string& sqrtNegativeFraction(const std::string& fraction, const std::string& shown);
    // The k-th root (k >= 1) with the sign of an odd root, or a message.
    std::string& sqrtn(const std::string& x, std::int64_t k);
    // The nearest integer, halves away from zero; a message for a text that is no number.
    std::string round(const std::string& x);

    // ---- Number theory: primality and factorisation (numtheory/) -------------------------
    // numtheory/primality.cpp. Numbers are digit texts; the probable-prime rounds are
    // strong (Miller-Rabin) rounds with bases from the process-wide generator of
    // numtheory/random_bases.h, one draw per round.
    std::string& powMod(const std::string& base, const std::string& exponent, const std::string& modulus);
    std::string& modularPower(const std::string& base, const std::string& exponent, const std::string& modulus);
    int smallPrimeFactorTest(const std::string& n);
    bool divisibleBySmallPrime(std::string n, int d);
    bool isPrimeDeterministic(const std::string& n);
    bool isProbablePrime(const std::string& n);
    bool isCompositeByLittleFermat(const std::string& n);
    bool fermatRounds(const std::string& n, int count);
    bool isMersenneText(const std::string& text, std::string& exponent);
    // Evaluates the text into `value` (lines in `trace`), then answers whether the text is
    // 2^p-1 with p prime and that number is prime; false for p above the exponent limit of
    // numtheory/lucas_lehmer.h.
    bool lucasLehmer(const std::string& text, std::string& value);
    std::string& isprime(const std::string& n);
    bool iscomposite(const std::string& n);
    bool ispseudoprime(const std::string& n);
    // numtheory/factorise.cpp. When the bounded factor search leaves a composite part
    // unsplit, these answer as well as they can and set factorSearchIncomplete.
    std::string& smallestFactor(const std::string& n, const std::string& start, unsigned limit);
    std::string& smallestFactorProbable(const std::string& n, const std::string& start, unsigned limit);
    std::string& factorString(const std::string& n, unsigned limit, bool show);
    std::string& factorStringProbable(const std::string& n, unsigned limit, bool show);
    std::int32_t oddPart(const std::string& n, std::string& odd);
    bool factorSearchIncomplete = false;

    // ---- Number theory: prime stepping, the prime table and prime counts ----------------
    // numtheory/prime_stepping.cpp: the nearest prime above or below a digit text (leading
    // zeros allowed), proven up to numtheory/prime_proof.h's limit; the "MR" pair also
    // writes a trace line for numbers of 14 digits and more. Messages are the result.
    std::string& nextprime(const std::string& n);
    std::string& prevprime(const std::string& n);
    std::string& nextMRprime(const std::string& n);
    std::string& prevMRprime(const std::string& n);
    // numtheory/prime_table.cpp. sievePrimes refills `table` with the primes up to n and,
    // with `print`, lists them on the console; the count, 0 below 2, -1 beyond
    // MAX_PRIME_TABLE_BOUND (table untouched). sieveCount counts the primes up to a digit
    // text (cut at its "."); -1 beyond MAX_PRIME_COUNT_ARGUMENT.
    std::int64_t sievePrimes(std::int64_t n, std::vector<std::uint64_t>& table, bool print);
    std::int64_t sieveCount(const std::string& n);
    // 0-based position of value in a sorted table; -1 when absent, -2 for an empty table.
    std::int64_t indexOfPrime(const std::vector<std::uint64_t>& table, std::uint64_t value);
    // 1-based position of p in primeTable, 0 when absent.
    std::int64_t primeOrdinal(std::uint64_t p);
    // The digits of pi cut to the precision for the empty text, else the count of primes up
    // to x as a text.
    std::string& pi(const std::string& x);
    // Writes the table of pi(x) for x from a to b (either order) into `trace`; false, with
    // nothing written, beyond the limits of numtheory/prime_table.h.
    bool list_pi_x(const std::string& a, const std::string& b);

    // ---- Data ------------------------------------------------------------------------
    std::vector<std::uint64_t> primeTable;
    std::string result = "0";
    std::string productSign;
    std::stringstream trace;
    std::int32_t precision = 8;
    std::int32_t mode = 0;
    std::int32_t expand = 0;
    std::int32_t variablesFixed = 0;
    std::string expression;
    std::string postfix;
    std::string inputCopy;
    std::string errorText;
};

// Free text helpers kept with the engine.
void replaceSubstring(std::string& text, const std::string& find, const std::string& replacement);
std::string intToString(std::int32_t value);

}  // namespace vorlan
