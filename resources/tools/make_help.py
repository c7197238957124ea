#!/usr/bin/env python3
"""Writes the help pages: help/*.html, one page per topic, each naming its keywords.

The help window opens the page whose keyword begins with the word a window asks for, so
every page declares <meta name="keywords" content="First;Second">. Pages are kept to the
HTML and CSS that the help window (QTextBrowser) renders: no scripts, no external links.
Edit the texts here (and their translations in help_<code>.py, written to help/<code>/), then run:
python3 resources/tools/make_help.py  (standard library only)
"""

import glob
import html
import importlib
import os

STYLE = """
body { font-family: sans-serif; font-size: 10pt; color: #232833; background-color: #ffffff; }
h1 { font-size: 16pt; color: #2f6fd6; margin-bottom: 4px; }
h2 { font-size: 12pt; color: #232833; margin-top: 14px; margin-bottom: 4px; }
p, li { line-height: 130%; }
table { border-collapse: collapse; }
th { background-color: #e8eef8; text-align: left; padding: 3px 6px; }
td { padding: 3px 6px; vertical-align: top; }
.nav { font-size: 9pt; color: #5d6675; }
.note { background-color: #fff6e0; padding: 6px; }
.key { font-family: monospace; background-color: #eef0f4; }
"""

# (file, title, keywords, body). The first keyword is what windows ask for.
PAGES = []


def page(file, title, keywords, body):
    PAGES.append((file, title, keywords, body))


def link(file, text):
    return f'<a href="{file}">{text}</a>'


page("index.html", "Punctora Help", ["Contents"], f"""
<p>Punctora is a personal organiser that lives in your desktop's system tray. It keeps an
events calendar with reminders and holidays, rings alarms, and keeps task lists. It starts
quietly in the tray; everything begins from its tray icon.</p>
<h2>Getting started</h2>
<ul>
<li>{link("tray.html", "The tray icon and its menu")}</li>
<li>{link("preferences.html", "Punctora Preferences: start-up windows and the double click")}</li>
<li>{link("data-folder.html", "Where Punctora keeps your data")}</li>
<li>{link("about.html", "About Punctora")}</li>
</ul>
<h2>Events Calendar</h2>
<ul>
<li>{link("events-calendar.html", "The Events Calendar window and the month grid")}</li>
<li>{link("day-list.html", "The list of a day's events")}</li>
<li>{link("adding-events.html", "Adding and changing events")}</li>
<li>{link("day-decoration.html", "Giving a day its own colour and picture")}</li>
<li>{link("moving-events.html", "Moving and copying events to other days")}</li>
<li>{link("calendar-files.html", "Saving, importing and deleting all calendar events")}</li>
<li>{link("holidays.html", "The Holiday Editor")}</li>
<li>{link("calendar-preferences.html", "Calendar Preferences: colours and holidays")}</li>
<li>{link("printing-events.html", "Printing a list of events")}</li>
<li>{link("reminders.html", "Reminders")}</li>
</ul>
<h2>Alarm Manager</h2>
<ul>
<li>{link("alarm-manager.html", "Setting and deleting alarms")}</li>
<li>{link("alarm-window.html", "When an alarm rings: silence and snooze")}</li>
<li>{link("clock-sync.html", "Setting your clock from a time server")}</li>
<li>{link("time-zones.html", "The Time Zones window")}</li>
</ul>
<h2>Task Lists</h2>
<ul>
<li>{link("task-lists.html", "Folders and task lists")}</li>
<li>{link("task-editing.html", "Adding, changing and ticking tasks")}</li>
<li>{link("moving-tasks.html", "Moving and copying tasks between lists")}</li>
<li>{link("printing-tasks.html", "Printing a task list")}</li>
</ul>
""")

