/*
 * Stores and converts the colour dialog's custom colours, one setting per slot from ColorA to
 * ColorP. Load gathers the stored lines, the prompter's dialog turns them into sixteen values
 * through CustomColorValues and back through CustomColorLines, and Save writes them only after a
 * confirmed choice.
 */
#include "custom_colors.h"

#include "colour_value.h"
#include "settings_store.h"
#include "shell_services.h"

namespace punctora {

namespace {

const QString kCustomColorsKey = QStringLiteral("Custom Colors");
constexpr int kSlots = 16;

QString valueName(int slot)
{
    // Slot 0 gives ColorA and slot 15 gives ColorP.
    return QStringLiteral("Color") + QChar(u'A' + slot);
}

} // namespace

void LoadCustomColors(QStringList& customColors)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString line = ReadSetting(kRootPath, kCustomColorsKey, valueName(slot));
        // Empty settings are skipped, and lines are appended to whatever the list already holds.
        if (!line.isEmpty())
            customColors.append(line);
    }
}

void SaveCustomColors(const QStringList& customColors)
{
    // At most sixteen lines are written; a shorter list leaves the later slots' settings
    // unchanged.
    const int lines = int(qMin<qsizetype>(customColors.size(), kSlots));
    for (int slot = 0; slot < lines; ++slot)
        WriteSetting(kRootPath, kCustomColorsKey, valueName(slot), customColors[slot]);
}

std::optional<int> ChooseColorValue(QWidget* parent, int initialColor)
{
    Prompter* prompter = Prompter::current();
    // Without a prompter no dialog is shown and the stored colours are not touched.
    if (!prompter)
        return std::nullopt;
    QStringList customColors;
    LoadCustomColors(customColors);
    const auto chosen = prompter->chooseColor(parent, initialColor, customColors);
    if (chosen)
        SaveCustomColors(customColors);
    return chosen;
}

std::array<int, 16> CustomColorValues(const QStringList& customColors)
{
    std::array<int, 16> values;
    values.fill(kColorWhite);
    std::array<bool, 16> found{};
    for (const QString& line : customColors) {
        // "ColorX=bbggrr"
        if (line.size() != 13 || !line.startsWith(QStringLiteral("Color")) || line[6] != u'=')
            continue;
        const int slot = line[5].unicode() - u'A';
        // Letters outside A to P are dropped, and a repeated letter keeps its first line.
        if (slot < 0 || slot >= kSlots || found[slot])
            continue;
        bool ok = false;
        const int value = line.mid(7).toInt(&ok, 16);
        // toInt would accept a leading sign, which the six digits must not have.
        if (!ok || line[7] == u'+' || line[7] == u'-')
            continue;
        values[slot] = value;
        found[slot] = true;
    }
    return values;
}

QStringList CustomColorLines(const std::array<int, 16>& values)
{
    QStringList lines;
    for (int slot = 0; slot < kSlots; ++slot)
        lines << valueName(slot) + u'=' +
                     QStringLiteral("%1").arg(values[slot] & 0xFFFFFF, 6, 16, QChar(u'0'));
    return lines;
}

} // namespace punctora
