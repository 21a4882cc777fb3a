#pragma once
// Small text routines shared by the statement parser, the variable table, the matrix
// literal reader and several built-ins. They work on byte texts one character at a time:
// a letter is A-Z or a-z, a digit 0-9 (a byte of 128 or more is neither), and a blank is
// the space character alone.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlan {

// Removes the blanks at both ends (a text of blanks becomes empty).
void trimBlanks(std::string& text);
// Removes every blank.
void removeBlanks(std::string& text);

// Replaces every occurrence of `from` by `to`, left to right, resuming right after each
// inserted text (so "a" -> "aa" in "aaa" gives "aaaaaa"). An empty `from` changes nothing.
void replaceAll(std::string& text, const std::string& from, const std::string& to);
// The same with the searched text and the replacement taken as copies, so either may be
// a part of `text` itself.
void replaceAllCopy(std::string& text, std::string from, std::string to);

// The separator rewrite of matrix literals: each occurrence of `from` that has a character
// after it becomes `toAtMark` when the next character is ";" or the previous one is `mark`
// (a `mark` right before it goes too when the next is ";"), and `to` otherwise. An
// occurrence at the very end stays. The literal reader calls it with
// ("\r\n", ",", ',', ""): a line break becomes a comma, and disappears after a comma or
// before a ";".
void replaceSeparators(std::string& text, const std::string& from, const std::string& to, char mark,
                       const std::string& toAtMark);

// Not empty, a letter or "_" first, then letters, digits or "_".
bool isNameText(std::string_view text);
bool isVariableName(std::string_view text);

// The text contains "[".
bool containsBracket(std::string_view text);
// Every character is a digit (the empty text passes).
bool isDigitText(std::string_view text);
// An optional "-", then one digit or more ("0", "-12"; not "", "-" nor "+1").
bool isSignedDigitText(std::string_view text);
// One optional sign, then digits with exactly one "." among them ("1.5", "-.5", "3.", ".").
bool isDecimalText(std::string_view text);

// Removes the surrounding double quotes (or else single quotes) of a text that begins and
// ends with one: every leading and every trailing quote of that kind goes. False, and the
// text unchanged, when it is not quoted.
bool stripQuotes(std::string& text);

// Removes the blanks of `text` in place, then tells whether every character left is a
// digit or one of + - * / | % ^ @ ! ( ) . < > ~ (the empty text passes).
bool isPlainArithmetic(std::string& text);

// The call form "name(...)": at least 2 characters, a "(" after the first one, ")" last.
// Gives the position of that "(", with `name` set to the text before it when that is a
// name and emptied when it is not; npos when the text has no call form (`name` emptied,
// or untouched when the text is shorter than 2 characters).
std::size_t splitCallForm(const std::string& text, std::string& name);

// The name of a call "name(...)": false when the text is shorter than 2 characters (name
// untouched), has no "(" after its first character, does not end with ")", or the text
// before the "(" is no name (name then empty).
bool getCallName(const std::string& text, std::string& name);

// 64-bit FNV-1a of a name, each byte sign-extended before the exclusive or. The built-in
// dispatch switches on it, so it is usable in case labels.
constexpr std::uint64_t hashName(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
        hash *= 1099511628211ULL;
    }
    return hash;
}
constexpr std::uint64_t hashName(const char* name) { return hashName(std::string_view(name)); }

// Reads a digit text as a machine integer, wrapping modulo 2^64 (or 2^32, read as signed).
// The characters are not checked; the empty text gives 0.
std::uint64_t digitsToUInt64(std::string text);
std::int32_t digitsToInt(std::string text);

}  // namespace vorlan
