/*
 * Tests the form of byte texts and rewrites them in place. The rewriting routines change the
 * caller's string, while the name and digit tests take a view and leave it alone;
 * isPlainArithmetic does both. isNameText decides what a name is, and splitCallForm builds on it
 * to find calls, for getCallName among others. Nothing is kept between calls.
 */
#include "interp/text_helpers.h"

#include <algorithm>

namespace vorlan {

namespace {

// Classification in the "C" locale, independent of the process's locale: bytes of 128 or
// more are neither letters nor digits.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void trimBlanks(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

void removeBlanks(std::string& text) { text.erase(std::remove(text.begin(), text.end(), ' '), text.end()); }

// Both replacements build the new text in one pass, so a long text with many occurrences
// costs linear time; the result is the same as replacing in place and resuming the search
// right after each inserted text.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty text is found at each position without moving on, so the loop would not end.
    if (from.empty())
        return;
    std::size_t pos = text.find(from);
    if (pos == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (pos != std::string::npos) {
        out.append(text, done, pos - done);
        out += to;
        done = pos + from.size();
        pos = text.find(from, done);
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

void replaceAllCopy(std::string& text, std::string from, std::string to) { replaceAll(text, from, to); }

void replaceSeparators(std::string& text, const std::string& from, const std::string& to, char mark,
                       const std::string& toAtMark)
{
    if (from.empty())
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    std::size_t pos = text.find(from);
    while (pos != std::string::npos && pos + from.size() < text.size()) {
        out.append(text, done, pos - done);
        // In a run of line breaks each sees the result of the one before: "1\r\n\r\n2" first gives
        // "1,", then the second break follows that comma and vanishes, leaving "1,2".
        const char next = text[pos + from.size()];
        // The character before the occurrence in the text as rewritten so far; an
        // occurrence at the start has none and counts as not following the mark.
        const bool afterMark = !out.empty() && out.back() == mark;
        // With the literal reader's arguments, "1,\r\n;2" has copied "1," when it gets here; the
        // comma goes and nothing is added, so the result is "1;2".
        if (next == ';' && afterMark) {
            out.pop_back();
            out += toAtMark;
        } else if (next == ';' || afterMark) {
            out += toAtMark;
        } else {
            out += to;
        }
        done = pos + from.size();
        pos = text.find(from, done);
    }
    // An occurrence at the very end stays, as does everything after the last one.
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

bool isNameText(std::string_view text)
{
    if (text.empty() || !(isLetter(text[0]) || text[0] == '_'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

bool isVariableName(std::string_view text) { return isNameText(text); }

bool containsBracket(std::string_view text) { return text.find('[') != std::string_view::npos; }

bool isDigitText(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

bool isSignedDigitText(std::string_view text)
{
    if (!text.empty() && text[0] == '-')
        text.remove_prefix(1);
    // isDigitText accepts an empty text, so a lone "-" has to be refused here.
    return !text.empty() && isDigitText(text);
}

bool isDecimalText(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return false;
    // A second "." falls into the right part and fails the digit test; either part may be empty.
    return isDigitText(text.substr(0, point)) && isDigitText(text.substr(point + 1));
}

bool stripQuotes(std::string& text)
{
    for (const char quote : {'"', '\''}) {
        // A single quote character on its own is both front and back, so it is cleared as well.
        // Double quotes are tried first and the return ends the search, so "'a'" in double quotes
        // keeps its single ones.
        if (!text.empty() && text.front() == quote && text.back() == quote) {
            const std::size_t first = text.find_first_not_of(quote);
            if (first == std::string::npos) {
                text.clear();
            } else {
                const std::size_t last = text.find_last_not_of(quote);
                text = text.substr(first, last - first + 1);
            }
            return true;
        }
    }
    return false;
}

bool isPlainArithmetic(std::string& text)
{
    // The blanks are gone from the caller's text even when the answer is false.
    removeBlanks(text);
    static constexpr std::string_view OPERATORS = "+-*/|%^@!().<>~";
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isDigit(c) || OPERATORS.find(c) != std::string_view::npos; });
}

std::size_t splitCallForm(const std::string& text, std::string& name)
{
    if (text.size() < 2)
        return std::string::npos;
    // `name` is emptied before `text` is searched, so the two must not be the same string.
    name.clear();
    // Starting at 1 leaves room for a name: "(a)" has no call form, while "(a)(b)" gives 3 with an
    // empty name, so callers must check the name as well.
    const std::size_t open = text.find('(', 1);
    if (open == std::string::npos || text.back() != ')')
        return std::string::npos;
    const std::string_view candidate(text.data(), open);
    if (isNameText(candidate))
        name.assign(candidate);
    return open;
}

bool getCallName(const std::string& text, std::string& name)
{
    return splitCallForm(text, name) != std::string::npos && !name.empty();
}

std::uint64_t digitsToUInt64(std::string text)
{
    std::uint64_t value = 0;
    for (const char c : text)
        value = value * 10 + static_cast<std::uint64_t>(static_cast<std::int64_t>(c - '0'));
    return value;
}

std::int32_t digitsToInt(std::string text)
{
    // The sum is unsigned because it may wrap, which is undefined for signed integers:
    // "4294967295" reaches 2^32 - 1 and comes back as -1.
    std::uint32_t value = 0;
    for (const char c : text)
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<std::int32_t>(value);
}

}  // namespace vorlan
