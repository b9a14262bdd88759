/*
 * Saves a job as a single file and loads it back. Encode flattens the job, protects the secret
 * part and puts the signature and an envelope in front of both parts; Decode checks those before
 * it unprotects the secret part and lets Inflate rebuild the record. A FormatError from either
 * becomes a StoreError that names the file. The two KSCore functions wrap this work in StoreCall,
 * whose result they return.
 */
#include "host/jobstore/JobFile.h"

#include <array>

#include "framework/Protect.h"
#include "framework/Secret.h"
#include "host/jobstore/Archive.h"
#include "host/jobstore/JobCodec.h"
#include "host/jobstore/SafeFile.h"

namespace host {
namespace {

constexpr std::string_view kSignature = "QMJOB\r\n\x1A";
constexpr DWORD kFormatVersion = 1;

// Follows the signature; then come the open part and the secret part, which is protected as one block.
struct Envelope {
    DWORD version;
    DWORD openSize;
    DWORD protectedSize;
    DWORD checksum;  // CRC-32 of both parts
};

// The usual CRC-32: "123456789" gives 0xCBF43926. The table is built at compile time.
DWORD Crc32(std::string_view bytes) {
    static constexpr auto kTable = [] {
        constexpr DWORD kPolynomial = 0xEDB88320;
        std::array<DWORD, 256> table{};
        for (DWORD index = 0; index < table.size(); ++index) {
            DWORD entry = index;
            for (int bit = 0; bit < CHAR_BIT; ++bit) entry = (entry >> 1) ^ (entry & 1 ? kPolynomial : 0);
            table[index] = entry;
        }
        return table;
    }();
    DWORD crc = MAXDWORD;
    for (const char byte : bytes) crc = (crc >> CHAR_BIT) ^ kTable[static_cast<BYTE>(crc ^ byte)];
    return ~crc;
}

std::span<const BYTE> BytesOf(std::string_view text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

std::string Encode(const tagKSQJDATATRANSFER& job) {
    FlatJob flat = Flatten(job);
    // Clears the unprotected passwords on every way out, the throw below included.
    const WipeOnExit wipe{flat.secret};
    const auto sealed = ProtectData(BytesOf(flat.secret));
    if (!sealed) throw FormatError("cannot be written, because its passwords cannot be protected");

    Envelope envelope{kFormatVersion, flat.open.size(), sealed->size(), 0};
    const std::string body = std::move(flat.open.append(sealed->begin(), sealed->end()));
    // The checksum covers the body alone, so it can be filled in after the rest of the envelope.
    envelope.checksum = Crc32(body);
    return std::string(kSignature).append(reinterpret_cast<const char*>(&envelope), sizeof envelope) + body;
}

LoadedJob Decode(std::string_view bytes) {
    // A file shorter than the signature passes if it matches so far, and is then reported as cut
    // short: "QMJ" is one.
    if (!kSignature.starts_with(bytes.substr(0, kSignature.size()))) throw FormatError("is not a job file");
    Envelope envelope{};
    if (bytes.size() < kSignature.size() + sizeof envelope) throw FormatError("is cut short");
    std::memcpy(&envelope, &bytes[kSignature.size()], sizeof envelope);
    // Tested before the sizes and the checksum, so a later file gets this message rather than one
    // about damage.
    if (envelope.version > kFormatVersion) throw FormatError("was written by a later version of this program");

    const std::string_view body = bytes.substr(kSignature.size() + sizeof envelope);
    // Added in 64 bits, since the sum of two DWORD sizes could wrap around and pass as a small
    // one.
    const ULONGLONG statedSize = ULONGLONG{envelope.openSize} + envelope.protectedSize;
    if (body.size() < statedSize) throw FormatError("is cut short");
    if (envelope.version == 0 || body.size() > statedSize || Crc32(body) != envelope.checksum) Reader::Refuse();

    auto secret = UnprotectData(BytesOf(body.substr(envelope.openSize)));
    if (!secret) throw FormatError("holds passwords that another Windows account has protected");
    const WipeOnExit wipe{*secret};
    return Inflate(body.substr(0, envelope.openSize), {reinterpret_cast<const char*>(secret->data()), secret->size()});
}

StoreError Refusal(const std::filesystem::path& file, const FormatError& fault) {
    return {ERROR_INVALID_DATA, "The file " + TextOf(file) + " " + fault.what() + "."};
}

}  // namespace

void WriteJobFile(const std::filesystem::path& file, const tagKSQJDATATRANSFER& job) {
    try {
        ReplaceWholeFile(file, Encode(job));
    } catch (const FormatError& fault) {
        throw Refusal(file, fault);
    }
}

LoadedJob ReadJobFile(const std::filesystem::path& file) {
    try {
        return Decode(ReadWholeFile(file));
    } catch (const FormatError& fault) {
        throw Refusal(file, fault);
    }
}

}  // namespace host

int KSCoreLoadJobFile(const char* path, LoadedJob& job) {
    // job is assigned only after the whole file has been decoded, so a failure to read leaves the
    // caller's record as it was.
    return host::StoreCall(__func__, [&] { job = host::ReadJobFile(host::PathOf(path)); });
}

int KSCoreSaveJobTemplate(const char* description, const char* path, int /*flags*/, const tagKSQJDATATRANSFER* header,
                          DWORD headerSize) {
    if (!header || headerSize != sizeof *header) return ERROR_INVALID_PARAMETER;
    return host::StoreCall(__func__, [&] {
        std::string text = description ? description : "";
        // A shallow copy lets the template drop its nodes and take the new description without
        // touching the caller's header. The text must live until the file is written, because the
        // copy only points to it.
        tagKSQJDATATRANSFER job = *header;
        job.description = text.data();
        job.nodeCount = 0;
        host::WriteJobFile(host::PathOf(path), job);
    });
}
