<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AlarmCommand</name>
    <message>
        <source>&quot;%1&quot; is not a valid time.</source>
        <translation>„%1“ ist keine gültige Uhrzeit.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid date.</source>
        <translation>„%1“ ist kein gültiges Datum.</translation>
    </message>
    <message>
        <source>%1 cannot be stored: alarms can be set for dates from %2.</source>
        <translation>%1 kann nicht gespeichert werden: Wecker können für Daten von %2 gestellt werden.</translation>
    </message>
    <message>
        <source>%1 %2 has already passed.</source>
        <translation>%1 %2 ist bereits vorbei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file in %2.</source>
        <translation>„%1“ ist keine Klangdatei in %2.</translation>
    </message>
    <message>
        <source>You already have an alarm set for the selected date and time.</source>
        <translation>Für das gewählte Datum und die gewählte Uhrzeit ist bereits ein Wecker gestellt.</translation>
    </message>
    <message>
        <source>Daily alarm set for %1.</source>
        <translation>Täglicher Wecker für %1 gestellt.</translation>
    </message>
    <message>
        <source>Alarm set for %1 %2.</source>
        <translation>Wecker für %1 %2 gestellt.</translation>
    </message>
</context>
<context>
    <name>CalDavClient</name>
    <message>
        <source>The server&apos;s certificate is not trusted by this system. Its SHA-256 fingerprint is %1.</source>
        <translation>Das Zertifikat des Servers ist für dieses System nicht vertrauenswürdig. Sein SHA-256-Fingerabdruck ist %1.</translation>
    </message>
    <message>
        <source>The server %1 was not found.</source>
        <translation>Der Server %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The server %1 refused the connection.</source>
        <translation>Der Server %1 hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 did not answer in time.</source>
        <translation>Der Server %1 hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server %1 cannot be reached: %2</source>
        <translation>Der Server %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The server refused the user name or password.</source>
        <translation>Der Server hat den Benutzernamen oder das Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>The server answered %1 for %2.</source>
        <translation>Der Server hat auf %2 mit %1 geantwortet.</translation>
    </message>
</context>
<context>
    <name>CalDavDiscovery</name>
    <message>
        <source>%1 answers, but it is not a CalDAV server or calendar address.</source>
        <translation>%1 antwortet, ist aber kein CalDAV-Server und keine Kalenderadresse.</translation>
    </message>
    <message>
        <source>The server address must begin with https:// or http://.</source>
        <translation>Die Serveradresse muss mit https:// oder http:// beginnen.</translation>
    </message>
</context>
<context>
    <name>CalendarCommand</name>
    <message>
        <source>no calendar file was named</source>
        <translation>es wurde keine Kalenderdatei angegeben</translation>
    </message>
    <message>
        <source>the settings store is not open</source>
        <translation>der Einstellungsspeicher ist nicht geöffnet</translation>
    </message>
    <message>
        <source>standard output could not be written</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>standard output could not be written (%1)</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source>the calendar file was not written to standard output: %1</source>
        <translation>die Kalenderdatei wurde nicht in die Standardausgabe geschrieben: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n calendar events to %1</source>
        <translation>
            <numerusform>%n Kalendertermin nach %1 exportiert</numerusform>
            <numerusform>%n Kalendertermine nach %1 exportiert</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot import %1: not a file</source>
        <translation>%1 kann nicht importiert werden: keine Datei</translation>
    </message>
    <message>
        <source>cannot import %1: no such file</source>
        <translation>%1 kann nicht importiert werden: Datei nicht vorhanden</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n calendar values from %1</source>
        <translation>
            <numerusform>%n Kalenderwert aus %1 importiert</numerusform>
            <numerusform>%n Kalenderwerte aus %1 importiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n lines outside the calendar skipped)</source>
        <translation>
            <numerusform> (%n Zeile außerhalb des Kalenders übersprungen)</numerusform>
            <numerusform> (%n Zeilen außerhalb des Kalenders übersprungen)</numerusform>
        </translation>
    </message>
    <message>
        <source>the iCalendar file %1 was not written: %2</source>
        <translation>die iCalendar-Datei %1 wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>nothing was imported from %1: %2</source>
        <translation>aus %1 wurde nichts importiert: %2</translation>
    </message>
