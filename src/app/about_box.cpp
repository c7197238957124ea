/*
 * Builds a fixed-size about dialog: a raised frame holding a white banner panel with the version
 * line, and below it a logo and the Help and Close buttons. The constructor lays everything out
 * and reads the version once, from programFile or from the running executable when that is empty.
 * Help opens the help's "Contents" topic, and Close closes the dialog, which then deletes itself.
 */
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

// The dialog's fixed size; the layout must fit inside it, since the dialog never grows to its
// content.
constexpr QSize kClientSize(455, 269);
// Qt resource paths; a missing resource gives a null pixmap, and its label then shows nothing.
const QString kBanner = QStringLiteral(":/pictures/about-banner.png");
const QString kPicture = QStringLiteral(":/pictures/about-picture.png");
const QString kWindowIcon = QStringLiteral(":/icons/punctora-32.png");

} // namespace

AboutBox::AboutBox(QWidget* parent, const QString& programFile) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("C"));
    setWindowIcon(QIcon(kWindowIcon));
    // Closing frees the dialog, so a new one is created for each showing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Removes the title bar's context-help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(kClientSize);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("bannerPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    // White background and black text are forced whatever the palette theme, because an
    // auto-filled panel paints its Window role.
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    bannerImage = new QLabel(panel);
    bannerImage->setObjectName(QStringLiteral("bannerImage"));
    bannerImage->setPixmap(QPixmap(kBanner));
    bannerImage->setAlignment(Qt::AlignCenter);
    versionLabel = new QLabel(panel);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    // Lets the user select and copy the version text.
    versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(bannerImage, 1);
    panelLayout->addWidget(versionLabel, 0, Qt::AlignLeft | Qt::AlignBottom);

    logoImage = new QLabel(frame);
    logoImage->setObjectName(QStringLiteral("logoImage"));
    logoImage->setPixmap(QPixmap(kPicture));

    helpButton = new QPushButton(tr("Help"), frame);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    // Without auto-default, focusing Help does not make it the default, so Enter still triggers
    // Close.
    helpButton->setAutoDefault(false);
    closeButton = new QPushButton(tr("Close"), frame);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(logoImage, 0, Qt::AlignLeft | Qt::AlignTop);
    bottom->addStretch();
    bottom->addWidget(helpButton, 0, Qt::AlignBottom);
    bottom->addWidget(closeButton, 0, Qt::AlignBottom);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(panel, 1);
    frameLayout->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame);

    connect(helpButton, &QPushButton::clicked, this, Guarded(this, &AboutBox::showHelp));
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &AboutBox::dismiss));

    // An empty programFile means the running executable's own version is shown.
    showVersion(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile);
}

void AboutBox::showVersion(const QString& programFile)
{
    versionLabel->setText(tr("Version: ") + FileVersionText(programFile));
}

void AboutBox::showHelp()
{
    ShowHelpTopic(QStringLiteral("Contents"));
}

} // namespace punctora
