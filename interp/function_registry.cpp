#include "interp/function_registry.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "arith/number_text.h"
#include "engine/calc_engine.h"
#include "engine/input_check.h"

namespace vorlan {

FunctionRegistry::FunctionRegistry()
{
    installFunctions();
    buildPrototypes();
    m_sortedNames.clear();
    m_sortedPrototypes.clear();
    fillSortedList(m_sortedNames, false);
    fillSortedList(m_sortedPrototypes, true);
}

void FunctionRegistry::installFunctions()
{
    for (const BuiltinEntry& entry : builtinTable()) {
        FunctionInfo info;
        info.name = entry.name;
        for (const auto& [parameter, note] : entry.parameters)
            info.parameters.emplace_back(parameter, note);
        info.parameterCount = static_cast<std::int32_t>(info.parameters.size());
        info.helpString = entry.help;
        m_functions.insert_or_assign(info.name, std::move(info));
    }
}

void FunctionRegistry::buildPrototypes()
{
    for (auto& [name, info] : m_functions) {
        std::string prototype = name + "(";
        for (std::size_t i = 0; i < info.parameters.size(); ++i) {
            if (i > 0)
                prototype += ',';
            prototype += info.parameters[i].first;
        }
        info.prototype = prototype + ")";
    }
}

void FunctionRegistry::fillSortedList(std::vector<std::string>& list, bool prototypes) const
{
    for (const auto& [name, info] : m_functions)
        list.push_back(prototypes ? info.prototype : name);
    // std::string compares its characters as unsigned bytes: capitals before small letters.
    std::sort(list.begin(), list.end());
}

void FunctionRegistry::refreshSortedLists()
{
    m_sortedNames.clear();
    m_sortedPrototypes.clear();
    fillSortedList(m_sortedNames, false);
    fillSortedList(m_sortedPrototypes, true);
}

void FunctionRegistry::getSortedList(std::vector<std::string>& out, bool prototypes) const
{
    out = prototypes ? m_sortedPrototypes : m_sortedNames;
}

bool FunctionRegistry::contains(const std::string& name) const { return m_functions.count(name) != 0; }

const FunctionInfo* FunctionRegistry::find(const std::string& name) const
{
    const auto it = m_functions.find(name);
    return it == m_functions.end() ? nullptr : &it->second;
}

void FunctionRegistry::helpText(const std::string& name, std::string& out) const
{
    const FunctionInfo* info = find(name);
    if (info == nullptr) {
        out = "hint> Function `" + name + "` is not found.";
        return;
    }
    out = info->helpString + "\n\nUsage:\n" + info->prototype + "\n";
}

bool FunctionRegistry::parseArguments(const std::string& name, const std::string& arguments,
                                      std::vector<std::string>& pieces)
{
    pieces.clear();
    const auto it = m_functions.find(name);
    if (it == m_functions.end())
        return false;
    FunctionInfo& info = it->second;
    const std::int32_t n = info.parameterCount;
    if (n < 1)
        return false;
    std::string rest = arguments + ",";
    bool complete = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t comma = rest.find(',');
        std::string piece = comma == std::string::npos ? rest : rest.substr(0, comma);
        info.parameters[static_cast<std::size_t>(i)].second = piece;
        pieces.push_back(std::move(piece));
        if (i + 1 < n) {
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        } else {
            complete = rest.empty() || comma + 1 == rest.size();
        }
    }
    return complete;
}

// ---- Expanding a comma list ------------------------------------------------------------

