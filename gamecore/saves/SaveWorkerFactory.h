#pragma once
// Builds save workers on the real stack: Blowfish-CBC + Base64 with the key of the file's prefix,
// and the device file "sav_" + prefix + ".bin" in the data folder. The workers it creates share
// one writer thread, which outlives each of them.
#include <filesystem>
#include <memory>
#include <string>

#include "gamecore/saves/SaveWorker.h"
#include "gamecore/settings/GameSettings.h"

namespace tt {

class SaveWorkerFactory {
public:
    SaveWorkerFactory(SaveSettings settings, std::filesystem::path folder);

    // "mn" or "pl"; any other prefix has no key and throws SettingsError.
    std::unique_ptr<SaveWorker> Create(const std::string& prefix) const;

private:
    SaveSettings settings_;
    std::filesystem::path folder_;
    std::shared_ptr<SaveWriter> writer_ = std::make_shared<SaveWriter>();
};

}  // namespace tt
