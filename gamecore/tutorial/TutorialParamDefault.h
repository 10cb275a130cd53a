#pragma once
// The visual parts the steps of every tutorial share: templates of the pointing arrow, the
// circling effect and the hint boxes (asset paths). The game says which hint each kind of hint
// is.
#include <string>

namespace tt {

class TutorialParamDefault {
public:
    virtual ~TutorialParamDefault() = default;
    std::string arrow;      // TutorialArrow template
    std::string selectFly;  // SelectFly template
    // The hint template for a kind of hint; empty for none.
    virtual std::string GetSayText(int /*typeSay*/) const { return {}; }
};

}  // namespace tt
