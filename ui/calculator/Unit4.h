// The About dialog: the program's name, version and credits, shown modally
// by the main window's "О программе" (Button2Click). Made hidden at start-up
// and kept; Escape does nothing, as no button cancels it.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace phasorix {

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    TAboutBox();

    QFrame* Panel1;          // the bevelled panel that holds the next five
    QLabel* ProgramIcon;     // the program's picture (ProgramPicture), stretched to its box
    QLabel* ProductName;     // "Phasorix II"
    QLabel* Version;         // "Version 1.0 beta"
    QLabel* Copyright;       // the authorship line
    QLabel* Comments;        // the thanks for the parallel sum, word-wrapped
    QPushButton* OKButton;   // "OK", the default button: Enter presses it

    // Shows the dialog modally over every window of the program, and as a
    // dialog of the window that was active (of `caller` when none was):
    // centred the first time, where the user left it afterwards. Returns
    // Accepted for OK or Enter and Rejected for the close box.
    int ShowModal(QWidget* caller = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool labelsFitted_ = false;
};

// The About dialog, created hidden at start-up.
extern TAboutBox* AboutBox;

}  // namespace phasorix
