// The cases of gcd, lcm, gcd2, EulerBrackets, continued_fraction, ord_p and norm_p. The
// mathematics lies in numtheory/; a case cuts and tests its arguments, calls the engine
// and writes the lines.
#include "interp/calls_euclid.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "arith/fraction.h"
#include "arith/gmp_text.h"
#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/input_check.h"
#include "interp/call_arguments.h"
#include "interp/calls_primes.h"
#include "interp/calls_series.h"
#include "interp/function_registry.h"
#include "interp/interpreter.h"
#include "interp/text_helpers.h"
#include "numtheory/continuant.h"
#include "numtheory/lcm.h"
#include "numtheory/padic.h"

namespace vorlan {

namespace {

inline constexpr const char* BASE_TOO_SMALL_TEXT = "The base p should be an integer greater than 1.";
inline constexpr const char* ORDER_OF_ZERO_TEXT = "The p-adic order of 0 is infinite.";
inline constexpr const char* ZERO_DENOMINATOR_TEXT = "The denominator is zero.";
inline constexpr const char* CONTINUED_FRACTION_ARGUMENTS_TEXT =
    "continued_fraction(num,expression,detail,tex) takes at most four arguments.";
inline constexpr const char* EMPTY_QUOTIENT_LIST_TEXT =
    "The list has no items; a continued fraction needs at least one partial quotient.";
inline constexpr const char* MALFORMED_LIST_TEXT = "The list cannot be expanded; write it as a,b,...,z or a,b,c,...,z.";

// True when one of the comma-separated items is an ellipsis ("..." or "..").
bool hasEllipsisItem(const std::string& list)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = list.find(',', start);
        const std::string item = list.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (item == "..." || item == "..")
            return true;
        if (cut == std::string::npos)
            return false;
        start = cut + 1;
    }
}

// The call text after its first "(" (empty without one).
std::string afterOpening(const std::string& callText)
{
    const std::size_t open = callText.find('(');
    return open == std::string::npos ? std::string() : callText.substr(open + 1);
}

// Cuts the argument in form B (the last ")" must be the last character, and is cut off);
// otherwise writes the position report (interp/calls_series.h) with the wrong-input lines
// and answers false.
bool cutListArgument(CallContext& call, std::string& argument)
{
    if (cutFormB(call.callText, argument))
        return true;
    writePositionReport(call, argument);  // and the wrong-input lines
    return false;
}

// The list with every item written as an expression replaced by its value, the same in
// every mode: the numerical value where it is whole, else the exact value where it is a
// decimal that ends. A rounded value would make up a divisor of its own (gcd(1/2,1/3)
// would come out as 0.00000001), so the first item whose value is a fraction without such
// a decimal, or has only a rounded decimal (2^0.5), stays as it is written and is given
// back in `refused`.
void valueListItems(CalcEngine& engine, std::string& list, std::string& refused)
{
    std::string valued;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = list.find(',', start);
        std::string item = list.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!isNumber(item) && checkBrackets(item) && engine.checkOperatorSequence(item)) {
            std::string value;
            engine.evaluate(item, value, 0);
            bool exact = true;
            if (isDecimal(value))
                value = exactOrNumericalValue(engine, item, &exact);
            if (!exact || (isExactFractionText(value) && !isNumber(value))) {
                if (refused.empty()) {
                    refused = item;
                    restoreMinus(refused, 3);
                }
            } else if (isNumber(value)) {
                item = value;
            }
        }
        valued += item;
        if (cut == std::string::npos)
            break;
        valued += ',';
        start = cut + 1;
    }
    list = std::move(valued);
}

