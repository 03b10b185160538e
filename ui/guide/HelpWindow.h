// The help window: the guide for learners, compiled into the program, shown
// beside the main window with its headings, tables and pictures, with what
// every help window has: Back, Forward, Contents and the other language as
// buttons, a find bar, the text size, printing and saving as PDF. The
// application makes it the first time it is asked for, so the program starts
// as fast without it.
#pragma once

#include <QList>
#include <QRect>
#include <QTextCursor>
#include <QUrl>
#include <QWidget>

#include "Guide.h"
#include "GuideBrowser.h"
#include "GuideDocument.h"

#include "SaveFile.h"

class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QToolButton;

namespace phasorix {

class TWorkLog;

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    // The examples' set-up links write the panels and Format settings `log`
    // hands out.
    explicit THelpWindow(TWorkLog& log);

    // The buttons above the guide, in the guide's language.
    QToolButton* btBack;      // Alt+Left
    QToolButton* btForward;   // Alt+Right
    QToolButton* btContents;  // Alt+Home: the guide's table of contents
    QToolButton* btLanguage;  // the other language's guide
    QToolButton* btFind;      // Ctrl+F
    QToolButton* btPrint;     // Ctrl+P; hidden, as btPdf, where Qt was built without printing
    QToolButton* btPdf;
    TGuideBrowser* Browser;
    // The find bar below the guide, hidden until Ctrl+F.
    QWidget* FindBar;
    QLineEdit* edFind;
    QToolButton* btFindPrevious;  // Shift+Enter
    QToolButton* btFindNext;      // Enter
    QLabel* lbMatches;
    QToolButton* btFindClose;     // Escape

    // Shows the guide in `language` ("ru" or "en") from its start.
    void ShowGuide(const QString& language);

    // What a click on a link does: a link to another part of the guide or to
    // the other language shows it; "#setup-NAME" puts the main window into
    // the worked example NAME's starting state (then ExampleSetUp), and
    // "#diagram-NAME" does the same and asks for the phasor diagram;
    // "#tool-NAME" sets a tool's example up (ToolExampleAsked), or, for an
    // example no row of the tools' data holds, "#tool-TOOL-NAME" asks the
    // tool TOOL to set its example NAME up itself (ToolExampleNamed); a web
    // address goes to the user's browser.
    void FollowLink(const QUrl& link);

    // The pages and places read, as a web browser keeps them: each with the
    // place it was left at. A link, a language or Contents goes forward and
    // forgets what Forward would have shown.
    void Back();
    void Forward();
    bool CanGoBack() const { return !back_.isEmpty(); }
    bool CanGoForward() const { return !forward_.isEmpty(); }
    void ShowContents();       // the table of contents of the guide shown
    void ShowOtherLanguage();  // the other language's guide, from its start

    // The find bar: every match of its text in the page is marked, the
    // current one in a colour of its own and scrolled to; Enter goes to the
    // next, Shift+Enter to the one before, round the page's end.
    void OpenFindBar();
    void CloseFindBar();
    void FindNext();
    void FindPrevious();
    const QList<QTextCursor>& Matches() const { return matches_; }
    int CurrentMatch() const { return current_; }  // -1 where nothing matches

    // The text size, in per cent of the normal one: every text of the page
    // follows it, and it stays as pages and languages change.
    void Enlarge();
    void Reduce();
    void NormalSize();
    int TextScale() const;
    static const QList<int> kTextScales;

    // Prints the guide shown at the normal text size, after the system's
    // print dialog; saves it as PDF where a file dialog says. WritePdf writes
    // the PDF to `path` without asking, whole or not at all. On paper each
    // heading stays with the text after it, and a set-up link, which only
    // works in the window, is plain words.
    void Print();
    void SaveAsPdf();
    SaveOutcome WritePdf(const QString& path);

    // The guide's language shown, "ru" or "en".
    QString Language() const { return language_; }

    QSize minimumSizeHint() const override;

signals:
    // An example's starting state was written: the main window is to come
    // forward, every panel in sight, without hiding the step it came from.
    void ExampleSetUp();
    // A link asks for the phasor diagram beside the guide.
    void DiagramAsked();
    // A tool example's set-up link ("#tool-NAME") put the Format settings
    // into its state: the tool `tool` is to come forward with its fields
    // (by object name) holding these texts.
    void ToolExampleAsked(const QString& tool, const QList<GuideAssignment>& fields);
    // A tool's example the tool sets up itself (quantities, a sheet, its
    // fields): "#tool-power-balance" asks the tool "power" for "balance".
    void ToolExampleNamed(const QString& tool, const QString& example);

private:
    struct Place {
        QUrl source;
        int scroll = 0;
    };

    Place Here() const;
    void Go(const QUrl& target);
    void Return(QList<Place>& from, QList<Place>& to);
    void Loaded();
    // The constructor's steps: the buttons, the guide and the find bar, wired;
    // the window's keys.
    void MakeControls();
    void MakeKeys();
    // The buttons' words, the title and the find bar's in `language`.
    void Label(const QString& language);
    // The least the window needs in each language, kept from the start.
    void MeasureLanguages();
    void Escape();
    void Search();
    void MarkMatches();
    void ShowMatchCount();
    void ScaleText(int index);
    bool PaintGuide(QPagedPaintDevice& device);

    TWorkLog& log_;
    QString language_;
    QString shownPath_;  // the page the find bar's matches are of
    QList<Place> back_, forward_;
    QList<QTextCursor> matches_;
    int current_ = -1;
    int scale_;  // index into kTextScales
    qreal normalPointSize_ = 0;
    QList<QSize> leastByLanguage_;
};

}  // namespace phasorix
