"""The German help pages: the same files and keywords as make_help.py, in German.

make_help.py writes them to help/de/; the help window opens them when Punctora runs in German.
Every page of make_help.py needs its German page here (make_help.py checks).
"""


def link(file, text):
    return f'<a href="{file}">{text}</a>'


CONTENTS = "Inhalt"

# file -> (title, body)
PAGES = {}


def page(file, title, body):
    PAGES[file] = (title, body)


page("index.html", "Punctora-Hilfe", f"""
<p>Punctora ist ein persönlicher Organizer im Systembereich Ihrer Arbeitsumgebung. Er führt
einen Terminkalender mit Erinnerungen und Feiertagen, lässt Wecker klingeln und verwaltet
Aufgabenlisten. Punctora startet still im Systembereich; alles beginnt bei seinem Symbol.</p>
<h2>Erste Schritte</h2>
<ul>
<li>{link("tray.html", "Das Symbol im Systembereich und sein Menü")}</li>
<li>{link("preferences.html", "Punctora-Einstellungen: Fenster beim Start, Doppelklick und Sprache")}</li>
<li>{link("data-folder.html", "Wo Punctora Ihre Daten aufbewahrt")}</li>
<li>{link("about.html", "Über Punctora")}</li>
</ul>
<h2>Terminkalender</h2>
<ul>
<li>{link("events-calendar.html", "Das Fenster Terminkalender und das Monatsraster")}</li>
<li>{link("day-list.html", "Die Liste der Termine eines Tages")}</li>
<li>{link("adding-events.html", "Termine anlegen und ändern")}</li>
<li>{link("day-decoration.html", "Einem Tag eine eigene Farbe und ein Bild geben")}</li>
<li>{link("moving-events.html", "Termine auf andere Tage verschieben und kopieren")}</li>
<li>{link("calendar-files.html", "Alle Termine speichern, importieren und löschen")}</li>
<li>{link("holidays.html", "Feiertage bearbeiten")}</li>
<li>{link("calendar-preferences.html", "Kalendereinstellungen: Farben und Feiertage")}</li>
<li>{link("printing-events.html", "Eine Terminliste drucken")}</li>
<li>{link("reminders.html", "Erinnerungen")}</li>
</ul>
<h2>Wecker</h2>
<ul>
<li>{link("alarm-manager.html", "Wecker stellen und löschen")}</li>
<li>{link("alarm-window.html", "Wenn ein Wecker klingelt: stumm schalten und schlummern")}</li>
<li>{link("clock-sync.html", "Die Uhr nach einem Zeitserver stellen")}</li>
<li>{link("time-zones.html", "Das Fenster Zeitzonen")}</li>
</ul>
<h2>Aufgabenlisten</h2>
<ul>
<li>{link("task-lists.html", "Ordner und Aufgabenlisten")}</li>
<li>{link("task-editing.html", "Aufgaben anlegen, ändern und abhaken")}</li>
<li>{link("moving-tasks.html", "Aufgaben zwischen Listen verschieben und kopieren")}</li>
<li>{link("printing-tasks.html", "Eine Aufgabenliste drucken")}</li>
</ul>
""")

page("tray.html", "Das Symbol im Systembereich", f"""
<p>Während Punctora läuft, steht sein Symbol (ein Kalenderblatt mit einer orangefarbenen Uhr)
im Systembereich Ihrer Arbeitsumgebung. Punctora hat kein eigenes Hauptfenster: Wenn Sie alle
Fenster schließen, läuft es im Systembereich weiter und kann Wecker klingeln lassen.</p>
<h2>Doppelklick</h2>
<p>Ein Doppelklick auf das Symbol öffnet das in den
{link("preferences.html", "Punctora-Einstellungen")} gewählte Fenster: den Terminkalender,
sofern Sie kein anderes gewählt haben.</p>
<h2>Das Menü</h2>
<p>Ein Rechtsklick auf das Symbol öffnet sein Menü:</p>
<table>
<tr><th>Eintrag</th><th>Wirkung</th></tr>
<tr><td>Über Punctora</td><td>Zeigt die Version von Punctora ({link("about.html", "Über")}).</td></tr>
<tr><td>Einstellungen</td><td>Öffnet die {link("preferences.html", "Punctora-Einstellungen")}.</td></tr>
<tr><td>Terminkalender</td><td>Öffnet den {link("events-calendar.html", "Terminkalender")} oder holt ihn nach vorn, wenn er schon offen ist.</td></tr>
<tr><td>Neuer Termin...</td><td>Öffnet den {link("adding-events.html", "Termin-Dialog")} für einen neuen Termin zum aktuellen Datum und zur aktuellen Uhrzeit.</td></tr>
<tr><td>Wecker</td><td>Öffnet den {link("alarm-manager.html", "Wecker")}.</td></tr>
<tr><td>Aufgabenlisten</td><td>Öffnet das Fenster {link("task-lists.html", "Aufgabenlisten")}.</td></tr>
<tr><td>Beenden</td><td>Beendet Punctora. Solange Punctora nicht läuft, klingeln keine Wecker.</td></tr>
</table>
<p>Jedes der drei Werkzeugfenster ist höchstens einmal offen: Wählen Sie es erneut, kommt das
offene Fenster nach vorn und wird wiederhergestellt, falls es minimiert war.</p>
<h2>Punctora erneut starten</h2>
<p>Wird Punctora gestartet, während es schon läuft, startet keine zweite Kopie: Die laufende
Kopie öffnet ihren Terminkalender (oder holt ihn nach vorn). Sie können Punctora auch mit einer
dieser Optionen starten; sie wirken auf die laufende Kopie, wenn es eine gibt, und lassen sich in
den Tastatureinstellungen Ihrer Arbeitsumgebung auf Tasten legen:</p>
<table>
<tr><th>Option</th><th>Wirkung</th></tr>
<tr><td><span class="key">--calendar</span></td><td>Öffnet den Terminkalender.</td></tr>
<tr><td><span class="key">--alarms</span></td><td>Öffnet den Wecker.</td></tr>
<tr><td><span class="key">--tasks</span></td><td>Öffnet die Aufgabenlisten.</td></tr>
<tr><td><span class="key">--preferences</span></td><td>Öffnet die Punctora-Einstellungen.</td></tr>
<tr><td><span class="key">--home ORDNER</span></td><td>Bewahrt Einstellungen und Daten im Ordner ORDNER statt an den üblichen Orten auf.</td></tr>
</table>
<p>Zeigt Ihre Arbeitsumgebung keinen Systembereich, läuft Punctora trotzdem und lässt Wecker
klingeln; öffnen Sie seine Fenster dann mit den Optionen oben.</p>
""")

