#pragma once

// A print surface that records what a layout draws, with metrics that do not depend on the
// machine's fonts: every character is pointSize * 5 dots wide and a line pointSize * 6 high.

#include "print_surface.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace punctora::test {

struct PrintOp
{
    enum Kind
    {
        None,
        Begin,
        End,
        Abort,
        NewPage,
        Text,
        Line,
        Frame
    };
    explicit PrintOp(Kind kind = None, QPoint at = {}, QPoint to = {}, QString text = {})
        : kind(kind), at(at), to(to), text(std::move(text))
    {}
    Kind kind;
    QPoint at;
    QPoint to; // Line: the end; Frame: the bottom right corner, exclusive
    QString text;
    PrintFont font;
    QColor brush;
    int pen = 0;
};

class RecordingPrintSurface : public PrintSurface
{
public:
    explicit RecordingPrintSurface(int width = 2400, int height = 3200)
        : m_width(width), m_height(height)
    {}

    QList<PrintOp> ops;
    // Sees each operation before it is recorded; throw PrintError from it to make the
    // document fail there. Not called for abortDoc, which never fails.
    std::function<void(const PrintOp&)> onOp;

    void beginDoc(const QString& title) override { record(PrintOp(PrintOp::Begin, {}, {}, title)); }
    void endDoc() override { record(PrintOp(PrintOp::End)); }
    void abortDoc() override { ops.append(PrintOp(PrintOp::Abort)); }
    void newPage() override { record(PrintOp(PrintOp::NewPage)); }
    int pageWidth() const override { return m_width; }
    int pageHeight() const override { return m_height; }
    void textOut(int x, int y, const QString& text) override
    {
        PrintOp op(PrintOp::Text, QPoint(x, y), {}, text);
        op.font = font();
        record(op);
    }
    int textWidth(const QString& text) const override
    {
        return int(text.size()) * font().pointSize * 5;
    }
    int textHeight(const QString&) const override { return font().pointSize * 6; }
    void frameRect(const QRect& rect) override
    {
        PrintOp op(PrintOp::Frame, rect.topLeft(),
                   rect.topLeft() + QPoint(rect.width(), rect.height()));
        op.brush = brushColor();
        record(op);
    }

    QList<PrintOp> of(PrintOp::Kind kind) const
    {
        QList<PrintOp> found;
        for (const PrintOp& op : ops)
            if (op.kind == kind)
                found.append(op);
        return found;
    }
    QStringList texts() const
    {
        QStringList found;
        for (const PrintOp& op : of(PrintOp::Text))
            found.append(op.text);
        return found;
    }
    // The first text op with exactly this text; PrintOp::None when there is none.
    PrintOp text(const QString& wanted) const
    {
        for (const PrintOp& op : of(PrintOp::Text))
            if (op.text == wanted)
                return op;
        return PrintOp();
    }

protected:
    void drawLine(const QPoint& from, const QPoint& to) override
    {
        PrintOp op(PrintOp::Line, from, to);
        op.pen = penWidth();
        record(op);
    }

private:
    void record(const PrintOp& op)
    {
        if (onOp)
            onOp(op);
        ops.append(op);
    }

    int m_width;
    int m_height;
};

} // namespace punctora::test
