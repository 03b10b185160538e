#include "DiagramWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "Application.h"
#include "FloatState.h"
#include "SvgPicture.h"

namespace phasorix {

namespace {

// The diagram works in double, where a point of 1e4000 is infinite and drawn
// at the edge: the flags such steps raise are the drawing's own business, and
// none of them may stand when the next action computes. SSE's are put back as
// they were; the x87's, which MinGW's mathematical functions raise too, are
// lowered where none of its faults stood before (raising one again by
// hand would leave a fault pending).
class KeepFloatFlags {
public:
#if PHASORIX_LONG_DOUBLE_IS_EXTENDED
    KeepFloatFlags() : mxcsr_(float_state::Mxcsr()), x87Clear_(float_state::PendingX87Faults() == 0) {}
    ~KeepFloatFlags()
    {
        float_state::LoadMxcsr(mxcsr_);
        if (x87Clear_) float_state::ClearX87Flags();
    }

private:
    std::uint32_t mxcsr_;
    bool x87Clear_;
#endif
public:
    KeepFloatFlags(const KeepFloatFlags&) = delete;
    KeepFloatFlags& operator=(const KeepFloatFlags&) = delete;
};

// Each arrow's look: colours told apart by colour-blind readers (Okabe and
// Ito's palette) and a line style of its own for black-and-white print.
struct ArrowLook {
    QColor colour;
    Qt::PenStyle style;
    qreal width;  // in font heights
};
const std::array<ArrowLook, 3> kLooks{{
    {QColor(0x00, 0x72, 0xB2), Qt::SolidLine, 0.16},   // Число 1: blue, solid
    {QColor(0xD5, 0x5E, 0x00), Qt::DashLine, 0.16},    // Число 2: vermilion, dashed
    {QColor(0x00, 0x00, 0x00), Qt::DashDotLine, 0.24}, // Ответ: black, dash-dot, heavier
}};
const QColor kGrid(0xDD, 0xDD, 0xDD);
const QColor kAxis(0x55, 0x55, 0x55);
const QColor kConstruction(0x66, 0x66, 0x66);

// A grid step of 1, 2 or 5 times a power of ten, in plane units.
struct GridStep {
    int mantissa = 1;
    int power = 0;
    double scaled = 1;  // the step in the scene's scaled units
};

GridStep RoundStep(double scaledSpan, int shift)
{
    // Found in logarithms: the span itself may lie beyond double's range.
    const double log10Step = std::log10(scaledSpan / 8) + shift * std::numbers::ln2 / std::numbers::ln10;
    GridStep step;
    step.power = int(std::floor(log10Step));
    const double leading = std::pow(10.0, log10Step - step.power);
    step.mantissa = leading < 1.5 ? 1 : leading < 3.5 ? 2 : leading < 7.5 ? 5 : 10;
    if (step.mantissa == 10) {
        step.mantissa = 1;
        ++step.power;
    }
    step.scaled = step.mantissa * std::exp(step.power * std::numbers::ln10 - shift * std::numbers::ln2);
    return step;
}

// A grid value, n steps from the origin, in the program's number text with
// the user's separators: fixed where that reads, with a power of ten where
// the fixed form would be all zeros or too long.
QString GridText(long long multiple, int power)
{
    return QString::fromStdString(GridValueText(multiple, power, Application()->LocaleSeparators()));
}

QPen ArrowPen(std::size_t index, qreal font, qreal alpha = 1.0)
{
    QColor colour = kLooks[index].colour;
    colour.setAlphaF(float(alpha));
    QPen pen(colour, std::max(1.5, kLooks[index].width * font), kLooks[index].style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void DrawArrowHead(QPainter& painter, QPointF from, QPointF to, qreal size, const QColor& colour)
{
    const QLineF line(to, from);
    if (line.length() < 1e-9) return;
    const qreal angle = std::atan2(-line.dy(), line.dx());
    const QPointF left = to + QPointF(std::cos(angle + 0.4) * size, -std::sin(angle + 0.4) * size);
    const QPointF right = to + QPointF(std::cos(angle - 0.4) * size, -std::sin(angle - 0.4) * size);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{to, left, right});
    painter.restore();
}

// Places a text near `anchor`, away from the origin along `direction`, where
// it overlaps no text placed before and stays inside `bounds`.
QRectF PlaceText(const QFontMetricsF& metrics, const QString& text, QPointF anchor, QPointF direction,
                 const QRectF& bounds, QList<QRectF>& placed)
{
    const QSizeF size = metrics.size(0, text);
    QPointF topLeft = anchor;
    topLeft.rx() += direction.x() >= 0 ? metrics.height() * 0.3 : -size.width() - metrics.height() * 0.3;
    topLeft.ry() += direction.y() > 0 ? -size.height() - metrics.height() * 0.1 : metrics.height() * 0.1;
    QRectF rect(topLeft, size);
    for (int attempt = 0; attempt < 8; ++attempt) {
        rect.moveLeft(std::clamp(rect.left(), bounds.left(), std::max(bounds.left(), bounds.right() - rect.width())));
        rect.moveTop(std::clamp(rect.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - rect.height())));
        const bool clear = std::none_of(placed.cbegin(), placed.cend(), [&](const QRectF& r) { return r.intersects(rect); });
        if (clear) break;
        rect.translate(0, (direction.y() > 0 ? -1 : 1) * size.height());
    }
    placed << rect;
    return rect;
}

// A label over the grid: on a pale ground of its own, so grid lines and
// values never cross its letters.
void DrawLabel(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour)
{
    painter.fillRect(rect.adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 220));
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

void PaintDiagram(QPainter& painter, const QRectF& area, const DiagramScene& scene, bool ownLengths)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    // Text grows with the picture, so a report's large copy reads as the window does.
    const qreal fontHeight = std::clamp(std::min(area.width(), area.height()) / 42.0, 10.0, 40.0);
    QFont font = QApplication::font();
    font.setPixelSize(int(std::lround(fontHeight)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal line = metrics.lineSpacing();
    const qreal margin = line;

    // The legend below the plane: a line sample and what each arrow is.
    QStringList legend[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const DiagramArrow& arrow = scene.arrows[i];
        // An arrow left out says why on its own line; a drawn one, its value, then its note.
        legend[i] << arrow.name + QStringLiteral(" — ") + (arrow.drawn ? arrow.value : arrow.note);
        if (arrow.drawn && !arrow.note.isEmpty()) legend[i] << arrow.note;
    }
    const int legendLines = int(legend[0].size() + legend[1].size() + legend[2].size());
    QStringList captions;
    if (ownLengths) captions << QStringLiteral("Каждая стрелка своей длины: верны только направления");
    else if (scene.operation) captions << ConstructionText(*scene.operation);
    const qreal legendHeight = legendLines * line + margin;
    const QRectF plot(area.left() + margin, area.top() + margin + captions.size() * line,
                      area.width() - 2 * margin, area.height() - 2 * margin - legendHeight - captions.size() * line);

    // The plane's part in sight: every arrow and the origin, with room
    // around them; one scale on both axes, so angles are true.
    double low[2] = {0, 0}, high[2] = {0, 0};  // x and y, the origin included
    const auto include = [&](QPointF p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
        low[0] = std::min(low[0], p.x());
        high[0] = std::max(high[0], p.x());
        low[1] = std::min(low[1], p.y());
        high[1] = std::max(high[1], p.y());
    };
    if (ownLengths) {
        include({-1, -1});
        include({1, 1});
    } else {
        // The other forms' faint points do not set the scale: a stale form
        // far away would shrink the arrows the panel means; it is cut at the
        // edge, its direction still in sight.
        for (const DiagramArrow& arrow : scene.arrows)
            if (arrow.drawn) include(arrow.end);
        if (scene.Drawn() == Construction::Parallelogram || scene.Drawn() == Construction::Branches) {
            include(scene.first);
            include(scene.second);
            include(scene.tip);
        }
    }
    QRectF box(QPointF(low[0], low[1]), QPointF(high[0], high[1]));
    if (box.width() == 0 && box.height() == 0) box = QRectF(-1, -1, 2, 2);
    const double span = std::max(box.width(), box.height());
    box.adjust(-0.15 * span, -0.15 * span, 0.15 * span, 0.15 * span);
    const double scale = std::min(plot.width() / box.width(), plot.height() / box.height());
    const QPointF centre = box.center();
    const auto toScreen = [&](QPointF p) {
        return QPointF(plot.center().x() + (p.x() - centre.x()) * scale, plot.center().y() - (p.y() - centre.y()) * scale);
    };
    const QPointF origin = toScreen({0, 0});
    const double left = centre.x() - plot.width() / 2 / scale, right = centre.x() + plot.width() / 2 / scale;
    const double bottom = centre.y() - plot.height() / 2 / scale, top = centre.y() + plot.height() / 2 / scale;

    QList<QRectF> placed;
    painter.setClipRect(plot.adjusted(-margin, -margin, margin, margin));

    // The grid at round steps, its values along the axes.
    if (!ownLengths) {
        const GridStep step = RoundStep(std::max(right - left, top - bottom), scene.shift);
        // About ten lines each way; a step that came out as nothing draws none.
        const bool drawable = std::isfinite(step.scaled) && step.scaled * 100 > std::max(right - left, top - bottom);
        painter.setPen(QPen(kGrid, 1));
        QFont small = font;
        small.setPixelSize(int(std::lround(fontHeight * 0.85)));
        const QFontMetricsF smallMetrics(small);
        painter.setFont(small);
        const auto drawLines = [&](double low, double high, bool vertical) {
            if (!drawable) return;
            for (long long n = (long long)std::ceil(low / step.scaled); n * step.scaled <= high; ++n) {
                const double at = n * step.scaled;
                const QPointF a = toScreen(vertical ? QPointF(at, bottom) : QPointF(left, at));
                const QPointF b = toScreen(vertical ? QPointF(at, top) : QPointF(right, at));
                painter.setPen(QPen(kGrid, 1));
                painter.drawLine(a, b);
                if (n == 0) continue;
                const QString text = GridText(n * step.mantissa, step.power);
                const QSizeF size = smallMetrics.size(0, text);
                const QPointF on = vertical ? QPointF(toScreen({at, 0}).x() - size.width() / 2,
                                                      std::clamp(origin.y() + 2, plot.top(), plot.bottom() - size.height()))
                                            : QPointF(std::clamp(origin.x() + 3, plot.left(), plot.right() - size.width()),
                                                      toScreen({0, at}).y() - size.height() / 2);
                painter.setPen(kAxis);
                painter.drawText(QRectF(on, size), Qt::AlignCenter, text);
            }
        };
        drawLines(left, right, true);
        drawLines(bottom, top, false);
        painter.setFont(font);
    } else {
        painter.setPen(QPen(kGrid, 1, Qt::DotLine));
        const qreal r = scale;
        painter.drawEllipse(origin, r, r);
    }

    // The axes, +1 to the right and +j upwards.
    painter.setPen(QPen(kAxis, std::max(1.0, fontHeight / 10)));
    painter.drawLine(QPointF(plot.left(), origin.y()), QPointF(plot.right(), origin.y()));
    painter.drawLine(QPointF(origin.x(), plot.top()), QPointF(origin.x(), plot.bottom()));
    DrawArrowHead(painter, QPointF(plot.left(), origin.y()), QPointF(plot.right(), origin.y()), fontHeight * 0.6, kAxis);
    DrawArrowHead(painter, QPointF(origin.x(), plot.bottom()), QPointF(origin.x(), plot.top()), fontHeight * 0.6, kAxis);
    painter.setPen(kAxis);
    placed << QRectF(plot.right() - metrics.horizontalAdvance(QStringLiteral("+1")), origin.y() - line * 1.1,
                     metrics.horizontalAdvance(QStringLiteral("+1")), line);
    painter.drawText(placed.last(), QStringLiteral("+1"));
    // Left of the imaginary axis: the grid's values stand on its right.
    placed << QRectF(origin.x() - fontHeight * 0.6 - metrics.horizontalAdvance(QStringLiteral("+j")), plot.top(),
                     metrics.horizontalAdvance(QStringLiteral("+j")), line);
    painter.drawText(placed.last(), QStringLiteral("+j"));

    // An arrow shorter than this still shows which way it points.
    const qreal shortest = fontHeight * 3;
    const qreal ownLength = scale * 0.85;

    // The construction, thin and dashed, under the arrows.
    if (!ownLengths) {
        painter.setPen(QPen(kConstruction, 1, Qt::DashLine));
        switch (scene.Drawn()) {
        case Construction::Parallelogram:
            painter.drawLine(toScreen(scene.first), toScreen(scene.tip));
            painter.drawLine(toScreen(scene.second), toScreen(scene.tip));
            if (scene.operation->sign < 0) {
                painter.drawLine(origin, toScreen(scene.second));
                DrawLabel(painter,
                          PlaceText(metrics, QStringLiteral("−Число 2"), toScreen(scene.second), scene.second, plot, placed),
                          QStringLiteral("−Число 2"), kConstruction);
            }
            break;
        default: break;
        }
    }
    if (scene.Drawn() == Construction::Arguments) {
        const qreal unit = std::min(plot.width(), plot.height());
        const std::array<std::pair<double, qreal>, 3> arcs{{{scene.firstAngle, unit * 0.12},
                                                             {scene.secondAngle, unit * 0.17},
                                                             {scene.answerAngle, unit * 0.22}}};
        const std::array<QString, 3> names{QStringLiteral("φ1"), QStringLiteral("φ2"),
                                           scene.operation->sign > 0 ? QStringLiteral("φ1+φ2")
                                                                                       : QStringLiteral("φ1−φ2")};
        for (std::size_t i = 0; i < 3; ++i) {
            const double angle = std::clamp(arcs[i].first, -2 * std::numbers::pi, 2 * std::numbers::pi);
            const qreal r = arcs[i].second;
            QPen pen = ArrowPen(i, fontHeight);
            pen.setWidthF(std::max(1.0, fontHeight / 10));
            painter.setPen(pen);
            // Qt's arcs go in sixteenths of a degree.
            painter.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), 0,
                            int(std::lround(angle * 180 / std::numbers::pi * 16)));
            const QPointF mid = origin + QPointF(std::cos(angle / 2), -std::sin(angle / 2)) * r;
            DrawLabel(painter, PlaceText(metrics, names[i], mid, {std::cos(angle / 2), std::sin(angle / 2)}, plot, placed),
                      names[i], kLooks[i].colour);
        }
    }