page("preferences.html", "Punctora-Einstellungen", f"""
<p>Öffnen Sie die Punctora-Einstellungen mit dem Eintrag <b>Einstellungen</b> im Menü des
Symbols oder mit <span class="key">punctora --preferences</span>.</p>
<h2>Symbol im Systembereich</h2>
<p><b>Fenster, das ein Doppelklick auf das Symbol öffnet</b>: Terminkalender, Wecker oder
Aufgabenlisten. Die Wahl wird sofort gespeichert und beim nächsten Doppelklick verwendet.</p>
<h2>Fenster beim Start</h2>
<p>Haken Sie die Fenster an, die Punctora bei jedem Start öffnet: Terminkalender, Wecker und
Aufgabenlisten. Bei einer neuen Installation ist nur der Terminkalender angehakt. Entfernen Sie
alle drei Haken, startet Punctora still im Systembereich.</p>
<h2>Verpasste Wecker</h2>
<p>Wie viele Tage zurück Wecker angezeigt werden, die verpasst wurden, während Punctora nicht
lief oder der Computer schlief. „Nie anzeigen“ schaltet das Fenster Verpasste Wecker ab.</p>
<h2>Sprache</h2>
<p><b>System</b> folgt der Sprache Ihrer Arbeitsumgebung; <b>English</b> und <b>Deutsch</b>
wählen eine Sprache fest. Die Wahl wirkt beim nächsten Start von Punctora.</p>
<h2>Punctora bei der Anmeldung starten</h2>
<p>Mit diesem Haken startet Ihre Arbeitsumgebung Punctora bei jeder Anmeldung; ohne ihn nicht.
Die Änderung wirkt sofort.</p>
<p>Es gibt keine Schaltfläche Abbrechen: Was der Dialog beim Schließen zeigt, wird behalten; die
Fenster beim Start wirken beim nächsten Start.</p>
<p><b>Hilfe</b> öffnet diese Hilfeseiten; <b>Schließen</b> schließt den Dialog.</p>
""")

page("about.html", "Über Punctora", f"""
<p>Das Fenster „Über Punctora“ zeigt das Punctora-Banner und die Versionsnummer des laufenden
Programms. Öffnen Sie es über das Menü des Symbols (<b>Über Punctora</b>) oder über das Menü
Hilfe des Terminkalenders und der Aufgabenlisten.</p>
<p><b>Hilfe</b> öffnet den {link("index.html", "Inhalt")} dieser Seiten; <b>Schließen</b>
schließt das Fenster.</p>
""")

page("data-folder.html", "Wo Punctora Ihre Daten aufbewahrt", f"""
<p>Punctora bewahrt zwei Arten von Daten auf:</p>
<table>
<tr><th>Was</th><th>Wo</th></tr>
<tr><td>Einstellungen, Termine, Feiertage, Wecker, Fensterpositionen</td>
<td>die Einstellungsdatei <span class="key">~/.config/Punctora/settings.db</span>, nur für Sie lesbar</td></tr>
<tr><td>Terminbilder, Wecktöne, Aufgabenlisten, diese Hilfe</td>
<td>der Datenordner <span class="key">~/.local/share/Punctora</span></td></tr>
</table>
<p>Wird Punctora mit <span class="key">--home ORDNER</span> gestartet, liegt beides in ORDNER.</p>
<p>Der Datenordner enthält:</p>
<ul>
<li><b>Event Images</b>: die Bilder, die Sie Terminen und Tagen geben können, mit den Namen
<span class="key">Image0.bmp</span>, <span class="key">Image1.bmp</span> und so weiter (16 &times; 16
Pixel; Magenta ist durchsichtig). Siehe {link("day-decoration.html", "Tage gestalten")}.</li>
<li>Die Wecktöne: Jede <span class="key">.wav</span>-Datei im Datenordner wird im
{link("alarm-manager.html", "Wecker")} angeboten. Kopieren Sie eigene Wave-Dateien dorthin, um sie zu verwenden.</li>
<li><b>Task Folders</b>: Ihre {link("task-lists.html", "Aufgabenlisten")}, eine
<span class="key">.lst</span>-Textdatei je Liste, in Ordnern.</li>
<li><b>Priority List.txt</b>: die Auswahl für das Feld Priorität einer Aufgabe, eine je Zeile.</li>
<li><b>Help</b>: diese Seiten.</li>
</ul>
<p>Beim ersten Start legt Punctora den Datenordner an und legt die mitgelieferten Bilder, Töne
und Hilfeseiten hinein. Eine vorhandene Datei überschreibt es nie, Ihre eigenen Bilder und Töne
sind also sicher; löschen Sie eine Datei, um beim nächsten Start die mitgelieferte
zurückzubekommen.</p>
""")

