#pragma once
// Putting values in for the variables of a term (series, sums, recursive series, solve).
//
// A value is put in as a whole: a negative value or a fraction goes in parentheses, so
// that n^2 at n = -3 reads (-3)^2 and 1/x at 2|3 reads 1/(2/3); so does any value where a
// digit, a point, a letter or another value stands right against it, so that 2n at n = 3
// reads 2(3), the product, and not 23. The term is cut once at the names, and the values
// fill the gaps, so that a value is never scanned again for a name (an index letter "n"
// inside a value "Inf" stays as it is).
#include <cstddef>
#include <string>
#include <vector>

namespace vorlan {

// The text that stands for `value` in a term: unchanged when it is a number without sign
// (digits with at most one "."); otherwise in parentheses, with a fraction bar "|" written
// as the division "/" that the tokenisers read.
std::string substitutionText(const std::string& value);

// The places at which `name` stands in `text` as a whole name, left to right: not inside a
// longer name ("n" is not found in "fibonacci" nor in "n2"), but against a number written
// before it ("2n") and against the letters of the remainder operator ("nmod3", "3modn"),
// which stand between names. A name that is not a word (letters, digits and "_", a letter
// or "_" first) is found as a text wherever it occurs.
std::vector<std::size_t> wholeNamePlaces(const std::string& text, const std::string& name);

// True when `term` names something besides `names`, which the walk fills: a variable
// without a value, or a text the engine reads as one ("x" in polynomial mode, "Inf"). The
// letters "mod" are the remainder operator, no name.
bool namesOtherThan(const std::string& term, const std::vector<std::string>& names);

// A term cut at the occurrences of its names. The names are found as whole names (see
// wholeNamePlaces), left to right; the first name is cut out first and each later one only
// in the text that the earlier ones left.
class SubstitutionTemplate {
public:
    SubstitutionTemplate(const std::string& term, const std::vector<std::string>& names);

    // The term with the k-th name replaced by values[k] at each of its places; a value
    // that is not in parentheses already gets them where something stands against it.
    // The text to evaluate (`forEvaluation`) writes the lower end of a falling product
    // behind a value in brackets in brackets too, "(-3)!(2)" for n!2; the text shown to the
    // user keeps it as written, "(-3)!2".
    std::string fill(const std::vector<std::string>& values, bool forEvaluation = true) const;
    // The same for a term of one name.
    std::string fill(const std::string& value, bool forEvaluation = true) const;

    // True when the term holds the k-th name at least once.
    bool uses(std::size_t name) const;
    // The number of places at which a value is put in.
    std::size_t slots() const;

private:
    struct Piece {
        std::string text;       // literal text, when slot is NO_SLOT
        std::size_t slot;       // the index of the name that stands here
        bool against = false;   // a slot with an operand right before or after it
    };
    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);
    static void append(std::string& text, const Piece& piece, const std::string& value);
    static void appendLiteral(std::string& text, const std::string& literal, bool forEvaluation);
    std::vector<Piece> m_pieces;
};

}  // namespace vorlan
