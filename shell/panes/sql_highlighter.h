#pragma once
// Keyword colouring of the command editor, after the "sql" scheme of the editor this
// program was first written with: SQL keywords (in any letter case), numbers and quoted texts.
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace vorlan {

class SqlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SqlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QRegularExpression m_keywords;
    QRegularExpression m_numbers;
    QRegularExpression m_quoted;
    QTextCharFormat m_keywordFormat;
    QTextCharFormat m_numberFormat;
    QTextCharFormat m_quotedFormat;
};

}  // namespace vorlan
