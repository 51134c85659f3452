#pragma once

#include "bot/SeaSurvey.h"
#include "bot/StageRecord.h"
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

// The built-in player of --autoplay. On the screens it does what a player taps: play, the
// upgrade deals it can pay for (the one its last fight showed it short of first), the crew deal
// and the extra money through an advertisement, continue, and the close control of an
// advertisement that will not come. At sea it sails the player's ship (the object named "Player")
// to the nearest free raft, chest and castaway (while a raft has room), keeps clear of every ship
// it would not beat, and takes on the boss once the fight, reckoned from the labels by the game's
// rules (FightForecast), is won, or once the sea has nothing left to give. It reads only what
// the screen shows (positions, sizes, crews, labels, captions) and nothing random, so a seeded
// run replays exactly.
class AutoplayBot : public Engine::Behaviour {
public:
    // How often the sea is looked at again, in seconds.
    static constexpr float kSearchInterval = 0.25f;
    // How often the screens' controls are looked at while a screen is up, in seconds.
    static constexpr float kScreenInterval = 0.1f;
    // A target chased this long without reaching it is left alone for kIgnoreFor seconds.
    static constexpr float kGiveUpAfter = 8.0f;
    static constexpr float kIgnoreFor = 20.0f;
    // Pickups this close to the edge of the play area are out of reach (ships are pushed back).
    static constexpr float kEdgeMargin = 3.0f;
    // Ships it would not fight are kept this far (beyond both hulls) away.
    static constexpr float kAvoidRadius = 12.0f;
    // Ships to keep clear of are reckoned where their course takes them this many seconds on.
    static constexpr float kLookAhead = 1.5f;
    // An ordinary enemy is fought only when the forecast costs at most this many crew: sinking
    // it gives rafts, never crew.
    static constexpr int kAffordableLoss = 1;
    // The boss is taken on with at least this many crew left by the forecast.
    static constexpr int kBossMargin = 2;
    // With the boss out and the ship not grown (rafts or crew) for this long, it is fought
    // whatever the odds: waiting makes no one stronger, and debris it keeps failing to reach
    // must not hold it off the boss for good.
    static constexpr float kLastStandAfter = 15.0f;
    // Steered this long without the hull moving, the ship is caught on something (debris lying
    // against the hull where no open side can take it is as solid as a wall): it backs away for
    // kBackOffFor seconds, the way it came, and gives the target up.
    static constexpr float kBlockedAfter = 2.0f;
    static constexpr float kBackOffFor = 1.0f;
    // An advertisement waiting screen is given up after this long.
    static constexpr float kAdPatience = 6.0f;
    // The screens' controls.
    static constexpr const char* kPlayControl = "PlayButton";
    // The terms panel of a first launch, answered as it comes up.
    static constexpr const char* kAcceptTerms = "AcceptButton";
    static constexpr const char* kContinueControl = "NextButton";
    static constexpr const char* kUnitDeal = "MoreUnit";
    static constexpr const char* kHpDeal = "HpUpgrade";
    static constexpr const char* kDpDeal = "DpUpgrade";
    static constexpr const char* kRewardMoney = "RewardMoney";
    static constexpr const char* kAdClose = "AdWaiting/CloseButton";

    // A new bot on its own object in the active scene, kept across scene loads.
    static AutoplayBot* Attach();

    void Update() override;
    // Logs the summary if nobody has yet, and lets go of the stick.
    void OnDestroy() override;

    // "Autoplay: 7 rafts, 5 crew after 60.0 s (started with 1 raft, 2 crew); 1 of 2 other ships
    // afloat; 0 targets given up", and after levels "; levels: 2 won, 1 lost".
    std::string Summary() const;
    // Logs Summary() once; later calls do nothing.
    void LogSummary();

