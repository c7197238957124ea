#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class QPainter;

namespace punctora {

// The event pictures: "Event Images/Image<n>.bmp" for n = 0..99 in the data directory, in
// file-number order, missing numbers skipped; magenta is transparent. A picture's icon
// number is its position in this list; 0 means no icon.
class EventImageList
{
public:
    static EventImageList load(const QString& applicationDirectory);

    int count() const { return m_pixmaps.size(); }
    bool isEmpty() const { return m_pixmaps.isEmpty(); }
    QPixmap pixmap(int iconNumber) const; // null when out of range
    // Draws picture iconNumber with its top-left corner at topLeft; nothing when out of range.
    void draw(QPainter& painter, const QPoint& topLeft, int iconNumber) const;

private:
    QList<QPixmap> m_pixmaps;
};

} // namespace punctora
