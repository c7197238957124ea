#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A version record that the build places into an executable file, read back from the file
// by FileVersionText(). Layout: a 16-byte marker, then major, minor, release and build as
// little-endian 16-bit numbers, then a little-endian 32-bit check value over those eight
// bytes.
//
// Stamp an executable once, at namespace scope in one of its own source files:
//     PUNCTORA_VERSION_RECORD(1, 2, 0, 7);

namespace punctora::version_record {

constexpr std::size_t kMarkerSize = 16;
constexpr std::size_t kFieldsSize = 8;
constexpr std::size_t kRecordSize = kMarkerSize + kFieldsSize + 4;

// The marker is kept masked here so that the reader, which unmasks it at run time, does not
// carry the plain bytes and find itself in every binary it is linked into.
constexpr unsigned char kMarkerMask = 0xA5;
constexpr std::array<unsigned char, kMarkerSize> kMaskedMarker = {
    0x2c, 0xf5, 0xf3, 0xf7, 0xd5, 0xd0, 0xcb, 0xc6, 0xd1, 0xca, 0xd7, 0xc4, 0xa8, 0xaf, 0xbf, 0xaf};

// FNV-1a over the version fields; a damaged record fails it.
constexpr std::uint32_t checkValue(const unsigned char* fields)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < kFieldsSize; ++i) {
        hash ^= fields[i];
        hash *= 16777619u;
    }
    return hash;
}

struct Record
{
    unsigned char bytes[kRecordSize];
};

constexpr Record makeRecord(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                            std::uint16_t build)
{
    Record record{};
    for (std::size_t i = 0; i < kMarkerSize; ++i)
        record.bytes[i] = static_cast<unsigned char>(kMaskedMarker[i] ^ kMarkerMask);
    const std::uint16_t numbers[4] = {major, minor, release, build};
    unsigned char* fields = record.bytes + kMarkerSize;
    for (std::size_t i = 0; i < 4; ++i) {
        fields[2 * i] = static_cast<unsigned char>(numbers[i] & 0xFF);
        fields[2 * i + 1] = static_cast<unsigned char>(numbers[i] >> 8);
    }
    const std::uint32_t check = checkValue(fields);
    for (std::size_t i = 0; i < 4; ++i)
        record.bytes[kMarkerSize + kFieldsSize + i] =
            static_cast<unsigned char>((check >> (8 * i)) & 0xFF);
    return record;
}

} // namespace punctora::version_record

#if defined(__has_attribute) && __has_attribute(retain)
#define PUNCTORA_VERSION_RECORD_RETAIN __attribute__((retain))
#else
#define PUNCTORA_VERSION_RECORD_RETAIN
#endif

// Its own section, marked used and retained, so neither the compiler nor a linker that
// drops unreferenced sections removes it.
#define PUNCTORA_VERSION_RECORD(major, minor, release, build)                                      \
    __attribute__((section("punctora_version"), used))                                             \
    PUNCTORA_VERSION_RECORD_RETAIN static constexpr ::punctora::version_record::Record             \
        punctoraVersionRecord =                                                                    \
            ::punctora::version_record::makeRecord(major, minor, release, build)
