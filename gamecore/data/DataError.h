#pragma once
#include <stdexcept>
#include <string>

namespace tt {

// A designer data file that cannot be used: the message names the file and the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tt
