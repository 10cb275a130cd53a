// Every popup a player can close or leave by staying has a back button, so that the back key
// (Escape) closes it as a tap on that button would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool HasComponent(const json& node, const std::string& type) {
    for (const json& component : node.value("components", json::array()))
        if (component.value("type", "") == type) return true;
    return false;
}

bool HasButton(const json& node) {
    return HasComponent(node, "Button") || HasComponent(node, "CustomButton");
}

// True when a button of this subtree is a close button or is labelled "Stay" or "Close".
bool HasCloseOrStayButton(const json& node, bool underButton = false) {
    const bool button = underButton || HasButton(node);
    if (HasButton(node) && node.value("name", "") == "Close") return true;
    if (button) {
        for (const json& component : node.value("components", json::array())) {
            const std::string key = component.value("key", "");
            if (component.value("type", "") == "LocalizedText" && (key == "btn_stay" || key == "btn_close"))
                return true;
        }
    }
    for (const json& child : node.value("children", json::array()))
        if (HasCloseOrStayButton(child, button)) return true;
    return false;
}

bool HasBackButton(const json& node) {
    if (HasComponent(node, "BackButton")) return true;
    for (const json& child : node.value("children", json::array()))
        if (HasBackButton(child)) return true;
    return false;
}

TEST(BackButtonTemplates, EveryPopupWithACloseOrStayButtonHasABackButton) {
    int checked = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TT_ASSETS_DIR) / "templates" / "screens")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const json screen = json::parse(in);
        if (!HasCloseOrStayButton(screen)) continue;
        ++checked;
        EXPECT_TRUE(HasBackButton(screen)) << entry.path() << " has a close or stay button but no BackButton";
    }
    EXPECT_GT(checked, 5);  // the popups were found at all
}

}  // namespace
}  // namespace tt
