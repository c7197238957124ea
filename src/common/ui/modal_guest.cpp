#include "modal_guest.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace punctora {

ModalGuest::ModalGuest(QWidget* window) : QObject(window), m_window(window) {}

void ModalGuest::followActiveModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A question the window itself asks does not take it in.
    if (modal && (modal == m_window || m_window->isAncestorOf(modal)))
        return;
    moveTo(modal);
}

void ModalGuest::moveTo(QWidget* host)
{
    if (m_window->parentWidget() == host)
        return;
    if (m_host)
        m_host->removeEventFilter(this);
    const bool shown = m_window->isVisible();
    const QPoint place = m_window->pos(); // with the frame, as move() takes it
    const QSize extent = m_window->size();
    // A new parent hides the window; it comes back where it was. One never shown yet is left
    // to the window manager to place.
    m_window->setParent(host, m_window->windowFlags() | Qt::Window);
    m_host = host;
    if (host)
        host->installEventFilter(this);
    if (shown) {
        m_window->resize(extent);
        m_window->move(place);
        m_window->show();
    }
}

bool ModalGuest::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog that lent its modality is done (hidden, also on its way to deletion): on to
    // the next one, or a window of its own.
    if (watched == m_host && event->type() == QEvent::Hide && !event->spontaneous())
        followActiveModal();
    return QObject::eventFilter(watched, event);
}

} // namespace punctora
