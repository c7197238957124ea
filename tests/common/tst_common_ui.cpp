/*
 * Exercises the program's shared desktop UI helpers under a real application object. It covers
 * window placement saved to and read back from the settings store, custom colour lines and colour
 * value conversions, and error display from timers, slots and event handlers. It also covers the
 * desktop message box, readable check boxes and placeholders on dark palettes, the sound player's
 * fallbacks and the xdg-open based file opener. init() gives each test function a new test home
 * and routes every shown error into m_errors, which the error tests compare after driving real
 * events; cleanup() clears the sink before releasing the home.
 */
#include "application.h"
#include "colour_value.h"
#include "custom_colors.h"
#include "fake_services.h"
#include "guarded.h"
#include "readable_colors.h"
#include "readable_indicators.h"
#include "settings_store.h"
#include "shell_services.h"
#include "sound_player.h"
#include "test_home.h"
#include "window_placement.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include <memory>

using namespace punctora;

namespace {

// Reads one field of a window's stored placement back as text; savePlacement collects Max, Left,
// Top, Width and Height through it in that order.
QString placement(const QString& key, const QString& name)
{
    return ReadSetting(kRootPath, key, name);
}

// Throws one of three kinds of error chosen by kind: a StoreError for "store", a
// std::invalid_argument for "conversion" and, for anything else, a plain int, which is no standard
// exception, so the error tests expect the generic text for that case.
void throwFromHandler(const QString& kind)
{
    if (kind == u"store")
        throw StoreError(QStringLiteral("disk full"));
    if (kind == u"conversion")
        throw std::invalid_argument("'abc' is not a valid integer value");
    throw 42;
}

// A window whose mouse handler fails, as a user action can; the handler catches at its edge.
class FailingWidget : public QWidget
{
public:
    explicit FailingWidget(QString kind) : m_kind(std::move(kind)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        // RunGuarded catches whatever throwFromHandler raises inside the handler, so the error
        // goes to the error sink and does not unwind into Qt's event delivery; each click
        // therefore adds one entry to m_errors.
        RunGuarded([this] { throwFromHandler(m_kind); });
    }

private:
    QString m_kind;
};

// A button whose slot fails, connected as the windows connect theirs.
class FailingButton : public QPushButton
{
public:
    explicit FailingButton(QString kind) : m_kind(std::move(kind))
    {
        // The slot is wrapped by Guarded with this as its context, so a throw from clickedSlot is
        // caught around the call instead of escaping through the clicked signal's emission.
        connect(this, &QPushButton::clicked, this, Guarded(this, &FailingButton::clickedSlot));
    }
    void clickedSlot() { throwFromHandler(m_kind); }

private:
    QString m_kind;
};

// An object whose event handler throws with no guard of its own.
class UnguardedReceiver : public QObject
{
public:
    // The throw reaches Application::notify, the last-resort path that
    // errorThatEscapesItsHandlerIsStillShown checks; any other event type goes to QObject::event
    // as usual.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw StoreError(QStringLiteral("disk full"));
        return QObject::event(event);
    }
};

// What Application::notify logs when an error reaches it.
const QRegularExpression kEscapedWarning(QStringLiteral("escaped its handler"));

} // namespace

// QTest runs each private slot in declaration order, and each slot with a matching _data slot runs
// once per data row; init and cleanup wrap every one of those runs.
class Tst_common_ui : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void restorePlacement_data();
    void restorePlacement();
    void savePlacement_data();
    void savePlacement();
    void placementRoundTrip();

    void customColorsLoadAppends();
    void chooseColorConfirmedAndCancelled();
    void customColorLines_data();
    void customColorLines();

    void colourValues_data();
    void colourValues();
    void systemColours_data();
    void systemColours();
    void parseColourValue_data();
    void parseColourValue();

    void errorFromTimerIsShownAndProgramGoesOn_data();
    void errorFromTimerIsShownAndProgramGoesOn();
    void errorFromEventHandlerIsShown_data();
    void errorFromEventHandlerIsShown();
    void errorThatEscapesItsHandlerIsStillShown();
    void desktopQuitGoesToTheProgramsExit();

    void desktopMessageBox_data();
    void desktopMessageBox();

    void uncheckedBoxesShowOnADarkPalette_data();
    void uncheckedBoxesShowOnADarkPalette();
    void placeholdersReadOnTheirFields_data();
    void placeholdersReadOnTheirFields();

    void soundSourceFallsBack();
    void soundWithoutModuleIsSilent_data();
    void soundWithoutModuleIsSilent();
    void soundWithoutOutputSaysSo();

    void desktopOpenerReportsWhatXdgOpenSays_data();
    void desktopOpenerReportsWhatXdgOpenSays();

private:
    // Gives the tests a place to write files through filePath and home; recreated in init and
    // released in cleanup.
    std::unique_ptr<test::TestHome> m_home;
    // Every text handed to the error sink during the current test, in the order shown.
    QStringList m_errors;
};

