#pragma once

namespace tt {

class MainGameData;
class RemoteConfigRoot;
class RemoteValues;

// The game module's extension: builds its own remote twins and adds its groups to the template.
class IRemoteConfigInitor {
public:
    virtual ~IRemoteConfigInitor() = default;
    // `replaceValues` is none when the twins are built from the fallback records only.
    virtual void Init(const MainGameData& data, const RemoteValues* replaceValues) = 0;
    virtual void FillGroups(RemoteConfigRoot& rootConfig) const = 0;
};

}  // namespace tt
