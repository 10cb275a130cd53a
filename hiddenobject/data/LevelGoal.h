#pragma once

namespace tt {

// The location must deliver `count` objects whose object id is `idObject`.
struct LevelGoal {
    int idObject = 0;
    int count = 0;
    bool operator==(const LevelGoal&) const = default;
};

template <typename V>
void VisitFields(V& v, LevelGoal& r) {
    v("idObject", r.idObject);
    v("count", r.count);
}

}  // namespace tt
