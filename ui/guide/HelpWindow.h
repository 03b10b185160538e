// The help window: the guide for learners, compiled into the program, shown
// beside the main window with its headings, tables and pictures. The
// application makes it the first time it is asked for, so the program starts
// as fast without it.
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

class TWorkLog;

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    // The examples' set-up links write the panels and Format settings `log`
    // hands out.
    explicit THelpWindow(TWorkLog& log);

    TGuideBrowser* Browser;

    // Shows the guide in `language` ("ru" or "en") from its start.
    void ShowGuide(const QString& language);

    // What a click on a link does: a link to another part of the guide or to
    // the other language shows it; "#setup-NAME" puts the main window into
    // the worked example NAME's starting state (then ExampleSetUp), and
    // "#diagram-NAME" does the same and asks for the phasor diagram; a web
    // address goes to the user's browser.
    void FollowLink(const QUrl& link);

    // The guide's language shown, "ru" or "en".
    QString Language() const { return language_; }

signals:
    // An example's starting state was written: the main window is to come
    // forward, every panel in sight, without hiding the step it came from.
    void ExampleSetUp();
    // A link asks for the phasor diagram beside the guide.
    void DiagramAsked();

private:
    void Loaded();

    TWorkLog& log_;
    QString language_;
};

}  // namespace phasorix
