#pragma once

#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace punctora {

// The event pictures: "Event Images/Image<n>.bmp" for n = 0..99 in the data directory, in
// file-number order, missing numbers skipped; magenta is transparent. A picture's icon
// number is its position in this list; 0 means no icon.
//
// Loading only lists the files; each picture is read the first time it is asked for, as most
// of them are never drawn in a session. Copies share what was read.
class EventImageList
{
public:
    static EventImageList load(const QString& applicationDirectory);

    static constexpr QSize kPictureSize{16, 16};
    int count() const { return m_pictures ? int(m_pictures->size()) : 0; }
    bool isEmpty() const { return count() == 0; }
    QPixmap pixmap(int iconNumber) const; // null when out of range
    // Draws picture iconNumber with its top-left corner at topLeft; nothing when out of range.
    void draw(QPainter& painter, const QPoint& topLeft, int iconNumber) const;

private:
    struct Picture
    {
        QString path;
        QPixmap pixmap; // null until first asked for
    };
    std::shared_ptr<std::vector<Picture>> m_pictures;
};

} // namespace punctora