page("tray.html", "The Tray Icon", ["Tray Icon", "Tray Menu", "Starting Punctora", "Command Line"], f"""
<p>While Punctora runs, its icon (a calendar page with an orange clock) sits in your
desktop's system tray. Punctora has no main window of its own: closing every window leaves
it running in the tray, ready to ring alarms.</p>
<h2>Double click</h2>
<p>Double-click the tray icon to open the window chosen in
{link("preferences.html", "Punctora Preferences")}: the Events Calendar unless you chose
another.</p>
<h2>The tray menu</h2>
<p>Right-click the tray icon for its menu:</p>
<table>
<tr><th>Item</th><th>What it does</th></tr>
<tr><td>About Punctora</td><td>Shows the version of Punctora ({link("about.html", "About")}).</td></tr>
<tr><td>Preferences</td><td>Opens {link("preferences.html", "Punctora Preferences")}.</td></tr>
<tr><td>Events Calendar</td><td>Opens the {link("events-calendar.html", "Events Calendar")}, or brings it forward when it is already open.</td></tr>
<tr><td>New Event...</td><td>Opens the {link("adding-events.html", "event editor")} for a new event at the current date and time.</td></tr>
<tr><td>Alarm Manager</td><td>Opens the {link("alarm-manager.html", "Alarm Manager")}.</td></tr>
<tr><td>Task Lists</td><td>Opens the {link("task-lists.html", "Task Lists")} window.</td></tr>
<tr><td>Exit</td><td>Ends Punctora. Alarms do not ring while Punctora is not running.</td></tr>
</table>
<p>Each of the three tool windows is open at most once: choosing it again brings the open
window to the front and restores it if it was minimised.</p>
<h2>Starting Punctora again</h2>
<p>Starting Punctora while it already runs does not start a second copy: the running copy
opens (or brings forward) its Events Calendar. You can also start Punctora with one of these
options, which act on the running copy when there is one; you can bind them to keys in
your desktop's keyboard settings:</p>
<table>
<tr><th>Option</th><th>Effect</th></tr>
<tr><td><span class="key">--calendar</span></td><td>Open the Events Calendar.</td></tr>
<tr><td><span class="key">--alarms</span></td><td>Open the Alarm Manager.</td></tr>
<tr><td><span class="key">--tasks</span></td><td>Open Task Lists.</td></tr>
<tr><td><span class="key">--preferences</span></td><td>Open Punctora Preferences.</td></tr>
<tr><td><span class="key">--home DIR</span></td><td>Keep settings and data in the folder DIR instead of the usual places.</td></tr>
</table>
<p>If your desktop shows no system tray, Punctora still runs and rings alarms; open its
windows with the options above.</p>
""")

page("preferences.html", "Punctora Preferences", ["Preferences", "Punctora Preferences", "Startup Windows"], f"""
<p>Open Punctora Preferences from the tray menu's <b>Preferences</b> item, or with
<span class="key">punctora --preferences</span>.</p>
<h2>Tray Icon</h2>
<p><b>Window to open when double clicking Tray Icon</b>: choose Events Calendar, Alarm
Manager or Task Lists. The choice is stored at once and used at the next double click.</p>
<h2>Startup Windows</h2>
<p>Tick the windows that Punctora opens each time it starts: Events Calendar, Alarm Manager
and Task Lists. On a new installation only the Events Calendar is ticked. Untick all three
to have Punctora start silently in the tray.</p>
<h2>Language</h2>
<p><b>System</b> follows your desktop's language; <b>English</b> and <b>Deutsch</b> choose one
for good. The choice takes effect the next time Punctora starts.</p>
<h2>Start Punctora when I log in</h2>
<p>Tick it to have your desktop start Punctora each time you log in; untick it to stop
that. It takes effect at once.</p>
<p>There is no Cancel button: what the dialog shows when you close it is kept, and the
start-up windows take effect at the next start.</p>
<p><b>Help</b> opens these help pages; <b>Close</b> closes the dialog.</p>
""")

page("about.html", "About Punctora", ["About Punctora", "Version"], f"""
<p>The About box shows the Punctora banner and the version number of the program you are
running. Open it from the tray menu (<b>About Punctora</b>) or from the Help menu of the
Events Calendar and Task Lists windows.</p>
<p><b>Help</b> opens the {link("index.html", "contents")} of these pages; <b>Close</b>
closes the box.</p>
""")

page("data-folder.html", "Where Punctora Keeps Your Data", ["Data Folder", "Files", "Settings File"], f"""
<p>Punctora keeps two kinds of data:</p>
<table>
<tr><th>What</th><th>Where</th></tr>
<tr><td>Settings, calendar events, holidays, alarms, window positions</td>
<td>the settings file <span class="key">~/.config/Punctora/settings.db</span>, readable by you only</td></tr>
<tr><td>Event pictures, alarm sounds, task lists, this help</td>
<td>the data folder <span class="key">~/.local/share/Punctora</span></td></tr>
</table>
<p>When Punctora is started with <span class="key">--home DIR</span> both live in DIR.</p>
<p>The data folder holds:</p>
<ul>
<li><b>Event Images</b>: the pictures you can give events and days, named
<span class="key">Image0.bmp</span>, <span class="key">Image1.bmp</span> and so on (16 &times; 16
pixels; magenta is see-through). See {link("day-decoration.html", "day decoration")}.</li>
<li>The alarm sounds: every <span class="key">.wav</span> file in the data folder is offered in
the {link("alarm-manager.html", "Alarm Manager")}. Copy your own wave files there to use them.</li>
<li><b>Task Folders</b>: your {link("task-lists.html", "task lists")}, one
<span class="key">.lst</span> text file per list, in folders.</li>
<li><b>Priority List.txt</b>: the choices of a task's priority field, one a line.</li>
<li><b>Help</b>: these pages.</li>
</ul>
<p>At its first start Punctora makes the data folder and puts in the pictures, sounds and
help that come with it. It never overwrites a file that is already there, so your own
pictures and sounds are safe; delete a file to get the shipped one back at the next start.</p>
""")

