#pragma once
// The sandbox store's review prompt, drawn over the game on a canvas of its own: five stars, Send
// (once a star is chosen) and Not now. Like the purchase sheet it is the store's, not the game's.
// The answer is the number of stars sent, 0 for Not now, or -1 for a sheet that went without an
// answer (its scene unloaded, or another sheet took its place).
#include <functional>

#include "engine/core/Event.h"

namespace tt {

class AssetDatabase;
class Button;
class GameObject;

class ReviewSheet {
public:
    static constexpr const char* TemplatePath = "templates/review/review_sheet.json";
    static constexpr int kStars = 5;
    static constexpr int kGone = -1;

    explicit ReviewSheet(AssetDatabase& assets) : assets_(assets) {}
    ~ReviewSheet();
    ReviewSheet(const ReviewSheet&) = delete;
    ReviewSheet& operator=(const ReviewSheet&) = delete;

    // Shows the sheet (a sheet already open answers -1 first). False, with nothing called, when the
    // sheet cannot be drawn.
    bool Ask(std::function<void(int stars)> onAnswer);
    bool IsOpen() const { return open_ != nullptr; }
    int ChosenStars() const { return stars_; }
    // The sheet on screen, if any (the automatic player answers it).
    static ReviewSheet* Showing();
    // The buttons of the open sheet: star 1-5, Send, Not now; null when closed.
    Button* StarButton(int star) const;
    Button* SendButton() const;
    Button* NotNowButton() const;

private:
    void Choose(int stars);
    void Close(int stars);

    AssetDatabase& assets_;
    GameObject* open_ = nullptr;
    int stars_ = 0;
    std::function<void(int)> onAnswer_;
    ConnectionSet connections_;
};

}  // namespace tt
