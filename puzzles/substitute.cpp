#include "puzzles/substitute.h"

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
            std::size_t found = 0;
            while ((found = piece.text.find(name, start)) != std::string::npos) {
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
}

std::string SubstitutionTemplate::fill(const std::vector<std::string>& values) const
{
    std::string text;
    for (const Piece& piece : m_pieces)
        text += piece.slot == NO_SLOT ? piece.text : (piece.slot < values.size() ? values[piece.slot] : std::string());
    return text;
}

std::string SubstitutionTemplate::fill(const std::string& value) const
{
    std::string text;
    for (const Piece& piece : m_pieces)
        text += piece.slot == NO_SLOT ? piece.text : value;
    return text;
}

bool SubstitutionTemplate::uses(std::size_t name) const
{
    for (const Piece& piece : m_pieces)
        if (piece.slot == name)
            return true;
    return false;
}

}  // namespace vorlan
