#pragma once

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

namespace Engine::Testing {

// Stands in for an effect template: every copy notes when and where it appeared.
class ExplosionProbe : public Behaviour {
public:
    struct Boom {
        float time;
        Vector3 position;
    };
    inline static std::vector<Boom> booms;

    void Awake() override { booms.push_back({Time::time(), transform()->position()}); }

    // Puts a probe template at `path` (replacing the shipped effect there) and forgets earlier booms.
    static void Install(const std::string& path)
    {
        if (ComponentRegistry::Find("Tests.ExplosionProbe") == nullptr) ComponentRegistrar<ExplosionProbe>("Tests.ExplosionProbe");
        booms.clear();
        Resources::AddTemplate(path, R"({"name": "Boom", "components": [{"type": "Tests.ExplosionProbe"}]})");
    }
};

} // namespace Engine::Testing
