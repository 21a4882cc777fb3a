#include "shell/panes/text_pane.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace vorlan {

namespace {

// The user state of a paragraph that continues the line of the paragraph before it.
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
    // Cut every line longer than a piece, never inside a surrogate pair, and remember
    // which paragraphs continue a line.
    QString pieced;
    pieced.reserve(text.size() + text.size() / PIECE_CHARS + 1);
    std::vector<int> continuations;
    int paragraph = 0;
    qsizetype lineStart = 0;
    const qsizetype size = text.size();
    while (lineStart <= size) {
        qsizetype lineEnd = text.indexOf(QChar('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = size;
        qsizetype at = lineStart;
        for (;;) {
            qsizetype cut = std::min(lineEnd, at + PIECE_CHARS);
            if (cut < lineEnd && text.at(cut).isLowSurrogate())
                --cut;
            pieced.append(QStringView(text).mid(at, cut - at));
            at = cut;
            if (at >= lineEnd)
                break;
            pieced.append(QChar('\n'));
            continuations.push_back(++paragraph);
        }
        if (lineEnd >= size)
            break;
        pieced.append(QChar('\n'));
        ++paragraph;
        lineStart = lineEnd + 1;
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
            text += block.text().mid(start, end - start);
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
