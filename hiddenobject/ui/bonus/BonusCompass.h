#pragma once
// The compass: for 15 seconds a marker points at an object worth collecting, and at the next one
// whenever its target is collected. Worth collecting: one that completes the largest group in the
// slots (of goal ids, or of any id when the row is nearly full), else any object a goal still
// wants. A restart ends it.
#include <array>
#include <memory>

#include "engine/ui/ObjectRef.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/BonusType.h"
#include "hiddenobject/ui/bonus/BonusTimerActivator.h"

namespace tt {

class CompassPoint;
class LocationObjects;
class HiddenLocationObject;
class Template;

class BonusCompass : public BonusTimerActivator {
public:
    static constexpr float kSeconds = 15;
    static void Describe(FieldTable<BonusCompass>& table);

    // The marker made in the location the first time the compass is used there.
    std::shared_ptr<const Template> compassPoint;

    EnumID BonusType() const override { return EnumID::Parse(tt::BonusType::Compass); }
    bool CanActivateBonus() override;

    // Points the marker at the next target, or hides it when there is none.
    void NextPoint();
    CompassPoint* Marker() const { return markerRef_ ? marker_ : nullptr; }

    using Slots = std::array<int, HiddenGameEntity::CountSlots>;
    static HiddenLocationObject* FindTarget(const LocationObjects& objects, const Slots& slots);

protected:
    void OnStartBonus() override;
    void Activate() override;

private:
    CompassPoint* EnsureMarker();
    void End();

    CompassPoint* marker_ = nullptr;
    ObjectRef markerRef_;
};

}  // namespace tt
