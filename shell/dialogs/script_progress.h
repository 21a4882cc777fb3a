#pragma once
// The progress window of a script run: "Executing script" with a Cancel button. It is
// application-modal, so while a script runs its Cancel button is the only input the user
// can give; the window answers between the statements.
#include <QProgressDialog>
#include <cstdint>

namespace vorlan {

class ScriptProgressWindow : public QProgressDialog {
    Q_OBJECT
public:
    explicit ScriptProgressWindow(QWidget* parent);

    // Shows the progress, lets the windows repaint and take the Cancel click, and answers
    // true when Cancel has been pressed.
    bool update(std::int64_t value, std::int64_t total);
};

}  // namespace vorlan
