#include "shell/panes/text_pane.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace vorlan {

namespace {

// The user state of a paragraph that continues the line of the paragraph before it; the
// break before any other paragraph stands for a line break of the text.
constexpr int CONTINUATION = 1;

}  // namespace

TextPane::TextPane(const QString& title, QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(title + "Pane");
    setWindowTitle(title);
    // Results wrap at the pane's edge, anywhere: looking for word boundaries first makes
    // the layout of a long line of digits take many times longer.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
}

void TextPane::setText(const std::string& text)
{
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TextPane::setText(const QString& text)
{
    // Paragraphs of at most PIECE_CHARS characters: each ends at the last line break that
    // fits, which becomes the paragraph break; the line breaks before it stay inside the
    // paragraph as line separators. A line longer than a paragraph is cut, never inside a
    // surrogate pair, and the paragraphs after the cuts are marked as continuations.
    QString pieced;
    pieced.reserve(text.size() + text.size() / PIECE_CHARS + 1);
    std::vector<int> continuations;
    int paragraph = 0;
    const qsizetype size = text.size();
    qsizetype at = 0;
    for (;;) {
        qsizetype end = size;
        qsizetype next = size;
        bool continued = false;
        if (size - at > PIECE_CHARS) {
            // Searched within the paragraph only: a search back to the start of the text
            // would cost the square of a long line's length.
            const qsizetype found = QStringView(text).mid(at, PIECE_CHARS + 1).lastIndexOf(QChar('\n'));
            if (found >= 0) {
                const qsizetype lineBreak = at + found;
                end = lineBreak;
                next = lineBreak + 1;
            } else {
                end = at + PIECE_CHARS;
                if (text.at(end).isLowSurrogate())
                    --end;
                next = end;
                continued = true;
            }
        }
        const qsizetype from = pieced.size();
        pieced.append(QStringView(text).mid(at, end - at));
        for (qsizetype i = from; i < pieced.size(); ++i)
            if (pieced.at(i) == QChar('\n'))
                pieced[i] = QChar::LineSeparator;
        if (end >= size)
            break;
        pieced.append(QChar('\n'));
        ++paragraph;
        if (continued)
            continuations.push_back(paragraph);
        at = next;
    }
    setPlainText(pieced);
    if (continuations.empty())
        return;
    QTextBlock block = document()->firstBlock();
    int number = 0;
    for (const int wanted : continuations) {
        while (number < wanted && block.isValid()) {
            block = block.next();
            ++number;
        }
        if (block.isValid())
            block.setUserState(CONTINUATION);
    }
}

QString TextPane::joinedText(int from, int to) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            text += block.userState() == CONTINUATION ? QString() : QString(QChar('\n'));
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        if (end > start)
            text += block.text().mid(start, end - start).replace(QChar::LineSeparator, QChar('\n'));
    }
    return text;
}

QString TextPane::wholeText() const
{
    return joinedText(0, document()->characterCount());
}

std::string TextPane::text() const
{
    return wholeText().toStdString();
}

QMimeData* TextPane::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(joinedText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

}  // namespace vorlan
