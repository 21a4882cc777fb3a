// The exports: a text pane's whole text (File "Save" for the Result pane, "Save as.." in each
// text pane's context menu) and the Trace commands as a script (the Trace pane's "Save as
// script.."). All write through writeFileWhole, so a failed save is reported and never
// costs the user an older file.
#include <QFileInfo>
#include <string>

#include "interp/script_reader.h"
#include "shell/dialogs/dialog_service.h"
#include "shell/panes/text_pane.h"
#include "shell/panes/trace_pane.h"
#include "shell/safe_file.h"
#include "shell/vorlan_window.h"

namespace vorlan {

namespace {

const char* const SAVE_FAILED_TEXT = "Error saving the file!";

}  // namespace

void Vorlan::exportResult()
{
    exportPane(*m_resultPane);
}

void Vorlan::exportPane(const TextPane& pane)
{
    const QString path =
        dialogs().saveFileName(this, tr("Save as"), m_exportFolder, pane.windowTitle() + " (*.txt)", "txt");
    if (path.isEmpty())
        return;
    m_exportFolder = QFileInfo(path).absolutePath();
    if (!writeFileWhole(path, QByteArray::fromStdString(pane.text())))
        dialogs().message(this, windowTitle(), tr(SAVE_FAILED_TEXT));
}

void Vorlan::saveTrace()
{
    const QString path = dialogs().saveFileName(this, tr("Save trace as"), QString::fromStdString(m_lastScriptFolder),
                                                tr("SQL scripts (*.sql)") + ";;" + tr("All files (*)"), "sql");
    if (path.isEmpty())
        return;
    std::string script;
    for (int row = 0; row < m_tracePane->rowCount(); ++row)
        script += m_tracePane->command(row) + ";\n";
    if (!writeFileWhole(path, QByteArray::fromStdString(script))) {
        dialogs().message(this, windowTitle(), tr(SAVE_FAILED_TEXT));
        return;
    }
    m_lastScriptFolder = scriptFolder(path.toStdString());
}

}  // namespace vorlan
