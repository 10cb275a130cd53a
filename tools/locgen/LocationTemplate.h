#pragma once
// Location templates on disk: a LocationPlan written as the object tree the game instantiates,
// and read back for the check. The fields are described in docs/ARCHITECTURE.md ("Content").
#include <filesystem>
#include <string>

#include "tools/locgen/LocationPlan.h"

namespace tt::locgen {

std::string WriteLocationTemplate(const LocationPlan& plan);

// Throws std::runtime_error naming the file and the object path at fault.
LocationPlan ReadLocationTemplate(const std::string& text, const std::string& file);
LocationPlan LoadLocationTemplate(const std::filesystem::path& file);

}  // namespace tt::locgen
