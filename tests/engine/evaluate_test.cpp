// The evaluation entry points: whole expression texts in, result texts and trace out.
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmp.h>
#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "engine/limits.h"
#include "support/test_support.h"

namespace vorlan {
namespace {

// Each call builds a new engine, so neither mode nor error text carries over from an earlier case.
// The sentinel in out would show up in the comparison if evaluate returned without writing a
// result.
std::string evaluated(const std::string& text, int evalType = 0, int mode = 0)
{
    CalcEngine engine;
    engine.setMode(mode);
    std::string out = "untouched";
    engine.evaluate(text, out, evalType);
    return out;
}

// The case table holds one case per line, so a line break inside an expected result is written
// there as a backslash and an n. Only that pair is converted; any other backslash, including one
// that ends the text, is copied as it stands.
std::string unescape(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            plain.push_back('\n');
            // Steps over the n as well, or it would be copied after the line break.
            ++i;
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

TEST(Evaluate, NumericalCaseTable)
{
    const std::string table = test::readFile(std::string(VORLAN_CASES_DIR) + "/engine_evaluate.txt");
    std::istringstream lines(table);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // Blank lines and # lines are not cases, so an input that starts with # cannot be listed
        // in the table.
        if (line.empty() || line[0] == '#')
            continue;
        // The first arrow splits the line, so an input cannot contain " -> " itself, though a
        // result may. A line without one ends the test, because substr would have no sensible
        // split point.
        const std::size_t arrow = line.find(" -> ");
        ASSERT_NE(arrow, std::string::npos) << line;
        const std::string input = line.substr(0, arrow);
        // The 4 is the length of " -> ". In "1+1 -> 2" the arrow is at 3, so the input is "1+1"
        // and the expected text starts at index 7.
        EXPECT_EQ(evaluated(input), unescape(line.substr(arrow + 4))) << input;
        ++count;
    }
    // The loop passes without comparing anything if the table is empty, and this floor catches
    // that as well as a table cut short.
    EXPECT_GT(count, 90);
}

TEST(Evaluate, RejectedTextComesBackWithTheReason)
{
    // One engine serves all the texts below, so each evaluate must also replace the result and
    // messages left by the one before it.
    CalcEngine engine;
    std::string out;
    engine.evaluate("*5", out, 0);
    EXPECT_EQ(out, "*5");
    // The result gives back the typed text while the numbered message takes the place of the
    // stored expression. In the next case the reason is found in the error text instead.
    EXPECT_EQ(engine.getExpression(), "[error 5968] `*5` is wrong at position : 0");

    engine.evaluate("2**3", out, 0);
    EXPECT_EQ(out, "2**3");
    EXPECT_EQ(engine.getErrorText(), "Two operators occur consecutively\n    > at index: 1, 2");

    // A point with no digit beside it keeps its text: it is still an error, not 1.2.
    engine.evaluate("1+.+2", out, 0);
    EXPECT_EQ(out, "1+.+2");
    EXPECT_EQ(engine.getErrorText(), "[error 5802] `1+.+2` is wrong at position : 2");

    // A refusal is the value itself: the caller must not take the typed text for one.
    engine.evaluate("!99999999", out, 0);
    EXPECT_EQ(out, FACTORIAL_SUM_TOO_LARGE_TEXT);
    EXPECT_EQ(engine.getErrorText(), FACTORIAL_SUM_TOO_LARGE_TEXT);
}

TEST(Evaluate, BlanksAreNotRemovedHere)
{
    EXPECT_EQ(evaluated("7mod4"), "3");
    // With its blanks the text is refused and comes back unchanged, so a caller has to strip
    // blanks before evaluating.
    EXPECT_EQ(evaluated("7 mod 4"), "7 mod 4");
    EXPECT_EQ(evaluated("3==3"), "1");
}

TEST(Evaluate, ModInsideANameStaysAName)
{
    EXPECT_EQ(evaluated("expmod+1"), "expmod+1");
    EXPECT_EQ(evaluated("model*2"), "2*model");
    // After ")" and before a digit, mod is the operator again. Its refusal arrives in the result
    // text itself, unlike a syntax error, which gives back the input.
    EXPECT_EQ(evaluated("(model+1)mod3"),
              "\nhint> ===*=== syntax error ===*===\n    > the operand `model+1` of mod must be integers.");
}

TEST(Evaluate, PrecisionOfTheEngine)
{
    // Results keep their trailing zeros: 0.9995 at 3 places becomes 1.000. A value that rounds to
    // zero keeps its sign, as -0.001 does at 2 places. Rounding happens at the division and not at
    // the end, so 1/3*3 at 1 place is 0.3*3 = 0.9.
    const struct {
        int precision;
        const char* text;
        const char* expected;
    } cases[] = {
        {3, "9995/10000", "1.000"},
        {2, "(0-1)/1000", "-0.00"},
        {2, "1/4", "0.25"},
        {20, "1/3", "0.33333333333333333333"},
        {1, "1/3*3", "0.9"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setprecision(c.precision);
        std::string out;
        engine.evaluate(c.text, out, 0);
        EXPECT_EQ(out, c.expected) << c.text << " at " << c.precision;
    }
}

// In polynomial mode no "0" is put before a leading minus: the tokeniser's unary minus
// must still reach the evaluator.
TEST(Evaluate, UnaryMinusSurvivesEveryModesPreprocessing)
{
    // The minus has to bind like a subtraction from zero, so -2^2 is -(2^2) = -4 and not 4. It
    // must also be accepted right after a comparison, as in 1==-1.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"-3+1", "-2"},
        {"-(2+3)", "-5"},
        {"-2^2", "-4"},
        {"(-3)*2", "-6"},
        {"1==-1", "0"},
        {"-1==-1", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evaluated(c.text, 0, 0), c.expected) << c.text << " numerical mode";
        EXPECT_EQ(evaluated(c.text, 0, 2), c.expected) << c.text << " polynomial mode";
    }
}

TEST(Evaluate, FractionType)
{
    EXPECT_EQ(evaluated("1/2+1/3", 1), "5|6");
    // The inner 3-8/3 is exactly 1/3, so the result is exactly 24. A quotient rounded to decimals
    // on the way would miss it. A whole result is written without a bar.
    EXPECT_EQ(evaluated("8/(3-8/3)", 1), "24");
    EXPECT_EQ(evaluated("-1/2", 1), "-1|2");
    EXPECT_EQ(evaluated("*5", 1), "*5");
    // The sign after a fraction bar belongs to that fraction.
    EXPECT_EQ(evaluated("1|-2", 1, 1), "-1|2");
    EXPECT_EQ(evaluated("-(1/2)", 1, 2), "-1|2");
}

TEST(Evaluate, PolynomialTypeRunsThePolynomialStagesEvenWithoutLetters)
{
    CalcEngine engine;
    std::string out;
    engine.evaluate("2+3", out, 2);
    // The polynomial stages keep 2+3 together as one operand, so the postfix holds a single entry
    // and no separate plus.
    EXPECT_EQ(engine.postfix, "2+3,");
    engine.evaluate("-(x+1)*2", out, 2);
    // The leading minus shows up as an operand 0 with a subtraction at the end. The product comes
    // before it, which gives 0-((x+1)*2). The postfix is rebuilt on each call, with nothing left
    // from 2+3.
    EXPECT_EQ(engine.postfix, "0,x+1,2,*,-,");
}

TEST(EvaluateWithTrace, WritesTheInputAndTheValue)
{
    // The in> line shows the text after preprocessing and not as typed: a leading minus gains its
    // 0, == becomes ~ and mod becomes @. The case "(1+)" gets as far as evaluation and fails
    // there, so its value is empty and the message stands after out>.
    const struct {
        int mode;
        const char* text;
        const char* value;
        const char* trace;
    } cases[] = {
        {0, "1+1", "2", "in> 1+1\n\nout> 2\n"},
        {0, "-5+2", "-3", "in> 0-5+2\n\nout> -3\n"},
        {0, "3==3", "1", "in> 3~3\n\nout> 1\n"},
        {0, "7mod3", "1", "in> 7@3\n\nout> 1\n"},
        {0, "25", "25", "in> 25\n\nout> 25\n"},
        {0, "(1+)", "", "in> (1+)\n\nout> Error> The input is error. Too few parameters are given.\n\n"},
        {1, "1/4", "0.25", "in> 1/4\n\nout> 0.25\n"},
        {2, "2^10-1", "1023", "in> 2^10-1\n\nout> 1023\n"},
        {2, "-2^2", "-4", "in> 0-2^2\n\nout> -4\n"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        engine.setMode(c.mode);
        std::string out;
        engine.evaluateWithTrace(c.text, out);
        EXPECT_EQ(out, c.value) << c.text;
        EXPECT_EQ(engine.getTrace().str(), c.trace) << c.text;
    }
}

TEST(EvaluateWithTrace, SyntaxErrorBlock)
{
    // Where the reason appears depends on the step that refused the text. A message that replaced
    // the expression, as for "*5", stands after in> and leaves the reason line empty. For "1+.+2"
    // the hint comes before in>, since preprocessing writes it first. Letters, as in "x+1", are
    // refused with no reason at all.
    const struct {
        const char* text;
        const char* trace;
    } cases[] = {
        {"2**3",
         "in> 2**3\n"
         "hint> ===*=== syntax error 112===*===\n"
         "    > Two operators occur consecutively\n    > at index: 1, 2\n"
         "    > type `:help` to view some rules.\n"
         "\n------------------------\n\n"},
        {"*5",
         "in> [error 5968] `*5` is wrong at position : 0\n"
         "hint> ===*=== syntax error 112===*===\n"
         "    > \n"
         "    > type `:help` to view some rules.\n"
         "\n------------------------\n\n"},
        {"1..2",
         "in> 1..2\n"
         "hint> ===*=== syntax error 112===*===\n"
         "    > two points '.' should not occur continuously.\n    > at position: 1, 2\n"
         "    > type `:help` to view some rules.\n"
         "\n------------------------\n\n"},
        {"1+.+2",
         "hint> [error 5802] `1+.+2` is wrong at position : 2\n"
         "in> 1+.+2\n"
         "hint> ===*=== syntax error 112===*===\n"
         "    > [error 5802] `1+.+2` is wrong at position : 2\n"
         "    > type `:help` to view some rules.\n"
         "\n------------------------\n\n"},
        {"x+1",
         "in> x+1\n"
         "hint> ===*=== syntax error 112===*===\n"
         "    > \n"
         "    > type `:help` to view some rules.\n"
         "\n------------------------\n\n"},
        {"!99999999",
         "in> The sums of factorials !n would have more than 1000000 digits; it is too large to compute.\n"
         "hint> ===*=== syntax error 112===*===\n"
         "    > The sums of factorials !n would have more than 1000000 digits; it is too large to compute.\n"
         "    > type `:help` to view some rules.\n"
         "\n------------------------\n\n"},
    };
    for (const auto& c : cases) {
        CalcEngine engine;
        std::string out;
        engine.evaluateWithTrace(c.text, out);
        // The traced entry point returns the word "error" here, where evaluate would give back the
        // typed text.
        EXPECT_EQ(out, "error") << c.text;
        EXPECT_EQ(engine.getTrace().str(), c.trace) << c.text;
    }
}

TEST(Evaluate, LongInputsAreReadInOnePass)
{
    // One leading 1 and 19999 repeats of "+1" add up to 20000.
    std::string sum = "1";
    for (int k = 1; k < 20000; ++k)
        sum += "+1";
    EXPECT_EQ(evaluated(sum), "20000");

    // Ten thousand open brackets would strain a reader that recurses once per level. The minus
    // sits at the innermost level, so it has to be recognised after a bracket as well as at the
    // start.
    const std::string nested = std::string(10000, '(') + "-2" + std::string(10000, ')') + "*3";
    EXPECT_EQ(evaluated(nested), "-6");
    EXPECT_EQ(evaluated(nested, 0, 2), "-6");

    // Read from the left, 107 mod 100 is 7 and stays 7 through the other 4999 steps. Grouping from
    // the right would start with 100 mod 100 = 0 and then take a remainder by zero.
    std::string mods = "107";
    for (int k = 0; k < 5000; ++k)
        mods += "mod100";
    EXPECT_EQ(evaluated(mods), "7");
}

// ---- Random expressions against an exact rational oracle -----------------------------

// An exact rational that frees itself.
struct Rational {
    // Initialised once in either constructor and cleared once in the destructor. mpq_init sets it
    // to 0, so a new Rational is already a valid number.
    mpq_t v;
    Rational() { mpq_init(v); }
    // The copy needs storage of its own. A plain member copy would share GMP's limb pointers, and
    // both destructors would then clear them.
    Rational(const Rational& other)
    {
        mpq_init(v);
        mpq_set(v, other.v);
    }
    // The target is already initialised, so only the value is set; another mpq_init here would
    // leak its old storage.
    Rational& operator=(const Rational& other)
    {
        mpq_set(v, other.v);
        return *this;
    }
    ~Rational() { mpq_clear(v); }
};

// Reads a number text ("-0.250", "3.", ".5") as an exact rational; false for other texts.
bool parseNumber(const std::string& text, Rational& value)
{
    // The digits are gathered without the point and the decimals counted: "-0.250" gives "0250"
    // and 3, so 250/1000, reduced to 1/4 and then negated. A second point reaches the last branch
    // and fails. The value is left alone whenever false is returned.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::string digits;
    std::size_t decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits.push_back(text[i]);
            if (point)
                ++decimals;
        } else {
            return false;
        }
    }
    // Catches "", "-" and ".", which pass the loop without giving a single digit.
    if (digits.empty())
        return false;
    // The base is fixed at 10, since base 0 would read leading zeros as octal.
    mpz_set_str(mpq_numref(value.v), digits.c_str(), 10);
    mpz_ui_pow_ui(mpq_denref(value.v), 10, decimals);
    // GMP expects reduced fractions, and mpq_equal compares numerator and denominator directly, so
    // 250/1000 would not equal 1/4 without this step.
    mpq_canonicalize(value.v);
    // The sign comes last. A rational has no negative zero, so "-0.00" reads as plain 0.
    if (negative)
        mpq_neg(value.v, value.v);
    return true;
}

// The quotient to `places` decimals, rounded half up on its magnitude.
void roundedQuotient(Rational& out, const Rational& a, const Rational& b, unsigned places)
{
    Rational q;
    // The divisor must not be zero, because mpq_div raises a division error on it; make tests the
    // sign before calling.
    mpq_div(q.v, a.v, b.v);
    // The sign is set aside because the floor below would otherwise move negative quotients away
    // from zero, and -x would not round as the mirror of x.
    const bool negative = mpq_sgn(q.v) < 0;
    mpq_abs(q.v, q.v);
    mpz_t scale, scaled;
    mpz_inits(scale, scaled, nullptr);
    mpz_ui_pow_ui(scale, 10, places);
    // floor(|q| * 10^places + 1/2)
    mpz_mul(scaled, mpq_numref(q.v), scale);
    // Doubling keeps the added half a whole number. For 1/8 at 2 places: 1*100*2 = 200, plus 8 is
    // 208, divided by 8 is 26, and halved is 13, so 0.13.
    mpz_mul_ui(scaled, scaled, 2);
    mpz_add(scaled, scaled, mpq_denref(q.v));
    mpz_fdiv_q(scaled, scaled, mpq_denref(q.v));
    mpz_fdiv_q_ui(scaled, scaled, 2);
    mpq_set_num(out.v, scaled);
    mpq_set_den(out.v, scale);
    // Numerator and denominator were set separately and may share factors, as in 50/100.
    mpq_canonicalize(out.v);
    if (negative)
        mpq_neg(out.v, out.v);
    mpz_clears(scale, scaled, nullptr);
}

// The text and its exact value are built side by side, so the value never depends on the engine.
// The precedence tells the enclosing expression whether this text needs brackets.
struct Expr {
    std::string text;
    Rational value;
    int precedence;  // 1 sum, 2 product, 3 atom
};

// Grows a random expression tree from the top down, composing text and value at each node.
// Brackets are mostly written only where the reading order demands them, so the engine's own
// precedence and left-to-right grouping are put to the test.
class ExpressionMaker {
public:
    // The generator is held by reference: it must outlive the maker, and its state moves on with
    // the draws made elsewhere in the test.
    explicit ExpressionMaker(std::mt19937_64& rng) : m_rng(rng) {}

