#include "DiagramWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "Application.h"
#include "SvgPicture.h"

namespace phasorix {

TDiagramCanvas::TDiagramCanvas(QWidget* parent, TDiagramWindow& window) : QWidget(parent), window_(window)
{
    setMinimumSize(360, 300);
}

void TDiagramCanvas::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintDiagram(painter, rect(), window_.Scene(), window_.Look(logicalDpiX() / 25.4));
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

DiagramLook TDiagramWindow::Look(qreal pixelsPerMillimetre) const
{
    DiagramLook look;
    look.pixelsPerMillimetre = pixelsPerMillimetre;
    look.directionsOnly = chOwnLengths->isChecked();
    return look;
}

const DiagramScene& TDiagramWindow::Scene()
{
    if (stale_) Rebuild();
    return scene_;
}

void TDiagramWindow::Rebuild()
{
    stale_ = false;
    DiagramState state;
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        state.lastWritten[i] = log_.LastWritten(i);
        state.names[i] = log_.ArrowName(i);
    }
    state.operation = log_.LastOperation();
    scene_ = BuildDiagram(log_.Panels(), state, log_.Format());
    const QString description = scene_.Description();
    setAccessibleDescription(description);
    Canvas->setAccessibleDescription(description);
}

QImage TDiagramWindow::Picture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), Scene(), Look(size.width() / kReportWidthMm));
    return image;
}

bool TDiagramWindow::SaveDiagram(const QString& path, QSize size)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        TSvgPicture svg(size);
        svg.Title = windowTitle();
        svg.Description = Scene().Description();
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        PaintDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), Scene(), Look(size.width() / kReportWidthMm));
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
