// a1*X1 + ... + aK*XK = b in integers by reduction with the smallest coefficient, the
// several-unknown form of Euclid's algorithm:
//
// - A reduction step with the smallest magnitude s at position k divides every coefficient
//   by s (quotient q_i truncated toward zero) and keeps the remainders; the unknown at k is
//   replaced by a new one, u = sum q_i * (unknown at i), whose coefficient is s. The step's
//   substitution line solves u's definition for the unknown it replaced.
// - A unit step meets a coefficient +-1. When another such coefficient remains, or the
//   other coefficients still have gcd 1, its unknown becomes a free parameter moved to the
//   right side (its line reads "X1 = +X1"); otherwise the steps end and an unknown with
//   the coefficient +-1 is written through all others (the relation line).
//
// The equation has a solution exactly when gcd(a1..aK) divides b; that is tested first, so
// the steps always end at a coefficient +-1 or, when the gcd is above 1, with every
// remainder 0 and the last new unknown equal to b / gcd. Every new unknown gets a name of
// its own ("u" + position the first time, then "u" + position + K, + 2K, ...), and every
// line names the unknown it replaces, so the lines read from the top give a solution for
// any values of the free unknowns.
#include "puzzles/indefinite_equation.h"

#include <gmp.h>

#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "puzzles/solver_output.h"

namespace vorlan {

namespace {

std::string flipSign(const std::string& term)
{
    if (!term.empty() && term[0] == '-')
        return "+" + term.substr(1);
    if (!term.empty() && term[0] == '+')
        return "-" + term.substr(1);
    return "-" + term;
}

class Solver {
public:
    Solver(const std::vector<std::string>& coefficients, const std::string& b)
        : m_count(coefficients.size()), m_bText(b), m_c(coefficients.size()), m_uses(coefficients.size(), 0)
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            setSignedInteger(m_c[i], coefficients[i]);
            m_names.push_back("X" + std::to_string(i + 1));
        }
        setSignedInteger(m_b, b);
    }

    void run(const std::vector<std::string>& coefficients, BoundedText& text, std::vector<std::string>& lines)
    {
        const std::size_t zeros = zeroCount();
        if (m_count > 0 && zeros == m_count - 1) {
            writeSingleUnknown(text);
            return;
        }
        writeHeader(coefficients, text);
        if (zeros == m_count) {
            if (mpz_sgn(m_b.get()) != 0) {
                text << "No solution.\n";
                return;
            }
            for (const std::string& name : m_names)
                lines.push_back(name + " = +" + name);
            return;
        }
        GmpInteger g;
        for (const GmpInteger& c : m_c)
            mpz_gcd(g.get(), g.get(), c.get());
        if (!mpz_divisible_p(m_b.get(), g.get())) {
            text << "No solution.\n";
            return;
        }
        if (!reduce())
            return;
        text << m_relation + "\n";
        lines.assign(m_stepLines.rbegin(), m_stepLines.rend());
    }

    bool tooLong() const { return m_stored > MAX_SOLVER_TEXT; }

private:
    std::size_t zeroCount() const
    {
        std::size_t zeros = 0;
        for (const GmpInteger& c : m_c)
            zeros += mpz_sgn(c.get()) == 0 ? 1 : 0;
        return zeros;
    }

    // One coefficient not 0: its unknown is b divided by it, the others are free.
    void writeSingleUnknown(BoundedText& text)
    {
        std::size_t p = 0;
        while (mpz_sgn(m_c[p].get()) == 0)
            ++p;
        if (!mpz_divisible_p(m_b.get(), m_c[p].get())) {
            text << "No solution.\n";
            return;
        }
        GmpInteger quotient;
        mpz_divexact(quotient.get(), m_b.get(), m_c[p].get());
        text << m_names[p] + " = " + quotient.text() + "\n";
    }

    void writeHeader(const std::vector<std::string>& coefficients, BoundedText& text)
    {
        std::string header = "Solve the indefinite equation :\n";
        for (std::size_t i = 0; i < m_count; ++i) {
            const std::string& c = coefficients[i];
            const bool signedText = !c.empty() && (c[0] == '-' || c[0] == '+');
            header += (i == 0 || signedText ? "" : "+") + c + "*" + m_names[i];
        }
        text << header + " = " + m_bText + "\n\n";
    }

