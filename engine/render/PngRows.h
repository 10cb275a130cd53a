#pragma once
// Reads a PNG of 8-bit RGBA pixels that is not interlaced (what the art baker writes) a few rows at
// a time, so that a large picture can go to the driver in bands without ever being decoded whole.
// Other PNGs and other formats are decoded whole (DecodeImage); CanRead tells which is which.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tt {

class PngRows {
public:
    // Whether the bytes start as a PNG this reader takes (signature and header only).
    static bool CanRead(std::span<const std::uint8_t> bytes);

    // Keeps a view of `bytes`, which must outlive the reader. Throws std::runtime_error naming
    // `source` when they are not such a PNG.
    PngRows(std::span<const std::uint8_t> bytes, std::string source);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows still to read.
    int RowsLeft() const { return height_ - row_; }
    // Decodes up to `rows` next rows into `out` (Width() * 4 bytes a row: R, G, B, A); returns how
    // many it decoded, 0 at the end. Throws std::runtime_error naming the source and the row when
    // the data is damaged or ends early.
    int Read(std::uint8_t* out, int rows);

private:
    struct Inflater;
    // Fills `out` with the next `size` bytes of the pixel stream.
    void Inflate(std::uint8_t* out, std::size_t size);
    // The next pixel data chunk (its CRC checked); false when no more follow.
    bool NextDataChunk(std::span<const std::uint8_t>& data);

    std::span<const std::uint8_t> bytes_;
    std::string source_;
    std::size_t next_ = 0;  // offset of the next chunk
    bool dataEnded_ = false;
    int width_ = 0;
    int height_ = 0;
    int row_ = 0;
    std::vector<std::uint8_t> current_;   // filter byte + the row as stored
    std::vector<std::uint8_t> previous_;  // the row before, unfiltered (zeros before the first)
    std::unique_ptr<Inflater> inflater_;
};

}  // namespace tt
