/*
 * A fixed-size dialog that takes a date and a description and stores them as one holiday. Save and
 * Cancel are connected through Guarded wrappers. saveHoliday checks the date first, then the
 * description, and calls StoreHoliday and accept() only when both pass. The first showEvent
 * restores the saved window placement and focuses the description, and done() saves the placement
 * on every way out before closing.
 */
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

    dateField = new DateField(this);
    dateField->setObjectName(QStringLiteral("dateField"));
    dateField->setTwoDigitYearStart(1980);
    holidayEdit = new QLineEdit(this);
    holidayEdit->setObjectName(QStringLiteral("holidayEdit"));
    holidayEdit->setFixedWidth(241);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* fields = new QFormLayout(frame);
    fields->setContentsMargins(8, 8, 8, 8);
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fields->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* dateLabel = new QLabel(tr("&Date:"), frame);
    // The buddy is the field's line edit, so the &Date mnemonic puts the cursor in the text
    // itself.
    dateLabel->setBuddy(dateField->lineEdit());
    auto* holidayLabel = new QLabel(tr("&Holiday:"), frame);
    holidayLabel->setBuddy(holidayEdit);
    fields->addRow(dateLabel, dateField);
    fields->addRow(holidayLabel, holidayEdit);
    dateField->setFixedWidth(120);

    saveButton = new QPushButton(tr("Save"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setDefault(true); // Enter saves
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // With auto-default off, Cancel never becomes the default button when it takes focus, so Enter
    // keeps meaning Save.
    cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    // At least 349×125, grown to the size hint when fonts need more room; the fixed size stops the
    // user resizing it.
    setFixedSize(QSize(349, 125).expandedTo(sizeHint()));

    connect(saveButton, &QPushButton::clicked, this, Guarded(this, &NewHolidayDialog::saveHoliday));
    connect(cancelButton, &QPushButton::clicked, this,
            Guarded(this, &NewHolidayDialog::discardHoliday));
    setTabOrder(dateField, holidayEdit);
    setTabOrder(holidayEdit, saveButton);
    setTabOrder(saveButton, cancelButton);
}

void NewHolidayDialog::setDate(const QDate& date)
{
    dateField->setDate(date);
}

void NewHolidayDialog::saveHoliday()
{
    // The field refuses malformed typing but can still hold an incomplete date ("12/" or
    // nothing); then nothing is stored and the user can correct it.
    const std::optional<QDate> date = dateField->date();
    if (!date) {
        AskUser(tr("Please enter a valid date for this holiday."), MB_OK | MB_ICONINFORMATION);
        dateField->setFocus();
        return;
    }
    const QString description = holidayEdit->text();
    // Only empty text is refused; a description of spaces passes this check.
    if (description.isEmpty()) {
        AskUser(tr("You must enter a description first!"), MB_OK | MB_ICONINFORMATION);
        holidayEdit->setFocus();
        return;
    }
    // accept() closes through done(), which stores the window placement.
    StoreHoliday(*date, description);
    accept();
}

void NewHolidayDialog::discardHoliday()
{
    reject();
}

void NewHolidayDialog::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        // m_shown keeps the restore and focus to the first show, so a later re-show keeps the
        // position the dialog had.
        if (!m_shown) {
            m_shown = true;
            RestoreWindowPlacement(kRootPath, this, kPlacementKey, false, false);
            holidayEdit->setFocus();
        }
        QDialog::showEvent(event);
    });
}

// Every way out (Save, Cancel, Escape, the title bar) comes through here.
void NewHolidayDialog::done(int result)
{
    // A placement that cannot be stored is shown, but never keeps the dialog open.
    try {
        // The placement is saved before closing. If saving throws, the dialog is still closed and
        // the exception then passes on to the caller.
        SaveWindowPlacement(kRootPath, this, kPlacementKey, false, false);
    } catch (...) {
        QDialog::done(result);
        throw;
    }
    QDialog::done(result);
}

} // namespace punctora
