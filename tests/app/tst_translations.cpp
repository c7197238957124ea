// Every window and dialog under de_DE with the German translation loaded: no text that has a
// translation is still English, no caption is cut, no two mnemonics of a menu or a dialog
// clash; dates and the grid's header follow the language; the language choice.
#include "about_box.h"
#include "alarm_manager.h"
#include "alarm_window.h"
#include "app_fixture.h"
#include "calendar_preferences_dialog.h"
#include "date_field.h"
#include "date_format.h"
#include "event_editor.h"
#include "event_print_dialog.h"
#include "events_window.h"
#include "help_language.h"
#include "help_window.h"
#include "holiday_editor.h"
#include "ical_dialogs.h"
#include "missed_alarms_window.h"
#include "new_holiday_dialog.h"
#include "preferences.h"
#include "preferences_dialog.h"
#include "public_holidays_dialog.h"
#include "reminder_window.h"
#include "scripted_finder.h"
#include "sync_settings_dialog.h"
#include "task_files.h"
#include "task_lists_window.h"
#include "time_zones_window.h"
#include "tray_shell.h"
#include "ui_language.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

using namespace punctora;
using namespace punctora::test;

namespace {

// The English sources of the German file whose translation reads differently.
QSet<QString> TranslatedSources()
{
    // The file path comes from PUNCTORA_GERMAN_TS; if it cannot be opened, the set is empty, and
    // initTestCase then fails on its size check.
    QSet<QString> sources;
    QFile file(qEnvironmentVariable("PUNCTORA_GERMAN_TS"));
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    QXmlStreamReader xml(&file);
    QString source;
    // Each <translation> is compared with the last <source> read, which assumes the source comes
    // first in each message; empty translations and translations equal to their source are not
    // counted, so a word that is the same in both languages is never reported as English.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // A carriage return in a source is a <byte/> element.
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!translation.isEmpty() && translation != source)
                sources.insert(source);
        }
    }
    return sources;
}

// "&&" is a literal ampersand. It is hidden as \x01 while single ampersands are removed, then put
// back: "Save && &Close" becomes "Save & Close".
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Returns the lower-cased character after the first single '&', so "&S" and "&s" count as the same
// mnemonic; "A && &b" gives 'b', and a trailing '&' or text with none gives a null QChar.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// For a label of several lines, the widest line decides whether the text fits, not the length of
// the whole text.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What is wrong with a shown window: English texts, cut texts, clashing mnemonics.
class WindowCheck
{
public:
    // Only a reference is held, so the set must outlive the check; here it is the test's
    // m_english.
    explicit WindowCheck(const QSet<QString>& english) : m_english(english) {}

    // Problems are cleared on each call. Buttons and buddy labels of one window share a single
    // mnemonic table, while each menu gets its own table in checkMenu.
    QStringList check(QWidget* window)
    {
        m_problems.clear();
        english(QStringLiteral("window title"), window->windowTitle());
        QHash<QChar, QString> mnemonics;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // The window itself is added first so that its own tool tip is checked too.
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            // Menus are checked before the visibility test: they are popups that are hidden until
            // opened and are windows of their own, so the test below would skip them.
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                checkMenu(menu);
                continue;
            }
            // Hidden widgets are skipped, and so are widgets that belong to another top-level
            // window, since that window would be checked on its own.
            if (!widget->isVisibleTo(window) || widget->window() != window)
                continue;
            english(where(widget, QStringLiteral("tool tip")), widget->toolTip());
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                checkLabel(label);
                // Only a label with a buddy makes its mnemonic active, so only such labels take
                // part in clash detection.
                if (label->buddy())
                    mnemonic(mnemonics, label, label->text());
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                english(where(button), button->text());
                // A button narrower than its size hint cannot show its whole text.
                if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                    cut(button, button->text());
                mnemonic(mnemonics, button, button->text());
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                english(where(group), group->title());
                // The title is measured without its '&', since the '&' is not drawn.
                if (group->fontMetrics().horizontalAdvance(withoutMnemonic(group->title())) >
                    group->width())
                    cut(group, group->title());
            } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    english(where(tabs), tabs->tabText(i));
                    if (tabs->tabRect(i).width() <
                        tabs->fontMetrics().horizontalAdvance(withoutMnemonic(tabs->tabText(i))))
                        cut(tabs, tabs->tabText(i));
                }
            } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
                checkHeader(header);
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                for (int i = 0; i < combo->count(); ++i)
                    english(where(combo), combo->itemText(i));
                english(where(combo), combo->placeholderText());
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                english(where(edit), edit->placeholderText());
            } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
                english(where(spin), spin->suffix().trimmed());
                english(where(spin), spin->specialValueText());
            }
        }
        return m_problems;
    }