page("events-calendar.html", "Der Terminkalender", f"""
<p>Der Terminkalender zeigt jeweils einen Monat. Darunter stehen der Name des gewählten Tages
und die {link("day-list.html", "Liste seiner Termine")}.</p>
<h2>Das Monatsraster</h2>
<p>Das Raster zeigt immer sechs Wochen: das Ende des vorigen Monats, den Monat selbst und den
Anfang des nächsten (die Tage anderer Monate sind schattiert). Jeder Tag zeigt seine Zahl,
seine eigene Farbe und sein Bild, wenn er welche hat
({link("day-decoration.html", "Tage gestalten")}); der heutige Tag ist in der Feiertagsfarbe
umrahmt. Die Zahlen von Feiertagen stehen in der Feiertagsfarbe
({link("calendar-preferences.html", "Kalendereinstellungen")}).</p>
<p>Ein Klick wählt einen Tag. Ein Klick auf einen Tag des vorigen oder nächsten Monats blättert
zu diesem Monat. Auch die Pfeiltasten bewegen die Auswahl.</p>
<p>Ein Rechtsklick auf einen Tag öffnet sein Menü: <b>Neuer Termin...</b> für diesen Tag,
<b>Symbol des Tages entfernen</b>, dann die Termine des Tages (ein Klick bearbeitet einen) und
sein Feiertag.</p>
<h2>Im Kalender blättern</h2>
<table>
<tr><th>Bedienelement</th><th>Springt zu</th></tr>
<tr><td>Doppelpfeil oben links / oben rechts</td><td>demselben Tag ein Jahr zurück / vor</td></tr>
<tr><td>einfacher Pfeil oben links / oben rechts</td><td>demselben Tag einen Monat zurück / vor (der 31. wird zum letzten Tag eines kürzeren Monats)</td></tr>
<tr><td>Pfeile links und rechts vom Tagesnamen</td><td>dem Tag davor / danach</td></tr>
<tr><td>Doppelklick auf den Monats- oder Tagesnamen</td><td>heute</td></tr>
</table>
<h2>Schaltflächen</h2>
<p><b>Eigene</b> wechselt zwischen den Terminen des Tages und dem Bereich
{link("day-decoration.html", "Gewählten Tag gestalten")}. <b>Löschen</b>, <b>Bearbeiten</b>
und <b>Neu</b> wirken auf die {link("day-list.html", "Termine des Tages")}. <b>Schließen</b>
schließt das Fenster; Größe, Position und Spaltenbreiten werden für das nächste Mal behalten.</p>
<h2>Menüs</h2>
<table>
<tr><th>Menü</th><th>Eintrag</th></tr>
<tr><td>Kalender (Alt+K)</td><td>Kalendereinstellungen &mdash; {link("calendar-preferences.html", "Farben und Feiertage")}<br>
Feiertage bearbeiten &mdash; {link("holidays.html", "Feiertage")}<br>
Terminliste drucken... &mdash; {link("printing-events.html", "Drucken")}<br>
Termine speichern, Termine importieren..., Alle Termine löschen &mdash; {link("calendar-files.html", "Kalenderdateien")}<br>
Beenden &mdash; schließt das Fenster</td></tr>
<tr><td>Extras (Alt+X)</td><td>Wecker, Aufgabenlisten &mdash; öffnen diese Fenster</td></tr>
<tr><td>Hilfe (Alt+H)</td><td>Punctora-Hilfe &mdash; diese Seiten<br>Über Punctora</td></tr>
</table>
""")

page("day-list.html", "Die Termine des Tages", f"""
<p>Unter dem Monatsraster listet der Terminkalender alle Termine des gewählten Tages auf:
Termine nur für dieses Datum sowie wöchentliche, monatliche und jährliche Termine, die auf ihn
fallen. Jede Zeile zeigt das Bild des Termins, <b>Uhrzeit</b>, <b>Beschreibung</b>, <b>Ort</b>
und <b>Datum</b>. Bei einem wiederkehrenden Termin zeigt die Spalte Datum, worauf er sich
wiederholt: einen Tagesnamen bei wöchentlichen, eine Tageszahl bei monatlichen und Monat/Tag bei
jährlichen Terminen.</p>
<p>Über der Liste steht der Tag ausgeschrieben; an einem Feiertag steht stattdessen der Name des
Feiertags in der Feiertagsfarbe.</p>
<h2>Mit Terminen arbeiten</h2>
<ul>
<li><b>Neu</b> öffnet den {link("adding-events.html", "Termin-Dialog")} für einen neuen Termin am gewählten Tag.</li>
<li><b>Bearbeiten</b> oder ein Doppelklick auf eine Zeile öffnet den gewählten Termin im Dialog.
Ist keine Zeile gewählt, erscheint „Nichts zum Bearbeiten ausgewählt!“.</li>
<li><b>Löschen</b> entfernt den gewählten Termin sofort, ohne Rückfrage. Wird der letzte Termin
eines Tages mit eigenem Bild entfernt, fragt Punctora, ob auch das Bild entfernt werden soll.</li>
</ul>
<p>Ein Rechtsklick auf einen Termin bietet dieselben Befehle und <b>Wecker als Erinnerung an
diesen Termin stellen...</b>: Das öffnet den {link("alarm-manager.html", "Wecker")} mit
Beschreibung, Uhrzeit und Datum des Termins; wählen Sie einen Ton und klicken Sie auf Stellen.</p>
<p>Ziehen Sie einen Termin auf einen anderen Tag des Monatsrasters, um ihn zu
{link("moving-events.html", "verschieben oder zu kopieren")}.</p>
<h2>Sortieren</h2>
<p>Die Liste ist bei jedem angezeigten Tag nach Uhrzeit sortiert, die früheste zuerst. Ein
Klick auf die Spaltenköpfe <b>Uhrzeit</b>, <b>Beschreibung</b> oder <b>Ort</b> sortiert nach
dieser Spalte; ein weiterer Klick kehrt die Reihenfolge um.</p>
""")

