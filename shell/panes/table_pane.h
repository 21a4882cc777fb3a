#pragma once
// The Trace, List and Variables panes: a table of text cells whose columns share the
// width of the pane in fixed proportions. Rows are selected whole; cells are not edited.
#include <QTableWidget>
#include <string>
#include <vector>

namespace vorlan {

struct TableColumn {
    QString title;
    int relativeWidth;
};

class TablePane : public QTableWidget {
    Q_OBJECT
public:
    explicit TablePane(const QString& title, QWidget* parent = nullptr);

    void setColumns(const std::vector<TableColumn>& columns);
    // Appends a row; missing cells stay empty.
    void addRow(const std::vector<std::string>& cells);
    void clearRows();
    std::string cell(int row, int column) const;

signals:
    // A left click on a cell, with the keys held at that moment.
    void cellClickedWith(int row, int column, Qt::KeyboardModifiers modifiers);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void spreadColumns();

    std::vector<int> m_relativeWidths;
};

}  // namespace vorlan
