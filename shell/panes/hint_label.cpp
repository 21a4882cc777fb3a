/*
 * Covers a pane with a rich-text label and refits it by filtering the pane's resize events.
 */
#include "shell/panes/hint_label.h"

#include <QEvent>

namespace vorlan {

HintLabel::HintLabel(const QString& richText, QWidget* pane)
    : QLabel(pane)
{
    setTextFormat(Qt::RichText);
    setText(richText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pane->rect());
    pane->installEventFilter(this);
    // A child added to an already visible pane stays hidden until shown.
    show();
}

bool HintLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base filter returns false, so the pane still gets the event.
    return QLabel::eventFilter(watched, event);
}

}  // namespace vorlan
