/*
 * Builds a configuration root in two roles. For the game, InitObjects creates the twins and
 * CopyPropertiesTo fills each from its fallback record, then from the service values. For the
 * console, a loaded template goes through SaveConditions and ClearParams, the twins are built
 * without service values, and ManualFillGroups turns them into parameter groups that pick their
 * saved conditional values up again. FromTemplateJson and ToTemplateJson read and write the
 * template fields alone, so a root that was only parsed has no twins until InitObjects runs.
 */
#include "gamecore/remoteconfig/RemoteConfigRoot.h"

#include "gamecore/data/JsonFields.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/remoteconfig/groups/ConfigGroups.h"
#include "gamecore/remoteconfig/impl/IRemoteConfigInitor.h"

namespace tt {

namespace {

// The current root's twin when there is a root, else the packaged record.
template <typename I, typename Twin, typename Packaged>
const I& FallbackOf(const std::shared_ptr<const RemoteConfigRoot>& current,
                    std::shared_ptr<Twin> RemoteConfigRoot::*twin, const Packaged& packaged) {
    // The pointer to member lets one helper serve every twin type. The result is a reference into
    // the root or the record, so the caller must keep both alive while it copies.
    if (current && (*current).*twin) return *((*current).*twin);
    return *packaged;
}

}  // namespace

std::shared_ptr<RemoteConfigRoot> RemoteConfigRoot::CreateFromDefault(const MainGameData& data,
                                                                      const RemoteValues* replaceValues,
                                                                      IRemoteConfigInitor* initor) {
    auto root = std::make_shared<RemoteConfigRoot>();
    root->InitObjects(data, replaceValues, initor);
    return root;
}

// Works on the loaded root itself rather than a copy, so its conditions and version carry over to
// the result and the caller sees the same object change. A null root gives a new one with nothing
// saved.
std::shared_ptr<RemoteConfigRoot> RemoteConfigRoot::CreateFromDefault(
    const MainGameData& data, std::shared_ptr<RemoteConfigRoot> loaded, IRemoteConfigInitor* initor) {
    std::shared_ptr<RemoteConfigRoot> root = std::move(loaded);
    if (root) {
        // Must come before ClearParams, because it reads the conditional values out of the very
        // maps that call empties.
        root->SaveConditions();
        root->ClearParams();
    } else {
        root = std::make_shared<RemoteConfigRoot>();
    }
    // With no service values each twin is a plain copy of its fallback. The parameter groups stay
    // empty until ManualFillGroups is called.
    root->InitObjects(data, nullptr, initor);
    return root;
}

void RemoteConfigRoot::InitObjects(const MainGameData& data, const RemoteValues* replaceValues,
                                   IRemoteConfigInitor* initor) {
    // Fresh objects on each call, so twins handed out earlier are not written to. The offers list
    // is emptied for the same reason the twins are replaced: a second call would otherwise append
    // to the first call's offers.
    serviceJsonData = std::make_shared<tt::ServiceJsonData>();
    shopJsonData = std::make_shared<tt::ShopJsonData>();
    adsJsonData = std::make_shared<tt::AdsJsonData>();
    ourGameDataJson = std::make_shared<tt::OurGameDataJson>();
    leaderboardJsonData = std::make_shared<tt::LeaderboardJsonData>();
    notificationJsonData = std::make_shared<tt::NotificationJsonData>();
    beginCurrencyJsonData = std::make_shared<tt::BeginCurrencyJsonData>();
    offers.clear();

    // Held in a local for the whole function: the references from FallbackOf point into this
    // root's twins, and this pointer keeps them alive even if the current root is replaced
    // meanwhile.
    const auto current = data.RemoteConfig().Root();
    // The index -1 marks a twin that is not part of a list, so its keys get no array suffix. A
    // number or flag that cannot be read throws out of here and leaves this root partly filled,
    // with the later twins still at their defaults.
    CopyPropertiesTo(FallbackOf<IServiceParam>(current, &RemoteConfigRoot::serviceJsonData, data.serviceData),
                     *serviceJsonData, replaceValues, -1, groups::ServiceGroup());
    CopyPropertiesTo(FallbackOf<IShopData>(current, &RemoteConfigRoot::shopJsonData, data.shopData),
                     *shopJsonData, replaceValues, -1, groups::ShopGroup());
    CopyPropertiesTo(FallbackOf<IAdsEntityData>(current, &RemoteConfigRoot::adsJsonData, data.adsData),
                     *adsJsonData, replaceValues, -1, groups::AdsGroup());
    CopyPropertiesTo(FallbackOf<IOurGameData>(current, &RemoteConfigRoot::ourGameDataJson, data.ourGames),
                     *ourGameDataJson, replaceValues, -1, groups::OurGamesGroup());
    CopyPropertiesTo(FallbackOf<INotificationData>(current, &RemoteConfigRoot::notificationJsonData,
                                                   data.notificationData),
                     *notificationJsonData, replaceValues, -1, groups::NotificationGroup());
    CopyPropertiesTo(
        FallbackOf<ILeaderboardData>(current, &RemoteConfigRoot::leaderboardJsonData, data.leaderboard),
        *leaderboardJsonData, replaceValues, -1, groups::LeaderboardGroup());
    CopyPropertiesTo(
        FallbackOf<IBeginValues>(current, &RemoteConfigRoot::beginCurrencyJsonData, data.beginCurrencyValue),
        *beginCurrencyJsonData, replaceValues, -1, groups::BeginCurrencyGroup());

    // As many offers as packaged: the service can change offers, never add or remove them.
    const auto merged = data.GetOffers();
    // The position in the list becomes part of the service key, so the order of the offers decides
    // which values each one receives: the third offer has i = 2 and reads keys such as
    // "offerduration_2_off". Reordering the offers would hand them each other's values.
    for (std::size_t i = 0; i < merged.size(); ++i) {
        auto offer = std::make_shared<OfferJsonData>();
        CopyPropertiesTo(*merged[i], *offer, replaceValues, static_cast<int>(i), groups::OfferGroup());
        offers.push_back(std::move(offer));
    }

    // Runs after the built-in twins are complete. It gets the same data and service values, but
    // not this root.
    if (initor) initor->Init(data, replaceValues);
}

// Needs InitObjects to have run, since every twin is dereferenced without a check. A group already
// stored under the same name is replaced, so calling this again refreshes the groups instead of
// duplicating them.
void RemoteConfigRoot::ManualFillGroups(const IRemoteConfigInitor* initor) {
    AddGroup(groups::ServiceGroup(), *serviceJsonData);
    AddGroup(groups::ShopGroup(), *shopJsonData);
    AddGroup(groups::AdsGroup(), *adsJsonData);
    AddGroup(groups::OurGamesGroup(), *ourGameDataJson);
    AddGroup(groups::LeaderboardGroup(), *leaderboardJsonData);
    AddGroup(groups::NotificationGroup(), *notificationJsonData);
    AddGroup(groups::BeginCurrencyGroup(), *beginCurrencyJsonData);
    // A vector selects the other AddGroup overload, which makes one group per offer, named by its
    // index. An empty list adds no group.
    AddGroup(groups::OfferGroup(), offers);
    // Comes last, so a module group that reuses a built-in name would take its place.
    if (initor) initor->FillGroups(*this);
}

// An unspecified type leaves the default value unset, and ParamToJson then leaves out
// "defaultValue" while still writing "valueType".
FirebaseParam RemoteConfigRoot::MakeParam(const TemplateValue& value) {
    FirebaseParam param;
    param.valueType = value.type;
    if (value.type != ParamValueType::PARAMETER_VALUE_TYPE_UNSPECIFIED)
        param.defaultValue = ParamValue{value.text};
    return param;
}

// The formatters are created on the first call, which is why formats_ is mutable in a const
// method. The returned pointer is owned by this root and must not outlive it. Neither formatter
// accepts the type none, so that type gives null.
const ConfigDescriptionFormat* RemoteConfigRoot::FindFormat(FormatDescriptionType typeFormat) const {
    if (formats_.empty()) {
        formats_.push_back(std::make_unique<LocaleDescriptionFormat>());
        formats_.push_back(std::make_unique<DescriptionFormat>());
    }
    for (const auto& format : formats_) {
        if (format->ContainsTypeFormat(typeFormat)) return format.get();
    }
    return nullptr;
}

std::string RemoteConfigRoot::FormatDescription(const std::string& text, FormatDescriptionType type,
                                                const std::optional<std::string>& other) const {
    const ConfigDescriptionFormat* format = FindFormat(type);
    // Without a formatter the text passes through unchanged, as happens to group descriptions,
    // which CreateFirebaseGroup formats with type none.
    return format ? format->Format(text, other) : text;
}

// The first entry with the name wins. The pointer leads into saveConditions, so it is valid only
// until that vector changes; AddParam has to use it before SaveConditions is called again.
const std::map<std::string, ParamValue>* RemoteConfigRoot::FindSavesConditions(
    const std::string& nameParam) const {
    for (const SaveCondition& saved : saveConditions) {
        if (saved.NameParam == nameParam) return &saved.ConditionalValues;
    }
    return nullptr;
}

void RemoteConfigRoot::SaveConditions() {
    // Conditional values refer to conditions by name, so without conditions there is nothing they
    // could apply to.
    if (conditions.empty()) return;
    auto keep = [this](const std::map<std::string, FirebaseParam>& params) {
        for (const auto& [key, param] : params) {
            if (!param.conditionalValues.empty()) saveConditions.push_back({key, param.conditionalValues});
        }
    };
    // Ungrouped parameters are saved first, so if a key is both ungrouped and inside a group,
    // FindSavesConditions returns the ungrouped values. Entries are appended, so earlier saves
    // stay and take precedence as well.
    keep(parameters);
    for (const auto& [name, group] : parameterGroups) keep(group.parameters);
}

// Leaves conditions, version and saveConditions alone; the rebuilt template still needs them.
void RemoteConfigRoot::ClearParams() {
    parameters.clear();
    parameterGroups.clear();
}

// ---- The template's JSON form ----

namespace {

// Optional parts are left out when empty, but "valueType" is always written, even when
// unspecified.
Json ParamToJson(const FirebaseParam& param) {
    Json out = Json::object();
    if (param.defaultValue) out["defaultValue"] = {{"value", param.defaultValue->value}};
    if (!param.conditionalValues.empty()) {
        Json conditional = Json::object();
        for (const auto& [name, value] : param.conditionalValues)
            conditional[name] = {{"value", value.value}};
        out["conditionalValues"] = conditional;
    }
    out["valueType"] = std::string(ToString(param.valueType));
    if (!param.description.empty()) out["description"] = param.description;
    return out;
}

Json ParamsToJson(const std::map<std::string, FirebaseParam>& params) {
    Json out = Json::object();
    for (const auto& [key, param] : params) out[key] = ParamToJson(param);
    return out;
}

// The match is exact, including case. Text matching none of the four types is not an error and
// gives the unspecified type.
ParamValueType ParseValueType(const std::string& text) {
    for (auto type :
         {ParamValueType::STRING, ParamValueType::BOOLEAN, ParamValueType::NUMBER, ParamValueType::JSON}) {
        if (ToString(type) == text) return type;
    }
    return ParamValueType::PARAMETER_VALUE_TYPE_UNSPECIFIED;
}

// Reads template pieces and checks their kind on the way. Each method is given the path of its
// value, so that an error can name the place, such as "conditions[1]" for the second condition.
class TemplateReader {
public:
    explicit TemplateReader(std::string source) : source_(std::move(source)) {}

