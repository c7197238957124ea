#include "application.h"

#include <QMessageBox>
#include <QMetaMethod>

#include <exception>

namespace punctora {

namespace {

std::function<void(const QString&)>& errorSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The one place where an action that failed ends: the error is shown and the event
    // loop carries on with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::Quit &&
        isSignalConnected(QMetaMethod::fromSignal(&Application::quitRequested))) {
        event->accept();
        Q_EMIT quitRequested();
        return true;
    }
    return QApplication::event(event);
}

void Application::showError(const QString& text)
{
    if (const auto& sink = errorSink()) {
        sink(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Punctora"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Application::setErrorSink(std::function<void(const QString&)> sink)
{
    errorSink() = std::move(sink);
}

} // namespace punctora
