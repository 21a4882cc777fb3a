#include "numtheory/symbols.h"

#include <gmp.h>

#include <map>

#include "numtheory/big_natural.h"
#include "numtheory/prime_factors.h"
#include "numtheory/proven_prime.h"

namespace vorlan {
namespace {

// Texts read by the callers' tests: digits with an optional "-".
BigNatural readInteger(const std::string& text)
{
    BigNatural value;
    const bool negative = !text.empty() && text[0] == '-';
    value.assignDigits(negative ? text.substr(1) : text);
    if (negative)
        mpz_neg(value.get(), value.get());
    return value;
}

std::string str(const BigNatural& v) { return v.toString(); }

// The sign (2|p) for an odd p by the second supplementary law: -1 when (p^2-1)/8 is odd,
// that is when p is 3 or 5 modulo 8.
int secondSupplement(mpz_srcptr p)
{
    const unsigned long r = mpz_fdiv_ui(p, 8);
    return (r == 3 || r == 5) ? -1 : 1;
}

// The primes of n (n >= 2) that divide it an odd number of times, in text order ("11"
// before "3"); a composite part the quick search leaves unsplit stands as one entry (its
// symbols obey the same rules, so the value stays right).
std::map<std::string, BigNatural> primesWithOddExponent(mpz_srcptr n)
{
    PrimeFactorisation f = factorNaturalQuickly(n);
    for (BigNatural& part : f.unsplit)
        f.primes.push_back(std::move(part));
    // Each occurrence toggles the entry: those met an odd number of times remain.
    std::map<std::string, BigNatural> odd;
    for (BigNatural& p : f.primes) {
        std::string text = p.toString();
        if (odd.erase(text) == 0)
            odd.emplace(std::move(text), std::move(p));
    }
    return odd;
}

// The symbol by reciprocity: the line (q|p) = (p|q) = (d|q) = s, or its form with a
// minus when both q and p are 3 modulo 4 (then s is the negated inner symbol).
int reciprocityLine(std::ostream& out, bool show, const std::string& q, const std::string& p, const std::string& d,
                    int inner, bool negate)
{
    const int s = negate ? -inner : inner;
    if (show) {
        const char* sign = negate ? "-" : "";
        out << "\n(" << q << "|" << p << ") = " << sign << "(" << p << "|" << q << ")"
            << " = " << sign << "(" << d << "|" << q << ") = " << s;
    }
    return s;
}

bool bothThreeModFour(mpz_srcptr a, mpz_srcptr b) { return mpz_fdiv_ui(a, 4) == 3 && mpz_fdiv_ui(b, 4) == 3; }

// The Jacobi steps. p is odd and at least 3 or exactly 1 is handled by the caller rules.
int jacobiSteps(BigNatural a, BigNatural p, std::ostream& out, bool show)
{
    mpz_abs(p.get(), p.get());
    if (mpz_cmp_ui(p.get(), 1) == 0)
        return 1;
    if (mpz_even_p(p.get())) {
        if (show)
            out << "The denominator should be an odd number.\n";
        return 0;
    }
    BigNatural r;
    mpz_fdiv_r(r.get(), a.get(), p.get());
    if (mpz_sgn(r.get()) == 0) {
        if (show)
            out << str(a) << " and " << str(p) << " should be coprime numbers.\n";
        return 0;
    }
    if (mpz_cmp_ui(a.get(), 1) == 0)
        return 1;
    if (mpz_cmp_ui(a.get(), 2) == 0) {
        const std::string pt = str(p);
        if (isProvenPrime(p.get())) {
            const int s = secondSupplement(p.get());
            // The line stands for the quick verdict on short moduli only.
            if (show && pt.size() < 13)
                out << "(2|" << pt << ") = " << s << "\n";
            return s;
        }
        const auto factors = primesWithOddExponent(p.get());
        if (show && !factors.empty()) {
            out << "\n(2|" << pt << ") = ";
            for (const auto& entry : factors)
                out << "(2|" << entry.first << ")";
            out << "\n";
        }
        int symbol = 1;
        for (const auto& [q, value] : factors) {
            const int s = secondSupplement(value.get());
            if (show)
                out << "\n(2|" << q << ") = " << s;
            symbol *= s;
        }
        return symbol;
    }
    if (mpz_cmp(a.get(), p.get()) > 0 || mpz_sgn(a.get()) < 0) {
        if (show)
            out << "(" << str(a) << "|" << str(p) << ") = \n";
        a = r;
        if (show)
            out << "   (" << str(a) << "|" << str(p) << ") = ";
    }
    if (mpz_even_p(a.get())) {
        const mp_bitcnt_t k = mpz_scan1(a.get(), 0);
        BigNatural d;
        mpz_tdiv_q_2exp(d.get(), a.get(), k);
        if (show)
            out << "\n(" << str(a) << "|" << str(p) << ") = " << (k % 2 == 1 ? "(2|" + str(p) + ")" : "") << "("
                << str(d) << "|" << str(p) << ")\n";
        const int two = k % 2 == 1 ? jacobiSteps(BigNatural(2), p, out, show) : 1;
        return two * jacobiSteps(d, p, out, show);
    }
    BigNatural d;
    mpz_fdiv_r(d.get(), p.get(), a.get());
    const int inner = jacobiSteps(d, a, out, show);
    return reciprocityLine(out, show, str(a), str(p), str(d), inner, bothThreeModFour(a.get(), p.get()));
}

int legendreSteps(BigNatural a, const BigNatural& p, std::ostream& out, bool show)
{
    if (mpz_cmp_ui(p.get(), 2) == 0 || !isProvenPrime(p.get()))
        return 0;
    if (mpz_cmp(a.get(), p.get()) == 0)
        return 0;
    if (mpz_cmp_ui(a.get(), 1) == 0)
        return 1;
    BigNatural next;
    mpz_add_ui(next.get(), a.get(), 1);
    if (mpz_cmp_si(a.get(), -1) == 0 || mpz_cmp(next.get(), p.get()) == 0)
        return mpz_fdiv_ui(p.get(), 4) == 1 ? 1 : -1;  // (p-1)/2 even or odd
    if (mpz_cmp_ui(a.get(), 2) == 0)
        return secondSupplement(p.get());
    if (mpz_sgn(a.get()) == 0)
        return 0;
    if (mpz_cmp(a.get(), p.get()) > 0 || mpz_sgn(a.get()) < 0) {
        if (show)
            out << "(" << str(a) << "|" << str(p) << ") = \n";
        mpz_fdiv_r(a.get(), a.get(), p.get());
        if (mpz_sgn(a.get()) == 0) {
            if (show)
                out << "   (0|" << str(p) << ") = 0\n";
            return 0;
        }
        if (show)
            out << "   (" << str(a) << "|" << str(p) << ") = ";
        if (mpz_cmp_ui(a.get(), 1) == 0)
            return 1;
    }
    const auto factors = primesWithOddExponent(a.get());
    const std::string pt = str(p);
    if (show && !factors.empty()) {
        out << "\n(" << str(a) << "|" << pt << ") = ";
        for (const auto& entry : factors)
            out << "(" << entry.first << "|" << pt << ")";
        out << "\n";
    }
    int symbol = 1;
    for (const auto& [q, value] : factors) {
        int s = 0;
        if (mpz_cmp_ui(value.get(), 2) == 0) {
            s = secondSupplement(p.get());
            if (show)
                out << "\n(2|" << pt << ") = " << s << "\n";
        } else {
            BigNatural d;
            mpz_fdiv_r(d.get(), p.get(), value.get());
            // A part the search left unsplit is no prime: its symbol is the Jacobi symbol,
            // which obeys the same reciprocity.
            const int inner = isProvenPrime(value.get()) ? legendreSteps(d, value, out, show)
                                                          : mpz_jacobi(d.get(), value.get());
            s = reciprocityLine(out, show, q, pt, str(d), inner, bothThreeModFour(value.get(), p.get()));
            if (show)
                out << "\n";
        }
        symbol *= s;
    }
    return symbol;
}

}  // namespace

int jacobiSymbol(const std::string& a, const std::string& p, std::ostream& out, bool show)
{
    BigNatural av = readInteger(a);
    BigNatural pv = readInteger(p);
    if (show)
        return jacobiSteps(av, pv, out, true);
    mpz_abs(pv.get(), pv.get());
    if (mpz_cmp_ui(pv.get(), 1) == 0)
        return 1;
    if (mpz_even_p(pv.get()))
        return 0;
    return mpz_jacobi(av.get(), pv.get());
}

int legendreSymbol(const std::string& a, const std::string& p, std::ostream& out, bool show)
{
    BigNatural av = readInteger(a);
    const BigNatural pv = readInteger(p);
    if (show)
        return legendreSteps(av, pv, out, true);
    if (mpz_cmp_ui(pv.get(), 2) <= 0 || !isProvenPrime(pv.get()))
        return 0;
    return mpz_jacobi(av.get(), pv.get());
}

}  // namespace vorlan
