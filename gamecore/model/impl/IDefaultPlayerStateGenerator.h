#pragma once

namespace tt {

class GamePlayer;

// Fills a new player with its save worker, analytics back-ends, currency controller and entities.
class IDefaultPlayerStateGenerator {
public:
    virtual ~IDefaultPlayerStateGenerator() = default;
    virtual void Generate(GamePlayer& player) = 0;
};

}  // namespace tt
