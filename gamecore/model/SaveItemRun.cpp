/*
 * Converts the saved part of a timed action to and from JSON. The JSON library finds both
 * functions by argument-dependent lookup, so they must stay in SaveItemRun's namespace, and their
 * member names must match.
 */
#include "gamecore/model/SaveItemRun.h"

#include <nlohmann/json.hpp>

#include "gamecore/saves/SaveItemLists.h"

namespace tt {

void to_json(SaveJson& json, const SaveItemRun& run) {
    json = SaveJson::object();
    json["name"] = run.NameAction;
    json["delay"] = save_list::FloatElement(run.DelayTime);
    json["is_rep"] = run.IsRepeat;
    json["time_left"] = save_list::FloatElement(run.TimeLeft);
    json["is_add_tlft"] = run.IsAddTimeLeftOnRestore;
    json["other"] = run.OtherData ? *run.OtherData : SaveJson(nullptr);
}

void from_json(const SaveJson& json, SaveItemRun& run) {
    // Resets a reused record, so no old OtherData survives when the member is missing or null.
    run = SaveItemRun{};
    run.NameAction = json.value("name", std::uint8_t{0});
    run.DelayTime = json.value("delay", 0.0f);
    run.IsRepeat = json.value("is_rep", false);
    run.TimeLeft = json.value("time_left", 0.0f);
    run.IsAddTimeLeftOnRestore = json.value("is_add_tlft", false);
    const auto other = json.find("other");
    if (other != json.end() && !other->is_null()) run.OtherData = std::make_shared<const SaveJson>(*other);
}

}  // namespace tt
