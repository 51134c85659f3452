#pragma once

#include "platform/content/FieldIO.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"

#include <memory>
#include <string>

namespace Engine {

// Authored materials: a shared material's name, or {"name": ..., "color": "#RRGGBB"} which also
// sets that shared material's colour. Null leaves the renderer without a material.
template <>
struct FieldIO<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& out, const JsonReader& r, LoadContext&)
    {
        if (r.IsNull()) {
            out.reset();
        } else if (r.IsString()) {
            std::string name = r.String();
            if (name.empty()) r.Fail("a material needs a non-empty name");
            out = Material::Shared(name);
        } else {
            r.ExpectOnly({"name", "color"});
            const JsonReader nameValue = r.Child("name");
            std::string name = nameValue.String();
            if (name.empty()) nameValue.Fail("a material needs a non-empty name");
            auto color = r.Find("color");
            out = color ? Material::Define(name, color->Color()) : Material::Shared(name);
        }
    }
};

// Authored meshes: the name of a built-in mesh.
template <>
struct FieldIO<std::shared_ptr<const Mesh>> {
    static void Read(std::shared_ptr<const Mesh>& out, const JsonReader& r, LoadContext&)
    {
        std::string name = r.String();
        auto mesh = Mesh::Find(name);
        if (!mesh) r.Fail("unknown mesh \"" + name + "\"; the built-in meshes are Box, Plane, Cylinder, Sphere and Capsule");
        out = std::move(mesh);
    }
};

// Authored shaders: the name of a built-in shader.
template <>
struct FieldIO<std::shared_ptr<Shader>> {
    static void Read(std::shared_ptr<Shader>& out, const JsonReader& r, LoadContext&)
    {
        if (r.IsNull()) {
            out.reset();
            return;
        }
        std::string name = r.String();
        out = Shader::Find(name);
        if (!out) {
            std::string known;
            for (const std::string& n : Shader::BuiltInNames()) known += (known.empty() ? "\"" : ", \"") + n + "\"";
            r.Fail("unknown shader \"" + name + "\"; the built-in shaders are " + known);
        }
    }
};

} // namespace Engine
