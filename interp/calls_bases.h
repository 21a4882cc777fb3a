#pragma once
// The cases of the number-base, binary and elementary-function built-ins: binary2decimal,
// binary2graycode, graycode2binary, decimal2binary, decimal2hex, decimal2octal,
// hex2decimal, octal2decimal, xor, any2decimal, decimal2any, exp, ln and log
// (interp/calls_bases.cpp). The mathematics lies in numtheory/bases.h,
// numtheory/binary_texts.h and numtheory/exp_ln_builtins.h.
#include "interp/builtin_calls.h"

namespace vorlan {

CallOutcome callBinary2decimal(CallContext& call);
CallOutcome callBinary2graycode(CallContext& call);
CallOutcome callGraycode2binary(CallContext& call);
CallOutcome callDecimal2binary(CallContext& call);
CallOutcome callDecimal2hex(CallContext& call);
CallOutcome callDecimal2octal(CallContext& call);
CallOutcome callHex2decimal(CallContext& call);
CallOutcome callOctal2decimal(CallContext& call);
CallOutcome callXor(CallContext& call);
CallOutcome callAny2decimal(CallContext& call);
CallOutcome callDecimal2any(CallContext& call);
CallOutcome callExp(CallContext& call);
// ln and log share this case.
CallOutcome callLn(CallContext& call);

}  // namespace vorlan
