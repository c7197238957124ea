/*
 * Shows the program's HTML help in one shared window. On the first request, showTopic creates the
 * window. It then moves the window into the active modal dialog, if there is one, and opens the
 * page that findTopic picks. findTopic scans the help folder's pages for keywords in meta tags,
 * sorts them case-insensitively and takes the first prefix match. The window's buttons drive the
 * text browser's history, and the browser's signals enable them. The window deletes itself when
 * closed; the shared pointer then reads null, and the next request builds a new window.
 */
#include "help_window.h"

#include "modal_guest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace punctora {

namespace {

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// Returns a page's keywords in the order they appear, or an empty list when the file cannot be
// opened or has no keywords meta tag.
QStringList pageKeywords(const QString& page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The keywords sit in the head; no need to read a long page to its end.
    const QString head = QString::fromUtf8(file.read(64 * 1024));
    static const QRegularExpression metaTag(QStringLiteral("<meta\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral("([\\w-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    QStringList keywords;
    for (auto tags = metaTag.globalMatch(head); tags.hasNext();) {
        const QString tag = tags.next().captured();
        QString name;
        QString content;
        for (auto attributes = attribute.globalMatch(tag); attributes.hasNext();) {
            const auto match = attributes.next();
            // Double-quoted, single-quoted or bare value.
            QString value;
            // Only one of the three groups matches, and an empty quoted value leaves value empty.
            for (int group = 2; group <= 4 && value.isEmpty(); ++group)
                value = match.captured(group);
            // When an attribute is repeated within a tag, the last one wins.
            if (match.captured(1).compare(u"name", Qt::CaseInsensitive) == 0)
                name = value;
            else if (match.captured(1).compare(u"content", Qt::CaseInsensitive) == 0)
                content = value;
        }
        // Tags without name="keywords" are skipped, together with their content.
        if (name.compare(u"keywords", Qt::CaseInsensitive) != 0)
            continue;
        // Only &amp; is decoded; any other entity stays as written.
        content.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // For example, content="Contents; Adding Events;" yields Contents and Adding Events, and
        // the empty tail is dropped.
        for (const QString& keyword : content.split(u';', Qt::SkipEmptyParts)) {
            const QString trimmed = keyword.trimmed();
            if (!trimmed.isEmpty())
                keywords << trimmed;
        }
    }
    return keywords;
}

} // namespace

QString HelpWindow::findTopic(const QString& helpFile, const QString& keyword)
{
    const QString wanted = keyword.trimmed();
    // A blank keyword opens the entry page without scanning the folder.
    if (wanted.isEmpty())
        return helpFile;
    struct Entry
    {
        QString keyword;
        QString page;
    };
    std::vector<Entry> index;
    const QDir folder = QFileInfo(helpFile).absoluteDir();
    // The entry page first, so that it wins a tie with another page.
    QStringList pages{QFileInfo(helpFile).absoluteFilePath()};
    // The other pages follow in name order; the entry page is skipped by its absolute path so that
    // it is not scanned twice.
    for (const QString& name : folder.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                                QDir::Files, QDir::Name)) {
        const QString page = folder.absoluteFilePath(name);
        if (page != pages.front())
            pages << page;
    }
    for (const QString& page : pages) {
        for (const QString& pageKeyword : pageKeywords(page))
            index.push_back({pageKeyword, page});
    }
    // The sort is stable, so equal keywords keep page order and the entry page's copy comes first.
    std::stable_sort(index.begin(), index.end(), [](const Entry& a, const Entry& b) {
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
    });
    for (const auto& entry : index) {
        // For example, for "add", with "Address" on one page and "Adding Events" on another,
        // Adding Events sorts first, so its page wins.
        if (entry.keyword.startsWith(wanted, Qt::CaseInsensitive))
            return entry.page;
    }
    return helpFile;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Punctora Help"));
    // Closing destroys the window, and the shared QPointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 560);
    m_modalGuest = new ModalGuest(this);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setText(tr("Back"));
    // Disabled until the browser reports history to go back or forward to.
    m_back->setEnabled(false);
    m_forward = new QToolButton(this);
    m_forward->setObjectName(QStringLiteral("forwardButton"));
    m_forward->setText(tr("Forward"));
    m_forward->setEnabled(false);
    m_contents = new QToolButton(this);
    m_contents->setObjectName(QStringLiteral("contentsButton"));
    m_contents->setText(tr("Contents"));
    // The desktop's own arrows, beside the words.
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    for (QToolButton* button : {m_back, m_forward})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setAccessibleName(windowTitle());
    // Links to outside addresses open in the desktop's browser instead of loading here.
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QToolButton::clicked, this,
            [this] { m_browser->setSource(QUrl::fromLocalFile(m_helpFile)); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
}

void HelpWindow::open(const QString& helpFile, const QString& page)
{
    // Stored before the page loads, so the Contents button follows the latest help file.
    m_helpFile = helpFile;
    m_browser->setSource(QUrl::fromLocalFile(page));
}

QUrl HelpWindow::currentSource() const
{
    return m_browser->source();
}

HelpWindow* HelpWindow::instance()
{
    return theWindow();
}

HelpWindow* HelpWindow::showTopic(const QString& helpFile, const QString& keyword)
{
    auto& window = theWindow();
    // Runs on the first request, or after the previous window was closed and deleted.
    if (!window)
        window = new HelpWindow;
    // Help asked for from a modal dialog (About, the event editor) lives inside it until it
    // closes: usable at once and kept above it.
    window->m_modalGuest->followActiveModal();
    window->open(helpFile, findTopic(helpFile, keyword));
    window->show();
    // Clears only the minimized bit, so a maximized or full-screen state is kept.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace punctora
