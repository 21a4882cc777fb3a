#include "shell/panes/command_editor.h"

#include "shell/panes/sql_highlighter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace vorlan {

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

constexpr Qt::KeyboardModifiers RUN_AT_ONCE_MODIFIERS = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

}  // namespace

CommandEditor::CommandEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_highlighter(new SqlHighlighter(this))
{
    setObjectName("CommandPane");
    setWindowTitle("Command");
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(QApplication::font().pointSizeF());
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    // A line's layout keeps its shaped glyphs until its text changes, instead of shaping the
    // whole line again each time the caret is placed or the line is drawn.
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        const QTextBlock first = document()->findBlock(from);
        const QTextBlock last = document()->findBlock(from + added);
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            block.layout()->setCacheEnabled(true);
            if (block == last)
                break;
        }
        settleTextDirection(first, last);
    });
}

void CommandEditor::settleTextDirection(const QTextBlock& first, const QTextBlock& last)
{
    // A line runs right to left when its first letter of a strong direction does, an empty
    // line as the program does. While no line does, the layout is told once that the text
    // runs left to right, instead of looking through the whole line for that letter each
    // time it places the caret. Only the changed lines can have turned the other way.
    QTextOption option = document()->defaultTextOption();
    if (option.textDirection() == Qt::RightToLeft)
        return;
    const bool wasLeftToRight = option.textDirection() == Qt::LeftToRight;
    bool leftToRight = QGuiApplication::isLeftToRight();
    for (QTextBlock block = wasLeftToRight ? first : document()->begin(); leftToRight && block.isValid();
         block = block.next()) {
        leftToRight = !block.text().isRightToLeft();
        if (wasLeftToRight && block == last)
            break;
    }
    if (leftToRight != wasLeftToRight) {
        option.setTextDirection(leftToRight ? Qt::LeftToRight : Qt::LayoutDirectionAuto);
        document()->setDefaultTextOption(option);
    }
}

std::string CommandEditor::commandText() const
{
    QString text = toPlainText();
    text.replace(QChar::LineSeparator, QChar('\n'));
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace("\n", "\r\n");
    return text.toStdString();
}

void CommandEditor::replaceText(const std::string& text)
{
    QString plain = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    plain.replace("\r\n", "\n");
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(plain);
    cursor.endEditBlock();
    moveCursor(QTextCursor::End);
}

void CommandEditor::clearText()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    moveCursor(QTextCursor::Start);
}

void CommandEditor::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event))
        m_enterDown = true;
    if (isEnter(event) && (event->modifiers() & RUN_AT_ONCE_MODIFIERS)) {
        // Enter with a modifier inserts no line break and runs the input at once.
        event->accept();
        emit keyReached(CommandKey::Enter);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        emit keyReached(CommandKey::OpenBracket);
        break;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        emit keyReached(CommandKey::CloseBracket);
        break;
    default:
        break;
    }
}

void CommandEditor::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    // A held Enter repeats its line break; the input runs once, when the key comes up. A
    // release whose press went elsewhere (it closed a dialog, say) runs nothing.
    if (isEnter(event) && !event->isAutoRepeat() && m_enterDown) {
        m_enterDown = false;
        emit keyReached(CommandKey::Enter);
    }
}

void CommandEditor::paintEvent(QPaintEvent* event)
{
    // The lines in view have their shown part coloured before they are drawn.
    QPointF offset = contentOffset();
    const int height = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= height; block = block.next()) {
        const QRectF bounds = blockBoundingGeometry(block);
        m_highlighter->colourShownPart(block, -offset.x(), viewport()->width() - offset.x());
        offset.ry() += bounds.height();
    }
    QPlainTextEdit::paintEvent(event);
}

void CommandEditor::focusOutEvent(QFocusEvent* event)
{
    // The release of a press this editor received may now go elsewhere; a later release
    // that does come here belongs to a press it did not see.
    m_enterDown = false;
    QPlainTextEdit::focusOutEvent(event);
}

}  // namespace vorlan