page("events-calendar.html", "The Events Calendar", ["Events Calendar", "Month Grid", "Calendar Navigation"], f"""
<p>The Events Calendar shows one month at a time. Below the month it shows the selected
day's name and the {link("day-list.html", "list of that day's events")}.</p>
<h2>The month grid</h2>
<p>The grid always shows six weeks, Sunday first: the end of the previous month, the month
itself and the start of the next month (the days of other months are shaded). Each day shows
its number, its own colour and picture when it has them
({link("day-decoration.html", "day decoration")}), and today is framed in the holiday colour.
The numbers of holidays are drawn in the holiday colour
({link("calendar-preferences.html", "Calendar Preferences")}).</p>
<p>Click a day to select it. Clicking a day of the previous or next month turns the
calendar to that month. The arrow keys move the selection as well.</p>
<p>Right-click a day for its menu: <b>New Event...</b> for that day, <b>Remove Day's Icon</b>,
then the day's events (click one to edit it) and its holiday.</p>
<h2>Moving through the calendar</h2>
<table>
<tr><th>Control</th><th>Moves to</th></tr>
<tr><td>double arrow at the top left / top right</td><td>the same day one year back / forward</td></tr>
<tr><td>single arrow at the top left / top right</td><td>the same day one month back / forward (the 31st becomes the last day of a shorter month)</td></tr>
<tr><td>arrows left and right of the day name</td><td>the day before / after</td></tr>
<tr><td>double-click the month name or the day name</td><td>today</td></tr>
</table>
<h2>Buttons</h2>
<p><b>Custom</b> switches between the day's events and the
{link("day-decoration.html", "Customize Selected Date")} panel. <b>Delete</b>, <b>Edit</b> and
<b>New</b> act on the {link("day-list.html", "day's events")}. <b>Close</b> closes the window;
its size, position and the widths of the list's columns are kept for the next time.</p>
<h2>Menus</h2>
<table>
<tr><th>Menu</th><th>Item</th></tr>
<tr><td>Calendar (Alt+C)</td><td>Calendar Preferences &mdash; {link("calendar-preferences.html", "colours and holidays")}<br>
Holiday Editor &mdash; {link("holidays.html", "holidays")}<br>
Print List of Events... &mdash; {link("printing-events.html", "printing")}<br>
Save Calendar Events, Import Calendar Events..., Delete All Calendar Events &mdash; {link("calendar-files.html", "calendar files")}<br>
Exit &mdash; closes the window</td></tr>
<tr><td>Tools (Alt+T)</td><td>Alarm Manager, Task Lists &mdash; open those windows</td></tr>
<tr><td>Help (Alt+H)</td><td>Punctora Help &mdash; these pages<br>About Punctora</td></tr>
</table>
""")

page("day-list.html", "The Day's Events", ["Day List", "Event List", "Sorting Events", "Deleting Events"], f"""
<p>Below the month grid, the Events Calendar lists every event of the selected day: events
for that date only, and weekly, monthly and yearly events that fall on it. Each row shows the
event's picture, <b>Time</b>, <b>Description</b>, <b>Location</b> and <b>Date</b>. For a
recurring event the Date column shows what it repeats on: a day name for weekly events, a day
number for monthly events and month/day for yearly events.</p>
<p>Above the list the day is named in full; on a holiday the holiday's name is shown in the
holiday colour instead.</p>
<h2>Working with events</h2>
<ul>
<li><b>New</b> opens the {link("adding-events.html", "event editor")} for a new event on the selected day.</li>
<li><b>Edit</b>, or a double click on a row, opens the selected event in the editor. With
no row selected you are told "Nothing selected to edit!".</li>
<li><b>Delete</b> removes the selected event at once, without a question. Removing the last
event of a day that has its own picture asks whether to remove the picture too.</li>
</ul>
<p>Right-click an event for the same commands and for <b>Create Alarm to remind me of this
event...</b>, which opens the {link("alarm-manager.html", "Alarm Manager")} with the event's
description, time and date filled in: pick a sound and press Create.</p>
<p>Drag an event onto another day of the month grid to
{link("moving-events.html", "move or copy it")}.</p>
<h2>Sorting</h2>
<p>The list is sorted by time, earliest first, whenever a day is shown. Click the
<b>Time</b>, <b>Description</b> or <b>Location</b> header to sort by that column; click the
same header again to reverse the order.</p>
""")

