/*
 * Packs a text into an in-memory zip archive with one entry and unpacks it again, using libzip.
 * Pack lets libzip write into a memory source and then reads that source back as bytes. Unpack
 * first finds where the archive really ends, then opens the data in place and reads the named
 * entry. Failures that stop the work are thrown as runtime errors starting with "zip: ".
 */
#include "gamecore/saves/SaveZip.h"

#include <zip.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace tt::save_zip {
namespace {

constexpr std::size_t kChunk = 16384;
constexpr std::size_t kEndRecordSize = 22;  // end of central directory record without its comment

// The text belongs to the error, so it is copied before zip_error_fini frees it. The error is
// finished after this call and must not be finished again.
std::string ZipError(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

std::runtime_error Failure(const std::string& what) {
    return std::runtime_error("zip: " + what);
}

// The archive ends with its end record (and comment); the cipher pads the data with zero bytes
// up to a multiple of 8, so the length is taken from the last end record found from the back.
std::size_t ArchiveLength(const Bytes& data) {
    if (data.size() < kEndRecordSize) return data.size();
    // Starts at the last place where a whole end record fits: with 100 bytes, pos runs from 78
    // down to 0.
    for (std::size_t pos = data.size() - kEndRecordSize + 1; pos-- > 0;) {
        if (data[pos] == 'P' && data[pos + 1] == 'K' && data[pos + 2] == 5 && data[pos + 3] == 6) {
            // The comment length is stored low byte first. For 120 bytes with the record at 93 and
            // no comment, the end is 93 + 22 = 115, so the last 5 bytes are left out.
            const auto comment = static_cast<std::size_t>(data[pos + 20] | (data[pos + 21] << 8));
            const std::size_t end = pos + kEndRecordSize + comment;
            // A match whose comment would run past the data is not the end record, and the search
            // goes on.
            if (end <= data.size()) return end;
        }
    }
    return data.size();
}

}  // namespace

Bytes Pack(const std::string& entryName, std::string_view content) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* archiveSource = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!archiveSource) throw Failure("cannot create an archive in memory: " + ZipError(&error));
    zip_t* archive = zip_open_from_source(archiveSource, ZIP_TRUNCATE, &error);
    if (!archive) {
        // libzip takes over the source only when the open succeeds, so a failure has to free it
        // here.
        zip_source_free(archiveSource);
        throw Failure("cannot open an archive in memory: " + ZipError(&error));
    }
    zip_error_fini(&error);
    // Kept past zip_close, which would otherwise free the buffer holding the result.
    zip_source_keep(archiveSource);
    // Releases the extra reference; the archive's own goes with zip_close or zip_discard.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> sourceGuard(archiveSource, zip_source_free);

    // The last argument leaves the memory with the caller. libzip reads content only in zip_close,
    // so it must stay valid until then.
    zip_source_t* entry = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!entry || zip_file_add(archive, entryName.c_str(), entry, ZIP_FL_ENC_UTF_8) < 0) {
        if (entry) zip_source_free(entry);
        // Copied before zip_discard, which frees the archive that owns the message.
        const std::string what = zip_strerror(archive);
        zip_discard(archive);
        throw Failure("cannot add the entry " + entryName + ": " + what);
    }
    zip_set_file_compression(archive, 0, ZIP_CM_DEFLATE, 0);
    if (zip_close(archive) < 0) {
        const std::string what = zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        throw Failure("cannot write the archive: " + what);
    }

    if (zip_source_open(archiveSource) < 0) throw Failure("cannot read the archive back");
    Bytes bytes;
    std::uint8_t buffer[kChunk];
    for (;;) {
        const zip_int64_t n = zip_source_read(archiveSource, buffer, sizeof buffer);
        if (n < 0) {
            zip_source_close(archiveSource);
            throw Failure("cannot read the archive back");
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    zip_source_close(archiveSource);
    return bytes;
}

std::string Unpack(const Bytes& data, const std::string& entryName) {
    const std::size_t length = ArchiveLength(data);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.data(), length, 0, &error);
    if (!source) throw Failure("cannot read the data: " + ZipError(&error));
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        throw Failure("not a zip archive (" + ZipError(&error) + ")");
    }
    zip_error_fini(&error);
    // Declared before fileGuard, so the entry is closed before its archive is discarded, also when
    // something throws.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archiveGuard(archive, zip_discard);

    zip_file_t* file = zip_fopen(archive, entryName.c_str(), 0);
    if (!file) throw Failure("the archive has no entry " + entryName + " (" + zip_strerror(archive) + ")");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> fileGuard(file, zip_fclose);
    std::string content;
    char buffer[kChunk];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0)
            throw Failure("the entry " + entryName + " cannot be read (" + zip_file_strerror(file) + ")");
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace tt::save_zip
