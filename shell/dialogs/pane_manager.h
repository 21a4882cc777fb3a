#pragma once
// The pane manager of the Windows menu: a modal dialog listing the seven panes, each with
// a "Shown" and a "Floating" choice that take effect at once.
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QDockWidget;

namespace vorlan {

class Vorlan;

class PaneManager : public QDialog {
    Q_OBJECT
public:
    explicit PaneManager(Vorlan& window);

    // The choices of the pane with this title; nullptr for an unknown title.
    QCheckBox* shownChoice(const QString& title) const;
    QCheckBox* floatingChoice(const QString& title) const;

private:
    struct Row {
        QString title;
        QDockWidget* dock;
        QCheckBox* shown;
        QCheckBox* floating;
    };
    const Row* row(const QString& title) const;
    // Brings the choices in line with the panes (they may change while the dialog is open).
    void refresh();

    std::vector<Row> m_rows;
};

}  // namespace vorlan
