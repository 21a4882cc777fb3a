/*
 * Builds a row of check boxes for each pane the window has and keeps boxes and docks in step both
 * ways. A click acts on the dock at once; the dock's signals call refresh(), which copies the
 * state of all docks back into the boxes. The rows hold plain pointers to the docks, so these must
 * outlive the dialog.
 */
#include "shell/dialogs/pane_manager.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dock_layout.h"
#include "shell/vorlan_window.h"

namespace vorlan {

namespace {

// These are also lookup keys for window.dock() and the stems of the boxes' object names, so they
// are not translated.
const char* const PANE_TITLES[] = {"Result", "Hint", "Info", "Command", "Trace", "List", "Variables"};

}  // namespace

PaneManager::PaneManager(Vorlan& window)
    : QDialog(&window)
{
    setObjectName("paneManager");
    setWindowTitle(tr("窗口管理"));
    setModal(true);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Pane")), 0, 0);
    grid->addWidget(new QLabel(tr("Shown")), 0, 1);
    grid->addWidget(new QLabel(tr("Floating")), 0, 2);
    int line = 1;
    for (const char* title : PANE_TITLES) {
        QDockWidget* dock = window.dock(title);
        if (dock == nullptr)
            continue;
        // The boxes have no parent yet; the dialog adopts them when its layout takes in the grid.
        Row entry{title, dock, new QCheckBox, new QCheckBox};
        entry.shown->setObjectName(QString(title) + "Shown");
        entry.floating->setObjectName(QString(title) + "Floating");
        grid->addWidget(new QLabel(title), line, 0);
        grid->addWidget(entry.shown, line, 1, Qt::AlignCenter);
        grid->addWidget(entry.floating, line, 2, Qt::AlignCenter);
        ++line;
        // The dock's own view action knows whether a pane is open, also when it lies behind
        // another pane's tab.
        connect(entry.shown, &QCheckBox::clicked, dock, [dock](bool shown) {
            // trigger() flips the action, so it is called only when the dock's state differs from
            // the box.
            if (dock->toggleViewAction()->isChecked() != shown)
                dock->toggleViewAction()->trigger();
        });
        // Uses clicked, not toggled: the setChecked() calls in refresh() emit only the latter, so
        // they cannot act on the docks again.
        connect(entry.floating, &QCheckBox::clicked, dock, [dock](bool floating) {
            if (floating)
                floatPane(*dock);
            else
                dock->setFloating(false);
        });
        connect(dock, &QDockWidget::visibilityChanged, this, &PaneManager::refresh);
        connect(dock, &QDockWidget::topLevelChanged, this, &PaneManager::refresh);
        m_rows.push_back(entry);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    refresh();
}

// The pointer stays valid, as only the constructor adds rows.
const PaneManager::Row* PaneManager::row(const QString& title) const
{
    for (const Row& entry : m_rows)
        if (entry.title == title)
            return &entry;
    return nullptr;
}

QCheckBox* PaneManager::shownChoice(const QString& title) const
{
    const Row* entry = row(title);
    return entry ? entry->shown : nullptr;
}

QCheckBox* PaneManager::floatingChoice(const QString& title) const
{
    const Row* entry = row(title);
    return entry ? entry->floating : nullptr;
}

void PaneManager::refresh()
{
    for (const Row& entry : m_rows) {
        entry.shown->setChecked(entry.dock->toggleViewAction()->isChecked());
        entry.floating->setChecked(entry.dock->isFloating());
    }
}

}  // namespace vorlan