void Tst_common_ui::init()
{
    m_home = std::make_unique<test::TestHome>();
    m_errors.clear();
    // The sink captures this test object; cleanup resets it so no later error reaches a test that
    // has finished.
    Application::setErrorSink([this](const QString& text) { m_errors << text; });
    // Every handler catches at its own edge: no error may unwind through Qt's event delivery.
    QTest::failOnWarning(kEscapedWarning);
}

// An unticked box in Fusion's dark look is drawn in a shade of the window colour: the proxy
// must leave an outline that stands out from the field (3:1, as for any graphical part).
void Tst_common_ui::uncheckedBoxesShowOnADarkPalette_data()
{
    QTest::addColumn<int>("element");
    QTest::newRow("check box") << int(QStyle::PE_IndicatorCheckBox);
    QTest::newRow("list item") << int(QStyle::PE_IndicatorItemViewItemCheck);
}

void Tst_common_ui::uncheckedBoxesShowOnADarkPalette()
{
    QFETCH(int, element);
    // Base is only slightly darker than Window, which is exactly where a box drawn from window
    // shades would blend into the field.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    // The readable style wraps Fusion, whose dark look is the one in question.
    ReadableIndicatorStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionButton option;
    // A 13 x 13 box inset by 2 pixels in a 17 x 17 image, so all of its outline falls inside the
    // picture.
    option.rect = QRect(2, 2, 13, 13);
    option.palette = dark;
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    QImage image(17, 17, QImage::Format_RGB32);
    // The background is the field colour itself, so only pixels the style drew can lift the
    // contrast above 1.
    image.fill(dark.color(QPalette::Base));
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter);
    }
    // Starts at 1, the ratio of a colour with itself; the loop keeps the highest ratio of any
    // pixel against Base, so a single outline pixel at 3:1 is enough to pass.
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best =
                std::max(best, ContrastRatio(image.pixelColor(x, y), dark.color(QPalette::Base)));
    // On failure the message shows the best ratio that was found.
    QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
}

// A placeholder left at the light default on a dark palette (as Qt 6.4 leaves it) becomes
// readable, in the application palette too; a readable one is kept as the theme made it.
void Tst_common_ui::placeholdersReadOnTheirFields_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("field");
    QTest::addColumn<QColor>("placeholder");
    QTest::addColumn<bool>("kept");
    // The placeholder colour of a default palette, which is a light one.
    const QColor lightDefault = QPalette().color(QPalette::PlaceholderText);
    // kept false means the helper has to replace the placeholder given in that row.
    QTest::newRow("dark palette, light default")
        << QColor(230, 230, 230) << QColor(30, 30, 30) << lightDefault << false;
    QTest::newRow("dark palette, black")
        << QColor(230, 230, 230) << QColor(30, 30, 30) << QColor(Qt::black) << false;
    // A grey of 150 on a field of 30 already reads, so it must come back unchanged.
    QTest::newRow("dark palette, its own grey")
        << QColor(230, 230, 230) << QColor(30, 30, 30) << QColor(150, 150, 150) << true;
    // On a white field the light default already reads and is kept.
    QTest::newRow("light palette, light default")
        << QColor(Qt::black) << QColor(Qt::white) << lightDefault << true;
}

void Tst_common_ui::placeholdersReadOnTheirFields()
{
    QFETCH(QColor, text);
    QFETCH(QColor, field);
    QFETCH(QColor, placeholder);
    QFETCH(bool, kept);
    QPalette palette;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    // Blends the placeholder over the field by its alpha, as it appears on screen; for example
    // white at alpha 0.5 over black gives 0.5 grey, and that blended colour is what the contrast
    // is measured on.
    const auto shown = [](const QPalette& p, QPalette::ColorGroup group) {
        const QColor hint = p.color(group, QPalette::PlaceholderText);
        const QColor base = p.color(group, QPalette::Base);
        const double a = hint.alphaF();
        return QColor::fromRgbF(a * hint.redF() + (1 - a) * base.redF(),
                                a * hint.greenF() + (1 - a) * base.greenF(),
                                a * hint.blueF() + (1 - a) * base.blueF());
    };

    const QPalette readable = WithReadablePlaceholders(palette);
    // Checked in both the Active and the Inactive group, the colours of a focused and an unfocused
    // window.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        if (kept)
            QCOMPARE(readable.color(group, QPalette::PlaceholderText), placeholder);
        const double contrast = ContrastRatio(shown(readable, group), field);
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        // Still a hint: dimmer than the text.
        QVERIFY(contrast < ContrastRatio(text, field));
    }

    // The application palette is saved first and set back at the end, so later tests see the usual
    // palette.
    const QPalette before = QApplication::palette();
    // With KeepPlaceholdersReadable in effect, setting a palette on the application must give the
    // same placeholder that WithReadablePlaceholders gives for that palette.
    KeepPlaceholdersReadable();
    QApplication::setPalette(palette);
    QCOMPARE(QApplication::palette().color(QPalette::PlaceholderText),
             readable.color(QPalette::PlaceholderText));
    QApplication::setPalette(before);
}

