#pragma once

#include "application.h"
#include "settings_store.h"
#include "shell_services.h"
#include "test_home.h"

#include <QByteArray>
#include <QStringList>
#include <QtTest>

namespace punctora::test {

// A fresh home per test: settings store, data directory with a help file, autostart folder,
// pinned formats, and every seam that could block or reach the desktop. The prompter says
// Yes to every question, so nothing blocks.
class AppFixture : public TestHome
{
public:
    AppFixture() : TestHome(ScriptedPrompter::WhenDry::Agree)
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        writeFile(home.filePath(kHelpFileName),
                  "<html><head><meta name=\"keywords\" content=\"Contents\"></head></html>");
        Application::setErrorSink([this](const QString& text) { errors << text; });
        // The main window asks logind about sleep: never the machine's own, unless a test
        // started a stand-in first.
        if (!qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/punctora-test-system-bus");
    }
    ~AppFixture()
    {
        Application::setErrorSink({});
        if (configHomeBefore_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHomeBefore_);
    }

    QString preference(const QString& name) const
    {
        return ReadSetting(kRootPath, QStringLiteral("Preferences"), name);
    }
    void setPreference(const QString& name, const QString& value)
    {
        WriteSetting(kRootPath, QStringLiteral("Preferences"), name, value);
    }
    QStringList helpTopics() const { return help.topics; }

    QStringList errors;

private:
    QByteArray configHomeBefore_ = qgetenv("XDG_CONFIG_HOME");
};

} // namespace punctora::test

// The program's own application object, so the error display is the real one.
#define PUNCTORA_APP_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        punctora::Application app(argc, argv);                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
