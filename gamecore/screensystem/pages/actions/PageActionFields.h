#pragma once
// Template field helpers shared by the page actions (include from .cpp files only).
#include <string>
#include <utility>
#include <vector>

#include "engine/templates/FieldTable.h"
#include "engine/tween/Ease.h"

namespace tt::page_actions {

// Every ease by its name ("Linear", "OutBack", ...), for FieldTable::Enum.
std::vector<std::pair<std::string, Ease>> EaseNames();

}  // namespace tt::page_actions