void Tst_common_ui::cleanup()
{
    // Reset before the home so that no later error reaches a sink that writes into this test's
    // m_errors.
    Application::setErrorSink({});
    m_home.reset();
}

// --- window placement ---

void Tst_common_ui::restorePlacement_data()
{
    QTest::addColumn<QStringList>("stored"); // name=value pairs in the placement key
    QTest::addColumn<bool>("keepsSize");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("maximised");

    // The designed window is 201 x 101 at 10, 20; the screen size comes from the platform.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const int w = screen.width();
    const int h = screen.height();
    const QRect designed(10, 20, 201, 101);
    // Where a centred window lands: on a 1920 x 1080 screen (1719 / 2, 979 / 2) gives (859, 489),
    // integer division truncating as the first row's name says.
    const QRect centred((w - 201) / 2, (h - 101) / 2, 201, 101);
    const auto n = [](int value) {
        return QString::number(value);
    };

    QTest::newRow("nothing stored: centred, truncating")
        << QStringList{} << true << centred << false;
    // With Max=No and all four values present, every stored value is applied.
    QTest::newRow("stored position and size")
        << QStringList{"Max=No", "Left=30", "Top=40", "Width=300", "Height=200"} << true
        << QRect(30, 40, 300, 200) << false;
    // Max=Yes maximises the window and leaves the designed geometry in place; the stored Left and
    // Top are not used.
    QTest::newRow("maximised: position not applied")
        << QStringList{"Max=Yes", "Left=30", "Top=40"} << true << designed << true;
    // A Left past the right edge is centred horizontally, while the valid Top is still kept.
    QTest::newRow("left beyond the screen: centred")
        << QStringList{"Left=" + n(w + 1), "Top=40"} << true << QRect(centred.x(), 40, 201, 101)
        << false;
    // A negative Top is clamped to 0 instead of being centred.
    QTest::newRow("negative top becomes 0")
        << QStringList{"Left=30", "Top=-50"} << true << QRect(30, 0, 201, 101) << false;
    // Left at w - 100 would put 101 pixels off the screen, so the window moves until its right
    // edge meets the screen's, e.g. x = 1719 on a 1920-wide screen; the bottom is handled the same
    // way.
    QTest::newRow("right edge beyond the screen moves left")
        << QStringList{"Left=" + n(w - 100), "Top=" + n(h - 50)} << true
        << QRect(w - 201, h - 101, 201, 101) << false;
    // A window 100 pixels wider than the screen keeps its width, and aligning its right edge puts
    // Left at -100.
    QTest::newRow("wider than the screen: negative left")
        << QStringList{"Left=0", "Top=0", "Width=" + n(w + 100)} << true
        << QRect(-100, 0, w + 100, 101) << false;
    // With keepsSize false, Width and Height are not read, so neither a stored size nor an
    // unreadable one stops the position from being applied.
    QTest::newRow("position-only window ignores a stored size")
        << QStringList{"Left=30", "Top=40", "Width=300", "Height=200"} << false
        << QRect(30, 40, 201, 101) << false;
    QTest::newRow("position-only window ignores a bad size")
        << QStringList{"Left=30", "Top=40", "Width=wide"} << false << QRect(30, 40, 201, 101)
        << false;
    // A single value that does not parse leaves the whole window as designed, even the fields that
    // did parse.
    QTest::newRow("bad number: nothing applied")
        << QStringList{"Left=30", "Top=forty", "Width=300"} << true << designed << false;
    QTest::newRow("bad size: nothing applied")
        << QStringList{"Left=30", "Top=40", "Height=1.5"} << true << designed << false;
}

void Tst_common_ui::restorePlacement()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, keepsSize);
    QFETCH(QRect, expected);
    QFETCH(bool, maximised);
    // Each name=value pair becomes its own setting under the window's key; section splits at the
    // first '=' and keeps everything after it as the value.
    for (const QString& pair : stored)
        WriteSetting(kRootPath, "Test Window", pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QWidget window;
    // The designed geometry, which rows without a usable stored place expect to get back.
    window.setGeometry(10, 20, 201, 101);

    // keepsSize is passed for both of the last two arguments, so each row sets them together.
    RestoreWindowPlacement(kRootPath, &window, "Test Window", keepsSize, keepsSize);

    QCOMPARE(window.geometry(), expected);
    QCOMPARE(window.isMaximized(), maximised);
}

