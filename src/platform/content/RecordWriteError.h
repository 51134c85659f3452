#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A record holds a value that could not be read back if it were stored (a NaN, a colour
// component outside 0..1, an enum value without a name, a reference). Raised by WriteRecord
// instead of writing data that the next launch would refuse. Where is a JSON pointer.
class RecordWriteError : public std::invalid_argument {
public:
    RecordWriteError(std::string where, std::string reason)
        : std::invalid_argument("cannot store record: " + (where.empty() ? std::string("/") : where) + ": " + reason)
        , _where(std::move(where))
        , _reason(std::move(reason))
    {
    }

    const std::string& Where() const { return _where; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _where;
    std::string _reason;
};

} // namespace Engine
