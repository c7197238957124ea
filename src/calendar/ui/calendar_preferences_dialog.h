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

    ColourPreview* pnl_WeekdayBK = nullptr;
    ColourPreview* pnl_WeekendBK = nullptr;
    ColourPreview* pnl_DayNumbers = nullptr;
    ColourPreview* pnl_HolidayNumbers = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btn_Help = nullptr;
    QPushButton* btn_Apply = nullptr;
    QPushButton* btn_Cancel = nullptr;

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void btn_ApplyClick();
    void btn_CancelClick();
    void btn_HelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void buildLayout();

    bool m_shown = false;
};

} // namespace punctora
