// Accessibility beyond Qt's defaults: window roles and combo boxes named by their label.
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace punctora {

namespace {

const char* const kAlertProperty = "punctoraAlertWindow";

// Qt reports a plain widget window as a client area (AT-SPI "filler"): the program's own
// windows say what they are.
QAccessible::Role windowRole(const QWidget* window)
{
    if (window->property(kAlertProperty).toBool())
        return QAccessible::AlertMessage;
    if (qobject_cast<const QDialog*>(window) || window->windowType() == Qt::Dialog)
        return QAccessible::Dialog;
    return QAccessible::Window;
}

// Qt names a combo box on Linux after its current item and leaves the label to a relation;
// here the name is the label and the item is the value, as for every other field.
class LabelledComboBox : public QAccessibleWidget
{
public:
    explicit LabelledComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* comboBox() const { return static_cast<QComboBox*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return FieldName(widget());
        case QAccessible::Value:
            return comboBox()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return comboBox()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->lineEdit())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == comboBox()->view())
            return 0;
        if (comboBox()->lineEdit() && child->object() == comboBox()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override
    {
        QStringList names{showMenuAction(), pressAction()};
        names += QAccessibleWidget::actionNames();
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (comboBox()->view()->isVisible())
                comboBox()->hidePopup();
            else
                comboBox()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = comboBox()->view()->isVisible();
        s.editable = comboBox()->isEditable();
        return s;
    }
};

QAccessibleInterface* punctoraFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QComboBox"))
        return new LabelledComboBox(static_cast<QComboBox*>(widget));
    // Only the program's own windows, by their most derived class: Qt's message boxes,
    // menus and file dialogs keep their own interfaces.
    if (widget->isWindow() && className.startsWith(QLatin1String("punctora::")) &&
        className == QLatin1String(object->metaObject()->className()) &&
        (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
        return new QAccessibleWidget(widget, windowRole(widget));
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(punctoraFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString PlainLabelText(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i; // "&&" is a written ampersand, "&x" a mnemonic
        plain += text.at(i);
    }
    plain = plain.simplified();
    if (plain.endsWith(u':'))
        plain.chop(1);
    return plain;
}

QString LabelTextFor(const QWidget* field)
{
    if (!field)
        return {};
    const auto labels = field->window()->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->buddy() == field)
            return PlainLabelText(label->text());
    }
    return {};
}

QString FieldName(const QWidget* field)
{
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    const QString label = LabelTextFor(field);
    if (!label.isEmpty())
        return label;
    // Alone in a group box, the box's title says what it is for.
    if (const auto* group = qobject_cast<const QGroupBox*>(field->parentWidget()))
        return PlainLabelText(group->title());
    return {};
}

void NameAfterLabel(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(PlainLabelText(label->text()));
}

void MarkAsAlertWindow(QWidget* window)
{
    window->setProperty(kAlertProperty, true);
}

void AnnounceAlert(QWidget* window)
{
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace punctora