page("adding-events.html", "Termine anlegen und ändern", f"""
<p>Der Dialog <b>Termin</b> legt einen neuen Termin an oder ändert einen. Sie öffnen ihn mit
<b>Neuer Termin...</b> im Menü des Symbols, mit <b>Neu</b> oder <b>Bearbeiten</b> im
{link("events-calendar.html", "Terminkalender")} oder über das Kontextmenü des Monatsrasters.</p>
<table>
<tr><th>Feld</th><th>Eingabe</th></tr>
<tr><td>Datum</td><td>Der Tag des Termins. Geben Sie ihn im gewohnten kurzen Datumsformat ein oder
wählen Sie ihn im aufklappbaren Kalender. Die Tasten + und &minus; gehen einen Tag weiter oder zurück.</td></tr>
<tr><td>Uhrzeit</td><td>Stunden und Minuten. Eine Uhrzeit ohne AM oder PM gilt als PM (in 12-Stunden-Formaten).</td></tr>
<tr><td>Beschreibung</td><td>Was geschieht. Pflichtfeld; es darf mehrere Zeilen lang sein.</td></tr>
<tr><td>Ort</td><td>Wo; darf leer bleiben.</td></tr>
<tr><td>Symbol</td><td>Ein Bild für den Termin, angezeigt in der Liste des Tages und im Monatsraster.
Das Bild oben links bedeutet: kein Bild.</td></tr>
<tr><td>Wiederholung</td><td><b>Nur diesen Tag</b>, <b>Wöchentlich</b> (jede Woche am selben Wochentag),
<b>Monatlich</b> (jeden Monat am selben Tag) oder <b>Jährlich</b> (jedes Jahr am selben Tag
und Monat).</td></tr>
<tr><td>Erinnerungen</td><td><b>Tag vorher</b>, <b>Woche vorher</b>, <b>2 Wochen vorher</b>,
<b>Monat vorher</b>: Punctora zeigt eine {link("reminders.html", "Erinnerung")}, wenn es an diesem
Tag startet. Wöchentliche Termine erinnern nicht.</td></tr>
</table>
<h2>Speichern</h2>
<p><b>Speichern</b> legt den Termin ab und schließt den Dialog. Ohne Beschreibung werden Sie
gebeten, zuerst eine einzugeben. Ein Tag hat einen Termin je Uhrzeit und Wiederholung: Gibt es
schon einen, fragt Punctora, ob er ersetzt werden soll.</p>
<p><b>Abbrechen</b> (oder Esc) schließt den Dialog ohne zu speichern. <b>Hilfe</b> zeigt diese Seite.</p>
<p class="note">Datum und Uhrzeit erscheinen in den regionalen Formaten Ihrer Arbeitsumgebung.
Termine werden unabhängig von diesen Formaten gleich gespeichert; auch nach einer Änderung der
Formate, oder wenn Punctora im Terminal oder in einer Datensicherung mit anderen Einstellungen
läuft, steht jeder Termin an seinem Tag.</p>
""")

page("day-decoration.html", "Gewählten Tag gestalten", f"""
<p>Jeder Tag kann im Monatsraster eine eigene Hintergrundfarbe und ein Bild haben. Klicken Sie im
{link("events-calendar.html", "Terminkalender")} auf <b>Eigene</b>, um statt der Termine des Tages
den Bereich <b>Gewählten Tag gestalten</b> zu zeigen; <b>&lt;- Zurück</b> führt zur Liste zurück.</p>
<p>Der Bereich wirkt immer auf den gewählten Tag: Klicken Sie im Raster auf einen anderen Tag, um
ihn zu gestalten.</p>
<table>
<tr><th>Bedienelement</th><th>Wirkung</th></tr>
<tr><td>Farbmuster</td><td>Die Farbe des Tages (weiß, wenn er keine hat).</td></tr>
<tr><td>Farbe</td><td>Wählt eine Hintergrundfarbe für den Tag. Weiß wirkt wie Standard.</td></tr>
<tr><td>Standard</td><td>Entfernt die Farbe des Tages.</td></tr>
<tr><td>Symbol entfernen</td><td>Entfernt das Bild des Tages.</td></tr>
<tr><td>Bilder</td><td>Ein Klick auf ein Bild gibt es dem gewählten Tag. Das Bild oben links entfernt es.</td></tr>
</table>
<p>Um einem beliebigen Tag ein Bild zu geben, ohne ihn zu wählen, ziehen Sie das Bild mit der
<b>rechten</b> Maustaste auf diesen Tag im Monatsraster. Das Kontextmenü des Rasters bietet auch
<b>Symbol des Tages entfernen</b>.</p>
<p>Ein Termin mit Bild gibt sein Bild seinem Tag. Das Bild eines Tages gehört zu dem Schlüssel,
unter dem es abgelegt wurde: Ein Bild über einen wöchentlichen Termin erscheint an jedem solchen
Wochentag, und ein eigenes Bild für diesen Wochentag ersetzt es.</p>
<h2>Eigene Bilder</h2>
<p>Die Bilder sind die Dateien <span class="key">Image0.bmp</span>, <span class="key">Image1.bmp</span>, ...
bis <span class="key">Image99.bmp</span> im Ordner <b>Event Images</b> des
{link("data-folder.html", "Datenordners")}: Bitmaps mit 16 &times; 16 Pixeln, in denen Magenta
(Rot 255, Grün 0, Blau 255) durchsichtig ist. Fügen Sie eigene mit der nächsten freien Nummer
hinzu. Die Bilder werden in Dateireihenfolge gezählt, fehlende Nummern übersprungen; das
Entfernen einer Datei ändert also das Bild jedes Tages und Termins, der ein späteres verwendete.</p>
""")

page("moving-events.html", "Termine verschieben und kopieren", f"""
<p>Ziehen Sie einen Termin mit der linken Maustaste aus der {link("day-list.html", "Liste des Tages")}
und legen Sie ihn auf einem Tag des Monatsrasters ab. Ein kleines Menü bietet:</p>
<ul>
<li><b>Hierher verschieben</b>: Der {link("adding-events.html", "Termin-Dialog")} öffnet sich mit
dem Termin und dem neuen Datum; Speichern verschiebt ihn dorthin und entfernt ihn vom alten Tag.</li>
<li><b>Hierher kopieren</b>: Der Dialog öffnet sich mit einer Kopie des Termins am neuen Datum;
Speichern fügt sie hinzu und lässt das Original, wo es war.</li>
<li><b>Menü schließen</b>: Es geschieht nichts.</li>
</ul>
<p>Im Dialog können Sie noch alles ändern oder mit Abbrechen alles lassen, wie es war. Wird
ein Termin auf seinem eigenen Tag abgelegt, bekommt der Tag das Bild des Termins.</p>
""")

