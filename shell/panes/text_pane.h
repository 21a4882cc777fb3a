#pragma once
// The Result, Hint and Info panes: one multi-line text control each, shown under three
// titles. The shell sets and reads the whole text; the user may scroll, select and copy.
#include <QPlainTextEdit>
#include <string>

namespace vorlan {

class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPane(const QString& title, QWidget* parent = nullptr);

    // The whole text; the core's texts are UTF-8.
    void setText(const std::string& text);
    std::string text() const;
};

}  // namespace vorlan
