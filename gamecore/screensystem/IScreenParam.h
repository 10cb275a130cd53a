#pragma once
// Marker of the parameter objects screens are opened with.
namespace tt {

class IScreenParam {
public:
    virtual ~IScreenParam() = default;
};

}  // namespace tt
