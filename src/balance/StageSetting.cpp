/*
 * Reads a stage from JSON and refuses values that could not be laid out. Checking happens in two
 * steps: the converters in Fields() test each value alone as it is read, then CheckFitsItsSea
 * compares the sum from NodesNeeded() with the square of GameArea. The second step needs a
 * complete record, so the registrar supplies its own read function that runs ReadRecordInto first
 * and the fit check after it. A new field that takes up nodes has to be added to Fields(), to
 * NodesNeeded() and to the text of the fit error.
 */
#include "balance/StageSetting.h"

#include "platform/content/AssetRegistry.h"

#include <string>

namespace Velk::Balance {
namespace {

using TemplateBag = Utility::Bag<Engine::PrefabRef>;

// Serves both Debris and Drowers. The bag must be filled even if the matching count is 0: with
// DebrisCount 0, enemy, boss and help rafts still come out of Debris.
Engine::Converter<TemplateBag> StageBag()
{
    Engine::Converter<TemplateBag> converter = Engine::FieldConverterFor<TemplateBag>::Make();
    converter.Read = [read = converter.Read](TemplateBag& bag, const Engine::JsonReader& value, Engine::ReadContext& context) {
        read(bag, value, context);
        // Looks at the JSON rather than the finished bag, so the error can point at the "list"
        // entry itself.
        const Engine::JsonReader list = value.Child("list");
        if (list.Size() == 0) list.Fail("a stage needs at least one template in this bag");
    };
    return converter;
}

// Counts, sizes and the boss timer: a negative value would make the generator loop zero times at
// best and draw from a reversed range at worst, so it is a typing mistake worth refusing.
Engine::Converter<int> NotNegative()
{
    Engine::Converter<int> converter = Engine::DefaultConverter<int>();
    converter.Read = [read = converter.Read](int& member, const Engine::JsonReader& value, Engine::ReadContext& context) {
        // Read into a local first, so the range check comes before the member is written.
        int number = 0;
        read(number, value, context);
        if (number < 0) value.Fail("expected 0 or more, got " + std::to_string(number));
        member = number;
    };
    return converter;
}

// Accepts 1 and 512 and refuses 0 and 513. The lower end rules out a sea without nodes, and the
// upper end keeps the grid at 512 x 512 = 262144 nodes.
Engine::Converter<int> SeaSide()
{
    Engine::Converter<int> converter = Engine::DefaultConverter<int>();
    converter.Read = [read = converter.Read](int& member, const Engine::JsonReader& value, Engine::ReadContext& context) {
        int number = 0;
        read(number, value, context);
        if (number < 1 || number > StageSetting::kMaxGameArea)
            value.Fail("expected a sea side of 1 to " + std::to_string(StageSetting::kMaxGameArea) + " nodes, got " +
                       std::to_string(number));
        member = number;
    };
    return converter;
}

// After every field is read: the counts against the sea they must fit in.
void CheckFitsItsSea(const StageSetting& stage, const Engine::JsonReader& fields)
{
    // Example: GameArea 10 gives 100 nodes. DebrisCount 40, DrowersCount 20, Chests 10, Mines 10,
    // EnemesCount 5 and a boss need 40 + 20 + 20 + 10 + 5 + 1 = 96 and pass; with Chests 13 the
    // need is 102 and the stage is refused. A need equal to the node count still fits.
    const long long nodes = static_cast<long long>(stage.GameArea) * stage.GameArea;
    const long long needed = stage.NodesNeeded();
    if (needed <= nodes) return;
    const std::string side = std::to_string(stage.GameArea);
    // Spells out the same terms that NodesNeeded() adds up; the two must change together, or the
    // message lists parts that do not give its total.
    const std::string parts = "DebrisCount " + std::to_string(stage.DebrisCount) + " + DrowersCount " +
                              std::to_string(stage.DrowersCount) + " + 2 x Chests " + std::to_string(stage.Chests) +
                              " + Mines " + std::to_string(stage.Mines) + " + EnemesCount " +
                              std::to_string(stage.EnemesCount) + (stage.BossSize > 0 ? " + the boss 1" : "");
    fields.Child("GameArea")
        .Fail("a sea of " + side + " x " + side + " = " + std::to_string(nodes) + " nodes cannot hold the " +
              std::to_string(needed) + " objects and ships this stage places one to a node (" + parts +
              "); grow GameArea or lower the counts");
}

// Registered by hand rather than with FLOTSAM_ASSET: the fit check needs every field read first.
struct StageSettingRegistrar {
    StageSettingRegistrar()
    {
        auto read = [](const Engine::JsonReader& fields, Engine::ReadContext& context) {
            auto stage = std::make_shared<StageSetting>();
            // Fills the object through StageSetting::Fields(), so the single-value checks have run
            // before the fit check multiplies and adds the numbers.
            Engine::ReadRecordInto(*stage, fields, context);
            CheckFitsItsSea(*stage, fields);
            return std::shared_ptr<Engine::Asset>(stage);
        };
        Engine::AssetRegistry::Add({"Velk.Balance.StageSetting", read});
    }
};
// Constructing this object during static initialisation is what enters the type in the registry;
// nothing else refers to it.
const StageSettingRegistrar registrar;

} // namespace

// Handles each bag by name, so a bag added to the class needs its own call here.
void StageSetting::Reoreder()
{
    Drowers.Reorder();
    Debris.Reorder();
}

long long StageSetting::NodesNeeded() const
{
    // NotNegative() sets no upper limit, so several large counts could overflow an int. The cast
    // on the first term makes the whole left-to-right sum long long, and 2LL does the same for the
    // doubled chests.
    return static_cast<long long>(DebrisCount) + DrowersCount + 2LL * Chests + Mines + EnemesCount + (BossSize > 0 ? 1 : 0);
}

const Engine::RecordFields<StageSetting>& StageSetting::Fields()
{
    // GameArea and the two bags are required; the counts, sizes and timer may be left out, and
    // their members start at 0.
    static const auto fields = Engine::RecordFields<StageSetting>()
                                   .Field("GameArea", &StageSetting::GameArea, SeaSide())
                                   .Required()
                                   .Field("DebrisCount", &StageSetting::DebrisCount, NotNegative())
                                   .Field("DebrisSize", &StageSetting::DebrisSize, NotNegative())
                                   .Field("Debris", &StageSetting::Debris, StageBag())
                                   .Required()
                                   .Field("DrowersCount", &StageSetting::DrowersCount, NotNegative())
                                   .Field("Drowers", &StageSetting::Drowers, StageBag())
                                   .Required()
                                   .Field("EnemesCount", &StageSetting::EnemesCount, NotNegative())
                                   .Field("EnemySize", &StageSetting::EnemySize, NotNegative())
                                   .Field("EnemyInfluence", &StageSetting::EnemyInfluence, NotNegative())
                                   .Field("Chests", &StageSetting::Chests, NotNegative())
                                   .Field("Mines", &StageSetting::Mines, NotNegative())
                                   .Field("BossSize", &StageSetting::BossSize, NotNegative())
                                   .Field("BossInfluence", &StageSetting::BossInfluence, NotNegative())
                                   .Field("TimeBeforeBoss", &StageSetting::TimeBeforeBoss, NotNegative());
    return fields;
}

} // namespace Velk::Balance
