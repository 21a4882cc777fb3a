#pragma once
// Helpers of the window's tests: registering a test class with the one test program,
// a configuration folder of the test's own, typing into the command editor and clicking
// Trace rows.
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/panes/command_editor.h"
#include "shell/panes/table_pane.h"
#include "shell/panes/text_pane.h"
#include "shell/panes/trace_pane.h"
#include "shell/vorlan_window.h"

namespace vorlan::test {

using ShellTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<ShellTestFactory>& shellTests();

template <typename T>
struct ShellTestRegistration {
    ShellTestRegistration() { shellTests().push_back([] { return std::make_unique<T>(); }); }
};

#define VORLAN_SHELL_TEST(Class) static const vorlan::test::ShellTestRegistration<Class> registration_##Class

// Points the user's configuration folder (where "docklayout.dat" lies) at a fresh empty
// folder for the lifetime of the object.
class ScopedConfigFolder {
public:
    ScopedConfigFolder()
        : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
    }
    ~ScopedConfigFolder() { qputenv("XDG_CONFIG_HOME", m_previous); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

// Calls `seen` whenever `watched` receives an event of `type`, before it is handled.
class EventSpy : public QObject {
public:
    EventSpy(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : m_watched(watched)
        , m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == m_watched && event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QObject* m_watched;
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// A new window, shown and exposed; false when it never got onto the screen.
inline bool openWindow(std::unique_ptr<Vorlan>& window)
{
    window = std::make_unique<Vorlan>();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// True when the pane is shown and, when it is stacked with others as tabs, its tab is the
// current one.
inline bool inFront(const Vorlan& window, const QString& title)
{
    if (!window.dock(title)->isVisible())
        return false;
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int index = 0; index < tabs->count(); ++index)
            if (tabs->tabText(index) == title)
                return tabs->currentIndex() == index;
    return true;
}

inline void typeInto(Vorlan& window, const QString& text)
{
    QTest::keyClicks(window.commandEditor(), text);
}

inline void pressEnter(Vorlan& window, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.commandEditor(), Qt::Key_Return, modifiers);
}

// Types the text and presses Enter.
inline void enter(Vorlan& window, const QString& text)
{
    typeInto(window, text);
    pressEnter(window);
}

inline std::vector<std::string> traceRows(const Vorlan& window)
{
    std::vector<std::string> rows;
    for (int row = 0; row < window.tracePane()->rowCount(); ++row)
        rows.push_back(window.tracePane()->cell(row, 0));
    return rows;
}

inline std::string resultText(const Vorlan& window)
{
    return window.resultPane()->text();
}

inline std::string editorText(const Vorlan& window)
{
    return window.commandEditor()->toPlainText().toStdString();
}

// The centre of a Trace row, in the coordinates of the table's viewport.
inline QPoint rowCentre(const Vorlan& window, int row)
{
    const TracePane* trace = window.tracePane();
    return trace->visualRect(trace->model()->index(row, 0)).center();
}

inline void clickRow(Vorlan& window, int row)
{
    QTest::mouseClick(window.tracePane()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(window, row));
}

// A double click as the window system delivers it: press, release, then the second press
// arriving as a double click, and its release.
inline void doubleClickRow(Vorlan& window, int row)
{
    QWidget* viewport = window.tracePane()->viewport();
    const QPointF at = rowCentre(window, row);
    const QPointF global = viewport->mapToGlobal(at);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

}  // namespace vorlan::test
