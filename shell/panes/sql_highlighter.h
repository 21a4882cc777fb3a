#pragma once
// Keyword colouring of the command editor, after the "sql" scheme of the editor this
// program was first written with: SQL keywords (in any letter case), numbers and quoted texts.
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

namespace vorlan {

class SqlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Colours the text of the view's document. Each colour (a format range of the line's
    // layout) is a piece that the line's layout measures and draws apart on every change,
    // so a long line is coloured only around the caret and the part the view shows: what a
    // keystroke costs then no longer grows with the colours of the whole line.
    explicit SqlHighlighter(QPlainTextEdit* view);

    // Lines up to this length are coloured whole.
    static constexpr int WHOLE_LINE = 1024;
    // How far beyond the caret and the shown part a long line is coloured, in characters.
    static constexpr int MARGIN = 256;

    // The view is about to show the part of the block between the x positions `left` and
    // `right` of its line: colours it now when it lies outside what the block's last
    // colouring covered.
    void colourShownPart(const QTextBlock& block, qreal left, qreal right);

protected:
    void highlightBlock(const QString& text) override;

private:
    // Colours what reaches into [from, to) of the text: numbers, then keywords, then quoted
    // texts, each over what came before.
    void paintStretch(const QString& text, int from, int to);
    // Colours the matches of `pattern` that reach into [from, to) of the text.
    void paintMatches(const QRegularExpression& pattern, const QString& text, int from, int to,
                      const QTextCharFormat& format);
    // Colours the quoted texts that reach into [from, to) of the text.
    void paintQuoted(const QString& text, int from, int to);

    QPlainTextEdit* m_view;
    QRegularExpression m_keywords;
    QRegularExpression m_numbers;
    QTextCharFormat m_keywordFormat;
    QTextCharFormat m_numberFormat;
    QTextCharFormat m_quotedFormat;
};

}  // namespace vorlan
