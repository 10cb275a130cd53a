#pragma once
// The built-in player of --autoplay. It plays through the real input path: every press is a
// synthetic finger event pushed into the platform's event queue, as a touch screen would send it. On the
// in-level screen it taps what a careful player taps: one object at a time, waiting for the row
// to settle, only objects a goal still needs, finishing one goal's three before starting another
// (win), or objects no goal wants, never three alike, until every slot is taken (lose). Objects it
// cannot see it brings into view by dragging the location, or by pinching it wider. On every other
// screen it presses the button a player would press (see kButtons). Once a level is under way it
// pauses it with the back key, watches the timer stand still and goes on. It says what it does in
// the log. An object nested on a wanted one is tapped away first, as a player would. At the human
// pace (--autoplay=human) it plays to win but looks as long as the careful player of the level
// checker would search for the object before each tap (hiddenobject/data/PlayerPace.h). While a
// tutorial runs it presses what the tutorial highlights, and nothing else.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PlatformInput.h"

namespace tt {

class BaseScreen;
class HiddenLocationObject;
class Location;
class MainGameScreen;
class TutorialController;

class AutoPlayer : public Component {
public:
    // TimeOut taps nothing in a level, so its time runs out, and takes the advertisement that adds
    // time (the button "Ads") whenever it is offered.
    // Human plays to win at the careful player's pace.
    enum class Mode { Win, Lose, TimeOut, Human };
    // The buttons pressed on screens other than the level, by object name, most wanted first.
    static constexpr const char* kButtons[] = {"Continue", "Play", "Start", "Claim", "Next", "Ok", "Close"};

    // relayTouches: the touches are not pushed into the event queue but printed ("touch-relay down|move|up
    // FINGER X Y", X and Y as fractions of the screen) for a driver to send through a real touch screen, the
    // browser test's; each waits until a finger event has come back through the platform.
    explicit AutoPlayer(Mode mode, bool relayTouches = false) : mode_(mode), relayTouches_(relayTouches) {}
    // "win", "lose", "timeout" or "human".
    static Mode ParseMode(const std::string& text) {
        return text == "lose"      ? Mode::Lose
               : text == "timeout" ? Mode::TimeOut
               : text == "human"   ? Mode::Human
                                   : Mode::Win;
    }

    int Taps() const { return taps_; }

protected:
    void Start() override;

private:
    struct Target {
        HiddenLocationObject* object = nullptr;
        Vec2 screen;
    };

    Routine Play();
    Routine PlayLevel(MainGameScreen& screen, Location& location);
    Routine PressButton(BaseScreen& screen);
    // Presses what the running tutorial highlights.
    Routine FollowTutorial(const TutorialController& tutorial, BaseScreen& top);
    // A full-screen advertisement: watched to the end, then closed.
    Routine WatchAd();
    Routine AnswerReview();
    // The back key in the level, a look at the pause, and back to the level.
    Routine PauseOnce(MainGameScreen& screen);
    Routine Send(synthetic::TouchPhase phase, std::int64_t finger, Vec2 position);
    Routine Tap(Vec2 screen);
    Routine Drag(Vec2 from, Vec2 to, int steps);
    Routine PinchWider(Vec2 centre);
    // The id to look for next; none when nothing is wanted.
    std::optional<int> WantedId(const MainGameScreen& screen, const Location& location) const;
    std::optional<Target> FindTarget(const Location& location, int idObject) const;
    std::optional<Vec2> VisiblePoint(const Location& location, HiddenLocationObject& object) const;
    // How long a careful player would search before tapping `object` (the human pace).
    double SearchSeconds(const MainGameScreen& screen, const Location& location,
                         HiddenLocationObject& object) const;
    bool OnLocation(Vec2 screen) const;
    void Note(const std::string& text);

    Mode mode_;
    bool relayTouches_ = false;
    int taps_ = 0;
    bool paused_ = false;
    std::string lastNote_;
    std::set<const HiddenLocationObject*> unreachable_;
};

}  // namespace tt