page("calendar-files.html", "Kalenderdateien", f"""
<p>Das Menü <b>Kalender</b> des {link("events-calendar.html", "Terminkalenders")} kann alle
Termine in eine Datei kopieren, eine solche Datei zurücklesen und den Kalender leeren.
Kalenderdateien enden auf <span class="key">.qcl</span>; sie enthalten Termine, ihre
Erinnerungen sowie Farben und Bilder der Tage, aber keine Feiertage.</p>
<h2>Termine speichern</h2>
<p>Wählen Sie einen Dateinamen. Gibt es die Datei schon, fragt Punctora, bevor es sie überschreibt.</p>
<h2>Termine importieren...</h2>
<p>Nach Ihrer Bestätigung wählen Sie eine Kalenderdatei. Ihre Termine werden Ihrem Kalender
hinzugefügt; ein Termin der Datei ersetzt einen Ihrer Termine mit demselben Tag und derselben
Uhrzeit. Zeilen, die Punctora nicht versteht, werden übersprungen. Kann die Datei nicht gelesen
werden, meldet Punctora einen Fehler.</p>
<h2>Alle Termine löschen</h2>
<p>Nach Ihrer Bestätigung werden alle Termine, Erinnerungen, Farben und Bilder der Tage entfernt.
Feiertage bleiben. Speichern Sie Ihre Termine vorher in einer Datei, wenn Sie sie vielleicht
zurückhaben möchten.</p>
<p class="note">Kalenderdateien übertragen Termine nur dann auf einen anderen Computer, wenn beide
dieselben Datums- und Zeitformate verwenden, weil Termine unter Daten in diesen Formaten abgelegt
sind.</p>
""")

page("holidays.html", "Feiertage bearbeiten", f"""
<p>Öffnen Sie <b>Feiertage bearbeiten</b> über das Menü <b>Kalender</b> des
{link("events-calendar.html", "Terminkalenders")}. Das Fenster listet die Feiertage eines Jahres
nach Datum auf; die Pfeile oben blättern zum vorigen oder nächsten Jahr.</p>
<ul>
<li><b>Neu</b> öffnet <b>Neuer Feiertag</b>: Geben Sie Datum und Namen des Feiertags ein und
klicken Sie auf <b>Speichern</b> (oder drücken Sie die Eingabetaste). Ein Datum hat einen
Feiertag; ein anderer Name für dasselbe Datum ersetzt den ersten. <b>Abbrechen</b> speichert nichts.</li>
<li><b>Löschen</b> (oder die Entf-Taste) entfernt den gewählten Feiertag.</li>
<li><b>Gesetzliche Feiertage hinzufügen...</b> listet die gesetzlichen Feiertage eines Landes für
ein Jahr auf: Australien, Kanada, Frankreich, Deutschland, das Vereinigte Königreich (England und
Wales) oder die Vereinigten Staaten. Entfernen Sie die Haken der unerwünschten und klicken Sie auf
<b>Hinzufügen</b>. Ersatztage für Feiertage am Wochenende werden ebenfalls aufgeführt. Ein Datum
mit einem Feiertag behält Ihren. Die hinzugefügten Feiertage sind gewöhnliche Feiertage: Ändern
oder löschen Sie sie nach Belieben. Es werden nur landesweite Feiertage aufgeführt, keine eines
einzelnen Bundeslandes oder einer Provinz. Nichts wird aus dem Internet geladen.</li>
<li><b>Hilfe</b> zeigt diese Seite; <b>Schließen</b> schließt das Fenster.</li>
</ul>
<p>Feiertage gehören zu einem Jahr: Tragen Sie jährliche Feiertage für jedes Jahr ein, in dem Sie
sie haben möchten. Feiertage werden unter Daten in Ihrem Datumsformat abgelegt; tragen Sie sie nach
einer Änderung des Formats erneut ein.</p>
<p>Im Monatsraster steht die Zahl eines Feiertags in der Feiertagsfarbe, der Tagesname zeigt den
Feiertag, und sein Kontextmenü führt ihn auf. Um Feiertage auszublenden, entfernen Sie den Haken
bei <b>Feiertage anzeigen</b> in den {link("calendar-preferences.html", "Kalendereinstellungen")}.
Feiertage sind nicht Teil von {link("calendar-files.html", "Kalenderdateien")}.</p>
""")

page("calendar-preferences.html", "Kalendereinstellungen", f"""
<p>Öffnen Sie die <b>Kalendereinstellungen</b> über das Menü <b>Kalender</b> des
{link("events-calendar.html", "Terminkalenders")}, um die Farben des Monatsrasters zu wählen.</p>
<table>
<tr><th>Einstellung</th><th>Färbt</th><th>Standard</th></tr>
<tr><td>Hintergrundfarbe der Werktage</td><td>Montag bis Freitag sowie Monats- und Tagesnamen über und unter dem Raster</td><td>weiß</td></tr>
<tr><td>Hintergrundfarbe des Wochenendes</td><td>Samstag und Sonntag</td><td>die Tooltip-Farbe Ihrer Arbeitsumgebung</td></tr>
<tr><td>Farbe der Tageszahlen</td><td>den Text der Monats- und Tagesnamen über und unter dem Raster</td><td>schwarz</td></tr>
<tr><td>Farbe der Feiertage</td><td>die Zahlen der Feiertage, ihre Namen und den Rahmen des heutigen Tages</td><td>rot</td></tr>
</table>
<p>Klicken Sie neben einer Einstellung auf <b>Farbe...</b>, um sie zu wählen; die Muster zeigen
das Ergebnis. Mit dem Haken bei <b>Feiertage anzeigen</b> werden Feiertage im Kalender markiert.</p>
<p><b>Anwenden</b> speichert die Einstellungen und schließt den Dialog; der Kalender wird sofort
neu gezeichnet. <b>Abbrechen</b> (oder Esc) lässt alles, wie es war. Tage mit
{link("day-decoration.html", "eigener Farbe")} behalten sie.</p>
""")

page("printing-events.html", "Termine drucken", f"""
<p><b>Terminliste drucken...</b> im Menü <b>Kalender</b> des
{link("events-calendar.html", "Terminkalenders")} öffnet den Dialog <b>Termine drucken</b>.</p>
<ul>
<li><b>Nur diesen Tag</b> druckt die Termine des gewählten Tages.</li>
<li><b>Nur diese Woche</b> druckt Sonntag bis Samstag der Woche, die den gewählten Tag enthält.</li>
<li><b>Diesen Monat</b> druckt jeden Tag des Monats des gewählten Tages.</li>
<li><b>Feiertage einbeziehen</b> druckt auch den Feiertag jedes Tages.</li>
</ul>
<p><b>Drucken</b> (oder die Eingabetaste) druckt auf Ihrem Standarddrucker, je Tag eine
Überschrift und darunter seine Termine mit Uhrzeit, Beschreibung, Ort und Datum. In Wochen- und
Monatslisten werden Tage ohne Termine ausgelassen. <b>Abbrechen</b> (oder Esc) druckt nichts.
Ihre Wahl wird für das nächste Mal behalten.</p>
""")

