/*
 * Decodes a PNG row by row, holding only the current and the previous row. The constructor checks
 * the header and sets next_ behind it; Read then asks Inflate for one stored row at a time, and
 * Inflate takes compressed bytes from NextDataChunk whenever zlib has used up its input. The zlib
 * state, next_ and row_ carry over between calls, so rows come out strictly from top to bottom.
 * Damaged data ends in an exception.
 */
#include "engine/render/PngRows.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tt {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::size_t kBytesPerPixel = 4;

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

struct Header {
    std::uint32_t width = 0, height = 0;
    std::uint8_t depth = 0, colour = 0, compression = 0, filter = 0, interlace = 0;
};

// The header when the bytes start with the signature and a whole header chunk.
bool ReadHeader(std::span<const std::uint8_t> bytes, Header& h) {
    // 8 bytes of signature, 12 of chunk overhead and 13 of header data: below 33 bytes the reads
    // that follow would run past the end.
    if (bytes.size() < sizeof kSignature + kChunkOverhead + 13) return false;
    if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
    const std::uint8_t* chunk = bytes.data() + sizeof kSignature;
    if (BigEndian(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
    const std::uint8_t* d = chunk + 8;
    h = {BigEndian(d), BigEndian(d + 4), d[8], d[9], d[10], d[11], d[12]};
    return true;
}

bool Takes(const Header& h) {
    constexpr std::uint8_t kRgba = 6;
    return h.depth == 8 && h.colour == kRgba && h.compression == 0 && h.filter == 0 && h.interlace == 0;
}

// Picks the neighbour nearest to a + b - c, where a is left, b above and c upper left; ties go to
// a, then to b. With a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and
// b is returned.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

struct PngRows::Inflater {
    z_stream stream{};
    Inflater() {
        if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
};

bool PngRows::CanRead(std::span<const std::uint8_t> bytes) {
    Header h;
    return ReadHeader(bytes, h) && Takes(h);
}

PngRows::PngRows(std::span<const std::uint8_t> bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)) {
    Header h;
    if (!ReadHeader(bytes_, h) || !Takes(h))
        throw std::runtime_error(fmt::format("{}: not a PNG of 8-bit RGBA rows", source_));
    // The upper limit also bounds the row buffers: a stored row takes at most 16384 * 4 + 1 bytes.
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide)
        throw std::runtime_error(fmt::format("{}: a PNG of {}x{} pixels", source_, h.width, h.height));
    width_ = static_cast<int>(h.width);
    height_ = static_cast<int>(h.height);
    const std::uint8_t* header = bytes_.data() + sizeof kSignature;
    // A chunk's CRC covers its type and data, here 4 + 13 bytes, but not the length field in front
    // of them.
    if (crc32(crc32(0, nullptr, 0), header + 4, 4 + 13) != BigEndian(header + 8 + 13))
        throw std::runtime_error(
            fmt::format("{}: the chunk at byte {} is damaged (CRC)", source_, sizeof kSignature));
    next_ = sizeof kSignature + kChunkOverhead + 13;
    const std::size_t rowBytes = h.width * kBytesPerPixel;
    current_.resize(rowBytes + 1);
    previous_.assign(rowBytes, 0);
    inflater_ = std::make_unique<Inflater>();
}

PngRows::~PngRows() = default;

bool PngRows::NextDataChunk(std::span<const std::uint8_t>& data) {
    while (!dataEnded_ && next_ + kChunkOverhead <= bytes_.size()) {
        const std::uint8_t* chunk = bytes_.data() + next_;
        const std::size_t length = BigEndian(chunk);
        // The loop condition keeps this subtraction from going below zero, while adding a huge
        // length to next_ could wrap where size_t has 32 bits.
        if (length > bytes_.size() - next_ - kChunkOverhead)
            throw std::runtime_error(fmt::format("{}: a chunk at byte {} runs past the end", source_, next_));
        const uLong crc = crc32(crc32(0, nullptr, 0), chunk + 4, static_cast<uInt>(length + 4));
        if (crc != BigEndian(chunk + 8 + length))
            throw std::runtime_error(
                fmt::format("{}: the chunk at byte {} is damaged (CRC)", source_, next_));
        // Moves on before the type is looked at, so chunks other than IDAT are checked and
        // skipped, and the next call starts behind the one returned.
        next_ += kChunkOverhead + length;
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
            data = {chunk + 8, length};
            return true;
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) dataEnded_ = true;
    }
    return false;
}

