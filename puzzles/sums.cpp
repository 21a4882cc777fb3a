#include "puzzles/sums.h"

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "interp/text_helpers.h"
#include "puzzles/integer_term.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"
#include "puzzles/walk_cost.h"

namespace vorlan {

namespace {

// The most digits the partial sums of one sum may have together, all additions counted:
// about a second of work (a fraction-mode 1/n summed to some 60000 terms).
constexpr std::uint64_t MAX_ADDITION_WORK = 2'000'000'000;
// The first values of a sum refused as too long that are added before the refusal, to find
// a term without a value (n^(n/2) in fraction mode has none at n = 3).
constexpr std::uint64_t PROBED_VALUES = 4;
constexpr const char* PARTIAL_SUMS_TOO_LONG_TEXT =
    "The partial sums grow too long to add them all; the sum is not computed.";

// The running sum of the term path. Whole terms (numerical mode) and rational terms
// (fraction mode) are added on a GMP rational, which gives the text that adding them one by
// one with the engine gives; a term with decimals hands the numerical sum on to the
// engine's addition for good, and a fraction-mode term of another form (an exact power
// such as "(-3)^2") is added by the engine's fraction addition.
class RunningSum {
public:
    RunningSum(CalcEngine& engine, int mode) : m_engine(engine), m_mode(mode) { mpq_init(m_exact); }
    ~RunningSum() { mpq_clear(m_exact); }
    RunningSum(const RunningSum&) = delete;
    RunningSum& operator=(const RunningSum&) = delete;

    // False when the term leaves the sum without a value.
    bool add(const std::string& value)
    {
        if (m_mode == 0) {
            if (!isNumberValue(value))
                return false;
            if (m_exactActive && isSignedDigitText(value)) {
                addExact(value);
            } else {
                if (m_exactActive)
                    m_text = exactText();
                m_exactActive = false;
                m_text = m_engine.plus(m_text, value);
            }
            return true;
        }
        if (isRationalValue(value)) {
            addExact(value);
            return true;
        }
        // A written root adds its numerical value as the fraction addition would, without
        // writing the sum out for it.
        if (const std::string root = writtenRootFraction(m_engine, value); isRationalValue(root)) {
            addExact(root);
            return true;
        }
        const std::string next = m_engine.fr_addition(exactText(), value);
        if (!isRationalValue(next))
            return false;
        mpq_set_ui(m_exact, 0, 1);
        addExact(next);
        return true;
    }

    // Adds the whole value that `term` computed last: p/q + v is (p + q*v)/q, reduced as
    // p/q was.
    void add(const IntegerTerm& term)
    {
        if (!m_exactActive) {
            add(term.text());
            return;
        }
        mpz_addmul(mpq_numref(m_exact), mpq_denref(m_exact), term.result());
        m_added = true;
    }

    std::string text() const { return m_exactActive ? exactText() : m_text; }

    // The length of the running sum, about: numerator and denominator of the exact sum.
    std::size_t digits() const
    {
        if (!m_exactActive && m_mode == 0)
            return m_text.size();
        return mpz_sizeinbase(mpq_numref(m_exact), 10) + mpz_sizeinbase(mpq_denref(m_exact), 10);
    }

private:
    void addExact(const std::string& value)
    {
        mpq_t term;
        mpq_init(term);
        readRationalValue(value, term);
        mpq_add(m_exact, m_exact, term);
        mpq_clear(term);
        m_added = true;
    }

    std::string exactText() const
    {
        if (m_mode == 1 && !m_added)
            return "0|1";  // the starting sum of fraction mode, as no addition has changed it
        const std::string numerator = mpzText(mpq_numref(m_exact));
        if (mpz_cmp_ui(mpq_denref(m_exact), 1) == 0)
            return numerator;
        return numerator + "|" + mpzText(mpq_denref(m_exact));
    }

