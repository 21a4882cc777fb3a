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
    // Texts are UTF-8: the characters change places, the bytes of each keep their order. A
    // character is a byte other than a continuation byte (10xxxxxx) with the continuation
    // bytes after it, so every byte stays with the character it belongs to.
    std::reverse(text.begin(), text.end());
    const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && isContinuation(text[end]))
            ++end;
        if (end < text.size() && end > i)
            ++end;  // the lead byte, now behind its continuation bytes
        else if (end == i)
            end = i + 1;
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return text;
}

}  // namespace vorlan
