#pragma once

#include "calendar_store.h"
#include "event_images.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace punctora {

class DateField;
class IconGrid;
class TimeField;

// The event editor ("Event"). New mode (no edited row): Save stores the event with AddEvent.
// Edit mode (an edited row): Save stores nothing and hands back the replacement row in
// savedRow(); the Events window stores it in place of the edited event (ReplaceEvent).
// Each opening makes a new dialog; exec() it and read savedRow() before destroying it.
class EventEditor : public QDialog
{
    Q_OBJECT
public:
    // images: the Events window's picture list when it is open; nullptr loads them anew.
    explicit EventEditor(QWidget* parent = nullptr,
                         std::optional<EventEntry> editedRow = std::nullopt,
                         const EventImageList* images = nullptr);

    bool isEditMode() const { return m_editedRow.has_value(); }
    // Fills every field from an entry (date from its listed date key).
    void setFieldsFromEntry(const EventEntry& entry);
    // Texts as the user types them, in the user's formats.
    void setDateText(const QString& text);
    void setTimeText(const QString& text);
    // The exact date, for openers that hold one (no two-digit-year guess on reading back).
    void setDate(const QDate& date);
    // After exec() in edit mode: the replacement row when Save succeeded.
    std::optional<EventEntry> savedRow() const { return m_savedRow; }

    // Controls, named as in the dialog, for the window code and tests.
    DateField* dateField = nullptr;
    TimeField* timeField = nullptr;
    QPlainTextEdit* descriptionEdit = nullptr;
    QLineEdit* locationEdit = nullptr;
    IconGrid* iconGrid = nullptr;
    QButtonGroup* frequencyGroup = nullptr;
    QCheckBox* dayBeforeCheck = nullptr;
    QCheckBox* weekBeforeCheck = nullptr;
    QCheckBox* twoWeeksBeforeCheck = nullptr;
    QCheckBox* monthBeforeCheck = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

public Q_SLOTS:
    void saveEvent();
    void cancelEditing();
    void showHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    QString chosenFrequencyFormat() const;
    std::array<QCheckBox*, 4> reminderBoxes() const;

    std::optional<EventEntry> m_editedRow;
    std::optional<EventEntry> m_savedRow;
    EventImageList m_images;
    bool m_centred = false;
};

} // namespace punctora
