<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
    <name>ShellServices</name>
    <message>
        <source>there is no desktop to open it on</source>
        <translation>es gibt keine Arbeitsumgebung, auf der es sich öffnen ließe</translation>
    </message>
    <message>
        <source>Could not find the Punctora help file!</source>
        <translation>Die Hilfedatei von Punctora wurde nicht gefunden!</translation>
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
