#pragma once
// The remote twins built from the service's values, one field at a time, each falling back to the
// packaged record (or the twin of the previous build). The same class also builds the service's
// template (groups, keys, value types, defaults) for the configuration console.
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gamecore/data/remote/AdsJsonData.h"
#include "gamecore/data/remote/BeginCurrencyJsonData.h"
#include "gamecore/data/remote/LeaderboardJsonData.h"
#include "gamecore/data/remote/NotificationJsonData.h"
#include "gamecore/data/remote/OfferJsonData.h"
#include "gamecore/data/remote/OurGameDataJson.h"
#include "gamecore/data/remote/ServiceJsonData.h"
#include "gamecore/data/remote/ShopJsonData.h"
#include "gamecore/remoteconfig/RemoteValues.h"
#include "gamecore/remoteconfig/formatting/ConfigDescriptionFormat.h"
#include "gamecore/remoteconfig/groups/BaseGroupDescription.h"
#include "gamecore/remoteconfig/params/FirebaseCondition.h"
#include "gamecore/remoteconfig/params/FirebaseParamGroup.h"
#include "gamecore/remoteconfig/params/FirebaseVersion.h"
#include "gamecore/remoteconfig/params/SaveCondition.h"

namespace tt {

class IRemoteConfigInitor;
class MainGameData;

class RemoteConfigRoot {
public:
    // Template side (filled by the template builder, or from a loaded template).
    std::map<std::string, FirebaseParam> parameters;
    std::map<std::string, FirebaseParamGroup> parameterGroups;
    std::vector<FirebaseCondition> conditions;
    FirebaseVersion version;
    std::vector<SaveCondition> saveConditions;

    // The remote twins.
    std::shared_ptr<ServiceJsonData> serviceJsonData;
    std::shared_ptr<ShopJsonData> shopJsonData;
    std::shared_ptr<AdsJsonData> adsJsonData;
    std::shared_ptr<OurGameDataJson> ourGameDataJson;
    std::shared_ptr<LeaderboardJsonData> leaderboardJsonData;
    std::shared_ptr<NotificationJsonData> notificationJsonData;
    std::shared_ptr<BeginCurrencyJsonData> beginCurrencyJsonData;
    std::vector<std::shared_ptr<OfferJsonData>> offers;  // one per packaged offer, same order

    // A new root from the packaged records (or the current root's twins) overridden by `replaceValues`
    // (none: copies of the fallbacks). The initor, when given, builds the game module's twins.
    static std::shared_ptr<RemoteConfigRoot> CreateFromDefault(const MainGameData& data,
                                                               const RemoteValues* replaceValues,
                                                               IRemoteConfigInitor* initor);
    // The template builder's entry: keeps the conditional values of a loaded template, clears its
    // parameters and refills them from the records.
    static std::shared_ptr<RemoteConfigRoot> CreateFromDefault(const MainGameData& data,
                                                               std::shared_ptr<RemoteConfigRoot> loaded,
                                                               IRemoteConfigInitor* initor);

    void InitObjects(const MainGameData& data, const RemoteValues* replaceValues,
                     IRemoteConfigInitor* initor);

    // Fills `dest` field by field: each field takes the fallback's property of the same name, and a
    // field marked for the configuration takes the service value under its key instead. A JSON
    // text that does not fit its field is logged and the fallback stays; a number or flag that does
    // not read as one throws, failing the whole build.
    template <typename T>
    static void CopyPropertiesTo(const typename T::Source& source, T& dest, const RemoteValues* replaceValues,
                                 int indexArray, const BaseGroupDescription& group) {
        for (const RemoteField<T>& field : T::Fields()) {
            try {
                field.copy(source, dest);
            } catch (const std::exception& e) {
                log::Error("{}", e.what());
                continue;
            }
            if (!replaceValues || !field.isConfig) continue;
            const std::string key = RemoteKey(field.name, group, indexArray);
            const ConfigValue* value = replaceValues->Find(key);
            if (!value) continue;
            std::string error;
            if (!field.read(*value, key, dest, error)) {
                log::Error("Remote configuration: {}; \"{}\" keeps its fallback value", error, key);
            }
        }
    }

    // ---- Template builder (tooling) ----
    void ManualFillGroups(const IRemoteConfigInitor* initor);

    template <typename T>
    void AddGroup(const BaseGroupDescription& group, const T& twin) {
        parameterGroups[group.Name()] = CreateFirebaseGroup(twin, group, -1);
    }
    template <typename T>
    void AddGroup(const BaseGroupDescription& group, const std::vector<std::shared_ptr<T>>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            parameterGroups[group.CreateNameGroup(static_cast<int>(i))] =
                CreateFirebaseGroup(*items[i], group, static_cast<int>(i));
        }
    }
    // One parameter per configuration field of the twin, with its current value as default.
    template <typename T>
    FirebaseParamGroup CreateFirebaseGroup(const T& twin, const BaseGroupDescription& group,
                                           int indexArray) const {
        FirebaseParamGroup result;
        result.description =
            FormatDescription(group.GroupDescription(), FormatDescriptionType::none, std::nullopt);
        for (const RemoteField<T>& field : T::Fields()) {
            if (!field.isConfig) continue;
            const std::string key = TemplateKey(field.name, group, indexArray);
            result.AddParam(key, MakeParam(field.templateValue(twin)), {}, FindSavesConditions(key));
        }
        return result;
    }
    static FirebaseParam MakeParam(const TemplateValue& value);

    const ConfigDescriptionFormat* FindFormat(FormatDescriptionType typeFormat) const;
    std::string FormatDescription(const std::string& text, FormatDescriptionType type,
                                  const std::optional<std::string>& other) const;
    const std::map<std::string, ParamValue>* FindSavesConditions(const std::string& nameParam) const;
    // Keeps the conditional values of every parameter that has some (when the root has conditions).
    void SaveConditions();
    void ClearParams();

    // The service's template layout: {"conditions", "parameters", "parameterGroups", "version"}.
    std::string ToTemplateJson() const;
    // DataError naming `source` and the field when the text is not a template.
    static std::shared_ptr<RemoteConfigRoot> FromTemplateJson(const std::string& text,
                                                              const std::string& source);

private:
    mutable std::vector<std::unique_ptr<ConfigDescriptionFormat>> formats_;
};

}  // namespace tt
