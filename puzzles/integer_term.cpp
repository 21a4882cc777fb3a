/*
 * Turns a term into a list of postfix steps once, then replays that list for each value of the
 * name. The constructor splits the text into tokens and hands them to the parser, which writes
 * steps and literals straight into the object as it recognises them. `compute` runs the steps over
 * a stack of GMP integers that is kept between calls, and the result stays in its bottom slot.
 * `text` reads that slot, so it has a meaning only after a `compute` that answered true.
 */
#include "puzzles/integer_term.h"

#include <cctype>

#include "interp/text_helpers.h"

namespace vorlan {

namespace {

bool isNameStart(char c) { return c == '_' || std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isWordChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Token {
    char kind;  // '0' a whole number, 'x' the name, else the operator or bracket itself
    std::string digits;
};

// The tokens of the term; false for a character or a word the integer road does not take.
bool tokenize(const std::string& term, const std::string& x, std::vector<Token>& tokens)
{
    if (!isVariableName(x))
        return false;
    for (std::size_t at = 0; at < term.size();) {
        const char c = term[at];
        std::size_t end = at + 1;
        if (isDigit(c)) {
            while (end < term.size() && isDigit(term[end]))
                ++end;
            // "0" passes but "05" does not, and "2.5" is refused at its point, once the run "2"
            // has been read.
            if ((c == '0' && end - at > 1) || (end < term.size() && term[end] == '.'))
                return false;
            tokens.push_back({'0', term.substr(at, end - at)});
        } else if (isNameStart(c)) {
            while (end < term.size() && isWordChar(term[end]))
                ++end;
            // The whole run of word characters is compared, so with the name n the word "nn" is
            // refused rather than read as a product.
            if (term.compare(at, end - at, x) != 0 || end - at != x.size())
                return false;
            tokens.push_back({'x', {}});
        } else if (std::string("+-*^()").find(c) != std::string::npos) {
            tokens.push_back({c, {}});
        } else {
            return false;
        }
        at = end;
    }
    return true;
}

}  // namespace

// Recursive descent with the engine's precedence: sums of products of powers; a "-" that
// opens the term or a bracket subtracts from 0; a bracket right after an operand, and the
// name right after a number, multiply.
class IntegerTerm::Parser {
public:
    Parser(IntegerTerm& term, std::vector<Token> tokens) : m_term(term), m_tokens(std::move(tokens)) {}

    // The sum must also use up every token: "2)" parses as the sum 2, but the bracket left over
    // makes the term refused.
    bool parse() { return sum() && m_at == m_tokens.size(); }

private:
    char peek() const { return m_at < m_tokens.size() ? m_tokens[m_at].kind : '\0'; }
    void emit(Op op, std::size_t operand = 0)
    {
        // Operands are emitted before their operator, so the steps come out in postfix order:
        // "2n+1" becomes LITERAL, NAME, MULTIPLY, LITERAL, ADD, with two operations counted.
        m_term.m_steps.push_back({op, operand});
        if (op != Op::LITERAL && op != Op::NAME)
            ++m_term.m_operations;
    }
    void literal(const std::string& digits)
    {
        m_term.m_literals.emplace_back(digits);
        emit(Op::LITERAL, m_term.m_literals.size() - 1);
    }

    bool sum()
    {
        if (peek() == '-') {
            // The 0 is emitted first so that it lies below the product as the left operand. The
            // product takes its powers with it, so "-n^2" at 3 is 0-9 = -9.
            literal("0");
            ++m_at;
            if (!product())
                return false;
            emit(Op::SUBTRACT);
        } else if (!product()) {
            return false;
        }
        while (peek() == '+' || peek() == '-') {
            const Op op = peek() == '+' ? Op::ADD : Op::SUBTRACT;
            ++m_at;
            if (!product())
                return false;
            emit(op);
        }
        return true;
    }

    bool product()
    {
        if (!power())
            return false;
        for (;;) {
            // Looking back one token is valid here because `power` has consumed at least one. A
            // "(" or a name is left unconsumed for the next `power` call, while in "n2" the loop
            // ends at the 2 and `parse` then refuses the term.
            if (peek() == '*') {
                ++m_at;
            } else if (peek() != '(' && (peek() != 'x' || m_tokens[m_at - 1].kind != '0')) {
                return true;  // a value put in right after ")" would stand against it unbracketed
            }
            if (!power())
                return false;
            emit(Op::MULTIPLY);
        }
    }

