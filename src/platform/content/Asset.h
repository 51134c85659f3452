#pragma once

#include <memory>
#include <string>

namespace Engine {

// Base of data assets (level and stage settings, weighted bags, materials...): records loaded by
// path from content/resources and shared by every user.
class Asset {
public:
    virtual ~Asset() = default;
    // The resource path it was loaded from ("Levels/Level1").
    std::string assetPath;
};

template <class T>
using AssetRef = std::shared_ptr<const T>;

} // namespace Engine
