#include "DiagramWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#if __has_include(<QtPrintSupport/qtprintsupportglobal.h>)
#include <QtPrintSupport/qtprintsupportglobal.h>
#endif
#if defined(QT_FEATURE_printer) && QT_CONFIG(printer)
#include <QPrintDialog>
#include <QPrinter>
#endif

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
    key(QKeySequence::Print, &TDiagramWindow::PrintDiagram);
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

qreal TDiagramWindow::PaperOf(QSize size)
{
    return size.width() / kReportWidthMm;
}

void TDiagramWindow::PaintOn(QPainter& painter, QSizeF size, qreal pixelsPerMillimetre)
{
    PaintDiagram(painter, QRectF(QPointF(0, 0), size), Scene(), Look(pixelsPerMillimetre));
}

QImage TDiagramWindow::Picture(QSize size, qreal pixelsPerMillimetre)
{
    if (pixelsPerMillimetre <= 0) pixelsPerMillimetre = PaperOf(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The resolution it is drawn for goes into the file, so a document
    // places it at its size on paper.
    image.setDotsPerMeterX(int(std::lround(pixelsPerMillimetre * 1000)));
    image.setDotsPerMeterY(int(std::lround(pixelsPerMillimetre * 1000)));
    QPainter painter(&image);
    PaintOn(painter, QSizeF(size), pixelsPerMillimetre);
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
        PaintOn(painter, QSizeF(size), PaperOf(size));
        painter.end();
        return svg.Save(path);
    }
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return SavePdf(path, size);
    return Picture(size).save(path, "PNG");
}

bool TDiagramWindow::SavePdf(const QString& path, QSize size)
{
    // A page the picture's size on paper, the picture on it at the
    // resolution it is drawn for; the text stays text.
    const qreal perMm = PaperOf(size);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QPdfWriter pdf(&file);
    pdf.setTitle(windowTitle());
    pdf.setCreator(QStringLiteral("Phasorix"));
    pdf.setResolution(int(std::lround(perMm * 25.4)));
    pdf.setPageSize(QPageSize(QSizeF(size) / perMm, QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    PaintOn(painter, QSizeF(pdf.width(), pdf.height()), pdf.width() / (size.width() / perMm));
    painter.end();
    file.close();
    return file.error() == QFileDevice::NoError;
}

QSize TDiagramWindow::ReportSize() const
{
    // A page's text width at 200 dots per inch, in the window's shape.
    const int width = int(std::lround(kReportWidthMm / 25.4 * kReportDotsPerInch));
    const QSize shown = Canvas->size();
    return {width, std::clamp(width * shown.height() / std::max(1, shown.width()), width / 2, width * 2)};
}

void TDiagramWindow::CopyPicture()
{
    // Twice the window's pixels, so the copy stays crisp when pasted and
    // enlarged, drawn as the window draws it.
    QApplication::clipboard()->setImage(Picture(Canvas->size() * 2, 2 * Canvas->logicalDpiX() / 25.4));
}

void TDiagramWindow::SaveAs()
{
    const QString png = QStringLiteral("Рисунок PNG (*.png)"), svg = QStringLiteral("Рисунок SVG (*.svg)"),
                  pdf = QStringLiteral("Документ PDF (*.pdf)");
    QString chosen = png;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить диаграмму"),
                                                QStringLiteral("диаграмма.png"), QStringList{png, svg, pdf}.join(QStringLiteral(";;")),
                                                &chosen);
    if (path.isEmpty()) return;
    if (!path.contains(u'.'))
        path += chosen == svg ? QStringLiteral(".svg") : chosen == pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    if (!SaveDiagram(path, ReportSize()))
        Application()->ShowBox(QStringLiteral("Не удалось сохранить рисунок в %1.").arg(path), QMessageBox::Warning,
                                  this);
}

void TDiagramWindow::PrintDiagram()
{
#if defined(QT_FEATURE_printer) && QT_CONFIG(printer)
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Application()->ShowBox(QStringLiteral("Не удалось напечатать диаграмму."), QMessageBox::Warning, this);
        return;
    }
    // The page's width, up to a text width of 16 cm, in the report's shape.
    const qreal perMm = printer.resolution() / 25.4;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize report = ReportSize();
    const qreal width = std::min(page.width(), kReportWidthMm * perMm);
    PaintOn(painter, QSizeF(width, width * report.height() / report.width()), perMm);
    painter.end();
#endif
}

}  // namespace phasorix
