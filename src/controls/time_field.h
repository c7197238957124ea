#pragma once

#include <QTime>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace punctora {

// A time entry field: hours and minutes, no seconds. A time typed without AM or PM reads
// as PM (in locales that use AM/PM); a field holding only ":" reads as the current time.
// Malformed input is refused as it is typed. Leaving the field shows the time as it reads.
class TimeField : public QWidget
{
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);
    ~TimeField() override;

    QString text() const;
    void setText(const QString& text); // as rendered "t"
    std::optional<QTime> time() const;
    void setTime(const QTime& time);
    QLineEdit* lineEdit() const;

Q_SIGNALS:
    void textEdited();

private:
    void expandShortcut();

    struct Private;
    Private* d;
};

} // namespace punctora