    // The arrows: the other form's point faintly first, then the arrow.
    for (std::size_t i = 0; i < 3; ++i) {
        const DiagramArrow& arrow = scene.arrows[i];
        if (!arrow.drawn) continue;
        if (arrow.otherDrawn && arrow.disagrees && !ownLengths) {
            const QPointF other = toScreen(arrow.other);
            painter.setPen(ArrowPen(i, fontHeight * 0.5, 0.35));
            painter.drawLine(origin, other);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(other, fontHeight * 0.3, fontHeight * 0.3);
        }
    }
    // In the panels' order, so the answer lies on top.
    for (std::size_t i = 0; i < 3; ++i) {
        const DiagramArrow& arrow = scene.arrows[i];
        if (!arrow.drawn) continue;
        const double length = std::hypot(arrow.end.x(), arrow.end.y());
        QString label = arrow.name + QStringLiteral(": ") + arrow.value;
        if (arrow.direction.isNull()) {
            // No direction to show: a ring at the origin.
            painter.setPen(ArrowPen(i, fontHeight));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(origin, fontHeight * (0.4 + 0.25 * qreal(i)), fontHeight * (0.4 + 0.25 * qreal(i)));
            DrawLabel(painter, PlaceText(metrics, label, origin, {1, -1}, plot, placed), label, kLooks[i].colour);
            continue;
        }
        const QPointF direction = arrow.direction;
        qreal screenLength = ownLengths ? ownLength : length * scale;
        if (!ownLengths && screenLength < shortest) {
            screenLength = shortest;
            label += QStringLiteral(" (не в масштабе)");
        }
        const QPointF tip = origin + QPointF(direction.x(), -direction.y()) * screenLength;
        const qreal head = std::min(fontHeight * 0.9, screenLength * 0.4);
        painter.setPen(ArrowPen(i, fontHeight));
        painter.drawLine(origin, tip - QPointF(direction.x(), -direction.y()) * head * 0.8);
        DrawArrowHead(painter, origin, tip, head, kLooks[i].colour);
        DrawLabel(painter, PlaceText(metrics, label, tip, direction, plot, placed), label, kLooks[i].colour.darker(110));
    }