private:
    // Names a widget by its object name, or by its class name when it has none, with an optional
    // suffix, e.g. "okButton tool tip".
    static QString where(QWidget* widget, const QString& what = QString())
    {
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        return what.isEmpty() ? name : name + u' ' + what;
    }
    void english(const QString& where, const QString& text)
    {
        // Also matching the trimmed text catches a source that appears padded with spaces on
        // screen.
        if (!text.isEmpty() && (m_english.contains(text) || m_english.contains(text.trimmed())))
            m_problems << QStringLiteral("%1: \"%2\" is still English").arg(where, text);
    }
    void cut(QWidget* widget, const QString& text)
    {
        m_problems << QStringLiteral("%1: \"%2\" is cut (%3 px wide)")
                          .arg(where(widget), withoutMnemonic(text))
                          .arg(widget->width());
    }
    // The first text to claim a letter keeps it, and each later text with the same letter is
    // reported against that first one.
    void mnemonic(QHash<QChar, QString>& seen, QWidget* widget, const QString& text)
    {
        const QChar letter = mnemonicOf(text);
        if (letter.isNull())
            return;
        if (seen.contains(letter))
            m_problems << QStringLiteral("%1: \"%2\" has the mnemonic of \"%3\"")
                              .arg(where(widget), text, seen.value(letter));
        else
            seen.insert(letter, text);
    }
    void checkLabel(QLabel* label)
    {
        english(where(label), label->text());
        // Wrapping labels, rich text and empty labels are skipped, since a plain width measurement
        // says nothing about how they are laid out.
        if (label->wordWrap() || label->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(label->text()) || label->text().isEmpty())
            return;
        const QString shown = label->buddy() ? withoutMnemonic(label->text()) : label->text();
        // The margin is taken off both sides. QLabel's indent defaults to -1, which is counted
        // here as 0.
        const int room =
            label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        if (widestLine(label->fontMetrics(), shown) > room)
            cut(label, shown);
    }
    void checkHeader(QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        if (!model)
            return;
        const int count = header->count();
        for (int i = 0; i < count; ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QString text = model->headerData(i, header->orientation()).toString();
            english(where(header), text);
            // Only the headers shown; a header whose sections the user sizes to nothing is
            // not checked against its text.
            if (header->orientation() == Qt::Horizontal && header->sectionSize(i) > 0 &&
                header->sectionSize(i) < header->fontMetrics().horizontalAdvance(text) + 8)
                m_problems << QStringLiteral("%1: \"%2\" is cut (%3 px wide)")
                                  .arg(where(header), text)
                                  .arg(header->sectionSize(i));
        }
    }
    // Separators and hidden actions are skipped. A tool tip equal to the item's text without '&'
    // is QAction's default, so it is treated as empty to avoid reporting the same text twice.
    void checkMenu(QMenu* menu)
    {
        english(where(menu, QStringLiteral("title")), menu->title());
        QHash<QChar, QString> letters;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            english(where(menu, QStringLiteral("item")), action->text());
            english(where(menu, QStringLiteral("item tool tip")),
                    action->toolTip() == withoutMnemonic(action->text()) ? QString()
                                                                         : action->toolTip());
            const QChar letter = mnemonicOf(action->text());
            if (letter.isNull())
                continue;
            if (letters.contains(letter))
                m_problems << QStringLiteral("%1: \"%2\" has the mnemonic of \"%3\"")
                                  .arg(where(menu), action->text(), letters.value(letter));
            else
                letters.insert(letter, action->text());
        }
    }

    const QSet<QString>& m_english;
    QStringList m_problems;
};

