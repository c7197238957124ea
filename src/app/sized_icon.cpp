/*
 * Turns a size-to-file list into a QIcon whose pictures load only when first drawn. SizedIcon
 * fills the path pattern with each edge and hands the resulting map to the engine. For any
 * requested size, the engine picks one listed edge and reads that file once, keeping it in m_read.
 * It then shrinks the picture if it is too large. For modes other than Normal, it lets the
 * application style derive the disabled or active look.
 */
#include "sized_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace punctora {

namespace {

// In the format the file name ends in. Left to guess, Qt's reader loads every image plugin
// installed to recognise the file.
QPixmap readPicture(const QString& path)
{
    // The format comes from the lower-cased suffix, so "icon-16.PNG" is read as "png".
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

class SizedIconEngine : public QIconEngine
{
public:
    explicit SizedIconEngine(QMap<int, QString> files) : m_files(std::move(files)) {}

    QIconEngine* clone() const override { return new SizedIconEngine(m_files); }
    QString key() const override { return QStringLiteral("punctora.SizedIcon"); }
    // True only when SizedIcon was given no edges.
    bool isNull() override { return m_files.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // As for icons made with addFile: the files are the normal, off pictures.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int edge : m_files.keys())
                sizes.append(QSize(edge, edge));
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (m_files.isEmpty())
            return {};
        // With files 16, 32 and 64, a 24x24 request gives 24x24 from the 32 file. A 100x50 request
        // finds no edge of 100 or more and takes 64. That bounds to 64x50, and keeping the square
        // aspect gives 50x50.
        const int edge = bestEdge(size);
        return QSize(edge, edge).scaled(size.boundedTo(QSize(edge, edge)), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (m_files.isEmpty() || size.isEmpty())
            return {};
        const int edge = bestEdge(size);
        // operator[] adds an empty entry on first use. A read that fails stays null, so it is
        // tried again on the next call.
        QPixmap& read = m_read[edge];
        if (read.isNull())
            read = readPicture(m_files.value(edge));
        QPixmap result = read;
        // Pictures are only shrunk, never enlarged: asking 48x48 with 32 as the largest edge
        // returns the 32x32 picture.
        if (!result.isNull() && (result.width() > size.width() || result.height() > size.height()))
            result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // generatedIconPixmap needs the widget style. Under a plain QGuiApplication the cast
        // fails, and the normal picture is returned for every mode.
        if (mode != QIcon::Normal && !result.isNull() && qobject_cast<QApplication*>(qApp)) {
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A 16x16 rect at ratio 2 asks for a 32x32 pixmap. Marking it with ratio 2 then draws it
        // over 16 logical pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        if (picture.isNull())
            return;
        picture.setDevicePixelRatio(ratio);
        // A picture smaller than asked is drawn at its own size, centred in rect.
        const QSize shown = (QSizeF(picture.size()) / ratio).toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown, rect),
                            picture);
    }

private:
    // The smallest picture at least as large as size; the largest one when none is.
    int bestEdge(const QSize& size) const
    {
        const int wanted = qMax(size.width(), size.height());
        // lowerBound gives the first edge not below wanted. With edges 16 and 32, wanted 20 gives
        // 32, while wanted 40 reaches the end and falls back to 32.
        const auto it = m_files.lowerBound(wanted);
        return it != m_files.cend() ? it.key() : m_files.lastKey();
    }

    QMap<int, QString> m_files;
    QMap<int, QPixmap> m_read;
};

} // namespace

QIcon SizedIcon(const QString& pathPattern, std::initializer_list<int> edges)
{
    QMap<int, QString> files;
    // With "icon-%1.png", edge 16 gives "icon-16.png". A repeated edge yields the same path and
    // overwrites its own entry.
    for (const int edge : edges)
        files.insert(edge, pathPattern.arg(edge));
    // The QIcon takes ownership of the engine and clones it when the icon is detached.
    return QIcon(new SizedIconEngine(std::move(files)));
}

} // namespace punctora
