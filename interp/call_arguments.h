#pragma once
// Argument helpers shared by the cases of the number-theory built-ins: digit texts without
// their leading zeros, the one-hint answer, and the value of an infix argument.
#include <string>

#include "interp/builtin_calls.h"

namespace vorlan {

// A digit text without its leading zeros ("0" stays; the empty text stays empty): the
// cases' name for stripLeadingZeros (arith/number_text.h).
std::string normalDigitText(const std::string& digits);

// The digit test without the empty text, which has no number to work on: the cases' name
// for isDigitString (numtheory/big_natural.h).
bool isNonEmptyDigitText(const std::string& text);

// The magnitude, without leading zeros, of a negative integer as the call prologue leaves
// it ("0-77") or as a value is written ("-77"); false for every other text. The prime and
// factor cases judge a negative integer by this magnitude.
bool negativeIntegerMagnitude(const std::string& text, std::string& magnitude);

// Polynomial mode reads the number arguments of gcd, lcm and sqrt as numerical mode reads
// them (its own evaluation as numbers has no fractions "p|q"); the scope sets the mode back
// at its end. Numerical and fraction mode stay as they are.
class NumericalModeScope {
public:
    explicit NumericalModeScope(CalcEngine& engine);
    ~NumericalModeScope();
    NumericalModeScope(const NumericalModeScope&) = delete;
    NumericalModeScope& operator=(const NumericalModeScope&) = delete;

private:
    CalcEngine& m_engine;
    int m_mode;
};

// Reads every whole number of a call's arguments as its number: leading zeros are dropped
// from each digit run that stands as a number of its own ("01" is "1", "00" is "0",
// "0-05" is "0-5"), not from the digits of a name ("a01"), of a decimal ("007.5") or after
// a point ("1.05"). Arguments that a built-in takes as texts keep their zeros: those of
// len, reverse, help, symbol and getValueFromMemAddr, the values that disp and det show
// as typed, the octal and hexadecimal texts with their prefixes, the bit strings of the
// binary built-ins, and the delimiters of printSeries and printRecursiveSeries. The call
// step applies it once, after the "in> " line, so that the echo stays as typed.
void readDigitArgumentsAsNumbers(const std::string& name, std::string& callText);

// One hint line about `subject` and the closing; returns `outcome`.
CallOutcome hintAndClose(CallContext& call, const std::string& subject, const char* message,
                         CallOutcome outcome = CallOutcome::END_RUN);

// The line "hint> " + `line` and the closing; returns `outcome`.
CallOutcome hintLineAndClose(CallContext& call, const std::string& line, CallOutcome outcome = CallOutcome::END_RUN);

// An argument whose value is a refusal ("...; it is too large to compute.") or an error
// message of the evaluation: writes it as the one hint line with the closing, so that it
// ends the call instead of being read as a number. True when it did.
bool refusedArgument(CallContext& call, const std::string& value);

// Form A and an infix argument: the argument when it is a digit text, otherwise its value
// in the engine's mode (factorise(2^64+1) works on the value). False, after the lines that
// say so (the wrong-input lines, the hint with " is not a valid infix expression.", or
// the refusal of its value), when the call is cut wrongly, the argument is no expression
// or its value is refused.
bool cutInfixValue(CallContext& call, std::string& argument, std::string& value);

}  // namespace vorlan