// Stands in for the events window's days when the print dialog is checked alone.
class NoEvents : public EventPrintSource
{
public:
    // A fixed day with no rows gives the print dialog something to show without an events window.
    QDate printDate() const override { return QDate(2026, 12, 15); }
    void showPrintDate(const QDate&) override {}
    QList<EventPrintRow> printRows() const override { return {}; }
};

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void windowsAreGerman_data();
    void windowsAreGerman();
    void messagesAreGerman();
    void datesFollowTheLanguage();
    void languageResolves_data();
    void languageResolves();
    void preferencesStoreTheLanguage();

private:
    QSet<QString> m_english;
};

void TranslationsTest::initTestCase()
{
    // The set read here is the reference point for every window check, so it is read once for the
    // whole test case.
    m_english = TranslatedSources();
    QVERIFY2(m_english.size() > 100, "the German translation file was not read");
    // The tree's root is the folder on disk and shows its stored name, which the tree's
    // header text happens to equal.
    m_english.remove(kTaskRootName);
    // The German locale is set as the default before the translations are installed, so
    // locale-formatted texts and translated strings are both German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(InstallTranslations(QStringLiteral("de")));
    QCOMPARE(CurrentUiLanguage(), QStringLiteral("de"));
}

void TranslationsTest::cleanupTestCase()
{
    // Puts back the C locale so later test cases do not inherit German formatting.
    QLocale::setDefault(QLocale::c());
}

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;
// Lets a std::function serve as the type of a QTest data column.
Q_DECLARE_METATYPE(WindowFactory)

void TranslationsTest::windowsAreGerman_data()
{
    QTest::addColumn<WindowFactory>("make");
    const auto add = [](const char* name, WindowFactory make) {
        QTest::newRow(name) << std::move(make);
    };
    add("Events Calendar", [] { return std::make_unique<EventsWindow>(); });
    add("Alarm Manager", [] { return std::make_unique<AlarmManager>(); });
    add("Task Lists", [] { return std::make_unique<TaskListsWindow>(); });
    add("Preferences",
        [] { return std::make_unique<PreferencesDialog>(Autostart::forRunningProgram({})); });
    add("About", [] { return std::make_unique<AboutBox>(); });
    add("Event editor", [] { return std::make_unique<EventEditor>(); });
    add("Calendar preferences", [] { return std::make_unique<CalendarPreferencesDialog>(); });
    add("Holiday editor", [] { return std::make_unique<HolidayEditor>(); });
    add("New holiday", [] { return std::make_unique<NewHolidayDialog>(); });
    // 2026 matches the year that NoEvents prints.
    add("Public holidays", [] { return std::make_unique<PublicHolidaysDialog>(nullptr, 2026); });
    add("Print events", [] {
        // Static, so the source stays valid after this lambda returns, for as long as the dialog
        // it is given to exists.
        static NoEvents source;
        return std::make_unique<EventPrintDialog>(source);
    });
    add("iCalendar import", [] {
        IcalDocument document;
        // One default event gives the import dialog a row to list.
        document.events.append(IcalEvent{});
        return std::make_unique<IcalImportDialog>(document, QStringLiteral("a.ics"), nullptr);
    });
    add("Time zones", [] { return std::make_unique<TimeZonesWindow>(); });
    add("Sync settings", [] {
        return std::make_unique<SyncSettingsDialog>(std::make_unique<ScriptedFinder>(), QString());
    });
    add("Alarm", [] {
        auto window = std::make_unique<AlarmWindow>();
        window->setAlarm(QStringLiteral("Zahnarzt"), QStringLiteral("Bell.wav"));
        return window;
    });
    add("Reminder", [] { return std::make_unique<ReminderWindow>(); });
    add("Missed alarms", [] { return std::make_unique<MissedAlarmsWindow>(); });
    add("Help", [] {
        // The window deletes itself on close: the test holds it through a guard of its own.
        HelpWindow* help = HelpWindow::showTopic(HelpFilePath(), QStringLiteral("Contents"));
        // With deletion on close turned off, only the unique_ptr deletes the window.
        help->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<QWidget>(help);
    });
    add("Tray menu", [] {
        auto shell =
            std::make_unique<TrayShell>(ToolWindowFactory{}, Autostart::forRunningProgram({}));
        return std::unique_ptr<QWidget>(std::move(shell));
    });
}