namespace {

// The exact value of a number text (sign, digits, at most one point), for sizing a
// progression before it is written out.
std::optional<mpq_class> exactValue(const std::string& text)
{
    std::string_view rest(text);
    bool negative = false;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    const std::size_t point = rest.find('.');
    std::string digits(rest.substr(0, point));
    std::size_t decimals = 0;
    if (point != std::string_view::npos) {
        digits += rest.substr(point + 1);
        decimals = rest.size() - point - 1;
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::count(rest.begin(), rest.end(), '.') > 1)
        return std::nullopt;
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, decimals);
    mpq_class value(mpz_class(digits, 10), denominator);
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

// True when the count of a progression (or a count item) is known to exceed the limit.
bool beyondItemLimit(const std::optional<mpq_class>& count)
{
    return count && *count > static_cast<unsigned long>(MAX_ELLIPSIS_ITEMS);
}

// Appends an item unless the list has reached its limits.
class ItemCollector {
public:
    explicit ItemCollector(std::vector<std::string>& items) : m_items(items) {}
    bool add(const std::string& item)
    {
        m_chars += item.size();
        if (m_items.size() >= MAX_ELLIPSIS_ITEMS || m_chars > MAX_ELLIPSIS_CHARS)
            return false;
        m_items.push_back(item);
        return true;
    }

private:
    std::vector<std::string>& m_items;
    std::size_t m_chars = 0;
};

// Writes `message` to the engine's trace and hands it to the caller that asked for it.
bool refuseList(CalcEngine& engine, const std::string& message, std::string* reason)
{
    engine.trace << message << std::endl;
    if (reason)
        *reason = message;
    return false;
}

bool refuseLongList(CalcEngine& engine, std::string* reason)
{
    return refuseList(engine, ELLIPSIS_TOO_LONG_TEXT, reason);
}

// The value of an integer text written as the text arithmetic writes its sums ("0", or
// an optional "-" and digits without a leading zero) when it is far enough inside a
// machine word that a progression's running value cannot overflow.
std::optional<std::int64_t> plainInteger(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t digits = text.size() - start;
    if (digits == 0 || digits > 17 || (text[start] == '0' && (digits > 1 || negative)))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

// The progression of step 4a for whole numbers inside a machine word: the same items as
// the text arithmetic gives, a million of them in milliseconds. False when the list
// passes its limits.
bool machineProgression(std::int64_t f, std::int64_t s, std::int64_t z, ItemCollector& collect)
{
    char buffer[24];
    auto text = [&buffer](std::int64_t v) {
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, end);
    };
    while (s > 0 ? f < z : z < f) {
        if (!collect.add(text(f)))
            return false;
        f += s;
    }
    return f != z || collect.add(text(z));
}

// The arithmetic progression from `first` with the step `step` up to `last` (step 4a).
bool arithmeticProgression(CalcEngine& engine, const std::string& first, const std::string& step,
                           std::string last, std::vector<std::string>& out, std::string* reason)
{
    ItemCollector collect(out);
    const std::optional<mpq_class> a = exactValue(first);
    const std::optional<mpq_class> s = exactValue(step);
    const std::optional<mpq_class> z = exactValue(last);
    const bool rising = engine.isLess("0", step);
    const bool falling = engine.isLess(step, "0");
    std::string f = first;
    if (rising || falling) {
        const bool inOrder = rising ? engine.isLess(f, last) : engine.isLess(last, f);
        if (!inOrder) {
            if (f == last) {
                out.push_back(last);
                return true;
            }
            return refuseList(engine,
                              "The last item " + last + (rising ? " is less than" : " is greater than") +
                                  " the first item " + f + ".",
                              reason);
        }
        if (a && s && z && sgn(*s) != 0) {
            mpq_class count = (*z - *a) / *s;
            if (beyondItemLimit(count))
                return refuseLongList(engine, reason);
        }
        const std::optional<std::int64_t> f0 = plainInteger(first);
        const std::optional<std::int64_t> s0 = plainInteger(step);
        const std::optional<std::int64_t> z0 = plainInteger(last);
        if (f0 && s0 && z0)
            return machineProgression(*f0, *s0, *z0, collect) || refuseLongList(engine, reason);
        // The items below the last are counted exactly once where the bounds are numbers:
        // comparing each with a long last item (0.99999^100000+19 has 500,000 decimals)
        // would cost its length at every item.
        std::optional<mpz_class> below;
        if (a && s && z && sgn(*s) != 0) {
            const mpq_class steps = (*z - *a) / *s;
            below.emplace();
            mpz_cdiv_q(below->get_mpz_t(), steps.get_num_mpz_t(), steps.get_den_mpz_t());
        }
        for (mpz_class k = 0; below ? k < *below : (rising ? engine.isLess(f, last) : engine.isLess(last, f)); ++k) {
            if (!collect.add(f))
                return refuseLongList(engine, reason);
            const std::string next = engine.plus(f, step);
            f = next;
        }
        if (f == last && !collect.add(last))
            return refuseLongList(engine, reason);
        return true;
    }
    // A step of zero: the last item counts the copies of the first.
    if (beyondItemLimit(z))
        return refuseLongList(engine, reason);
    if (const std::optional<std::int64_t> copies = plainInteger(last)) {
        for (std::int64_t k = 0; k < *copies; ++k)
            if (!collect.add(first))
                return refuseLongList(engine, reason);
        return true;
    }
    while (engine.isLess("0", last)) {
        if (!collect.add(first))
            return refuseLongList(engine, reason);
        const std::string next = engine.subtractNaturals(last, "1");
        if (next == last)
            break;  // a count that the natural subtraction cannot lower
        last = next;
    }
    return true;
}

// The geometric progression of `count` terms from `first` with the ratio `ratio` (step 4b).
bool geometricProgression(CalcEngine& engine, const std::string& first, const std::string& ratio, std::string count,
                          std::vector<std::string>& out, std::string* reason)
{
    const std::optional<mpq_class> terms = exactValue(count);
    if (beyondItemLimit(terms))
        return refuseLongList(engine, reason);
    // Term k has about k*log10|r| digits more than the first, so the list holds about
    // log10|r|*z^2/2 characters: refuse at once what would only be refused after long work.
    const std::optional<mpq_class> r = exactValue(ratio);
    if (terms && r && sgn(*r) != 0) {
        const double digitsPerTerm = std::fabs(std::log10(std::fabs(r->get_d())));
        const double n = terms->get_d();
        if (std::isfinite(digitsPerTerm) && digitsPerTerm * n * n / 2 > static_cast<double>(MAX_ELLIPSIS_CHARS))
            return refuseLongList(engine, reason);
    }
    ItemCollector collect(out);
    std::string f = first;
    while (engine.isLess("0", count)) {
        if (!collect.add(f))
            return refuseLongList(engine, reason);
        const std::string next = engine.multiplyNumbers(f, ratio);
        f = next;
        const std::string lower = engine.subtractNaturals(count, "1");
        if (lower == count)
            break;
        count = lower;
    }
    return true;
}

}  // namespace

