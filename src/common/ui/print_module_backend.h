#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

class QPagedPaintDevice;

namespace punctora {

// The desktop's printer, which lives in a module of its own: Qt's printing support pulls in
// the CUPS client libraries, and linking them made every start pay for loading them.
class PrinterDevice
{
public:
    virtual ~PrinterDevice() = default;
    virtual QPagedPaintDevice* device() = 0;
    virtual void setDocumentName(const QString& name) = 0;
    // After the painter ended: empty when the job was handed to the print system, else why not.
    virtual QString failure() const = 0;
};

// What the module's plugin object offers.
class PrinterDeviceFactory
{
public:
    virtual ~PrinterDeviceFactory() = default;
    // The default printer; nullptr with *error set when there is none or it cannot be used.
    // *noPrinter tells that no printer is installed at all.
    virtual std::unique_ptr<PrinterDevice> openDefaultPrinter(QString* error, bool* noPrinter) = 0;
};

} // namespace punctora

#define PUNCTORA_PRINTER_FACTORY_IID "org.punctora.PrinterDeviceFactory/1.0"
Q_DECLARE_INTERFACE(punctora::PrinterDeviceFactory, PUNCTORA_PRINTER_FACTORY_IID)