    // The captions above the plane and the legend below it.
    painter.setClipping(false);
    painter.setPen(Qt::black);
    qreal y = area.top() + margin * 0.5;
    for (const QString& caption : captions) {
        painter.drawText(QRectF(area.left() + margin, y, area.width() - 2 * margin, line), Qt::AlignLeft, caption);
        y += line;
    }
    y = area.bottom() - legendHeight;
    for (std::size_t i = 0; i < 3; ++i) {
        const qreal sample = fontHeight * 3;
        painter.setPen(ArrowPen(i, fontHeight));
        painter.drawLine(QPointF(area.left() + margin, y + line / 2), QPointF(area.left() + margin + sample, y + line / 2));
        painter.setPen(Qt::black);
        for (const QString& text : legend[i]) {
            painter.drawText(QRectF(area.left() + margin * 1.5 + sample, y, area.width() - 2.5 * margin - sample, line),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
            y += line;
        }
    }
    painter.restore();
}

TDiagramCanvas::TDiagramCanvas(QWidget* parent, TDiagramWindow& window) : QWidget(parent), window_(window)
{
    setMinimumSize(360, 300);
}

void TDiagramCanvas::paintEvent(QPaintEvent* /*event*/)
{
    const KeepFloatFlags flags;
    QPainter painter(this);
    PaintDiagram(painter, rect(), window_.Scene(), window_.chOwnLengths->isChecked());
}

TDiagramWindow::TDiagramWindow(TWorkLog& log) : QWidget(nullptr, Qt::Window), log_(log)
{
    setObjectName(QStringLiteral("DiagramWindow"));
    setWindowTitle(QStringLiteral("Векторная диаграмма"));
    setAccessibleName(QStringLiteral("Векторная диаграмма"));
    // Closing the diagram never ends the program, and closing the main
    // window ends it even while the diagram is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    chOwnLengths = new QCheckBox(QStringLiteral("Каждая стрелка своей длины"), this);
    chOwnLengths->setObjectName(QStringLiteral("chOwnLengths"));
    chOwnLengths->setToolTip(
        QStringLiteral("Все стрелки одной длины, верны только направления: для напряжений и токов на одном рисунке"));
    Canvas = new TDiagramCanvas(this, *this);
    Canvas->setObjectName(QStringLiteral("Canvas"));
    Canvas->setAccessibleName(QStringLiteral("Векторная диаграмма"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(chOwnLengths);
    layout->addWidget(Canvas, 1);
    connect(chOwnLengths, &QCheckBox::toggled, Canvas, qOverload<>(&QWidget::update));

    const auto key = [this](QKeySequence sequence, void (TDiagramWindow::*action)()) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [this, action] { Dispatch(this, [&] { (this->*action)(); }); });
    };
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    key(QKeySequence::Copy, &TDiagramWindow::CopyPicture);
    key(QKeySequence::Save, &TDiagramWindow::SaveAs);
    resize(640, 600);
    connect(&log_, &TWorkLog::Changed, this, &TDiagramWindow::Changed);
}

void TDiagramWindow::Changed()
{
    stale_ = true;
    Canvas->update();
    // The description follows between events, once an action has written
    // all its fields, rather than at each field; a closed window works it
    // out when next asked.
    if (rebuildPosted_) return;
    rebuildPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPosted_ = false;
        if (isVisible()) Scene();
    });
}

