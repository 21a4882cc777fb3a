#include "shell/panes/text_pane.h"

namespace vorlan {

TextPane::TextPane(const QString& title, QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(title + "Pane");
    setWindowTitle(title);
    // Results can be lines of millions of digits. They wrap at the pane's edge, anywhere:
    // looking for word boundaries first makes the layout of such a line take minutes
    // (a million digits: about 30 s, against 0.3 s here).
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
}

void TextPane::setText(const std::string& text)
{
    setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TextPane::text() const
{
    return toPlainText().toStdString();
}

}  // namespace vorlan