void Tst_common_ui::savePlacement_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("keepsSize");
    QTest::addColumn<QStringList>("expected"); // Max, Left, Top, Width, Height afterwards

    QTest::newRow("normal with size")
        << int(Qt::WindowNoState) << true << QStringList{"No", "30", "40", "250", "150"};
    // Position only: Width and Height keep the 9 they were seeded with.
    QTest::newRow("normal, position only")
        << int(Qt::WindowNoState) << false << QStringList{"No", "30", "40", "9", "9"};
    // Minimised: Max is written as No, while Left, Top, Width and Height keep their seeded values
    // rather than taking the minimised geometry.
    QTest::newRow("minimised keeps the last normal place")
        << int(Qt::WindowMinimized) << true << QStringList{"No", "5", "5", "9", "9"};
    // Maximised: every field equals its seeded value, so a maximised save must not overwrite the
    // stored normal place with the maximised geometry.
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << true
                               << QStringList{"Yes", "5", "5", "9", "9"};
}

void Tst_common_ui::savePlacement()
{
    QFETCH(int, state);
    QFETCH(bool, keepsSize);
    QFETCH(QStringList, expected);
    const QStringList names{"Max", "Left", "Top", "Width", "Height"};
    // The seeded values differ from the window's 30, 40, 250, 150, so each expected field shows
    // whether the save wrote it.
    const QStringList before{"Yes", "5", "5", "9", "9"};
    for (int i = 0; i < names.size(); ++i)
        WriteSetting(kRootPath, "Alarm Form", names[i], before[i]);
    QWidget window;
    window.setGeometry(30, 40, 250, 150);
    // The data table holds the state as an int; here it is cast back to the window state flags.
    window.setWindowState(Qt::WindowStates(state));

    SaveWindowPlacement(kRootPath, &window, "Alarm Form", keepsSize, keepsSize);

    QStringList after;
    for (const QString& name : names)
        after << placement("Alarm Form", name);
    QCOMPARE(after, expected);
}

void Tst_common_ui::placementRoundTrip()
{
    QWidget first;
    first.setGeometry(40, 50, 220, 130);
    // Both flags are true, so the size is saved along with the position and the restore must
    // reproduce all four values.
    SaveWindowPlacement(kRootPath, &first, "Events Window", true, true);

    QWidget second;
    // A different starting geometry, so a restore that applied nothing would fail the compare.
    second.setGeometry(0, 0, 100, 100);
    RestoreWindowPlacement(kRootPath, &second, "Events Window", true, true);
    QCOMPARE(second.geometry(), first.geometry());
}

// --- custom colours ---

void Tst_common_ui::customColorsLoadAppends()
{
    // Each stored value is a whole ColorX=rrggbb line, the same form the list already holds.
    WriteSetting(kRootPath, "Custom Colors", "ColorA", "ColorA=ffffff");
    WriteSetting(kRootPath, "Custom Colors", "ColorC", "ColorC=0000ff");
    // The list already holds a line with the same letter as a stored one, which shows that loading
    // appends instead of replacing.
    QStringList lines{"ColorA=000000"};

    LoadCustomColors(lines);

    // Appended after what the list held, skipping the letters with nothing stored.
    QCOMPARE(lines, (QStringList{"ColorA=000000", "ColorA=ffffff", "ColorC=0000ff"}));
}

void Tst_common_ui::chooseColorConfirmedAndCancelled()
{
    // The colour dialog records the lines it was given, then cancels or confirms with new
    // lines.
    test::ScriptedPrompter prompter(test::ScriptedPrompter::WhenDry::Agree);
    // Sends ChooseColorValue's dialog to the scripted prompter, which records what it was given.
    Prompter::setCurrent(&prompter);
    WriteSetting(kRootPath, "Custom Colors", "ColorB", "ColorB=00ff00");

    // All sixteen slots are white except slot A, set to 255, which is written as the
    // blue-green-red line ColorA=0000ff.
    std::array<int, 16> values;
    values.fill(kColorWhite);
    values[0] = 255;
    prompter.color = 0x123456;
    prompter.confirmedColorLines = CustomColorLines(values);
    // Confirmed: the chosen colour is returned, the dialog was started from 255 and handed the one
    // stored line, and its sixteen confirmed lines replace what was stored, ColorB included.
    QCOMPARE(ChooseColorValue(nullptr, 255), std::optional<int>(0x123456));
    QCOMPARE(prompter.colorInitials, QList<int>{255});
    QCOMPARE(prompter.receivedColorLines, QStringList{"ColorB=00ff00"});
    QCOMPARE(ReadSetting(kRootPath, "Custom Colors", "ColorA"), QStringLiteral("ColorA=0000ff"));
    QCOMPARE(ReadSetting(kRootPath, "Custom Colors", "ColorB"), QStringLiteral("ColorB=ffffff"));
    QCOMPARE(ReadSetting(kRootPath, "Custom Colors", "ColorP"), QStringLiteral("ColorP=ffffff"));

    // A cancelled dialog stores nothing, even though it was handed the stored lines.
    prompter.color.reset();
    // Different lines for the cancelled dialog to offer; ColorA still reading 0000ff afterwards
    // proves that none of them were saved.
    values[0] = 0;
    prompter.confirmedColorLines = CustomColorLines(values);
    QCOMPARE(ChooseColorValue(nullptr, kColorWhite), std::nullopt);
    // This time the dialog received the sixteen lines the confirmed call stored.
    QCOMPARE(prompter.receivedColorLines.size(), 16);
    QCOMPARE(ReadSetting(kRootPath, "Custom Colors", "ColorA"), QStringLiteral("ColorA=0000ff"));
}

