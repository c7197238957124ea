// Reading the server's tasks and applying a line's edit to them with libical.
#include "task_todos.h"

#include "clock.h"
#include "date_format.h"
#include "ical_file.h"
#include "ical_support.h"

#include <QDateTime>

namespace punctora {

namespace {

// Turns a CalDAV VTODO resource into a list line (TaskRow) and writes a line's fields back into a
// VTODO, using libical. ReadServerTask parses a resource, picks its main VTODO and reads it
// through ReadTodo. ApplyTaskEdit reads the server's original again, with the edited line standing
// in as the local line, and has SetTodoFields replace only the fields that differ, so every other
// property on the server stays as it was. NewTaskTodo builds a fresh calendar when there is no
// original or no VTODO in it. Line text that iCalendar has no field for travels in three X-
// properties: a date text that names no day, a priority word, and what follows the fourth bar.
constexpr char kPriorityProperty[] = "X-PUNCTORA-PRIORITY";
constexpr char kDateProperty[] = "X-PUNCTORA-DATE"; // a date text that names no day
constexpr char kRestProperty[] = "X-PUNCTORA-REST"; // what follows the line's fourth bar

// The component itself when it is a VTODO; otherwise the first VTODO child without RECURRENCE-ID,
// so a changed occurrence is never taken for the task. Null when there is none.
icalcomponent* MainTodo(icalcomponent* calendar)
{
    if (icalcomponent_isa(calendar) == ICAL_VTODO_COMPONENT)
        return calendar;
    for (icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
         todo; todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT)) {
        if (!icalcomponent_get_first_property(todo, ICAL_RECURRENCEID_PROPERTY))
            return todo;
    }
    return nullptr;
}

void RemoveAll(icalcomponent* todo, icalproperty_kind kind)
{
    // Takes the first match again after each removal rather than walking on with the iterator;
    // each property is freed because removing it only detaches it.
    while (icalproperty* old = icalcomponent_get_first_property(todo, kind)) {
        icalcomponent_remove_property(todo, old);
        icalproperty_free(old);
    }
}

QList<icalproperty*> XProperties(icalcomponent* todo, const char* name)
{
    QList<icalproperty*> found;
    for (icalproperty* x = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); x;
         x = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        // Names are compared without regard to case, so a server that changes the case of an X-
        // name still matches.
        if (qstricmp(icalproperty_get_x_name(x), name) == 0)
            found.append(x);
    }
    return found;
}

QString XText(icalcomponent* todo, const char* name)
{
    const QList<icalproperty*> found = XProperties(todo, name);
    return found.isEmpty() ? QString() : ical::FromUtf8(icalproperty_get_x(found.first()));
}

void SetX(icalcomponent* todo, const char* name, const QString& text)
{
    // Every copy of the name is cleared first, so duplicates end as one; an empty text only
    // removes.
    for (icalproperty* old : XProperties(todo, name)) {
        icalcomponent_remove_property(todo, old);
        icalproperty_free(old);
    }
    if (text.isEmpty())
        return;
    icalproperty* x = icalproperty_new_x(text.toUtf8().constData());
    icalproperty_set_x_name(x, name);
    icalcomponent_add_property(todo, x);
}

TaskRow ReadTodo(icalcomponent* todo, const TaskRow* local)
{
    TaskRow row;
    row.task = CleanTaskField(ical::FromUtf8(icalcomponent_get_summary(todo)));

    const icalproperty* due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    if (due) {
        const icaltimetype time = icalproperty_get_due(due);
        const QDate date(time.year, time.month, time.day);
        // A DUE whose parts make no valid day gives no date, and the date falls through to
        // X-PUNCTORA-DATE.
        if (date.isValid()) {
            // When the local line's date names the same day as DUE, its own spelling is kept
            // instead of the short form; for example, a local "3/4" stays "3/4".
            row.date =
                local && TaskLineDate(local->date) == date ? local->date : ShortDateText(date);
        }
    }
    if (row.date.isEmpty())
        row.date = CleanTaskField(XText(todo, kDateProperty));

    const icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
    const int number = priority ? icalproperty_get_priority(priority) : 0;
    const QString kept = CleanTaskField(XText(todo, kPriorityProperty));
    // The kept text holds only while PRIORITY is what it maps to: a phone that changed the
    // priority changed it.
    if (!kept.isEmpty() && TaskPriorityNumber(kept).value_or(0) == number)
        row.priority = kept;
    else if (number >= 1 && number <= 9)
        row.priority = QString::number(number);

    const icalproperty* status = icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
    // Either STATUS:COMPLETED or a COMPLETED time alone is enough to tick the line.
    row.ticked = (status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) ||
                 icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY);
    const QString rest = XText(todo, kRestProperty);
    // An empty X-PUNCTORA-REST falls back to the local line's rest; line breaks become spaces
    // because a row is one line.
    row.rest = rest.isEmpty() && local ? local->rest : rest;
    row.rest.replace(u'\r', u' ').replace(u'\n', u' ');
    return row;
}

