/*
 * Shows rows of read-only text in columns that split the viewport's width by integer weights.
 * setColumns stores the weights, and each resize applies them again to the new width. addRow fills
 * cells only up to the current column count, so the columns must be set before rows are added.
 */
#include "shell/panes/table_pane.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <numeric>

namespace vorlan {

TablePane::TablePane(const QString& title, QWidget* parent)
    : QTableWidget(parent)
{
    setObjectName(title + "Pane");
    setWindowTitle(title);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The user can drag a column to another width, but the next resize of the pane restores the
    // proportions.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TablePane::setColumns(const std::vector<TableColumn>& columns)
{
    setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    m_relativeWidths.clear();
    for (const TableColumn& column : columns) {
        titles << column.title;
        m_relativeWidths.push_back(column.relativeWidth);
    }
    setHorizontalHeaderLabels(titles);
    spreadColumns();
}

void TablePane::addRow(const std::vector<std::string>& cells)
{
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        const std::string text = static_cast<std::size_t>(column) < cells.size() ? cells[column] : std::string();
        setItem(row, column, new QTableWidgetItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
    }
}

void TablePane::clearRows()
{
    // Drops the rows and their items but keeps the columns and header titles.
    setRowCount(0);
}

std::string TablePane::cell(int row, int column) const
{
    const QTableWidgetItem* entry = item(row, column);
    return entry ? entry->text().toStdString() : std::string();
}

void TablePane::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the clicked row is already current when a slot receives the
    // signal.
    QTableWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit cellClickedWith(index.row(), index.column(), event->modifiers());
}

void TablePane::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    spreadColumns();
}

void TablePane::spreadColumns()
{
    const int total = std::accumulate(m_relativeWidths.begin(), m_relativeWidths.end(), 0);
    // No weights are stored until setColumns runs; a resize before that must not divide by zero.
    if (total <= 0)
        return;
    const int width = viewport()->width();
    int used = 0;
    for (std::size_t i = 0; i < m_relativeWidths.size(); ++i) {
        const bool last = i + 1 == m_relativeWidths.size();
        // Division rounds down, so the last column takes the remainder: weights 8, 1, 1 in 405
        // pixels give 324, 40 and 41.
        const int share = last ? width - used : width * m_relativeWidths[i] / total;
        setColumnWidth(static_cast<int>(i), share);
        used += share;
    }
}

}  // namespace vorlan
