#include "about_box.h"

#include "guarded.h"
#include "shell_services.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace punctora {

namespace {

constexpr QSize kClientSize(455, 269);
const QString kBanner = QStringLiteral(":/pictures/about-banner.png");
const QString kPicture = QStringLiteral(":/pictures/about-picture.png");
const QString kWindowIcon = QStringLiteral(":/icons/punctora-32.png");

} // namespace

AboutBox::AboutBox(QWidget* parent, const QString& programFile) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("C"));
    setWindowIcon(QIcon(kWindowIcon));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(kClientSize);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("pnl_Banner"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    img_Banner = new QLabel(panel);
    img_Banner->setObjectName(QStringLiteral("img_Banner"));
    img_Banner->setPixmap(QPixmap(kBanner));
    img_Banner->setAlignment(Qt::AlignCenter);
    lbl_Version = new QLabel(panel);
    lbl_Version->setObjectName(QStringLiteral("lbl_Version"));
    lbl_Version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(img_Banner, 1);
    panelLayout->addWidget(lbl_Version, 0, Qt::AlignLeft | Qt::AlignBottom);

    img_Picture = new QLabel(frame);
    img_Picture->setObjectName(QStringLiteral("img_Picture"));
    img_Picture->setPixmap(QPixmap(kPicture));

    Button1 = new QPushButton(QStringLiteral("Help"), frame);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Close"), frame);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(img_Picture, 0, Qt::AlignLeft | Qt::AlignTop);
    bottom->addStretch();
    bottom->addWidget(Button1, 0, Qt::AlignBottom);
    bottom->addWidget(Button2, 0, Qt::AlignBottom);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(panel, 1);
    frameLayout->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &AboutBox::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &AboutBox::btn_CloseClick));

    FormCreate(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile);
}

void AboutBox::FormCreate(const QString& programFile)
{
    lbl_Version->setText(QStringLiteral("Version: ") + FileVersionText(programFile));
}

void AboutBox::Button1Click()
{
    ShowHelpTopic(QStringLiteral("Contents"));
}

} // namespace punctora