    // False when a division by zero came up; the caller then draws again.
    bool make(int depth, Expr& out)
    {
        // A leaf is forced at depth 0 and drawn one time in four above it, so the recursion ends
        // after at most depth levels.
        if (depth == 0 || pick(4) == 0)
            return leaf(out);
        // One draw in ten gives a unary minus, one a power, and the other eight a binary operator.
        const int kind = pick(10);
        if (kind == 0) {
            // Unary minus, written "(-x)": read as (0-x), so a sum inside needs brackets.
            Expr inner;
            if (!make(depth - 1, inner))
                return false;
            out.text = "(-" + bracketed(inner, 2) + ")";
            mpq_neg(out.value.v, inner.value.v);
            out.precedence = 3;
            return true;
        }
        if (kind == 1) {
            Expr base;
            if (!make(depth - 1, base))
                return false;
            const unsigned exponent = 1 + static_cast<unsigned>(pick(3));
            // No precedence reaches 4, so the base is always bracketed, even a plain number:
            // "(2)^3".
            out.text = bracketed(base, 4) + "^" + std::to_string(exponent);
            // Multiplying up from 1 keeps the power exact; only quotients are rounded in this
            // oracle.
            mpq_set_ui(out.value.v, 1, 1);
            for (unsigned k = 0; k < exponent; ++k)
                mpq_mul(out.value.v, out.value.v, base.value.v);
            out.precedence = 3;
            return true;
        }
        Expr left, right;
        if (!make(depth - 1, left) || !make(depth - 1, right))
            return false;
        const char op = "+-*/"[pick(4)];
        const int precedence = (op == '+' || op == '-') ? 1 : 2;
        // The right side needs one level more than the left, because equal operators group from
        // the left: "1-2-3" stands for (1-2)-3, while 1-(2-3) must keep its brackets.
        out.text = bracketed(left, precedence) + op + bracketed(right, precedence + 1);
        out.precedence = precedence;
        switch (op) {
        case '+':
            mpq_add(out.value.v, left.value.v, right.value.v);
            break;
        case '-':
            mpq_sub(out.value.v, left.value.v, right.value.v);
            break;
        case '*':
            mpq_mul(out.value.v, left.value.v, right.value.v);
            break;
        default:
            if (mpq_sgn(right.value.v) == 0)
                return false;
            // Rounded on the spot, so enclosing operations go on with the rounded quotient. The 8
            // places must match the precision the engine under test starts with.
            roundedQuotient(out.value, left.value, right.value, 8);
            break;
        }
        return true;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    static std::string bracketed(const Expr& e, int needed)
    {
        return e.precedence < needed ? "(" + e.text + ")" : e.text;
    }

    bool leaf(Expr& out)
    {
        // Mostly 1 to 3 digits, and up to 12 in about one leaf out of four.
        std::string whole = test::randomDigits(1 + static_cast<std::size_t>(pick(pick(4) == 0 ? 12 : 3)));
        // Extra zeros make the ".5" form below possible and bring up zero divisors.
        if (pick(6) == 0)
            whole = "0";
        std::string fraction;
        if (pick(3) == 0)
            fraction = test::randomDigits(1 + static_cast<std::size_t>(pick(4)), true);
        std::string text = whole;
        const int form = pick(8);
        // The digit before the point may be dropped only when it is 0; ".5" written for 3.5 would
        // change the value.
        if (!fraction.empty())
            text = (form == 0 && whole == "0") ? "." + fraction : whole + "." + fraction;
        else if (form == 1)
            text = whole + ".";
        else if (form == 2)
            text = "00" + whole;  // leading zeros are read as the plain number
        out.text = text;
        // The value comes from the plain form and not from the decorated text, so "7." and "007"
        // really test how the engine reads them.
        parseNumber(whole + (fraction.empty() ? "" : "." + fraction), out.value);
        out.precedence = 3;
        return true;
    }

    std::mt19937_64& m_rng;
};

TEST(Evaluate, RandomExpressionsAgreeWithAnExactOracle)
{
    const int rounds = test::sanitized() ? 300 : 3000;
    ExpressionMaker maker(test::rng());
    int done = 0;
    // Only completed expressions count as rounds; a draw abandoned for a zero divisor is repeated.
    while (done < rounds) {
        Expr e;
        if (!maker.make(4, e))
            continue;
        ++done;
        // Sums are left out because the sign would reach only their first term: "-1+2" is 1, not
        // -(1+2) = -3.
        if (e.precedence >= 2 && std::uniform_int_distribution<int>(0, 5)(test::rng()) == 0) {
            e.text = "-" + e.text;  // a leading minus reads as 0-
            mpq_neg(e.value.v, e.value.v);
        }
        CalcEngine engine;
        std::string out;
        engine.evaluate(e.text, out, 0);
        Rational got;
        // Stops the test on an unreadable result, since got would still be 0 and the comparison
        // below would mean nothing.
        ASSERT_TRUE(parseNumber(out, got)) << e.text << " gave " << out;
        char* expected = mpq_get_str(nullptr, 10, e.value.v);
        // Compared as numbers, so trailing zeros in the result make no difference.
        EXPECT_TRUE(mpq_equal(got.v, e.value.v)) << e.text << " gave " << out << ", exact " << expected;
        // mpq_get_str allocates the text itself when given a null buffer, through malloc by
        // default, so the caller frees it.
        free(expected);
    }
}

// ---- Garbage in: every text comes back, nothing crashes or hangs -----------------------

TEST(Evaluate, GarbageTextsAlwaysComeBack)
{
    const std::string pieces[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "12", "0.5", ".", "..", "+",
                                  "-", "*", "/", "%", "^", "!", "(", ")", "<", ">", "==", "~", "@", "|", "mod",
                                  "x", "e", "#", "`", ",", " ", "[", "]", "$", "&", "F", "\xE2\x88\x9E"};
    const std::string runs[] = {"(", ")", "-", "+", "!", "%", ".", "^", "x", "*"};
    auto& rng = test::rng();
    const int rounds = test::sanitized() ? 300 : 3000;
    for (int round = 0; round < rounds; ++round) {
        std::string text;
        // A length of 0 is possible, so the empty text is among the inputs.
        const int length = std::uniform_int_distribution<int>(0, 14)(rng);
        for (int k = 0; k < length; ++k) {
            // About one piece in 31 turns into a run of 2 to 300 copies, giving the deep nesting
            // and long operator chains that single draws would hardly produce.
            if (std::uniform_int_distribution<int>(0, 30)(rng) == 0) {
                const std::string& run = runs[std::uniform_int_distribution<std::size_t>(0, std::size(runs) - 1)(rng)];
                const int count = std::uniform_int_distribution<int>(2, 300)(rng);
                for (int c = 0; c < count; ++c)
                    text += run;
            } else {
                text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(rng)];
            }
        }
        for (int mode = 0; mode <= 2; ++mode) {
            for (int evalType = 0; evalType <= 2; ++evalType) {
                CalcEngine engine;
                engine.setMode(mode);
                std::string out = "untouched";
                engine.evaluate(text, out, evalType);
                // Garbage has no known right answer, so the check is only that a result was
                // written, for every pair of mode and type.
                EXPECT_NE(out, "untouched") << text << " mode " << mode << " type " << evalType;
            }
            CalcEngine engine;
            engine.setMode(mode);
            std::string traced = "untouched";
            engine.evaluateWithTrace(text, traced);
            EXPECT_NE(traced, "untouched") << text;
            // Searched for anywhere in the trace, because a hint may be written ahead of the in>
            // line.
            EXPECT_NE(engine.getTrace().str().find("in> "), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace vorlan
