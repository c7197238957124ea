#include "event_images.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace punctora {

namespace {

constexpr int kMaxFileNumber = 99;
constexpr QSize kBlankSize(16, 16);
constexpr QRgb kTransparentColor = 0xFF00FF; // magenta, as RGB without alpha

QPixmap readPicture(const QString& path)
{
    QImage image;
    if (!image.load(path)) {
        // An unreadable file still takes its place, so the pictures after it keep the icon
        // numbers that days and events stored for them.
        QPixmap blank(kBlankSize);
        blank.fill(Qt::transparent);
        return blank;
    }
    // One pass over the pixels instead of building a mask bitmap and applying it.
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == kTransparentColor)
                line[x] = 0;
        }
    }
    return QPixmap::fromImage(std::move(image));
}

} // namespace

EventImageList EventImageList::load(const QString& applicationDirectory)
{
    EventImageList list;
    list.m_pictures = std::make_shared<std::vector<Picture>>();
    const QDir folder(QDir(applicationDirectory).filePath(QStringLiteral("Event Images")));
    for (int n = 0; n <= kMaxFileNumber; ++n) {
        const QString path = folder.filePath(QStringLiteral("Image%1.bmp").arg(n));
        if (QFileInfo(path).isFile())
            list.m_pictures->push_back({path, QPixmap()});
    }
    return list;
}

QPixmap EventImageList::pixmap(int iconNumber) const
{
    if (iconNumber < 0 || iconNumber >= count())
        return {};
    Picture& picture = (*m_pictures)[iconNumber];
    if (picture.pixmap.isNull())
        picture.pixmap = readPicture(picture.path);
    return picture.pixmap;
}

void EventImageList::draw(QPainter& painter, const QPoint& topLeft, int iconNumber) const
{
    const QPixmap picture = pixmap(iconNumber);
    if (!picture.isNull())
        painter.drawPixmap(topLeft, picture);
}

} // namespace punctora
