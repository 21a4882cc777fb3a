#pragma once
// The command pane: where the user types. The editor itself takes typed characters and a
// plain Enter (which inserts a line break); what the window must decide about (Enter that
// may run the input, the bracket keys of a matrix literal) it reports as a CommandKey.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <string>

namespace vorlan {

class SqlHighlighter;

enum class CommandKey {
    // The release of a plain Enter (after the editor has inserted its line break), or the
    // press or release of Enter held with Ctrl, Shift or Alt (which inserts nothing). A
    // release counts only when the editor also received that Enter's press: the release of
    // a Return that closed a dialog over the window runs nothing.
    Enter,
    // The "[" key, also with Shift ("{").
    OpenBracket,
    // The "]" key, also with Shift ("}").
    CloseBracket,
};

class CommandEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CommandEditor(QWidget* parent = nullptr);

    // The whole text as the interpreter reads it: UTF-8 with "\r\n" line breaks.
    std::string commandText() const;
    // Replaces the whole text (line breaks "\r\n" or "\n") as one step of the editor's
    // undo history, leaving the caret at the end.
    void replaceText(const std::string& text);
    // Removes the whole text (undoably) and puts the caret at the start.
    void clearText();

signals:
    void keyReached(vorlan::CommandKey key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void settleTextDirection(const QTextBlock& first, const QTextBlock& last);

    SqlHighlighter* m_highlighter;
    // An Enter press reached this editor and its final release has not come yet.
    bool m_enterDown = false;
};

}  // namespace vorlan
