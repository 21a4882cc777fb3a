/*
 * Writes the fixed texts of the information commands into the engine's trace stream, from which
 * the caller takes them. Four of the writers describe their text as a list of pieces and leave the
 * clearing and writing to one shared helper; the version and history writers stream directly into
 * the trace. Since the trace is emptied before each text, a second writer replaces the text of the
 * first instead of adding to it. Each text ends with the prompt and no line end, so that input can
 * continue on that line.
 */
#include "interp/console_texts.h"

#include <ostream>
#include <string>

#include "engine/calc_engine.h"

namespace vorlan {

namespace {

// One piece of a console text and whether a line end follows it.
struct Piece {
    // Not owned and must not be null. String literals live as long as the program; text from a
    // std::string must stay alive and unchanged until writePieces has returned.
    const char* text;
    // Adds one line end to those already inside the text: "abc\n" with true gives "abc" and a
    // blank line, while "abc\n" with false only ends the line.
    bool lineEnd;
};

// Replaces the trace with the given pieces, in list order and with nothing put between them beyond
// the requested line ends. The list refers to a temporary array that lives only until the call is
// over, so the pieces may be read here but not kept.
std::stringstream& writePieces(CalcEngine& engine, std::initializer_list<Piece> pieces)
{
    // Clearing has to come before the first write; otherwise the text would follow whatever the
    // engine had traced before, and the caller, which copies the whole trace, would show both.
    engine.clearTrace();
    // A reference, not a copy: the writes below must reach the engine's own stream, because the
    // caller fetches the text from there.
    std::stringstream& trace = engine.getTrace();
    for (const Piece& piece : pieces) {
        // The text is streamed and never used as a printf format, so the percent signs in "19%7"
        // or "50%" come out as they stand and need no doubling.
        trace << piece.text;
        if (piece.lineEnd)
            trace << std::endl;
    }
    // The caller gets the engine's own stream, whose contents last only until the trace is next
    // cleared or written to. Whoever needs the text longer must copy it with str().
    return trace;
}

// Frames the headings of the :help and :more texts. It holds no line end of its own, so its pieces
// ask for one with true.
const char* const RULE = "==================================================";
// The lighter line, used around the :about text and at the end of the :thanks text.
const char* const DASHES = "--------------------------------------------------";

}  // namespace

// Writes the short guide to operators and commands. The centred title depends on the length of the
// name: 18 blanks, 6 letters and 26 blanks make 50, so a name of 8 letters would need 24 blanks
// after it to keep that width. Being static, the title is built on the first call only, and its
// c_str() stays valid for later ones.
std::stringstream& printHelp(CalcEngine& engine)
{
    // The program name stands after 18 blanks in a line of 50 characters.
    static const std::string title = std::string(18, ' ') + "VORLAN" + std::string(26, ' ');
    // A blank line comes from two line ends in a row: the piece ending in "operations:\n" has no
    // line end added, and the next one starts with "\n". When pieces are moved or removed, check
    // the neighbours for such leading and trailing line ends.
    return writePieces(engine, {
        {RULE, true},
        {title.c_str(), true},
        {RULE, true},
        {"\n    This vorlan supports the following operations:\n", false},
        {"\n    +, -, *, /, %, ^, mod, !\n", true},
        // How the operators read, as the engine reads them: the implicit products, the
        // order, and the two meanings of "%".
        {"    A number right before \"(\" or a name multiplies:", true},
        {"      2(3) is 6, 1+2(3+1) is 9, 2n is 2*n;", true},
        {"      (1+1)3 is an error: write (1+1)*3.", true},
        {"    Order: ! and ^ first, then * / %, then + -,", true},
        {"      then mod < >, then ==: 7 mod 2+1 is 7 mod 3.", true},
        {"    19%7 is the integer quotient 2, 50% is 0.5,", true},
        {"      19 mod 7 (or 19@7) is the remainder 5.", true},
        {"    Polynomial mode: 3x(x+1) is 3x*(x+1), and each", true},
        {"      operator takes the term next to it: 2*x+1 is (2*x)+1.\n", true},
        {"try:                                        ", true},
        {"      (5 + 2) * 3 / 7                       ", true},
        {"      a=123                                 ", true},
        {"      b=456                                 ", true},
        {"      a+b                                   ", true},
        {"      len(2305843009213693951)              ", true},
        {"      help(len)", true},
        {"      listfunctions()", true},
        {"      listfunctions(1)", true},
        {"type `:more` (without '`') to show the examples.\n", false},
        {"     `:h` or `:help` to display this hint.\n", false},
        {"     `:thanks` to show the thanks.\n", false},
        {"     `:about` to show the information of this program.\n", false},
        {"     `:version` to print the version of this program.\n", false},
        {"     `:q` or `:quit` or `:exit` to quit this program.\n", true},
        {RULE, true},
        {">> ", false},
    });
}

// Writes the long list of examples. Function and command names are plain text here, with no link
// to the function registry or to runColonCommand, so renaming one there means changing it here by
// hand.
std::stringstream& printMore(CalcEngine& engine)
{
    // The tabs before "--" line up the explanations: a short example such as 2^1000 takes two
    // tabs, a longer one such as isprime(19) takes one. A new entry needs its number of tabs
    // chosen by the width of its example.
    return writePieces(engine, {
        {RULE, true},
        {"        MATHEMATICAL OPERATIONS                   ", true},
        {RULE, true},
        {"\nVorlan\t\t\n", false},
        {"\n  More Functions\n\n", false},
        {"     setprecision(12)\t -- 8 is default precision for division.\n", false},
        {"\n  Examples:\n", false},
        {"     (5+2)*3/7 \t\t -- will calculate the value\n", false},
        {"               \t\t -- blank is allowed, try ( 5+ 2) *3 /7 \n", false},
        {"     2^1000\t\t -- try it, it is a big number.\n", false},
        {"     isprime(19)\t -- will return 19 is a prime number.\n", false},
        {"     isprime(2^31-1)\t -- test whether it is a Mersenne Prime.\n", false},
        {"     iscomposite(20)\t -- will return 20 is a composite number.\n", false},
        {"     ispseudoprime(341)\t -- will return 341 is a pseudo prime number.\n", false},
        {"     listpseudoprimes(1000)\t -- will print pseudoprimes less than 1000.\n", false},
        {"     nextprime(20)\t -- will return 23.                \n", false},
        {"     prevprime(20)\t -- will return 19.                \n", false},
        {"     nextMRprime(n)\t -- using Miller-Rabin algorithm        \n", false},
        {"     prevMRprime(n)\t -- using Miller-Rabin algorithm        \n", false},
        {"     firstfactor(332797)\t -- will return 41.                \n", false},
        {"     factorise(29399071280019123498)\t -- 2*3*173*...  , try it.\n", false},
        {"     factorial(9)\t -- means 9!, try input 9!+1\n", false},
        {"     9!6\t\t -- means 9*8*7*6\n", false},
        {"     !9\t\t\t -- means 1!+2!+3!+...+9!\n", false},
        {"     19 mod 7\t\t -- you can use @ instead of `mod`\n", false},
        {"     if you calculate 2^180000 mod 7, please use expmo(2,180000,7) instead.\n", false},
        {"     sqrt(2)\t\t -- the square root of 2, try sqrt(1.21)\n", false},
        {"     sqrtn(a,n)\t\t -- the n-th root of number a\n", false},
        {"     binom(5,2)\t\t -- the binomial coefficient\n", false},
        {"     gcd(15,12)\t\t -- the Greatest Common Divisor\n", false},
        {"     lcm(15,12)\t\t -- the Least Common Multiple\n", false},
        {"     xor(10110,1101)\t -- exclusive or\n", false},
        {"     binary2graycode(10110)\t -- binary number to gray code\n", false},
        {"     graycode2binary(01001)\t -- gray code to binary number\n", true},
        {"     binary2decimal(10110)\t -- binary number to decimal number\n", false},
        {"     decimal2binary(10110)\t -- decimal number to binary number\n", true},
        {"     decimal2octal(10110)\t -- decimal number to octal number\n", false},
        {"     decimal2hex(10110)\t -- decimal number to hexadecimal number\n", true},
        {"     decimal2fraction(1.25)\t -- decimal number to fraction\n", true},
        {"     exp(x)\t -- exponential function, try exp(), it is equal to exp(0)\n ", true},
        {"     log(x)\t -- logarithmic function             \n ", true},
        {"\n  Compare two numbers:", true},
        {"     use <, > or == to compare two numbers.       ", true},
        {RULE, true},
        {"        DEFINE VARIABLES DYNAMICALLY              ", true},
        {RULE, true},
        {"Choose which type of variable to define:    ", true},
        {"type:                                       ", true},
        {"      a=123                                 ", true},
        {"      % this will define a variable named a ", true},
        {"      % try define string or double ...     ", true},
        {"      b=\"hello world\"                     ", true},
        {"      pi=3.1415926                          ", true},
        {"      symbol(x,5)  -- set variable x = 5   ", true},
        {"     -------------------------------------  ", true},
        {"type `:h` `:help` to display help           ", true},
        {"     `:more` to display hint                ", true},
        {"     `:list` to list all variables defined. ", true},
        {"     `:clear` to clear all variables.       ", true},
        {"     `:mode=fraction` to switch in the fraction calculating mode.", true},
        {"     `:q` or `:quit` or `:exit` to quit.    ", true},
        {"      getValueFromMemAddr(...)            \n", true},
        {RULE, true},
        {"        APPLICATIONS                              ", true},
        {RULE, true},
        {"solve(equation,x,minValue,maxValue), for example: ", true},
        {"  solve(x^(341-1)mod341==1,x,1,340)", true},
        {"eq24(2,6,12,12)\tA game to compute 24 by given numbers", true},
        {"Collatz(9)\t will print the route of 9 to 1 ", true},
        {"\tin Collatz conjecture or 3x + 1 conjecture.", true},
        {"print3x1Maps(from,to) ", true},
        {"\tprint results by using Collatz(from) to Collatz(to-1)", true},
        {"q_duanwu(20190622)", true},
        {"q_DuanwuPlus(20190622)", true},
        {"sum(general_term,n,minValue,maxValue), for example: ", true},
        {"  sum(n^2,n,1,10)", true},
        {RULE, true},
        {"        OTHER FUNCTIONS                 ", true},
        {RULE, true},
        {"type `:dev_history` to show the history of  ", true},
        {"     development.", true},
        {"     `fix_variables(1)` make variables unchangeable.", true},
        {"     `fix_variables(0)` is default setting.", true},
        {"     `trimzeros(000.0900)` -- return 0.09", true},
        {RULE, true},
        {">> ", false},
    });
}

// Writes the thanks in three languages. The 0.5 in it belongs to the literal and does not follow
// PROGRAM_VERSION.
std::stringstream& printThanks(CalcEngine& engine)
{
    // The Chinese line holds characters outside ASCII, so the file must keep its encoding when it
    // is saved, or that line would reach the stream garbled.
    return writePieces(engine, {
        {"--------------------------------------------------\n", false},
        {"\nThis GUI version of Vorlan used Qt techknowledge.\n", false},
        {"感谢您使用 Vorlan!\n", false},
        {"Merci d'utiliser Vorlan!\n", false},
        {"Thank you for using Vorlan!\n", false},
        {"\nThe first version of GUI Vorlan:\n0.5\n", false},
        {DASHES, true},
        {">> ", false},
    });
}

// Writes the program's description. The author and download lines are joined from the constants in
// the header, so a change there reaches this text at the next build; the name and start date are
// literals.
std::stringstream& printAbout(CalcEngine& engine)
{
    // The project keeps no e-mail address or web site, so those two lines are left out.
    static const std::string author = std::string("\nAuthor: ") + AUTHOR_NAME + "\n";
    // A Piece holds only a pointer, so the joined text needs a named string to own it. Passing the
    // c_str() of a temporary made in an earlier statement would leave the pointer dangling.
    static const std::string download = std::string("\nDownload: ") + DOWNLOAD_ADDRESS + "\n\n";
    return writePieces(engine, {
        {DASHES, true},
        {"\nName: Vorlan\n", false},
        {"\nFunction: \n", false},
        {"\t 1. support doing arithmetic for big numbers\n", false},
        {"\t 2. other functions, such as n! sqrt(n) etc.\n", false},
        {"\t 3. check whether a number is a prime number.\n", false},
        {"\nThis project starts on: November 24th, 2018\n", false},
        {author.c_str(), false},
        {download.c_str(), false},
        {DASHES, true},
        {">> ", false},
    });
}

// Streams directly instead of using writePieces, because the version is a double and a Piece can
// carry only text.
std::stringstream& printVersion(CalcEngine& engine)
{
    engine.clearTrace();
    std::stringstream& trace = engine.getTrace();
    // The default format shows up to six significant digits and drops trailing zeros: 0.542 prints
    // as 0.542, but 0.550 would print as 0.55. The "\n" and the std::endl together leave a blank
    // line before the prompt.
    trace << "\nVersion: " << PROGRAM_VERSION << "\n" << std::endl << ">> ";
    return trace;
}

// Writes the list of versions, oldest first. With no stream returned, a caller has to read the
// result through getTrace(). The entries are independent of PROGRAM_VERSION: the last one, 0.542,
// equals that constant only because both were written so, and a new version means editing both
// places.
void printDevHistory(CalcEngine& engine)
{
    // The same first step as in writePieces, done by hand because this text is one long chain of
    // literals. Without it the history would be added to the previous trace.
    engine.clearTrace();
    std::stringstream& trace = engine.getTrace();
    // Versions 0.441 to 0.474: the first series of the workbench.
    trace << "Version: 0.441\nDate: 24/11/2018\n\texp(x)\n\n"
          << "Version: 0.442--0.443\nDate: 02/12/2018\n\tln(x) and log(x)\n\n"
          << "Version: 0.444\nDate: 16/12/2018\n\tsqrt(x), the square root to the precision\n\n"
          << "Version: 0.446\nDate: 05/01/2019\n\tisprime(n) and iscomposite(n)\n\n"
          << "Version: 0.448\nDate: 27/01/2019\n\tfactorial(n), n! and !n\n\n"
          << "Version: 0.450\nDate: 17/03/2019\n\tgcd(a,b) and lcm(a,b)\n\n"
          << "Version: 0.451\nDate: 06/04/2019\nadd function decimal2binary(n)\n\n"
          << "Version: 0.452\nDate: 20/04/2019\nadd function decimal2octal(n)\n\n"
          << "Version: 0.454\nDate: 18/05/2019\nadd function decimal2hex(n) and hex2decimal(n)\n\n"
          << "Version: 0.456\nDate: 22/06/2019\nadd function binary2graycode(n) and graycode2binary(n)\n\n"
          << "Version: 0.457\nDate: 05/08/2019\nadd function xor(a,b), try xor(10110,1101) on 05-08-2019\n\n"
          << "Version: 0.459\nDate: 21/09/2019\nadd function nextprime(n) and prevprime(n) on 21-09-2019\n\n"
          << "Version: 0.461\nDate: 30/11/2019\n"
             "add function factorise(n), try factorise(29399071280019123498) on 30-11-2019\n\n"
          << "Version: 0.463\nDate: 11/01/2020\n"
             "define variables, try a=123 and b=\"hello world\", then :list on 11-01-2020\n\n"
          << "Version: 0.464\nDate: 08/03/2020\nadd function binom(n,k), try binom(5,2) on 08-03-2020\n\n"
          << "Version: 0.465\nDate: 02/04/2020\n"
             "Set default precision to 8, and make some functions do quick calculation when precision "
             "is high. Date April 2, 2020\n\n"
          << "Version: 0.468\nDate: 01/05/2020\n"
             "Add function Collatz(n), try Collatz(9). Date May 1, 2020\n\n"
          << "Version: 0.471\nDate: 25/06/2020\n"
             "Add function eq24(a,b,c,d), a game to compute 24, try eq24(2,6,12,12). Date June 25, 2020\n\n"
          << "Version: 0.474\nDate: 12/09/2020\n"
             "Add function solve(equation,x,minValue,maxValue). Date September 12, 2020\n\n";
    // Closes the first series with a line of its own and a prompt. No line end follows the prompt,
    // so the next series begins on the same line.
    trace << "\n===================\n\n>> ";
    // Versions from 0.478 on.
    trace << "Version: 0.478\nDate: 05/12/2020\n"
             "Add the fraction calculating mode, try :mode=fraction. Date December 5, 2020\n\n"
          << "Version: 0.483\nDate: 14/03/2021\n"
             "Add function continued_fraction(num), try continued_fraction(677/263). Date March 14, 2021\n\n"
          << "Version: 0.487\nDate: 06/06/2021\n"
             "Add function sum(general_term,n,minValue,maxValue), try sum(n^2,n,1,10). Date June 6, 2021\n\n"
          << "Version: 0.491\nDate: 17/10/2021\n"
             "Add function Jacobi(a,p) and Legendre(a,p). Date October 17, 2021\n\n"
          << "Version: 0.492\nDate: 20/11/2021\nAdd function Farey(n), try Farey(5).\nDate November 20, 2021\n\n"
          << "Version: 0.496\nDate: 13/02/2022\n"
             "Add the polynomial mode, try :mode=polyn and (x+1)^2.\nDate February 13, 2022\n\n"
          << "Version: 0.499\nDate: 09/04/2022\n"
             "Add function simplify(polynomial), try simplify(x+2-3x+x^2-3x^2).\nDate April 9, 2022\n\n"
          << "Version: 0.503\nDate: 24/07/2022\nMatrix definition, A=[1,2,3;4,5,6;7,8,9].\nDate July 24, 2022\n\n"
          << "Version: 0.508\nDate: 20/08/2022\nAdd function det(A) and disp(A), try det([1,2;3,4]).\n"
             "Date August 20, 2022\n\n"
          << "Version: 0.512\nDate: 18/09/2022\n"
             "Add function IndefiniteEquation(a,b), try IndefiniteEquation(25,-13,7;4).\n"
             "Date September 18, 2022\n\n"
          << "Version: 0.517\nDate: 23/10/2022\n"
             "Add function printRecursiveSeries, try printRecursiveSeries(n^2,n,1,10,;).\nDate October 23, 2022\n\n"
          << "Version: 0.523\nDate: 27/11/2022\nAdd function ord_p(n,p) and norm_p(n,p).\nDate November 27, 2022\n\n"
          << "Version: 0.530\nDate: 24/12/2022\nAdd function subset(N,m).\n\nDate December 24, 2022\n\n"
          << "Version: 0.536\nDate: 21/01/2023\n"
             "Add function getValueFromMemAddr(addr), use :list to see the addresses.\n\nDate January 21, 2023\n\n"
          << "Version: 0.542\nDate: 24/02/2023\n"
             "Double click a command in the Trace pane to run it again.\n\nDate February 24, 2023\n\n";
    // Must stay the last write, so that the text ends at the prompt; entries for new versions go
    // into the chain above it.
    trace << "\n-------------------\n\n>> ";
}

}  // namespace vorlan
