#pragma once
#include <string>

namespace tt {

// The animation played while walking in one direction, and whether the view is mirrored.
struct DirectionMoveDescribe {
    std::string animationName;
    bool flipX = false;
};

template <typename V>
void VisitFields(V& v, DirectionMoveDescribe& r) {
    v("animationName", r.animationName);
    v("flipX", r.flipX);
}

}  // namespace tt
