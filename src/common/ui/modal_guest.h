#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace punctora {

// Keeps a window usable while an application-modal dialog runs. Such a dialog blocks input to
// every window outside it, and window managers keep it above the program's other windows, so
// a window that must take input then (help asked for from the dialog, a ringing alarm) lives
// inside the dialog until it closes: a window of the dialog is neither blocked by it nor
// hidden behind it. When the dialog closes the window moves to the next modal dialog still
// open, or becomes a window of its own again.
class ModalGuest : public QObject
{
public:
    // A child of window, which it moves.
    explicit ModalGuest(QWidget* window);

    // Moves the window into the innermost modal dialog open now (out of the one it was in
    // when there is none), keeping its place, size and whether it is shown.
    void followActiveModal();
    // The dialog the window lives in, or null.
    QWidget* host() const { return m_host; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(QWidget* host);

    QWidget* m_window;
    QPointer<QWidget> m_host;
};

} // namespace punctora