    bool power()
    {
        if (!primary())
            return false;
        if (peek() != '^')
            return true;
        ++m_at;
        // At most four digits reach `std::stoul`, so the conversion cannot overflow before the
        // range check below.
        if (peek() != '0' || m_tokens[m_at].digits.size() > 4)
            return false;
        const unsigned long exponent = std::stoul(m_tokens[m_at].digits);
        ++m_at;
        if (exponent < 1 || exponent > MAX_EXPONENT || peek() == '^')
            return false;
        emit(Op::POWER, exponent);
        return true;
    }

    bool primary()
    {
        const char kind = peek();
        if (kind == '0') {
            literal(m_tokens[m_at++].digits);
            return true;
        }
        if (kind == 'x') {
            ++m_at;
            emit(Op::NAME);
            return true;
        }
        if (kind != '(')
            return false;
        ++m_at;
        if (!sum() || peek() != ')')
            return false;
        ++m_at;
        return true;
    }

    IntegerTerm& m_term;
    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
};

IntegerTerm::IntegerTerm(const std::string& term, const std::string& x)
{
    std::vector<Token> tokens;
    if (!tokenize(term, x, tokens) || tokens.empty())
        return;
    Parser parser(*this, std::move(tokens));
    m_compiled = parser.parse();
    if (!m_compiled) {
        m_steps.clear();
        m_literals.clear();
        return;
    }
    // A step pushes at most one value, so the stack never needs more slots than there are steps,
    // and `run` can index it without growing it.
    m_stack.resize(m_steps.size());
}

bool IntegerTerm::run(const GmpInteger& x)
{
    std::size_t top = 0;  // the number of values on the stack
    for (const Step& step : m_steps) {
        if (step.op == Op::LITERAL || step.op == Op::NAME) {
            Slot& slot = m_stack[top++];
            mpz_set(slot.number.get(), step.op == Op::NAME ? x.get() : m_literals[step.operand].get());
            slot.negativeZero = false;
            continue;
        }
        if (step.op == Op::POWER) {
            Slot& base = m_stack[top - 1];
            // The exponent is at least 1, so a zero base stays zero and only its sign needs
            // deciding: -0 cubed is -0, -0 squared is 0.
            if (mpz_sgn(base.number.get()) == 0) {
                base.negativeZero = base.negativeZero && step.operand % 2 == 1;
                continue;
            }
            // The size is checked before the power is computed: a base of 101 digits to the power
            // 1000 counts as 101000 and is refused. The stack is then left half-way through the
            // term.
            if (mpz_sizeinbase(base.number.get(), 10) * step.operand > MAX_POWER_DIGITS)
                return false;
            mpz_pow_ui(base.number.get(), base.number.get(), step.operand);
            continue;
        }
        Slot& left = m_stack[top - 2];
        const Slot& right = m_stack[top - 1];
        --top;
        mpz_ptr a = left.number.get();
        mpz_srcptr b = right.number.get();
        // A zero keeps a sign as a floating-point zero does: -0 + -0 and -0 - 0 are -0, and
        // a product is -0 when one factor is negative or -0 and the other is not.
        const bool zeros = mpz_sgn(a) == 0 && mpz_sgn(b) == 0;
        // Both signs are taken before the switch because the operation overwrites the left
        // operand. For -3 times 0 they differ and the product is zero, so it is marked -0.
        const bool negativeLeft = mpz_sgn(a) < 0 || left.negativeZero;
        const bool negativeRight = mpz_sgn(b) < 0 || right.negativeZero;
        switch (step.op) {
        case Op::ADD:
            left.negativeZero = zeros && left.negativeZero && right.negativeZero;
            mpz_add(a, a, b);
            break;
        case Op::SUBTRACT:
            left.negativeZero = zeros && left.negativeZero && !right.negativeZero;
            mpz_sub(a, a, b);
            break;
        default:
            mpz_mul(a, a, b);
            left.negativeZero = mpz_sgn(a) == 0 && negativeLeft != negativeRight;
            break;
        }
    }
    return true;
}

bool IntegerTerm::compute(const GmpInteger& x) { return m_compiled && run(x); }

std::string IntegerTerm::text() const
{
    return m_stack[0].negativeZero ? std::string("-0") : m_stack[0].number.text();
}

bool IntegerTerm::value(const GmpInteger& x, std::string& text)
{
    if (!compute(x))
        return false;
    text = this->text();
    return true;
}

}  // namespace vorlan
