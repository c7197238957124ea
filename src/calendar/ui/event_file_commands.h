#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace punctora {

// The Calendar menu's file commands. Each asks, shows its dialogs through the prompter and
// reports through AskUser; true when the store may have changed and the grid should be
// refreshed.
void SaveCalendarEvents(QWidget* parent);
bool ImportCalendarEvents(QWidget* parent);
bool DeleteAllCalendarEvents(QWidget* parent);

// iCalendar files: the export asks for a file (and whether holidays go too); the import asks
// for a file, or takes the one dropped on the window, and shows what it will do first.
void ExportIcalEvents(QWidget* parent);
bool ImportIcalEvents(QWidget* parent);
bool ImportIcalFile(QWidget* parent, const QString& filePath);

struct IcalSaveChoice;
struct IcalDocument;
struct IcalImportOptions;
// Test seams for the two dialogs; an empty function restores the real one.
using IcalSaveChooser = std::function<std::optional<IcalSaveChoice>(QWidget* parent)>;
using IcalImportConfirmer = std::function<std::optional<IcalImportOptions>(
    const IcalDocument& document, const QString& filePath, QWidget* parent)>;
void SetIcalDialogsForTesting(IcalSaveChooser chooser, IcalImportConfirmer confirmer);

// The hourglass while a guard lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace punctora
