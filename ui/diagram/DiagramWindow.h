// The diagram window, "Векторная диаграмма": the three panels' numbers as
// arrows in the complex plane, redrawn as the user types and acts. The
// application makes it the first time it is asked for (F2, --diagram, the
// guide's links), so the program starts as fast without it; it never changes
// a field.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <array>
#include <vector>

#include <QHash>

#include "Diagram.h"
#include "DiagramPicture.h"
#include "Quantities.h"
#include "SaveFile.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QPushButton;
class QTableWidget;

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

    // The list of arrows: the three panels, then the pins, each with its
    // name, its quantity, whether it is in the chain and whether its angle
    // is marked. Columns:
    enum Column { colArrow, colName, colQuantity, colChain, colAngle };
    QTableWidget* tbArrows;
    QPushButton* btPin;        // "Закрепить": the selected arrow (the answer where none is) stays as it is
    QPushButton* btUnpin;      // "Открепить": the selected pin
    QPushButton* btClearPins;  // "Открепить все"
    QCheckBox* chHeadToTail;   // "Сумма и разность стрелками одна за другой"
    // "Только закреплённые стрелки": a handout, without the panels' arrows
    // and the last operation's construction, in the window and the export.
    QCheckBox* chHandout;
    // The learner's own scale of each quantity, "1 деление = ..."; empty: chosen automatically.
    std::array<QLineEdit*, kQuantityCount> edScale{};
    TDiagramCanvas* Canvas;

    // The quantity of the arrow in row `row` of the list.
    QComboBox* QuantityBox(int row) const;
    // Pins the arrow of row `row`; false where it does not read. With the
    // learner's quantities, a pinned arrow is a quantity drawn: pinning
    // makes one (under the arrow's name, or U, I, Z, Y by its quantity,
    // the next free one where that is taken), unpinning stops drawing it,
    // and every quantity drawn is a pin of the list.
    bool Pin(int row);
    void SetQuantities(TQuantities* quantities);
    const std::vector<DiagramPin>& Pins() const { return pins_; }

    // The scene as the panels stand now (worked out again after any change).
    const DiagramScene& Scene();

    // How the diagram is painted at `pixelsPerMillimetre`, with the window's choices.
    DiagramLook Look(qreal pixelsPerMillimetre) const;

    // The picture at `size` pixels, drawn for paper of `pixelsPerMillimetre`
    // (0: `size` across a page's text width), which its file says: clean,
    // for a report (names, scales, the construction; not the window's
    // notes), as Ctrl+C, Ctrl+S and Ctrl+P make it.
    QImage Picture(QSize size, qreal pixelsPerMillimetre = 0);
    // Writes the picture to `path`: SVG when it ends in ".svg", PDF in
    // ".pdf", PNG otherwise, `size` pixels across a page's text width;
    // whole or not at all, the outcome saying why not.
    SaveOutcome SaveDiagram(const QString& path, QSize size);
    // The size Ctrl+S saves at: a report's page width, the window's shape.
    QSize ReportSize() const;

    void CopyPicture();  // Ctrl+C
    void SaveAs();       // Ctrl+S: asks where, then saves
    void PrintDiagram(); // Ctrl+P: the system's print dialog, then the printer

private:
    void Changed();
    void MakeControls();
    void FillList();
    void ListEdited(int row, int column);
    DiagramState State() const;
    static qreal PaperOf(QSize size);
    void PaintOn(QPainter& painter, QSizeF size, qreal pixelsPerMillimetre);
    SaveOutcome SavePdf(const QString& path, QSize size);
    void Rebuild();

    void QuantitiesChanged();
    void ShowPanelNames();
    PlanePin PinOf(const NamedQuantity& quantity) const;
    void Unpin(std::size_t pin);

    TWorkLog& log_;
    TQuantities* quantities_ = nullptr;
    // A pin made here keeps the reading the panel had, by its quantity's
    // name, while the quantity holds the same number.
    QHash<QString, std::pair<QuantityNumber, PlanePin>> pinned_;
    std::vector<DiagramPin> pins_;
    bool filling_ = false;
    bool chaining_ = false;  // a pin's chain mark being given to its quantity
    DiagramScene scene_;
    bool stale_ = true;
    bool rebuildPosted_ = false;
};

}  // namespace phasorix
