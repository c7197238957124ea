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
    setObjectName(QStringLiteral("pnl_Task"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);

    oph_Date = new DateField(this);
    oph_Date->setObjectName(QStringLiteral("oph_Date"));
    oph_Date->setTwoDigitYearStart(1980);
    cmb_Priority = new QComboBox(this);
    cmb_Priority->setObjectName(QStringLiteral("cmb_Priority"));
    cmb_Priority->setEditable(true);
    // Typed texts join the choices only through SavePriorityList, at their sorted place.
    cmb_Priority->setInsertPolicy(QComboBox::NoInsert);
    cmb_Priority->setMinimumWidth(90);
    txt_Task = new QPlainTextEdit(this);
    txt_Task->setObjectName(QStringLiteral("txt_Task"));
    txt_Task->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Task->setTabChangesFocus(true);
    txt_Task->setMinimumHeight(2 * fontMetrics().lineSpacing() + 10);

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumWidth(49);
        return button;
    };
    btn_Folder = makeButton(QStringLiteral("btn_Folder"), QStringLiteral("<-Back"));
    btn_Delete1 = makeButton(QStringLiteral("btn_Delete1"), QStringLiteral("Delete"));
    btn_New1 = makeButton(QStringLiteral("btn_New1"), QStringLiteral("New"));
    btn_Save = makeButton(QStringLiteral("btn_Save"), QStringLiteral("Save"));

    auto* dateLabel = new QLabel(QStringLiteral("&Date:"), this);
    dateLabel->setBuddy(oph_Date->lineEdit());
    auto* priorityLabel = new QLabel(QStringLiteral("&Priority:"), this);
    priorityLabel->setBuddy(cmb_Priority);
    auto* taskLabel = new QLabel(QStringLiteral("&Task:"), this);
    taskLabel->setBuddy(txt_Task);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(priorityLabel, 0, 1);
    grid->addWidget(oph_Date, 1, 0);
    grid->addWidget(cmb_Priority, 1, 1);
    grid->addWidget(taskLabel, 2, 0, 1, 2);
    grid->addWidget(txt_Task, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton* button : {btn_Folder, btn_Delete1, btn_New1, btn_Save})
        buttons->addWidget(button);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    connect(oph_Date->lineEdit(), &QLineEdit::textChanged, this, &TaskPanel::fieldChanged);
    connect(cmb_Priority, &QComboBox::editTextChanged, this, &TaskPanel::fieldChanged);
    connect(txt_Task, &QPlainTextEdit::textChanged, this, &TaskPanel::fieldChanged);
    cmb_Priority->installEventFilter(this);
    cmb_Priority->lineEdit()->installEventFilter(this);
}

QString TaskPanel::dateText() const
{
    return oph_Date->text();
}

QString TaskPanel::priorityText() const
{
    return cmb_Priority->currentText();
}

QString TaskPanel::taskText() const
{
    return txt_Task->toPlainText();
}

void TaskPanel::setFields(const QString& date, const QString& priority, const QString& task)
{
    oph_Date->setText(date);
    const int choice = cmb_Priority->findText(priority, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmb_Priority->setCurrentIndex(choice);
    cmb_Priority->setEditText(priority);
    txt_Task->setPlainText(task);
}

QStringList TaskPanel::priorityChoices() const
{
    QStringList choices;
    for (int i = 0; i < cmb_Priority->count(); ++i)
        choices.append(cmb_Priority->itemText(i));
    return choices;
}

void TaskPanel::setChoices(QStringList choices)
{
    std::stable_sort(choices.begin(), choices.end(), TaskNameLess);
    const QString text = cmb_Priority->currentText();
    const QSignalBlocker blocker(cmb_Priority);
    cmb_Priority->clear();
    cmb_Priority->addItems(choices);
    cmb_Priority->setCurrentIndex(
        cmb_Priority->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cmb_Priority->setEditText(text);
}

void TaskPanel::loadPriorities(int lastIndex)
{
    setChoices(LoadPriorityList());
    if (lastIndex >= 0 && lastIndex < cmb_Priority->count())
        cmb_Priority->setCurrentIndex(lastIndex);
}

int TaskPanel::selectedPriorityIndex() const
{
    return cmb_Priority->findText(cmb_Priority->currentText(),
                                  Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TaskPanel::SavePriorityList()
{
    const QString text = CleanTaskField(cmb_Priority->currentText());
    QStringList choices = priorityChoices();
    if (!text.isEmpty() && !choices.contains(text)) {
        choices.append(text);
        setChoices(choices);
        choices = priorityChoices();
    }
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
    if (event->type() != QEvent::KeyPress ||
        (watched != cmb_Priority && watched != cmb_Priority->lineEdit()))
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        savePrioritiesReporting();
        txt_Task->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        const QString text = cmb_Priority->currentText();
        const int choice = cmb_Priority->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!text.isEmpty() && choice >= 0)
            cmb_Priority->removeItem(choice);
        cmb_Priority->setCurrentIndex(-1);
        cmb_Priority->setEditText(QString());
        savePrioritiesReporting();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace punctora
