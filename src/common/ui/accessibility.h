#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace punctora {

// What screen readers are told beyond Qt's own: the roles of the program's windows (frame,
// dialog, alert) and combo boxes named by their label. Call once the application object
// exists; calling again does nothing.
void InstallAccessibility();

// The label text as it is spoken: no mnemonic ampersands, no closing colon.
QString PlainLabelText(const QString& text);
// The spoken text of the label in field's window whose buddy is field; empty when none.
QString LabelTextFor(const QWidget* field);
// The name of a field as spoken: its accessible name, else its label's text, else the title
// of the group box it is in.
QString FieldName(const QWidget* field);
// Makes label the buddy of field and names field after it, for the widgets whose accessible
// name Qt does not take from a buddy (lists, tables, trees).
void NameAfterLabel(QLabel* label, QWidget* field);

// The window reports itself as an alert, so a screen reader speaks it as soon as it shows;
// AnnounceAlert tells it that the alert has just been shown.
void MarkAsAlertWindow(QWidget* window);
void AnnounceAlert(QWidget* window);

} // namespace punctora
