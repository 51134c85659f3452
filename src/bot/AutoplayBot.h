#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Velk::Core {
class Ship;
}

namespace Flotsam {

// The built-in player of --autoplay. It sails the player's ship (the object named "Player")
// toward the nearest free raft, castaway (while the ship has a free slot) or ship with a smaller
// crew (a fight it should win), by injecting the stick direction (the Horizontal / Vertical axes when there is no stick), keeps
// inside the play area, and gives up on a pickup it has chased for too long. It reads nothing
// random, so a seeded run replays exactly.
class AutoplayBot : public Engine::Behaviour {
public:
    // How often the nearest pickup is looked for again, in seconds.
    static constexpr float kSearchInterval = 0.25f;
    // A target chased this long without reaching it is left alone for kIgnoreFor seconds.
    static constexpr float kGiveUpAfter = 8.0f;
    static constexpr float kIgnoreFor = 20.0f;
    // Pickups this close to the edge of the play area are out of reach (ships are pushed back).
    static constexpr float kEdgeMargin = 3.0f;
    // A fight is picked only against a ship this many times weaker (health x damage).
    static constexpr float kFightMargin = 1.5f;
    // Ships it would not pick a fight with are steered clear of within this distance.
    static constexpr float kAvoidRadius = 12.0f;
    // The screens' controls the bot presses as soon as they can be pressed.
    static constexpr const char* kPlayControl = "PlayButton";
    static constexpr const char* kContinueControl = "NextButton";

    // A new bot on its own object in the active scene, kept across scene loads.
    static AutoplayBot* Attach();

    void Update() override;
    // Logs the summary if nobody has yet, and lets go of the stick.
    void OnDestroy() override;

    // "Autoplay: 7 rafts, 5 crew after 60.0 s (started with 1 raft, 2 crew); 1 of 2 other ships
    // afloat; 0 targets given up".
    std::string Summary() const;
    // Logs Summary() once; later calls do nothing.
    void LogSummary();

    int Rafts() const { return _rafts; }
    int Crew() const { return _crew; }
    // Screen controls pressed so far.
    int Pressed() const { return _pressed; }

private:
    struct Ignored {
        Engine::Ref<Engine::GameObject> pickup;
        float until = 0.0f;
    };

    Velk::Core::Ship* FindPlayer();
    // A free raft, a castaway when `castaways`, or a ship with a smaller crew than the player's.
    bool IsWorthChasing(const Engine::GameObject& go, const Velk::Core::Ship& player, bool castaways) const;
    // The nearest of those inside the play area and not given up on; null when there is none.
    Engine::GameObject* NearestTarget(const Velk::Core::Ship& player, const Engine::Vector3& from, bool castaways) const;
    void CountOtherShips(const Velk::Core::Ship& player);
    void PressScreenControls();
    // `direction` bent away from the stronger ships nearby.
    Engine::Vector3 AvoidThreats(const Engine::Vector3& centre, const Engine::Vector3& direction) const;
    bool IsIgnored(const Engine::GameObject* go) const;
    void Steer(const Velk::Core::Ship& ship, const Engine::Vector3& direction);
    void Release();

    Engine::Ref<Velk::Core::Ship> _player;
    Engine::Ref<Engine::GameObject> _target;
    std::vector<Ignored> _ignored;
    // Ships afloat that are not worth fighting, as of the last search.
    std::vector<Engine::Ref<Velk::Core::Ship>> _threats;
    float _played = 0.0f;
    float _untilSearch = 0.0f;
    float _chasing = 0.0f;
    int _rafts = 0;
    int _crew = 0;
    int _startRafts = -1;
    int _startCrew = 0;
    int _givenUp = 0;
    int _pressed = 0;
    int _otherShips = 0;
    int _otherShipsAfloat = 0;
    bool _sawPlayer = false;
    bool _playerAfloat = false;
    bool _logged = false;
    bool _steeringAxes = false;
};

} // namespace Flotsam
