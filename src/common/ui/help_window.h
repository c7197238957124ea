#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace punctora {

class ModalGuest;

// The help: one window for the whole program, showing the HTML pages of the help folder.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Opens (or brings forward) the help window at the topic for keyword.
    static HelpWindow* showTopic(const QString& helpFile, const QString& keyword);
    // The window currently open, if any.
    static HelpWindow* instance();

    // The page whose keyword comes first, in the keyword index, among those that begin with
    // keyword (case-insensitive). Pages name their keywords in
    // <meta name="keywords" content="Contents;Adding Events">, separated by ";".
    // helpFile itself when nothing matches.
    static QString findTopic(const QString& helpFile, const QString& keyword);

    QUrl currentSource() const;

private:
    explicit HelpWindow(QWidget* parent = nullptr);
    void open(const QString& helpFile, const QString& page);

    ModalGuest* m_modalGuest = nullptr;
    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_contents = nullptr;
    QString m_helpFile;
};

} // namespace punctora
