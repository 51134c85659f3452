/*
 * Maps names to shared materials in one static library that holds a reference to each until
 * ClearShared.
 */
#include "platform/render/Material.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library()
{
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> library;
    return library;
}
} // namespace

std::shared_ptr<Material> Material::Shared(const std::string& name)
{
    auto& lib = Library();
    auto it = lib.find(name);
    if (it != lib.end()) return it->second;
    auto made = std::make_shared<Material>(name, Color::white());
    lib.emplace(name, made);
    return made;
}

std::shared_ptr<Material> Material::Find(std::string_view name)
{
    auto& lib = Library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Material::Define(const std::string& name, Color color)
{
    // Recolours the existing object in place, so renderers already holding it show the new colour.
    auto m = Shared(name);
    m->color = color;
    return m;
}

void Material::ClearShared() { Library().clear(); }

// The copy stays out of the library, so recolouring it leaves the shared material alone and later
// Define calls do not reach it.
std::shared_ptr<Material> Material::Instance() const { return std::make_shared<Material>(name + " (Instance)", color); }

} // namespace Engine
