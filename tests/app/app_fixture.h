#pragma once

#include "application.h"
#include "date_format.h"
#include "fake_services.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace punctora::test {

// A fresh home per test: settings store, data directory with a help file, autostart folder,
// pinned formats, and every seam that could block or reach the desktop.
class AppFixture
{
public:
    AppFixture()
    {
        QVERIFY(home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        SetApplicationDirectory(home.path());
        QDir(home.path()).mkpath(QStringLiteral("Help"));
        QFile help(home.filePath(kHelpFileName));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("<html><head><meta name=\"keywords\" content=\"Contents\"></head></html>");
        help.close();
        store = std::make_unique<SettingsStore>(home.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(store.get());
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        Prompter::setCurrent(&prompter);
        HelpViewer::setCurrent(&help_);
        Application::setErrorSink([this](const QString& text) { errors << text; });
    }
    ~AppFixture()
    {
        Application::setErrorSink({});
        HelpViewer::setCurrent(nullptr);
        Prompter::setCurrent(nullptr);
        SettingsStore::setCurrent(nullptr);
    }

    QString preference(const QString& name) const
    {
        return ReadSetting(kRootPath, QStringLiteral("Preferences"), name);
    }
    void setPreference(const QString& name, const QString& value)
    {
        WriteSetting(kRootPath, QStringLiteral("Preferences"), name, value);
    }
    QStringList helpTopics() const { return help_.topics; }

    QTemporaryDir home;
    std::unique_ptr<SettingsStore> store;
    // Says Yes to every question, so nothing blocks.
    ScriptedPrompter prompter{ScriptedPrompter::WhenDry::Agree};
    QStringList errors;

private:
    RecordingHelp help_;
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
