#pragma once

// What every property target shares: the libFuzzer entry point, a reader that cuts the
// fuzzer's bytes into choices and texts, a store of its own for each target, and the check
// that stops on a broken property so the input is kept as a reproducer.
#include "date_format.h"
#include "settings_store.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace punctora::fuzz {

// A broken property: prints what was expected and stops the process, so libFuzzer keeps the
// input (and the replay test fails naming the file).
[[noreturn]] void Fail(const char* what, const QString& detail = {});
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::punctora::fuzz::Fail(#condition, detail);                                            \
    } while (false)

// Takes the input apart from the front: small numbers for choices, then texts.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_data(reinterpret_cast<const char*>(data), qsizetype(size))
    {}
    bool atEnd() const { return m_pos >= m_data.size(); }
    // 0 when the input is used up.
    quint8 byte();
    int choice(int count) { return count > 0 ? byte() % count : 0; }
    // A text of up to 255 UTF-8 bytes (its length is the byte before it); invalid
    // sequences become U+FFFD, as any reader of outside text would make them.
    QString text();
    // Whatever is left, as bytes.
    QByteArray rest();

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};

// The real locales the date and time fields are read in.
const QList<QLocale>& FuzzLocales();
// The locale chosen by the input, as the program's formats would be made from it.
FormatSettings ChosenFormats(FuzzInput& input);

// A temporary folder in memory where the system has one (/dev/shm): a fuzzer writes
// thousands of files a minute.
QString FuzzFolderTemplate();

// A settings store in a temporary folder, opened once per process and emptied for every
// input (a fresh file for each would be slower than the code under test).
class FuzzStore
{
public:
    explicit FuzzStore(const QString& fileName = QStringLiteral("settings.db"));
    SettingsStore& store() { return *m_store; }
    QString folder() const { return m_folder.path(); }
    // Deletes every key.
    void clear();
    // Every value of the store as sorted "key path | name = data" lines, keys folded as the
    // store compares them, so two stores with the same content give the same list.
    QStringList dump() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<SettingsStore> m_store;
};

// Shows a text with its invisible characters spelled out, for failure messages.
QString Visible(const QString& text);

// Pins the clock, the formats and a prompter that answers every question No, once.
void PinProcessSeams();

} // namespace punctora::fuzz