page("adding-events.html", "Adding and Changing Events", ["Adding Events", "Event Editor", "New Event", "Frequency"], f"""
<p>The <b>Event</b> dialog enters a new event or changes one. Open it with <b>New Event...</b>
in the tray menu, with <b>New</b> or <b>Edit</b> in the {link("events-calendar.html", "Events Calendar")},
or from the month grid's right-click menu.</p>
<table>
<tr><th>Field</th><th>What to enter</th></tr>
<tr><td>Date</td><td>The day of the event. Type it in your usual short date form or pick it from the
drop-down calendar. The + and &minus; keys step one day.</td></tr>
<tr><td>Time</td><td>Hours and minutes. A time typed without AM or PM is read as PM (in 12-hour formats).</td></tr>
<tr><td>Description</td><td>What happens. Required; it may run over several lines.</td></tr>
<tr><td>Location</td><td>Where; may stay empty.</td></tr>
<tr><td>Icon</td><td>A picture for the event, shown in the day's list and in the month grid. The
top-left picture means no picture.</td></tr>
<tr><td>Frequency</td><td><b>This Day Only</b>, <b>Weekly</b> (every week on the same weekday),
<b>Monthly</b> (every month on the same day number) or <b>Yearly</b> (every year on the same
day and month).</td></tr>
<tr><td>Reminders</td><td><b>Day Before</b>, <b>Week Before</b>, <b>2 Weeks Before</b>,
<b>Month Before</b>: Punctora shows a {link("reminders.html", "reminder")} when it starts on that
day. Weekly events do not give reminders.</td></tr>
</table>
<h2>Saving</h2>
<p><b>Save</b> stores the event and closes the dialog. Without a description you are asked to
enter one first. A day holds one event per time and frequency: if there is already one, you
are asked whether to replace it.</p>
<p><b>Cancel</b> (or Escape) closes the dialog without saving. <b>Help</b> shows this page.</p>
<p class="note">Dates and times show in the regional formats of your desktop. Events are
stored the same way whatever those formats are, so changing them, or using Punctora from a
terminal or a backup job with other settings, finds every event on its day.</p>
""")

page("day-decoration.html", "Customize Selected Date", ["Customize Selected Date", "Day Colour", "Day Icon", "Event Images", "Pictures"], f"""
<p>Any day can have its own background colour and picture in the month grid. Press
<b>Custom</b> in the {link("events-calendar.html", "Events Calendar")} to show the
<b>Customize Selected Date</b> panel in place of the day's events; press <b>&lt;-Back</b> to
return to the list.</p>
<p>The panel always works on the selected day: click another day in the grid to decorate it.</p>
<table>
<tr><th>Control</th><th>Effect</th></tr>
<tr><td>colour sample</td><td>The day's colour (white when it has none).</td></tr>
<tr><td>Color</td><td>Choose a background colour for the day. Choosing white is the same as Default.</td></tr>
<tr><td>Default</td><td>Removes the day's colour.</td></tr>
<tr><td>Clear Icon</td><td>Removes the day's picture.</td></tr>
<tr><td>pictures</td><td>Click a picture to give it to the selected day. The top-left picture removes it.</td></tr>
</table>
<p>To give a picture to any day without selecting it, drag the picture with the
<b>right</b> mouse button onto that day in the month grid. The grid's right-click menu also
has <b>Remove Day's Icon</b>.</p>
<p>An event with a picture puts that picture on its day. A day's picture belongs to the day
key it was filed under: a picture given through a weekly event shows on every such weekday,
and giving that weekday a picture of its own replaces it.</p>
<h2>Your own pictures</h2>
<p>The pictures are the files <span class="key">Image0.bmp</span>, <span class="key">Image1.bmp</span>, ...
up to <span class="key">Image99.bmp</span> in the <b>Event Images</b> folder of the
{link("data-folder.html", "data folder")}: 16 &times; 16 pixel bitmaps in which magenta
(red 255, green 0, blue 255) is see-through. Add your own with the next free number.
Pictures are numbered in file order with missing numbers skipped, so removing a file changes
the picture of every day and event that used a later one.</p>
""")

page("moving-events.html", "Moving and Copying Events", ["Moving Events", "Copying Events", "Drag and Drop Events"], f"""
<p>Drag an event from the {link("day-list.html", "day's list")} with the left mouse button
and drop it on a day of the month grid. A small menu offers:</p>
<ul>
<li><b>Move To</b>: the {link("adding-events.html", "event editor")} opens with the event
and the new date; Save moves it there and removes it from the old day.</li>
<li><b>Copy To</b>: the editor opens with a copy of the event on the new date; Save adds it
and leaves the original where it was.</li>
<li><b>Cancel Menu</b>: nothing happens.</li>
</ul>
<p>In the editor you can still change anything, or press Cancel to leave things as they
were. Dropping an event on its own day puts the event's picture on that day.</p>
""")

page("calendar-files.html", "Calendar Files", ["Calendar Files", "Save Calendar Events", "Import Calendar Events", "Delete All Calendar Events", "Backup"], f"""
<p>The <b>Calendar</b> menu of the {link("events-calendar.html", "Events Calendar")} can copy
all your events to a file, read such a file back, and clear the calendar. Calendar files end in
<span class="key">.qcl</span>; they hold events, their reminders and the days' colours and
pictures, but not holidays.</p>
<h2>Save Calendar Events</h2>
<p>Choose a file name. When the file exists you are asked before it is overwritten.</p>
<h2>Import Calendar Events...</h2>
<p>After you confirm, choose a calendar file. Its events are added to your calendar; an event in the file
replaces one of yours with the same day and time. Lines that Punctora does not understand are
skipped. If the file cannot be read you are told "An error occurred trying to import the
specified file."</p>
<h2>Delete All Calendar Events</h2>
<p>After you confirm, every event, reminder, day colour and day picture is removed.
Holidays stay. Save your events to a file first if you may want them back.</p>
<p class="note">Calendar files can move events to another computer only when both use the same
date and time formats, because events are filed under dates written in those formats.</p>
""")

