#pragma once

#include <QDialog>
#include <QFrame>

#include <optional>

class QCheckBox;
class QPushButton;

namespace punctora {

// A colour preview: a lowered panel filled with a background colour value, optionally with
// a text in a text colour value. System colours follow the palette whenever it is painted.
class ColourPreview : public QFrame
{
    Q_OBJECT
public:
    explicit ColourPreview(QWidget* parent = nullptr, const QString& text = QString());

    int background() const { return m_background; }
    void setBackground(int colorValue);
    std::optional<int> textColor() const { return m_textColor; }
    void setTextColor(int colorValue);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_background = 0xFFFFFF;
    std::optional<int> m_textColor;
};

// "Calendar Preferences": the four colours of the Events window's month grid and whether
// holidays are shown. The previews are the working copy; "Apply" stores all five values.
class CalendarPreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CalendarPreferencesDialog(QWidget* parent = nullptr);

    ColourPreview* weekdayPreview = nullptr;
    ColourPreview* weekendPreview = nullptr;
    ColourPreview* dayNumbersPreview = nullptr;
    ColourPreview* holidayNumbersPreview = nullptr;
    QPushButton* weekdayColorButton = nullptr;
    QPushButton* weekendColorButton = nullptr;
    QPushButton* dayNumbersColorButton = nullptr;
    QPushButton* holidayNumbersColorButton = nullptr;
    QCheckBox* showHolidaysCheck = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;

public Q_SLOTS:
    void chooseWeekdayColor();
    void chooseWeekendColor();
    void chooseDayNumbersColor();
    void chooseHolidayNumbersColor();
    void storePreferences();
    void discardChanges();
    void showHelp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadPreferences();
    void buildLayout();

    bool m_shown = false;
};

} // namespace punctora
