#include "shell/vorlan_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "shell/dock_layout.h"
#include "shell/menus.h"
#include "shell/panes/hint_label.h"
#include "shell/panes/table_pane.h"
#include "shell/panes/text_pane.h"
#include "shell/panes/trace_pane.h"

namespace vorlan {

namespace {

const char* const WELCOME_TEXT = "欢迎使用 Vorlan";
const char* const VARIABLES_HINT =
    "<p align=\"center\" style=\"color:#606060\">Use <b style=\"color:#0000c0\">:list</b> to view the variables.</p>";
const char* const RESULT_HINT =
    "<p align=\"center\" style=\"color:#606060\">Type <b style=\"color:#0000c0\">:h</b> or "
    "<b style=\"color:#0000c0\">:help</b>, then Press <b style=\"color:#0000c0\">Enter</b> to run the command.</p>";

// Scroll bars whose thumb is darker than its groove. The default style draws the thumb
// lighter than the groove, so that with a long text shown from its top the grey groove
// below the thumb reads as a thumb at the bottom.
const char* const SCROLL_BAR_STYLE = R"(
QScrollBar:vertical { background: #ececec; width: 14px; margin: 0px; }
QScrollBar:horizontal { background: #ececec; height: 14px; margin: 0px; }
QScrollBar::handle:vertical { background: #a6a6a6; min-height: 24px; margin: 2px; border-radius: 4px; }
QScrollBar::handle:horizontal { background: #a6a6a6; min-width: 24px; margin: 2px; border-radius: 4px; }
QScrollBar::handle:hover { background: #8a8a8a; }
QScrollBar::handle:pressed { background: #6e6e6e; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

// A key that types into a text: a printable character (Shift allowed, not Ctrl, Alt or
// Meta), Return or Enter (with any modifier: the editor runs the input at once then),
// Backspace and Delete (alone).
bool typingKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return held == Qt::NoModifier;
    default:
        break;
    }
    if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

Vorlan::Vorlan()
{
    buildPanes();
    setStyleSheet(SCROLL_BAR_STYLE);
    setWindowTitle(tr("Vorlan"));
    m_menus = new MainMenus(*this);
    m_statusText = new QLabel(tr("Ready"), this);
    statusBar()->addWidget(m_statusText, 1);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    m_hintPane->setText(std::string(WELCOME_TEXT));
    QFont hintFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    hintFont.setStyleHint(QFont::Monospace);
    hintFont.setPixelSize(16);
    m_hintPane->setFont(hintFont);

    m_variablesPane->setColumns({{tr("Variable"), 5}, {tr("Value"), 10}});
    m_variablesHint = new HintLabel(VARIABLES_HINT, m_variablesPane->viewport());
    m_variablesHint->setObjectName("variablesHint");

    connect(m_variablesPane, &TablePane::cellClickedWith, this, &Vorlan::onVariablesClick);
    connect(m_tracePane, &TracePane::rowClicked, this, &Vorlan::recallTraceRow);
    connect(m_tracePane, &TracePane::rowDoubleClicked, this, &Vorlan::rerunTraceRow);

    // The Result, Hint and Info panes are for reading: they take no typed text, while their
    // text can still be selected, with the mouse and with the keys, and copied. What is
    // typed into them goes to the command editor (see eventFilter).
    for (TextPane* pane : readingPanes()) {
        pane->setReadOnly(true);
        pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        pane->installEventFilter(this);
    }
    m_resultHint = new HintLabel(RESULT_HINT, m_resultPane->viewport());
    m_resultHint->setObjectName("resultHint");
    m_commandEditor->installEventFilter(this);

    connect(m_commandEditor, &CommandEditor::keyReached, this, &Vorlan::onKey);
    for (TextPane* pane : readingPanes())
        connect(pane->saveAction(), &QAction::triggered, this, [this, pane] { exportPane(*pane); });

    // "Exit" ends the event loop once the window has closed (and saved the layout).
    connect(this, &Vorlan::exitRequested, qApp, [](int code) { QCoreApplication::exit(code); });

    loadFunctionRegistry();
    setUpDocking(*this);
    // Floating or docking the Command pane moves the editor into another window, and Qt
    // hands the keyboard of the window it left to the next pane in the window (the Result
    // pane, say). Once the pane is in its new window, the editor takes the keyboard there.
    // (The layout restored above has placed the panes before this.)
    connect(dock("Command"), &QDockWidget::topLevelChanged, this,
            [this] { QTimer::singleShot(0, this, &Vorlan::keyboardToMovedEditor); });
    m_commandEditor->setFocus();
}

Vorlan::~Vorlan() = default;

void Vorlan::buildPanes()
{
    m_resultPane = new TextPane("Result", this);
    m_hintPane = new TextPane("Hint", this);
    m_infoPane = new TextPane("Info", this);
    m_listPane = new TablePane("List", this);
    m_variablesPane = new TablePane("Variables", this);
    m_tracePane = new TracePane(this);
    m_commandEditor = new CommandEditor(this);
}

void Vorlan::loadFunctionRegistry()
{
    m_functionRegistry.installFunctions();
    m_functionRegistry.buildPrototypes();
    m_functionRegistry.refreshSortedLists();
    m_functionRegistry.getSortedList(m_functionPrototypes, true);
    m_functionRegistry.getSortedList(m_functionNames, false);
}

QDockWidget* Vorlan::dock(const QString& title) const
{
    return findChild<QDockWidget*>(title, Qt::FindDirectChildrenOnly);
}

void Vorlan::showPane(QWidget* pane)
{
    if (auto* frame = qobject_cast<QDockWidget*>(pane->parentWidget())) {
        frame->show();
        // A pane stacked as a tab comes to the front.
        frame->raise();
    }
    pane->show();
}

void Vorlan::removeHintLabels()
{
    delete m_variablesHint;
    m_variablesHint = nullptr;
    delete m_resultHint;
    m_resultHint = nullptr;
}

void Vorlan::clearHint()
{
    m_hintPane->clear();
}

void Vorlan::setHintText(const std::string& text)
{
    m_hintPane->setText(text);
}

void Vorlan::showHint()
{
    showPane(m_hintPane);
}

void Vorlan::clearTraceRows()
{
    m_tracePane->clearRows();
}

void Vorlan::clearVariableRows()
{
    m_variablesPane->clearRows();
}

void Vorlan::showVariables()
{
    showPane(m_variablesPane);
}

void Vorlan::appendVariableRow(const std::string& name, const std::string& value)
{
    m_variablesPane->addRow({name, value});
}

void Vorlan::showMenuHelp(const QString& text)
{
    m_statusText->setText(text.isEmpty() ? tr("Ready") : text);
}

QString Vorlan::statusText() const
{
    return m_statusText->text();
}

std::string Vorlan::infoText() const
{
    return m_infoPane->text();
}

void Vorlan::onVariablesClick(int row, int column, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier) || row < 0 || row >= m_variablesPane->rowCount() || column < 0
        || column >= m_variablesPane->columnCount())
        return;
    const QTableWidgetItem* cell = m_variablesPane->item(row, column);
    m_commandEditor->insertPlainText(cell ? cell->text() : QString());
    focusCommandEditor();
}

void Vorlan::focusCommandEditor()
{
    // A floating Command pane is a window of its own: the editor has the keyboard only
    // while that window is the active one.
    m_commandEditor->window()->activateWindow();
    m_commandEditor->setFocus(Qt::OtherFocusReason);
}

void Vorlan::keyboardToMovedEditor()
{
    if (m_commandEditor->isVisible() && QApplication::activeModalWidget() == nullptr)
        focusCommandEditor();
}

bool Vorlan::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (watched == m_commandEditor) {
        // The release of a handed key came to the editor itself, once it had the keyboard.
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            m_handedKeys.removeOne(key->key());
        return false;
    }
    const auto panes = readingPanes();
    if (std::find(panes.begin(), panes.end(), watched) == panes.end())
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyPress) {
        if (!typingKey(*key))
            return false;
        if (!m_handedKeys.contains(key->key()))
            m_handedKeys << key->key();
        // The editor takes the keyboard for the keys that follow, and gets this one: a
        // statement typed after a click into the Result pane is typed and runs.
        focusCommandEditor();
    } else {
        // The release of a key whose press went to the editor goes there as well (Return
        // runs the input on its release), also while the editor's floating pane is not yet
        // the active window.
        if (!m_handedKeys.contains(key->key()))
            return false;
        if (!key->isAutoRepeat())
            m_handedKeys.removeOne(key->key());
    }
    const std::unique_ptr<QEvent> handed(event->clone());
    QApplication::sendEvent(m_commandEditor, handed.get());
    return true;
}

void Vorlan::closeEvent(QCloseEvent* event)
{
    saveDockLayout(*this);
    event->accept();
}

void Vorlan::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The floating panes of a restored layout come up once the window is on the screen. A
    // window manager leaves the keyboard with the window it mapped first, so the window
    // that holds the command editor (the floating Command pane, else this one) asks for it
    // then: the editor has the focus at start, wherever its pane lies.
    QTimer::singleShot(0, this, [this] {
        if (!finishDockLayoutRestore(*this).isEmpty() && m_commandEditor->isVisible())
            focusCommandEditor();
    });
}

}  // namespace vorlan

