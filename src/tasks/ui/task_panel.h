#pragma once

#include <QFrame>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace punctora {

class DateField;

// The task panel (taskPanel) that lies over the tree while a task is edited: the date field,
// the editable priority field with its sorted choices, the task text and the four buttons.
// It owns the priority choices and their file; the window owns what the buttons do.
class TaskPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TaskPanel(QWidget* parent = nullptr);

    DateField* dateField = nullptr;
    QComboBox* priorityCombo = nullptr;
    QPlainTextEdit* taskEdit = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* deleteTaskButton = nullptr;
    QPushButton* newTaskButton = nullptr;
    QPushButton* saveButton = nullptr;

    QString dateText() const;
    QString priorityText() const;
    QString taskText() const;
    void setFields(const QString& date, const QString& priority, const QString& task);

    // The choices in their sorted order.
    QStringList priorityChoices() const;
    // Loads the choices (the file's, else the built-in eight) and selects the one at
    // lastIndex when it is a valid index.
    void loadPriorities(int lastIndex);
    // The selected choice's index, -1 when the text is none of them.
    int selectedPriorityIndex() const;
    // Adds the field's text to the choices when it is new, then writes the priority list
    // file. Throws TaskFileError when it cannot be written.
    void SavePriorityList();

Q_SIGNALS:
    // Any change of one of the three fields' text.
    void fieldChanged();
    // A priority list file write failed; the reason for the user.
    void priorityWriteFailed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setChoices(QStringList choices);
    void savePrioritiesReporting();
};

} // namespace punctora