// The shared case of gcd and lcm: fold the list from the left.
CallOutcome foldList(CallContext& call, bool greatest)
{
    CalcEngine& engine = call.engine;
    // Polynomial mode reads the items as numerical mode reads them.
    const NumericalModeScope numerical(engine);
    std::string argument;
    if (!cutListArgument(call, argument))
        return CallOutcome::END_RUN;
    std::string refused;
    if (argument.find(',') != std::string::npos)
        valueListItems(engine, argument, refused);
    std::vector<std::string> items;
    std::string reason;
    if (argument.find(',') == std::string::npos || !expandEllipsis(engine, argument, items, ',', &reason)) {
        if (reason == ELLIPSIS_TOO_LONG_TEXT)
            return hintLineAndClose(call, reason);
        writeLine(call, greatest ? "syntax> gcd(num1,num2,num3,...,numK)" : "syntax> lcm(num1,num2,num3,...,numK)");
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    if (!refused.empty())
        return hintAndClose(call, refused, NOT_DECIMAL);
    std::string value;
    if (greatest && !items.empty()) {
        // "0,0,...,0" counts zero copies: an empty list writes an empty line, as one item does.
        // A gcd of 1 is final only among integers: a later decimal can still divide it
        // (gcd(2,3,0.5) is 0.5), and a later text that is no number makes it NaN.
        const bool integers =
            std::all_of(items.begin(), items.end(), [](const std::string& item) { return isInteger(item); });
        std::string a = items[0];
        double work = 0;
        for (std::size_t i = 1; i < items.size(); ++i) {
            // The first step weighs the two longest operands a list usually has; a later
            // one is long only where the items share a long factor.
            work += gcdStepWork(a, items[i]);
            if (work > gcdWorkBound())
                return hintLineAndClose(call, GCD_TOO_LONG_TEXT);
            value = engine.gcdEuclid(a, items[i]);
            a = value;
            if (integers && value == "1")
                break;
        }
    } else if (!greatest) {
        if (!lcmWithinBound(items))
            return hintLineAndClose(call, lcmTooLongText(items));
        value = lcmOfList(engine, items);
    }
    engine.setResult(value);
    writeLine(call, engine.getResult());
    writeClosing(call);
    return CallOutcome::END_RUN;
}

// The first bracket of a list that holds a comma ("(5,1)" of "3,(5,1),1"), whose items the
// commas cut in two, with a name written against it; the empty text when there is none.
std::string bracketHoldingComma(const std::string& list)
{
    long depth = 0;
    std::size_t start = 0;
    bool comma = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '(') {
            if (depth++ == 0) {
                start = i;
                comma = false;
            }
        } else if (list[i] == ')') {
            if (--depth == 0 && comma) {
                // A name written against the bracket belongs to it ("abs(5,1)").
                while (start > 0 && (std::isalnum(static_cast<unsigned char>(list[start - 1])) != 0 ||
                                     list[start - 1] == '_'))
                    --start;
                return list.substr(start, i - start + 1);
            }
        } else if (list[i] == ',' && depth > 0) {
            comma = true;
        }
    }
    return std::string();
}

bool isSectionFlag(const std::string& flag, const char* word) { return flag == word || flag == "true" || flag == "t"; }

