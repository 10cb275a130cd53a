#pragma once
// Asset kinds whose asset is filled in after Create, a part at a time, so that their decoded form
// never exists whole (a large picture decoded band by band into its texture). In an asynchronous
// load the worker decodes the parts one after another, a few ahead of the main thread, which adds
// them from Pump; the asset counts as loaded only once the last part is in. A part that fails fails
// the load with its error, and what Create made is dropped. A synchronous load fills it at once.
#include <any>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace tt {

class AssetKindInParts : public AssetKind {
public:
    // Whether this decoded asset comes in parts (a kind may take some files whole).
    virtual bool InParts(const std::any& decoded) const = 0;
    // The next part (any thread, never two at once for one asset); empty when none is left.
    virtual std::any DecodePart(std::any& decoded, const std::string& path) const = 0;
    // Main thread: puts a part into the asset Create made.
    virtual void AddPart(void* asset, std::any& part, const std::string& path) const = 0;
};

}  // namespace tt
