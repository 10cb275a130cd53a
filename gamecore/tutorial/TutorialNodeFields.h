#pragma once
// Node types of the tutorial graph files, by the type name a file writes. A node's fields are
// read strictly from its JSON object (less "guid", "type" and "output") through its VisitFields
// list. The game module registers its own types before the data loads.
//
// This header pulls in nlohmann/json: include it from .cpp files only.
#include <functional>
#include <memory>
#include <string>

#include "gamecore/data/JsonFields.h"
#include "gamecore/tutorial/TutorialNodes.h"

namespace tt {

using TutorialNodeFactory =
    std::function<std::unique_ptr<TutorialNode>(const Json& fields, const std::string& source)>;

void RegisterTutorialNodeType(const std::string& type, TutorialNodeFactory factory);

template <typename T>
void RegisterTutorialNode() {
    RegisterTutorialNodeType(T::kType, [](const Json& fields, const std::string& source) {
        auto node = std::make_unique<T>();
        json_fields::Reader(source, true).Read(fields, *node, "");
        return std::unique_ptr<TutorialNode>(std::move(node));
    });
}

}  // namespace tt
