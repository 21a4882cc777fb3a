#pragma once
// The built-ins exp, ln and log on number texts: the answered arguments and the texts
// of the failures around the true values of arith/exp_ln.h.
#include <cstdint>
#include <string>

namespace vorlan {

// e^x to `precision` decimals: "1" for every zero ("", "0", "+0", "-0", "0.0"); for the
// text "1" below 10000 decimals the stored digits of e cut to precision + 2 characters
// ("2.71828182"); "Error" for a signed integer with a "+" ("+5"); otherwise the true value
// rounded half up.
std::string expOfText(const std::string& x, std::int32_t precision);

// ln x to `precision` decimals: "0" for the value 1; "Error: " x " is less than zero."
// for a text beginning with "-"; "-∞" for zero; otherwise the true value rounded half up,
// in every mode: no fraction equals a logarithm.
std::string lnOfText(const std::string& x, std::int32_t precision);

}  // namespace vorlan
