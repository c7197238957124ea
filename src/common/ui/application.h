#pragma once

#include <QApplication>

#include <functional>

namespace punctora {

// The program's application object. Handlers show their own errors at their edge (see
// guarded.h); an exception that escapes one anyway ends that action, is logged as escaped
// and is shown in a message box titled "Punctora"; the program goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

Q_SIGNALS:
    // The desktop asks the program to end (the session manager at logout, or a quit from
    // the platform). Once connected, the program ends by its own exit path instead of
    // Qt's, which would close every window with its close handling first.
    void quitRequested();

public:
    // The error display itself; also used by code that catches at its own boundary.
    static void showError(const QString& text);
    // Tests replace how errors are shown (the default is a modal message box).
    static void setErrorSink(std::function<void(const QString&)> sink);

protected:
    bool event(QEvent* event) override;
};

// Installs the real prompter (message boxes, file and colour dialogs), help window and
// sound player behind the seams of shell_services.h.
void InstallDesktopServices();

} // namespace punctora
