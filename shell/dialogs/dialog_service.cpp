/*
 * Puts up Qt's standard modal dialogs and holds the pointer that decides which service callers
 * reach. Each request builds its dialog, blocks until the user closes it and hands back the
 * answer. dialogs() looks at the pointer on every call, so a service installed with setDialogs()
 * takes effect from the next request on.
 */
#include "shell/dialogs/dialog_service.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace vorlan {

namespace {

QtDialogService& qtDialogs()
{
    static QtDialogService service;
    return service;
}

// Not owned: whoever installs a service keeps it alive until it is replaced.
DialogService* g_current = nullptr;

}  // namespace

void QtDialogService::message(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool QtDialogService::confirm(QWidget* parent, const QString& title, const QString& text)
{
    // OK is the default button, so Enter confirms; Escape or closing the box counts as Cancel and
    // gives false.
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<QString> QtDialogService::prompt(QWidget* parent, const QString& title,
                                               const QString& label, const QString& initial)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    dialog.setModal(true);
    // The prompt takes the keyboard at once, with the offered text selected: what the user
    // types replaces it. The window is activated explicitly, as a window manager may
    // leave a new window without the focus.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        field->setFocus(Qt::ActiveWindowFocusReason);
        field->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // OK on an empty field returns an empty text, which callers can tell from the nullopt of a
    // cancelled prompt.
    return dialog.textValue();
}

QString QtDialogService::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDialogService::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter, const QString& defaultSuffix)
{
    // A dialog object instead of getSaveFileName(), which takes no default suffix.
    QFileDialog chooser(parent, title, folder, filter);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(defaultSuffix);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return QString();
    return chooser.selectedFiles().first();
}

DialogService& dialogs()
{
    return g_current ? *g_current : qtDialogs();
}

DialogService* setDialogs(DialogService* service)
{
    DialogService* previous = g_current;
    g_current = service;
    return previous;
}

}  // namespace vorlan
