#pragma once
// The game's part of the tutorials: the "Steps/Add bonus" node, the hint boxes of its steps, the
// start conditions (by level on the in-level screen, with a slot taken, with the row nearly
// full, on the home screen, on the start-booster popup, when the league opens), the checker, and
// the named targets its graphs point at ("GoalObject": an object a goal still wants, in plain
// sight, of the goal whose three is under way).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/tutorial/ITutorialCondition.h"
#include "gamecore/tutorial/TutorialNodes.h"
#include "gamecore/tutorial/TutorialParamDefault.h"

namespace tt {

template <typename T>
class FieldTable;
class BonusEntity;
class ComponentRegistry;
class GamePlayer;
class HiddenGameEntity;
class HiddenLocationObject;
class LocationManager;
class MainGameScreen;
class TutorialController;

// "Steps/Add bonus": unlocks a booster and grants its definition's countAdd temporary ones.
class AddBonusTutorialStep final : public TutorialStepGraph {
public:
    static constexpr const char* kType = "Steps/Add bonus";
    const char* TypeName() const override { return kType; }
    EnumID bonusType;
    bool StepStart(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;
    Routine RunStep(GameTutorialGraphData& tutorial, const TutorialParamDefault& param) override;

private:
    BonusEntity* bonusEntity_ = nullptr;
};

class TutorialParam final : public TutorialParamDefault {
public:
    std::string topHint, bottomHint, smallBottomHint;
    std::string GetSayText(int typeSay) const override;
};

// The in-level screen on top, at a level index, with its location loaded.
class LevelCondition : public ITutorialCondition {
public:
    LevelCondition(GamePlayer& player, LocationManager* locationManager, int level, EnumID typeTutorial);
    EnumID GetTypeTutorial() const override { return typeTutorial; }
    bool DoCondition(TutorialController& controller) override;

protected:
    // The in-level screen when it is on top with its level under way.
    MainGameScreen* LevelOnTop() const;
    HiddenGameEntity* Hidden();

    GamePlayer& player;
    HiddenGameEntity* hiddenGameEntity = nullptr;
    LocationManager* locationManager;
    int level;
    EnumID typeTutorial;
};

// As LevelCondition, with an object in the slot row.
class BackSlotCondition final : public LevelCondition {
public:
    using LevelCondition::LevelCondition;
    bool DoCondition(TutorialController& controller) override;
};

// The in-level screen on top, at any level, with the slot row nearly full.
class BusySlotsCondition final : public LevelCondition {
public:
    BusySlotsCondition(GamePlayer& player, LocationManager* locationManager);
    bool DoCondition(TutorialController& controller) override;
};

// A screen on top at a level index: the home screen at level 1 (Meta), the start-booster popup
// at level 12 (StartBonus), the home screen when the league opens (League).
class MetaCondition : public ITutorialCondition {
public:
    MetaCondition(GamePlayer& player, EnumID typeTutorial, EnumID screen, int level);
    EnumID GetTypeTutorial() const override { return typeTutorial_; }
    bool DoCondition(TutorialController& controller) override;
    int LevelCheck() const { return level_; }

private:
    GamePlayer& player_;
    EnumID typeTutorial_;
    EnumID selectLevelScreen_;
    int level_;
};

// Asks the controller every two seconds, while no tutorial runs, for the first of its kinds
// that may start.
class TutorialChecker : public Component {
public:
    static void Describe(FieldTable<TutorialChecker>& table);
    std::vector<std::int32_t> tutorials;
    TutorialController* tutorial = nullptr;

protected:
    void Start() override;

private:
    Routine Check();
};

// The node type, the components, and the hint templates of the graphs; before the data loads.
void RegisterHiddenTutorialNodes();
void RegisterHiddenTutorialComponents(ComponentRegistry& registry);
// The game's conditions, in the order they are checked, and the named targets.
void AddHiddenTutorialConditions(TutorialController& controller, GamePlayer& player,
                                 LocationManager* locations);

// The object "GoalObject" names now; null when no wanted object is in plain sight.
HiddenLocationObject* FindGoalObject();

}  // namespace tt
