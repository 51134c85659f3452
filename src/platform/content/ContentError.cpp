/*
 * Composes what() as "file: where: reason" first, because the base is initialised before the
 * members that move the strings away.
 */
#include "platform/content/ContentError.h"

#include <utility>

namespace Engine {

ContentError::ContentError(std::string file, std::string where, std::string reason)
    : std::runtime_error(file + ": " + where + ": " + reason)
    , _file(std::move(file))
    , _where(std::move(where))
    , _reason(std::move(reason))
{
}

} // namespace Engine