page("reminders.html", "Erinnerungen", f"""
<p>Ein Termin kann einen Tag, eine Woche, zwei Wochen oder einen Monat vorher an sich erinnern
lassen (die Felder <b>Erinnerungen</b> im {link("adding-events.html", "Termin-Dialog")}).</p>
<p>Punctora sucht einmal kurz nach dem Start nach fälligen Erinnerungen. Für jede öffnet es ein
Fenster <b>Erinnerung</b> mit der Art der Erinnerung (zum Beispiel „Erinnerung eine Woche
vorher“), einem kleinen Kalender mit dem Datum des Termins, dem Datum, der Uhrzeit und der
Beschreibung. Mehrere Erinnerungen öffnen sich untereinander. <b>Schließen</b> schließt eine
Erinnerung.</p>
<ul>
<li>Erinnerungen kommen von Terminen für ein Datum sowie von monatlichen und jährlichen Terminen.
Wöchentliche Termine erinnern nicht.</li>
<li>Eine Erinnerung erscheint, wenn Punctora am Tag der Erinnerung startet. Läuft Punctora über
Mitternacht weiter, erscheinen die Erinnerungen des neuen Tages beim nächsten Start; lassen Sie
Punctora bei der Anmeldung starten, um sie jeden Morgen zu sehen.</li>
<li>„Monat vorher“ heißt: dieselbe Tageszahl einen Monat früher.</li>
</ul>
<p>Um zur Zeit des Termins selbst geweckt zu werden, stellen Sie einen Wecker: Klicken Sie mit der
rechten Maustaste auf den Termin und wählen Sie <b>Wecker als Erinnerung an diesen Termin
stellen...</b> ({link("alarm-manager.html", "Wecker")}).</p>
""")

page("alarm-manager.html", "Der Wecker", f"""
<p>Öffnen Sie den Wecker über das Menü des Symbols oder über das Menü <b>Extras</b> des
{link("events-calendar.html", "Terminkalenders")} und der Aufgabenlisten. Er stellt einmalige und
tägliche Wecker und zeigt die aktuelle Uhrzeit und Zeitzone.</p>
<h2>Einen Wecker stellen</h2>
<ol>
<li>Geben Sie eine <b>Beschreibung</b> ein (sie darf leer bleiben).</li>
<li>Geben Sie <b>Datum</b> und <b>Uhrzeit</b> ein. Eine Uhrzeit ohne AM oder PM gilt als PM (in 12-Stunden-Formaten).</li>
<li>Wählen Sie den <b>Weckton</b>. <b>Abspielen</b> spielt ihn vor, <b>Stopp</b> beendet ihn.</li>
<li>Haken Sie <b>Täglicher Wecker</b> an für einen Wecker, der jeden Tag zu dieser Uhrzeit klingelt (das Datum wird dann nicht verwendet).</li>
<li>Klicken Sie auf <b>Stellen</b>. Der Wecker erscheint unter <b>Aktive Wecker</b>.</li>
</ol>
<p>Es kann einen Wecker je Datum und Uhrzeit geben (und einen täglichen je Uhrzeit); Punctora sagt
Bescheid, wenn es schon einen gibt. Bei einem Datum und einer Uhrzeit, die schon vorbei sind, fragt
Punctora, ob Sie das nächste Mal meinten, an dem die Uhr diese Zeit zeigt (Ja stellt ihn dafür, Nein
stellt nichts): Ein Wecker in der Vergangenheit würde nie klingeln.</p>
<h2>Schnellwahl</h2>
<p>Ein Eintrag der <b>Schnellwahl</b>, von „In 5 Minuten“ bis „In 2 Stunden“, stellt sofort einen
Wecker für diese Zeit ab jetzt, mit Beschreibung, Ton und Täglicher Wecker, wie sie gerade stehen.</p>
<h2>Weitere Schaltflächen</h2>
<table>
<tr><th>Schaltfläche</th><th>Wirkung</th></tr>
<tr><td>Löschen</td><td>Entfernt den gewählten Wecker.</td></tr>
<tr><td>Zeitzonen</td><td>Öffnet das Fenster {link("time-zones.html", "Zeitzonen")}.</td></tr>
<tr><td>Abgleichen</td><td>Stellt die Uhr Ihres Computers nach einem Zeitserver ({link("clock-sync.html", "Uhr stellen")}).</td></tr>
<tr><td>Kalender, Aufgabenlisten</td><td>Öffnen diese Fenster.</td></tr>
<tr><td>Hilfe</td><td>Zeigt diese Seite.</td></tr>
<tr><td>Schließen</td><td>Schließt das Fenster. Wecker klingeln weiter, solange Punctora im Systembereich läuft.</td></tr>
</table>
<h2>Wann Wecker klingeln</h2>
<p>Punctora prüft die Wecker alle zehn Sekunden. Ein einmaliger Wecker klingelt einmal, innerhalb
seiner Minute (oder der folgenden, wenn der Computer beschäftigt war), und bleibt in der Liste, bis
Sie ihn in seinem Fenster stumm schalten oder abbrechen; dann wird er entfernt. Ein täglicher Wecker klingelt einmal am Tag. Siehe {link("alarm-window.html", "das Weckfenster")}.</p>
<h2>Töne</h2>
<p>Angeboten werden die <span class="key">.wav</span>-Dateien im
{link("data-folder.html", "Datenordner")}. Kopieren Sie eigene Wave-Dateien dorthin, um sie zu
verwenden. Kann ein Ton nicht abgespielt werden, spielt Punctora stattdessen seinen eigenen Weckton.
Ist gar kein Ton zu hören (kein Soundserver und kein Audiogerät), sagen das Weckfenster und seine
Benachrichtigung es, und die Systemglocke des Computers klingelt stattdessen.</p>
""")

