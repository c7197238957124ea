/*
 * Builds the month grid's right-click menu and its item texts. The four fixed items stay for the
 * menu's whole life. Each build removes everything after them and adds the day's events sorted by
 * text ignoring case, then a checked holiday item when one applies, then a Cancel item. Every
 * built item reports through itemChosen. Event items carry their time key as a dynamic property,
 * which timeKeyOf reads back so the window can find the matching row. GridMenuTexts gives the same
 * texts without a menu.
 */
#include "grid_menu.h"

#include "calendar_store.h"
#include "date_format.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace punctora {

namespace {

constexpr int kDescriptionLength = 45;
// The fixed items are "New Event...", its separator, "Remove Day's Icon" and its separator; build
// keeps exactly these four actions.
constexpr int kFixedItems = 4;
constexpr char kTimeKeyProperty[] = "timeKey";

// Menu captions treat "&" as a mnemonic and break lines at line breaks; the description
// is shown as typed on one line.
QString menuCaption(const QString& text)
{
    // Only the part before the first tab is escaped; the tab and the time after it pass unchanged.
    // Example: "A&B\t9:00" becomes "A&&B\t9:00". With no tab, indexOf gives -1, left(-1) keeps the
    // whole text, and nothing is appended.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    QString head = text.left(tab);
    head.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (QChar& c : head) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return tab < 0 ? head : head + text.mid(tab);
}

} // namespace

QString GridMenuText(const QString& description, const QString& time)
{
    QString shown = description;
    // Example: a 50-character description keeps its first 45 characters plus "...", so 48
    // characters stand before the tab.
    if (shown.size() > kDescriptionLength)
        shown = shown.left(kDescriptionLength) + QStringLiteral("...");
    return shown + QLatin1Char('\t') + time;
}

QList<GridMenuEvent> GridMenuEvents(const QDate& date)
{
    QList<GridMenuEvent> events;
    for (const EventEntry& entry : ListDayEvents(date)) {
        const std::optional<QTime> time = ParseTimeKey(entry.timeKey);
        // A time key that does not parse is shown as it stands, in place of a formatted time.
        events.append({GridMenuText(entry.description, time ? ShortTimeText(*time) : entry.timeKey),
                       entry.timeKey});
    }
    // The sort runs on the whole text, so descriptions decide the order and the time only breaks
    // ties. stable_sort keeps texts that compare equal in the order ListDayEvents gave them.
    std::stable_sort(events.begin(), events.end(),
                     [](const GridMenuEvent& a, const GridMenuEvent& b) {
                         return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
                     });
    return events;
}

QStringList GridMenuTexts(const QDate& date)
{
    QStringList texts;
    for (const GridMenuEvent& event : GridMenuEvents(date))
        texts.append(event.text);
    return texts;
}

GridMenu::GridMenu(QWidget* parent) : QObject(parent), m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("gridMenu"));
    newEventAction = m_menu->addAction(tr("New Event..."));
    newEventAction->setObjectName(QStringLiteral("newEventAction"));
    m_menu->addSeparator();
    removeDayIconAction = m_menu->addAction(tr("Remove Day's Icon"));
    removeDayIconAction->setObjectName(QStringLiteral("removeDayIconAction"));
    m_menu->addSeparator();
    // Of the fixed items only New Event reports through itemChosen; Remove Day's Icon is left to
    // its own triggered connection.
    connect(newEventAction, &QAction::triggered, this,
            [this] { Q_EMIT itemChosen(newEventAction); });
}

QAction* GridMenu::addBuiltItem(const QString& text, const QString& name)
{
    auto* action = new QAction(menuCaption(text), m_menu);
    action->setObjectName(name);
    m_menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT itemChosen(action); });
    return action;
}

void GridMenu::build(const QDate& date, bool showHolidays)
{
    const QList<QAction*> actions = m_menu->actions();
    // Separators are actions too, so every action from index 4 on goes, and each is deleted as
    // well as removed.
    for (qsizetype i = kFixedItems; i < actions.size(); ++i) {
        m_menu->removeAction(actions.at(i));
        delete actions.at(i);
    }

    const QList<GridMenuEvent> events = GridMenuEvents(date);
    for (qsizetype i = 0; i < events.size(); ++i) {
        QAction* item = addBuiltItem(events.at(i).text, QStringLiteral("dayEventAction%1").arg(i));
        // The time key rides along separately: the item shows the time in the user's format.
        item->setProperty(kTimeKeyProperty, events.at(i).timeKey);
    }
    // The separator after the events appears only when there is at least one event.
    if (!events.isEmpty())
        m_menu->addSeparator();

    // With holidays hidden the holiday is not read at all, and no holiday item is built.
    const QString holiday = showHolidays ? ReadHoliday(date) : QString();
    if (!holiday.isEmpty()) {
        QAction* item =
            addBuiltItem(tr("Holiday - %1").arg(holiday), QStringLiteral("holidayAction"));
        item->setCheckable(true);
        item->setChecked(true);
        m_menu->addSeparator();
    }
    addBuiltItem(tr("Cancel Menu"), QStringLiteral("gridCancelAction"));
}

QString GridMenu::timeKeyOf(const QAction* action)
{
    // A null action, and any item built without the property, both yield an empty key.
    return action ? action->property(kTimeKeyProperty).toString() : QString();
}

} // namespace punctora