</context>
<context>
    <name>CalendarFile</name>
    <message>
        <source>%1 already exists. Do you want to overwrite it?</source>
        <translation>%1 ist bereits vorhanden. Möchten Sie die Datei überschreiben?</translation>
    </message>
    <message>
        <source>The Calendar Events file %1 was created successfully.</source>
        <translation>Die Kalenderdatei %1 wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>An error occurred while trying to write to %1. Make sure the disk is not full or write protected.</source>
        <translation>Beim Schreiben nach %1 ist ein Fehler aufgetreten. Stellen Sie sicher, dass der Datenträger nicht voll oder schreibgeschützt ist.</translation>
    </message>
    <message>
        <source>1 calendar value was left out of the file: their names hold &quot;=&quot; or a line break, which no line of a calendar file can carry.</source>
        <translation>1 Kalenderwert wurde nicht in die Datei geschrieben: Sein Name enthält „=“ oder einen Zeilenumbruch, den keine Zeile einer Kalenderdatei aufnehmen kann.</translation>
    </message>
    <message numerus="yes">
        <source>%n calendar values were left out of the file: their names hold &quot;=&quot; or a line break, which no line of a calendar file can carry.</source>
        <translation>
            <numerusform>%n Kalenderwert wurde nicht in die Datei geschrieben: Sein Name enthält „=“ oder einen Zeilenumbruch, den keine Zeile einer Kalenderdatei aufnehmen kann.</numerusform>
            <numerusform>%n Kalenderwerte wurden nicht in die Datei geschrieben: Ihre Namen enthalten „=“ oder einen Zeilenumbruch, den keine Zeile einer Kalenderdatei aufnehmen kann.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 event was skipped: their dates lie outside those the calendar holds (%1).</source>
        <translation>1 Termin wurde übersprungen: Sein Datum liegt außerhalb dessen, was der Kalender aufnimmt (%1).</translation>
    </message>
    <message numerus="yes">
        <source>%n events were skipped: their dates lie outside those the calendar holds (%1).</source>
        <translation>
            <numerusform>%n Termin wurde übersprungen: Sein Datum liegt außerhalb dessen, was der Kalender aufnimmt (%1).</numerusform>
            <numerusform>%n Termine wurden übersprungen: Ihre Daten liegen außerhalb dessen, was der Kalender aufnimmt (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>1 event was read from the Calendar file.</source>
        <translation>1 Termin wurde aus der Kalenderdatei gelesen.</translation>
    </message>
    <message numerus="yes">
        <source>%n events were read from the Calendar file.</source>
        <translation>
            <numerusform>%n Termin wurde aus der Kalenderdatei gelesen.</numerusform>
            <numerusform>%n Termine wurden aus der Kalenderdatei gelesen.</numerusform>
        </translation>
    </message>
    <message>
        <source>the settings file could not be read</source>
        <translation>die Einstellungsdatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Enter name for new Calendar Events File</source>
        <translation>Namen für die neue Kalender-Termindatei eingeben</translation>
    </message>
    <message>
        <source>Calendar File (*.qcl)</source>
        <translation>Kalenderdatei (*.qcl)</translation>
    </message>
    <message>
        <source>Calendar Files (*.qcl)</source>
        <translation>Kalenderdateien (*.qcl)</translation>
    </message>
    <message>
        <source>This will overwrite any matching Calendar events.
<byte value="xd"/>
<byte value="xd"/>To continue, click Yes below, and select the Calendar file you wish to import.</source>
        <translation>Dabei werden alle passenden Kalendertermine überschrieben.
<byte value="xd"/>
<byte value="xd"/>Klicken Sie zum Fortfahren unten auf „Ja“ und wählen Sie die Kalenderdatei, die Sie importieren möchten.</translation>
    </message>
    <message>
        <source>An error occurred trying to import the specified file.</source>
        <translation>Beim Importieren der angegebenen Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Delete all Calendar Events? Click Yes to confirm.</source>
        <translation>Alle Kalendertermine löschen? Klicken Sie zur Bestätigung auf „Ja“.</translation>
    </message>
</context>
<context>
    <name>CalendarStore</name>
    <message>
        <source>%1 does not contain any events. Do you want to remove the day&apos;s icon also?</source>
        <translation>%1 enthält keine Termine. Möchten Sie auch das Symbol des Tages entfernen?</translation>
    </message>
    <message>
        <source>dddd, mmmm d, yyyy</source>
        <extracomment>The date in the question about a day&apos;s icon: d, dd, ddd, dddd are the day, mmm, mmmm the month&apos;s short and long name, yyyy the year.</extracomment>
        <translation>dddd, d. mmmm yyyy</translation>
    </message>
    <message>
        <source>%1 cannot be stored: the calendar holds dates from %2.</source>
        <translation>%1 kann nicht gespeichert werden: Der Kalender enthält Daten von %2.</translation>
    </message>
</context>
<context>
    <name>CertificateQuestion</name>
    <message>
        <source>(not named)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>The server %1 presented a certificate that this system does not trust. Someone may be posing as your server, or the server uses a certificate of its own.</source>
        <translation>Der Server %1 hat ein Zertifikat vorgelegt, dem dieses System nicht vertraut. Jemand könnte sich als Ihr Server ausgeben, oder der Server verwendet ein eigenes Zertifikat.</translation>
    </message>
    <message>
        <source>Issued to: %1</source>
        <translation>Ausgestellt für: %1</translation>
    </message>
    <message>
        <source>Issued by: %1</source>
        <translation>Ausgestellt von: %1</translation>
    </message>
    <message>
        <source>Valid from %1 to %2</source>
        <translation>Gültig von %1 bis %2</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint:</source>
        <translation>SHA-256-Fingerabdruck:</translation>
    </message>
    <message>
        <source>Trust it only if this fingerprint is the one your server&apos;s administrator gave you. Punctora will then accept this certificate, and only this one, from the server; a changed certificate is asked about again.</source>
        <translation>Vertrauen Sie ihm nur, wenn dieser Fingerabdruck derjenige ist, den Ihnen der Administrator Ihres Servers genannt hat. Punctora akzeptiert dann dieses Zertifikat, und nur dieses, von dem Server; nach einem geänderten Zertifikat wird erneut gefragt.</translation>
    </message>
</context>
<context>
    <name>ClockSync</name>
    <message>
        <source>Time server %1: %2</source>
        <translation>Zeitserver %1: %2</translation>
    </message>
    <message>
        <source>not a server address</source>
        <translation>keine Serveradresse</translation>
    </message>
</context>
<context>
    <name>DateFormat</name>
    <message>
        <source>%1 to %2</source>
        <extracomment>A span of dates: &quot;2000-01-01 to 2099-12-31&quot;</extracomment>
        <translation>%1 bis %2</translation>
    </message>
</context>
<context>
    <name>DesktopDocumentOpener</name>
    <message>
        <source>no program to open it was found</source>
        <translation>es wurde kein Programm zum Öffnen gefunden</translation>
    </message>
    <message>
        <source>no program for this kind of file is installed</source>
        <translation>für diese Art von Datei ist kein Programm installiert</translation>
    </message>
    <message>
        <source>the program for it failed</source>
        <translation>das Programm dafür ist gescheitert</translation>
    </message>
    <message>
        <source>xdg-open could not be started</source>
        <translation>xdg-open konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>DesktopPrompter</name>
    <message>
        <source>&amp;Trust this certificate</source>
        <translation>Diesem Zertifikat &amp;vertrauen</translation>
    </message>
</context>
<context>
    <name>EventPrinter</name>
    <message>
        <source>Events %1</source>
        <translation>Termine %1</translation>
    </message>
    <message>
        <source>Events week of %1</source>
        <translation>Termine Woche vom %1</translation>
    </message>
    <message>
        <source>mmmm d, yyyy</source>
        <translation>d. mmmm yyyy</translation>
    </message>
    <message>
        <source>mmmm yyyy</source>
        <translation>mmmm yyyy</translation>
    </message>
    <message>
        <source>Punctora events</source>
        <translation>Punctora-Termine</translation>
    </message>
    <message>
        <source>Week of %1 thru %2</source>
        <extracomment>The heading of a printed week: its first and its last day.</extracomment>
        <translation>Woche vom %1 bis %2</translation>
    </message>
    <message>
        <source>mmmm d</source>
        <translation>d. mmmm</translation>
    </message>
    <message>
        <source>dddd, mmmm d</source>
        <extracomment>Date pattern of a printed day: dddd weekday, d day, mmmm month name.</extracomment>
        <translation>dddd, d. mmmm</translation>
    </message>
</context>
<context>
    <name>FileWrite</name>
    <message>
        <source>It is a folder, not a regular file.</source>
        <translation>Es ist ein Ordner, keine normale Datei.</translation>
    </message>
    <message>
        <source>It is a named pipe, not a regular file.</source>
        <translation>Es ist eine benannte Pipe, keine normale Datei.</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file.</source>
        <translation>Es ist ein Socket, keine normale Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a regular file.</source>
        <translation>Es ist ein Gerät, keine normale Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine normale Datei.</translation>
    </message>
    <message>
        <source>No file was opened.</source>
        <translation>Es wurde keine Datei geöffnet.</translation>
    </message>
</context>
<context>
    <name>IcalExport</name>
    <message>
        <source>The calendar could not be read completely.</source>
        <translation>Der Kalender konnte nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source>The holidays could not be read completely.</source>
        <translation>Die Feiertage konnten nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source>1 event was</source>
        <translation>1 Termin wurde</translation>
    </message>
    <message numerus="yes">
        <source>%n events were</source>
        <translation>
            <numerusform>%n Termin wurde</numerusform>
            <numerusform>%n Termine wurden</numerusform>
        </translation>
    </message>
    <message>
        <source>1 holiday was</source>
        <translation>1 Feiertag wurde</translation>
    </message>
    <message numerus="yes">
        <source>%n holidays were</source>
        <translation>
            <numerusform>%n Feiertag wurde</numerusform>
            <numerusform>%n Feiertage wurden</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <extracomment>Joins &quot;2 events were&quot; and &quot;1 holiday was&quot;</extracomment>
        <translation> und </translation>
    </message>
    <message>
        <source> left out: their date or time reads in no regional format Punctora knows.</source>
        <translation> ausgelassen: Ihr Datum oder ihre Uhrzeit ist in keinem regionalen Format geschrieben, das Punctora kennt.</translation>
    </message>
</context>
<context>
    <name>IcalImport</name>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>„%1“ wird gelesen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import iCalendar File</source>
        <translation>iCalendar-Datei importieren</translation>
    </message>
    <message>
        <source>names the unknown time zone &quot;%1&quot;</source>
        <translation>nennt die unbekannte Zeitzone „%1“</translation>
    </message>
    <message>
        <source>repeat %1</source>
        <translation>sich %1 wiederholen</translation>
    </message>
    <message>
        <source>repeat every %1 %2</source>
        <translation>sich alle %1 %2 wiederholen</translation>
    </message>
    <message>
        <source>repeat a limited number of times or until a date</source>
        <translation>sich nur eine bestimmte Anzahl von Malen oder bis zu einem Datum wiederholen</translation>
    </message>
    <message>
        <source>repeat by a rule the calendar cannot hold</source>
        <translation>sich nach einer Regel wiederholen, die der Kalender nicht speichern kann</translation>
    </message>
    <message>
        <source>repeat on several weekdays or another weekday</source>
        <translation>sich an mehreren Wochentagen oder einem anderen Wochentag wiederholen</translation>
    </message>
    <message>
        <source>repeat on a weekday of the month</source>
        <translation>sich an einem Wochentag des Monats wiederholen</translation>
    </message>
    <message>
        <source>repeat on a weekday of the year</source>
        <translation>sich an einem Wochentag des Jahres wiederholen</translation>
    </message>
    <message>
        <source>repeat on several days or another day</source>
        <translation>sich an mehreren Tagen oder einem anderen Tag wiederholen</translation>
    </message>
    <message>
        <source>Line %1: the next date of &quot;%2&quot; cannot be worked out: it repeats by the rule %3.</source>
        <translation>Zeile %1: Das nächste Datum von „%2“ lässt sich nicht ermitteln: Der Termin wiederholt sich nach der Regel %3.</translation>
    </message>
    <message>
        <source>Line %1: the next date of &quot;%2&quot; takes more work to find than an import spends on one event (it repeats by the rule %3).</source>
        <translation>Zeile %1: Das nächste Datum von „%2“ zu finden, kostet mehr Aufwand, als ein Import für einen Termin aufbringt (der Termin wiederholt sich nach der Regel %3).</translation>
    </message>
    <message>
        <source>Line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message>
        <source>repeat by a rule that cannot be read</source>
        <translation>sich nach einer Regel wiederholen, die nicht gelesen werden kann</translation>
    </message>
    <message>
        <source>the repeat rule of &quot;%1&quot; cannot be read.</source>
        <translation>Die Wiederholungsregel von „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>have several repeat rules</source>
        <translation>mehrere Wiederholungsregeln haben</translation>
    </message>
    <message>
        <source>have left-out or extra dates</source>
        <translation>ausgelassene oder zusätzliche Daten haben</translation>
    </message>
    <message>
        <source>The file is too large (%1 MB); files of more than %2 MB are not read.</source>
        <translation>Die Datei ist zu groß (%1 MB); Dateien mit mehr als %2 MB werden nicht gelesen.</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>This is not an iCalendar file.</source>
        <translation>Dies ist keine iCalendar-Datei.</translation>
    </message>
    <message>
        <source>uses the time zone &quot;%1&quot; of line %2, which %3</source>
        <translation>verwendet die Zeitzone „%1“ aus Zeile %2, die %3</translation>
    </message>
    <message>
        <source>Line %1: the event begun there lies outside the calendar, after its end (END:VCALENDAR).</source>
        <translation>Zeile %1: Der dort begonnene Termin liegt außerhalb des Kalenders, nach seinem Ende (END:VCALENDAR).</translation>
    </message>
    <message>
        <source>Line %1: %2 on %3 does not exist in %4 (the clocks go forward over it); &quot;%5&quot; </source>
        <translation>Zeile %1: %2 am %3 gibt es in %4 nicht (die Uhren werden darüber vorgestellt); „%5“ </translation>
    </message>
    <message>
        <source>is imported at %1, the time after the gap.</source>
        <translation>wird um %1 importiert, der Uhrzeit nach der Lücke.</translation>
    </message>
    <message>
        <source>is read as %1 there, the time after the gap, and imported at %2.</source>
        <translation>wird dort als %1 gelesen, der Uhrzeit nach der Lücke, und um %2 importiert.</translation>
    </message>
    <message>
        <source>%1 in the file: %2 to import (%3 recurring, %4 converted to their next date), %5 as holidays, %6 skipped.</source>
        <translation>%1 in der Datei: %2 zu importieren (%3 wiederkehrend, %4 auf ihr nächstes Datum umgestellt), %5 als Feiertage, %6 übersprungen.</translation>
    </message>
    <message>
        <source>1 event</source>
        <translation>1 Termin</translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n Termin</numerusform>
            <numerusform>%n Termine</numerusform>
        </translation>
    </message>
    <message>
        <source>    Skipped %1: %2</source>
        <translation>    %1 übersprungen: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n events fall on a date and time already taken.</source>
        <translation>
            <numerusform>%n Termin fällt auf ein Datum und eine Uhrzeit, die schon belegt sind.</numerusform>
            <numerusform>%n Termine fallen auf ein Datum und eine Uhrzeit, die schon belegt sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>(and %1 more like these)</source>
        <translation>(und %1 weitere dieser Art)</translation>
    </message>
    <message>
        <source>events that cannot be read</source>
        <translation>Termine, die nicht gelesen werden können</translation>
    </message>
    <message>
        <source>changed single occurrences of a repeating event</source>
        <translation>geänderte einzelne Vorkommen eines wiederkehrenden Termins</translation>
    </message>
    <message>
        <source>repeating events whose next date cannot be worked out</source>
        <translation>wiederkehrende Termine, deren nächstes Datum sich nicht ermitteln lässt</translation>
    </message>
    <message>
        <source>holidays with no date from today on</source>
        <translation>Feiertage ohne Datum ab heute</translation>
    </message>
    <message>
        <source>holidays already in the calendar</source>
        <translation>Feiertage, die schon im Kalender stehen</translation>
    </message>
    <message>
        <source>holidays on a date that has one</source>
        <translation>Feiertage an einem Datum, das schon einen hat</translation>
    </message>
    <message>
        <source>holidays replaced by a later one of the file</source>
        <translation>Feiertage, die durch einen späteren der Datei ersetzt werden</translation>
    </message>
    <message>
        <source>events that %1</source>
        <translation>Termine, die %1</translation>
    </message>
    <message>
        <source>repeating events with no date from today on</source>
        <translation>wiederkehrende Termine ohne Datum ab heute</translation>
    </message>
    <message>
        <source>events on dates the calendar cannot hold</source>
        <translation>Termine an Daten, die der Kalender nicht speichern kann</translation>
    </message>
    <message>
        <source>Line %1: the event &quot;%2&quot; falls on %3, outside the dates the calendar holds (%4).</source>
        <translation>Zeile %1: Der Termin „%2“ fällt auf den %3, außerhalb der Daten, die der Kalender speichert (%4).</translation>
    </message>
    <message>
        <source>events already in the calendar</source>
        <translation>Termine, die schon im Kalender stehen</translation>
    </message>
    <message>
        <source>events on a day with no free minute left</source>
        <translation>Termine an einem Tag ohne freie Minute</translation>
    </message>
    <message>
        <source>events on a date and time already taken</source>
        <translation>Termine an einem Datum und einer Uhrzeit, die schon belegt sind</translation>
    </message>
    <message>
        <source>events replaced by a later one of the file</source>
        <translation>Termine, die durch einen späteren der Datei ersetzt werden</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht gelesen werden kann</translation>
    </message>
    <message>
        <source>changes more often than any real time zone</source>
        <translation>sich öfter ändert als jede echte Zeitzone</translation>
    </message>
    <message>
        <source>every second</source>
        <extracomment>How an event repeats, in &quot;repeat %1&quot;</extracomment>
        <translation>jede Sekunde</translation>
    </message>
    <message>
        <source>every minute</source>
        <translation>jede Minute</translation>
    </message>
    <message>
        <source>hourly</source>
        <translation>stündlich</translation>
    </message>
    <message>
        <source>daily</source>
        <translation>täglich</translation>
    </message>
    <message>
        <source>weekly</source>
        <translation>wöchentlich</translation>
    </message>
    <message>
        <source>monthly</source>
        <translation>monatlich</translation>
    </message>
    <message>
        <source>yearly</source>
        <translation>jährlich</translation>
    </message>
    <message>
        <source>irregularly</source>
        <translation>unregelmäßig</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>the start (DTSTART) of the event &quot;%1&quot; cannot be read.</source>
        <translation>Der Beginn (DTSTART) des Termins „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the event &quot;%1&quot; has no start (DTSTART).</source>
        <translation>Der Termin „%1“ hat keinen Beginn (DTSTART).</translation>
    </message>
    <message>
        <source>the event &quot;%1&quot; has a start that is no date.</source>
        <translation>Der Termin „%1“ hat einen Beginn, der kein Datum ist.</translation>
    </message>
    <message>
        <source>the event &quot;%1&quot; %2.</source>
        <extracomment>%2 is why the zone of the start is of no use, e.g. &quot;names the unknown time zone &quot;X&quot;&quot;</extracomment>
        <translation>Der Termin „%1“ %2.</translation>
    </message>
    <message>
        <source>the event &quot;%1&quot; has %2 repeat rules; an event has one, and the calendar reads no more than %3.</source>
        <translation>Der Termin „%1“ hat %2 Wiederholungsregeln; ein Termin hat eine, und der Kalender liest nicht mehr als %3.</translation>
    </message>
    <message>
        <source>cancelled events</source>
        <translation>abgesagte Termine</translation>
    </message>
</context>
<context>
    <name>IcalText</name>
    <message>
        <source>Line %1 holds a NUL byte, which no calendar text has.</source>
        <translation>Zeile %1 enthält ein NUL-Byte, das in keinem Kalendertext vorkommt.</translation>
    </message>
    <message>
        <source>This is not an iCalendar file: line %1 does not begin a calendar (BEGIN:VCALENDAR).</source>
        <translation>Dies ist keine iCalendar-Datei: Zeile %1 beginnt keinen Kalender (BEGIN:VCALENDAR).</translation>
    </message>
    <message>
        <source>Line %1: the components of the file nest deeper than %2 levels, which no calendar file does.</source>
        <translation>Zeile %1: Die Bestandteile der Datei sind tiefer als %2 Ebenen verschachtelt, was keine Kalenderdatei tut.</translation>
    </message>
    <message>
        <source>Line %1: END:%2 closes nothing.</source>
        <translation>Zeile %1: END:%2 schließt nichts ab.</translation>
    </message>
    <message>
        <source>Line %1: END:%2 does not close the %3 begun on line %4.</source>
        <translation>Zeile %1: END:%2 schließt nicht das in Zeile %4 begonnene %3 ab.</translation>
    </message>
    <message>
        <source>Line %1 lies outside the calendar.</source>
        <translation>Zeile %1 liegt außerhalb des Kalenders.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file ends early (it may be cut off): the %1 begun on line %2 is not closed.</source>
        <translation>Die Datei endet zu früh (sie ist vielleicht abgeschnitten): Das in Zeile %2 begonnene %1 ist nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Line %1 is longer than %2 characters.</source>
        <translation>Zeile %1 ist länger als %2 Zeichen.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>The settings file was damaged and could not be read. It was kept as &quot;%1&quot;, and Punctora started with fresh settings.</source>
        <translation>Die Einstellungsdatei war beschädigt und konnte nicht gelesen werden. Sie wurde als „%1“ aufbewahrt, und Punctora wurde mit neuen Einstellungen gestartet.</translation>
    </message>
    <message>
        <source>Punctora cannot save changes to its settings file &quot;%1&quot;, because %2. It started with the settings as they are; what you change is not kept until the file can be written again.</source>
        <translation>Punctora kann keine Änderungen in seiner Einstellungsdatei „%1“ speichern, weil %2. Punctora wurde mit den vorhandenen Einstellungen gestartet; Ihre Änderungen werden erst wieder gespeichert, wenn die Datei beschreibbar ist.</translation>
    </message>
    <message>
        <source>the settings file was damaged; it was kept as %1</source>
        <translation>die Einstellungsdatei war beschädigt; sie wurde als %1 aufbewahrt</translation>
    </message>
    <message>
        <source>the dates and times of the settings could not be brought into one format: %1</source>
        <translation>die Daten und Uhrzeiten der Einstellungen konnten nicht in ein Format gebracht werden: %1</translation>
    </message>
    <message>
        <source>another copy is running but does not answer.</source>
        <translation>eine andere Instanz läuft, antwortet aber nicht.</translation>
    </message>
</context>
<context>
    <name>MonthGridAccessibility</name>
    <message>
        <source>holiday: %1</source>
        <translation>Feiertag: %1</translation>
    </message>
    <message numerus="yes">
        <source>events: %n</source>
        <translation>
            <numerusform>Termine: %n</numerusform>
            <numerusform>Termine: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
</context>
<context>
    <name>PasswordVault</name>
    <message>
        <source>The password file %1 is not a plain file.</source>
        <translation>Die Passwortdatei %1 ist keine normale Datei.</translation>
    </message>
    <message>
        <source>The password file %1 belongs to another user.</source>
        <translation>Die Passwortdatei %1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>The password file %1 can be read by other users; remove it or make it private (chmod 600).</source>
        <translation>Die Passwortdatei %1 kann von anderen Benutzern gelesen werden; entfernen Sie sie oder machen Sie sie privat (chmod 600).</translation>
    </message>
    <message>
        <source>The password file %1 cannot be read: %2</source>
        <translation>Die Passwortdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>A password cannot contain a line break.</source>
        <translation>Ein Passwort darf keinen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <source>The password could not be saved in %1: %2</source>
        <translation>Das Passwort konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The password file %1 cannot be removed: %2</source>
        <translation>Die Passwortdatei %1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>This login session has no private runtime folder (XDG_RUNTIME_DIR) to keep the password in until logout.</source>
        <translation>Diese Anmeldesitzung hat keinen privaten Laufzeitordner (XDG_RUNTIME_DIR), in dem das Passwort bis zur Abmeldung bleiben könnte.</translation>
    </message>
    <message>
        <source>No Secret Service (desktop keyring) is available: %1.</source>
        <translation>Es ist kein Secret Service (Schlüsselbund der Arbeitsumgebung) verfügbar: %1.</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source> Do you want to save the document as a PDF file instead?</source>
        <translation> Möchten Sie das Dokument stattdessen als PDF-Datei speichern?</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>„%1“ ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Could not print. %1</source>
        <translation>Drucken nicht möglich. %1</translation>
    </message>
    <message>
        <source>The document was saved as &quot;%1&quot;. Do you want to open it?</source>
        <translation>Das Dokument wurde als „%1“ gespeichert. Möchten Sie es öffnen?</translation>
    </message>
    <message>
        <source>The document is saved as &quot;%1&quot;, but it could not be opened: %2.</source>
        <translation>Das Dokument ist als „%1“ gespeichert, konnte aber nicht geöffnet werden: %2.</translation>
    </message>
</context>
<context>
    <name>SecretServicePasswordVault</name>
    <message>
        <source>The desktop&apos;s Secret Service (keyring) failed: %1</source>
        <translation>Der Secret Service (Schlüsselbund) der Arbeitsumgebung ist gescheitert: %1</translation>
    </message>
    <message>
        <source>there is no D-Bus session bus (%1)</source>
        <translation>es gibt keinen D-Bus-Sitzungsbus (%1)</translation>
    </message>
    <message>
        <source>no Secret Service (keyring) runs on this desktop</source>
        <translation>auf dieser Arbeitsumgebung läuft kein Secret Service (Schlüsselbund)</translation>
    </message>
    <message>
        <source>Punctora calendar sync: %1 at %2</source>
        <translation>Punctora-Kalendersynchronisierung: %1 bei %2</translation>
    </message>
    <message>
        <source>the password was not stored</source>
        <translation>das Passwort wurde nicht gespeichert</translation>
    </message>
    <message>
        <source>The keyring that keeps the sync password is locked and was not unlocked. Unlock it, then sync again.</source>
        <translation>Der Schlüsselbund mit dem Passwort für die Synchronisierung ist gesperrt und wurde nicht entsperrt. Entsperren Sie ihn und synchronisieren Sie dann erneut.</translation>
    </message>
    <message>
        <source>the password could not be read</source>
        <translation>das Passwort konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the keyring module of Punctora is missing</source>
        <translation>das Schlüsselbundmodul von Punctora fehlt</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Could not write the settings file %1: an earlier change of this group failed</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: Eine frühere Änderung dieser Gruppe ist gescheitert</translation>
    </message>
    <message>
        <source>Could not write the settings file %1: the changes were undone after an earlier failure</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: Die Änderungen wurden nach einem früheren Fehler rückgängig gemacht</translation>
    </message>
    <message>
        <source>Could not write the settings file %1: it could only be opened for reading, because %2.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: Sie ließ sich nur zum Lesen öffnen, weil %2.</translation>
    </message>
    <message>
        <source>Could not write the settings file %1: %2</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the disk it is on is read-only</source>
        <translation>der Datenträger, auf dem sie liegt, schreibgeschützt ist</translation>
    </message>
    <message>
        <source>the disk it is on is full</source>
        <translation>der Datenträger, auf dem sie liegt, voll ist</translation>
    </message>
    <message>
        <source>the file is write-protected</source>
        <translation>die Datei schreibgeschützt ist</translation>
    </message>
    <message>
        <source>its folder is write-protected</source>
        <translation>ihr Ordner schreibgeschützt ist</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>sie nicht geschrieben werden kann</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged and could not be moved aside.</source>
        <translation>Die Einstellungsdatei %1 ist beschädigt und konnte nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>Could not open the settings file %1: %2</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The settings file %1 was written by a newer version of Punctora.</source>
        <translation>Die Einstellungsdatei %1 wurde von einer neueren Version von Punctora geschrieben.</translation>
    </message>
    <message>
        <source>not a Punctora settings file</source>
        <translation>keine Einstellungsdatei von Punctora</translation>
    </message>
    <message>
        <source>Could not create the folder of the settings file %1</source>
        <translation>Der Ordner der Einstellungsdatei %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could not start a new settings file %1: %2</source>
        <translation>Die neue Einstellungsdatei %1 konnte nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>ShellServices</name>
    <message>
        <source>there is no desktop to open it on</source>
        <translation>es gibt keine Arbeitsumgebung, auf der es sich öffnen ließe</translation>
    </message>
    <message>
        <source>Could not find the Punctora help file!</source>
        <translation>Die Hilfedatei von Punctora wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>The destination already has a folder named &quot;%1&quot;.
Files with the same names will be replaced. Do you want to continue?</source>
        <translation>Am Ziel gibt es bereits einen Ordner namens „%1“.
Dateien mit gleichen Namen werden ersetzt. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>The destination already has a file named &quot;%1&quot;.
Do you want to replace it?</source>
        <translation>Am Ziel gibt es bereits eine Datei namens „%1“.
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to permanently delete &quot;%1&quot;?</source>
        <translation>Möchten Sie „%1“ wirklich endgültig löschen?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to permanently delete these %n items?</source>
        <translation>
            <numerusform>Möchten Sie dieses %n Element wirklich endgültig löschen?</numerusform>
            <numerusform>Möchten Sie diese %n Elemente wirklich endgültig löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot move &quot;%1&quot;: the destination folder is the same as or inside the source folder.</source>
        <translation>„%1“ kann nicht verschoben werden: Der Zielordner ist der Quellordner selbst oder liegt darin.</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot;: the destination folder is the same as or inside the source folder.</source>
        <translation>„%1“ kann nicht kopiert werden: Der Zielordner ist der Quellordner selbst oder liegt darin.</translation>
    </message>
</context>
<context>
    <name>StartupOptions</name>
    <message>
        <source>Events calendar, alarms and task lists in the system tray.
A first argument \InDesign starts a second copy even when one runs.</source>
        <translation>Terminkalender, Wecker und Aufgabenlisten im Systembereich der Kontrollleiste.
Ein erstes Argument \InDesign startet eine zweite Instanz, auch wenn schon eine läuft.</translation>
    </message>
    <message>
        <source>Keep settings and data in &lt;dir&gt; (also PUNCTORA_HOME).</source>
        <translation>Einstellungen und Daten in &lt;Ordner&gt; aufbewahren (auch PUNCTORA_HOME).</translation>
    </message>
    <message>
        <source>dir</source>
        <extracomment>An option&apos;s value in --help (&quot;--home &lt;dir&gt;&quot;); the descriptions name it alike</extracomment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Open the Events Calendar.</source>
        <translation>Den Terminkalender öffnen.</translation>
    </message>
    <message>
        <source>Open the Alarm Manager.</source>
        <translation>Den Wecker öffnen.</translation>
    </message>
    <message>
        <source>Open Task Lists.</source>
        <translation>Die Aufgabenlisten öffnen.</translation>
    </message>
    <message>
        <source>Open the Preferences dialog.</source>
        <translation>Den Dialog „Einstellungen“ öffnen.</translation>
    </message>
    <message>
        <source>Write the whole calendar to the calendar file &lt;file&gt; (- for standard output) and exit.</source>
        <translation>Den ganzen Kalender in die Kalenderdatei &lt;Datei&gt; schreiben (- für die Standardausgabe) und beenden.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Read the calendar file &lt;file&gt; into the calendar and exit.</source>
        <translation>Die Kalenderdatei &lt;Datei&gt; in den Kalender einlesen und beenden.</translation>
    </message>
    <message>
        <source>Write the calendar to the iCalendar file &lt;file&gt; (- for standard output) and exit.</source>
        <translation>Den Kalender in die iCalendar-Datei &lt;Datei&gt; schreiben (- für die Standardausgabe) und beenden.</translation>
    </message>
    <message>
        <source>Read the iCalendar file &lt;file&gt; (- for standard input) into the calendar and exit.</source>
        <translation>Die iCalendar-Datei &lt;Datei&gt; (- für die Standardeingabe) in den Kalender einlesen und beenden.</translation>
    </message>
    <message>
        <source>With --import-ics: leave out events that repeat in a way the calendar cannot hold, instead of importing their next date.</source>
        <translation>Mit --import-ics: Termine, die sich auf eine Weise wiederholen, die der Kalender nicht speichern kann, auslassen, statt ihr nächstes Datum zu importieren.</translation>
    </message>
    <message>
        <source>Exit as soon as the start-up windows are shown (for timing).</source>
        <translation>Beenden, sobald die Startfenster angezeigt sind (für Zeitmessungen).</translation>
    </message>
    <message>
        <source>Set an alarm at &lt;time&gt; (your time format or 24-hour HH:MM) and exit; the rest of the command line is its description.</source>
        <translation>Einen Wecker auf &lt;Uhrzeit&gt; stellen (in Ihrem Zeitformat oder 24-Stunden-Format HH:MM) und beenden; der Rest der Befehlszeile ist seine Beschreibung.</translation>
    </message>
    <message>
        <source>time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>With --alarm: the date (your date format or YYYY-MM-DD); else the next time the clock shows &lt;time&gt;.</source>
        <translation>Mit --alarm: das Datum (in Ihrem Datumsformat oder JJJJ-MM-TT); sonst das nächste Mal, wenn die Uhr &lt;Uhrzeit&gt; zeigt.</translation>
    </message>
    <message>
        <source>date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>With --alarm: ring every day.</source>
        <translation>Mit --alarm: jeden Tag klingeln.</translation>
    </message>
    <message>
        <source>With --alarm: a sound file of the data folder (else the first one).</source>
        <translation>Mit --alarm: eine Klangdatei des Datenordners (sonst die erste).</translation>
    </message>
    <message>
        <source>Print the alarms, one a line, and exit.</source>
        <translation>Die Wecker ausgeben, einen je Zeile, und beenden.</translation>
    </message>
    <message>
        <source>Ask the time server ([SERVER[:PORT]], else the &quot;Time Server&quot; setting) for the time, print it and the system clock&apos;s offset, and exit. Sets nothing.</source>
        <translation>Den Zeitserver ([SERVER[:PORT]], sonst die Einstellung „Zeitserver“) nach der Uhrzeit fragen, sie und die Abweichung der Systemuhr ausgeben und beenden. Stellt nichts.</translation>
    </message>
    <message>
        <source>Set the calendar sync account: the CalDAV server at &lt;url&gt;, the user name as the argument, the password from standard input; then exit.</source>
        <translation>Das Konto zum Synchronisieren des Kalenders festlegen: der CalDAV-Server unter &lt;URL&gt;, der Benutzername als Argument, das Passwort aus der Standardeingabe; dann beenden.</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>With --sync-account: the server&apos;s calendar named &lt;name&gt; (needed when there are several; with none, a calendar &quot;Punctora&quot; is made).</source>
        <translation>Mit --sync-account: der Kalender des Servers namens &lt;Name&gt; (nötig, wenn es mehrere gibt; gibt es keinen, wird ein Kalender „Punctora“ angelegt).</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Sync the calendar with the sync account&apos;s server once, print what was pulled, pushed and in conflict, and exit.</source>
        <translation>Den Kalender einmal mit dem Server des Synchronisierungskontos synchronisieren, ausgeben, was geholt, gesendet und im Konflikt war, und beenden.</translation>
    </message>
    <message>
        <source>With --sync: remove the events the server no longer has even when they are many (else such a sync is refused).</source>
        <translation>Mit --sync: die Termine, die der Server nicht mehr hat, auch dann entfernen, wenn es viele sind (sonst wird eine solche Synchronisierung abgelehnt).</translation>
    </message>
    <message>
        <source>description</source>
        <extracomment>The name of the argument in --help&apos;s list of arguments</extracomment>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>With --alarm: the alarm&apos;s description.</source>
        <translation>Mit --alarm: die Beschreibung des Weckers.</translation>
    </message>
    <message>
        <source>[description]</source>
        <extracomment>The argument in --help&apos;s usage line</extracomment>
        <translation>[Beschreibung]</translation>
    </message>
    <message>
        <source>--sync-account needs the server&apos;s URL and a user name.</source>
        <translation>--sync-account braucht die URL des Servers und einen Benutzernamen.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>Give only one of --export-events, --import-events, --export-ics, --import-ics.</source>
        <translation>Geben Sie nur eine der Optionen --export-events, --import-events, --export-ics, --import-ics an.</translation>
    </message>
    <message>
        <source>--skip-unsupported goes with --import-ics.</source>
        <translation>--skip-unsupported gehört zu --import-ics.</translation>
    </message>
    <message>
        <source>--export-ics and --import-ics need a file name.</source>
        <translation>--export-ics und --import-ics brauchen einen Dateinamen.</translation>
    </message>
    <message>
        <source>--export-events and --import-events need a file name.</source>
        <translation>--export-events und --import-events brauchen einen Dateinamen.</translation>
    </message>
    <message>
        <source>--date, --daily and --sound go with --alarm.</source>
        <translation>--date, --daily und --sound gehören zu --alarm.</translation>
    </message>
    <message>
        <source>--sync-calendar goes with --sync-account.</source>
        <translation>--sync-calendar gehört zu --sync-account.</translation>
    </message>
    <message>
        <source>--yes goes with --sync.</source>
        <translation>--yes gehört zu --sync.</translation>
    </message>
    <message>
        <source>Give one of --alarm, --list-alarms, --check-time, --sync-account, --sync, --export-events, --import-events, --export-ics and --import-ics.</source>
        <translation>Geben Sie nur eine der Optionen --alarm, --list-alarms, --check-time, --sync-account, --sync, --export-events, --import-events, --export-ics und --import-ics an.</translation>
    </message>
    <message>
        <source>A daily alarm has no date.</source>
        <translation>Ein täglicher Wecker hat kein Datum.</translation>
    </message>
    <message>
        <source>Try &apos;punctora --help&apos;.</source>
        <translation>Mit &apos;punctora --help&apos; erhalten Sie mehr Informationen.</translation>
    </message>
</context>
<context>
    <name>StoreKeyRepair</name>
    <message numerus="yes">
        <source>Some events, holidays or alarms (%n in all) have a date or time written in a regional format Punctora does not know. They were kept in the settings as they are, but the calendar and the Alarm Manager cannot show them, and exports leave them out.</source>
        <translation>
            <numerusform>Ein Termin, Feiertag oder Wecker (%n insgesamt) hat ein Datum oder eine Uhrzeit in einem regionalen Format, das Punctora nicht kennt. Er wurde unverändert in den Einstellungen behalten, aber Kalender und Wecker können ihn nicht anzeigen, und Exporte lassen ihn aus.</numerusform>
            <numerusform>Einige Termine, Feiertage oder Wecker (%n insgesamt) haben ein Datum oder eine Uhrzeit in einem regionalen Format, das Punctora nicht kennt. Sie wurden unverändert in den Einstellungen behalten, aber Kalender und Wecker können sie nicht anzeigen, und Exporte lassen sie aus.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncCommand</name>
    <message>
        <source>punctora: give the password on standard input.</source>
        <translation>punctora: Geben Sie das Passwort über die Standardeingabe ein.</translation>
    </message>
    <message>
        <source>punctora: no calendar named &quot;%1&quot; takes events there; there are: %2.</source>
        <translation>punctora: Dort nimmt kein Kalender namens „%1“ Termine auf; vorhanden sind: %2.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>punctora: several calendars take events there: %1. Choose one with --sync-calendar NAME.</source>
        <translation>punctora: Dort nehmen mehrere Kalender Termine auf: %1. Wählen Sie einen mit --sync-calendar NAME.</translation>
    </message>
    <message>
        <source>Made the calendar &quot;Punctora&quot; on the server.</source>
        <translation>Der Kalender „Punctora“ wurde auf dem Server angelegt.</translation>
    </message>
    <message>
        <source>The password is kept in a file only you can read.</source>
        <translation>Das Passwort wird in einer Datei aufbewahrt, die nur Sie lesen können.</translation>
    </message>
    <message>
        <source>Sync account set: calendar &quot;%1&quot; at %2.</source>
        <translation>Synchronisierungskonto festgelegt: Kalender „%1“ unter %2.</translation>
    </message>
    <message>
        <source>punctora: no sync account is set; set one with --sync-account URL USER.</source>
        <translation>punctora: Es ist kein Synchronisierungskonto festgelegt; legen Sie eines mit --sync-account URL BENUTZER fest.</translation>
    </message>
    <message>
        <source>punctora: the sync could not start.</source>
        <translation>punctora: Die Synchronisierung konnte nicht beginnen.</translation>
    </message>
    <message>
        <source>Run again with --yes to remove them here too.</source>
        <translation>Starten Sie erneut mit --yes, um sie auch hier zu entfernen.</translation>
    </message>
    <message>
        <source>Pulled %1, pushed %2, conflicts %3.</source>
        <translation>Geholt %1, gesendet %2, Konflikte %3.</translation>
    </message>
</context>
<context>
    <name>SyncRun</name>
    <message>
        <source>Sending changes to the server</source>
        <translation>Änderungen werden an den Server gesendet</translation>
    </message>
    <message>
        <source>The server keeps refusing the changed event &quot;%1&quot;.</source>
        <translation>Der Server lehnt den geänderten Termin „%1“ immer wieder ab.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: changed here and on the server. The server&apos;s version is kept; yours is now at %2.</source>
        <translation>„%1“: hier und auf dem Server geändert. Die Fassung des Servers bleibt erhalten; Ihre steht jetzt um %2.</translation>
    </message>
    <message>
        <source>No settings store is open.</source>
        <translation>Es ist kein Einstellungsspeicher geöffnet.</translation>
    </message>
    <message>
        <source>Looking for changes on the server</source>
        <translation>Änderungen auf dem Server werden gesucht</translation>
    </message>
    <message>
        <source>The server&apos;s list of events could not be read; nothing was changed.</source>
        <translation>Die Terminliste des Servers konnte nicht gelesen werden; es wurde nichts geändert.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed no events although %n were synced with it before; nothing was removed here.</source>
        <translation>
            <numerusform>Der Server hat keine Termine aufgeführt, obwohl zuvor %n mit ihm synchronisiert wurde; hier wurde nichts entfernt.</numerusform>
            <numerusform>Der Server hat keine Termine aufgeführt, obwohl zuvor %n mit ihm synchronisiert wurden; hier wurde nichts entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Fetching events from the server</source>
        <translation>Termine werden vom Server geholt</translation>
    </message>
    <message>
        <source>The server&apos;s events could not be read; nothing was changed.</source>
        <translation>Die Termine des Servers konnten nicht gelesen werden; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The server would remove %1 of your %2 events; nothing was removed.</source>
        <translation>Der Server würde %1 Ihrer %2 Termine entfernen; es wurde nichts entfernt.</translation>
    </message>
</context>
<context>
    <name>SyncService</name>
    <message>
        <source>The server no longer has %1 of your %2 events. Remove them here too?</source>
        <translation>Der Server hat %1 Ihrer %2 Termine nicht mehr. Auch hier entfernen?</translation>
    </message>
    <message>
        <source>No password store is available.</source>
        <translation>Es ist kein Passwortspeicher verfügbar.</translation>
    </message>
    <message>
        <source>No password is stored for the sync account; enter it in Sync Settings.</source>
        <translation>Für das Synchronisierungskonto ist kein Passwort gespeichert. Geben Sie es in den Synchronisierungseinstellungen ein.</translation>
    </message>
    <message>
        <source>This sync would remove %1 of your %2 synced tasks, here or on the server. Remove them?</source>
        <translation>Diese Synchronisierung würde %1 Ihrer %2 synchronisierten Aufgaben entfernen, hier oder auf dem Server. Sollen sie entfernt werden?</translation>
    </message>
</context>
<context>
    <name>SystemClock</name>
    <message>
        <source>no permission, and the system bus cannot be reached</source>
        <translation>keine Berechtigung, und der Systembus ist nicht erreichbar</translation>
    </message>
</context>
<context>
    <name>TaskFiles</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is not a regular file.</source>
        <translation>„%1“ kann nicht geöffnet werden: Es ist keine normale Datei.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is larger than %2 MiB, more than any task list holds.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei ist größer als %2 MiB, mehr als jede Aufgabenliste enthält.</translation>
    </message>
    <message>
        <source>%1
The task was added to &quot;%2&quot; but could not be taken back out of it (%3), so it is now in both lists.</source>
        <translation>%1
Die Aufgabe wurde zu „%2“ hinzugefügt, konnte dort aber nicht wieder entfernt werden (%3). Sie steht jetzt in beiden Listen.</translation>
    </message>
    <message>
        <source>A name may not begin with &quot;.&quot;.</source>
        <translation>Ein Name darf nicht mit „.“ beginnen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters no file name can keep.</source>
        <translation>„%1“ enthält Zeichen, die kein Dateiname enthalten kann.</translation>
    </message>
    <message>
        <source>Cannot rename &quot;%1&quot; to &quot;%2&quot;: %3</source>
        <translation>„%1“ kann nicht in „%2“ umbenannt werden: %3</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Please enter a name.</source>
        <translation>Bitte geben Sie einen Namen ein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; may not be used as a name.</source>
        <translation>„%1“ darf nicht als Name verwendet werden.</translation>
    </message>
    <message>
        <source>A name may not contain &quot;/&quot;.</source>
        <translation>Ein Name darf kein „/“ enthalten.</translation>
    </message>
</context>
<context>
    <name>TaskSyncRun</name>
    <message>
        <source>No settings store is open.</source>
        <translation>Es ist kein Einstellungsspeicher geöffnet.</translation>
    </message>
    <message>
        <source>Looking for task lists on the server</source>
        <translation>Aufgabenlisten auf dem Server werden gesucht</translation>
    </message>
    <message>
        <source>The server&apos;s list of task lists could not be read; nothing was changed.</source>
        <translation>Die Liste der Aufgabenlisten des Servers konnte nicht gelesen werden; es wurde nichts geändert.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed no task lists although %n were synced with it before; nothing was removed here.</source>
        <translation>
            <numerusform>Der Server hat keine Aufgabenlisten aufgeführt, obwohl zuvor %n mit ihm synchronisiert wurde; hier wurde nichts entfernt.</numerusform>
            <numerusform>Der Server hat keine Aufgabenlisten aufgeführt, obwohl zuvor %n mit ihm synchronisiert wurden; hier wurde nichts entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Preparing task lists on the server</source>
        <translation>Aufgabenlisten auf dem Server werden vorbereitet</translation>
    </message>
    <message>
        <source>Looking for changes on the server</source>
        <translation>Änderungen auf dem Server werden gesucht</translation>
    </message>
    <message>
        <source>The server&apos;s list of tasks could not be read; nothing was changed.</source>
        <translation>Die Aufgabenliste des Servers konnte nicht gelesen werden; es wurde nichts geändert.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed no tasks in &quot;%1&quot; although %n were synced with it before; nothing was removed here.</source>
        <translation>
            <numerusform>Der Server hat in „%1“ keine Aufgaben aufgeführt, obwohl zuvor %n mit ihm synchronisiert wurde; hier wurde nichts entfernt.</numerusform>
            <numerusform>Der Server hat in „%1“ keine Aufgaben aufgeführt, obwohl zuvor %n mit ihm synchronisiert wurden; hier wurde nichts entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Fetching tasks from the server</source>
        <translation>Aufgaben werden vom Server geholt</translation>
    </message>
    <message>
        <source>The server&apos;s tasks could not be read; nothing was changed.</source>
        <translation>Die Aufgaben des Servers konnten nicht gelesen werden; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in %2: changed here and on the server; both are kept.</source>
        <translation>„%1“ in %2: hier und auf dem Server geändert; beide bleiben erhalten.</translation>
    </message>
    <message>
        <source>The sync would remove %1 of your %2 tasks, here or on the server; nothing was removed.</source>
        <translation>Die Synchronisierung würde %1 Ihrer %2 Aufgaben entfernen, hier oder auf dem Server; es wurde nichts entfernt.</translation>
    </message>
    <message>
        <source>The folder of the task list &quot;%1&quot; could not be made.</source>
        <translation>Der Ordner der Aufgabenliste „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Sending tasks to the server</source>
        <translation>Aufgaben werden an den Server gesendet</translation>
    </message>
</context>
<context>
    <name>TimeCheck</name>
    <message>
        <source>not a server address: %1</source>
        <translation>keine Serveradresse: %1</translation>
    </message>
    <message>
        <source>%1: %2 UTC, system clock %3</source>
        <translation>%1: %2 UTC, Systemuhr %3</translation>
    </message>
</context>
<context>
    <name>TimeClient</name>
    <message>
        <source>within a second</source>
        <translation>auf eine Sekunde genau</translation>
    </message>
    <message>
        <source>%1 s ahead (± %2 s)</source>
        <translation>%1 s vor (± %2 s)</translation>
    </message>
    <message>
        <source>%1 s behind (± %2 s)</source>
        <translation>%1 s nach (± %2 s)</translation>
    </message>
    <message>
        <source>The server closed the connection without an answer.</source>
        <translation>Der Server hat die Verbindung ohne Antwort geschlossen.</translation>
    </message>
    <message>
        <source>The server closed the connection after %1 of four bytes.</source>
        <translation>Der Server hat die Verbindung nach %1 von vier Bytes geschlossen.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 ms.</source>
        <translation>Der Server hat nicht innerhalb von %1 ms geantwortet.</translation>
    </message>
    <message>
        <source>The request ended without an answer.</source>
        <translation>Die Anfrage endete ohne Antwort.</translation>
    </message>
    <message>
        <source>The server sent more than four bytes, which is not a time protocol answer.</source>
        <translation>Der Server hat mehr als vier Bytes gesendet; das ist keine Antwort des Time-Protokolls.</translation>
    </message>
    <message>
        <source>The server sent %1 of four bytes.</source>
        <translation>Der Server hat %1 von vier Bytes gesendet.</translation>
    </message>
    <message>
        <source>The server&apos;s time (%1 seconds since 1900) is more than a day away from the system clock; it was not used.</source>
        <translation>Die Uhrzeit des Servers (%1 Sekunden seit 1900) weicht um mehr als einen Tag von der Systemuhr ab; sie wurde nicht verwendet.</translation>
    </message>
</context>
<context>
    <name>punctora::AboutBox</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>punctora::AlarmManager</name>
    <message>
        <source>In 5 minutes</source>
        <translation>In 5 Minuten</translation>
    </message>
    <message>
        <source>In 10 minutes</source>
        <translation>In 10 Minuten</translation>
    </message>
    <message>
        <source>In 15 minutes</source>
        <translation>In 15 Minuten</translation>
    </message>
    <message>
        <source>In 20 minutes</source>
        <translation>In 20 Minuten</translation>
    </message>
    <message>
        <source>In 30 minutes</source>
        <translation>In 30 Minuten</translation>
    </message>
    <message>
        <source>In 45 minutes</source>
        <translation>In 45 Minuten</translation>
    </message>
    <message>
        <source>In 1 hour</source>
        <translation>In 1 Stunde</translation>
    </message>
    <message>
        <source>In 2 hours</source>
        <translation>In 2 Stunden</translation>
    </message>
    <message>
        <source>Alarm Manager</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Create Alarm</source>
        <translation>Wecker stellen</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Daily Alarm</source>
        <translation>Täglicher Wecker</translation>
    </message>
    <message>
        <source>&amp;Quick Pick:</source>
        <translation>Sch&amp;nellwahl:</translation>
    </message>
    <message>
        <source>D&amp;escription:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>Alarm &amp;Sound:</source>
        <translation>&amp;Weckton:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Stellen</translation>
    </message>
    <message>
        <source>Active Alarms:</source>
        <translation>Aktive Wecker:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation>Weckton</translation>
    </message>
    <message>
        <source>&amp;Zones</source>
        <translation>&amp;Zeitzonen</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Abgleichen</translation>
    </message>
    <message>
        <source>C&amp;alendar</source>
        <translation>&amp;Kalender</translation>
    </message>
    <message>
        <source>Tas&amp;k Lists</source>
        <translation>Auf&amp;gabenlisten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Alarms ring only while Punctora runs.</source>
        <translation>Wecker klingeln nur, während Punctora läuft.</translation>
    </message>
    <message>
        <source>Start it when I log in</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Punctora could not be set to start when you log in.

</source>
        <translation>Punctora konnte nicht so eingerichtet werden, dass es bei der Anmeldung startet.

</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid date.</source>
        <translation>„%1“ ist kein gültiges Datum.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid time.</source>
        <translation>„%1“ ist keine gültige Uhrzeit.</translation>
    </message>
    <message>
        <source>%1 has already passed, so the alarm would never ring.

Set it for %2 instead?</source>
        <translation>%1 ist bereits vorbei, der Wecker würde also nie klingeln.

Stattdessen auf %2 stellen?</translation>
    </message>
    <message>
        <source>Daily Alarm set for %1</source>
        <translation>Täglicher Wecker gestellt auf %1</translation>
    </message>
    <message>
        <source>Alarm set for %1 %2</source>
        <translation>Wecker gestellt auf %1 %2</translation>
    </message>
    <message>
        <source>You already have an alarm set for the selected date and time.</source>
        <translation>Für das gewählte Datum und die gewählte Uhrzeit ist bereits ein Wecker gestellt.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>punctora::AlarmNotifier</name>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Stumm</translation>
    </message>
</context>
<context>
    <name>punctora::AlarmWindow</name>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 Minuten</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 Minuten</translation>
    </message>
    <message>
        <source>4 minutes</source>
        <translation>4 Minuten</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <source>20 minutes</source>
        <translation>20 Minuten</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>45 minutes</source>
        <translation>45 Minuten</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>The Following Alarm has Expired:</source>
        <translation>Folgender Wecker ist abgelaufen:</translation>
    </message>
    <message>
        <source>&lt;- Snooze</source>
        <translation>&lt;- Schlummern</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This alarm cannot be heard. %1</source>
        <translation>Dieser Wecker ist nicht zu hören. %1</translation>
    </message>
    <message>
        <source>Snoozing for %1.</source>
        <translation>Schlummert für %1.</translation>
    </message>
    <message>
        <source>Snooze time is over!</source>
        <translation>Die Schlummerzeit ist vorbei!</translation>
    </message>
    <message>
        <source>This alarm is snoozing. Do you want to just hide this alarm?</source>
        <translation>Dieser Wecker schlummert. Möchten Sie ihn nur ausblenden?</translation>
    </message>
    <message>
        <source>Clicking the &quot;No&quot; button will disable the snooze timer and cancel this alarm.</source>
        <translation>Mit „Nein“ wird das Schlummern beendet und dieser Wecker abgebrochen.</translation>
    </message>
    <message>
        <source>Snooze for</source>
        <translation>Schlummern für</translation>
    </message>
</context>
<context>
    <name>punctora::Application</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Punctora</source>
        <translation>Punctora</translation>
    </message>
</context>
<context>
    <name>punctora::Autostart</name>
    <message>
        <source>its folder could not be made</source>
        <translation>sein Ordner konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>punctora::CalendarPreferencesDialog</name>
    <message>
        <source>Calendar Preferences</source>
        <translation>Kalendereinstellungen</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Weekday Background Color:</source>
        <translation>Hintergrundfarbe der Werktage:</translation>
    </message>
    <message>
        <source>Weekend Background Color:</source>
        <translation>Hintergrundfarbe des Wochenendes:</translation>
    </message>
    <message>
        <source>Day Numbers Color:</source>
        <translation>Farbe der Tageszahlen:</translation>
    </message>
    <message>
        <source>Holiday Numbers Color:</source>
        <translation>Farbe der Feiertage:</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Show Holidays</source>
        <translation>Feiertage anzeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>punctora::ClockSync</name>
    <message>
        <source>The system clock could not be set: %1</source>
        <translation>Die Systemuhr konnte nicht gestellt werden: %1</translation>
    </message>
    <message>
        <source>This feature will synchronize your system clock with the network time server %1. Do you want to continue?</source>
        <translation>Diese Funktion stellt Ihre Systemuhr nach dem Zeitserver %1. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>The system&apos;s time service already keeps your clock in step. Measured against %1, it is %2. Do you want to set it from this time server anyway?</source>
        <translation>Der Zeitdienst des Systems hält Ihre Uhr bereits genau. Gemessen an %1 geht sie %2. Möchten Sie sie trotzdem nach diesem Zeitserver stellen?</translation>
    </message>
    <message>
        <source>This feature will synchronize your system clock with the U.S. Naval Observatory network time server. Do you want to continue?</source>
        <translation>Diese Funktion synchronisiert Ihre Systemuhr mit dem Netzwerk-Zeitserver des U.S. Naval Observatory. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Unable to connect to server. Try again later.</source>
        <translation>Keine Verbindung zum Server möglich. Versuchen Sie es später noch einmal.</translation>
    </message>
</context>
<context>
    <name>punctora::DateField</name>
    <message>
        <source>Show calendar</source>
        <translation>Kalender anzeigen</translation>
    </message>
</context>
<context>
    <name>punctora::DayDecoration</name>
    <message>
        <source>Customize Selected Date</source>
        <translation>Gewählten Tag gestalten</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Clear Icon</source>
        <translation>Symbol entfernen</translation>
    </message>
</context>
<context>
    <name>punctora::DayList</name>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>punctora::DesktopSoundPlayer</name>
    <message>
        <source>Punctora&apos;s sound module is missing.</source>
        <translation>Das Tonmodul von Punctora fehlt.</translation>
    </message>
    <message>
        <source>No sound output was found (no sound server or sound device).</source>
        <translation>Es wurde keine Tonausgabe gefunden (kein Soundserver und kein Audiogerät).</translation>
    </message>
    <message>
        <source>The sound could not be played.</source>
        <translation>Der Ton konnte nicht abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>punctora::EventEditor</name>
    <message>
        <source>Event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>This Day Only</source>
        <translation>Nur diesen Tag</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Day Before</source>
        <translation>Tag vorher</translation>
    </message>
    <message>
        <source>Week Before</source>
        <translation>Woche vorher</translation>
    </message>
    <message>
        <source>2 Weeks Before</source>
        <translation>2 Wochen vorher</translation>
    </message>
    <message>
        <source>Month Before</source>
        <translation>Monat vorher</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Please enter a valid date for this event.</source>
        <translation>Bitte geben Sie ein gültiges Datum für diesen Termin ein.</translation>
    </message>
    <message>
        <source>Please enter a valid time for this event.</source>
        <translation>Bitte geben Sie eine gültige Uhrzeit für diesen Termin ein.</translation>
    </message>
    <message>
        <source>You must enter a description before saving this new event.</source>
        <translation>Sie müssen eine Beschreibung eingeben, bevor Sie diesen neuen Termin speichern.</translation>
    </message>
    <message>
        <source>You already have an event for this date and time. Do you want to replace it?</source>
        <translation>Für dieses Datum und diese Uhrzeit gibt es bereits einen Termin. Möchten Sie ihn ersetzen?</translation>
    </message>
</context>
<context>
    <name>punctora::EventFileCommands</name>
    <message>
        <source>The iCalendar file &quot;%1&quot; was not written: %2</source>
        <translation>Die iCalendar-Datei „%1“ wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>1 event was exported to &quot;%1&quot;.</source>
        <translation>1 Termin wurde nach „%1“ exportiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n events were exported to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n Termin wurde nach „%1“ exportiert.</numerusform>
            <numerusform>%n Termine wurden nach „%1“ exportiert.</numerusform>
        </translation>
    </message>
    <message>
        <source> 1 holiday went with them as an all-day event.</source>
        <translation> 1 Feiertag ging als ganztägiger Termin mit.</translation>
    </message>
    <message numerus="yes">
        <source> %n holidays went with them as all-day events.</source>
        <translation>
            <numerusform> %n Feiertag ging als ganztägiger Termin mit.</numerusform>
            <numerusform> %n Feiertage gingen als ganztägige Termine mit.</numerusform>
        </translation>
    </message>
    <message>
        <source>Import iCalendar File</source>
        <translation>iCalendar-Datei importieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be imported. %2

The calendar was not changed.</source>
        <translation>„%1“ kann nicht importiert werden. %2

Der Kalender wurde nicht geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no events.</source>
        <translation>„%1“ enthält keine Termine.</translation>
    </message>
    <message>
        <source>Nothing was imported: the calendar could not be written (%1).</source>
        <translation>Es wurde nichts importiert: Der Kalender konnte nicht geschrieben werden (%1).</translation>
    </message>
</context>
<context>
    <name>punctora::EventPrint</name>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>punctora::EventPrintDialog</name>
    <message>
        <source>Print Event Options</source>
        <translation>Termine drucken</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>This Day Only</source>
        <translation>Nur diesen Tag</translation>
    </message>
    <message>
        <source>This Week Only</source>
        <translation>Nur diese Woche</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Diesen Monat</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Include Holidays</source>
        <translation>Feiertage einbeziehen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>punctora::EventsWindow</name>
    <message>
        <source>Events Calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Vorheriges Jahr</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Vorheriger Tag</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Nächster Tag</translation>
    </message>
    <message>
        <source>mmmm yyyy</source>
        <extracomment>Date pattern of the month above the grid: mmmm month name, yyyy year.</extracomment>
        <translation>mmmm yyyy</translation>
    </message>
    <message>
        <source>ddddd - </source>
        <extracomment>Date pattern before a holiday&apos;s name: ddddd is the short date.</extracomment>
        <translation>ddddd - </translation>
    </message>
    <message>
        <source>dddd, mmmm d</source>
        <extracomment>Date pattern of the day panel: dddd weekday, d day, mmmm month name.</extracomment>
        <translation>dddd, d. mmmm</translation>
    </message>
    <message>
        <source>Nothing selected to edit!</source>
        <translation>Nichts zum Bearbeiten ausgewählt!</translation>
    </message>
    <message>
        <source>This event was changed by another program after it was listed, so it was not deleted. The list now shows it as it is stored.</source>
        <translation>Dieser Termin wurde nach dem Auflisten von einem anderen Programm geändert und daher nicht gelöscht. Die Liste zeigt ihn jetzt so, wie er gespeichert ist.</translation>
    </message>
    <message>
        <source>C&amp;ustom</source>
        <translation>&amp;Eigene</translation>
    </message>
    <message>
        <source>&lt;-&amp;Back</source>
        <translation>&lt;- &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Kalender</translation>
    </message>
    <message>
        <source>&amp;Calendar Preferences</source>
        <translation>Kalender&amp;einstellungen</translation>
    </message>
    <message>
        <source>&amp;Holiday Editor</source>
        <translation>&amp;Feiertage bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Print List of Events...</source>
        <translation>Terminliste &amp;drucken...</translation>
    </message>
    <message>
        <source>&amp;Save Calendar Events</source>
        <translation>Termine &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Import Calendar Events...</source>
        <translation>Termine &amp;importieren...</translation>
    </message>
    <message>
        <source>Import iCalendar &amp;File...</source>
        <translation>iCalendar-Datei im&amp;portieren...</translation>
    </message>
    <message>
        <source>&amp;Export iCalendar File...</source>
        <translation>iCalendar-Datei e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Sync &amp;Now</source>
        <translation>&amp;Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>S&amp;ync Settings...</source>
        <translation>S&amp;ynchronisierung einrichten...</translation>
    </message>
    <message>
        <source>&amp;Delete All Calendar Events</source>
        <translation>&amp;Alle Termine löschen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Alarm Manager</source>
        <translation>&amp;Wecker</translation>
    </message>
    <message>
        <source>&amp;Task Lists</source>
        <translation>Auf&amp;gabenlisten</translation>
    </message>
    <message>
        <source>Float Events Calendar Window</source>
        <translation>Terminkalender im Vordergrund halten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Punctora Help</source>
        <translation>Punctora-Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Punctora</source>
        <translation>Ü&amp;ber Punctora</translation>
    </message>
    <message>
        <source>Create Alarm to remind me of this event...</source>
        <translation>Wecker als Erinnerung an diesen Termin stellen...</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel Menu</source>
        <translation>Menü schließen</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>Hierher verschieben</translation>
    </message>
    <message>
        <source>Copy To</source>
        <translation>Hierher kopieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
</context>
<context>
    <name>punctora::GridMenu</name>
    <message>
        <source>New Event...</source>
        <translation>Neuer Termin...</translation>
    </message>
    <message>
        <source>Remove Day&apos;s Icon</source>
        <translation>Symbol des Tages entfernen</translation>
    </message>
    <message>
        <source>Holiday - %1</source>
        <translation>Feiertag - %1</translation>
    </message>
    <message>
        <source>Cancel Menu</source>
        <translation>Menü schließen</translation>
    </message>
</context>
<context>
    <name>punctora::HelpWindow</name>
    <message>
        <source>Punctora Help</source>
        <translation>Punctora-Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>punctora::HolidayEditor</name>
    <message>
        <source>Holiday Editor</source>
        <translation>Feiertage bearbeiten</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Vorheriges Jahr</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Add &amp;Public Holidays...</source>
        <translation>&amp;Gesetzliche Feiertage hinzufügen...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>This holiday was changed by another program after it was listed, so it was not deleted. The list now shows it as it is stored.</source>
        <translation>Dieser Feiertag wurde nach dem Auflisten von einem anderen Programm geändert und daher nicht gelöscht. Die Liste zeigt ihn jetzt so, wie er gespeichert ist.</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
</context>
<context>
    <name>punctora::IcalDialogs</name>
    <message>
        <source>Export iCalendar File</source>
        <translation>iCalendar-Datei exportieren</translation>
    </message>
    <message>
        <source>Include &amp;holidays as all-day events</source>
        <translation>&amp;Feiertage als ganztägige Termine einbeziehen</translation>
    </message>
</context>
<context>
    <name>punctora::IcalImportDialog</name>
    <message>
        <source>Import iCalendar File</source>
        <translation>iCalendar-Datei importieren</translation>
    </message>
    <message>
        <source>Importing &quot;%1&quot;.</source>
        <translation>„%1“ wird importiert.</translation>
    </message>
    <message>
        <source>All-day events</source>
        <translation>Ganztägige Termine</translation>
    </message>
    <message>
        <source>As &amp;events at</source>
        <translation>Als &amp;Termine um</translation>
    </message>
    <message>
        <source>As &amp;holidays</source>
        <translation>Als &amp;Feiertage</translation>
    </message>
    <message>
        <source>Events that repeat in a way the calendar cannot hold</source>
        <translation>Termine, die sich auf eine Weise wiederholen, die der Kalender nicht abbilden kann</translation>
    </message>
    <message>
        <source>Import their &amp;next date as a one-time event</source>
        <translation>Ihr &amp;nächstes Datum als einmaligen Termin importieren</translation>
    </message>
    <message>
        <source>&amp;Skip them</source>
        <translation>&amp;Überspringen</translation>
    </message>
    <message>
        <source>Events on a date and time already taken</source>
        <translation>Termine zu einem bereits belegten Datum und einer belegten Uhrzeit</translation>
    </message>
    <message>
        <source>Keep both: move the imported one a minute later</source>
        <translation>Beide behalten: den importierten eine Minute später legen</translation>
    </message>
    <message>
        <source>Replace the calendar&apos;s event</source>
        <translation>Den Termin des Kalenders ersetzen</translation>
    </message>
    <message>
        <source>Skip the imported one</source>
        <translation>Den importierten überspringen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
</context>
<context>
    <name>punctora::MissedAlarmsWindow</name>
    <message>
        <source>Missed Alarms</source>
        <translation>Verpasste Wecker</translation>
    </message>
    <message>
        <source>These alarms did not ring at their time:</source>
        <translation>Diese Wecker haben nicht zu ihrer Zeit geklingelt:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Dismiss All</source>
        <translation>Alle verwerfen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The alarms stay and are shown again at the next start</source>
        <translation>Die Wecker bleiben und werden beim nächsten Start wieder angezeigt</translation>
    </message>
    <message>
        <source>%1 (was snoozing)</source>
        <translation>%1 (schlummerte)</translation>
    </message>
    <message>
        <source>It was snoozing until %1 when Punctora ended.</source>
        <translation>Er schlummerte bis %1, als Punctora beendet wurde.</translation>
    </message>
    <message>
        <source>%1 (was ringing)</source>
        <translation>%1 (klingelte)</translation>
    </message>
    <message>
        <source>It was still ringing when Punctora ended.</source>
        <translation>Er klingelte noch, als Punctora beendet wurde.</translation>
    </message>
    <message>
        <source>Ring now</source>
        <translation>Jetzt klingeln</translation>
    </message>
    <message>
        <source>Snooze...</source>
        <translation>Schlummern...</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>It rings again tomorrow</source>
        <translation>Er klingelt morgen wieder</translation>
    </message>
    <message>
        <source>The alarm is deleted</source>
        <translation>Der Wecker wird gelöscht</translation>
    </message>
    <message>
        <source>Dismiss all %1 missed alarms?

The one-time alarms among them are deleted; the daily ones ring again tomorrow.</source>
        <translation>Alle %1 verpassten Wecker verwerfen?

Die einmaligen unter ihnen werden gelöscht, die täglichen klingeln morgen wieder.</translation>
    </message>
    <message>
        <source>Ring now, snooze or dismiss</source>
        <translation>Jetzt klingeln, schlummern oder verwerfen</translation>
    </message>
</context>
<context>
    <name>punctora::MonthCalendarPopup</name>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>punctora::NewHolidayDialog</name>
    <message>
        <source>Add New Holiday</source>
        <translation>Neuer Feiertag</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Holiday:</source>
        <translation>&amp;Feiertag:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please enter a valid date for this holiday.</source>
        <translation>Bitte geben Sie ein gültiges Datum für diesen Feiertag ein.</translation>
    </message>
    <message>
        <source>You must enter a description first!</source>
        <translation>Geben Sie zuerst eine Beschreibung ein!</translation>
    </message>
</context>
<context>
    <name>punctora::PreferencesDialog</name>
    <message>
        <source>Punctora Preferences</source>
        <translation>Punctora-Einstellungen</translation>
    </message>
    <message>
        <source>Tray Icon</source>
        <translation>Symbol im Systembereich</translation>
    </message>
    <message>
        <source>Window to open when double clicking Tray Icon:</source>
        <translation>Fenster, das ein Doppelklick auf das Symbol öffnet:</translation>
    </message>
    <message>
        <source>Events Calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>Alarm Manager</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Task Lists</source>
        <translation>Aufgabenlisten</translation>
    </message>
    <message>
        <source>Startup Windows</source>
        <translation>Fenster beim Start</translation>
    </message>
    <message>
        <source>Windows to open when &quot;Punctora&quot; launches:</source>
        <translation>Fenster, die beim Start von „Punctora“ öffnen:</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Missed Alarms</source>
        <translation>Verpasste Wecker</translation>
    </message>
    <message>
        <source>Show alarms missed while Punctora was not running
or the computer slept, going back:</source>
        <translation>Wecker anzeigen, die verpasst wurden, während Punctora nicht lief
oder der Computer schlief, zurückreichend:</translation>
    </message>
    <message>
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message>
        <source>Never show them</source>
        <translation>Nie anzeigen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>The language choice that follows the desktop&apos;s language.</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Takes effect the next time Punctora starts.</source>
        <translation>Wirkt beim nächsten Start von Punctora.</translation>
    </message>
    <message>
        <source>Start Punctora when I log in</source>
        <translation>Punctora bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Could not change the login start entry %1.

(%2)</source>
        <translation>Der Autostart-Eintrag %1 konnte nicht geändert werden.

(%2)</translation>
    </message>
</context>
<context>
    <name>punctora::PrintModule</name>
    <message>
        <source>The print job was cancelled.</source>
        <translation>Der Druckauftrag wurde abgebrochen.</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker installiert.</translation>
    </message>
    <message>
        <source>No default printer is chosen.</source>
        <translation>Es ist kein Standarddrucker gewählt.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; refused the job.</source>
        <translation>Der Drucker „%1“ hat den Auftrag abgelehnt.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; cannot be used.</source>
        <translation>Der Drucker „%1“ kann nicht verwendet werden.</translation>
    </message>
</context>
<context>
    <name>punctora::PrintSurface</name>
    <message>
        <source>The document could not be started.</source>
        <translation>Das Dokument konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The document could not be finished.</source>
        <translation>Das Dokument konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Punctora</source>
        <translation>Punctora</translation>
    </message>
    <message>
        <source>Printing is not available: the print module of Punctora is missing.</source>
        <translation>Drucken ist nicht möglich: Das Druckmodul von Punctora fehlt.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: the folder does not exist.</source>
        <translation>„%1“ konnte nicht geschrieben werden: Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>punctora::PublicHolidaysDialog</name>
    <message>
        <source>Add Public Holidays</source>
        <translation>Gesetzliche Feiertage hinzufügen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>&amp;Country:</source>
        <translation>&amp;Land:</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Already a holiday: %1</source>
        <translation>Bereits ein Feiertag: %1</translation>
    </message>
    <message>
        <source>%1 (already: %2)</source>
        <translation>%1 (bereits: %2)</translation>
    </message>
    <message>
        <source>1 holiday will be added.</source>
        <translation>1 Feiertag wird hinzugefügt.</translation>
    </message>
    <message numerus="yes">
        <source>%n holidays will be added.</source>
        <translation>
            <numerusform>%n Feiertag wird hinzugefügt.</numerusform>
            <numerusform>%n Feiertage werden hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 date already holds a holiday and keeps it.</source>
        <translation>1 Datum hat bereits einen Feiertag und behält ihn.</translation>
    </message>
    <message numerus="yes">
        <source>%n dates already hold a holiday and keep it.</source>
        <translation>
            <numerusform>%n Datum hat bereits einen Feiertag und behält ihn.</numerusform>
            <numerusform>%n Daten haben bereits einen Feiertag und behalten ihn.</numerusform>
        </translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
</context>
<context>
    <name>punctora::ReminderWindow</name>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Day Before Reminder</source>
        <translation>Erinnerung einen Tag vorher</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Week Before Reminder</source>
        <translation>Erinnerung eine Woche vorher</translation>
    </message>
    <message>
        <source>2 Weeks Before Reminder</source>
        <translation>Erinnerung 2 Wochen vorher</translation>
    </message>
    <message>
        <source>Month Before Reminder</source>
        <translation>Erinnerung einen Monat vorher</translation>
    </message>
    <message>
        <source> Reminder</source>
        <translation> (Erinnerung)</translation>
    </message>
    <message>
        <source>dddd, mmmm d, yyyy</source>
        <extracomment>Date pattern: dddd weekday, d day, mmmm month name, yyyy year; quote other letters.</extracomment>
        <translation>dddd, d. mmmm yyyy</translation>
    </message>
    <message>
        <source>Reminder - </source>
        <translation>Erinnerung - </translation>
    </message>
</context>
<context>
    <name>punctora::SingleInstance</name>
    <message>
        <source> is not a folder</source>
        <translation> ist kein Ordner</translation>
    </message>
    <message>
        <source> belongs to another user</source>
        <translation> gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source> can be reached by other users</source>
        <translation> ist für andere Benutzer zugänglich</translation>
    </message>
</context>
<context>
    <name>punctora::SyncSettingsDialog</name>
    <message>
        <source>Sync Settings</source>
        <translation>Synchronisierungseinstellungen</translation>
    </message>
    <message>
        <source>https://dav.example.org/</source>
        <translation>https://dav.example.org/</translation>
    </message>
    <message>
        <source>&amp;Find Calendars</source>
        <translation>Kalender &amp;finden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>C&amp;reate a Calendar</source>
        <translation>Kalender &amp;erstellen</translation>
    </message>
    <message>
        <source> minutes</source>
        <translation> Minuten</translation>
    </message>
    <message>
        <source>In the desktop&apos;s keyring</source>
        <translation>Im Schlüsselbund der Arbeitsumgebung</translation>
    </message>
    <message>
        <source>In a file only you can read</source>
        <translation>In einer Datei, die nur Sie lesen können</translation>
    </message>
    <message>
        <source>Ask once per login</source>
        <translation>Einmal pro Anmeldung fragen</translation>
    </message>
    <message>
        <source>&amp;Stop Syncing</source>
        <translation>Synchronisierung &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Server address:</source>
        <translation>&amp;Serveradresse:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Benutzer&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>Kalen&amp;der:</translation>
    </message>
    <message>
        <source>&amp;New calendar:</source>
        <translation>Neuer &amp;Kalender:</translation>
    </message>
    <message>
        <source>Sync &amp;every:</source>
        <translation>Synchronisieren &amp;im Abstand von:</translation>
    </message>
    <message>
        <source>&amp;Keep the password:</source>
        <translation>Passwort &amp;aufbewahren:</translation>
    </message>
    <message>
        <source>kept; type a new one to change it</source>
        <translation>aufbewahrt; zum Ändern ein neues eingeben</translation>
    </message>
    <message>
        <source>The password cannot go into a desktop keyring here: %1. Keep it in a file only you can read, or have it asked for once per login.</source>
        <translation>Das Passwort kann hier nicht in einen Schlüsselbund: %1. Bewahren Sie es in einer Datei auf, die nur Sie lesen können, oder lassen Sie es einmal pro Anmeldung erfragen.</translation>
    </message>
    <message>
        <source>Asked once per login, the password is kept in your login session&apos;s private folder only until you log out, and is typed again here after the next login.</source>
        <translation>Einmal pro Anmeldung erfragt, wird das Passwort nur bis zur Abmeldung im privaten Ordner Ihrer Sitzung aufbewahrt und nach der nächsten Anmeldung hier erneut eingegeben.</translation>
    </message>
    <message>
        <source>The kept password could not be read: %1</source>
        <translation>Das aufbewahrte Passwort konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Type the password of %1 on the server.</source>
        <translation>Geben Sie das Passwort von %1 auf dem Server ein.</translation>
    </message>
    <message>
        <source>Type the server&apos;s address, beginning with https://, such as https://dav.example.org/.</source>
        <translation>Geben Sie die Adresse des Servers ein, beginnend mit https://, etwa https://dav.example.org/.</translation>
    </message>
    <message>
        <source>Type your user name on the server.</source>
        <translation>Geben Sie Ihren Benutzernamen auf dem Server ein.</translation>
    </message>
    <message>
        <source>Looking for calendars at %1...</source>
        <translation>Kalender werden bei %1 gesucht...</translation>
    </message>
    <message>
        <source>Type a name for the new calendar.</source>
        <translation>Geben Sie einen Namen für den neuen Kalender ein.</translation>
    </message>
    <message>
        <source>Creating the calendar &quot;%1&quot;...</source>
        <translation>Der Kalender „%1“ wird erstellt...</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted, so Punctora did not connect.</source>
        <translation>Dem Zertifikat des Servers wird nicht vertraut, daher hat Punctora keine Verbindung aufgebaut.</translation>
    </message>
    <message>
        <source>Could not find calendars: %1</source>
        <translation>Es wurden keine Kalender gefunden: %1</translation>
    </message>
    <message>
        <source>The server has no calendar for events yet: create one below.</source>
        <translation>Der Server hat noch keinen Kalender für Termine: Erstellen Sie unten einen.</translation>
    </message>
    <message>
        <source>Found one calendar.</source>
        <translation>Ein Kalender gefunden.</translation>
    </message>
    <message>
        <source>Found %1 calendars. Choose the one to sync with.</source>
        <translation>%1 Kalender gefunden. Wählen Sie den zu synchronisierenden aus.</translation>
    </message>
    <message>
        <source>Could not create the calendar: %1</source>
        <translation>Der Kalender konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Created the calendar &quot;%1&quot;.</source>
        <translation>Der Kalender „%1“ wurde erstellt.</translation>
    </message>
    <message>
        <source>The password could not be kept, so the settings were not changed. %1</source>
        <translation>Das Passwort konnte nicht aufbewahrt werden, daher wurden die Einstellungen nicht geändert. %1</translation>
    </message>
    <message>
        <source>Type the server&apos;s address and your user name, press Find Calendars, and choose the calendar to sync with (or create one).</source>
        <translation>Geben Sie die Adresse des Servers und Ihren Benutzernamen ein, klicken Sie auf „Kalender finden“ und wählen Sie den zu synchronisierenden Kalender (oder erstellen Sie einen).</translation>
    </message>
    <message>
        <source>Stop syncing the calendar with %1? The events stay here and on the server; Punctora forgets the account and its password.</source>
        <translation>Die Synchronisierung des Kalenders mit %1 beenden? Die Termine bleiben hier und auf dem Server; Punctora vergisst das Konto und sein Passwort.</translation>
    </message>
    <message>
        <source>Syncing has stopped, but the password could not be removed: %1</source>
        <translation>Die Synchronisierung ist beendet, aber das Passwort konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>&amp;Task lists:</source>
        <translation>Aufgaben&amp;listen:</translation>
    </message>
</context>
<context>
    <name>punctora::SyncStatusLabel</name>
    <message>
        <source>Not synced yet</source>
        <translation>Noch nicht synchronisiert</translation>
    </message>
    <message>
        <source>Synced at %1</source>
        <translation>Synchronisiert um %1</translation>
    </message>
    <message>
        <source>Sync failed: %1</source>
        <translation>Synchronisierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Syncing...</source>
        <translation>Synchronisierung läuft...</translation>
    </message>
    <message>
        <source>Syncing: %1</source>
        <translation>Synchronisierung: %1</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#conflicts&quot;&gt;%1&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#conflicts&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>1 conflict</source>
        <translation>1 Konflikt</translation>
    </message>
    <message>
        <source>%1 conflicts</source>
        <translation>%1 Konflikte</translation>
    </message>
    <message>
        <source>Sync Conflicts

These events were changed here and on the server since the last sync. The server&apos;s version stays in place; your edit is kept as a copy beside it:

%1</source>
        <translation>Synchronisierungskonflikte

Diese Termine wurden seit der letzten Synchronisierung hier und auf dem Server geändert. Die Fassung des Servers bleibt bestehen; Ihre Änderung wird als Kopie daneben behalten:

%1</translation>
    </message>
</context>
<context>
    <name>punctora::TaskListChoiceBox</name>
    <message>
        <source>No task lists</source>
        <translation>Keine Aufgabenlisten</translation>
    </message>
    <message>
        <source>All task lists</source>
        <translation>Alle Aufgabenlisten</translation>
    </message>
    <message>
        <source>The task lists ticked below</source>
        <translation>Die unten angekreuzten Aufgabenlisten</translation>
    </message>
</context>
<context>
    <name>punctora::TaskListModel</name>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
</context>
<context>
    <name>punctora::TaskListView</name>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
</context>
<context>
    <name>punctora::TaskListsWindow</name>
    <message>
        <source>No task list is open, so the task could not be saved.</source>
        <translation>Es ist keine Aufgabenliste geöffnet, daher konnte die Aufgabe nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>You may not drop an item here.</source>
        <translation>Hier kann nichts abgelegt werden.</translation>
    </message>
    <message>
        <source>The new task &quot;%1&quot; has not been saved.
Save it in the list &quot;%2&quot;?</source>
        <translation>Die neue Aufgabe „%1“ wurde nicht gespeichert.
In der Liste „%2“ speichern?</translation>
    </message>
    <message>
        <source>Your changes to the task &quot;%1&quot; have not been saved.
Save them in the list &quot;%2&quot;?</source>
        <translation>Ihre Änderungen an der Aufgabe „%1“ wurden nicht gespeichert.
In der Liste „%2“ speichern?</translation>
    </message>
    <message>
        <source>The task you typed could not be saved, because no task list is open; it would be lost.</source>
        <translation>Die eingegebene Aufgabe konnte nicht gespeichert werden, weil keine Aufgabenliste geöffnet ist; sie ginge verloren.</translation>
    </message>
    <message>
        <source>The changes to the task list &quot;%1&quot; could not be saved; they would be lost.</source>
        <translation>Die Änderungen an der Aufgabenliste „%1“ konnten nicht gespeichert werden; sie gingen verloren.</translation>
    </message>
    <message>
        <source>Close the Task Lists window anyway?</source>
        <translation>Das Fenster Aufgabenlisten trotzdem schließen?</translation>
    </message>
    <message>
        <source>Exit Punctora anyway?</source>
        <translation>Punctora trotzdem beenden?</translation>
    </message>
    <message>
        <source>Task Lists</source>
        <translation>Aufgabenlisten</translation>
    </message>
    <message>
        <source>Previous folder or list</source>
        <translation>Vorheriger Ordner oder vorherige Liste</translation>
    </message>
    <message>
        <source>Next folder or list</source>
        <translation>Nächster Ordner oder nächste Liste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Folder</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Events Calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>Alarm Manager</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Float Task List Window</source>
        <translation>Aufgabenlisten im Vordergrund halten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Punctora Help</source>
        <translation>Punctora-Hilfe</translation>
    </message>
    <message>
        <source>About Punctora</source>
        <translation>Über Punctora</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New Task List</source>
        <translation>Neue Aufgabenliste</translation>
    </message>
    <message>
        <source>New Task...</source>
        <translation>Neue Aufgabe...</translation>
    </message>
    <message>
        <source>Cancel Menu</source>
        <translation>Menü schließen</translation>
    </message>
    <message>
        <source>Create Alarm to remind me of this task...</source>
        <translation>Wecker als Erinnerung an diese Aufgabe stellen...</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>Hierher verschieben</translation>
    </message>
    <message>
        <source>Copy To</source>
        <translation>Hierher kopieren</translation>
    </message>
    <message>
        <source>The file name of the list &quot;%1&quot; is not valid UTF-8, so the list cannot be opened under it.

Rename the file to &quot;%2&quot;?</source>
        <translation>Der Dateiname der Liste „%1“ ist kein gültiges UTF-8, daher kann die Liste unter diesem Namen nicht geöffnet werden.

Die Datei in „%2“ umbenennen?</translation>
    </message>
    <message>
        <source>The name of the folder &quot;%1&quot; is not valid UTF-8, so the folder cannot be opened under it.

Rename the folder to &quot;%2&quot;?</source>
        <translation>Der Name des Ordners „%1“ ist kein gültiges UTF-8, daher kann der Ordner unter diesem Namen nicht geöffnet werden.

Den Ordner in „%2“ umbenennen?</translation>
    </message>
    <message>
        <source>This Folder may not be renamed.</source>
        <translation>Dieser Ordner darf nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Unable to rename the selected list.</source>
        <translation>Die gewählte Liste konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Unable to rename the selected folder.</source>
        <translation>Der gewählte Ordner konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>You may not delete this folder.</source>
        <translation>Sie dürfen diesen Ordner nicht löschen.</translation>
    </message>
    <message>
        <source>No list selected!</source>
        <translation>Keine Liste ausgewählt!</translation>
    </message>
    <message>
        <source>You currently do not have a Task List selected.</source>
        <translation>Derzeit ist keine Aufgabenliste ausgewählt.</translation>
    </message>
    <message>
        <source>Would you like to create a new Task List?</source>
        <translation>Möchten Sie eine neue Aufgabenliste anlegen?</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <comment>rename</comment>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>The task list &quot;%1&quot; was changed by another program since it was opened here.
Replace it with the tasks shown here?

No reloads the list from the disk.</source>
        <translation>Die Aufgabenliste „%1“ wurde seit dem Öffnen hier von einem anderen Programm geändert.
Soll sie durch die hier angezeigten Aufgaben ersetzt werden?

„Nein“ lädt die Liste neu vom Datenträger.</translation>
    </message>
</context>
<context>
    <name>punctora::TaskPanel</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Priority:</source>
        <translation>&amp;Priorität:</translation>
    </message>
    <message>
        <source>&amp;Task:</source>
        <translation>&amp;Aufgabe:</translation>
    </message>
</context>
<context>
    <name>punctora::TaskPrint</name>
    <message>
        <source>Punctora task list - </source>
        <translation>Punctora-Aufgabenliste - </translation>
    </message>
    <message>
        <source> - mmmm d, yyyy</source>
        <extracomment>Date pattern after the printed list&apos;s name: d day, mmmm month name, yyyy year.</extracomment>
        <translation> - d. mmmm yyyy</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
</context>
<context>
    <name>punctora::TaskTree</name>
    <message>
        <source>This name is not valid UTF-8; it is shown as read in Windows-1252.</source>
        <translation>Dieser Name ist kein gültiges UTF-8; er wird so angezeigt, wie er in Windows-1252 gelesen wird.</translation>
    </message>
    <message>
        <source>Task Folders</source>
        <translation>Aufgabenordner</translation>
    </message>
</context>
<context>
    <name>punctora::TaskTreeCommands</name>
    <message>
        <source>&quot;%1&quot; cannot be changed here because its path contains &quot;;&quot;.</source>
        <translation>„%1“ kann hier nicht geändert werden, weil sein Pfad „;“ enthält.</translation>
    </message>
</context>
<context>
    <name>punctora::TimeZonesWindow</name>
    <message>
        <source>Time Zones</source>
        <translation>Zeitzonen</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Current Time</source>
        <translation>Aktuelle Uhrzeit</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The time server (RFC 868) that the Alarm Manager&apos;s Update sets the clock from: a host name or address, with :port when it is not 37. Empty: %1.</source>
        <translation>Der Zeitserver (RFC 868), nach dem „Abgleichen“ im Wecker die Uhr stellt: ein Rechnername oder eine Adresse, mit :Port, wenn er nicht 37 ist. Leer: %1.</translation>
    </message>
    <message>
        <source>Time &amp;server:</source>
        <translation>Zeit&amp;server:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time server address. Write a host name or address, with :port when the server does not listen on port 37.</source>
        <translation>„%1“ ist keine Zeitserver-Adresse. Geben Sie einen Rechnernamen oder eine Adresse ein, mit :Port, wenn der Server nicht auf Port 37 hört.</translation>
    </message>
</context>
<context>
    <name>punctora::ToolHost</name>
    <message>
        <source>The Events Calendar</source>
        <translation>Der Terminkalender</translation>
    </message>
    <message>
        <source>The Alarm Manager</source>
        <translation>Der Wecker</translation>
    </message>
    <message>
        <source>The Task Lists window</source>
        <translation>Das Fenster Aufgabenlisten</translation>
    </message>
    <message>
        <source>%1 is not available in this version.</source>
        <translation>%1 ist in dieser Version nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>punctora::TrayShell</name>
    <message>
        <source>About Punctora</source>
        <translation>Über Punctora</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Events Calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>New Event...</source>
        <translation>Neuer Termin...</translation>
    </message>
    <message>
        <source>Alarm Manager</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Task Lists</source>
        <translation>Aufgabenlisten</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Punctora</source>
        <translation>Punctora</translation>
    </message>
</context>
</TS>
