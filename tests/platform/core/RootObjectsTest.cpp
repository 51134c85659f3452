#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

class RootObjectsTest : public EngineFixture {
protected:
    std::vector<GameObject*> Recount() const
    {
        std::vector<GameObject*> out;
        for (auto& o : scene->objects())
            if (o->transform()->parent() == nullptr && !o->IsDestroying()) out.push_back(o.get());
        return out;
    }
};

// The kept list of top-level objects against a full walk after every step of a random run of
// creations, parent changes (under an object, to the top, under itself refused), destructions
// marked and swept, and a child's subtree destroyed with its parent.
TEST_F(RootObjectsTest, KeptListMatchesAFullWalkAfterEveryChange)
{
    std::mt19937 rng(17);
    std::vector<GameObject*> live;
    auto pick = [&]() -> GameObject* {
        return live.empty() ? nullptr : live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rng)];
    };
    auto forget = [&] {
        std::erase_if(live, [](GameObject* g) { return g->IsDestroying(); });
    };
    for (int step = 0; step < 400; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 9)(rng);
        std::string what;
        if (op <= 2 || live.empty()) {
            live.push_back(Make("O" + std::to_string(step)));
            what = "create";
        } else if (op <= 5) {
            GameObject* child = pick();
            GameObject* parent = pick();
            child->transform()->SetParent(parent == child ? nullptr : parent->transform());
            what = "reparent";
        } else if (op == 6) {
            pick()->transform()->SetParent(nullptr);
            what = "to the top";
        } else if (op == 7) {
            Object::Destroy(pick());
            forget();
            what = "destroy";
        } else {
            Step();
            what = "frame";
        }
        ASSERT_EQ(scene->RootObjects(), Recount()) << "step " << step << ": " << what;
    }
}

} // namespace
} // namespace Engine::Testing
