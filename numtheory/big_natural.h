#pragma once
// A small owning handle on a GMP integer, used by the number-theory routines that work
// on machine limbs instead of digit texts. Texts are converted at the edges only.
#include <gmp.h>

#include <cstdint>
#include <string>
#include <utility>

namespace vorlan {

class BigNatural {
public:
    BigNatural() { mpz_init(m_value); }
    explicit BigNatural(unsigned long value) { mpz_init_set_ui(m_value, value); }
    explicit BigNatural(const mpz_t value) { mpz_init_set(m_value, value); }
    BigNatural(const BigNatural& other) { mpz_init_set(m_value, other.m_value); }
    BigNatural(BigNatural&& other) noexcept
    {
        mpz_init(m_value);
        mpz_swap(m_value, other.m_value);
    }
    BigNatural& operator=(const BigNatural& other)
    {
        mpz_set(m_value, other.m_value);
        return *this;
    }
    BigNatural& operator=(BigNatural&& other) noexcept
    {
        mpz_swap(m_value, other.m_value);
        return *this;
    }
    ~BigNatural() { mpz_clear(m_value); }

    mpz_ptr get() { return m_value; }
    mpz_srcptr get() const { return m_value; }

    // Reads a text of decimal digits, leading zeros allowed; false (and zero) for any
    // other text, the empty text included.
    bool assignDigits(const std::string& digits);
    std::string toString() const;

    bool fitsUint64() const { return mpz_sizeinbase(m_value, 2) <= 64 && mpz_sgn(m_value) >= 0; }
    std::uint64_t toUint64() const;
    void assignUint64(std::uint64_t value);

    friend bool operator<(const BigNatural& a, const BigNatural& b) { return mpz_cmp(a.m_value, b.m_value) < 0; }
    friend bool operator==(const BigNatural& a, const BigNatural& b) { return mpz_cmp(a.m_value, b.m_value) == 0; }

private:
    mpz_t m_value;
};

// True when every character is a decimal digit and there is at least one.
bool isDigitString(const std::string& text);

}  // namespace vorlan
