#include "puzzles/substitute.h"

#include <algorithm>
#include <cctype>

#include "interp/text_helpers.h"

namespace vorlan {

namespace {

bool isUnsignedNumber(const std::string& text)
{
    if (text.empty())
        return false;
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool isOperandChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '_' || std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool isNameChar(char c) { return c == '_' || std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool isWordChar(char c) { return isNameChar(c) || (c >= '0' && c <= '9'); }

// The letters of "mod" beside a value are the remainder operator, not a name against it,
// unless a letter on their far side makes them part of a name ("n mod 3" is "nmod3").
bool modBefore(const std::string& literal)
{
    const std::size_t size = literal.size();
    return size >= 3 && literal.compare(size - 3, 3, "mod") == 0 && (size == 3 || !isNameChar(literal[size - 4]));
}

bool modAfter(const std::string& literal)
{
    return literal.compare(0, 3, "mod") == 0 && (literal.size() == 3 || !isNameChar(literal[3]));
}

}  // namespace

std::string substitutionText(const std::string& value)
{
    if (isUnsignedNumber(value))
        return value;
    std::string inner = value;
    const std::size_t bar = inner.find('|');
    if (bar != std::string::npos)
        inner[bar] = '/';
    return "(" + inner + ")";
}

std::vector<std::size_t> wholeNamePlaces(const std::string& text, const std::string& name)
{
    std::vector<std::size_t> places;
    if (name.empty())
        return places;
    if (!isVariableName(name)) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size()))
            places.push_back(at);
        return places;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isNameChar(text[at])) {
            ++at;  // an operator, or a digit of a number: no name starts there
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
        // The word from `at` to `end`, in the parts that the letters "mod" leave.
        for (std::size_t part = at;;) {
            const std::size_t mod = text.find("mod", part);
            const std::size_t partEnd = mod == std::string::npos || mod >= end ? end : mod;
            if (partEnd - part == name.size() && text.compare(part, name.size(), name) == 0)
                places.push_back(part);
            if (partEnd == end)
                break;
            part = partEnd + 3;
        }
        at = end;
    }
    return places;
}

bool namesOtherThan(const std::string& term, const std::vector<std::string>& names)
{
    const std::string rest = SubstitutionTemplate(term, names).fill("1");
    for (std::size_t at = 0; at < rest.size(); ++at) {
        if (rest.compare(at, 3, "mod") == 0)
            at += 2;
        else if (isNameChar(rest[at]))
            return true;
    }
    return false;
}

SubstitutionTemplate::SubstitutionTemplate(const std::string& term, const std::vector<std::string>& names)
{
    m_pieces.push_back({term, NO_SLOT});
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        const std::string& name = names[slot];
        if (name.empty())
            continue;
        std::vector<Piece> cut;
        for (Piece& piece : m_pieces) {
            if (piece.slot != NO_SLOT) {
                cut.push_back(std::move(piece));
                continue;
            }
            std::size_t start = 0;
            for (const std::size_t found : wholeNamePlaces(piece.text, name)) {
                if (found > start)
                    cut.push_back({piece.text.substr(start, found - start), NO_SLOT});
                cut.push_back({std::string(), slot});
                start = found + name.size();
            }
            if (start < piece.text.size())
                cut.push_back({piece.text.substr(start), NO_SLOT});
        }
        m_pieces = std::move(cut);
    }
    // A neighbouring slot is a value, an operand like a digit.
    for (std::size_t k = 0; k < m_pieces.size(); ++k) {
        Piece& piece = m_pieces[k];
        if (piece.slot == NO_SLOT)
            continue;
        if (k > 0) {
            const Piece& before = m_pieces[k - 1];
            piece.against = before.slot != NO_SLOT
                            || (!before.text.empty() && isOperandChar(before.text.back()) && !modBefore(before.text));
        }
        if (k + 1 < m_pieces.size() && !piece.against) {
            const Piece& after = m_pieces[k + 1];
            piece.against = after.slot != NO_SLOT
                            || (!after.text.empty() && isOperandChar(after.text.front()) && !modAfter(after.text));
        }
    }
}

void SubstitutionTemplate::append(std::string& text, const Piece& piece, const std::string& value)
{
    if (piece.against && !value.empty() && value.front() != '(')
        text.append("(").append(value).append(")");
    else
        text += value;
}

void SubstitutionTemplate::appendLiteral(std::string& text, const std::string& literal, bool forEvaluation)
{
    // The digits of "!n" right after a value are the lower end of its falling product. The
    // input normalisation reads "!n" after a bracket as the sum 1!+2!+...+n! against it, so
    // behind a value in brackets the text to evaluate has them in brackets too: (-3)!(2),
    // as 5!2 reads. What the user is shown keeps them as written.
    std::size_t digits = 1;
    while (digits < literal.size() && literal[digits] >= '0' && literal[digits] <= '9')
        ++digits;
    if (!forEvaluation || digits == 1 || literal[0] != '!' || text.empty() || text.back() != ')') {
        text += literal;
        return;
    }
    text.append("!(").append(literal, 1, digits - 1).append(")").append(literal, digits, std::string::npos);
}

std::string SubstitutionTemplate::fill(const std::vector<std::string>& values, bool forEvaluation) const
{
    std::string text;
    for (const Piece& piece : m_pieces) {
        if (piece.slot == NO_SLOT)
            appendLiteral(text, piece.text, forEvaluation);
        else
            append(text, piece, piece.slot < values.size() ? values[piece.slot] : std::string());
    }
    return text;
}

std::string SubstitutionTemplate::fill(const std::string& value, bool forEvaluation) const
{
    std::string text;
    for (const Piece& piece : m_pieces) {
        if (piece.slot == NO_SLOT)
            appendLiteral(text, piece.text, forEvaluation);
        else
            append(text, piece, value);
    }
    return text;
}

bool SubstitutionTemplate::uses(std::size_t name) const
{
    for (const Piece& piece : m_pieces)
        if (piece.slot == name)
            return true;
    return false;
}

std::size_t SubstitutionTemplate::slots() const
{
    return static_cast<std::size_t>(
        std::count_if(m_pieces.begin(), m_pieces.end(), [](const Piece& piece) { return piece.slot != NO_SLOT; }));
}

}  // namespace vorlan
