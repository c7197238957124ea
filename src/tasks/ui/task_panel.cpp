/*
 * Builds the panel for editing one task: a date field, an editable priority combo box whose
 * choices stay sorted by TaskNameLess, a plain-text task editor and four buttons in a grid. Edits
 * in any of the three fields reach the owner as the single fieldChanged signal. loadPriorities
 * reads the priority choices into the combo box. SavePriorityList first folds a newly typed
 * priority into the sorted choices, then writes them; savePrioritiesReporting turns a
 * TaskFileError from that write into priorityWriteFailed. An event filter on the combo box makes
 * Enter save the list and move focus to the task text, and makes Delete remove the shown choice
 * and save.
 */
#include "task_panel.h"

#include "date_field.h"
#include "task_files.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace punctora {

TaskPanel::TaskPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("taskPanel"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);

    dateField = new DateField(this);
    dateField->setObjectName(QStringLiteral("dateField"));
    dateField->setTwoDigitYearStart(1980);
    dateField->setDateRange(StorableDates()); // what a date key can hold
    priorityCombo = new QComboBox(this);
    priorityCombo->setObjectName(QStringLiteral("priorityCombo"));
    priorityCombo->setEditable(true);
    // Typed texts join the choices only through SavePriorityList, at their sorted place.
    priorityCombo->setInsertPolicy(QComboBox::NoInsert);
    priorityCombo->setMinimumWidth(90);
    taskEdit = new QPlainTextEdit(this);
    taskEdit->setObjectName(QStringLiteral("taskEdit"));
    taskEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    taskEdit->setTabChangesFocus(true);
    // The minimum height is room for two text lines plus 10 pixels; with a line spacing of 16 that
    // is 42 pixels.
    taskEdit->setMinimumHeight(2 * fontMetrics().lineSpacing() + 10);

    // Auto-default is off, so none of these buttons becomes the button that Enter presses when the
    // panel sits in a dialog.
    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumWidth(49);
        return button;
    };
    backButton = makeButton(QStringLiteral("backButton"), QStringLiteral("<-Back"));
    deleteTaskButton = makeButton(QStringLiteral("deleteTaskButton"), QStringLiteral("Delete"));
    newTaskButton = makeButton(QStringLiteral("newTaskButton"), QStringLiteral("New"));
    saveButton = makeButton(QStringLiteral("saveButton"), tr("Save"));

    auto* dateLabel = new QLabel(tr("&Date:"), this);
    // The & mnemonic (Alt+D) focuses the date field's line edit, the widget that actually takes
    // the typing.
    dateLabel->setBuddy(dateField->lineEdit());
    auto* priorityLabel = new QLabel(tr("&Priority:"), this);
    priorityLabel->setBuddy(priorityCombo);
    auto* taskLabel = new QLabel(tr("&Task:"), this);
    taskLabel->setBuddy(taskEdit);

    // Two columns: date and priority side by side in rows 0 and 1, the task label and editor
    // spanning both columns in rows 2 and 3, and the buttons in row 4.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(priorityLabel, 0, 1);
    grid->addWidget(dateField, 1, 0);
    grid->addWidget(priorityCombo, 1, 1);
    grid->addWidget(taskLabel, 2, 0, 1, 2);
    grid->addWidget(taskEdit, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton* button : {backButton, deleteTaskButton, newTaskButton, saveButton})
        buttons->addWidget(button);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Only the task editor's row grows when the panel is resized, and the two columns share any
    // extra width equally.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Programmatic changes made through setEditText and setPlainText emit these signals too, so
    // setFields also raises fieldChanged.
    connect(dateField->lineEdit(), &QLineEdit::textChanged, this, &TaskPanel::fieldChanged);
    connect(priorityCombo, &QComboBox::editTextChanged, this, &TaskPanel::fieldChanged);
    connect(taskEdit, &QPlainTextEdit::textChanged, this, &TaskPanel::fieldChanged);
    // Key presses may reach either the combo box or its line edit, so both are filtered;
    // eventFilter handles only these two objects.
    priorityCombo->installEventFilter(this);
    priorityCombo->lineEdit()->installEventFilter(this);
}

QString TaskPanel::dateText() const
{
    return dateField->text();
}

QString TaskPanel::priorityText() const
{
    return priorityCombo->currentText();
}

QString TaskPanel::taskText() const
{
    return taskEdit->toPlainText();
}