bool expandEllipsis(CalcEngine& engine, const std::string& text, std::vector<std::string>& items, char separator,
                    std::string* reason)
{
    items.clear();
    if (reason)
        reason->clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find(separator, start);
        items.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }

    std::size_t ellipsis = std::string::npos;
    for (std::size_t k = 0; k < items.size(); ++k) {
        std::string& item = items[k];
        if (isNumber(item))
            continue;
        // A comma inside brackets cuts a bracket in two ("(5" and "1)" of "(5,1)"): such an
        // item is no expression, whatever the mode would make of its halves.
        if (!checkBrackets(item))
            return false;
        if (engine.checkOperatorSequence(item)) {
            if (engine.getMode() == 0) {
                std::string value;
                engine.evaluate(item, value, 0);
                item = value;
            } else {
                item = "(" + item + ")";
            }
        } else if (item == "..." || item == "..") {
            ellipsis = k;
        } else {
            return false;
        }
    }
    if (ellipsis == std::string::npos)
        return true;

    const std::size_t m = items.size();
    std::vector<std::string> given = items;
    // In fraction and polynomial mode an expression item stands in brackets, which the
    // progression's arithmetic cannot read: a bound of the progression takes its exact
    // value instead when that is a number ("0-3" is -3, "10^40" its digits), and a list
    // whose bounds are no numbers does not expand (it would run on to the item limit).
    if (engine.getMode() != 0 && ((ellipsis == 2 && m == 4) || (ellipsis == 3 && m == 5))) {
        for (std::size_t k = 0; k < m; ++k) {
            std::string& bound = given[k];
            if (k == ellipsis || isNumber(bound))
                continue;
            std::string value;
            engine.evaluate(bound.substr(1, bound.size() - 2), value, 1);
            if (value.size() > 2 && value.compare(value.size() - 2, 2, "|1") == 0)
                value.resize(value.size() - 2);
            if (!isNumber(value) || value.empty())
                return false;
            bound = value;
        }
    }
    const std::string& a = given[0];
    const std::string& z = given[m - 1];
    std::vector<std::string> expanded;
    bool ok = false;
    if (ellipsis == 2 && m == 4) {
        const std::string step = engine.minus(given[1], a);
        if (step == "0" && !z.empty() && z[0] == '-') {
            engine.trace << "Error> The last number " << z << " should be positive." << std::endl;
            if (reason)
                *reason = "The last number " + z + " should be positive.";
            return false;
        }
        ok = arithmeticProgression(engine, a, step, z, expanded, reason);
    } else if (ellipsis == 3 && m == 5) {
        const std::string step1 = engine.minus(given[1], a);
        const std::string step2 = engine.minus(given[2], given[1]);
        if (step1 == step2) {
            if (step1 == "0" && !z.empty() && z[0] == '-')
                return false;
            ok = arithmeticProgression(engine, a, step1, z, expanded, reason);
        } else {
            if (a == "0" || given[1] == "0")
                return false;
            const std::string ratio1 = engine.divideNumbers(given[1], a);
            const std::string ratio2 = engine.divideNumbers(given[2], given[1]);
            if (ratio1 != ratio2)
                return false;
            ok = geometricProgression(engine, a, ratio1, z, expanded, reason);
        }
    }
    if (!ok)
        return false;
    items = std::move(expanded);
    return true;
}

}  // namespace vorlan
