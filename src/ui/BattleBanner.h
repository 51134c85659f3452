#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Engine {
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Core {
class Ship;
}

namespace Velk::UI {

// A word across the screen when the player's ship goes into battle ("BATTLESTART") and when its
// last battle ends: "BATTLEWON" once the opponent is beaten or gone, "DEFEAT" when the ship itself
// lost. A battle broken off with both sides alive ends without a verdict and just clears the
// banner. It joins the ship as a system to hear its battles, shows for a moment and fades; the
// clock it runs on is the unscaled one, so a defeat that freezes the game does not leave it up.
class BattleBanner : public Engine::Behaviour, public Battle::IBattleStartReciver, public Battle::IBattleEndReciver {
public:
    // How long the start word and the verdict stay up, the last kFade of it fading.
    static constexpr float kStartHold = 1.5f;
    static constexpr float kResultHold = 2.5f;
    static constexpr float kFade = 0.4f;

    Engine::Ref<Core::Ship> Ship;

    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    void Init(Core::SystemConsumer* ship) override;
    void BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    void BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;

    void Start() override;
    void Update() override;

    // The key of what the banner says now; empty while hidden.
    const std::string& Shown() const { return _key; }

    // Template fields: "Ship", "_caption" (a Text on a child object, hidden at rest).
    static void AuthoredFields(Engine::ComponentFields<BattleBanner>& fields);

private:
    void Show(const std::string& key, float hold);
    void Hide();

    Engine::Ref<Engine::Text> _caption;
    std::string _key;
    float _left = 0.0f;
    bool _isInit = false;
};

} // namespace Velk::UI
