// The diagram window, "Векторная диаграмма": the three panels' numbers as
// arrows in the complex plane, redrawn as the user types and acts. The
// application makes it the first time it is asked for (F2, --diagram, the
// guide's links), so the program starts as fast without it; it never changes
// a field.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "Diagram.h"
#include "DiagramPicture.h"

class QCheckBox;
class QPainter;

namespace phasorix {

// A picture that is not the window's is drawn for a page's text width: an
// A4 page's, 16 cm.
inline constexpr qreal kReportWidthMm = 160;
// The resolution a report's picture is made for.
inline constexpr int kReportDotsPerInch = 200;

// Where the diagram is painted in the window.
class TDiagramCanvas : public QWidget {
    Q_OBJECT

public:
    TDiagramCanvas(QWidget* parent, class TDiagramWindow& window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TDiagramWindow& window_;
};

class TDiagramWindow : public QWidget {
    Q_OBJECT

public:
    // Draws the panels `log` watches, from whatever it has seen of them.
    explicit TDiagramWindow(TWorkLog& log);

    QCheckBox* chOwnLengths;  // "Каждая стрелка своей длины": directions only, for diagrams that mix units
    TDiagramCanvas* Canvas;

    // The scene as the panels stand now (worked out again after any change).
    const DiagramScene& Scene();

    // How the diagram is painted at `pixelsPerMillimetre`, with the window's choices.
    DiagramLook Look(qreal pixelsPerMillimetre) const;

    // The picture at `size` pixels, drawn for paper of `pixelsPerMillimetre`
    // (0: `size` across a page's text width), which its file says.
    QImage Picture(QSize size, qreal pixelsPerMillimetre = 0);
    // Writes the picture to `path`: SVG when it ends in ".svg", PDF in
    // ".pdf", PNG otherwise, `size` pixels across a page's text width.
    // False when it could not be written.
    bool SaveDiagram(const QString& path, QSize size);
    // The size Ctrl+S saves at: a report's page width, the window's shape.
    QSize ReportSize() const;

    void CopyPicture();  // Ctrl+C
    void SaveAs();       // Ctrl+S: asks where, then saves
    void PrintDiagram(); // Ctrl+P: the system's print dialog, then the printer

private:
    void Changed();
    static qreal PaperOf(QSize size);
    void PaintOn(QPainter& painter, QSizeF size, qreal pixelsPerMillimetre);
    bool SavePdf(const QString& path, QSize size);
    void Rebuild();

    TWorkLog& log_;
    DiagramScene scene_;
    bool stale_ = true;
    bool rebuildPosted_ = false;
};

}  // namespace phasorix