page("holidays.html", "The Holiday Editor", ["Holiday Editor", "Holidays", "Add New Holiday"], f"""
<p>Open the Holiday Editor from the <b>Calendar</b> menu of the
{link("events-calendar.html", "Events Calendar")}. It lists the holidays of one year, by date;
the arrows at the top move to the previous or next year.</p>
<ul>
<li><b>New</b> opens <b>Add New Holiday</b>: enter the date and the holiday's name, then
<b>Save</b> (or Enter). A date has one holiday; saving another name for it replaces the first.
<b>Cancel</b> stores nothing.</li>
<li><b>Delete</b> (or the Delete key) removes the selected holiday.</li>
<li><b>Add Public Holidays...</b> lists the public holidays of a country for a year:
Australia, Canada, France, Germany, the United Kingdom (England and Wales) or the United
States. Untick those you do not want and press <b>Add</b>. Days the country gives off when a
holiday falls on a weekend are listed too, as "substitute day" or "observed". A date that
already has a holiday keeps yours. The added holidays are ordinary holidays: change or delete
them as you like. Only holidays of the whole country are listed, not those of one state or
province. Nothing is fetched from the internet.</li>
<li><b>Help</b> shows this page; <b>Close</b> closes the editor.</li>
</ul>
<p>Holidays belong to one year: enter yearly holidays for each year you want them in.
Holidays are filed under dates written in your date format; after changing the format, add
them again.</p>
<p>In the month grid a holiday's day number is drawn in the holiday colour, the day name shows
the holiday, and its right-click menu lists it. To hide holidays, untick <b>Show Holidays</b> in
{link("calendar-preferences.html", "Calendar Preferences")}. Holidays are not part of
{link("calendar-files.html", "calendar files")}.</p>
""")

page("calendar-preferences.html", "Calendar Preferences", ["Calendar,Preferences", "Calendar Preferences", "Colours"], f"""
<p>Open <b>Calendar Preferences</b> from the <b>Calendar</b> menu of the
{link("events-calendar.html", "Events Calendar")} to choose the month grid's colours.</p>
<table>
<tr><th>Setting</th><th>Colours</th><th>Default</th></tr>
<tr><td>Weekday Background Color</td><td>Monday to Friday, and the month and day names above and below the grid</td><td>white</td></tr>
<tr><td>Weekend Background Color</td><td>Saturday and Sunday</td><td>your desktop's tooltip colour</td></tr>
<tr><td>Day Numbers Color</td><td>the text of the month and day names above and below the grid</td><td>black</td></tr>
<tr><td>Holiday Numbers Color</td><td>holidays' numbers, holiday names and today's frame</td><td>red</td></tr>
</table>
<p>Press <b>Color...</b> beside a setting to choose; the samples show the result. Tick
<b>Show Holidays</b> to mark holidays in the calendar.</p>
<p><b>Apply</b> stores the settings and closes the dialog; the calendar is redrawn at once.
<b>Cancel</b> (or Escape) leaves everything as it was. Days that have
{link("day-decoration.html", "their own colour")} keep it.</p>
""")

page("printing-events.html", "Printing Events", ["Printing Events", "Print Event Options", "Print List of Events"], f"""
<p><b>Print List of Events...</b> in the <b>Calendar</b> menu of the
{link("events-calendar.html", "Events Calendar")} opens <b>Print Event Options</b>.</p>
<ul>
<li><b>This Day Only</b> prints the events of the selected day.</li>
<li><b>This Week Only</b> prints Sunday to Saturday of the week that holds the selected day.</li>
<li><b>This Month</b> prints every day of the selected day's month.</li>
<li><b>Include Holidays</b> prints each day's holiday too.</li>
</ul>
<p><b>Print</b> (or Enter) prints on your default printer, one heading per day followed by
its events with time, description, location and date. In the week and month lists, days
without events are left out.
<b>Cancel</b> (or Escape) prints nothing. Your choices are kept for the next time.</p>
""")

