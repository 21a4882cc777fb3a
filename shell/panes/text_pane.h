#pragma once
// The Result, Hint and Info panes: one multi-line text control each, shown under three
// titles. The shell sets and reads the whole text; the user may scroll, select, copy, and
// save the whole text from the pane's context menu.
//
// A result can be one line of millions of digits, or a million short lines. The control
// lays out only the paragraphs in view, but a paragraph always whole: a line of three
// million digits takes several seconds to lay out. And every paragraph costs several
// microseconds to insert: a million lines as a million paragraphs take seven seconds. So
// the text is held in paragraphs of at most PIECE_CHARS characters: short lines share a
// paragraph (separated by line separators), and a long line is cut into paragraphs marked
// as continuations of the one before. The pane shows a long line in pieces (each piece
// starts a fresh screen line), while text() and copying give the text back exactly.
//
// Even so, putting a text into the control costs several nanoseconds a character, more
// than the core takes to write a listing of tens of millions of characters. A text longer
// than SHOWN_BYTES (in UTF-8) is kept aside whole, and the pane shows its tail after one
// line that says how much is left out and how to save the whole text: the last SHOWN_BYTES,
// begun after the first line end or list separator (",") in them, so that it starts with a
// whole line or a whole item of a listing.
#include <QPlainTextEdit>
#include <cstddef>
#include <string>
#include <string_view>

class QAction;
class QMimeData;

namespace vorlan {

class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPane(const QString& title, QWidget* parent = nullptr);

    // The whole text; the core's texts are UTF-8.
    void setText(std::string text);
    void setText(const QString& text);
    std::string text() const;
    QString wholeText() const;
    // True when the pane shows only the last part of its text.
    bool partShown() const { return !m_whole.empty(); }

    // The context menu's "Save as..": the window writes the whole text into a file.
    QAction* saveAction() const { return m_saveAction; }

    // Where the shown tail of a UTF-8 text begins when only its last `kept` bytes are shown:
    // after the first line end or list separator (",") at or after the cut (at the cut when
    // one stands just before it), else at the first character that starts at or after it;
    // 0 when the whole text fits.
    static std::size_t tailStart(std::string_view text, std::size_t kept);

    static constexpr int PIECE_CHARS = 4096;
    // Large enough for the longest result the core computes (ten million digits).
    static constexpr std::size_t SHOWN_BYTES = std::size_t(1) << 24;

protected:
    // Copying and dragging give the selected text without the breaks between pieces.
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Puts `text` into the control, in pieces.
    void showPieced(const QString& text);
    QString joinedText(int from, int to) const;

    QAction* m_saveAction = nullptr;
    // The whole text while only its last part is shown (never empty then); empty otherwise.
    std::string m_whole;
};

}  // namespace vorlan
