#pragma once
// The natural-number kernels digit by digit, exactly as the schoolbook describes them:
// quadratic, slow and obviously right on clean digit texts. The fast kernels of
// arith/naturals.cpp must give identical texts.
//
// Preconditions the schoolbook has and the fast kernels do not: a divisor with a non-zero
// value, subtraction operands without leading zeros, exponents >= 0, digit texts only.
#include <cstdint>
#include <string>

namespace vorlan::reference {

std::string addNaturals(const std::string& a, const std::string& b);
std::string subtractNaturals(const std::string& a, const std::string& b);
std::string multiplyIntegers(const std::string& a, const std::string& b);
std::string IntDivision(const std::string& a, const std::string& b);
std::string integerRemainder(const std::string& a, const std::string& b);
std::string powerByInteger(const std::string& x, std::int32_t n);
// p a digit text, base >= 2.
std::int32_t integerLog(const std::string& p, std::int32_t base);

}  // namespace vorlan::reference