// Chunk borders need not match row borders: input left over when `out` is full stays in the stream
// for the next call.
void PngRows::Inflate(std::uint8_t* out, std::size_t size) {
    z_stream& z = inflater_->stream;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(size);
    while (z.avail_out > 0) {
        if (z.avail_in == 0) {
            std::span<const std::uint8_t> data;
            if (!NextDataChunk(data))
                throw std::runtime_error(fmt::format("{}: the pixels end before row {}", source_, row_ + 1));
            z.next_in = const_cast<Bytef*>(data.data());
            z.avail_in = static_cast<uInt>(data.size());
            // Tests the input again before inflating, since an IDAT chunk may be empty.
            continue;
        }
        const uInt inBefore = z.avail_in, outBefore = z.avail_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        const bool stuck = z.avail_in == inBefore && z.avail_out == outBefore;
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            throw std::runtime_error(fmt::format("{}: the pixels of row {} do not unpack: {}", source_,
                                                 row_ + 1, z.msg ? z.msg : "zlib error"));
        // A stream that ends exactly with the last wanted byte is fine; it is an error only while
        // bytes are still missing. Without the test for no progress, such a call would repeat
        // forever.
        if ((result == Z_STREAM_END || stuck) && z.avail_out > 0)
            throw std::runtime_error(fmt::format("{}: the pixels end before row {}", source_, row_ + 1));
    }
}

int PngRows::Read(std::uint8_t* out, int rows) {
    const std::size_t rowBytes = previous_.size();
    int done = 0;
    // Stops at the end of the picture even when more is asked for: with 10 rows, row_ at 8 and
    // rows = 4, it decodes 2 and returns 2.
    for (; done < rows && row_ < height_; ++done, ++row_) {
        Inflate(current_.data(), current_.size());
        std::uint8_t* x = current_.data() + 1;
        const std::uint8_t* prior = previous_.data();
        switch (current_[0]) {
            case 0:
                break;
            case 1:
                // The first pixel has no left neighbour and stays as stored. Going upwards in
                // place matters, as each byte adds the already restored byte 4 places before it.
                for (std::size_t i = kBytesPerPixel; i < rowBytes; ++i)
                    x[i] = static_cast<std::uint8_t>(x[i] + x[i - kBytesPerPixel]);
                break;
            case 2:
                for (std::size_t i = 0; i < rowBytes; ++i) x[i] = static_cast<std::uint8_t>(x[i] + prior[i]);
                break;
            case 3:
                for (std::size_t i = 0; i < rowBytes; ++i) {
                    // The sum is formed in int before halving: 200 and 101 give 301 / 2 = 150,
                    // where a sum cut to 8 bits would give 22.
                    const int left = i >= kBytesPerPixel ? x[i - kBytesPerPixel] : 0;
                    x[i] = static_cast<std::uint8_t>(x[i] + (left + prior[i]) / 2);
                }
                break;
            case 4:
                for (std::size_t i = 0; i < rowBytes; ++i) {
                    const int left = i >= kBytesPerPixel ? x[i - kBytesPerPixel] : 0;
                    const int upLeft = i >= kBytesPerPixel ? prior[i - kBytesPerPixel] : 0;
                    x[i] = static_cast<std::uint8_t>(x[i] + Paeth(left, prior[i], upLeft));
                }
                break;
            default:
                throw std::runtime_error(
                    fmt::format("{}: row {} has an unknown filter {}", source_, row_ + 1, current_[0]));
        }
        // The next row's filters refer to restored bytes, so the row is kept only after its own
        // filter is undone.
        std::memcpy(previous_.data(), x, rowBytes);
        std::memcpy(out + static_cast<std::size_t>(done) * rowBytes, x, rowBytes);
    }
    return done;
}

}  // namespace tt
