#pragma once
// The zip layer of a save file: a standard archive in memory holding exactly one entry.
#include <string>
#include <string_view>

#include "gamecore/saves/IEncodeProcessor.h"

namespace tt::save_zip {

// An archive with one deflated entry `entryName` holding `content`.
Bytes Pack(const std::string& entryName, std::string_view content);
// The whole content of entry `entryName`. Bytes after the archive's end record (the cipher's zero
// padding) are ignored. Throws std::runtime_error saying what is wrong with the archive.
std::string Unpack(const Bytes& archive, const std::string& entryName);

}  // namespace tt::save_zip
