/*
 * Builds the exceptions for an exporter read that has no callback or gets the wrong result.
 */
#include "utility/Exporter.h"

#include "platform/core/GameException.h"

namespace Velk::Utility {

void Exporter::ThrowNoCallback(const char* typeName)
{
    throw GameException(std::string("Exporter has no callback to read ") + typeName + " from: set storedObject first");
}

void Exporter::ThrowInvalidCast(const char* typeName, const std::any& result)
{
    // The cast needs the exact type, so a float result fails an int read.
    throw GameException(std::string("Specified cast is not valid: the exporter's callback returned ") +
                        (result.has_value() ? "a value of another type" : "nothing") + " where " + typeName + " was expected");
}

} // namespace Velk::Utility
