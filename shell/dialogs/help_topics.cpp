/*
 * Turns fixed tables of topics into a registry and shows their pages in the help window and the
 * About dialog. A link made by topicLink() is resolved by findTopic() against the registry, and
 * topicDocument() then reads the page from the program's resources. In the help window the list,
 * the page links and the history all change the browser's source, and its sourceChanged signal
 * brings the list and the title along. The registry is shared by the whole process and has to be
 * filled before either window is built, as their constructors read it.
 */
#include "shell/dialogs/help_topics.h"

#include <QFile>
#include <algorithm>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <sstream>
#include <string_view>

#include "interp/console_texts.h"

// Resources compiled into a static library are entered by hand.
static void initTopicResources()
{
    // The macro declares an external function, so it has to expand outside every namespace; that
    // is why this helper stands before vorlan.
    Q_INIT_RESOURCE(topics);
}

namespace vorlan {

namespace {

const char* const PACKAGE = "VorlanApp";
// Kept in lower case, as QUrl lowers the scheme of a link and findTopic() compares it exactly.
const char* const TOPIC_SCHEME = "topic";

// One row of the tables below. Group and name together are the key; the name ends in "_" and the
// language code, which the lookup by link relies on.
struct TopicEntry {
    const char* group;
    const char* name;
    const char* title;
};

// The two groups, in the order the help window lists them. Titles are UTF-8.
const TopicEntry ABOUT_TOPICS[] = {
    {"About", "About_en-us", ""},
    {"About", "About_zh-cn", "About"},
};

const TopicEntry HELP_TOPICS[] = {
    {"app", "main_zh-cn", "User Guide"},
    {"app", "instruction_zh-cn", "This is the second page"},
    {"app", "basic_operations_zh-cn", "数学运算"},
    {"app", "functions_zh-cn", "内置函数"},
    {"app", "base_conversion_zh-cn", "进制转换"},
    {"app", "fractional_arithmetic_zh-cn", "分数运算"},
    {"app", "fn_eq24_zh-cn", "算二十四"},
    {"app", "solve_equation_zh-cn", "?topic \"解方程\";解方程"},
    {"app", "IndefiniteEquation_zh-cn", "\xEF\xBB\xBF解不定方程"},
    {"app", "define_variable_zh-cn", "变量定义"},
    {"app", "matrix_input_zh-cn", "矩阵输入"},
};

// Adding a topic may move the stored ones, so pointers and iterators into the registry do not
// outlast a registration.
std::vector<Topic>& topicRegistry()
{
    static std::vector<Topic> topics;
    return topics;
}

template <std::size_t N>
void registerTopics(const TopicEntry (&entries)[N])
{
    initTopicResources();
    std::vector<Topic>& topics = topicRegistry();
    for (const TopicEntry& entry : entries) {
        const QString name = QString::fromUtf8(entry.name);
        // The first entry for a group and name wins; a later one is skipped even if its title
        // differs. This lets the show functions below register on each call.
        const bool known = std::any_of(topics.begin(), topics.end(), [&](const Topic& topic) {
            return topic.group == QLatin1String(entry.group) && topic.name == name;
        });
        if (known)
            continue;
        QString title = QString::fromUtf8(entry.title);
        // fromUtf8 drops a leading byte-order mark; a title that has one keeps it.
        if (std::string_view(entry.title).starts_with("\xEF\xBB\xBF"))
            title.prepend(QChar(0xFEFF));
        // The group is not part of the path: "About_zh-cn" is read from
        // ":/topics/About_zh-cn.html". Two groups using the same name would share one page.
        topics.push_back({QString::fromUtf8(entry.group), name, title, ":/topics/" + name + ".html"});
    }
}

QString programVersion()
{
    std::ostringstream text;
    text << PROGRAM_VERSION;
    return QString::fromStdString(text.str());
}

}  // namespace

void registerAboutTopics() { registerTopics(ABOUT_TOPICS); }

void registerHelpTopics() { registerTopics(HELP_TOPICS); }

const std::vector<Topic>& registeredTopics() { return topicRegistry(); }

QString topicLanguageCode(int topicLanguage) { return topicLanguage == 1 ? "zh-cn" : "en-us"; }

QUrl topicLink(const QString& group, const QString& name, const QString& language)
{
    // This form of arg() fills all five markers in one pass, so a "%1" inside a name is not
    // replaced in turn.
    return QUrl(QString("%1://%2/%3/%4$%5").arg(TOPIC_SCHEME, PACKAGE, group, name, language));
}

// Reverses topicLink(): the path "/app/main$zh-cn" splits into "app" and "main$zh-cn", the "$"
// becomes "_", and "main_zh-cn" is looked up in the group "app". Group and name must match in
// case. The result is a copy, so it stays valid when more topics are registered.
std::optional<Topic> findTopic(const QUrl& link)
{
    // QUrl keeps the host in lower case, so the package is compared without case.
    if (link.scheme() != TOPIC_SCHEME || link.host().compare(PACKAGE, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringList parts = link.path().split('/', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    const QString group = parts[0];
    // The last "$" separates the language, so a name may contain one itself.
    const qsizetype dollar = parts[1].lastIndexOf('$');
    if (dollar < 0)
        return std::nullopt;
    const QString name = parts[1].left(dollar) + "_" + parts[1].mid(dollar + 1);
    for (const Topic& topic : topicRegistry())
        if (topic.group == group && topic.name == name)
            return topic;
    return std::nullopt;
}

QString topicDocument(const Topic& topic)
{
    QFile file(topic.resource);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace("{VERSION}", programVersion());
    // qVersion() gives the Qt library the program runs with, which may be newer than the one it
    // was built with.
    text.replace("{QT_VERSION}", QString::fromLatin1(qVersion()));
    return text;
}

QString topicStyleSheet()
{
    QFile file(":/topics/topics.css");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TopicBrowser::TopicBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    // A default style sheet affects only HTML set after it, so it has to be in place before the
    // first page is loaded.
    document()->setDefaultStyleSheet(topicStyleSheet());
}

QVariant TopicBrowser::loadResource(int type, const QUrl& name)
{
    // Answers for the page itself and for whatever a page refers to by a topic link. An unknown
    // topic gives an invalid QVariant, Qt's sign that nothing was loaded, and the base class is
    // not asked.
    if (name.scheme() == TOPIC_SCHEME) {
        const std::optional<Topic> topic = findTopic(name);
        return topic ? QVariant(topicDocument(*topic)) : QVariant();
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(int topicLanguage, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("helpWindow");
    setWindowTitle(tr("Help & Topics"));
    resize(900, 640);

    m_back = new QToolButton(this);
    m_back->setObjectName("helpBack");
    m_back->setText(tr("Back"));
    // The history is empty at first; the browser's availability signals, connected below, switch
    // both buttons from then on.
    m_back->setEnabled(false);
    m_forward = new QToolButton(this);
    m_forward->setObjectName("helpForward");
    m_forward->setText(tr("Forward"));
    m_forward->setEnabled(false);
    auto* home = new QToolButton(this);
    home->setObjectName("helpHome");
    home->setText(tr("Home"));

    m_topicList = new QListWidget(this);
    m_topicList->setObjectName("helpTopicList");
    const QString language = topicLanguageCode(topicLanguage);
    for (const Topic& topic : registeredTopics()) {
        if (topic.group != "app" || !topic.name.endsWith("_" + language))
            continue;
        // Takes off the language and its underscore: "main_zh-cn" has 10 characters and "zh-cn" 5,
        // so the first 10 - 5 - 1 = 4 remain, "main".
        const QString bare = topic.name.left(topic.name.size() - language.size() - 1);
        // A topic whose page is missing or empty is listed by its registry name in place of its
        // title.
        auto* item = new QListWidgetItem(topicDocument(topic).isEmpty() ? topic.name : topic.title,
                                         m_topicList);
        // The link is kept with the item: a click opens it, and selectListRow() finds the row by
        // it.
        item->setData(Qt::UserRole, topicLink(topic.group, bare, language));
    }

    m_browser = new TopicBrowser(this);
    m_browser->setObjectName("helpBrowser");

    auto* split = new QSplitter(this);
    split->addWidget(m_topicList);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(home);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    const QUrl mainPage = topicLink("app", "main", language);
    connect(home, &QToolButton::clicked, this, [this, mainPage] { openLink(mainPage); });
    connect(m_topicList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openLink(item->data(Qt::UserRole).toUrl()); });
    // Where the platform activates items on a single click, both signals arrive for it; the second
    // openLink() finds the page already shown and does nothing.
    connect(m_topicList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openLink(item->data(Qt::UserRole).toUrl()); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& link) {
        selectListRow(link);
        setWindowTitle(m_browser->documentTitle().isEmpty() ? tr("Help & Topics")
                                                            : m_browser->documentTitle());
    });
    // Comes after the connections, so that the first page also selects its row, sets the title and
    // updates the buttons.
    openLink(mainPage);
}

bool HelpWindow::openLink(const QUrl& link)
{
    if (!findTopic(link))
        return false;
    // The page already on show is not loaded again, which would scroll it back to the top.
    if (m_browser->source() != link)
        m_browser->setSource(link, QTextDocument::HtmlResource);
    return true;
}

void HelpWindow::selectListRow(const QUrl& link)
{
    for (int row = 0; row < m_topicList->count(); ++row)
        if (m_topicList->item(row)->data(Qt::UserRole).toUrl() == link) {
            // Changing the current row emits neither itemClicked nor itemActivated, so this does
            // not lead back into openLink().
            m_topicList->setCurrentRow(row);
            return;
        }
}

AboutDialog::AboutDialog(int topicLanguage, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("aboutDialog");
    setWindowTitle(tr("About"));
    // The About layout: a 456 x 288 box, the text 4 from the edges and 252 high, the button
    // 72 x 24 centred 260 from the top.
    setFixedSize(456, 288);
    m_info = new QTextBrowser(this);
    m_info->setObjectName("info");
    m_info->setGeometry(4, 4, 456 - 8, 252);
    m_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Clicks on links do not navigate, so the About text stays in place.
    m_info->setOpenLinks(false);
    m_info->document()->setDefaultStyleSheet(topicStyleSheet());
    m_cancel = new QPushButton(tr("OK"), this);
    m_cancel->setObjectName("cancel");
    // The button starts at (456 - 72) / 2 = 192 and ends at 260 + 24 = 284, which leaves 4 below
    // it, as around the text.
    m_cancel->setGeometry((456 - 72) / 2, 260, 72, 24);
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QUrl link = topicLink("About", "About", topicLanguageCode(topicLanguage));
    if (const std::optional<Topic> topic = findTopic(link))
        m_info->setHtml(topicDocument(*topic));
}

void showHelpTopics(QWidget* parent, int topicLanguage)
{
    // Must come before the window is built: its constructor lists the topics and opens the main
    // page from the registry.
    registerHelpTopics();
    HelpWindow window(topicLanguage, parent);
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

void showAbout(QWidget* parent, int topicLanguage)
{
    registerAboutTopics();
    AboutDialog dialog(topicLanguage, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

}  // namespace vorlan
