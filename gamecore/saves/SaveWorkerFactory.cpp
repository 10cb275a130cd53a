/*
 * Create joins the prefix's key and the IV from the settings with a device file in the folder, and
 * gives each worker the same writer, so their saves share one queue.
 */
#include "gamecore/saves/SaveWorkerFactory.h"

#include "gamecore/saves/BlowfishProcessor.h"
#include "gamecore/saves/DeviceFileWorker.h"

namespace tt {

SaveWorkerFactory::SaveWorkerFactory(SaveSettings settings, std::filesystem::path folder)
    : settings_(std::move(settings)), folder_(std::move(folder)) {}

std::unique_ptr<SaveWorker> SaveWorkerFactory::Create(const std::string& prefix) const {
    return std::make_unique<SaveWorker>(
        std::make_unique<BlowfishProcessor>(settings_.KeyForPrefix(prefix), settings_.IvBytes()),
        std::make_unique<DeviceFileWorker>(prefix, folder_), writer_);
}

}  // namespace tt