void Tst_common_ui::customColorLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("value");

    // ColorA=0000ff reads as 255: the text runs blue, green, red, so its last pair is the low, red
    // byte.
    QTest::newRow("blue-green-red order") << QStringList{"ColorA=0000ff"} << 0 << 255;
    QTest::newRow("last letter") << QStringList{"ColorP=123456"} << 15 << 0x123456;
    // A later line for the same letter is ignored.
    QTest::newRow("first line of a letter wins")
        << QStringList{"ColorD=00ff00", "ColorD=0000ff"} << 3 << 0x00ff00;
    // Slots with no valid line, whether missing, not hexadecimal or of the wrong length, stay
    // white.
    QTest::newRow("missing letter is white") << QStringList{"ColorA=000000"} << 1 << kColorWhite;
    QTest::newRow("not hexadecimal") << QStringList{"ColorE=zzzzzz"} << 4 << kColorWhite;
    // Q comes after P, the sixteenth letter, so the line fills no slot and P stays white.
    QTest::newRow("letter out of range") << QStringList{"ColorQ=000000"} << 15 << kColorWhite;
    QTest::newRow("wrong length") << QStringList{"ColorA=00000"} << 0 << kColorWhite;
}

void Tst_common_ui::customColorLines()
{
    QFETCH(QStringList, lines);
    QFETCH(int, slot);
    QFETCH(int, value);
    const auto values = CustomColorValues(lines);
    QCOMPARE(values[slot], value);
    // Written back as the sixteen lines a confirmed dialog leaves.
    const QStringList written = CustomColorLines(values);
    QCOMPARE(written.size(), 16);
    QCOMPARE(CustomColorValues(written), values);
    // The first line is letter A followed by six lowercase hex digits of the value, e.g. 255 gives
    // ColorA=0000ff.
    QCOMPARE(written.front(), "ColorA=" + QStringLiteral("%1").arg(values[0], 6, 16, QChar('0')));
}

// --- colour values ---

void Tst_common_ui::colourValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("white") << kColorWhite << QColor(255, 255, 255);
    QTest::newRow("black") << kColorBlack << QColor(0, 0, 0);
    QTest::newRow("red is the low byte") << 255 << QColor(255, 0, 0);
    QTest::newRow("blue is the third byte") << 0xFF0000 << QColor(0, 0, 255);
    // In 0x204080 the low byte 0x80 is red, then 0x40 green and 0x20 blue.
    QTest::newRow("mixed") << 0x204080 << QColor(0x80, 0x40, 0x20);
}

void Tst_common_ui::colourValues()
{
    QFETCH(int, value);
    QFETCH(QColor, colour);
    // Checked in both directions, so toQColor and fromQColor must invert each other on these
    // values.
    QCOMPARE(toQColor(value), colour);
    QCOMPARE(fromQColor(colour), value);
}

void Tst_common_ui::systemColours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");

    QTest::newRow("tooltip background (weekend default)")
        << int(SystemColor::InfoBk) << int(QPalette::Active) << int(QPalette::ToolTipBase);
    QTest::newRow("tooltip text") << int(SystemColor::InfoText) << int(QPalette::Active)
                                  << int(QPalette::ToolTipText);
    QTest::newRow("highlight") << int(SystemColor::Highlight) << int(QPalette::Active)
                               << int(QPalette::Highlight);
    QTest::newRow("highlight text") << int(SystemColor::HighlightText) << int(QPalette::Active)
                                    << int(QPalette::HighlightedText);
    QTest::newRow("button face") << int(SystemColor::BtnFace) << int(QPalette::Active)
                                 << int(QPalette::Button);
    QTest::newRow("window") << int(SystemColor::Window) << int(QPalette::Active)
                            << int(QPalette::Base);
    QTest::newRow("window text") << int(SystemColor::WindowText) << int(QPalette::Active)
                                 << int(QPalette::Text);
    // Gray text maps to the Text colour of the Disabled group rather than to any active role.
    QTest::newRow("gray text") << int(SystemColor::GrayText) << int(QPalette::Disabled)
                               << int(QPalette::Text);
    QTest::newRow("3D light (neighbouring months)")
        << int(SystemColor::Light3D) << int(QPalette::Active) << int(QPalette::Midlight);
    QTest::newRow("button highlight")
        << int(SystemColor::BtnHighlight) << int(QPalette::Active) << int(QPalette::Light);
}

