#pragma once
// The Result, Hint and Info panes: one multi-line text control each, shown under three
// titles. The shell sets and reads the whole text; the user may scroll, select and copy.
//
// A result can be one line of millions of digits, or a million short lines. The control
// lays out only the paragraphs in view, but a paragraph always whole: a line of three
// million digits takes several seconds to lay out. And every paragraph costs several
// microseconds to insert: a million lines as a million paragraphs take seven seconds. So
// the text is held in paragraphs of at most PIECE_CHARS characters: short lines share a
// paragraph (separated by line separators), and a long line is cut into paragraphs marked
// as continuations of the one before. The pane shows a long line in pieces (each piece
// starts a fresh screen line), while text() and copying give the text back exactly.
#include <QPlainTextEdit>
#include <string>

class QMimeData;

namespace vorlan {

class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPane(const QString& title, QWidget* parent = nullptr);

    // The whole text; the core's texts are UTF-8.
    void setText(const std::string& text);
    void setText(const QString& text);
    std::string text() const;
    QString wholeText() const;

    static constexpr int PIECE_CHARS = 4096;

protected:
    // Copying and dragging give the selected text without the breaks between pieces.
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString joinedText(int from, int to) const;
};

}  // namespace vorlan