// The shared case of ord_p and norm_p.
CallOutcome padicCase(CallContext& call, bool norm)
{
    CalcEngine& engine = call.engine;
    std::string num, base;
    if (!cutFormD(call.callText, num, base))
        return wrongInput(call, CallOutcome::END_RUN);
    restoreMinus(num, 3);
    restoreMinus(base, 3);
    // The base is an integer written in digits, with its sign: read character by
    // character, "2*3" or "-2" would name another base and give a silent wrong order.
    const bool baseDigits = isSignedDigitText(base);
    if (!engine.isDigits(num) && !engine.isFraction(num)) {
        writeHint(call, typedArgument(call.callText, num), NON_DIGIT);
    } else if (!base.empty() && !baseDigits) {
        writeHint(call, typedArgument(call.callText, base), NON_DIGIT);
    } else {
        // A base of digits is read whole, however long: cut to a machine word it would
        // name another base (4294967298 would divide like 2).
        GmpInteger p;
        if (baseDigits)
            p.setDigits(base);
        const ZeroPart zero = zeroPartOf(num);
        if (mpz_cmp_ui(p.get(), 2) < 0)
            writeHint(call, BASE_TOO_SMALL_TEXT, "");
        else if (zero == ZeroPart::DENOMINATOR)
            writeHint(call, ZERO_DENOMINATOR_TEXT, "");
        else if (zero == ZeroPart::NUMERATOR && !norm)
            writeHint(call, ORDER_OF_ZERO_TEXT, "");
        else if (norm)
            writeResult(call, norm_p(num, p.get()));
        else
            writeResult(call, std::to_string(padicOrder(num, p.get())));
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

}  // namespace

CallOutcome callGcd(CallContext& call) { return foldList(call, true); }

CallOutcome callLcm(CallContext& call) { return foldList(call, false); }

CallOutcome callGcd2(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string a, b;
    if (!cutFormD(call.callText, a, b))
        return wrongInput(call, CallOutcome::END_RUN);
    if (!engine.isDigits(a) || !engine.isDigits(b))
        return hintAndClose(call, typedArguments(call.callText, a, b), NON_DIGIT);
    writeResult(call, engine.gcd2(a, b));
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callEulerBrackets(CallContext& call)
{
    CalcEngine& engine = call.engine;
    writeLine(call, "newInfix=" + call.callText);
    std::string argument = afterOpening(call.callText);
    if (argument.find(')') == std::string::npos) {
        writeLine(call, "Functions Name: EulerBrackets");
        writePositionReport(call, argument);
        return CallOutcome::END_RUN;
    }
    if (argument == ")") {
        engine.setResult("1");
        writeLine(call, engine.getResult());
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    if (!cutListArgument(call, argument))
        return CallOutcome::END_RUN;
    std::vector<std::string> items;
    std::string reason;
    if (expandEllipsis(engine, argument, items, ',', &reason)) {
        if (!continuantWithinBound(items))
            return hintLineAndClose(call, continuantTooLongText(items.size()));
        engine.setResult(continuant(items));
        writeLine(call, engine.getResult());
    } else if (reason == ELLIPSIS_TOO_LONG_TEXT) {
        return hintLineAndClose(call, reason);
    } else {
        writeLine(call, "syntax error> \nhint> EulerBrackets(k1,k2,...,km)");
        writeLine(call, "example> input `EulerBrackets(3,1,2,4,1,2)` will return 166.\n");
        writeLine(call, "try\n>> EulerBrackets(3,1,2,4,1,2)");
        writeLine(call, "Note> EulerBrackets(3,4,...,10) is equivalent to ");
        writeLine(call, "    > EulerBrackets(3,4,5,6,7,8,9,10).");
    }
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callContinuedFraction(CallContext& call)
{
    CalcEngine& engine = call.engine;
    std::string argument;
    if (!cutListArgument(call, argument))
        return CallOutcome::END_RUN;
    std::vector<std::string> items;
    std::string expression, detail, tex;
    std::string reason;
    const bool listForm = argument.find(',') != std::string::npos;
    if (listForm && expandEllipsis(engine, argument, items, ',', &reason)) {
        if (items.empty())
            return hintLineAndClose(call, EMPTY_QUOTIENT_LIST_TEXT);
        if (!continuantWithinBound(items))
            return hintLineAndClose(call, continuantTooLongText(items.size()));
        const std::string value = engine.continuedFractionValue(items, expression, tex);
        writeResult(call, value);
        writeLine(call, "\nExpression:\n" + expression);
        writeLine(call, "\nTeX Code:\n" + tex);
        writeClosing(call);
        return CallOutcome::END_RUN;
    }
    // A list with an ellipsis that does not expand is no number with flags: its first item
    // alone would be a wrong answer.
    if (!reason.empty())
        return hintLineAndClose(call, reason);
    if (listForm && hasEllipsisItem(argument))
        return hintLineAndClose(call, MALFORMED_LIST_TEXT);
    if (refusedBuiltInCall(call, argument))
        return CallOutcome::END_RUN;
    if (const std::string cut = bracketHoldingComma(argument); !cut.empty())
        return hintAndClose(call, cut, NOT_DECIMAL);
    std::vector<std::string> pieces;
    if (!call.registry().parseArguments("continued_fraction", argument, pieces))
        return hintLineAndClose(call, CONTINUED_FRACTION_ARGUMENTS_TEXT);  // no number is left to expand
    pieces.resize(4);
    const std::string expressionFlag = pieces[1];
    const std::string detailFlag = pieces[2];
    const std::string texFlag = pieces[3];
    expression = expressionFlag;
    detail = detailFlag;
    tex = texFlag;
    const std::string value = engine.continuedFraction(pieces[0], expression, detail, tex);
    call.out << "\nout> " << value << std::endl;
    if (isSectionFlag(expressionFlag, "expression"))
        call.out << "\nExpression:\n" << expression;
    if (isSectionFlag(detailFlag, "detail"))
        call.out << "\n\nDetail:\n" << detail;
    if (isSectionFlag(texFlag, "tex"))
        call.out << "\n\nTeX Code:\n" << tex;
    writeClosing(call);
    return CallOutcome::END_RUN;
}

CallOutcome callOrdP(CallContext& call) { return padicCase(call, false); }

CallOutcome callNormP(CallContext& call) { return padicCase(call, true); }

}  // namespace vorlan