page("alarm-window.html", "Das Weckfenster", f"""
<p>Ist ein Wecker fällig, kommt das Fenster <b>Wecker</b> nach vorn, zeigt „Folgender Wecker ist
abgelaufen:“ mit der Beschreibung des Weckers und einer Uhr und spielt den Ton des Weckers immer
wieder.</p>
<table>
<tr><th>Bedienelement</th><th>Wirkung</th></tr>
<tr><td>Stumm (oder Esc)</td><td>Beendet den Ton. Das Fenster bleibt offen.</td></tr>
<tr><td>Schlummerzeit</td><td>Wie lange geschlummert wird: von 1 Minute bis 1 Stunde. Ihre Wahl wird für den nächsten Wecker behalten.</td></tr>
<tr><td>&lt;- Schlummern</td><td>Beendet den Ton und beginnt das Schlummern: Das Fenster zeigt „Schlummert für ...“,
und die Uhr zählt die geschlummerte Zeit. Ist die Zeit vorbei, beginnt der Ton von Neuem, und das
Fenster zeigt „Die Schlummerzeit ist vorbei!“.</td></tr>
<tr><td>Abbrechen</td><td>Beendet den Ton und schließt das Fenster. Schlummert der Wecker, fragt Punctora,
ob das Fenster nur ausgeblendet werden soll: Mit Ja schlummert er weiter und kommt am Ende zurück; mit Nein endet der Wecker ganz.</td></tr>
</table>
<p>Ein offen gelassenes Fenster klingelt nach der Schlummerzeit erneut, auch ohne Schlummern.
Mehrere Wecker können gleichzeitig offen sein; Wecker derselben Minute öffnen sich untereinander.
Das Fenster merkt sich, wo Sie es zuletzt hingestellt haben. Ein Wecker, der klingelt, während ein
Dialog von Punctora offen ist, erscheint über dem Dialog, damit Sie ihn sofort stumm schalten können.</p>
<p>Ein Wecker ist erledigt, sobald Sie ihn stumm schalten oder abbrechen. Endet Punctora, während
ein Wecker noch klingelt oder schlummert (Sie beenden es, melden sich ab oder der Computer fährt
herunter), erscheint der Wecker beim nächsten Start im Fenster <b>Verpasste Wecker</b>, mit seinem
Zustand, zum Klingeln, Schlummern oder Verwerfen.</p>
<p>Ist kein Ton zu hören (kein Soundserver und kein Audiogerät), sagt das Fenster es in einer Zeile
über seinen Schaltflächen, die Benachrichtigung sagt es auch, und die Systemglocke klingelt stattdessen.</p>
""")

page("clock-sync.html", "Die Uhr stellen", f"""
<p><b>Abgleichen</b> im {link("alarm-manager.html", "Wecker")} stellt die Uhr Ihres Computers nach
einem öffentlichen Zeitserver im Netz (das Time-Protokoll auf TCP-Port 37).</p>
<ol>
<li>Bestätigen Sie, dass Sie fortfahren möchten.</li>
<li>Punctora fragt den Server nach der Uhrzeit. Die Fenster von Punctora bleiben währenddessen
bedienbar; die Anfrage gibt nach kurzer Zeit auf.</li>
<li>Die Uhr wird gestellt. Dazu ist eine Berechtigung nötig: Ihre Arbeitsumgebung fragt
vielleicht nach Ihrem Passwort. Wird sie verweigert oder ist der Server nicht erreichbar, bleibt
die Uhr, wie sie war.</li>
</ol>
<p class="note">Die meisten Linux-Systeme halten ihre Uhr selbst genau (NTP). Verwenden Sie
Abgleichen nur, wenn Ihres das nicht tut.</p>
""")

page("time-zones.html", "Zeitzonen", f"""
<p><b>Zeitzonen</b> im {link("alarm-manager.html", "Wecker")} öffnet das Fenster <b>Zeitzonen</b>:
jede Zeitzone, die Ihr System kennt, nach Namen, mit ihrem Abstand zu GMT und der aktuellen
Uhrzeit dort, laufend aktualisiert, solange das Fenster offen ist. Die Liste ist nach Namen
sortiert. Sie können mehrere solche Fenster öffnen; <b>Schließen</b> schließt eines.</p>
<p>Der Wecker zeigt den Namen Ihrer eigenen Zeitzone über seiner Uhr.</p>
""")

page("task-lists.html", "Aufgabenlisten", f"""
<p>Das Fenster <b>Aufgabenlisten</b> führt Aufgabenlisten, in Ordner sortiert. Öffnen Sie es über
das Menü des Symbols oder das Menü <b>Extras</b> der anderen Fenster.</p>
<p>Die obere Hälfte ist ein Baum aus Ordnern und Listen; die untere zeigt die Aufgaben der im Baum
gewählten Liste ({link("task-editing.html", "Aufgaben bearbeiten")}). Die Pfeile oben gehen zum
vorigen oder nächsten Eintrag des Baums, und das Feld dazwischen nennt den gewählten Eintrag. Das
Fenster öffnet sich wieder bei der zuletzt verwendeten Liste.</p>
<h2>Ordner und Listen</h2>
<table>
<tr><th>Menü (Alt)</th><th>Einträge</th></tr>
<tr><td>Ordner (Alt+O)</td><td><b>Neu</b> (Ordner im gewählten Ordner), <b>Umbenennen</b>, <b>Löschen</b>, <b>Beenden</b></td></tr>
<tr><td>Liste (Alt+L)</td><td><b>Neu</b> (Liste im gewählten Ordner), <b>Umbenennen</b>, <b>Löschen</b>, <b>Liste drucken</b> ({link("printing-tasks.html", "Drucken")})</td></tr>
<tr><td>Extras (Alt+X)</td><td>Terminkalender, Wecker</td></tr>
<tr><td>Hilfe (Alt+H)</td><td>Punctora-Hilfe, Über Punctora</td></tr>
</table>
<p>Ein Rechtsklick in den Baum bietet <b>Neuer Ordner</b>, <b>Neue Aufgabenliste</b>, <b>Neue
Aufgabe...</b>, <b>Bearbeiten</b> und <b>Löschen</b>. Sie können einen Eintrag auch umbenennen,
indem Sie auf seinen gewählten Namen klicken. Löschen fragt nach einer Bestätigung; ein gelöschter
Ordner nimmt seine Listen mit. Ziehen Sie einen Ordner auf einen anderen, um ihn dorthin zu verschieben.</p>
<h2>Auf der Festplatte</h2>
<p>Jeder Ordner ist ein Ordner in <b>Task Folders</b> im {link("data-folder.html", "Datenordner")},
und jede Liste ist eine Textdatei mit der Endung <span class="key">.lst</span>; Sie können sie also
sichern oder kopieren wie andere Dateien. Namen, die in Dateinamen nicht erlaubt sind (leere Namen,
Namen mit <span class="key">/</span>, <span class="key">.</span> und <span class="key">..</span>),
werden abgelehnt.</p>
<p>Änderungen anderer Programme, etwa eines Texteditors oder eines Werkzeugs zum Abgleichen von
Dateien, erscheinen sofort: Der Baum folgt neuen, umbenannten und entfernten Ordnern und Listen, und
die offene Liste wird neu gelesen, wenn Sie sie im Fenster nicht geändert haben. Haben Sie das,
fragt Punctora, bevor es die Datei auf der Festplatte ersetzt; <b>Nein</b> liest die Datei neu.</p>
""")

