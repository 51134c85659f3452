/*
 * Looks up components by exact class, base class and interface, and objects by tag, while both are
 * added, retagged and destroyed. Several tests repeat a question after the scene has changed or
 * ask it of many objects, so an answer remembered from an earlier lookup has to stay correct.
 * Destroy takes effect for lookups at once, and Step then lets the removal finish.
 */
#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// An interface a component implements beside its engine base, laid out after it, so that the
// interface part does not start where the component does.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Count() const = 0;
    long padding[3] = {};
};

// Behaviour comes first among the bases, so converting a Counter to ICounter moves the pointer. A
// lookup that handed back the component's address unchanged would make calls through the wrong
// part of the object.
class Counter final : public Behaviour, public ICounter {
public:
    int value = 0;
    int Count() const override { return value; }
};

class Other final : public Behaviour {};

using ComponentLookupTest = EngineFixture;

TEST_F(ComponentLookupTest, FindsByExactClassBaseClassAndInterface)
{
    GameObject* go = Make("A");
    go->AddComponent<Other>();
    auto* box = go->AddComponent<BoxCollider>();
    auto* counter = go->AddComponent<Counter>();
    counter->value = 7;

    EXPECT_EQ(go->GetComponent<BoxCollider>(), box);
    EXPECT_EQ(go->GetComponent<Collider>(), static_cast<Collider*>(box)) << "a base class finds the derived one";
    // SphereCollider and BoxCollider share the base Collider, so a match on the base alone must
    // not count.
    EXPECT_EQ(go->GetComponent<SphereCollider>(), nullptr) << "a sibling class is no match";
    EXPECT_EQ(go->GetComponent<Counter>(), counter);
    ICounter* asInterface = go->GetComponent<ICounter>();
    ASSERT_EQ(asInterface, static_cast<ICounter*>(counter)) << "the interface part, not the component's address";
    EXPECT_EQ(asInterface->Count(), 7);
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    // The three are Other, the box and the counter. The transform is a component too but is not
    // counted as a Behaviour.
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 3u) << "colliders are behaviours too";
}

TEST_F(ComponentLookupTest, AnswersStayRightAcrossObjectsAndClassesSeenInAnyOrder)
{
    // The first lookups learn "not a Counter" for Other and BoxCollider; later objects of those
    // classes and of Counter must still get the right answers.
    std::vector<GameObject*> objects;
    // Objects 0 and 3 get Other, 1 and 4 a BoxCollider, 2 and 5 a Counter. Each class thus appears
    // twice, and the value i tells the two counters apart.
    for (int i = 0; i < 6; ++i) {
        GameObject* go = Make("O" + std::to_string(i));
        if (i % 3 == 0) go->AddComponent<Other>();
        if (i % 3 == 1) go->AddComponent<BoxCollider>();
        if (i % 3 == 2) go->AddComponent<Counter>()->value = i;
        objects.push_back(go);
    }
    // The second pass puts the same questions again, when every class has already been seen by
    // every lookup.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("object " + std::to_string(i) + ", pass " + std::to_string(pass));
            GameObject* go = objects[static_cast<std::size_t>(i)];
            EXPECT_EQ(go->GetComponent<Other>() != nullptr, i % 3 == 0);
            EXPECT_EQ(go->GetComponent<Collider>() != nullptr, i % 3 == 1);
            ICounter* counter = go->GetComponent<ICounter>();
            ASSERT_EQ(counter != nullptr, i % 3 == 2);
            if (counter != nullptr) {
                EXPECT_EQ(counter->Count(), i);
            }
        }
}

TEST_F(ComponentLookupTest, AComponentBeingDestroyedIsNotFound)
{
    GameObject* go = Make("A");
    auto* first = go->AddComponent<Counter>();
    auto* second = go->AddComponent<Counter>();
    Object::Destroy(first);
    // No Step has run since Destroy, so the first counter must be skipped while its removal is
    // still pending.
    EXPECT_EQ(go->GetComponent<Counter>(), second) << "the one still staying";
    EXPECT_EQ(go->GetComponent<ICounter>(), static_cast<ICounter*>(second));
    Step();
    EXPECT_EQ(go->GetComponents<Counter>().size(), 1u);
}

TEST_F(ComponentLookupTest, ParentAndChildrenLookupsUseTheSameAnswers)
{
    GameObject* parent = Make("P");
    auto* counter = parent->AddComponent<Counter>();
    GameObject* child = Make("C");
    child->transform()->SetParent(parent->transform());
    auto* sphere = child->AddComponent<SphereCollider>();
    // The child has no counter of its own, so the search has to climb to the parent.
    EXPECT_EQ(child->GetComponentInParent<ICounter>(), static_cast<ICounter*>(counter));
    EXPECT_EQ(parent->GetComponentInChildren<Collider>(), static_cast<Collider*>(sphere));
    // The search includes the object it starts from: the counter sits on the parent and the sphere
    // on the child.
    EXPECT_EQ(parent->GetComponentsInChildren<Behaviour>().size(), 2u) << "the counter and the collider";
}

TEST_F(ComponentLookupTest, FindWithTagGivesTheFirstLiveObjectInOrderOfCreation)
{
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    // c is tagged before a although it was created after it, so the two orders give different
    // answers.
    c->SetTag("Holder");
    a->SetTag("Holder");
    EXPECT_EQ(GameObject::FindWithTag("Holder"), a) << "the order of creation, not of tagging";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Holder"), (std::vector<GameObject*>{a, c}));

    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Holder"), c) << "inactive objects are passed over";
    a->SetActive(true);
    a->SetTag("Other");
    // b gets the tag last but was created before c, so it must come first in the list, and a must
    // have left it.
    b->SetTag("Holder");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Holder"), (std::vector<GameObject*>{b, c})) << "retagged";
    EXPECT_EQ(GameObject::FindWithTag("Other"), a);

    Object::Destroy(b);
    EXPECT_EQ(GameObject::FindWithTag("Holder"), c) << "an object being destroyed is passed over";
    // The removal of b completes here, so the later lookups no longer meet it even as a pending
    // object.
    Step();
    Object::Destroy(c);
    Step();
    EXPECT_EQ(GameObject::FindWithTag("Holder"), nullptr);
    GameObject* later = Make("Later");
    later->SetTag("Holder");
    EXPECT_EQ(GameObject::FindWithTag("Holder"), later);
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
    // At this point a carries "Other" and later carries "Holder", while b and c are gone, so
    // nothing holds the default tag until Plain is made.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), nullptr) << "every object has a tag";
    GameObject* plain = Make("Plain");
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), plain);
}

} // namespace
} // namespace Engine::Testing
