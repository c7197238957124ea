// What the screenshot programs share. They draw windows for the README and for looking at them
// under a real (virtual) X server; none of them is a test.
#pragma once

#include "readable_indicators.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QStyleFactory>
#include <QWidget>

#include <cstdio>
#include <optional>

namespace punctora::screenshot {

// A screenshot program's command line: the output folder, then its options ("--dark", ...).
struct Arguments
{
    QDir out;
    QStringList options;
    bool has(const char* option) const { return options.contains(QLatin1String(option)); }
};

// Empty, after printing the usage, when the output folder is missing.
inline std::optional<Arguments> ReadArguments(const QStringList& arguments, const char* usage)
{
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER %s\n", qPrintable(arguments.value(0)), usage);
        return std::nullopt;
    }
    return Arguments{QDir(arguments.at(1)), arguments.mid(2)};
}

// Fusion in a dark palette, as a dark desktop theme gives it.
inline void UseDarkLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UseReadableIndicators(); // as the program does
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    p.setColor(QPalette::ToolTipBase, QColor(70, 70, 40));
    p.setColor(QPalette::ToolTipText, QColor(240, 240, 240));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(70, 70, 74));
    p.setColor(QPalette::Mid, QColor(60, 60, 64));
    // Disabled controls dimmed, as a dark theme's own palette has them.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    QApplication::setPalette(p);
}

// Saves the widget's picture as folder/name and says so. The first rendering settles lazy
// layouts (scroll bars, column widths); the second is the one kept.
inline bool SaveGrab(QWidget* widget, const QDir& folder, const QString& name)
{
    widget->grab();
    const QString path = folder.filePath(name);
    const bool ok = widget->grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace punctora::screenshot
