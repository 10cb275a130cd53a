#pragma once
// Fills a new player: its save worker ("pl"), then the currency controller, the analytics
// back-ends and the entities, in the order that fixes the player file's group order.
#include "gamecore/model/impl/IDefaultPlayerStateGenerator.h"
#include "gamecore/saves/SaveWorkerFactory.h"

namespace tt {

class PlayerDefaultGenerator final : public IDefaultPlayerStateGenerator {
public:
    static constexpr const char* PlayerPrefix = "pl";

    explicit PlayerDefaultGenerator(const SaveWorkerFactory& saveWorkers) : saveWorkers_(saveWorkers) {}

    void Generate(GamePlayer& player) override;

private:
    const SaveWorkerFactory& saveWorkers_;
};

}  // namespace tt
