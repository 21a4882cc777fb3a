// Division by long divisors through a Newton reciprocal.
//
// reciprocal(b) approximates V = B^(2n) / b (n limbs in b) by precision doubling: the
// reciprocal Vh of b's top k = n/2 + 2 limbs, shifted into place, is refined by one Newton
// step X + X (B^(2n) - b X) / B^(2n); the relative error squares, so V is off by a few
// units (Brent and Zimmermann, Modern Computer Arithmetic, 3.4.1). The division then cuts
// the dividend into blocks of n limbs below a remainder smaller than b; each block's
// quotient is the top of block * V, corrected by at most a few steps against the exact
// remainder. Every result is checked, so the approximation can never make it wrong.
#include <vector>

#include "arith/limbs/division.h"
#include "arith/limbs/kernels.h"
#include "arith/limbs/thresholds.h"

namespace vorlan::limbs {

Natural shiftLimbsUp(const Natural& a, std::size_t count)
{
    if (a.isZero() || count == 0)
        return a;
    const auto src = a.limbs();
    std::vector<Limb> out(count + src.size(), 0);
    std::copy(src.begin(), src.end(), out.begin() + static_cast<std::ptrdiff_t>(count));
    return Natural::fromLimbs(std::move(out));
}

Natural shiftLimbsDown(const Natural& a, std::size_t count)
{
    const auto src = a.limbs();
    if (count >= src.size())
        return Natural();
    return Natural::fromLimbs(std::vector<Limb>(src.begin() + static_cast<std::ptrdiff_t>(count), src.end()));
}

namespace {

// Exact quotient and remainder by the schoolbook kernels (a >= b, b >= 2 limbs or small).
void divmodExact(const Natural& a, const Natural& b, Natural& q, Natural& r)
{
    const auto as = a.limbs();
    const auto bs = b.limbs();
    if (compare(a, b) < 0) {
        q = Natural();
        r = a;
        return;
    }
    if (bs.size() == 1) {
        std::uint32_t rest = 0;
        q = divmodSmall(a, bs[0], rest);
        r = Natural(rest);
        return;
    }
    std::vector<Limb> qv(as.size() - bs.size() + 1);
    std::vector<Limb> rv(bs.size());
    divmodBasecase(qv.data(), rv.data(), as.data(), as.size(), bs.data(), bs.size());
    q = Natural::fromLimbs(std::move(qv));
    r = Natural::fromLimbs(std::move(rv));
}

// How far a quotient estimate may be off before we stop stepping and divide exactly.
constexpr int MAX_CORRECTIONS = 8;

// q = floor(A / b) and r = A - q b for A < b B^n, from the estimate `q`.
void correct(const Natural& A, const Natural& b, Natural& q, Natural& r)
{
    Natural product = q * b;
    int steps = 0;
    while (product > A && steps < MAX_CORRECTIONS) {
        q.decrement();
        product -= b;
        ++steps;
    }
    if (product > A) {
        divmodExact(A, b, q, r);
        return;
    }
    r = A - product;
    while (r >= b && steps < MAX_CORRECTIONS) {
        q.increment();
        r -= b;
        ++steps;
    }
    if (r >= b)
        divmodExact(A, b, q, r);
}

}  // namespace

Natural reciprocal(const Natural& b)
{
    const std::size_t n = b.limbCount();
    if (n <= RECIPROCAL_BASECASE) {
        Natural q, r;
        divmodExact(shiftLimbsUp(Natural(1), 2 * n), b, q, r);
        return q;
    }
    const std::size_t k = n / 2 + 2;
    const Natural vh = reciprocal(shiftLimbsDown(b, n - k));
    const Natural x = shiftLimbsUp(vh, n - k);
    const Natural power = shiftLimbsUp(Natural(1), 2 * n);
    const Natural product = shiftLimbsUp(b * vh, n - k);
    // The step is vh E / B^(n+k) with vh < B^(k+1): E's limbs below B^(n-2) move it by
    // less than a hundredth of a unit, so only E's top half takes part in the product.
    const std::size_t drop = n - 2;
    if (product <= power) {
        const Natural e = shiftLimbsDown(power - product, drop);
        return x + shiftLimbsDown(vh * e, n + k - drop);
    }
    const Natural e = shiftLimbsDown(product - power, drop);
    const Natural step = shiftLimbsDown(vh * e, n + k - drop);
    Natural v = x - step;
    v.decrement();
    return v;
}

void divmodNewton(const Natural& a, const Natural& b, Natural& quotient, Natural& remainder)
{
    const std::size_t n = b.limbCount();
    const std::size_t m = a.limbCount();
    const std::size_t quotientLimbs = m - n + 1;
    if (quotientLimbs + 1 < n) {
        // A short quotient depends only on the top limbs: divide those (the estimate is at
        // most a unit or two off) and correct against the whole divisor.
        const std::size_t t = n - quotientLimbs - 1;
        Natural ignored;
        divmodNewton(shiftLimbsDown(a, t), shiftLimbsDown(b, t), quotient, ignored);
        correct(a, b, quotient, remainder);
        return;
    }
    const Natural v = reciprocal(b);
    const auto as = a.limbs();

    // The top block takes L limbs (n <= L < 2n), the rest go n at a time.
    const std::size_t blocks = (m - n) / n;
    const std::size_t top = m - blocks * n;
    std::vector<Limb> q(m - n + 2, 0);
    Natural r;
    for (std::size_t block = 0; block <= blocks; ++block) {
        const std::size_t length = block == 0 ? top : n;
        const std::size_t low = (blocks - block) * n;
        // A = r B^length + a[low, low + length); A < B^(2n) and A < b B^n after the first.
        std::vector<Limb> chunk(as.begin() + static_cast<std::ptrdiff_t>(low),
                                as.begin() + static_cast<std::ptrdiff_t>(low + length));
        const Natural A = shiftLimbsUp(r, length) + Natural::fromLimbs(std::move(chunk));
        Natural qBlock = shiftLimbsDown(shiftLimbsDown(A, n - 1) * v, n + 1);
        correct(A, b, qBlock, r);
        const auto qs = qBlock.limbs();
        addInPlace(q.data() + low, q.size() - low, qs.data(), qs.size());
    }
    quotient = Natural::fromLimbs(std::move(q));
    remainder = std::move(r);
}

}  // namespace vorlan::limbs
