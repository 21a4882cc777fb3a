// The Result pane as a reader meets it: it takes no typed text, its text is selected and
// copied, and its scroll bar agrees with the lines it shows.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <utility>

#include "shell_test_support.h"

using namespace vorlan;
using namespace vorlan::test;

namespace {

const std::string OUTPUT_2_POW_10 = "in> 2^10\n\nout> 1024\n\n------------------------\n\n\n>> ";

// The number of the first screen line the pane shows, counted over the whole text.
int firstShownLine(const TextPane* pane)
{
    const QTextCursor top = pane->cursorForPosition(QPoint(1, 1));
    const QTextBlock block = top.block();
    return block.firstLineNumber() + block.layout()->lineForTextPosition(top.positionInBlock()).lineNumber();
}

// Where the style draws the bar's groove and its thumb.
std::pair<QRect, QRect> grooveAndThumb(const QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QStyle* style = bar->style();
    return {style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar),
            style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)};
}

// Where the style draws the bar's thumb, within its groove: the fraction of the groove
// above the thumb and below it.
std::pair<double, double> thumbPlace(const QScrollBar* bar)
{
    const auto [groove, thumb] = grooveAndThumb(bar);
    return {double(thumb.top() - groove.top()) / groove.height(),
            double(groove.bottom() - thumb.bottom()) / groove.height()};
}

// How light the bar is drawn at the middle of its thumb, and in the groove halfway between
// the thumb and the groove's end below it.
std::pair<int, int> thumbAndGrooveLightness(QScrollBar* bar)
{
    const auto [groove, thumb] = grooveAndThumb(bar);
    const QImage drawn = bar->grab().toImage();
    const int x = thumb.center().x();
    return {drawn.pixelColor(x, thumb.center().y()).lightness(),
            drawn.pixelColor(x, (thumb.bottom() + groove.bottom()) / 2).lightness()};
}

// The point in the pane's viewport at the left edge of the given character.
QPoint pointAt(const TextPane* pane, int position)
{
    QTextCursor cursor(pane->document());
    cursor.setPosition(position);
    return pane->cursorRect(cursor).center();
}

}  // namespace

class ResultPaneTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Vorlan> m_window;
    Vorlan& window() { return *m_window; }

private slots:
    void init() { QVERIFY(openWindow(m_window)); }
    void cleanup() { m_window.reset(); }

    // A paste and a cut leave the text as the input left it (typed keys go to the command
    // editor); the keys and the mouse select, and the selection is copied.
    void resultPaneTakesNoTextButSelectsAndCopies()
    {
        enter(window(), "2^10");
        TextPane* result = window().resultPane();
        result->setFocus();
        QApplication::clipboard()->setText("pasted");
        QTest::keyClick(result, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);
        QCOMPARE(QApplication::clipboard()->text(), QString("pasted"));

        // Ctrl+A and Ctrl+C copy the whole text; Shift with the arrow keys selects.
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().toStdString(), OUTPUT_2_POW_10);
        QTest::keyClick(result, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("in> 2^10"));

        // A drag of the mouse over "1024".
        const int from = QString::fromStdString(OUTPUT_2_POW_10).indexOf("1024");
        QTest::mousePress(result->viewport(), Qt::LeftButton, Qt::NoModifier, pointAt(result, from));
        QTest::mouseMove(result->viewport(), pointAt(result, from + 4));
        QTest::mouseRelease(result->viewport(), Qt::LeftButton, Qt::NoModifier, pointAt(result, from + 4));
        QCOMPARE(result->textCursor().selectedText(), QString("1024"));
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("1024"));
        QCOMPARE(resultText(window()), OUTPUT_2_POW_10);

        // The right-click menu offers copying and selecting, nothing that changes the text.
        QStringList offered;
        QTimer::singleShot(0, this, [&offered] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    if (!action->isSeparator() && action->isVisible())
                        offered << action->text().remove('&').section('\t', 0, 0);
                menu->close();
            }
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), result->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(result->viewport(), &menuEvent);
        QCOMPARE(offered, QStringList({"Copy", "Select All", "Save as.."}));
    }

    void scrollBarAgreesWithTheShownLines_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow(":h") << ":h";
        QTest::newRow(":more") << ":more";
    }

    // The help texts are shown from their top with the bar at its top, its thumb drawn there
    // as a thumb; wherever the bar is
    // moved, the pane shows the lines it says, the last page at the bar's end. The next
    // help text is shown from its top again, with the bar there too.
    void scrollBarAgreesWithTheShownLines()
    {
        QFETCH(QString, input);
        const TextPane* result = window().resultPane();
        QScrollBar* bar = result->verticalScrollBar();
        for (int round = 0; round < 2; ++round) {
            enter(window(), input);
            QApplication::processEvents();
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), 0);
            QCOMPARE(firstShownLine(result), 0);
            // The thumb is drawn at the top of its groove, as long as the share of the
            // lines that the pane shows.
            const int lines = result->document()->lineCount();
            QCOMPARE(bar->maximum() + bar->pageStep(), lines);
            const auto [above, below] = thumbPlace(bar);
            QCOMPARE(above, 0.0);
            QVERIFY2(std::abs(below - double(bar->maximum()) / lines) < 0.05, qPrintable(QString::number(below)));
            // The thumb reads as the thumb: it is drawn darker than the empty groove below it,
            // which would otherwise read as a thumb at the bottom.
            const auto [thumbLight, grooveLight] = thumbAndGrooveLightness(bar);
            QVERIFY2(thumbLight + 40 < grooveLight,
                     qPrintable(QString("thumb %1, groove %2").arg(thumbLight).arg(grooveLight)));
            for (const int value : {bar->maximum(), bar->maximum() / 2, 1, bar->maximum()}) {
                bar->setValue(value);
                QCOMPARE(firstShownLine(result), value);
            }
            // At the end of the text the thumb is at the bottom of its groove.
            QCOMPARE(thumbPlace(bar).second, 0.0);
        }
    }
};

VORLAN_SHELL_TEST(ResultPaneTest);

#include "result_pane_test.moc"
