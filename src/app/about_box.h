#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace punctora {

// The about box: banner, the running program's version, and the way into the help.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    // programFile: whose version is shown; the running program unless a test says otherwise.
    explicit AboutBox(QWidget* parent = nullptr, const QString& programFile = {});

    QLabel* bannerImage = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* logoImage = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* closeButton = nullptr;

public Q_SLOTS:
    void showHelp();
    void dismiss() { close(); }

private:
    void showVersion(const QString& programFile);
};

} // namespace punctora
