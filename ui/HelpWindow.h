// The help window: the guide for learners, compiled into the program, shown
// beside the main window with its headings, tables and pictures. It is made
// the first time it is asked for, so the program starts as fast without it.
#pragma once

#include <QRect>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace phasorix {

// The guide's text, with the document's own paths ("guide.en.md") resolved
// against the guide shown; it navigates by itself within the guide and hands
// everything else to its window.
class TGuideBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit TGuideBrowser(QWidget* parent);

signals:
    // A page of the guide is shown, after a link, Back or Forward too.
    void PageShown();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Pictures wider than the page are shown narrower, whole, rather than
    // cut at the window's edge; the others at their own size.
    void FitPictures();
};

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    THelpWindow();

    TGuideBrowser* Browser;

    // Shows the guide in `language` ("ru" or "en") from its start.
    void ShowGuide(const QString& language);

    // Where the window goes when it is first shown: beside the main window
    // (`main`, its frame), on the side of the screen's free area `room` with
    // more space, narrowed to that space down to kNarrowest; over the main
    // window at the right edge of `room` where neither side has that much.
    static QRect PlaceBeside(const QRect& main, const QRect& room, QSize size);
    static constexpr int kNarrowest = 440;

    // What a click on a link does: a link to another part of the guide or to
    // the other language shows it; "#setup-NAME" puts the main window into
    // the worked example NAME's starting state, and "#diagram-NAME" does the
    // same and opens the phasor diagram; a web address goes to the user's
    // browser.
    void FollowLink(const QUrl& link);

    // The guide's language shown, "ru" or "en".
    QString Language() const { return language_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Loaded();

    QString language_;
    bool placed_ = false;
};

// The help window, made on first use.
extern THelpWindow* HelpWindow;

// Places a companion window (the guide, the diagram) the first time it is
// shown: by THelpWindow::PlaceBeside, beside the main window and whichever
// other companion window is open.
void PlaceBesideMainWindow(QWidget& window);

// Shows the help window in the user's language (making it on the first call),
// raised and active; a second call brings the open window back to the front.
void ShowHelpWindow();

}  // namespace phasorix
