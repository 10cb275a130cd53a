/*
 * Reads line-based text files from a root folder kept in a function-local static, so SetRoot
 * affects only the Lines calls made after it.
 */
#include "gamecore/util/TextResource.h"

#include <fstream>

#include "engine/core/Log.h"

namespace tt {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = std::filesystem::path(TT_ASSETS_DIR) / "texts";
    return root;
}

}  // namespace

void TextResource::SetRoot(const std::filesystem::path& root) {
    Root() = root;
}

std::vector<std::string> TextResource::Lines(const std::string& name) {
    const std::filesystem::path file = Root() / (name + ".txt");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    if (!in) {
        log::Error("Text resource \"{}\" not found at {}", name, file.string());
        return lines;
    }
    std::string line;
    while (std::getline(in, line)) {
        // The carriage return goes before the empty test, so a blank line of a CRLF file is
        // skipped too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace tt
