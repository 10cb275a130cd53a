#pragma once
// Packaged text resources: assets/texts/<name>.txt, one entry per line.
#include <filesystem>
#include <string>
#include <vector>

namespace tt {

class TextResource {
public:
    // The non-empty lines of the resource (a trailing carriage return is dropped). A missing
    // resource logs an error and gives no lines.
    static std::vector<std::string> Lines(const std::string& name);
    // Where resources are looked up; the packaged assets folder unless set.
    static void SetRoot(const std::filesystem::path& root);
};

}  // namespace tt
