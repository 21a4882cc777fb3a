#pragma once
// The Trace pane: one row per input run, the command in its first cell. A click on a row
// asks for its command to be recalled, a double click for it to be run again. The pane
// never takes the keyboard focus, so typing stays in the command editor.
#include "shell/panes/table_pane.h"

namespace vorlan {

class TracePane : public TablePane {
    Q_OBJECT
public:
    explicit TracePane(QWidget* parent = nullptr);

    // Appends a row for a command that has run; its "Result" and "Duration" cells stay empty.
    void addCommand(const std::string& command);
    // The whole command of a row (the cell shows at most MAX_SHOWN_CHARS of it).
    std::string command(int row) const;
    // The command of the current row, or false when no row is current.
    bool currentCommand(std::string& command) const;

    // A cell of a million characters takes a second to paint, at every repaint of the
    // pane; a row shows the beginning of such a command and keeps the whole for recalling.
    static constexpr int MAX_SHOWN_CHARS = 2000;

signals:
    // Once per left click on a row (the second click of a double click does not count).
    void rowClicked();
    void rowDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vorlan
