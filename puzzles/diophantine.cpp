// a*x + b*y = c in integers, the way a pupil would write it down: the equation is made to
// have c >= 0, divided by g = gcd(|a|, |b|) (no solution when g does not divide c), and
// Euclid's algorithm runs on the larger and the smaller magnitude L and M until the first
// remainder 1. With the quotients q1..qn, the continuants P = K(q1..qn) and Q = K(q2..qn)
// satisfy L*Q - M*P = +-1; the sign is read off the last digits (the "test:" line), and
// P*c, Q*c then give a particular solution to which the multiples B*t and A*t are added.
//
// Cases that Euclid's steps do not reach are answered directly: equal magnitudes (both 1
// after the division) give a one-line form such as "y=-x+2"; a smaller magnitude of 1 ends
// the steps at remainder 0 and gets its identity from the unit coefficient; a coefficient
// 0 leaves one unknown free.
#include "puzzles/diophantine.h"

#include <gmp.h>

#include <string>
#include <vector>

#include "arith/gmp_text.h"
#include "puzzles/solver_output.h"

namespace vorlan {

namespace {

std::string magnitudeText(const std::string& text)
{
    std::string magnitude = text;
    if (!magnitude.empty() && magnitude[0] == '-')
        magnitude.erase(0, 1);
    if (!magnitude.empty() && magnitude[0] == '+')
        magnitude.erase(0, 1);
    return magnitude;
}

int lastDigit(const std::string& text) { return text.empty() ? 0 : text.back() - '0'; }

// K(x1..xn): K() = 1, K(x1) = x1, K(x1..xk) = xk*K(x1..xk-1) + K(x1..xk-2).
std::string continuant(const std::vector<std::string>& items)
{
    GmpInteger previous;
    GmpInteger current;
    GmpInteger item;
    GmpInteger next;
    mpz_set_ui(previous.get(), 0);
    mpz_set_ui(current.get(), 1);
    for (const std::string& text : items) {
        item.setDigits(text);
        mpz_mul(next.get(), item.get(), current.get());
        mpz_add(next.get(), next.get(), previous.get());
        mpz_swap(previous.get(), current.get());
        mpz_swap(current.get(), next.get());
    }
    return current.text();
}

struct Equation {
    GmpInteger a, b, c;   // signed, c >= 0
    GmpInteger A, B;      // magnitudes
    std::string aText() const { return a.text(); }
    std::string bText() const { return b.text(); }
    bool aNegative() const { return mpz_sgn(a.get()) < 0; }
    bool bNegative() const { return mpz_sgn(b.get()) < 0; }
};

// Equal magnitudes, both 1 after the division: y expressed through x in one line.
void writeUnitForm(const Equation& e, BoundedText& text)
{
    std::string form = e.aNegative() ? (e.bNegative() ? "y=-x-1" : "y=x+1") : (e.bNegative() ? "y=x-1" : "y=-x+1");
    form.pop_back();
    text << form + e.c.text() + "\n";
}

// A coefficient 0 after the division: the other one is +-1, and its unknown is fixed.
void writeZeroCoefficientForm(const Equation& e, BoundedText& text)
{
    GmpInteger value;
    if (mpz_sgn(e.a.get()) == 0 && mpz_sgn(e.b.get()) == 0) {
        text << "x = s\ny = t\n\n";
    } else if (mpz_sgn(e.a.get()) == 0) {
        mpz_mul(value.get(), e.c.get(), e.b.get());
        text << "x = t\ny = " + value.text() + "\n\n";
    } else {
        mpz_mul(value.get(), e.c.get(), e.a.get());
        text << "x = " + value.text() + "\ny = t\n\n";
    }
    text << "-----------end---------\n";
}

// The smaller magnitude is 1 and the larger is not: the unit coefficient alone gives the
// particular solution (x0 = 0 or y0 = 0), in the layout of the general case.
void writeUnitCoefficientSolution(const Equation& e, BoundedText& text)
{
    const std::string a = e.aText();
    const std::string b = e.bText();
    const std::string plusB = e.bNegative() ? b : "+" + b;
    GmpInteger x0;
    GmpInteger y0;
    std::string identity;
    if (mpz_cmp_ui(e.B.get(), 1) == 0) {
        mpz_mul(y0.get(), e.c.get(), e.b.get());
        identity = a + "*0" + plusB + "*" + (e.bNegative() ? "(-1)" : "1") + " == 1";
    } else {
        mpz_mul(x0.get(), e.c.get(), e.a.get());
        identity = a + "*" + (e.aNegative() ? "(-1)" : "1") + plusB + "*0 == 1";
    }
    const char* tSign = e.aNegative() == e.bNegative() ? "-" : "+";
    text << identity + "\n";
    text << "x = " + x0.text() + "+" + e.B.text() + "t\n" + "y = " + y0.text() + tSign + e.A.text() + "t\n\n";
    text << "\n-----------end---------\n";
}

bool solve(std::string aIn, std::string bIn, std::string cIn, BoundedText& text)
{
    // The equation times -1 when c is negative, so that c >= 0 from here on.
    const std::string A0 = magnitudeText(aIn);
    const std::string B0 = magnitudeText(bIn);
    if (!cIn.empty() && cIn[0] == '-') {
        cIn.erase(0, 1);
        aIn = (!aIn.empty() && aIn[0] == '-') ? A0 : "-" + A0;
        bIn = (!bIn.empty() && bIn[0] == '-') ? B0 : "-" + B0;
    }
    const bool bSigned = !bIn.empty() && (bIn[0] == '-' || bIn[0] == '+');
    text << "Solve the equation: " + aIn + (bSigned ? "*x" : "*x+") + bIn + "*y = " + cIn + "\n";

    Equation e;
    setSignedInteger(e.a, aIn);
    setSignedInteger(e.b, bIn);
    setSignedInteger(e.c, cIn);
    mpz_abs(e.A.get(), e.a.get());
    mpz_abs(e.B.get(), e.b.get());

    GmpInteger g;
    mpz_gcd(g.get(), e.A.get(), e.B.get());
    const bool solvable = mpz_sgn(g.get()) == 0 ? mpz_sgn(e.c.get()) == 0 : mpz_divisible_p(e.c.get(), g.get()) != 0;
    if (!solvable) {
        text << "No solution.\n";
        return false;
    }
    if (mpz_sgn(g.get()) != 0 && mpz_cmp_ui(g.get(), 1) != 0) {
        for (GmpInteger* value : {&e.a, &e.b, &e.c, &e.A, &e.B})
            mpz_divexact(value->get(), value->get(), g.get());
    }
    if (mpz_sgn(e.A.get()) == 0 || mpz_sgn(e.B.get()) == 0) {
        writeZeroCoefficientForm(e, text);
        return true;
    }
    const int order = mpz_cmp(e.A.get(), e.B.get());
    if (order == 0) {
        writeUnitForm(e, text);
        return true;
    }

    const bool aIsLarger = order > 0;
    GmpInteger L;
    GmpInteger M;
    GmpInteger q;
    GmpInteger r;
    mpz_set(L.get(), aIsLarger ? e.A.get() : e.B.get());
    mpz_set(M.get(), aIsLarger ? e.B.get() : e.A.get());
    std::vector<std::string> quotients;
    for (;;) {
        mpz_tdiv_qr(q.get(), r.get(), L.get(), M.get());
        quotients.push_back(q.text());
        text << L.text() + "==" + quotients.back() + "*" + M.text() + "+" + r.text() + "\n";
        if (text.full())
            return false;
        if (mpz_cmp_ui(r.get(), 1) <= 0)
            break;
        mpz_swap(L.get(), M.get());
        mpz_swap(M.get(), r.get());
    }
    std::string quotientLine;
    for (const std::string& quotient : quotients)
        quotientLine += quotient + " ";
    text << quotientLine + "\n";

    // The continuant reads the same forwards and backwards: P = K(q1..qn), Q = K(q2..qn).
    const std::string P = continuant(quotients);
    const std::string Q = continuant(std::vector<std::string>(quotients.begin() + 1, quotients.end()));
    const std::string a = e.aText();
    const std::string b = e.bText();
    const std::string A = e.A.text();
    const std::string B = e.B.text();
    const int aDigit = lastDigit(A);
    const int bDigit = lastDigit(B);
    const int pDigit = lastDigit(P);
    const int qDigit = lastDigit(Q);
    int d = 0;
    if (aIsLarger) {
        d = (pDigit * bDigit) % 10 - (qDigit * aDigit) % 10;
        text << "test: " + std::to_string(d) + "==" + std::to_string(bDigit) + "*" + std::to_string(pDigit) + "-" +
                    std::to_string(aDigit) + "*" + std::to_string(qDigit) + "\n";
    } else {
        d = (qDigit * bDigit) % 10 - (pDigit * aDigit) % 10;
        text << "test: " + std::to_string(d) + "==" + std::to_string(bDigit) + "*" + std::to_string(qDigit) + "-" +
                    std::to_string(aDigit) + "*" + std::to_string(pDigit) + "\n";
    }
    if (d == 0) {
        writeUnitCoefficientSolution(e, text);
        return true;
    }

    std::string Pc = P;
    std::string Qc = Q;
    if (e.c.text() != "1") {
        GmpInteger product;
        product.setDigits(P);
        mpz_mul(product.get(), product.get(), e.c.get());
        Pc = product.text();
        product.setDigits(Q);
        mpz_mul(product.get(), product.get(), e.c.get());
        Qc = product.text();
    }
    const bool aNeg = e.aNegative();
    const bool bNeg = e.bNegative();
    const std::string tSign = aNeg == bNeg ? "-" : "+";
    std::string identity;
    std::string x;
    std::string y;
    if (d == -1 || d == 9) {
        // A*Q - B*P = 1 (a larger) or A*P - B*Q = 1.
        if (aIsLarger) {
            identity = A + "*" + Q + (bNeg ? b : "-" + b) + "*" + P;
            x = (aNeg ? "-" : "") + Qc;
        } else {
            identity = A + "*" + P + "-" + B + "*" + Q;
            x = (aNeg ? "-" : "") + Pc;
        }
        y = (bNeg ? "" : "-") + (aIsLarger ? Pc : Qc);
    } else {
        // B*P - A*Q = 1 (a larger) or B*Q - A*P = 1.
        if (aIsLarger) {
            identity = aNeg ? B + "*" + P + "-" + A + "*" + Q
                            : b + (bNeg ? "*(-" + P + ")-" : "*" + P + "-") + a + "*" + Q;
            x = (aNeg ? "" : "-") + Qc;
        } else {
            identity = B + "*" + Q + "-" + A + "*" + P;
            x = (aNeg ? "" : "-") + Pc;
        }
        y = (bNeg ? "-" : "") + (aIsLarger ? Pc : Qc);
    }
    text << identity + " == 1\n";
    text << "x = " + x + "+" + B + "t\n" + "y = " + y + tSign + A + "t\n\n";
    text << "\n-----------end---------\n";
    return true;
}

}  // namespace

bool solveLinearDiophantine(const std::string& a, const std::string& b, std::ostream& out, const std::string& c)
{
    if (!isSignedIntegerText(a) || !isSignedIntegerText(b) || !isSignedIntegerText(c)) {
        out << "hint> " << NOT_INTEGER_COEFFICIENTS_TEXT << std::endl;
        return false;
    }
    BoundedText text;
    const bool solved = solve(a, b, c, text);
    if (text.full()) {
        out << "hint> " << SOLUTION_TOO_LONG_TEXT << std::endl;
        return false;
    }
    out << text.str() << std::flush;
    return solved;
}

}  // namespace vorlan
