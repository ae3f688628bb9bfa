#include "drawing/qt/QtRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include "drawing/ColorBytes.h"
#include "drawing/Subpath.h"
#include "drawing/qt/QtPaintingThread.h"

namespace kit {

namespace {

QColor qtColor(const NSColor& color) {
    const ColorBytes c = ColorBytes::of(color);
    return QColor(c.red, c.green, c.blue, c.alpha);
}

QPainterPath qtPath(const NSBezierPath& path, Qt::FillRule rule) {
    QPainterPath qt;
    qt.setFillRule(rule);
    for (const Subpath& subpath : subpathsOf(path)) {
        qt.moveTo(subpath.points.front().x, subpath.points.front().y);
        for (std::size_t i = 1; i < subpath.points.size(); ++i) {
            qt.lineTo(subpath.points[i].x, subpath.points[i].y);
        }
        if (subpath.closed) qt.closeSubpath();
    }
    return qt;
}

class QtBackend : public DrawingBackend {
  public:
    QtBackend(QPainter& painter, const StrokeStyle& style)
        : painter_(painter), rule_(choose(style.fillRule, Qt::WindingFill, Qt::OddEvenFill)) {
        stroker_.setWidth(style.width);
        // Qt::MiterJoin is not PostScript's miter: past its limit it does not bevel but cuts
        // the point off square, and it counts the limit in line widths from the end of the
        // outer edge. Qt::SvgMiterJoin bevels, and counts from the joint itself in half widths,
        // which is the PostScript rule for the same number: a miter limit of 10 stays 10.
        stroker_.setJoinStyle(choose(style.join, Qt::SvgMiterJoin, Qt::RoundJoin, Qt::BevelJoin));
        stroker_.setCapStyle(choose(style.cap, Qt::FlatCap, Qt::RoundCap, Qt::SquareCap));
        stroker_.setMiterLimit(style.miterLimit);
    }

    void fillRect(const NSRect& r, const NSColor& color) override {
        painter_.fillRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height),
                          qtColor(color));
    }

    void stroke(const NSBezierPath& path, const NSColor& color) override {
        QPainterPath outline = stroker_.createStroke(qtPath(path, rule_));
        outline.setFillRule(rule_);
        painter_.fillPath(outline, qtColor(color));
    }

    void fill(const NSBezierPath& path, const NSColor& color) override {
        painter_.fillPath(qtPath(path, rule_), qtColor(color));
    }

  private:
    QPainter& painter_;
    Qt::FillRule rule_;
    QPainterPathStroker stroker_;
};

// Paints the pass as QtRenderer::paintInside promises, on the calling thread.
Result<void> paintOn(PixelImage& image, std::span<const PixelRect> area,
                     const std::function<void(DrawingBackend&)>& draw, const StrokeStyle& style) {
    QRegion region;
    for (const PixelRect& rect : area) region += QRect(rect.x, rect.y, rect.width, rect.height);
    // The image's words are Qt's RGB32 pixels: 0xffRRGGBB, whose top byte readers ignore.
    QImage qtImage(image.data(), image.width(), image.height(), image.stride(),
                   QImage::Format_RGB32);
    QPainter painter;
    if (!painter.begin(&qtImage)) return Error{"qt: cannot paint on the image"};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(region);
    painter.setWorldTransform(QTransform(1, 0, 0, -1, 0, image.height()));
    {
        QtBackend backend(painter, style);
        draw(backend);
    }
    painter.end();
    return {};
}

}  // namespace

Result<std::unique_ptr<Renderer>> QtRenderer::make(const StrokeStyle& style) {
    const Result<QtPaintingThread*> thread = QtPaintingThread::instance();
    if (!thread) return thread.error();
    return std::unique_ptr<Renderer>(new QtRenderer(style, **thread));
}

Result<void> QtRenderer::paintInside(PixelImage& image, std::span<const PixelRect> area,
                                     const std::function<void(DrawingBackend&)>& draw) {
    Result<void> result;
    thread_.run([&] { result = paintOn(image, area, draw, style_); });
    return result;
}

}  // namespace kit