page("reminders.html", "Reminders", ["Reminders", "Reminder Window"], f"""
<p>An event can ask to be remembered a day, a week, two weeks or a month before it happens
(the <b>Reminders</b> boxes of the {link("adding-events.html", "event editor")}).</p>
<p>Punctora looks for due reminders once, shortly after it starts. For each one it opens a
<b>Reminder</b> window showing the kind of reminder (for example "Week Before Reminder"), a
small calendar of the event's date, the date, the time and the description. Several reminders
open one below the other. <b>Close</b> closes a reminder.</p>
<ul>
<li>Reminders come from events for one date, monthly and yearly events. Weekly events give no
reminders.</li>
<li>A reminder is shown when Punctora starts on the reminder's day. If Punctora keeps running
over midnight, the new day's reminders appear at its next start; have Punctora start when you
log in to see them each morning.</li>
<li>"Month Before" means the same day number one month earlier.</li>
</ul>
<p>To be woken at the event's own time, set an alarm: right-click the event and choose
<b>Create Alarm to remind me of this event...</b> ({link("alarm-manager.html", "Alarm Manager")}).</p>
""")

page("alarm-manager.html", "The Alarm Manager", ["Alarm Manager", "Alarms", "Creating Alarms", "Quick Pick", "Alarm Sounds", "Daily Alarm"], f"""
<p>Open the Alarm Manager from the tray menu or from the <b>Tools</b> menu of the
{link("events-calendar.html", "Events Calendar")} and Task Lists windows. It sets one-time
and daily alarms and shows the current time and time zone.</p>
<h2>Setting an alarm</h2>
<ol>
<li>Type a <b>Description</b> (it may stay empty).</li>
<li>Enter the <b>Date</b> and <b>Time</b>. A time typed without AM or PM is read as PM (in 12-hour formats).</li>
<li>Choose the <b>Alarm Sound</b>. Press <b>Play</b> to listen and <b>Stop</b> to end it.</li>
<li>Tick <b>Daily Alarm</b> for an alarm that rings every day at that time (the date is then not used).</li>
<li>Press <b>Create</b>. The alarm appears under <b>Active Alarms</b>.</li>
</ol>
<p>There can be one alarm per date and time (and one daily alarm per time); Punctora tells you
when there is one already. For a date and time that has already passed Punctora asks whether
you meant the next time the clock shows that time (Yes sets it for then, No sets nothing): an
alarm in the past would never ring.</p>
<h2>Quick Pick</h2>
<p>Choose an entry of <b>Quick Pick</b>, from "In 5 minutes" to "In 2 hours", to create an alarm
at once for that time from now, with the description, sound and Daily Alarm box as they stand.</p>
<h2>Other buttons</h2>
<table>
<tr><th>Button</th><th>Effect</th></tr>
<tr><td>Delete</td><td>Removes the selected alarm.</td></tr>
<tr><td>Zones</td><td>Opens the {link("time-zones.html", "Time Zones")} window.</td></tr>
<tr><td>Update</td><td>Sets your computer's clock from a time server ({link("clock-sync.html", "clock synchronisation")}).</td></tr>
<tr><td>Calendar, Task Lists</td><td>Open those windows.</td></tr>
<tr><td>Help</td><td>Shows this page.</td></tr>
<tr><td>Close</td><td>Closes the window. Alarms still ring while Punctora runs in the tray.</td></tr>
</table>
<h2>When alarms ring</h2>
<p>Punctora checks the alarms every ten seconds. A one-time alarm rings once, within its
minute (or the minute after, if the computer was busy), and stays in the list until you silence
or cancel it in its window; then it is removed. A daily alarm rings once a day. See
{link("alarm-window.html", "the Alarm window")}.</p>
<h2>Sounds</h2>
<p>The sounds offered are the <span class="key">.wav</span> files in the
{link("data-folder.html", "data folder")}. Copy your own wave files there to use them. If a
sound cannot be played, Punctora plays its own alarm tone instead. Where no sound can be heard at
all (no sound server or sound device), the Alarm window and its notification say so, and the
computer's bell rings instead.</p>
""")

page("alarm-window.html", "The Alarm Window", ["Alarm Window", "Snooze", "Silence"], f"""
<p>When an alarm is due, the <b>Alarm</b> window comes to the front, shows "The Following Alarm
has Expired:" with the alarm's description and a clock, and plays the alarm's sound over and
over.</p>
<table>
<tr><th>Control</th><th>Effect</th></tr>
<tr><td>Silence (or Esc)</td><td>Stops the sound. The window stays open.</td></tr>
<tr><td>snooze time</td><td>How long to snooze: from 1 minute to 1 hour. Your choice is kept for the next alarm.</td></tr>
<tr><td>&lt;- Snooze</td><td>Stops the sound and starts the snooze: the window says "Snoozing for ..." and the
clock counts the time snoozed. When the time is over the sound starts again and the window
says "Snooze time is over!".</td></tr>
<tr><td>Cancel</td><td>Stops the sound and closes the window. While the alarm is snoozing you are asked
whether to just hide the window: answer Yes and the snooze goes on, the alarm coming back when it ends; answer No to end the alarm altogether.</td></tr>
</table>
<p>A window left open rings again after the snooze time even without pressing Snooze.
Several alarms can be open at the same time; alarms of the same minute open one below the other.
The window remembers where you last put it. An alarm that rings while a dialog of Punctora is
open comes up over the dialog, so you can silence it at once.</p>
<p>An alarm is done with once you silence or cancel it. If Punctora ends while an alarm still
rings or snoozes (you quit, log out, or the computer goes down), the alarm is shown in the
<b>Missed Alarms</b> window at the next start, with how it was left, to ring, snooze or dismiss.</p>
<p>If no sound can be heard (no sound server or sound device), the window says so in a line
above its buttons, the desktop notification says it too, and the computer's bell rings instead.</p>
""")

