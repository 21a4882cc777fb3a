#pragma once
// A hint that lies over the whole area of a pane until the first input removes it. Clicks
// pass through it to the pane below.
#include <QLabel>

namespace vorlan {

class HintLabel : public QLabel {
    Q_OBJECT
public:
    // `pane` is the widget to cover; the label becomes its child and follows its size.
    HintLabel(const QString& richText, QWidget* pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorlan
