#pragma once
// Game modules register the factory of their remote-configuration initor under their module name;
// MainGameData finds it through its nameAsembly.
#include <functional>
#include <memory>
#include <string>

namespace tt {

class IRemoteConfigInitor;

class RemoteConfigInitors {
public:
    using Factory = std::function<std::shared_ptr<IRemoteConfigInitor>()>;
    // A later registration under the same name replaces the earlier one.
    static void Register(const std::string& moduleName, Factory factory);
    static void Unregister(const std::string& moduleName);
    // A new initor of that module; none when the module registered none.
    static std::shared_ptr<IRemoteConfigInitor> Create(const std::string& moduleName);
};

}  // namespace tt
