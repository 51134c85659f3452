/*
 * Stores a parsed document with its names, moving all three into place.
 */
#include "platform/content/Template.h"

namespace Engine {

Template::Template(std::string path, std::string fileName, nlohmann::ordered_json root)
    : path_(std::move(path)), fileName_(std::move(fileName)), root_(std::move(root))
{
}

} // namespace Engine
