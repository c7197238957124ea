#include "event_images.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace punctora {

namespace {
constexpr int kMaxFileNumber = 99;
constexpr QSize kBlankSize(16, 16);
} // namespace

EventImageList EventImageList::load(const QString& applicationDirectory)
{
    EventImageList list;
    const QDir folder(QDir(applicationDirectory).filePath(QStringLiteral("Event Images")));
    for (int n = 0; n <= kMaxFileNumber; ++n) {
        const QString path = folder.filePath(QStringLiteral("Image%1.bmp").arg(n));
        if (!QFileInfo(path).isFile())
            continue;
        QPixmap pixmap;
        if (pixmap.load(path)) {
            pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
        } else {
            // An unreadable file still takes its place, so the pictures after it keep the
            // icon numbers that days and events stored for them.
            pixmap = QPixmap(kBlankSize);
            pixmap.fill(Qt::transparent);
        }
        list.m_pixmaps.append(pixmap);
    }
    return list;
}

QPixmap EventImageList::pixmap(int iconNumber) const
{
    if (iconNumber < 0 || iconNumber >= m_pixmaps.size())
        return {};
    return m_pixmaps.at(iconNumber);
}

void EventImageList::draw(QPainter& painter, const QPoint& topLeft, int iconNumber) const
{
    if (iconNumber < 0 || iconNumber >= m_pixmaps.size())
        return;
    painter.drawPixmap(topLeft, m_pixmaps.at(iconNumber));
}

} // namespace punctora
