#pragma once
// Constant texts shared by the arithmetic: the small numbers and the stored digits of
// e and pi. All are built once before the program's own work starts and never change.
#include <string>

namespace vorlan {

// The small numbers that the arithmetic starts from (a power starts at "1", the
// probable-prime tests take the base "2", ...).
namespace numberTextConstants {
inline const std::string ZERO = "0";
inline const std::string ONE = "1";
inline const std::string TWO = "2";
inline const std::string EIGHT = "8";
inline const std::string SIXTEEN = "16";
}  // namespace numberTextConstants

// e with 9999 decimals, the last one rounded: 10001 characters ("2." and the decimals).
extern const std::string E_DIGITS;

// pi with 10120 decimals, cut (not rounded): 10122 characters ("3." and the decimals).
extern const std::string PI_DIGITS;

}  // namespace vorlan
