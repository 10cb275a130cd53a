#pragma once
// The rumble of a game controller, or of another haptic device, when one is plugged in (looked for
// again at each call while none is open). Main thread only; a pulse played later is timed by the
// platform's timer and played on the main thread, unless the rumble is gone by then.
#include <cstdint>
#include <memory>

namespace tt {

class Rumble {
public:
    Rumble();  // starts the platform's controller and haptic support
    ~Rumble();
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;

    // A device that rumbles, opened now if none is; false when there is none.
    bool Available();
    // Rumbles for that long (at most 10 s); nothing for none.
    void Pulse(std::int64_t milliseconds);
    // The same `delay` milliseconds from now.
    void PulseLater(std::int64_t delay, std::int64_t milliseconds);

    struct Device;

private:
    std::shared_ptr<Device> device_;
};

}  // namespace tt
