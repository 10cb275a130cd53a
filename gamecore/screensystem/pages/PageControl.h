#pragma once
// Code behind a page that needs more than its objects and animations: it lives on the page's own
// object and is told when the page shows and closes. ClosePage() runs the screen's close action.
#include <functional>
#include <memory>

#include "engine/core/Component.h"

namespace tt {

class PageControl : public Component {
public:
    std::function<void()> OnClosePage;
    std::shared_ptr<void> Param;

    virtual void OnShow() = 0;
    virtual void Init() = 0;
    virtual void OnClose() = 0;

    void ClosePage() {
        if (OnClosePage) OnClosePage();
    }
};

}  // namespace tt
