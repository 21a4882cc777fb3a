/*
 * Shows how far a script has run and, on each update, handles waiting events so that a Cancel
 * click can get through.
 */
#include "shell/dialogs/script_progress.h"

#include <QCoreApplication>

#include "interp/script_reader.h"

namespace vorlan {

ScriptProgressWindow::ScriptProgressWindow(QWidget* parent)
    : QProgressDialog(tr("Executing script"), tr("Cancel"), 0, static_cast<int>(SCRIPT_PROGRESS_TOTAL), parent)
{
    setObjectName("scriptProgress");
    setWindowTitle(tr("Executing script"));
    setWindowModality(Qt::ApplicationModal);
    // Without these two settings, reaching the maximum would reset and hide the window.
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    setValue(0);
    show();
    QCoreApplication::processEvents();
}

bool ScriptProgressWindow::update(std::int64_t value, std::int64_t total)
{
    // The range of a progress bar is an int; the totals of the script reader fit.
    if (total > 0 && total <= INT32_MAX && maximum() != static_cast<int>(total))
        setMaximum(static_cast<int>(total));
    if (value >= 0 && value <= maximum())
        setValue(static_cast<int>(value));
    // Runs before the flag is read, so a click waiting in the queue counts in this same call.
    QCoreApplication::processEvents();
    return wasCanceled();
}

}  // namespace vorlan
