#pragma once
#include <string>

namespace tt {

// A condition of the template, kept as loaded (the tag colour by its service name, "BLUE", ...).
struct FirebaseCondition {
    std::string name;
    std::string expression;
    std::string tagColor = "CONDITION_DISPLAY_COLOR_UNSPECIFIED";
};

}  // namespace tt
