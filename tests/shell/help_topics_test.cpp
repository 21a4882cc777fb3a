// The user guide and the About dialog: every topic is in the program, the help window opens
// on "User Guide", its links reach the guide's pages and each page leads back, and the About
// dialog shows its text and image and closes with OK or Escape.
#include <QApplication>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include "interp/function_registry.h"
#include "shell/dialogs/help_topics.h"
#include "shell/menus.h"
#include "shell_test_support.h"

using namespace vorlan;

namespace {

// Page names in the order in which the main page links to them.
// theMainPageLinksToTheEightPagesAndEachLinksBack() compares the two as ordered lists, so a page
// added, dropped or moved in the guide has to change here too.
const QStringList GUIDE_PAGES = {"instruction", "basic_operations", "functions", "base_conversion",
                                 "fractional_arithmetic", "fn_eq24", "solve_equation", "IndefiniteEquation"};

// Scans the raw HTML and returns the targets in document order, repeats included. Only
// double-quoted href values with the topic scheme count: a web link or a single-quoted href is
// passed over, and a page without a match gives an empty list.
QStringList linksOf(const QString& html)
{
    QStringList links;
    static const QRegularExpression href("href=\"(topic://[^\"]+)\"");
    for (auto match = href.globalMatch(html); match.hasNext();)
        links << match.next().captured(1);
    return links;
}

// Closes the next modal window that opens, after checking what it shows.
template <typename Check>
void whenModalOpens(Check check)
{
    // The zero timer fires once an event loop runs, which is the modal window's own loop. So this
    // has to be called just before the call that blocks. A QVERIFY that fails inside `check`
    // returns from `check` alone, so close() still runs and the blocked call can return.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        check(modal);
        modal->close();
    });
}

}  // namespace

class HelpTopicsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, which all read the topics registered here.
    void initTestCase()
    {
        registerAboutTopics();
        registerHelpTopics();
        registerHelpTopics();  // a second registration adds nothing
    }

    void everyTopicIsInTheProgramWithItsTitle()
    {
        const std::vector<Topic>& topics = registeredTopics();
        // Counted after the help topics were registered twice, so a topic entered a second time
        // would raise the number above 13.
        QCOMPARE(int(topics.size()), 13);
        for (const Topic& topic : topics) {
            const QString html = topicDocument(topic);
            QVERIFY2(!html.isEmpty(), qPrintable(topic.name));
            QTextDocument document;
            document.setHtml(html);
            // The title comes from the page's own HTML title element and must be the one it was
            // registered with.
            QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), topic.title);
        }
        const auto main = findTopic(QUrl("topic://VorlanApp/app/main$zh-cn"));
        QVERIFY(main.has_value());
        QCOMPARE(main->title, QString("User Guide"));
        // These three links each differ from the one found above in a single part: the language,
        // the name, then the scheme. One wrong part is enough for no match.
        QVERIFY(!findTopic(QUrl("topic://VorlanApp/app/main$en-us")).has_value());
        QVERIFY(!findTopic(QUrl("topic://VorlanApp/app/nothing$zh-cn")).has_value());
        QVERIFY(!findTopic(QUrl("https://VorlanApp/app/main$zh-cn")).has_value());
    }

    void theMainPageLinksToTheEightPagesAndEachLinksBack()
    {
        const QString mainHtml = topicDocument(*findTopic(topicLink("app", "main", "zh-cn")));
        QList<QUrl> expected;
        for (const QString& page : GUIDE_PAGES)
            expected << topicLink("app", page, "zh-cn");
        QList<QUrl> links;
        for (const QString& link : linksOf(mainHtml))
            links << QUrl(link);
        // Order and number count here: a repeated link or a ninth one fails as surely as a missing
        // one.
        QCOMPARE(links, expected);
        for (const Topic& topic : registeredTopics()) {
            // The registered name joins page and language with an underscore, while the link has a
            // dollar sign: "main_zh-cn" against "main$zh-cn". The main page is skipped because it
            // need not link to itself.
            if (topic.group != "app" || topic.name == "main_zh-cn")
                continue;
            const QStringList links = linksOf(topicDocument(topic));
            QVERIFY2(std::any_of(links.begin(), links.end(),
                                 [](const QString& link) { return QUrl(link) == topicLink("app", "main", "zh-cn"); }),
                     qPrintable(topic.name));
            // Every link of every page names a topic that exists.
            for (const QString& link : linksOf(topicDocument(topic)))
                QVERIFY2(findTopic(QUrl(link)).has_value(), qPrintable(link));
        }
    }

    // The main page's table names the seven panes and says what each shows: the Hint pane
    // its welcome text and the last matrix assigned, and that it is for reading; the List pane
    // nothing.
    void theMainPageSaysWhatEachPaneShows()
    {
        const QString mainHtml = topicDocument(*findTopic(topicLink("app", "main", "zh-cn")));
        // Matches a row of two plain cells written on one line, since the dot does not match a
        // line break. The lazy second group stops at the first cell and row end, and keeps inner
        // markup such as the code tags expected in the Hint text below.
        static const QRegularExpression row("<tr><td>(\\w+)</td><td>(.*?)</td></tr>");
        QStringList panes;
        QString hint;
        QString list;
        for (auto match = row.globalMatch(mainHtml); match.hasNext();) {
            const auto found = match.next();
            panes << found.captured(1);
            if (found.captured(1) == "Hint")
                hint = found.captured(2);
            else if (found.captured(1) == "List")
                list = found.captured(2);
        }
        // Sorted so that the rows may stand in any order on the page; a missing or doubled pane
        // still fails.
        panes.sort();
        QCOMPARE(panes, QStringList({"Command", "Hint", "Info", "List", "Result", "Trace", "Variables"}));
        QCOMPARE(hint, QString("提示窗格：启动时的欢迎文字 \"欢迎使用 Vorlan\"；给变量赋一个矩阵之后，显示最后赋值的矩阵："
                               "类型、名称、大小、各元素和行列式（<code>:clear</code> 之后仍然显示）。"
                               "窗格只供阅读，与结果窗格相同：可以选择、复制；在这里键入的字符、Enter、Backspace 和 Delete "
                               "会送到命令窗格。"));
        QCOMPARE(list, QString("列表窗格：始终为空。"));
    }

    void theFunctionsPageListsEveryBuiltinWithItsPrototype()
    {
        FunctionRegistry registry;
        registry.installFunctions();
        registry.buildPrototypes();
        registry.refreshSortedLists();
        std::vector<std::string> prototypes;
        registry.getSortedList(prototypes, true);
        // Pins the number of builtins, and keeps the loop below from passing on an empty list. A
        // new builtin needs this number raised and its prototype added to the functions page.
        QCOMPARE(int(prototypes.size()), 84);
        QTextDocument document;
        document.setHtml(topicDocument(*findTopic(topicLink("app", "functions", "zh-cn"))));
        // Plain text has the tags removed and the entities decoded, so a prototype is compared
        // with what the reader sees.
        const QString text = document.toPlainText();
        for (const std::string& prototype : prototypes)
            QVERIFY2(text.contains(QString::fromStdString(prototype)), prototype.c_str());
    }

    void theHelpWindowFollowsEveryLinkAndComesBack()
    {
        HelpWindow window(1);
        TopicBrowser* browser = window.browser();
        QCOMPARE(browser->documentTitle(), QString("User Guide"));
        // Fewer than the 13 registered topics: being registered does not by itself put a topic in
        // this list.
        QCOMPARE(window.topicList()->count(), 11);
        QCOMPARE(window.topicList()->currentItem()->text(), QString("User Guide"));
        QVERIFY(!window.backButton()->isEnabled());
        // Each pass starts and ends on the main page. With history main, instruction: back gives
        // main, forward gives instruction, and the last openLink() adds main again. Without that
        // last step, back in the next pass would land on the previous guide page instead of "User
        // Guide".
        for (const QString& page : GUIDE_PAGES) {
            const QUrl link = topicLink("app", page, "zh-cn");
            QVERIFY(window.openLink(link));
            QCOMPARE(browser->source(), link);
            QCOMPARE(browser->documentTitle(), findTopic(link)->title);
            QVERIFY(browser->toPlainText().contains("返回主页"));
            QVERIFY(window.backButton()->isEnabled());
            QTest::mouseClick(window.backButton(), Qt::LeftButton);
            QCOMPARE(browser->documentTitle(), QString("User Guide"));
            QVERIFY(window.forwardButton()->isEnabled());
            QTest::mouseClick(window.forwardButton(), Qt::LeftButton);
            QCOMPARE(browser->source(), link);
            QVERIFY(window.openLink(topicLink("app", "main", "zh-cn")));
        }
        // A link to an unknown topic is refused and leaves the current page showing.
        QVERIFY(!window.openLink(QUrl("topic://VorlanApp/app/nothing$zh-cn")));
        QCOMPARE(browser->documentTitle(), QString("User Guide"));
    }

    void theTopicListOpensItsPage()
    {
        HelpWindow window(1);
        QListWidget* list = window.topicList();
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            // The signal is emitted directly, so the window need not be shown and no click
            // position has to be worked out. Each item carries its link as a QUrl under
            // Qt::UserRole.
            emit list->itemClicked(item);
            QCOMPARE(window.browser()->source(), item->data(Qt::UserRole).toUrl());
            QVERIFY(!window.browser()->toPlainText().isEmpty());
        }
    }

    void showHelpTopicsIsModalOnTheMainPage()
    {
        // Set last in the check, so it stays false if a check before it fails, or if
        // showHelpTopics() returns without having run an event loop.
        bool seen = false;
        whenModalOpens([&seen](QWidget* modal) {
            auto* window = qobject_cast<HelpWindow*>(modal);
            QVERIFY(window != nullptr);
            QCOMPARE(window->browser()->documentTitle(), QString("User Guide"));
            seen = true;
        });
        showHelpTopics(nullptr, 1);
        QVERIFY(seen);
    }

    void theAboutDialogShowsItsTextAndImageAndCloses()
    {
        AboutDialog dialog(1);
        QCOMPARE(dialog.windowTitle(), QString("About"));
        QVERIFY(dialog.info()->document()->defaultStyleSheet().contains("h1"));
        QCOMPARE(dialog.size(), QSize(456, 288));
        QCOMPARE(dialog.cancelButton()->text(), QString("OK"));
        QCOMPARE(dialog.info()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QString text = dialog.info()->toPlainText();
        QVERIFY(text.contains("VORLAN"));
        QVERIFY(text.contains("0.542"));
        // qVersion() is the version of the Qt library in use at run time, so the expected text
        // follows a change of Qt.
        QVERIFY(text.contains(QString("Qt ") + qVersion()));
        QVERIFY(text.contains("保留所有权利"));
        QVERIFY(dialog.info()->toHtml().contains("qrc:/topics/about.png"));
        // Loads the picture through the text widget, by the same address its HTML names. Bytes
        // that are missing or cannot be decoded give a null image of size 0x0, which fails the
        // comparison.
        const QImage picture = QImage::fromData(
            dialog.info()->loadResource(QTextDocument::ImageResource, QUrl("qrc:/topics/about.png")).toByteArray());
        QCOMPARE(picture.size(), QSize(96, 96));

        // Language 0 gives the English text, where 1 above gave the Chinese.
        AboutDialog english(0);
        QVERIFY(english.info()->toPlainText().contains("All rights reserved"));

        // OK and Escape both close the dialog with the cancel code.
        for (int way = 0; way < 2; ++way) {
            AboutDialog shown(1);
            // Queued before exec(), which blocks until the dialog closes; the click or key press
            // then happens inside its loop, while `shown` is still alive.
            QTimer::singleShot(0, [&shown, way] {
                if (way == 0)
                    QTest::mouseClick(shown.cancelButton(), Qt::LeftButton);
                else
                    QTest::keyClick(&shown, Qt::Key_Escape);
            });
            QCOMPARE(shown.exec(), int(QDialog::Rejected));
        }
    }

    void showAboutIsModal()
    {
        bool seen = false;
        whenModalOpens([&seen](QWidget* modal) {
            QVERIFY(qobject_cast<AboutDialog*>(modal) != nullptr);
            seen = true;
        });
        showAbout(nullptr, 1);
        QVERIFY(seen);
    }

    void theHelpMenuOpensTheHelpWindowAndTheAboutDialog()
    {
        std::unique_ptr<Vorlan> window;
        QVERIFY(test::openWindow(window));
        QString opened;
        // Queued only once the window is open: an earlier timer could fire while the window is
        // being opened and find no modal window. Each timer fires once, so the About action needs
        // its own.
        whenModalOpens([&opened](QWidget* modal) { opened = modal->objectName(); });
        window->menus().helpTopicsAction()->trigger();
        QCOMPARE(opened, QString("helpWindow"));
        whenModalOpens([&opened](QWidget* modal) { opened = modal->objectName(); });
        window->menus().aboutAction()->trigger();
        QCOMPARE(opened, QString("aboutDialog"));
    }
};

VORLAN_SHELL_TEST(HelpTopicsTest);

#include "help_topics_test.moc"
