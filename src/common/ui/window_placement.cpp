#include "window_placement.h"

#include "settings_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace punctora {

namespace {

// A stored number: not present for "" (the caller's fallback applies), not valid for text
// that is not a number.
struct StoredNumber
{
    bool present = false;
    bool valid = true;
    int value = 0;
};

StoredNumber readNumber(const QString& rootPath, const QString& key, const QString& name)
{
    const QString text = ReadSetting(rootPath, key, name);
    StoredNumber number;
    if (text.isEmpty())
        return number;
    number.present = true;
    number.value = text.toInt(&number.valid, 10);
    return number;
}

void restore(const QString& rootPath, QWidget* window, const QString& key, bool restoreWidth,
             bool restoreHeight)
{
    if (ReadSetting(rootPath, key, QStringLiteral("Max")) == QLatin1String("Yes")) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize screenSize = screen->geometry().size();
    const QRect designed = window->geometry();

    const StoredNumber storedLeft = readNumber(rootPath, key, QStringLiteral("Left"));
    const StoredNumber storedTop = readNumber(rootPath, key, QStringLiteral("Top"));
    const StoredNumber storedWidth =
        restoreWidth ? readNumber(rootPath, key, QStringLiteral("Width")) : StoredNumber{};
    const StoredNumber storedHeight =
        restoreHeight ? readNumber(rootPath, key, QStringLiteral("Height")) : StoredNumber{};
    // Everything is parsed before anything is applied: one bad number keeps the design.
    if (!storedLeft.valid || !storedTop.valid || !storedWidth.valid || !storedHeight.valid)
        return;

    // Integer division truncates toward zero, also for windows larger than the screen.
    const int centredLeft = (screenSize.width() - designed.width()) / 2;
    const int centredTop = (screenSize.height() - designed.height()) / 2;
    int left = storedLeft.present ? storedLeft.value : centredLeft;
    if (left > screenSize.width())
        left = centredLeft;
    int top = storedTop.present ? storedTop.value : centredTop;
    if (top > screenSize.height())
        top = centredTop;
    const int width = storedWidth.present ? storedWidth.value : designed.width();
    const int height = storedHeight.present ? storedHeight.value : designed.height();

    left = qMax(left, 0);
    top = qMax(top, 0);
    // No second clamp: a window wider than the screen keeps its right edge on the screen's.
    if (left + width > screenSize.width())
        left = screenSize.width() - width;
    if (top + height > screenSize.height())
        top = screenSize.height() - height;

    window->setGeometry(left, top, width, height);
}

} // namespace

void RestoreWindowPlacement(const QString& rootPath, QWidget* window, const QString& placementKey,
                            bool restoreWidth, bool restoreHeight)
{
    if (!window)
        return;
    try {
        restore(rootPath, window, placementKey, restoreWidth, restoreHeight);
    } catch (...) {
        // A placement that cannot be restored leaves the window as designed.
    }
}

void SaveWindowPlacement(const QString& rootPath, QWidget* window, const QString& placementKey,
                         bool saveWidth, bool saveHeight)
{
    if (!window)
        return;
    // One commit: the window's place is stored whole or not at all, and closing waits for one
    // disk sync instead of five.
    StoreTransaction transaction;
    const auto write = [&](const QString& name, const QString& value) {
        WriteSetting(rootPath, placementKey, name, value);
    };
    if (window->isMinimized()) {
        // The last normal position stays stored for the next restore.
        write(QStringLiteral("Max"), QStringLiteral("No"));
        transaction.commit();
        return;
    }
    if (window->isMaximized()) {
        write(QStringLiteral("Max"), QStringLiteral("Yes"));
        transaction.commit();
        return;
    }
    const QRect bounds = window->geometry();
    write(QStringLiteral("Max"), QStringLiteral("No"));
    write(QStringLiteral("Left"), QString::number(bounds.x()));
    write(QStringLiteral("Top"), QString::number(bounds.y()));
    if (saveWidth)
        write(QStringLiteral("Width"), QString::number(bounds.width()));
    if (saveHeight)
        write(QStringLiteral("Height"), QString::number(bounds.height()));
    transaction.commit();
}

void SetWindowFloating(QWidget* window, bool on)
{
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

QPoint CascadedPosition(QPoint wanted, const QList<QPoint>& taken, int step)
{
    const auto covers = [&wanted, step](const QPoint& other) {
        return qAbs(other.x() - wanted.x()) < step && qAbs(other.y() - wanted.y()) < step;
    };
    // Each of them covers at most two places of the cascade.
    for (qsizetype moves = 0; moves < 2 * taken.size(); ++moves) {
        if (std::none_of(taken.cbegin(), taken.cend(), covers))
            break;
        wanted += QPoint(step, step);
    }
    return wanted;
}

} // namespace punctora
