#pragma once
// Montgomery arithmetic modulo an odd 64-bit modulus (Montgomery 1985, "Modular
// multiplication without trial division"). Residues are kept as x*2^64 mod n, so a
// product costs two 64x64-bit multiplications and no division; the probable-prime test
// and Pollard's rho on word-sized numbers spend nearly all their time here.
#include <cassert>
#include <cstdint>

namespace vorlan {

class Montgomery64 {
public:
    using u128 = unsigned __int128;

    // Precondition: n odd and at least 3.
    explicit Montgomery64(std::uint64_t n) : m_n(n)
    {
        assert(n % 2 == 1 && n >= 3);
        std::uint64_t inv = n;  // correct to 3 bits, each Newton step doubles them
        for (int i = 0; i < 5; ++i)
            inv *= 2 - n * inv;
        m_nInv = inv;
        m_one = (0 - n) % n;  // 2^64 mod n
        m_r2 = static_cast<std::uint64_t>(static_cast<u128>(m_one) * m_one % n);
    }

    std::uint64_t modulus() const { return m_n; }
    std::uint64_t one() const { return m_one; }
    std::uint64_t toMontgomery(std::uint64_t x) const { return multiply(x % m_n, m_r2); }
    std::uint64_t fromMontgomery(std::uint64_t x) const { return reduce(x); }

    // a*b/2^64 mod n for a, b below n; the result is below n.
    std::uint64_t multiply(std::uint64_t a, std::uint64_t b) const { return reduce(static_cast<u128>(a) * b); }

    std::uint64_t add(std::uint64_t a, std::uint64_t b) const
    {
        const std::uint64_t s = a + b;
        return (s < a || s >= m_n) ? s - m_n : s;
    }

    std::uint64_t power(std::uint64_t base, std::uint64_t exponent) const
    {
        std::uint64_t result = m_one;
        while (exponent != 0) {
            if (exponent & 1)
                result = multiply(result, base);
            base = multiply(base, base);
            exponent >>= 1;
        }
        return result;
    }

private:
    // t/2^64 mod n for t below n*2^64: the low words of t and m*n agree, so only the
    // high words are subtracted.
    std::uint64_t reduce(u128 t) const
    {
        const std::uint64_t m = static_cast<std::uint64_t>(t) * m_nInv;
        const std::uint64_t high = static_cast<std::uint64_t>(t >> 64);
        const std::uint64_t mnHigh = static_cast<std::uint64_t>((static_cast<u128>(m) * m_n) >> 64);
        return high >= mnHigh ? high - mnHigh : high - mnHigh + m_n;
    }

    std::uint64_t m_n;
    std::uint64_t m_nInv;
    std::uint64_t m_one;
    std::uint64_t m_r2;
};

}  // namespace vorlan
