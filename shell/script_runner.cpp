// Running a script file from the Trace pane's menu: the file chooser, the progress window,
// the script reader of the core with the window's executor, and the messages of a failed
// run.
#include <QCoreApplication>
#include <fstream>

#include "interp/script_reader.h"
#include "shell/dialogs/dialog_service.h"
#include "shell/dialogs/script_progress.h"
#include "shell/vorlan_window.h"

namespace vorlan {

void Vorlan::runScript(bool quiet)
{
    const QString chosen = dialogs().openFileName(this, tr("Run script"), QString::fromStdString(m_lastScriptFolder),
                                                  tr("VORLAN scripts (*.vrn)") + ";;" + tr("All files (*)"));
    if (chosen.isEmpty())
        return;
    const std::string path = chosen.toStdString();
    Exec executor(*this, quiet);
    m_lastScriptFolder = scriptFolder(path);

    QString failure;
    {
        ScriptProgressWindow progress(this);
        std::ifstream file;
        if (!openScriptFile(path, file)) {
            failure = tr("Cannot open file <b>%1</b>.").arg(chosen.toHtmlEscaped());
        } else {
            try {
                runScriptFile(file, path, executor, [&progress](std::int64_t value, std::int64_t total) {
                    return progress.update(value, total);
                });
            } catch (const ScriptError& raised) {
                failure = QString::fromStdString(raised.what());
            }
        }
    }
    if (!failure.isEmpty())
        dialogs().message(this, windowTitle(), failure);
}

}  // namespace vorlan