    // The first position whose coefficient has the smallest magnitude above 0.
    std::size_t smallestPosition() const
    {
        std::size_t k = m_count;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (mpz_sgn(m_c[i].get()) != 0 && (k == m_count || mpz_cmpabs(m_c[i].get(), m_c[k].get()) < 0))
                k = i;
        }
        return k;
    }

    void store(std::vector<std::string>& list, std::string item)
    {
        m_stored += item.size();
        list.push_back(std::move(item));
    }

    // Runs the steps; false when the stored lines grew beyond the bound.
    bool reduce()
    {
        for (;;) {
            if (tooLong())
                return false;
            const std::size_t k = smallestPosition();
            if (mpz_cmpabs_ui(m_c[k].get(), 1) == 0) {
                if (!unitStep(k))
                    return !tooLong();
            } else if (!reductionStep(k)) {
                return !tooLong();
            }
        }
    }

    // True when the steps go on. The unknown at k (coefficient +-1) becomes free when
    // another coefficient of the same kind stays, or when the coefficients left beside it
    // still have gcd 1 and more than two of them are not 0. Otherwise the unknown with the
    // coefficient 1 (or, when there is none, the one at k) is written through the others.
    bool unitStep(std::size_t k)
    {
        std::size_t plusOnes = 0;
        std::size_t unitMagnitudes = 0;
        std::size_t zeros = 0;
        std::size_t unit = k;
        for (std::size_t i = 0; i < m_count; ++i) {
            const GmpInteger& c = m_c[i];
            if (mpz_cmp_ui(c.get(), 1) == 0 && plusOnes++ == 0)
                unit = i;
            unitMagnitudes += mpz_cmpabs_ui(c.get(), 1) == 0 ? 1 : 0;
            zeros += mpz_sgn(c.get()) == 0 ? 1 : 0;
        }
        const bool anotherStays = plusOnes >= 2 || (plusOnes == 0 && unitMagnitudes >= 2);
        const bool lastOnes = zeros + 1 == m_count || zeros + 2 == m_count;
        if (anotherStays || (!lastOnes && othersCoprime(k))) {
            store(m_rhsTerms, (mpz_sgn(m_c[k].get()) < 0 ? "+" : "-") + m_names[k]);
            store(m_stepLines, m_names[k] + " = +" + m_names[k]);
            mpz_set_ui(m_c[k].get(), 0);
            return true;
        }
        for (std::size_t i = 0; i < m_count; ++i) {
            if (i != unit && mpz_sgn(m_c[i].get()) != 0)
                store(m_rhsTerms, flipSign(m_c[i].text()) + "*" + m_names[i]);
        }
        writeRelation(unit);
        return false;
    }

    // Whether the coefficients other than the one at k have gcd 1.
    bool othersCoprime(std::size_t k) const
    {
        GmpInteger g;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (i != k)
                mpz_gcd(g.get(), g.get(), m_c[i].get());
        }
        return mpz_cmp_ui(g.get(), 1) == 0;
    }

    // True when the steps go on.
    bool reductionStep(std::size_t k)
    {
        GmpInteger smallest;
        mpz_abs(smallest.get(), m_c[k].get());
        std::vector<GmpInteger> q(m_count);
        for (std::size_t i = 0; i < m_count; ++i) {
            if (mpz_sgn(m_c[i].get()) != 0)
                mpz_tdiv_qr(q[i].get(), m_c[i].get(), m_c[i].get(), smallest.get());
        }
        const std::string replaced = m_names[k];
        const std::string fresh = "u" + std::to_string(k + m_count * m_uses[k]++);
        m_names[k] = fresh;

        // u = sum q_i * v_i, solved for the unknown v_k it replaces (q_k is +-1).
        const bool negative = mpz_sgn(q[k].get()) < 0;
        std::string line = replaced + " = ";
        for (std::size_t j = 0; j < m_count; ++j) {
            if (j == k || mpz_sgn(q[j].get()) == 0)
                continue;
            const int sign = mpz_sgn(q[j].get()) * (negative ? 1 : -1);
            mpz_abs(q[j].get(), q[j].get());
            line += (sign > 0 ? "+" : "-") + q[j].text() + "*" + m_names[j];
        }
        line += (negative ? "-" : "+") + fresh;
        store(m_stepLines, std::move(line));

        std::size_t zeros = 0;
        std::size_t nonzero = m_count;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (mpz_sgn(m_c[i].get()) == 0)
                ++zeros;
            else
                nonzero = i;
        }
        if (zeros + 1 == m_count && mpz_cmpabs_ui(m_c[nonzero].get(), 1) == 0) {
            store(m_rhsTerms, "-" + smallest.text() + "*" + fresh);
            writeRelation(nonzero);
            return false;
        }
        mpz_set(m_c[k].get(), smallest.get());
        if (zeros == m_count) {
            // Every remainder 0: smallest is the gcd, which divides b.
            GmpInteger quotient;
            mpz_divexact(quotient.get(), m_b.get(), smallest.get());
            m_relation = fresh + "=" + quotient.text();
            return false;
        }
        return true;
    }

    // The relation line for the unknown at `unit`, whose coefficient is +-1.
    void writeRelation(std::size_t unit)
    {
        const bool negative = mpz_sgn(m_c[unit].get()) < 0;
        std::string relation = m_names[unit] + "=";
        if (negative) {
            GmpInteger minusB;
            mpz_neg(minusB.get(), m_b.get());
            relation += minusB.text();
        } else {
            relation += m_bText;
        }
        for (const std::string& term : m_rhsTerms)
            relation += negative ? flipSign(term) : term;
        m_relation = std::move(relation);
    }

    std::size_t m_count;
    std::string m_bText;
    GmpInteger m_b;
    std::vector<GmpInteger> m_c;
    std::vector<std::size_t> m_uses;
    std::vector<std::string> m_names;
    std::vector<std::string> m_rhsTerms;  // each begins with "+" or "-"
    std::vector<std::string> m_stepLines;  // in the order of the steps
    std::string m_relation;
    std::size_t m_stored = 0;
};

}  // namespace

bool solveIndefiniteEquation(const std::vector<std::string>& coefficients, const std::string& b,
                             std::vector<std::string>& lines, std::ostream& out)
{
    lines.clear();
    bool integers = isSignedIntegerText(b) && !coefficients.empty();
    for (const std::string& c : coefficients)
        integers = integers && isSignedIntegerText(c);
    if (!integers) {
        out << "hint> " << NOT_INTEGER_COEFFICIENTS_TEXT << std::endl;
        return false;
    }
    if (coefficients.size() > MAX_UNKNOWNS) {
        out << "hint> " << TOO_MANY_UNKNOWNS_TEXT << std::endl;
        return false;
    }
    Solver solver(coefficients, b);
    BoundedText text;
    solver.run(coefficients, text, lines);
    if (text.full() || solver.tooLong()) {
        lines.clear();
        out << "hint> " << SOLUTION_TOO_LONG_TEXT << std::endl;
        return false;
    }
    out << text.str() << std::flush;
    return true;
}

}  // namespace vorlan
