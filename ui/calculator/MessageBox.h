// The program's message boxes: the error box the failure handler shows and
// the joke box. Each is modal over every window of the program and belongs
// to the window that was active when it opened, so the window system keeps
// it above that window and does not list it on its own.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QString>

class QLabel;

namespace phasorix {

class TMessageArea;

// A box with one OK button. Its text can be selected with the mouse, and
// Ctrl+C copies the selection, or the whole text when nothing is selected,
// so a user can bring the message and the text it quotes into a report. A
// text too long for a box of moderate size shows in a scrolling area in
// place of the label.
class TMessageBox : public QMessageBox {
    Q_OBJECT

public:
    TMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* owner);

    // What Ctrl+C copies: the selected part of the message as the message
    // has it, or the whole message.
    QString CopiedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowInScrollingArea(QSize room);

    QLabel* label_ = nullptr;
    TMessageArea* area_ = nullptr;
};

// The scrolling area of a long message. The text is laid out in blocks of
// a few thousand characters, cut where the text breaks its lines and, in a
// long line, between characters as the user sees them: one block of a
// megabyte would take the text layout over a minute. A copy or a drag gives
// the message's own characters, without the cuts.
class TMessageArea : public QPlainTextEdit {
    Q_OBJECT

public:
    TMessageArea(const QString& text, QWidget* parent);

    // The selection as the message has it; empty when nothing is selected.
    QString SelectedText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    qsizetype InMessage(int position) const;

    QString text_;
    QList<qsizetype> blockStarts_;  // where each block of the area starts in the message
};

// Shows a box with the given caption, text and icon and an OK button, and
// returns when it is closed. The box belongs to the window that is active,
// or to `fallback` when none is (a click may reach a window before the
// window system has told the program it is active); that window is active
// again afterwards.
QMessageBox::StandardButton ShowMessage(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                        QWidget* fallback = nullptr);

}  // namespace phasorix