const DiagramScene& TDiagramWindow::Scene()
{
    if (stale_) Rebuild();
    return scene_;
}

void TDiagramWindow::Rebuild()
{
    const KeepFloatFlags flags;
    stale_ = false;
    const DiagramState state{{log_.LastWritten(0), log_.LastWritten(1), log_.LastWritten(2)}, log_.LastOperation()};
    scene_ = BuildDiagram(log_.Panels(), state, log_.Format());
    const QString description = scene_.Description();
    setAccessibleDescription(description);
    Canvas->setAccessibleDescription(description);
}

QImage TDiagramWindow::Picture(QSize size)
{
    const KeepFloatFlags flags;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), Scene(), chOwnLengths->isChecked());
    return image;
}

bool TDiagramWindow::SaveDiagram(const QString& path, QSize size)
{
    const KeepFloatFlags flags;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        TSvgPicture svg(size);
        svg.Title = windowTitle();
        svg.Description = Scene().Description();
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        PaintDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), Scene(), chOwnLengths->isChecked());
        painter.end();
        return svg.Save(path);
    }
    return Picture(size).save(path, "PNG");
}

QSize TDiagramWindow::ReportSize() const
{
    // A page's width at 200 dots per inch, in the window's shape.
    constexpr int kWidth = 1600;
    const QSize shown = Canvas->size();
    return {kWidth, std::clamp(kWidth * shown.height() / std::max(1, shown.width()), kWidth / 2, kWidth * 2)};
}

void TDiagramWindow::CopyPicture()
{
    // Twice the window's pixels, so the copy stays crisp when pasted and enlarged.
    QApplication::clipboard()->setImage(Picture(Canvas->size() * 2));
}

void TDiagramWindow::SaveAs()
{
    const QString png = QStringLiteral("Рисунок PNG (*.png)");
    const QString filters = png + QStringLiteral(";;Рисунок SVG (*.svg)");
    QString chosen = png;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить диаграмму"),
                                                QStringLiteral("диаграмма.png"), filters, &chosen);
    if (path.isEmpty()) return;
    if (!path.contains(u'.')) path += chosen == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    if (!SaveDiagram(path, ReportSize()))
        Application()->ShowBox(QStringLiteral("Не удалось сохранить рисунок в %1.").arg(path), QMessageBox::Warning,
                                  this);
}

}  // namespace phasorix
