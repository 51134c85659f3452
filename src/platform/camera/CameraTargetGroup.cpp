#include "platform/camera/CameraTargetGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"

namespace Engine {

FLOTSAM_COMPONENT(CameraTargetGroup, "CameraTargetGroup");

namespace {
bool Counts(const CameraTargetGroup::Target& t) { return t.target && t.weight > 0.0f; }
} // namespace

void CameraTargetGroup::AddMember(Transform* t, float weight, float radius)
{
    if (t == nullptr || FindMember(t) >= 0) return;
    m_Targets.push_back({Ref<Transform>(t), weight, radius});
}

void CameraTargetGroup::RemoveMember(Transform* t)
{
    const int i = FindMember(t);
    if (i >= 0) m_Targets.erase(m_Targets.begin() + i);
}

int CameraTargetGroup::FindMember(const Transform* t) const
{
    if (t == nullptr) return -1;
    for (std::size_t i = 0; i < m_Targets.size(); ++i)
        if (m_Targets[i].target.get() == t) return static_cast<int>(i);
    return -1;
}

bool CameraTargetGroup::IsEmpty() const
{
    for (const auto& t : m_Targets)
        if (Counts(t)) return false;
    return true;
}

Vector3 CameraTargetGroup::Center() const
{
    Vector3 sum;
    float total = 0.0f;
    for (const auto& t : m_Targets) {
        if (!Counts(t)) continue;
        sum += t.target->position() * t.weight;
        total += t.weight;
    }
    return total > 0.0f ? sum / total : transform()->position();
}

CameraTargetGroup::Sphere CameraTargetGroup::BoundingSphere() const
{
    const Vector3 c = Center();
    float r = 0.0f;
    for (const auto& t : m_Targets) {
        if (!Counts(t)) continue;
        const float reach = (Vector3::Distance(t.target->position(), c) + Mathf::Max(t.radius, 0.0f)) *
                            Mathf::Min(t.weight, 1.0f);
        r = Mathf::Max(r, reach);
    }
    return {c, r};
}

CameraTargetGroup* CameraTargetGroup::FindInScene()
{
    if (!Scene::HasActive()) return nullptr;
    for (const auto& go : Scene::Active().objects()) {
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        if (auto* g = go->GetComponent<CameraTargetGroup>()) return g;
    }
    return nullptr;
}

} // namespace Engine
