#pragma once
#include <string>
#include <vector>

#include "gamecore/data/GameLink.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

namespace tt {

// The list of the maker's other games. IsDisableAccept hides the our-games button.
class IOurGameData : public virtual IBaseJsonValueInterface {
public:
    virtual std::string MainGameImageUrl() const = 0;
    virtual std::string MainDescription() const = 0;
    virtual GameLink MainItem() const = 0;
    virtual const std::vector<GameLink>& Links() const = 0;
};

}  // namespace tt
