#include "SvgPicture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <cmath>
#include <optional>
#include <vector>

namespace phasorix {

namespace {

// Screen pixels: the picture is as many SVG units wide as pixels asked for,
// and text sizes given in points read as they do on a screen.
constexpr int kDotsPerInch = 96;

// A coordinate to a hundredth of a pixel, always with a full stop.
QString Number(qreal value)
{
    const qreal rounded = std::round(value * 100) / 100;
    if (rounded == 0) return QStringLiteral("0");
    QString text = QString::number(rounded, 'f', 2);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// Text for an attribute or an element: XML's five specials escaped, and
// every character XML 1.0 cannot hold (the control characters, U+FFFE and
// U+FFFF, a surrogate without its pair) replaced by U+FFFD, so any text a
// field can hold leaves the document well-formed.
QString Escaped(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            clean += text[i];
            clean += text[++i];
            continue;
        }
        const bool allowed = c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
        clean += allowed ? QChar(c) : QChar(QChar::ReplacementCharacter);
    }
    return clean.toHtmlEscaped();
}

QString Colour(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

bool Finite(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y)) return false;
    }
    return true;
}

QString PathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += u'M'; break;
        case QPainterPath::LineToElement: d += u'L'; break;
        case QPainterPath::CurveToElement: d += u'C'; break;
        case QPainterPath::CurveToDataElement: d += u' '; break;
        }
        d += Number(e.x) + u' ' + Number(e.y);
    }
    return d;
}

}  // namespace

class TSvgPaintEngine : public QPaintEngine {
public:
    TSvgPaintEngine()
        : QPaintEngine(AllFeatures & ~(PatternBrush | PerspectiveTransform | ConicalGradientFill | PorterDuff))
    {}

    QByteArray body;

    bool begin(QPaintDevice*) override
    {
        body.clear();
        text_.reset();
        clips_ = 0;
        clipped_ = false;
        return true;
    }

    bool end() override
    {
        FlushText();
        CloseClip();
        return true;
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform) transform_ = state.transform();
        if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) UpdateClip(state);
    }

    void drawPath(const QPainterPath& path) override
    {
        const QPainterPath mapped = transform_.map(path);
        if (mapped.isEmpty() || !Finite(mapped)) return;
        Write(QStringLiteral("<path d=\"%1\"%2%3/>\n")
                  .arg(PathData(mapped),
                       Fill(mapped.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd") : QStringLiteral("nonzero")),
                       Stroke()));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 1) return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // An open line: stroked only, whatever the brush.
            const QPainterPath mapped = transform_.map(path);
            if (!Finite(mapped)) return;
            Write(QStringLiteral("<path d=\"%1\" fill=\"none\"%2/>\n").arg(PathData(mapped), Stroke()));
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(path);
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QPointF p = transform_.map(at);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
        const QFont font = item.font();
        const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDotsPerInch / 72;
        const QColor colour = state->pen().color();
        QString attributes = QStringLiteral(" font-family=\"%1, sans-serif\" font-size=\"%2\"")
                                 .arg(Escaped(font.family()), Number(size));
        if (font.weight() != QFont::Normal) attributes += QStringLiteral(" font-weight=\"%1\"").arg(int(font.weight()));
        if (font.italic()) attributes += QStringLiteral(" font-style=\"italic\"");
        attributes += QStringLiteral(" fill=\"%1\"").arg(Colour(colour));
        attributes += Opacity(QStringLiteral("fill-opacity"), colour.alphaF());
        const qreal end = transform_.map(at + QPointF(QFontMetricsF(font).horizontalAdvance(item.text()), 0)).x();
        // Qt hands a line of several scripts over in pieces, and a picture
        // draws a line in runs (a name, its subscript, a number), one after
        // the other: they are written as one text, so a search finds the
        // whole label, each piece a <tspan> at its own place (a subscript
        // smaller and lower), which a reader lays out by itself.
        if (text_ && std::abs(text_->end - p.x()) < 0.6 && std::abs(text_->y - p.y()) < text_->size * 0.6) {
            text_->pieces.push_back({p.x(), p.y(), attributes, item.text()});
            text_->end = end;
            return;
        }
        FlushText();
        text_ = PendingText{p.y(), end, size, {{p.x(), p.y(), attributes, item.text()}}};
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags /*flags*/) override
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.copy(source.toAlignedRect()).save(&buffer, "PNG")) return;
        const QRectF r = transform_.mapRect(target);
        Write(QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none\" "
                             "xlink:href=\"data:image/png;base64,%5\"/>\n")
                  .arg(Number(r.x()), Number(r.y()), Number(r.width()), Number(r.height()),
                       QString::fromLatin1(png.toBase64())));
    }

