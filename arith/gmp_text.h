#pragma once
// Digit texts and GMP integers: the conversions at the edges of the routines that compute
// on GMP (arith/ and numtheory/), and a small owning handle for their temporaries.
#include <gmp.h>

#include <string>
#include <utility>

namespace vorlan {

// The digits after any leading zeros; the empty text for a text of zeros.
inline std::string withoutLeadingZeros(const std::string& digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// The text of a GMP integer in `base` (2 to 36; -2 to -36 for upper-case letters), with a
// "-" in front when it is negative.
inline std::string mpzText(mpz_srcptr value, int base = 10)
{
    // mpz_sizeinbase may count one digit too many; the room for the sign and the
    // terminating zero comes on top, and the text is cut at that zero.
    std::string text(mpz_sizeinbase(value, base < 0 ? -base : base) + 2, '\0');
    mpz_get_str(text.data(), base, value);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Reads a text of decimal digits (leading zeros allowed) into `value`. GMP reads no
// empty text, so the empty text is taken as zero here.
inline void setMpzDigits(mpz_ptr value, const std::string& digits)
{
    if (digits.empty())
        mpz_set_ui(value, 0);
    else
        mpz_set_str(value, digits.c_str(), 10);
}

// An owning handle on one GMP integer, initialised to zero; movable, not copyable.
class GmpInteger {
public:
    GmpInteger() { mpz_init(m_value); }
    explicit GmpInteger(const std::string& digits) : GmpInteger() { setMpzDigits(m_value, digits); }
    ~GmpInteger() { mpz_clear(m_value); }
    GmpInteger(GmpInteger&& other) noexcept
    {
        mpz_init(m_value);
        mpz_swap(m_value, other.m_value);
    }
    GmpInteger& operator=(GmpInteger&& other) noexcept
    {
        mpz_swap(m_value, other.m_value);
        return *this;
    }
    GmpInteger(const GmpInteger&) = delete;
    GmpInteger& operator=(const GmpInteger&) = delete;

    mpz_ptr get() { return m_value; }
    mpz_srcptr get() const { return m_value; }

    void setDigits(const std::string& digits) { setMpzDigits(m_value, digits); }
    std::string text() const { return mpzText(m_value); }

private:
    mpz_t m_value;
};

}  // namespace vorlan