page("clock-sync.html", "Setting the Clock", ["Clock Synchronisation", "Update Clock", "Time Server"], f"""
<p><b>Update</b> in the {link("alarm-manager.html", "Alarm Manager")} sets your computer's
clock from a public network time server (the Time protocol on TCP port 37).</p>
<ol>
<li>Confirm that you want to continue.</li>
<li>Punctora asks the server for the time. Punctora's windows keep working meanwhile; the request gives up
after a short while.</li>
<li>The clock is set. Setting the clock needs permission: your desktop may ask for your
password. If it is refused, or the server cannot be reached ("Unable to connect to server. Try
again later."), the clock stays as it was.</li>
</ol>
<p class="note">Most Linux systems keep their clock right by themselves (NTP). Use Update only
when yours does not.</p>
""")

page("time-zones.html", "Time Zones", ["Time Zones", "World Clock"], f"""
<p><b>Zones</b> in the {link("alarm-manager.html", "Alarm Manager")} opens the <b>Time
Zones</b> window: every time zone your system knows, by name, with its offset from GMT and
the current time there, kept up to date while the window is open. The list is sorted by name.
You can open several such windows; <b>Close</b> closes one.</p>
<p>The Alarm Manager shows your own time zone's name above its clock.</p>
""")

page("task-lists.html", "Task Lists", ["Task Lists", "Task Folders", "Folders", "Lists"], f"""
<p>The <b>Task Lists</b> window keeps to-do lists, sorted into folders. Open it from the tray
menu or the <b>Tools</b> menu of the other windows.</p>
<p>The upper half is a tree of folders and lists; the lower half shows the tasks of the list
selected in the tree ({link("task-editing.html", "task editing")}). The arrows at the top
move to the previous or next item of the tree, and the field between them names the selected
item. The window reopens at the list you used last.</p>
<h2>Folders and lists</h2>
<table>
<tr><th>Menu (Alt)</th><th>Items</th></tr>
<tr><td>Folder (Alt+F)</td><td><b>New</b> folder inside the selected folder, <b>Edit</b> (rename), <b>Delete</b>, <b>Exit</b></td></tr>
<tr><td>List (Alt+L)</td><td><b>New</b> list in the selected folder, <b>Edit</b> (rename), <b>Delete</b>, <b>Print List</b> ({link("printing-tasks.html", "printing")})</td></tr>
<tr><td>Tools (Alt+T)</td><td>Events Calendar, Alarm Manager</td></tr>
<tr><td>Help (Alt+H)</td><td>Punctora Help, About Punctora</td></tr>
</table>
<p>Right-click the tree for <b>New Folder</b>, <b>New Task List</b>, <b>New Task...</b>, <b>Edit</b>
and <b>Delete</b>. You can also rename an item by clicking its selected name. Deleting asks for
confirmation; a deleted folder takes its lists with it. Drag a folder onto another folder to
move it there.</p>
<h2>On disk</h2>
<p>Every folder is a folder inside <b>Task Folders</b> in the
{link("data-folder.html", "data folder")}, and every list is a text file ending in
<span class="key">.lst</span>, so you can back them up or copy them like any other files. Names
that are not allowed in file names (empty names, names with <span class="key">/</span>,
<span class="key">.</span> and <span class="key">..</span>) are refused.</p>
<p>Changes made by other programs, such as a text editor or a file-sync tool, show at once:
the tree follows new, renamed and removed folders and lists, and the open list is read again
when you have not changed it in the window. If you have, Punctora asks before replacing the
file on disk; <b>No</b> reads the file again.</p>
""")