    int Rafts() const { return _rafts; }
    int Crew() const { return _crew; }
    // Screen controls pressed so far.
    int Pressed() const { return _pressed; }
    // Levels played to their end (won or lost) and continued from their last score menu.
    int LevelsFinished() const { return _levelsWon + _levelsLost; }
    int LevelsWon() const { return _levelsWon; }
    // The ship it is sailing for to fight; null while it picks up or waits.
    const Velk::Core::Ship* Chasing() const { return _targetShip.get(); }
    const std::vector<StageRecord>& Stages() const { return _stages; }
    // Seconds of play since anything changed: the ship, the other ships, a screen, a stage.
    float SecondsWithoutProgress() const { return _played - _lastProgress; }

private:
    struct Ignored {
        Engine::Ref<Engine::GameObject> pickup;
        float until = 0.0f;
    };

    Velk::Core::Ship* FindPlayer();
    void Sail(Velk::Core::Ship& ship, float dt);
    void Survey(const Velk::Core::Ship& ship);
    // The next thing to sail to, from the last survey; null when there is none.
    void ChooseTarget(const Velk::Core::Ship& ship, const Engine::Vector3& centre);
    // `direction` bent away from the ships it would not fight.
    Engine::Vector3 AvoidThreats(const Engine::Vector3& centre, float extent, const Engine::Vector3& direction) const;
    // `direction`, or the way back while the ship backs off something it is caught on.
    Engine::Vector3 BackOffWhenBlocked(const Velk::Core::Ship& ship, const Engine::Vector3& direction, float dt);
    bool IsIgnored(const Engine::GameObject* go) const;
    bool NearThreat(const Engine::Vector3& p) const;
    void Steer(const Velk::Core::Ship& ship, const Engine::Vector3& direction);
    // The ship as the last survey saw it; null when it was not seen afloat.
    const SeaSurvey::OtherShip* SeenShip(const Velk::Core::Ship* ship) const;
    static bool Afloat(const SeaSurvey::OtherShip& other);
    void Release();

    // Screens.
    void PlayScreens(float unscaledDt);
    void PlayScoreMenu();
    bool TryPress(const char* control);
    void TrackStage();
    void NoteProgress() { _lastProgress = _played; }

    // The fight the ship was last seen losing health in: who against, and how both stood when
    // it began, for the log line that says what sank the ship.
    struct Fight {
        Engine::Ref<Velk::Core::Ship> enemy;
        bool boss = false;
        FightSide self, other;
        bool forecastWin = false;
    };
    void NoteFight(const FightSide& self);
    std::string FightReport() const;
    Fight _fight;

    Engine::Ref<Velk::Core::Ship> _player;
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<Velk::Core::Ship> _targetShip;
    std::vector<Ignored> _ignored;
    SeaSurvey _sea;
    // Ships afloat it would not fight, as of the last survey (index into _sea.ships).
    std::vector<std::size_t> _threats;
    // The middle of the player's ship relative to its hull, and its reach, as of the last survey.
    Engine::Vector3 _centreOnHull;
    float _extent = 0.0f;
    float _played = 0.0f;
    float _untilSearch = 0.0f;
    float _untilScreens = 0.0f;
    float _chasing = 0.0f;
    float _idle = 0.0f;
    float _adWaiting = 0.0f;
    // Where the hull stood when it last moved, how long it has been held since, and the backing
    // off that follows (its direction and the seconds left).
    Engine::Vector3 _heldAt;
    float _held = 0.0f;
    Engine::Vector3 _backOff;
    float _backingOff = 0.0f;
    float _lastProgress = 0.0f;
    int _rafts = 0;
    int _crew = 0;
    float _healty = 0.0f;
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

    // The stage being played or whose score menu is up.
    bool _inStage = false;
    bool _onMenu = false;
    bool _menuAdTaken = false;
    // Whether the last boss outgunned the ship: the next health or damage deal goes to damage.
    bool _shortOfDamage = false;
    float _stageStart = 0.0f;
    int _moneyAtStart = 0;
    StageRecord _current;
    std::vector<StageRecord> _stages;
    int _levelsWon = 0;
    int _levelsLost = 0;
};

} // namespace Flotsam