void Tst_common_ui::systemColours()
{
    QFETCH(int, index);
    QFETCH(int, group);
    QFETCH(int, role);
    // Every role its own colour, so a wrong mapping cannot pass by accident.
    QPalette palette;
    // Red is 10 per role index and green 50 per group index, e.g. group 1, role 3 gives (30, 50,
    // 7).
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r),
                             QColor(10 * r, 50 * g, 7));
    }
    // Given a palette, toQColor resolves a system colour value through it, so the colour it
    // returns identifies the group and role it used.
    QCOMPARE(toQColor(systemColorValue(index), palette),
             palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    // The encoded value for the tooltip background is pinned exactly, and this is checked in every
    // row.
    QCOMPARE(systemColorValue(SystemColor::InfoBk), -2147483624);
}

void Tst_common_ui::parseColourValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("expected");

    QTest::newRow("white") << "16777215" << std::optional<int>(kColorWhite);
    QTest::newRow("system colour") << "-2147483624" << std::optional<int>(-2147483624);
    // Zero parses as a value, which is different from having none.
    QTest::newRow("zero") << "0" << std::optional<int>(0);
    // Only a plain decimal integer with an optional sign parses: an empty string, a lone sign,
    // trailing text, a hex prefix and surrounding blanks all give no value.
    QTest::newRow("empty") << "" << std::optional<int>();
    QTest::newRow("sign alone") << "-" << std::optional<int>();
    QTest::newRow("trailing text") << "255px" << std::optional<int>();
    QTest::newRow("hexadecimal") << "0xff" << std::optional<int>();
    QTest::newRow("blank around") << " 255" << std::optional<int>();
    // One more than the largest 32-bit int is rejected instead of wrapping around.
    QTest::newRow("beyond 32 bits") << "2147483648" << std::optional<int>();
}

void Tst_common_ui::parseColourValue()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, expected);
    QCOMPARE(parseColorValue(text), expected);
}

// --- error display ---

void Tst_common_ui::errorFromTimerIsShownAndProgramGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("store write failure") << "store"
                                         << "disk full";
    QTest::newRow("conversion failure") << "conversion"
                                        << "'abc' is not a valid integer value";
    // For this kind throwFromHandler throws an int, which carries no message, so the generic text
    // is shown.
    QTest::newRow("not a standard exception") << "other"
                                              << "An unexpected error occurred.";
}

void Tst_common_ui::errorFromTimerIsShownAndProgramGoesOn()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    bool restOfActionRan = false;
    bool laterTimerRan = false;
    // Guarded runs the lambda and catches its throw; restOfActionRan shows whether anything after
    // the throw still ran.
    QTimer::singleShot(0, this, Guarded(this, [&] {
                           throwFromHandler(kind);
                           restOfActionRan = true;
                       }));
    // Queued second with the same zero delay; that it runs shows the event loop carried on after
    // the error.
    QTimer::singleShot(0, this, [&] { laterTimerRan = true; });

    // QTRY_VERIFY spins the event loop until the second timer has run.
    QTRY_VERIFY(laterTimerRan);
    // Exactly one error is shown, and it carries the exception's own message.
    QCOMPARE(m_errors, QStringList{text});
    QVERIFY(!restOfActionRan);
}

// The session manager's quit would close every window with its close handling; the program
// ends its own way instead, and its windows are left to that.
void Tst_common_ui::desktopQuitGoesToTheProgramsExit()
{
    QWidget window;
    window.show();
    int requests = 0;
    // Counts quitRequested emissions; the connection is dropped again before the checks, since the
    // lambda refers to a local counter.
    const auto exitPath = connect(static_cast<Application*>(qApp), &Application::quitRequested,
                                  this, [&requests] { ++requests; });
    // What the session manager's end of the session delivers.
    QEvent quit(QEvent::Quit);
    // Sent straight to the application object, which is how the session manager's quit reaches it.
    QCoreApplication::sendEvent(qApp, &quit);
    disconnect(exitPath);
    QCOMPARE(requests, 1);
    // The window is still shown, so the quit event became the program's exit request instead of
    // closing windows.
    QVERIFY(window.isVisible());
}

void Tst_common_ui::errorFromEventHandlerIsShown_data()
{
    QTest::addColumn<bool>("slot"); // a button's connected slot, else an event override
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("event override, store") << false << "store"
                                           << "disk full";
    QTest::newRow("event override, not standard") << false << "other"
                                                  << "An unexpected error occurred.";
    QTest::newRow("button slot, conversion") << true << "conversion"
                                             << "'abc' is not a valid integer value";
}

