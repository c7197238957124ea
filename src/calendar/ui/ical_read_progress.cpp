#include "ical_read_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace punctora {

namespace {
constexpr int kShowAfterMs = 500;
constexpr int kProgressIntervalMs = 100;
} // namespace

std::optional<IcalDocument> ReadIcalFileShowingProgress(QWidget* parent, const QString& filePath,
                                                        const IcalReadContext& context)
{
    // The reader touches neither the store nor a widget; what it reads comes back when the
    // thread has ended.
    auto control = std::make_shared<IcalReadControl>();
    auto document = std::make_shared<IcalDocument>();
    std::unique_ptr<QThread> thread(QThread::create([control, document, filePath, context] {
        *document = ReadIcalFile(filePath, context, control.get());
    }));
    thread->setObjectName(QStringLiteral("icalReader"));

    QProgressDialog progress(QCoreApplication::translate("IcalImport", "Reading \"%1\"...")
                                 .arg(QFileInfo(filePath).fileName()),
                             QCoreApplication::translate("IcalImport", "Cancel"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("icalReadProgress"));
    progress.setWindowTitle(QCoreApplication::translate("IcalImport", "Import iCalendar File"));
    // Only its own window waits: an alarm window that opens meanwhile takes clicks.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kShowAfterMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                     [control] { control->cancel(); });

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer update;
    QObject::connect(&update, &QTimer::timeout, &progress,
                     [&progress, control] { progress.setValue(control->progress()); });
    update.start(kProgressIntervalMs);
    thread->start();
    loop.exec();
    // The program may be quitting while the file is read: stop the reader and wait for it.
    if (thread->isRunning())
        control->cancel();
    thread->wait();
    if (control->cancelled())
        return std::nullopt;
    return std::move(*document);
}

} // namespace punctora
