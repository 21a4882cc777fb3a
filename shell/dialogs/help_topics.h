#pragma once
// The user guide and the About text: topic documents compiled into the program (topics/,
// zlib-compressed Qt resources), a registry of them by group and name, the help window that
// browses them, and the About dialog.
//
// A topic is named by its group, its name and its language: the link
// "topic://VorlanApp/app/main$zh-cn" names the topic "main_zh-cn" of the group "app".
#include <QDialog>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;
class QToolButton;

namespace vorlan {

struct Topic {
    QString group;     // "About" or "app"
    QString name;      // with its language: "main_zh-cn"
    QString title;     // as the help window's topic list shows it
    QString resource;  // the compressed document in the program: ":/topics/main_zh-cn.html"
};

// Enter the About and the guide's topics into the registry; once, before the window exists.
// Calling them again changes nothing.
void registerAboutTopics();
void registerHelpTopics();

// Every registered topic, in the order of registration.
const std::vector<Topic>& registeredTopics();

// "zh-cn" for language 1, else "en-us".
QString topicLanguageCode(int topicLanguage);

// The link of a topic: "topic://VorlanApp/" + group + "/" + name + "$" + language.
QUrl topicLink(const QString& group, const QString& name, const QString& language);

// The registered topic a link names, if any.
std::optional<Topic> findTopic(const QUrl& link);

// The document of a topic as HTML ({VERSION} and {QT_VERSION} filled in); empty if none.
QString topicDocument(const Topic& topic);

// The style sheet every topic page is shown with.
QString topicStyleSheet();

// A browser whose "topic://" links open registered topics; other links (the About image)
// load as usual.
class TopicBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TopicBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

// The help window: the guide's topics in a list beside the page, with back and forward.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(int topicLanguage, QWidget* parent = nullptr);

    // Shows the topic a link names; false (and no change) when there is none.
    bool openLink(const QUrl& link);
    TopicBrowser* browser() const { return m_browser; }
    QListWidget* topicList() const { return m_topicList; }
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }

private:
    void selectListRow(const QUrl& link);

    TopicBrowser* m_browser = nullptr;
    QListWidget* m_topicList = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

// The About dialog: the About topic in a view without scroll bar and an "OK" button.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(int topicLanguage, QWidget* parent = nullptr);
    QTextBrowser* info() const { return m_info; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QTextBrowser* m_info = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The Help menu's "Help & Topics": the help window on the guide's main page, modal.
void showHelpTopics(QWidget* parent, int topicLanguage);
// The Help menu's "About": the About dialog, modal.
void showAbout(QWidget* parent, int topicLanguage);

}  // namespace vorlan
