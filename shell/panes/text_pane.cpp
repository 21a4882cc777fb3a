#include "shell/panes/text_pane.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <vector>

namespace vorlan {

namespace {

// The user state of a paragraph that continues the line of the paragraph before it; the
// break before any other paragraph stands for a line break of the text.
constexpr int CONTINUATION = 1;

bool continuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A line end or a list separator: a shown tail begins after one.
bool itemBoundary(char byte)
{
    return byte == '\n' || byte == ',';
}

QString leftOutLine(std::size_t characters)
{
    return QString("... %1 characters before this line are not shown here; \"Save as..\" in this pane's "
                   "right-click menu saves the whole text.")
        .arg(QLocale(QLocale::English).toString(static_cast<qulonglong>(characters)));
}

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
    m_saveAction = new QAction(tr("Save as.."), this);
}

void TextPane::setText(std::string text)
{
    if (text.size() <= SHOWN_BYTES) {
        std::string().swap(m_whole);
        showPieced(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* const from = begin + tailStart(text, SHOWN_BYTES);
    const std::size_t leftOut = static_cast<std::size_t>(std::count_if(begin, from, [](char byte) {
        return !continuationByte(byte);
    }));
    const QString shown = leftOutLine(leftOut) + '\n' + QString::fromUtf8(from, end - from);
    m_whole = std::move(text);
    showPieced(shown);
}

std::size_t TextPane::tailStart(std::string_view text, std::size_t kept)
{
    if (text.size() <= kept)
        return 0;
    // Begun after the first line end or list separator from the byte just before the cut
    // on (one there keeps the cut), so that the shown part never starts inside a line's or
    // a listing's item (a number's last digits would read as a wrong value). Without either,
    // it begins at the first character that starts at the cut.
    std::size_t from = text.size() - kept;  // at least 1
    const auto boundary = std::find_if(text.begin() + (from - 1), text.end(), itemBoundary);
    if (boundary != text.end())
        return static_cast<std::size_t>(boundary - text.begin()) + 1;
    while (from < text.size() && continuationByte(text[from]))
        ++from;
    return from;
}

void TextPane::setText(const QString& text)
{
    // A UTF-16 unit takes at most three bytes in UTF-8.
    if (static_cast<std::size_t>(text.size()) * 3 <= SHOWN_BYTES) {
        std::string().swap(m_whole);
        showPieced(text);
        return;
    }
    setText(text.toStdString());
}

void TextPane::showPieced(const QString& text)
{
    // Paragraphs of at most PIECE_CHARS characters: each ends at the last line break that
    // fits, which becomes the paragraph break; the line breaks before it stay inside the
    // paragraph as line separators. A line longer than a paragraph is cut, never inside a
    // surrogate pair, and the paragraphs after the cuts are marked as continuations. The
    // line breaks are found going forward, where the search runs fastest.
    const qsizetype size = text.size();
    QString pieced(size + size / PIECE_CHARS + 1, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(pieced.data());
    const char16_t* const in = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype written = 0;
    std::vector<int> continuations;
    int paragraph = 0;
    qsizetype at = 0;
    qsizetype nextBreak = text.indexOf(QChar('\n'));
    for (;;) {
        qsizetype end = size;
        qsizetype next = size;
        bool continued = false;
        if (size - at > PIECE_CHARS) {
            qsizetype lastBreak = -1;
            while (nextBreak >= 0 && nextBreak <= at + PIECE_CHARS) {
                lastBreak = nextBreak;
                nextBreak = text.indexOf(QChar('\n'), nextBreak + 1);
            }
            if (lastBreak >= 0) {
                end = lastBreak;
                next = lastBreak + 1;
            } else {
                end = at + PIECE_CHARS;
                if (text.at(end).isLowSurrogate())
                    --end;
                next = end;
                continued = true;
            }
        }
        std::replace_copy(in + at, in + end, out + written, u'\n', char16_t(QChar::LineSeparator));
        written += end - at;
        if (end >= size)
            break;
        out[written++] = u'\n';
        ++paragraph;
        if (continued)
            continuations.push_back(paragraph);
        at = next;
    }
    pieced.truncate(written);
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
    if (partShown())
        return QString::fromStdString(m_whole);
    return joinedText(0, document()->characterCount());
}

std::string TextPane::text() const
{
    if (partShown())
        return m_whole;
    return wholeText().toStdString();
}

QMimeData* TextPane::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(joinedText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TextPane::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    menu->addAction(m_saveAction);
    menu->exec(event->globalPos());
}

}  // namespace vorlan