private:
    // A text whose next piece may follow it: its first piece's baseline
    // and size, where its last piece ends, and the pieces.
    struct Piece {
        qreal x, y;
        QString attributes, text;
    };
    struct PendingText {
        qreal y, end, size;
        std::vector<Piece> pieces;
    };

    void FlushText()
    {
        if (!text_) return;
        const Piece& first = text_->pieces.front();
        QString xml = QStringLiteral("<text x=\"%1\" y=\"%2\" xml:space=\"preserve\"%3>").arg(Number(first.x), Number(first.y), first.attributes);
        if (text_->pieces.size() == 1) {
            xml += Escaped(Closed(first.text));
        } else {
            // Each piece isolated, so that nothing in one (a name's
            // direction characters, say) reorders the next.
            for (const Piece& piece : text_->pieces)
                xml += QStringLiteral("<tspan x=\"%1\" y=\"%2\"%3 style=\"unicode-bidi:isolate\">%4</tspan>")
                           .arg(Number(piece.x), Number(piece.y), piece.attributes == first.attributes ? QString() : piece.attributes,
                                Escaped(Closed(piece.text)));
        }
        body += (xml + QStringLiteral("</text>\n")).toUtf8();
        text_.reset();
    }

    // A piece's text with every direction embedding, override and isolate
    // it opens closed at its end, so none reaches past it in a reader that
    // lays the whole text out at once.
    static QString Closed(const QString& text)
    {
        QString closers;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == 0x202A || u == 0x202B || u == 0x202D || u == 0x202E) closers.prepend(QChar(0x202C));
            else if (u >= 0x2066 && u <= 0x2068) closers.prepend(QChar(0x2069));
            else if (u == 0x202C && closers.startsWith(QChar(0x202C))) closers.remove(0, 1);
            else if (u == 0x2069 && closers.startsWith(QChar(0x2069))) closers.remove(0, 1);
        }
        return text + closers;
    }

    void Write(const QString& text)
    {
        FlushText();
        body += text.toUtf8();
    }

    static QString Opacity(const QString& name, qreal alpha)
    {
        return alpha < 1 ? QStringLiteral(" %1=\"%2\"").arg(name, Number(alpha)) : QString();
    }

    // The painter's own opacity applies to the whole shape.
    QString Fill(const QString& rule) const
    {
        const QBrush& brush = state->brush();
        QString fill;
        if (brush.style() == Qt::NoBrush) {
            fill = QStringLiteral(" fill=\"none\"");
        } else {
            fill = QStringLiteral(" fill=\"%1\"").arg(Colour(brush.color()));
            fill += Opacity(QStringLiteral("fill-opacity"), brush.color().alphaF());
            if (rule != QLatin1String("nonzero")) fill += QStringLiteral(" fill-rule=\"%1\"").arg(rule);
        }
        return fill + Opacity(QStringLiteral("opacity"), state->opacity());
    }

    QString Stroke() const
    {
        const QPen& pen = state->pen();
        if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush) return QStringLiteral(" stroke=\"none\"");
        // A cosmetic or zero-width pen is one pixel wide on the device.
        const qreal scale = pen.isCosmetic() ? 1 : std::sqrt(std::abs(transform_.determinant()));
        const qreal width = pen.widthF() > 0 ? pen.widthF() * scale : 1;
        QString stroke = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(Colour(pen.color()), Number(width));
        stroke += Opacity(QStringLiteral("stroke-opacity"), pen.color().alphaF());
        switch (pen.capStyle()) {
        case Qt::FlatCap: stroke += QStringLiteral(" stroke-linecap=\"butt\""); break;
        case Qt::RoundCap: stroke += QStringLiteral(" stroke-linecap=\"round\""); break;
        default: stroke += QStringLiteral(" stroke-linecap=\"square\""); break;
        }
        switch (pen.joinStyle()) {
        case Qt::RoundJoin: stroke += QStringLiteral(" stroke-linejoin=\"round\""); break;
        case Qt::BevelJoin: stroke += QStringLiteral(" stroke-linejoin=\"bevel\""); break;
        default:
            stroke += QStringLiteral(" stroke-linejoin=\"miter\" stroke-miterlimit=\"%1\"").arg(Number(pen.miterLimit()));
            break;
        }
        if (pen.style() != Qt::SolidLine) {
            // Qt's dashes are in pen widths, SVG's in units.
            const qreal unit = std::max<qreal>(width, 1);
            QStringList dashes;
            for (const qreal dash : pen.dashPattern()) dashes << Number(dash * unit);
            if (!dashes.isEmpty()) {
                stroke += QStringLiteral(" stroke-dasharray=\"%1\"").arg(dashes.join(u' '));
                if (pen.dashOffset() != 0)
                    stroke += QStringLiteral(" stroke-dashoffset=\"%1\"").arg(Number(pen.dashOffset() * unit));
            }
        }
        return stroke;
    }

    // Each new clip ends the group drawn under the old one and opens a group
    // under a <clipPath> of its own.
    void UpdateClip(const QPaintEngineState& state)
    {
        QPainterPath clip;
        bool enabled = state.isClipEnabled() && state.clipOperation() != Qt::NoClip;
        if (enabled) {
            QPainterPath asked;
            if (state.state() & DirtyClipRegion) asked.addRegion(state.clipRegion());
            else asked = state.clipPath();
            asked = transform_.map(asked);
            clip = state.clipOperation() == Qt::IntersectClip && clipped_ ? clip_.intersected(asked) : asked;
        }
        CloseClip();
        if (!enabled || !Finite(clip)) return;
        clip_ = clip;
        clipped_ = true;
        ++clips_;
        Write(QStringLiteral("<defs><clipPath id=\"clip%1\"><path d=\"%2\"/></clipPath></defs>\n<g clip-path=\"url(#clip%1)\">\n")
                  .arg(clips_)
                  .arg(PathData(clip)));
    }

    void CloseClip()
    {
        if (!clipped_) return;
        Write(QStringLiteral("</g>\n"));
        clipped_ = false;
    }

    std::optional<PendingText> text_;
    QTransform transform_;
    QPainterPath clip_;
    bool clipped_ = false;
    int clips_ = 0;
};

TSvgPicture::TSvgPicture(QSize size) : size_(size), engine_(std::make_unique<TSvgPaintEngine>()) {}

TSvgPicture::~TSvgPicture() = default;

QPaintEngine* TSvgPicture::paintEngine() const
{
    return engine_.get();
}

int TSvgPicture::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return int(std::lround(size_.width() * 25.4 / kDotsPerInch));
    case PdmHeightMM: return int(std::lround(size_.height() * 25.4 / kDotsPerInch));
    case PdmNumColors: return int(0x7fffffff);
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDotsPerInch;
    case PdmDevicePixelRatio: return 1;
    default: return QPaintDevice::metric(metric);
    }
}

QByteArray TSvgPicture::Document() const
{
    const QString w = QString::number(size_.width()), h = QString::number(size_.height());
    QByteArray document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
                                         "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
                                         "<title>%3</title>\n<desc>%4</desc>\n")
                              .arg(w, h, Escaped(Title), Escaped(Description))
                              .toUtf8();
    document += engine_->body;
    document += "</svg>\n";
    return document;
}

SaveOutcome TSvgPicture::Save(const QString& path) const
{
    return WriteBytes(path, Document());
}

}  // namespace phasorix