void SetTodoFields(icalcomponent* todo, const TaskRow& edited, const std::optional<TaskRow>& read)
{
    // With no read (a new resource), every field is written; otherwise only the fields the edit
    // changed are written, so the server's form of the others is left as it is.
    if (!read || edited.task != read->task) {
        RemoveAll(todo, ICAL_SUMMARY_PROPERTY);
        if (!edited.task.isEmpty())
            icalcomponent_add_property(todo,
                                       icalproperty_new_summary(edited.task.toUtf8().constData()));
    }
    if (!read || edited.date != read->date) {
        RemoveAll(todo, ICAL_DUE_PROPERTY);
        SetX(todo, kDateProperty, {});
        // A date that parses becomes a date-only DUE; any other non-empty text goes to
        // X-PUNCTORA-DATE. Both are cleared first, so switching kinds leaves nothing stale.
        if (const std::optional<QDate> date = TaskLineDate(edited.date)) {
            icaltimetype due = icaltime_null_date();
            due.year = date->year();
            due.month = date->month();
            due.day = date->day();
            icalcomponent_add_property(todo, icalproperty_new_due(due));
        } else if (!edited.date.isEmpty()) {
            SetX(todo, kDateProperty, edited.date);
        }
    }
    if (!read || edited.priority != read->priority) {
        RemoveAll(todo, ICAL_PRIORITY_PROPERTY);
        const std::optional<int> number = TaskPriorityNumber(edited.priority);
        // An empty text gives 0 and a word like "someday" gives nullopt; in both cases no PRIORITY
        // is written.
        if (number.value_or(0) > 0)
            icalcomponent_add_property(todo, icalproperty_new_priority(*number));
        // Only "" or the exact digit needs no X-PUNCTORA-PRIORITY. "High" (which maps to 1) or " 5
        // " (which trims to 5 but is not "5") is kept there so it reads back unchanged.
        const bool plain =
            edited.priority.isEmpty() || (number && edited.priority == QString::number(*number));
        SetX(todo, kPriorityProperty, plain ? QString() : edited.priority);
    }
    if (!read || edited.ticked != read->ticked) {
        RemoveAll(todo, ICAL_STATUS_PROPERTY);
        RemoveAll(todo, ICAL_COMPLETED_PROPERTY);
        if (edited.ticked) {
            icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
            icalcomponent_add_property(todo,
                                       icalproperty_new_completed(ical::UtcIcalTime(Clock::now())));
        } else {
            // Unticking also drops PERCENT-COMPLETE, so no old completion share stays with a task
            // that is open again.
            icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
            RemoveAll(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        }
    }
    if (!read || edited.rest != read->rest)
        SetX(todo, kRestProperty, edited.rest);
}

} // namespace

std::optional<QDate> TaskLineDate(const QString& text)
{
    // A blank field is never handed to the parser.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return ParseDate(text, FormatSettings::current(), TwoDigitYears{1980});
}

std::optional<int> TaskPriorityNumber(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty())
        return 0;
    // Only a single digit counts as a number, so "10" yields nullopt.
    if (word.size() == 1 && word.at(0) >= u'1' && word.at(0) <= u'9')
        return word.at(0).unicode() - u'0';
    if (word == QLatin1String("top") || word == QLatin1String("high"))
        return 1;
    if (word == QLatin1String("medium") || word == QLatin1String("normal"))
        return 5;
    if (word == QLatin1String("low"))
        return 9;
    return std::nullopt;
}

std::optional<ServerTask> ReadServerTask(const QByteArray& icalendar, const TaskRow* local)
{
    InitIcalLibrary();
    // A parse failure or a resource without a main VTODO yields nullopt.
    ical::ComponentPtr calendar(icalparser_parse_string(icalendar.constData()));
    icalcomponent* todo = calendar ? MainTodo(calendar.get()) : nullptr;
    if (!todo)
        return std::nullopt;
    ServerTask task;
    task.uid = ical::FromUtf8(icalcomponent_get_uid(todo));
    task.row = ReadTodo(todo, local);
    return task;
}

QByteArray NewTaskTodo(const QString& uid, const TaskRow& row)
{
    InitIcalLibrary();
    ical::ComponentPtr calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Punctora//Punctora//EN"));
    icalcomponent* todo = icalcomponent_new_vtodo();
    icalcomponent_add_property(todo, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(todo, icalproperty_new_dtstamp(ical::UtcIcalTime(Clock::now())));
    SetTodoFields(todo, row, std::nullopt);
    icalcomponent_add_component(calendar.get(), todo);
    return ical::ComponentText(calendar.get());
}

QByteArray ApplyTaskEdit(const QByteArray& original, const QString& uid, const TaskRow& edited)
{
    if (original.isEmpty())
        return NewTaskTodo(uid, edited);
    InitIcalLibrary();
    ical::ComponentPtr calendar(icalparser_parse_string(original.constData()));
    icalcomponent* todo = calendar ? MainTodo(calendar.get()) : nullptr;
    if (!todo)
        return NewTaskTodo(uid, edited);
    // The original is read with edited as its local line, so a date naming the same day as DUE and
    // an absent rest both read as equal to edited, and those fields are left untouched.
    SetTodoFields(todo, edited, ReadTodo(todo, &edited));
    // DTSTAMP is only refreshed when it is present; LAST-MODIFIED is always replaced with one new
    // value.
    if (icalproperty* stamp = icalcomponent_get_first_property(todo, ICAL_DTSTAMP_PROPERTY))
        icalproperty_set_dtstamp(stamp, ical::UtcIcalTime(Clock::now()));
    RemoveAll(todo, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(todo,
                               icalproperty_new_lastmodified(ical::UtcIcalTime(Clock::now())));
    return ical::ComponentText(calendar.get());
}

} // namespace punctora