// Real mouse events through the application's delivery: the error is shown by the handler
// itself (init() fails the test if one reaches notify), each time, and the window goes on.
void Tst_common_ui::errorFromEventHandlerIsShown()
{
    QFETCH(bool, slot);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    // Held through the QWidget base, so both kinds of failing widget get the same clicks.
    std::unique_ptr<QWidget> widget;
    if (slot)
        widget = std::make_unique<FailingButton>(kind);
    else
        widget = std::make_unique<FailingWidget>(kind);
    widget->resize(50, 50);
    widget->show();
    // Waits until the window is exposed, so the clicks are delivered to it.
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));

    QTest::mouseClick(widget.get(), Qt::LeftButton);
    QCOMPARE(m_errors, QStringList{text});
    // A second click shows the handler still works after the first error and reports the next one
    // too.
    QTest::mouseClick(widget.get(), Qt::LeftButton);
    QCOMPARE(m_errors, QStringList({text, text}));
}

// The last resort: an error no handler caught is still shown, and logged as escaped.
void Tst_common_ui::errorThatEscapesItsHandlerIsStillShown()
{
    // Expected here once; without it, the failOnWarning set in init would fail this test.
    QTest::ignoreMessage(QtWarningMsg, kEscapedWarning);
    UnguardedReceiver receiver;
    QEvent event(QEvent::User);
    // The test requires sendEvent to return false for the event whose handler threw, while the
    // error's message still reaches the sink.
    QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
    QCOMPARE(m_errors, QStringList{"disk full"});
}

// --- the real message box ---

void Tst_common_ui::desktopMessageBox_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("button"); // QMessageBox::StandardButton to press, 0: close the box
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("defaultButton"); // what Enter presses

    // Flags use the MB_ names and results the ID names, the forms in which AskUser takes and
    // returns them.
    const unsigned question = MB_ICONQUESTION | MB_YESNO;
    // MB_DEFBUTTON2 makes the second button, No, the default, so pressing Enter does not confirm a
    // destructive action.
    const unsigned destructive = question | MB_DEFBUTTON2;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int ok = QMessageBox::Ok;
    QTest::newRow("yes") << question << yes << int(QMessageBox::Question) << int(IDYES) << yes;
    QTest::newRow("no") << question << no << int(QMessageBox::Question) << int(IDNO) << yes;
    // Closing a yes/no box without choosing answers No.
    QTest::newRow("question closed")
        << question << 0 << int(QMessageBox::Question) << int(IDNO) << yes;
    QTest::newRow("destructive yes")
        << destructive << yes << int(QMessageBox::Question) << int(IDYES) << no;
    QTest::newRow("destructive closed")
        << destructive << 0 << int(QMessageBox::Question) << int(IDNO) << no;
    QTest::newRow("notice") << unsigned(MB_ICONINFORMATION) << ok << int(QMessageBox::Information)
                            << int(IDOK) << ok;
    // An information box has only OK, so closing it answers OK as well.
    QTest::newRow("notice closed")
        << unsigned(MB_ICONINFORMATION) << 0 << int(QMessageBox::Information) << int(IDOK) << ok;
}

void Tst_common_ui::desktopMessageBox()
{
    QFETCH(unsigned, flags);
    QFETCH(int, button);
    QFETCH(int, icon);
    QFETCH(int, expected);
    QFETCH(int, defaultButton);
    // Installs the desktop services, so AskUser shows a real QMessageBox.
    InstallDesktopServices();
    QString title;
    QString text;
    int shownIcon = -1;
    int shownDefault = -1;
    // AskUser blocks inside the box's own event loop; this zero-delay timer runs within that loop,
    // reads what the box shows and then answers it.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal message box, nothing is recorded and the compares below fail on the
        // initial values.
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        shownIcon = box->icon();
        // 0 when the box has no default button, a value no row expects.
        shownDefault = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
        // A button of 0 means the box is closed instead of a button being pressed.
        if (button)
            box->button(QMessageBox::StandardButton(button))->click();
        else
            box->close();
    });

    QCOMPARE(AskUser(QStringLiteral("Replace it?"), flags), expected);
    QCOMPARE(title, QStringLiteral("Punctora"));
    QCOMPARE(text, QStringLiteral("Replace it?"));
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownDefault, defaultButton);
}

// --- sound ---

void Tst_common_ui::soundSourceFallsBack()
{
    // Only where the sound goes is checked here; playing needs a sound card.
    const QString wave = m_home->filePath("ring.wav");
    // Only "RIFF" is written, yet sourceFor still returns this file, so an existing file is
    // accepted as it is.
    test::writeFile(wave, "RIFF");
    QCOMPARE(DesktopSoundPlayer::sourceFor(wave), QUrl::fromLocalFile(wave));
    // The player carries its default alarm sound: a missing file or none still rings.
    const QUrl fallback(QStringLiteral("qrc:/sounds/default-alarm.wav"));
    QCOMPARE(DesktopSoundPlayer::defaultSound(), fallback);
    // The bundled resource has to hold real data, more than 1000 bytes.
    QVERIFY(QFile(QStringLiteral(":/sounds/default-alarm.wav")).size() > 1000);
    // A file that does not exist and an empty path both fall back to the bundled sound.
    QCOMPARE(DesktopSoundPlayer::sourceFor(m_home->filePath("missing.wav")), fallback);
    QCOMPARE(DesktopSoundPlayer::sourceFor(QString()), fallback);
    QCOMPARE(DesktopSoundPlayer::sourceFor(m_home->home.path()), fallback); // a folder, as for ""
}

