#include "application.h"

#include "accessibility.h"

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

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallAccessibility();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Handlers catch their own errors (RunGuarded, Guarded in guarded.h). An exception that
    // still gets here has unwound through Qt's event delivery, which is not exception-safe,
    // so this is a last resort only: showing the error is kinder than ending the program.
    // The warning names the event and receiver, so that the handler gets its guard.
    const auto escaped = [receiver, event](const QString& text) {
        qWarning("An error escaped its handler (event %d for %s): %s", int(event->type()),
                 receiver ? receiver->metaObject()->className() : "nothing", qPrintable(text));
        showError(text);
    };
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        escaped(QString::fromUtf8(error.what()));
    } catch (...) {
        escaped(tr("An unexpected error occurred."));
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
    QMessageBox box(QMessageBox::Critical, tr("Punctora"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Application::setErrorSink(std::function<void(const QString&)> sink)
{
    errorSink() = std::move(sink);
}

} // namespace punctora