    CalcEngine& m_engine;
    int m_mode;
    mpq_t m_exact;
    bool m_exactActive = true;
    bool m_added = false;
    std::string m_text;
};

std::string refuseTerm(std::ostream& out, const std::string& term)
{
    out << "hint> The term " << term << " has no value, so the sum is not computed." << std::endl;
    return std::string();
}

std::string constantSum(CalcEngine& engine, const std::string& term, const WholeRange& range, int mode,
                        std::ostream& out)
{
    const std::string count = std::to_string(range.count);
    // Fraction mode adds the exact value a fraction-mode statement gives for the term; only
    // a term without one is computed numerically and its decimals turned into a fraction.
    std::string value = mode == 1 ? exactConstantValue(engine, term) : std::string();
    if (value.empty()) {
        engine.evaluate(term, value, 0);
        if (!isNumberValue(value))
            return refuseTerm(out, term);
        if (mode == 1)
            value = engine.decimalToFraction(value);
    }
    const std::string total =
        mode == 0 ? engine.multiplyNumbers(value, count) : engine.fr_multiplication(value, count + "|1");
    out << "out> " << total << std::endl;
    return total;
}

}  // namespace

std::string sum(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                std::ostream& out, bool expand)
{
    const WalkModeScope scope(engine);
    const int mode = scope.mode();
    std::string pattern = term;
    removeBlanks(pattern);
    std::string plain = pattern;
    if (isPlainArithmetic(plain))
        return constantSum(engine, pattern, range, mode, out);

    // A term of whole numbers is added on integers in both modes: its value is the same
    // number, whatever text the fraction mode would write for it.
    IntegerTerm integers(pattern, x);
    const SubstitutionTemplate substitution(pattern, {x});
    // A term that names a variable without a value has none at any value of x.
    const bool unvalued = namesOtherThan(pattern, {x});
    // Adds the term at the walker's value; false, with the term as the user reads it in
    // `substituted`, when it has no value.
    auto addTerm = [&](RunningSum& running, const RangeWalker& walker, std::string& substituted) {
        if (integers.compute(walker.value())) {
            running.add(integers);
            return true;
        }
        std::string value;
        if (!unvalued && evaluateReadableTerm(engine, substitution.fill(substitutionText(walker.text())), mode, false,
                                              value) &&
            running.add(value))
            return true;
        substituted = substitution.fill(substitutionText(walker.text()), false);
        return false;
    };
    if (walkTooSlow(walkMicroseconds(pattern, x, range, mode, &integers, false, WalkBounds(), engine.getprecision()))) {
        // A term without a value at the first values says so, as a shorter range does,
        // rather than that its sum takes long: those values are added first, as far as
        // they are quick.
        RunningSum first(engine, mode);
        WholeRange start;
        mpz_set(start.first.get(), range.first.get());
        for (RangeWalker walker(range); !walker.done() && start.count < PROBED_VALUES; walker.step()) {
            ++start.count;
            if (walkTooSlow(walkMicroseconds(pattern, x, start, mode, &integers, false, WalkBounds(),
                                             engine.getprecision())))
                break;
            std::string substituted;
            if (!addTerm(first, walker, substituted))
                return refuseTerm(out, substituted);
        }
        out << "hint> " << SUM_TOO_SLOW_TEXT << std::endl;
        return std::string();
    }
    RunningSum running(engine, mode);
    std::uint64_t additionWork = 0;
    bool wroteTerms = false;
    for (RangeWalker walker(range); !walker.done(); walker.step()) {
        std::string substituted;
        if (!addTerm(running, walker, substituted)) {
            if (wroteTerms)
                out << std::endl;
            return refuseTerm(out, substituted);
        }
        // Each addition costs the length of the sum so far, which in fraction mode grows
        // with the denominators (1/n: thousands of digits after ten thousand terms).
        const std::size_t sumDigits = running.digits();
        if (sumDigits > SHORT_VALUE_DIGITS)
            additionWork += sumDigits;
        if (additionWork > MAX_ADDITION_WORK) {
            if (wroteTerms)
                out << std::endl;
            out << "hint> " << PARTIAL_SUMS_TOO_LONG_TEXT << std::endl;
            return std::string();
        }
        if (expand) {
            out << substitution.fill(substitutionText(walker.text()), false) << (walker.last() ? "" : "+");
            wroteTerms = true;
        }
    }
    engine.setResult(rangeEndText(range));
    const std::string total = running.text();
    out << "\nout> " << total << std::endl;
    return total;
}

}  // namespace vorlan