void Tst_common_ui::soundWithoutModuleIsSilent_data()
{
    QTest::addColumn<QByteArray>("moduleBytes"); // what lies where the module is looked for
    // A null array writes no file at all, so the folder is left empty.
    QTest::newRow("no module") << QByteArray();
    QTest::newRow("not a library") << QByteArray("not a shared object");
}

void Tst_common_ui::soundWithoutModuleIsSilent()
{
    QFETCH(QByteArray, moduleBytes);
    const QString folder = m_home->filePath("modules");
    QVERIFY(QDir().mkpath(folder));
    // isNull, not isEmpty, is what tells the no-module row apart.
    if (!moduleBytes.isNull())
        test::writeFile(folder + "/libpunctora_sound.so", moduleBytes);
    // Two folders to search, neither of which holds a loadable module.
    DesktopSoundPlayer player(nullptr, {folder, m_home->filePath("nowhere")});
    // Playing, replacing and stopping go on without the module; nothing is heard, the player
    // says why and rings the bell instead.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no sound module"));
    player.playLoop(m_home->filePath("ring.wav"));
    QVERIFY(!player.hasModule());
    QCOMPARE(player.silenceReason(), QStringLiteral("Punctora's sound module is missing."));
    QVERIFY(player.isBelling());
    // Playing an empty path while no module is loaded does not fail either.
    player.playLoop(QString());
    player.stop();
    // stop clears both the reason and the bell.
    QCOMPARE(player.silenceReason(), QString());
    QVERIFY(!player.isBelling());
}

// The real module where no sound server runs: what it was given cannot be heard.
void Tst_common_ui::soundWithoutOutputSaysSo()
{
    // Before the module's sound system first looks for one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/punctora-test-pulse");
    // Loads the module built with the program from its build folder.
    DesktopSoundPlayer player(nullptr, {QStringLiteral(PUNCTORA_SOUND_MODULE_FOLDER_IN_BUILD)});
    // A missing file falls back to the default sound, so there is still something to play.
    player.playLoop(m_home->filePath("missing.wav"));
    QVERIFY(player.hasModule());
    // QTRY_COMPARE waits, since the reason is only known after the module has tried to open an
    // output.
    QTRY_COMPARE(player.silenceReason(),
                 QStringLiteral("No sound output was found (no sound server or sound device)."));
    QVERIFY(player.isBelling());
    player.stop();
    QCOMPARE(player.silenceReason(), QString());
    QVERIFY(!player.isBelling());
}

// --- opening files ---

void Tst_common_ui::desktopOpenerReportsWhatXdgOpenSays_data()
{
    QTest::addColumn<int>("exitCode");   // of a stand-in xdg-open
    QTest::addColumn<QString>("reason"); // "" when the file counts as opened
    QTest::newRow("opened") << 0 << "";
    QTest::newRow("no program for the file")
        << 3 << "no program for this kind of file is installed";
    QTest::newRow("the program failed") << 4 << "the program for it failed";
}

void Tst_common_ui::desktopOpenerReportsWhatXdgOpenSays()
{
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    const QString bin = m_home->filePath("bin");
    // A script named xdg-open that writes its first argument to a file beside itself (its own path
    // plus .args) and exits with the row's code.
    test::writeFile(
        bin + "/xdg-open",
        QStringLiteral("#!/bin/sh\necho \"$1\" > \"$0.args\"\nexit %1\n").arg(exitCode).toUtf8());
    // Owner read and execute only, which is enough for the shell to run it.
    QVERIFY(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // Puts PATH back when the test returns, even after a failed check.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    // bin goes first in PATH, so this script is found before any other xdg-open.
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    // Sets up the DocumentOpener::current used below.
    InstallDesktopServices();

    // The name contains spaces, which checks that the path reaches xdg-open as a single argument.
    const QString pdf = m_home->filePath("Events March 1999.pdf");
    QStringList reasons;
    // The callback receives a reason only when opening fails, so a successful open leaves reasons
    // empty.
    DocumentOpener::current()->open(pdf, [&](const QString& why) { reasons << why; });
    // Done when the process that ran xdg-open is gone.
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<QProcess*>().isEmpty(), 30000);

    // The script's record shows the exact path it was given.
    QFile args(bin + "/xdg-open.args");
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(), pdf);
    QCOMPARE(reasons, reason.isEmpty() ? QStringList() : QStringList{reason});
}

int main(int argc, char** argv)
{
    // Created before the test object, since qExec needs the application, and its notify and error
    // sink are what the error tests check.
    Application app(argc, argv);
    Tst_common_ui test;
    // Lets QTest find test data relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_common_ui.moc"
