// The guide's browser: the guide's pages shown, its links followed within
// the guide, its pictures fitted to the width.
#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace phasorix {

// The guide's text, with the document's own paths ("guide.en.md") resolved
// against the guide shown; it navigates by itself within the guide and hands
// everything else to its window. Every page is finished as it is shown
// (FinishGuideDocument), so a page comes back the same by whatever way.
class TGuideBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit TGuideBrowser(QWidget* parent);

    // Where in the page its text at the top of the view is, and the view
    // scrolled so that the line holding `position` is at the top: a change
    // that reflows the page (the text's size, the page's width) keeps the
    // reader's place between the two.
    int TopPosition() const;
    void ShowAtTop(int position);

signals:
    // A page of the guide is shown, or a place in it.
    void PageShown();
    // Ctrl with the mouse wheel: `steps` larger (negative: smaller).
    void ZoomAsked(int steps);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Pictures wider than the page are shown narrower, whole, rather than
    // cut at the window's edge; the others at their own size.
    void FitPictures();

    int wheelTurned_ = 0;  // eighths of a degree, towards the next step
};

}  // namespace phasorix