void TranslationsTest::windowsAreGerman()
{
    QFETCH(WindowFactory, make);
    AppFixture fixture;
    FormatSettings::setCurrent(FormatSettings::germany());
    std::unique_ptr<QWidget> window = make();
    // The tray shell is not shown as a window; its tray menu is found among its children and
    // checked as a menu.
    if (!qobject_cast<TrayShell*>(window.get())) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Pending layout and polish events run here so that widths are final before anything is
    // measured.
    QCoreApplication::processEvents();
    const QStringList problems = WindowCheck(m_english).check(window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TranslationsTest::messagesAreGerman()
{
    AppFixture fixture;
    AlarmManager manager;
    manager.show();
    // 31.02.26 is not a real date, so createAlarm asks exactly once, with the German message and
    // German quotation marks.
    manager.dateField->setText(QStringLiteral("31.02.26"));
    manager.createAlarm();
    QCOMPARE(fixture.prompter.asked.size(), 1);
    QCOMPARE(fixture.prompter.asked.first(), QStringLiteral("„31.02.26“ ist kein gültiges Datum."));
}

// Under German the day panel reads "Dienstag, 15. Dezember", not "Dienstag, Dezember 15".
void TranslationsTest::datesFollowTheLanguage()
{
    AppFixture fixture;
    FormatSettings::setCurrent(FormatSettings::germany());
    // 15 December 2026 is a Tuesday, which fixes the text the day label must show.
    fixture.now = QDateTime(QDate(2026, 12, 15), QTime(9, 0));
    EventsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.dayLabel->text(), QStringLiteral("Dienstag, 15. Dezember"));
    QCOMPARE(window.monthLabel->text(), QStringLiteral("Dezember 2026"));
}

void TranslationsTest::languageResolves_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("expected");
    const QStringList german{QStringLiteral("de-DE"), QStringLiteral("de")};
    // The desktop languages are tried in order. "fr-FR, de_AT" resolves to de because fr is not
    // shipped, "en-GB, de-DE" resolves to en because en comes first, and a stored choice the
    // program does not ship ("xx") falls back to the desktop list.
    QTest::newRow("system German") << QString() << german << QStringLiteral("de");
    QTest::newRow("system with LANGUAGE order")
        << QString() << QStringList{QStringLiteral("fr-FR"), QStringLiteral("de_AT")}
        << QStringLiteral("de");
    QTest::newRow("system English first")
        << QString() << QStringList{QStringLiteral("en-GB"), QStringLiteral("de-DE")}
        << QStringLiteral("en");
    QTest::newRow("system unshipped")
        << QString() << QStringList{QStringLiteral("ja-JP")} << QStringLiteral("en");
    QTest::newRow("English chosen") << QStringLiteral("en") << german << QStringLiteral("en");
    QTest::newRow("German chosen")
        << QStringLiteral("de") << QStringList{QStringLiteral("en-US")} << QStringLiteral("de");
    QTest::newRow("chosen no longer shipped")
        << QStringLiteral("xx") << german << QStringLiteral("de");
}

void TranslationsTest::languageResolves()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, desktop);
    QFETCH(QString, expected);
    QCOMPARE(ResolveUiLanguage(choice, desktop), expected);
}

void TranslationsTest::preferencesStoreTheLanguage()
{
    AppFixture fixture;
    const QList<ShippedLanguage> shipped = ShippedLanguages();
    // Two shipped languages, with Deutsch second.
    QCOMPARE(shipped.size(), 2);
    QCOMPARE(shipped.at(1).name, QStringLiteral("Deutsch"));
    fixture.setPreference(kUiLanguage.name, QStringLiteral("de"));
    PreferencesDialog dialog(Autostart::forRunningProgram({}));
    dialog.show();
    QCOMPARE(dialog.languageCombo->currentData().toString(), QStringLiteral("de"));
    // Index 0 is "System", which clears the stored preference.
    dialog.languageCombo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
    // signal is emitted by hand to run the dialog's saving code.
    Q_EMIT dialog.languageCombo->activated(0);
    // "System" is no stored value: the next start follows the desktop.
    QCOMPARE(fixture.preference(kUiLanguage.name), QString());
    dialog.languageCombo->setCurrentIndex(1);
    // Index 1 stores "en".
    Q_EMIT dialog.languageCombo->activated(1);
    QCOMPARE(fixture.preference(kUiLanguage.name), QStringLiteral("en"));
}

PUNCTORA_APP_TEST_MAIN(TranslationsTest)

#include "tst_translations.moc"
