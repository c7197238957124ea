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

    QLabel* img_Banner = nullptr;
    QLabel* lbl_Version = nullptr;
    QLabel* img_Picture = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public Q_SLOTS:
    void Button1Click();
    void btn_CloseClick() { close(); }

private:
    void FormCreate(const QString& programFile);
};

} // namespace punctora
