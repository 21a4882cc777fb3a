#pragma once
// Every dialog the window opens goes through one DialogService, so that tests can answer
// them without a user. The window asks `dialogs()`; a test installs its own answers with
// `setDialogs()` and restores the previous service when it is done.
#include <QString>
#include <optional>

class QWidget;

namespace vorlan {

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box with an OK button.
    virtual void message(QWidget* parent, const QString& title, const QString& text) = 0;
    // A message box with OK and Cancel; true for OK.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;
    // A one-line text prompt; nothing when the user cancels.
    virtual std::optional<QString> prompt(QWidget* parent, const QString& title, const QString& label,
                                          const QString& initial) = 0;
    // File choosers; an empty text when the user cancels. `filter` is in Qt's form
    // ("VORLAN scripts (*.vrn)"), `folder` the folder to start in.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, const QString& defaultSuffix) = 0;
};

// Qt's standard dialogs.
class QtDialogService final : public DialogService {
public:
    void message(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> prompt(QWidget* parent, const QString& title, const QString& label,
                                  const QString& initial) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter, const QString& defaultSuffix) override;
};

// The service in use: Qt's dialogs unless another was installed.
DialogService& dialogs();

// Installs `service` (nullptr restores Qt's dialogs) and returns the one it replaces.
DialogService* setDialogs(DialogService* service);

}  // namespace vorlan