page("task-editing.html", "Mit Aufgaben arbeiten", f"""
<p>Die untere Hälfte des Fensters {link("task-lists.html", "Aufgabenlisten")} zeigt die Aufgaben der
gewählten Liste mit <b>Aufgabe</b>, <b>Datum</b> und <b>Priorität</b>. Haken Sie eine Aufgabe ab,
wenn sie erledigt ist; der Haken wird sofort gespeichert. Ein Klick auf einen Spaltenkopf sortiert danach; ein weiterer Klick kehrt
die Reihenfolge um.</p>
<h2>Aufgaben anlegen und ändern</h2>
<p><b>Neu</b> (unter der Liste, im Menü des Baums als <b>Neue Aufgabe...</b> oder im Kontextmenü
der Liste) zeigt den Aufgabenbereich über dem Baum, mit dem heutigen Datum.
<b>Bearbeiten</b> oder ein Doppelklick zeigt die gewählte Aufgabe im Bereich.</p>
<table>
<tr><th>Feld</th><th>Eingabe</th></tr>
<tr><td>Datum</td><td>Wann die Aufgabe fällig ist; wählen Sie es im aufklappbaren Kalender oder tippen Sie es ein.</td></tr>
<tr><td>Priorität</td><td>Wählen Sie eine Priorität oder tippen Sie eine eigene ein. Die <span class="key">Eingabetaste</span> nimmt eine neue in die Auswahl auf; <span class="key">Entf</span> entfernt die angezeigte daraus.</td></tr>
<tr><td>Aufgabe</td><td>Was zu tun ist. Zeilenumbrüche werden als Leerzeichen gespeichert und ein <span class="key">|</span> als <span class="key">&brvbar;</span>, weil jede Aufgabe eine Zeile ihrer Listendatei ist.</td></tr>
</table>
<p>Schaltflächen des Bereichs: <b>Speichern</b> legt die Aufgabe ab (der Bereich bleibt für die
nächste offen), <b>Neu</b> beginnt eine weitere Aufgabe, <b>Löschen</b> entfernt die angezeigte
Aufgabe, <b>&lt;- Zurück</b> kehrt zum Baum zurück. Ist keine Liste gewählt, bietet Punctora an,
eine anzulegen.</p>
<p>Wird das Fenster geschlossen, während der Bereich eine eingegebene, nicht gespeicherte Aufgabe
enthält, fragt Punctora, ob sie <b>gespeichert</b>, <b>verworfen</b> oder das Schließen
<b>abgebrochen</b> werden soll; <b>Beenden</b> im Menü des Symbols fragt dasselbe. Wird Punctora durch
Abmelden oder Herunterfahren beendet, kann niemand gefragt werden, und eine eingegebene Aufgabe wird
gespeichert.</p>
<p>Ein Rechtsklick auf eine Aufgabe bietet <b>Wecker als Erinnerung an diese Aufgabe stellen...</b>:
Das öffnet den {link("alarm-manager.html", "Wecker")} mit der Aufgabe.</p>
<h2>Die Prioritätenliste</h2>
<p>Die angebotenen Prioritäten sind die Zeilen von <span class="key">Priority List.txt</span> im
{link("data-folder.html", "Datenordner")}, eine je Zeile. Bearbeiten Sie die Datei mit einem
beliebigen Texteditor, um sie zu ändern; ohne die Datei bietet Punctora 1 bis 5, High, Low und Top an.</p>
""")

page("moving-tasks.html", "Aufgaben verschieben und kopieren", f"""
<p>Ziehen Sie eine Aufgabe aus der Liste auf eine andere Liste im Baum des Fensters
{link("task-lists.html", "Aufgabenlisten")}. Ein kleines Menü bietet <b>Hierher verschieben</b>
(die Aufgabe geht in die andere Liste und verlässt diese), <b>Hierher kopieren</b> (eine Kopie
kommt in die andere Liste) und <b>Menü schließen</b>. Die Aufgabe wird am Ende der anderen Liste
angefügt. Eine Aufgabe auf ihrer eigenen Liste abzulegen bewirkt nichts.</p>
<p>Aufgaben lassen sich nur auf Listen ablegen; auf einem Ordner wird das mit „Hier kann nichts
abgelegt werden.“ abgelehnt.</p>
""")

page("printing-tasks.html", "Eine Aufgabenliste drucken", f"""
<p><b>Liste drucken</b> im Menü <b>Liste</b> des Fensters {link("task-lists.html", "Aufgabenlisten")}
druckt die offene Liste auf Ihrem Standarddrucker, in der angezeigten Reihenfolge, mit dem Namen der
Liste und dem heutigen Datum als Überschrift. Jede Aufgabe wird mit einem Kästchen (abgehakt, wenn
erledigt), ihrem Text, Datum und ihrer Priorität gedruckt; lange Texte laufen auf weitere Zeilen,
und weitere Seiten folgen nach Bedarf.</p>
<p>Um in einer anderen Reihenfolge zu drucken, sortieren Sie die Liste zuerst mit einem Klick auf
einen Spaltenkopf.</p>
""")