    const Json& Object(const Json& value, const std::string& path) const {
        if (!value.is_object())
            json_fields::Fail(source_, path, "expected an object, found " + json_fields::KindOf(value));
        return value;
    }
    // An absent member counts as empty text, but a present one of another kind, including null, is
    // an error.
    std::string Text(const Json& object, const char* name, const std::string& path) const {
        auto it = object.find(name);
        if (it == object.end()) return {};
        if (!it->is_string()) {
            json_fields::Fail(source_, json_fields::Join(path, name),
                              "expected a string, found " + json_fields::KindOf(*it));
        }
        return it->get<std::string>();
    }
    ParamValue Value(const Json& value, const std::string& path) const {
        return ParamValue{Text(Object(value, path), "value", path)};
    }
    FirebaseParam Param(const Json& value, const std::string& path) const {
        const Json& object = Object(value, path);
        FirebaseParam param;
        // Looked up separately so that an absent default stays unset instead of becoming an empty
        // text; ParamToJson keeps the two apart.
        if (auto it = object.find("defaultValue"); it != object.end()) {
            param.defaultValue = Value(*it, json_fields::Join(path, "defaultValue"));
        }
        param.valueType = ParseValueType(Text(object, "valueType", path));
        param.description = Text(object, "description", path);
        if (auto it = object.find("conditionalValues"); it != object.end()) {
            const std::string at = json_fields::Join(path, "conditionalValues");
            for (const auto& [name, v] : Object(*it, at).items()) {
                param.conditionalValues[name] = Value(v, json_fields::Join(at, name));
            }
        }
        return param;
    }
    std::map<std::string, FirebaseParam> Params(const Json& value, const std::string& path) const {
        std::map<std::string, FirebaseParam> params;
        for (const auto& [key, v] : Object(value, path).items())
            params[key] = Param(v, json_fields::Join(path, key));
        return params;
    }

private:
    std::string source_;
};

}  // namespace

// Writes the three main sections even when they are empty. The twins and saveConditions are not
// written: saved values reach the text only once they are attached to a parameter.
std::string RemoteConfigRoot::ToTemplateJson() const {
    Json out = Json::object();
    Json conds = Json::array();
    // An array keeps the order of the conditions, which the service uses as their priority.
    for (const FirebaseCondition& c : conditions) {
        conds.push_back({{"name", c.name}, {"expression", c.expression}, {"tagColor", c.tagColor}});
    }
    out["conditions"] = conds;
    out["parameters"] = ParamsToJson(parameters);
    Json groupsJson = Json::object();
    for (const auto& [name, group] : parameterGroups) {
        Json g = Json::object();
        if (!group.description.empty()) g["description"] = group.description;
        g["parameters"] = ParamsToJson(group.parameters);
        groupsJson[name] = g;
    }
    out["parameterGroups"] = groupsJson;
    // The version number decides for the whole block: a root that was never loaded from a
    // published template has none, and "version" is then left out.
    if (!version.versionNumber.empty()) {
        out["version"] = {{"versionNumber", version.versionNumber},
                          {"updateTime", version.updateTime},
                          {"updateUser",
                           {{"name", version.updateUser.name},
                            {"email", version.updateUser.email},
                            {"imageUrl", version.updateUser.imageUrl}}},
                          {"description", version.description},
                          {"updateOrigin", version.updateOrigin},
                          {"updateType", version.updateType},
                          {"rollbackSource", version.rollbackSource},
                          {"isLegacy", version.isLegacy}};
    }
    return out.dump(2);
}

// Each section may be absent and leaves its field at the default, and members not read here are
// dropped, so they do not survive a round trip through ToTemplateJson.
std::shared_ptr<RemoteConfigRoot> RemoteConfigRoot::FromTemplateJson(const std::string& text,
                                                                     const std::string& source) {
    const Json document = json_fields::ParseText(text, source);
    const TemplateReader reader(source);
    // Looking up a member in a JSON array simply finds nothing, so without this check a document
    // such as [] would load as an empty template.
    reader.Object(document, "");
    auto root = std::make_shared<RemoteConfigRoot>();
    if (auto it = document.find("conditions"); it != document.end()) {
        if (!it->is_array())
            json_fields::Fail(source, "conditions", "expected an array, found " + json_fields::KindOf(*it));
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string path = "conditions[" + std::to_string(i) + "]";
            const Json& c = reader.Object((*it)[i], path);
            FirebaseCondition condition{reader.Text(c, "name", path), reader.Text(c, "expression", path),
                                        reader.Text(c, "tagColor", path)};
            // Puts the service's own name for "no colour" in place of a missing one, so
            // ToTemplateJson writes a named value.
            if (condition.tagColor.empty()) condition.tagColor = "CONDITION_DISPLAY_COLOR_UNSPECIFIED";
            root->conditions.push_back(std::move(condition));
        }
    }
    if (auto it = document.find("parameters"); it != document.end())
        root->parameters = reader.Params(*it, "parameters");
    if (auto it = document.find("parameterGroups"); it != document.end()) {
        for (const auto& [name, g] : reader.Object(*it, "parameterGroups").items()) {
            const std::string path = "parameterGroups." + name;
            const Json& group = reader.Object(g, path);
            FirebaseParamGroup parsed;
            parsed.description = reader.Text(group, "description", path);
            if (auto p = group.find("parameters"); p != group.end()) {
                parsed.parameters = reader.Params(*p, path + ".parameters");
            }
            root->parameterGroups[name] = std::move(parsed);
        }
    }
    if (auto it = document.find("version"); it != document.end()) {
        const Json& v = reader.Object(*it, "version");
        FirebaseVersion& version = root->version;
        version.versionNumber = reader.Text(v, "versionNumber", "version");
        version.updateTime = reader.Text(v, "updateTime", "version");
        version.description = reader.Text(v, "description", "version");
        version.updateOrigin = reader.Text(v, "updateOrigin", "version");
        version.updateType = reader.Text(v, "updateType", "version");
        version.rollbackSource = reader.Text(v, "rollbackSource", "version");
        if (auto user = v.find("updateUser"); user != v.end()) {
            const Json& u = reader.Object(*user, "version.updateUser");
            version.updateUser = {reader.Text(u, "name", "version.updateUser"),
                                  reader.Text(u, "email", "version.updateUser"),
                                  reader.Text(u, "imageUrl", "version.updateUser")};
        }
        // More lenient than the text fields: a value that is not a boolean is ignored and the
        // default stays, where a wrong kind of text is an error.
        if (auto legacy = v.find("isLegacy"); legacy != v.end() && legacy->is_boolean())
            version.isLegacy = legacy->get<bool>();
    }
    return root;
}

}  // namespace tt
