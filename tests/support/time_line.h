#pragma once
// Listings that end with a "Time used:" line (Primes) carry a wall-clock figure, which is
// 000 on an idle machine and 001 or more on a loaded one. Tests compare such texts with
// the figure replaced, never the figure itself. Header-only, so that the window's tests can
// use it too.
#include <cctype>
#include <string>

namespace vorlan::test {

// The text with the figure of every "Time used:" line (spaces, then three or more digits,
// then the line's end) replaced by "#", so that "\n\nTime used:     000\n" reads
// "\n\nTime used: #\n". A line of another form is left as it is, and so fails a
// comparison with the expected text.
inline std::string withoutTimeFigure(std::string text)
{
    static const std::string label = "Time used: ";
    for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
        const std::size_t start = at + label.size();
        std::size_t digits = start;
        while (digits < text.size() && text[digits] == ' ')
            ++digits;
        std::size_t end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end - digits >= 3 && end < text.size() && text[end] == '\n')
            text.replace(start, end - start, "#");
    }
    return text;
}

}  // namespace vorlan::test
