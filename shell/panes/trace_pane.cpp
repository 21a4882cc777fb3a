#include "shell/panes/trace_pane.h"

#include <QMouseEvent>

namespace vorlan {

TracePane::TracePane(QWidget* parent)
    : TablePane("Trace", parent)
{
    setColumns({{"Command", 8}, {"Result", 1}, {"Duration", 1}});
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked();
    });
}

void TracePane::mousePressEvent(QMouseEvent* event)
{
    TablePane::mousePressEvent(event);
    // The first press of a click recalls; the second press of a double click arrives as a
    // double-click event and does not, so the command that a double click has just run is
    // not put back into the emptied editor.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit rowClicked();
}

void TracePane::addCommand(const std::string& command)
{
    const QString whole = QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()));
    const int row = rowCount();
    insertRow(row);
    auto* cell = new QTableWidgetItem(whole.size() > MAX_SHOWN_CHARS ? whole.left(MAX_SHOWN_CHARS) + "…" : whole);
    cell->setData(Qt::UserRole, whole);
    setItem(row, 0, cell);
    setItem(row, 1, new QTableWidgetItem());
    setItem(row, 2, new QTableWidgetItem());
}

std::string TracePane::command(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(Qt::UserRole).toString().toStdString() : std::string();
}

bool TracePane::currentCommand(std::string& command) const
{
    const int row = currentRow();
    if (row < 0 || row >= rowCount())
        return false;
    command = this->command(row);
    return true;
}

}  // namespace vorlan
