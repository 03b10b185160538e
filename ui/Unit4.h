// The About dialog: the program's name, version and credits.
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

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;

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
