// The accessible interface of the date and time fields' line edits.
#include "entry_field_accessible.h"

#include "accessibility.h"
#include "date_field.h"
#include "time_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace punctora {

namespace {

// The field the line edit belongs to.
QWidget* owningField(const QLineEdit* edit)
{
    QObject* parent = edit->parent();
    // Only the direct parent is checked; a line edit anywhere else gets null here, and the factory
    // leaves it to the default interface.
    if (qobject_cast<DateField*>(parent) || qobject_cast<TimeField*>(parent))
        return static_cast<QWidget*>(parent);
    return nullptr;
}

class EntryFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    EntryFieldAccessible(QLineEdit* edit, QWidget* field)
        : QAccessibleWidget(edit, QAccessible::SpinBox), m_field(field)
    {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // The name comes from the first non-empty of: the line edit's own accessible name, the
            // text of a label for the line edit, then FieldName() of the field.
            return !edit()->accessibleName().isEmpty() ? edit()->accessibleName()
                   : !LabelTextFor(edit()).isEmpty()   ? LabelTextFor(edit())
                                                       : FieldName(m_field);
        case QAccessible::Description:
            // The description is taken from the field, not from the line edit, and falls back to
            // the field's tool tip.
            return !m_field->accessibleDescription().isEmpty() ? m_field->accessibleDescription()
                                                               : m_field->toolTip();
        case QAccessible::Value:
            return edit()->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto result = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label))
            return result;
        // Every label in the window is scanned; those whose buddy is the field itself are added as
        // Label relations, alongside what the base class reports.
        const auto labels = edit()->window()->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (label->buddy() == m_field)
                result.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        }
        return result;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Without these casts, assistive tools would see only the widget interface and could
        // neither read nor edit the text.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length, so the end offset is turned into a length here.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // mid() takes a start and a count: offsets 2 and 5 give three characters.
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point arrives in screen coordinates and is mapped into the line edit first.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // Moving the cursor to the end index makes the line edit scroll that text into view.
    void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editing goes through the line edit as typing does: the field's validator decides and
    // the field hears of the change.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        // Selecting the range and then inserting replaces it in one step; QLineEdit::insert()
        // validates the result before accepting it.
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    QWidget* m_field;
};

QAccessibleInterface* entryFieldFactory(const QString& className, QObject* object)
{
    // The factory is asked for every class name; returning null for anything but an exact
    // QLineEdit lets Qt use its own interface.
    if (className != QLatin1String("QLineEdit") || !object)
        return nullptr;
    auto* edit = static_cast<QLineEdit*>(object);
    QWidget* field = owningField(edit);
    return field ? new EntryFieldAccessible(edit, field) : nullptr;
}

} // namespace

void InstallEntryFieldAccessibility()
{
    // A function-local static runs the lambda only once, so repeat calls never install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(entryFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace punctora
