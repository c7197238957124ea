#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace punctora {

// One grid-menu text: the description (cut to 45 characters and "..." when longer), a tab,
// the time as the user reads it.
QString GridMenuText(const QString& description, const QString& time);
// An event item of the menu: its text and the time key it stands for.
struct GridMenuEvent
{
    QString text;
    QString timeKey;
};
// Every event filed under one of date's four day keys, sorted by text ignoring case.
QList<GridMenuEvent> GridMenuEvents(const QDate& date);
// Their texts alone.
QStringList GridMenuTexts(const QDate& date);

// The month grid's right-click menu gridMenu: "New Event...", "Remove Day's Icon" and, built
// at each opening, the day's events, its holiday and "Cancel Menu".
class GridMenu : public QObject
{
    Q_OBJECT
public:
    explicit GridMenu(QWidget* parent);

    QMenu* menu() const { return m_menu; }
    QAction* newEventAction = nullptr;
    QAction* removeDayIconAction = nullptr;

    // Rebuilds the items after the fixed four for date.
    void build(const QDate& date, bool showHolidays);
    // The time key an event item stands for; empty for every other item.
    static QString timeKeyOf(const QAction* action);

Q_SIGNALS:
    // Every item but "Remove Day's Icon" ends here.
    void itemChosen(QAction* action);

private:
    QAction* addBuiltItem(const QString& text, const QString& name);

    QMenu* m_menu;
};

} // namespace punctora
