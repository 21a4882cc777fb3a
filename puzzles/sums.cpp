#include "puzzles/sums.h"

#include "arith/gmp_text.h"
#include "engine/calc_engine.h"
#include "interp/text_helpers.h"
#include "puzzles/substitute.h"
#include "puzzles/term_value.h"

namespace vorlan {

namespace {

bool isWholeText(const std::string& text)
{
    const std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > from && text.find_first_not_of("0123456789", from) == std::string::npos;
}

void addWhole(GmpInteger& sum, const std::string& value)
{
    GmpInteger term(value[0] == '-' ? value.substr(1) : value);
    if (value[0] == '-')
        mpz_sub(sum.get(), sum.get(), term.get());
    else
        mpz_add(sum.get(), sum.get(), term.get());
}

std::string refuseTerm(std::ostream& out, const std::string& term)
{
    out << "hint> The term " << term << " has no value, so the sum is not computed." << std::endl;
    return std::string();
}

std::string constantSum(CalcEngine& engine, const std::string& term, const WholeRange& range, std::ostream& out)
{
    const int mode = engine.getMode();
    const std::string count = std::to_string(range.count);
    std::string total = "0";
    if (mode == 0 || mode == 1) {
        std::string value;
        engine.evaluate(term, value, 0);
        if (!isNumberValue(value))
            return refuseTerm(out, term);
        if (mode == 0) {
            total = engine.multiplyNumbers(value, count);
        } else {
            total = engine.fr_multiplication(engine.decimalToFraction(value), count + "|1");
        }
    }
    out << "out> " << total << std::endl;
    return total;
}

}  // namespace

std::string sum(CalcEngine& engine, const std::string& term, const std::string& x, const WholeRange& range,
                std::ostream& out, bool expand)
{
    std::string pattern = term;
    removeBlanks(pattern);
    std::string plain = pattern;
    if (isPlainArithmetic(plain))
        return constantSum(engine, pattern, range, out);

    const int mode = engine.getMode();
    std::string total = mode == 1 ? "0|1" : "0";
    // Whole terms of the numerical mode are added on a GMP integer, which gives the text
    // that adding them one by one gives; the first term with decimals carries the sum on in
    // the engine's addition.
    GmpInteger wholeSum;
    bool whole = mode == 0;
    if (mode == 0 || mode == 1) {
        const SubstitutionTemplate substitution(pattern, {x});
        bool wroteTerms = false;
        for (RangeWalker walker(range); !walker.done(); walker.step()) {
            const std::string substituted = substitution.fill(substitutionText(walker.text()));
            const std::string value = evaluateTerm(engine, substituted, mode, false);
            if (mode == 0) {
                if (!isNumberValue(value)) {
                    if (wroteTerms)
                        out << std::endl;
                    return refuseTerm(out, substituted);
                }
                if (whole && isWholeText(value)) {
                    addWhole(wholeSum, value);
                } else {
                    if (whole)
                        total = wholeSum.text();
                    whole = false;
                    total = engine.plus(total, value);
                }
            } else {
                std::string next = engine.fr_addition(total, value);
                if (!isRationalValue(next)) {
                    if (wroteTerms)
                        out << std::endl;
                    return refuseTerm(out, substituted);
                }
                total = std::move(next);
            }
            if (expand) {
                out << substituted << (walker.last() ? "" : "+");
                wroteTerms = true;
            }
        }
        if (whole)
            total = wholeSum.text();
        engine.setResult(rangeEndText(range));
    }
    out << "\nout> " << total << std::endl;
    return total;
}

}  // namespace vorlan
