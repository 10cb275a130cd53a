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

// The same tree with only the engine's own components (sprites, colliders, animation), for
// looking at a location with tools/preview before the game's components are registered.
std::string ViewOnlyTemplate(const std::string& text, const std::string& file);

}  // namespace tt::locgen
