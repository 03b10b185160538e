// The diagram window, "Векторная диаграмма": the three panels' numbers as
// arrows in the complex plane, redrawn as the user types and acts. It is made
// the first time it is asked for (F2, --diagram, the guide's links), so the
// program starts as fast without it, and it never changes a field.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "Diagram.h"

class QCheckBox;
class QPainter;

namespace phasorix {

// Paints `scene` into `area`: white paper, the grid, the axes, the arrows and
// their labels, the construction and a legend. Each arrow has its own colour
// and its own line style, so a black-and-white print tells them apart.
// `ownLengths` draws every arrow to one length, true in direction only.
void PaintDiagram(QPainter& painter, const QRectF& area, const DiagramScene& scene, bool ownLengths);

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

// What the diagram remembers of the panels: the form written last in each
// and the last action. Watched from the program's start (it is a handful of
// connections, nothing drawn), so a diagram first opened after the user has
// typed and acted still knows what was written last.
class TPanelWatch : public QObject {
    Q_OBJECT

public:
    explicit TPanelWatch(class TForm1& form);

    const DiagramState& State() const { return state_; }

signals:
    // A text, a Format setting, the separators or an action: what the panels
    // show may read differently now.
    void Changed();

private:
    void Written(int panel, PanelForm form);
    void Acted(Construction construction);

    DiagramState state_;
};

class TDiagramWindow : public QWidget {
    Q_OBJECT

public:
    TDiagramWindow();

    QCheckBox* chOwnLengths;  // "Каждая стрелка своей длины": directions only, for diagrams that mix units
    TDiagramCanvas* Canvas;

    // The scene as the panels stand now (worked out again after any change).
    const DiagramScene& Scene();

    // The picture at `size` pixels, as Ctrl+C copies it.
    QImage Picture(QSize size);
    // Writes the picture to `path`: SVG when it ends in ".svg", PNG
    // otherwise, `size` pixels. False when it could not be written.
    bool SaveDiagram(const QString& path, QSize size);
    // The size Ctrl+S saves at: a report's page width, the window's shape.
    QSize ReportSize() const;

    void CopyPicture();  // Ctrl+C
    void SaveAs();       // Ctrl+S: asks where, then saves

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Changed();
    void Rebuild();

    DiagramScene scene_;
    bool stale_ = true;
    bool rebuildPosted_ = false;
    bool placed_ = false;
};

// The diagram window, made on first use.
extern TDiagramWindow* DiagramWindow;

// Shows the diagram window (making it on the first call), raised and active;
// a second call brings it back to the front.
void ShowDiagramWindow();

// Makes F2 open the diagram window from every control of the program, and
// starts watching the panels for it.
void WatchDiagramKey(class TForm1* form);

}  // namespace phasorix
