#include "shell/panes/sql_highlighter.h"

#include <QStringList>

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

}  // namespace

SqlHighlighter::SqlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , m_keywords("\\b(" + sqlKeywords().join('|') + ")\\b", QRegularExpression::CaseInsensitiveOption)
    , m_numbers("\\b[0-9]+(\\.[0-9]*)?\\b")
    , m_quoted("'[^']*'?|\"[^\"]*\"?")
{
    m_keywordFormat.setForeground(QColor(0x00, 0x00, 0xb0));
    m_keywordFormat.setFontWeight(QFont::Bold);
    m_numberFormat.setForeground(QColor(0x90, 0x00, 0x00));
    m_quotedFormat.setForeground(QColor(0x00, 0x70, 0x00));
}

void SqlHighlighter::highlightBlock(const QString& text)
{
    const auto paint = [&](const QRegularExpression& pattern, const QTextCharFormat& format) {
        for (auto match = pattern.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            setFormat(static_cast<int>(found.capturedStart()), static_cast<int>(found.capturedLength()), format);
        }
    };
    paint(m_numbers, m_numberFormat);
    paint(m_keywords, m_keywordFormat);
    paint(m_quoted, m_quotedFormat);
}

}  // namespace vorlan
