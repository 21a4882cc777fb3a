#pragma once
// The table of the built-in functions: names, parameters, prototypes and help texts, the
// two sorted lists that `listfunctions` prints, and the two argument-list services the
// built-in calls share (parseArguments, expandEllipsis).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorlan {

class CalcEngine;

struct FunctionInfo {
    std::string name;
    // (parameter name, stored note); after a call through parseArguments the second text
    // holds that call's argument piece.
    std::vector<std::pair<std::string, std::string>> parameters;
    std::int32_t parameterCount = 0;
    // name + "(" + parameter names joined by "," + ")".
    std::string prototype;
    std::string helpString;
};

// One line of the installation table (interp/builtin_table.cpp).
struct BuiltinEntry {
    const char* name;
    std::vector<std::pair<const char*, const char*>> parameters;
    const char* help;
};

// The 85 installation entries in order; `det` comes twice and the second replaces the first.
const std::vector<BuiltinEntry>& builtinTable();

// The number of distinct built-ins.
inline constexpr std::size_t BUILTIN_COUNT = 84;

class FunctionRegistry {
public:
    // Installs every built-in, builds the prototypes and fills both sorted lists.
    FunctionRegistry();

    // (Re)inserts every entry of the installation table, notes restored and prototypes
    // emptied; buildPrototypes must follow.
    void installFunctions();
    void buildPrototypes();
    // Appends every name (or prototype) to `list` and sorts the whole list in byte order;
    // `list` is not emptied first.
    void fillSortedList(std::vector<std::string>& list, bool prototypes) const;
    void refreshSortedLists();
    void getSortedList(std::vector<std::string>& out, bool prototypes) const;

    bool contains(const std::string& name) const;
    // The record of that name, or null.
    const FunctionInfo* find(const std::string& name) const;
    std::size_t size() const { return m_functions.size(); }
    const std::vector<std::string>& sortedNames() const { return m_sortedNames; }
    const std::vector<std::string>& sortedPrototypes() const { return m_sortedPrototypes; }

    // helpString + "\n\nUsage:\n" + prototype + "\n", or the "is not found" hint.
    void helpText(const std::string& name, std::string& out) const;

    // Cuts `arguments` at its commas into exactly parameterCount pieces (missing ones
    // empty). False when items are left over (the pieces then hold the first ones) or the
    // name is not registered.
    bool parseArguments(const std::string& name, const std::string& arguments, std::vector<std::string>& pieces);

private:
    std::unordered_map<std::string, FunctionInfo> m_functions;
    std::vector<std::string> m_sortedNames;
    std::vector<std::string> m_sortedPrototypes;
};

// The most items an expanded list such as "1,2,...,n" may have, and the most characters
// its items may hold together; beyond them the list is refused.
inline constexpr std::size_t MAX_ELLIPSIS_ITEMS = 1'000'000;
inline constexpr std::size_t MAX_ELLIPSIS_CHARS = 10'000'000;
inline constexpr const char* ELLIPSIS_TOO_LONG_TEXT =
    "The list would have more than 1000000 items or 10000000 characters; it is too long to expand.";

// Cuts `text` at every `separator` into items, replaces the items that are expressions (by
// their value in the numerical mode, by "(" item ")" in the others) and expands one
// ellipsis item ("..." or "..") into a progression: "a,b,...,z" arithmetic with the step
// b-a up to z; "a,b,c,...,z" arithmetic when the steps agree, else geometric with z terms.
// A step of zero makes z a count. False for a malformed list; its messages go to the
// engine's trace, and the one that says why (ELLIPSIS_TOO_LONG_TEXT, a last item on the
// wrong side of the first, a negative count) also to `reason` when it is given; `reason`
// stays empty for a list of the wrong shape. Uses the engine's mode, trace and arithmetic.
bool expandEllipsis(CalcEngine& engine, const std::string& text, std::vector<std::string>& items,
                    char separator = ',', std::string* reason = nullptr);

}  // namespace vorlan
