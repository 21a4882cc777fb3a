#include "engine/calc_engine.h"

#include <algorithm>
#include <cctype>

namespace vorlan {

void replaceSubstring(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return;
    std::size_t pos = 0;
    while ((pos = text.find(find, pos)) != std::string::npos) {
        text.replace(pos, find.size(), replacement);
        pos += replacement.size();
    }
}

std::string intToString(std::int32_t value) { return std::to_string(value); }

void CalcEngine::replaceInExpression(const std::string& from, const std::string& to)
{
    replaceSubstring(expression, from, to);
}

bool CalcEngine::isIdentifier(const std::string& text) const
{
    if (text.empty())
        return false;
    const auto first = static_cast<unsigned char>(text[0]);
    if (!std::isalpha(first) && first != '_')
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u == '_';
    });
}

bool CalcEngine::hasPlusOrMinus(const std::string& text) const
{
    return text.find_first_of("+-") != std::string::npos;
}

std::string& CalcEngine::reverse(std::string& text) const
{
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace vorlan
