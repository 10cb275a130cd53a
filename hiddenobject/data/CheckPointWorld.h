#pragma once

namespace tt {

// A checkpoint of a world: `level` is the 0-based level position it stands at, `index` is compared
// with the stored last checkpoint, `reward` is paid when the world-complete screen reaches it.
// All zero means "no checkpoint".
struct CheckPointWorld {
    int index = 0;
    int level = 0;
    int reward = 0;

    bool IsEmpty() const { return index == 0 && level == 0 && reward == 0; }
    bool operator==(const CheckPointWorld&) const = default;
};

template <typename V>
void VisitFields(V& v, CheckPointWorld& r) {
    v("index", r.index);
    v("level", r.level);
    v("reward", r.reward);
}

}  // namespace tt