void TaskPanel::setFields(const QString& date, const QString& priority, const QString& task)
{
    dateField->setText(date);
    // The exact, case-sensitive match selects the list entry. With no match, index -1 clears the
    // selection, and setEditText then shows the text anyway, so a priority that is not among the
    // choices is still displayed.
    const int choice = priorityCombo->findText(priority, Qt::MatchExactly | Qt::MatchCaseSensitive);
    priorityCombo->setCurrentIndex(choice);
    priorityCombo->setEditText(priority);
    taskEdit->setPlainText(task);
}

QStringList TaskPanel::priorityChoices() const
{
    QStringList choices;
    for (int i = 0; i < priorityCombo->count(); ++i)
        choices.append(priorityCombo->itemText(i));
    return choices;
}

// Replaces all the choices while keeping the text the field shows.
void TaskPanel::setChoices(QStringList choices)
{
    // A stable sort keeps the incoming order of entries that TaskNameLess ranks as equal.
    std::stable_sort(choices.begin(), choices.end(), TaskNameLess);
    const QString text = priorityCombo->currentText();
    // Signals are blocked during the rebuild, so clear() and addItems() do not emit
    // editTextChanged, and with it fieldChanged, for text the user never changed.
    const QSignalBlocker blocker(priorityCombo);
    priorityCombo->clear();
    priorityCombo->addItems(choices);
    // After clear() the shown text is restored: the matching choice is reselected (or -1 when none
    // matches) and the text is put back in the field.
    priorityCombo->setCurrentIndex(
        priorityCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    priorityCombo->setEditText(text);
}

void TaskPanel::loadPriorities(int lastIndex)
{
    // setChoices sorts what LoadPriorityList returns, so the order in the combo box does not
    // depend on the file. An out-of-range lastIndex, such as -1 or 9 with eight choices, is
    // ignored and the field keeps its text.
    setChoices(LoadPriorityList());
    if (lastIndex >= 0 && lastIndex < priorityCombo->count())
        priorityCombo->setCurrentIndex(lastIndex);
}

int TaskPanel::selectedPriorityIndex() const
{
    // Searching by the shown text rather than returning currentIndex means a typed text that
    // matches a choice counts as selected, and one that matches none gives -1.
    return priorityCombo->findText(priorityCombo->currentText(),
                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TaskPanel::SavePriorityList()
{
    // CleanTaskField normalizes the typed text before the comparison. When the cleaned text is
    // empty, nothing is added, but the list is still written.
    const QString text = CleanTaskField(priorityCombo->currentText());
    QStringList choices = priorityChoices();
    // QStringList::contains is case-sensitive here, so a text that differs only in case is added
    // as a new choice.
    if (!text.isEmpty() && !choices.contains(text)) {
        choices.append(text);
        // setChoices puts the new text at its sorted place; reading the choices back gives the
        // file that sorted order rather than the appended one.
        setChoices(choices);
        choices = priorityChoices();
    }
    // The qualified name reaches the free function; unqualified, the call would resolve to this
    // member and recurse.
    punctora::SavePriorityList(choices);
}

void TaskPanel::savePrioritiesReporting()
{
    try {
        SavePriorityList();
    } catch (const TaskFileError& error) {
        Q_EMIT priorityWriteFailed(QString::fromStdString(error.what()));
    }
}

bool TaskPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Anything other than a key press on the combo box or its line edit takes the normal path.
    if (event->type() != QEvent::KeyPress ||
        (watched != priorityCombo && watched != priorityCombo->lineEdit()))
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Returning true consumes Enter, so neither the combo box nor any default button also acts
        // on it.
        savePrioritiesReporting();
        taskEdit->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Plain Delete removes the choice that exactly matches the shown text and writes the shorter
    // list; with choices A, B, C and B shown, the file gets A and C. With an empty or unmatched
    // text, only the field is cleared and the list is rewritten unchanged.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        const QString text = priorityCombo->currentText();
        const int choice = priorityCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!text.isEmpty() && choice >= 0)
            priorityCombo->removeItem(choice);
        // Index and text are cleared before saving; otherwise SavePriorityList, which adds the
        // field's text when it is new, would add the removed choice straight back.
        priorityCombo->setCurrentIndex(-1);
        priorityCombo->setEditText(QString());
        savePrioritiesReporting();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace punctora