page("task-editing.html", "Working with Tasks", ["Task Editing", "New Task", "Tasks", "Priorities", "Priority List"], f"""
<p>The lower half of the {link("task-lists.html", "Task Lists")} window lists the tasks of
the selected list with their <b>Task</b>, <b>Date</b> and <b>Priority</b>. Tick a task's box when
it is done; the tick is saved at once. Click a column header to sort by it; click it again to reverse the order.</p>
<h2>Adding and changing tasks</h2>
<p><b>New</b> (below the list, in the tree's menu as <b>New Task...</b>, or in the list's
right-click menu) shows the task panel over the tree, with today's date filled in.
<b>Edit</b> or a double click shows the selected task in the panel.</p>
<table>
<tr><th>Field</th><th>What to enter</th></tr>
<tr><td>Date</td><td>The date the task is due; pick it from the drop-down calendar or type it.</td></tr>
<tr><td>Priority</td><td>Choose one of the priorities or type your own. <span class="key">Enter</span> adds a new one to the choices; <span class="key">Delete</span> removes the one shown from them.</td></tr>
<tr><td>Task</td><td>What is to be done. Line breaks are stored as blanks, and a <span class="key">|</span> as <span class="key">&brvbar;</span>, because each task is one line of its list file.</td></tr>
</table>
<p>Panel buttons: <b>Save</b> stores the task (the panel stays open for the next one),
<b>New</b> starts another task, <b>Delete</b> removes the task shown, <b>&lt;-Back</b> returns to the
tree. If no list is selected, you are offered to create one.</p>
<p>Closing the window while the panel holds a task you typed but did not save asks whether to
<b>Save</b> it, <b>Discard</b> it or <b>Cancel</b> the close; <b>Exit</b> in the tray menu asks the
same. When Punctora is ended by logging out or shutting down, nobody can be asked, and a typed
task is saved.</p>
<p>Right-click a task for <b>Create Alarm to remind me of this task...</b>, which opens the
{link("alarm-manager.html", "Alarm Manager")} with the task filled in.</p>
<h2>The priority list</h2>
<p>The priorities offered are the lines of <span class="key">Priority List.txt</span> in the
{link("data-folder.html", "data folder")}, one a line. Edit that file with any text editor to change
them; without the file Punctora offers 1 to 5, High, Low and Top.</p>
""")

page("moving-tasks.html", "Moving and Copying Tasks", ["Moving Tasks", "Copying Tasks"], f"""
<p>Drag a task from the list onto another list in the tree of the
{link("task-lists.html", "Task Lists")} window. A small menu offers <b>Move To</b> (the task
goes to the other list and leaves this one), <b>Copy To</b> (a copy is added to the other list)
and <b>Cancel Menu</b>. The task is added at the end of the other list. Dropping a task on
the list it is already in does nothing.</p>
<p>Tasks can only be dropped on lists; a drop on a folder is refused with "You may not drop an
item here.".</p>
""")

page("printing-tasks.html", "Printing a Task List", ["Printing Tasks", "Print List"], f"""
<p><b>Print List</b> in the <b>List</b> menu of the {link("task-lists.html", "Task Lists")}
window prints the open list on your default printer, in the order shown, headed by the list's name
and today's date. Each task is printed with a box (ticked when done), its text, date and priority; long
texts wrap onto further lines and pages follow as needed.</p>
<p>To print in another order, sort the list by clicking a column header first.</p>
""")


TEMPLATE = """<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="keywords" content="{keywords}">
<title>{title}</title>
<style>{style}</style>
</head>
<body>
{nav}<h1>{title}</h1>
{body}
</body>
</html>
"""


def write_pages(folder, pages, contents):
    """Writes pages, (file, title, keywords, body) each, to folder; removes stale pages."""
    os.makedirs(folder, exist_ok=True)
    files = {p[0] for p in pages}
    seen = {}
    for file, title, keywords, body in pages:
        for keyword in keywords:
            if keyword.lower() in seen:
                raise SystemExit(f"keyword {keyword!r} on both {seen[keyword.lower()]} and {file}")
            seen[keyword.lower()] = file
        for target in [part.split('"')[0] for part in body.split('href="')[1:]]:
            if target not in files:
                raise SystemExit(f"{file} links to missing page {target}")
        text = TEMPLATE.format(
            keywords=html.escape(";".join(keywords)),
            title=html.escape(title),
            style=STYLE,
            # The contents page needs no way back to itself.
            nav="" if file == "index.html" else
            f'<p class="nav"><a href="index.html">{contents}</a> &rsaquo; {html.escape(title)}</p>\n',
            body=body.strip(),
        )
        with open(os.path.join(folder, file), "w", encoding="utf-8") as out:
            out.write(text)
    stale = set(os.listdir(folder)) - files
    for name in stale:
        if name.endswith(".html"):
            os.remove(os.path.join(folder, name))
    print(f"wrote {len(pages)} help pages to {folder}")


def main():
    resources = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(resources, "help")
    write_pages(folder, PAGES, "Contents")
    # A page set per language, in a folder of its code; the keywords stay the English ones,
    # which the windows ask for.
    tools = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(tools, "help_*.py"))):
        code = os.path.basename(path)[len("help_"):-len(".py")]
        module = importlib.import_module(f"help_{code}")
        missing = [p[0] for p in PAGES if p[0] not in module.PAGES]
        if missing:
            raise SystemExit(f"{code}: no translation of {', '.join(missing)}")
        pages = [(file, module.PAGES[file][0], keywords, module.PAGES[file][1])
                 for file, _, keywords, _ in PAGES]
        write_pages(os.path.join(folder, code), pages, module.CONTENTS)


if __name__ == "__main__":
    main()
