#include "new_holiday_dialog.h"

#include "date_field.h"
#include "guarded.h"
#include "holiday_store.h"
#include "settings_store.h"
#include "shell_services.h"
#include "window_placement.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPlacementKey = QStringLiteral("New Holiday");

} // namespace

NewHolidayDialog::NewHolidayDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewHolidayDialog"));
    setWindowTitle(tr("Add New Holiday"));

    oph_Date = new DateField(this);
    oph_Date->setObjectName(QStringLiteral("oph_Date"));
    oph_Date->setTwoDigitYearStart(1980);
    txt_Holiday = new QLineEdit(this);
    txt_Holiday->setObjectName(QStringLiteral("txt_Holiday"));
    txt_Holiday->setFixedWidth(241);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* fields = new QFormLayout(frame);
    fields->setContentsMargins(8, 8, 8, 8);
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fields->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* lblDate = new QLabel(tr("&Date:"), frame);
    lblDate->setBuddy(oph_Date->lineEdit());
    auto* lblHoliday = new QLabel(tr("&Holiday:"), frame);
    lblHoliday->setBuddy(txt_Holiday);
    fields->addRow(lblDate, oph_Date);
    fields->addRow(lblHoliday, txt_Holiday);
    oph_Date->setFixedWidth(120);

    btn_Save = new QPushButton(tr("Save"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_Save->setDefault(true); // Enter saves
    btn_Close = new QPushButton(tr("Cancel"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Save);
    buttons->addWidget(btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setFixedSize(QSize(349, 125).expandedTo(sizeHint()));

    connect(btn_Save, &QPushButton::clicked, this, Guarded(this, &NewHolidayDialog::btn_SaveClick));
    connect(btn_Close, &QPushButton::clicked, this,
            Guarded(this, &NewHolidayDialog::btn_CloseClick));
    setTabOrder(oph_Date, txt_Holiday);
    setTabOrder(txt_Holiday, btn_Save);
    setTabOrder(btn_Save, btn_Close);
}

void NewHolidayDialog::setDate(const QDate& date)
{
    oph_Date->setDate(date);
}

void NewHolidayDialog::btn_SaveClick()
{
    // The field refuses malformed typing but can still hold an incomplete date ("12/" or
    // nothing); then nothing is stored and the user can correct it.
    const std::optional<QDate> date = oph_Date->date();
    if (!date) {
        AskUser(tr("Please enter a valid date for this holiday."), MB_OK | MB_ICONINFORMATION);
        oph_Date->setFocus();
        return;
    }
    const QString description = txt_Holiday->text();
    if (description.isEmpty()) {
        AskUser(tr("You must enter a description first!"), MB_OK | MB_ICONINFORMATION);
        txt_Holiday->setFocus();
        return;
    }
    StoreHoliday(*date, description);
    accept();
}

void NewHolidayDialog::btn_CloseClick()
{
    reject();
}

void NewHolidayDialog::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        if (!m_shown) {
            m_shown = true;
            RestoreWindowPlacement(kRootPath, this, kPlacementKey, false, false);
            txt_Holiday->setFocus();
        }
        QDialog::showEvent(event);
    });
}

// Every way out (Save, Cancel, Escape, the title bar) comes through here.
void NewHolidayDialog::done(int result)
{
    // A placement that cannot be stored is shown, but never keeps the dialog open.
    try {
        SaveWindowPlacement(kRootPath, this, kPlacementKey, false, false);
    } catch (...) {
        QDialog::done(result);
        throw;
    }
    QDialog::done(result);
}

} // namespace punctora
