// The Qt Print Support side of printing, built as a module that the program loads on the
// first print.
#include "print_module_backend.h"

#include <QCoreApplication>
#include <QObject>
#include <QPrinter>
#include <QPrinterInfo>

namespace punctora {

namespace {

// Holds a QPrinter for the default printer at high resolution; device() hands out that printer
// itself, and failure() reads its state once painting has ended.
class DefaultPrinter : public PrinterDevice
{
public:
    explicit DefaultPrinter(const QPrinterInfo& info) : m_printer(info, QPrinter::HighResolution) {}

    QPagedPaintDevice* device() override { return &m_printer; }
    void setDocumentName(const QString& name) override { m_printer.setDocName(name); }
    QString failure() const override
    {
        // Only Error and Aborted count as failures; every other state yields an empty string,
        // which PrinterSurface takes as delivered.
        switch (m_printer.printerState()) {
        case QPrinter::Error:
            return QCoreApplication::translate("punctora::PrintModule",
                                               "The printer \"%1\" refused the job.")
                .arg(m_printer.printerName());
        case QPrinter::Aborted:
            return QCoreApplication::translate("punctora::PrintModule",
                                               "The print job was cancelled.");
        default:
            return {};
        }
    }

private:
    QPrinter m_printer;
};

} // namespace

// The plugin object found through QPluginLoader; its metadata IID matches the one given to
// Q_DECLARE_INTERFACE, which lets qobject_cast in the program find the factory.
class PrinterModule : public QObject, public PrinterDeviceFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PUNCTORA_PRINTER_FACTORY_IID)
    Q_INTERFACES(punctora::PrinterDeviceFactory)
public:
    std::unique_ptr<PrinterDevice> openDefaultPrinter(QString* error, bool* noPrinter) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        *noPrinter = false;
        // A null default printer is split into two cases: none installed at all (noPrinter true,
        // which leads to the PDF offer) or installed but none chosen.
        if (info.isNull()) {
            *noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
            *error = *noPrinter ? QCoreApplication::translate("punctora::PrintModule",
                                                              "No printer is installed.")
                                : QCoreApplication::translate("punctora::PrintModule",
                                                              "No default printer is chosen.");
            return nullptr;
        }
        auto printer = std::make_unique<DefaultPrinter>(info);
        // The cast holds because DefaultPrinter::device() returns its own QPrinter member.
        if (!static_cast<QPrinter*>(printer->device())->isValid()) {
            *error = QCoreApplication::translate("punctora::PrintModule",
                                                 "The printer \"%1\" cannot be used.")
                         .arg(info.printerName());
            return nullptr;
        }
        return printer;
    }
};

} // namespace punctora

#include "print_module.moc"
