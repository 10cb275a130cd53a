#pragma once
// The wait while the store works (Wait, 105): its text counts up one, two, three and four dots and
// then none, 0.3 s a step, over and over. The count starts afresh (from one dot) the frame after
// the popup starts and after each time it is shown again; it stops while the popup is hidden. The
// purchase flow closes it; it has no way to close itself.
#include <string>

#include "engine/core/Routine.h"
#include "screencore/ui/screens/PlainPopupScreen.h"

namespace tt {

template <typename T>
class FieldTable;
class LocalizedText;

class WaitScreen : public PlainPopupScreen {
public:
    static void Describe(FieldTable<WaitScreen>& table);

    LocalizedText* waitText = nullptr;

    static constexpr double StepSeconds = 0.3;
    // The suffix shown at step n (0-based) of the count.
    static std::string DotsAt(int step);

    void InitScreen() override;
    void OnResume() override;

private:
    void StartDots();
    Routine Dots();

    RoutineHandle dots_;
};

}  // namespace tt
