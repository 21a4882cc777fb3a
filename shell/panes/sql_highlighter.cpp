#include "shell/panes/sql_highlighter.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace vorlan {

namespace {

const QStringList& sqlKeywords()
{
    static const QStringList words = {
        "add", "all", "alter", "and", "any", "as", "asc", "begin", "between", "by", "case",
        "check", "column", "commit", "constraint", "create", "cross", "database", "default",
        "delete", "desc", "distinct", "drop", "else", "end", "exists", "foreign", "from",
        "full", "grant", "group", "having", "in", "index", "inner", "insert", "into", "is",
        "join", "key", "left", "like", "limit", "not", "null", "on", "or", "order", "outer",
        "primary", "references", "revoke", "right", "rollback", "select", "set", "table",
        "then", "union", "unique", "update", "values", "view", "when", "where", "with"};
    return words;
}

// The stretches of a long line that its last colouring covered, and the part of the line
// the view showed last.
struct ColouredPart : QTextBlockUserData {
    struct Stretch {
        int from;
        int to;
    };
    std::vector<Stretch> coloured;
    int shownFrom = -1;
    int shownTo = -1;

    bool covers(int from, int to) const
    {
        return std::any_of(coloured.begin(), coloured.end(),
                           [&](const Stretch& stretch) { return stretch.from <= from && to <= stretch.to; });
    }
};

// A character that no keyword or number contains and that stands at a word boundary: a
// search for them that starts or ends next to one finds what a search of the whole line
// finds there. Characters beyond ASCII count as possible parts of a word (a keyword in
// any letter case may hold the Kelvin sign or the long s).
bool separates(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 && !((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '.');
}

}  // namespace

SqlHighlighter::SqlHighlighter(QPlainTextEdit* view)
    : QSyntaxHighlighter(view->document())
    , m_view(view)
    , m_keywords("\\b(" + sqlKeywords().join('|') + ")\\b", QRegularExpression::CaseInsensitiveOption)
    , m_numbers("\\b[0-9]+(\\.[0-9]*)?\\b")
{
    m_keywordFormat.setForeground(QColor(0x00, 0x00, 0xb0));
    m_keywordFormat.setFontWeight(QFont::Bold);
    m_numberFormat.setForeground(QColor(0x90, 0x00, 0x00));
    m_quotedFormat.setForeground(QColor(0x00, 0x70, 0x00));
}

void SqlHighlighter::paintMatches(const QRegularExpression& pattern, const QString& text, int from, int to,
                                  const QTextCharFormat& format)
{
    // The search runs over the stretch between the separators around [from, to), or the
    // line's ends: a match that reaches into [from, to) lies inside it.
    while (from > 0 && !separates(text[from - 1]))
        --from;
    while (to < text.size() && !separates(text[to]))
        ++to;
    const QString stretch = from == 0 && to == text.size() ? text : text.mid(from, to - from);
    for (auto match = pattern.globalMatch(stretch); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        setFormat(from + static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), format);
    }
}

void SqlHighlighter::paintQuoted(const QString& text, int from, int to)
{
    // A quoted text runs from a quote to the next same quote, or to the end of the line;
    // where one begins depends on every quote before it.
    const qsizetype length = text.size();
    for (qsizetype open = 0; open < length && open < to; ++open) {
        const QChar quote = text[open];
        if (quote != '\'' && quote != '"')
            continue;
        qsizetype close = text.indexOf(quote, open + 1);
        close = close < 0 ? length : close + 1;
        if (close > from)
            setFormat(static_cast<int>(open), static_cast<int>(close - open), m_quotedFormat);
        open = close - 1;
    }
}

void SqlHighlighter::highlightBlock(const QString& text)
{
    const int length = static_cast<int>(text.size());
    if (length <= WHOLE_LINE) {
        paintStretch(text, 0, length);
        return;
    }
    auto* part = static_cast<ColouredPart*>(currentBlockUserData());
    if (!part) {
        part = new ColouredPart;
        setCurrentBlockUserData(part);
    }
    // Around the caret, where the view goes after an edit, and around the part it showed
    // last; one stretch where the two meet.
    part->coloured.clear();
    const auto around = [&](int from, int to) {
        part->coloured.push_back({std::max(0, from - MARGIN), std::min(length, to + MARGIN)});
    };
    const int caret = m_view->textCursor().position() - currentBlock().position();
    if (caret >= 0 && caret <= length)
        around(caret, caret);
    if (part->shownFrom >= 0)
        around(part->shownFrom, part->shownTo);
    if (part->coloured.empty())
        around(0, 0);
    if (part->coloured.size() == 2 && part->coloured[0].to >= part->coloured[1].from
        && part->coloured[1].to >= part->coloured[0].from) {
        part->coloured[0] = {std::min(part->coloured[0].from, part->coloured[1].from),
                             std::max(part->coloured[0].to, part->coloured[1].to)};
        part->coloured.pop_back();
    }
    for (const ColouredPart::Stretch& stretch : part->coloured)
        paintStretch(text, stretch.from, stretch.to);
}

void SqlHighlighter::paintStretch(const QString& text, int from, int to)
{
    paintMatches(m_numbers, text, from, to, m_numberFormat);
    paintMatches(m_keywords, text, from, to, m_keywordFormat);
    paintQuoted(text, from, to);
}

void SqlHighlighter::colourShownPart(const QTextBlock& block, qreal left, qreal right)
{
    auto* part = static_cast<ColouredPart*>(block.userData());
    const int length = block.length() - 1;
    if (!part || length <= WHOLE_LINE || block.layout()->lineCount() == 0)
        return;
    const QTextLine line = block.layout()->lineAt(0);
    // A character cut by either edge counts as shown.
    part->shownFrom = std::max(0, line.xToCursor(left) - 1);
    part->shownTo = std::min(length, line.xToCursor(right) + 1);
    if (!part->covers(part->shownFrom, part->shownTo))
        rehighlightBlock(block);
}

}  // namespace vorlan
