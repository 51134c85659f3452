#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::UI {

// The interface that stays up around play. For now it owns the money label: every purchase,
// chest and reward refreshes it through Money's label event, bound to this object so that a
// reload leaves no stale listener behind.
class InGameUI : public Engine::Behaviour {
public:
    inline static Engine::Ref<InGameUI> Instance;

    Engine::Ref<Engine::Text> MoneyText;
    // The advertisement waiting screen, shown while the ad wrapper waits for a load.
    Engine::Ref<Engine::GameObject> AdsLoadingGameobject;

    void Awake() override;

    // MoneyText = the stored balance in decimal.
    void UpdateMoney();
    // A chest paid out `count`.
    void TakeChest(int count);

    // Template fields: "MoneyText", "AdsLoadingGameobject".
    static void AuthoredFields(Engine::ComponentFields<InGameUI>& fields);
};

} // namespace Velk::UI
