/*
 * Covers records that list their members once, in Fields(), and are then both read from JSON and
 * written back by that list. Stage holds many kinds of field, including nested Spawn records, and
 * most tests push one through ReadStage, which parses the text, wraps it in a JsonReader and calls
 * ReadRecord. Bad input must give a ContentError naming the exact nested field, while values that
 * could not be read back make WriteRecord throw a RecordWriteError. Mistakes in the registration
 * itself are std::logic_error.
 */
#include "platform/content/RecordFields.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

enum class Module { Debris, Castaway, Chest };
constexpr Engine::EnumName<Module> kModuleNames[] = {
    {"Debris", Module::Debris}, {"Castaway", Module::Castaway}, {"Chest", Module::Chest}};
// Lets a Module field be registered without naming a table, as Spawn does for Kind. The argument
// serves just to select the overload by type; its value is ignored.
constexpr std::span<const Engine::EnumName<Module>> EnumNames(Module) { return kModuleNames; }

// Spelt differently in this file's data than its default table; registered with an explicit one.
enum class Weather { Calm, Storm };
// Weather has no EnumNames overload, so its field has to be given this table explicitly.
constexpr Engine::EnumName<Weather> kWeatherNames[] = {{"calm", Weather::Calm}, {"storm", Weather::Storm}};

struct Spawn {
    Module Kind = Module::Debris;
    int Count = 1;
    std::optional<float> Delay;

    bool operator==(const Spawn&) const = default;

    // The list is built on the first call and shared afterwards. Required() applies to the field
    // registered just before it, so moving it in the chain changes which field is mandatory. Kind
    // must therefore be present in the data even though the struct gives it a default.
    static const Engine::RecordFields<Spawn>& Fields()
    {
        static const auto fields = Engine::RecordFields<Spawn>()
                                       .Field("Kind", &Spawn::Kind)
                                       .Required()
                                       .Field("Count", &Spawn::Count, Engine::Range(0, 50))
                                       .Field("Delay", &Spawn::Delay);
        return fields;
    }
};

// The defaults are mostly values other than zero or empty, so a read that reset an absent field
// would show up.
struct Stage {
    std::string Title = "Untitled";
    float BossTime = 60.0f;
    std::uint32_t Reward = 0;
    bool Boss = false;
    Weather Sky = Weather::Calm;
    Engine::Vector3 Start;
    Engine::Vector2 Area{40.0f, 40.0f};
    Engine::Color Water{0.0f, 0.3f, 0.6f, 1.0f};
    std::vector<Spawn> Spawns;
    std::array<Spawn, 2> Corners{};
    std::vector<std::vector<int>> Waves;
    std::vector<bool> Flags;
    std::optional<Spawn> Bonus;

    // The order of the calls is also the order in which members are written. The names are what
    // content files contain, so renaming one makes existing data fail as an unknown field.
    static const Engine::RecordFields<Stage>& Fields()
    {
        static const auto fields = Engine::RecordFields<Stage>()
                                       .Field("Title", &Stage::Title)
                                       .Field("BossTime", &Stage::BossTime, Engine::Range(0.0f, 600.0f))
                                       .Field("Reward", &Stage::Reward)
                                       .Field("Boss", &Stage::Boss)
                                       .Field("Sky", &Stage::Sky, Engine::Enum<Weather>(kWeatherNames))
                                       .Field("Start", &Stage::Start)
                                       .Field("Area", &Stage::Area)
                                       .Field("Water", &Stage::Water)
                                       .Field("Spawns", &Stage::Spawns)
                                       .Field("Corners", &Stage::Corners)
                                       .Field("Waves", &Stage::Waves)
                                       .Field("Flags", &Stage::Flags)
                                       .Field("Bonus", &Stage::Bonus);
        return fields;
    }
};

// The document is a local: the returned Stage owns its values, so neither document nor reader is
// needed after the return.
Stage ReadStage(const std::string& text)
{
    const Json document = Engine::JsonFile::Parse(text, "content/Stages/Stage1.json");
    return Engine::ReadRecord<Stage>(Engine::JsonReader(document, "content/Stages/Stage1.json"));
}

// Joins path and reason into one string, such as "/Flags/1: expected true or false, got number 0",
// so a table row can check both at once.
std::string RefusalWhere(const std::string& text)
{
    try {
        ReadStage(text);
    } catch (const Engine::ContentError& error) {
        return error.Where() + ": " + error.Reason();
    }
    return "accepted";
}

// Compares member by member because Stage has no operator==, and so that a failure names the
// member that differs.
void ExpectSameStage(const Stage& a, const Stage& b)
{
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.BossTime, b.BossTime);
    EXPECT_EQ(a.Reward, b.Reward);
    EXPECT_EQ(a.Boss, b.Boss);
    EXPECT_EQ(a.Sky, b.Sky);
    EXPECT_EQ(a.Start, b.Start);
    EXPECT_EQ(a.Area, b.Area);
    EXPECT_EQ(a.Water.r, b.Water.r);
    EXPECT_EQ(a.Water.a, b.Water.a);
    EXPECT_EQ(a.Spawns, b.Spawns);
    EXPECT_EQ(a.Corners, b.Corners);
    EXPECT_EQ(a.Waves, b.Waves);
    EXPECT_EQ(a.Flags, b.Flags);
    EXPECT_EQ(a.Bonus, b.Bonus);
}

TEST(RecordFieldsTest, ReadsEveryKindOfField)
{
    const Stage stage = ReadStage(R"({
        "Title": "Reef", "BossTime": 42.5, "Reward": 300, "Boss": true, "Sky": "storm",
        "Start": {"x": 1, "y": 0, "z": -2}, "Area": [30, 20], "Water": "#336699",
        "Spawns": [{"Kind": "Castaway", "Count": 3, "Delay": 1.5}, {"Kind": "Chest"}],
        "Corners": [{"Kind": "Debris", "Count": 0}, {"Kind": "Chest", "Delay": null}],
        "Waves": [[1, 2], [], [3]], "Flags": [true, false, true],
        "Bonus": {"Kind": "Chest", "Count": 7}
    })");
    EXPECT_EQ(stage.Title, "Reef");
    EXPECT_EQ(stage.BossTime, 42.5f);
    EXPECT_EQ(stage.Reward, 300u);
    EXPECT_TRUE(stage.Boss);
    EXPECT_EQ(stage.Sky, Weather::Storm);
    EXPECT_EQ(stage.Start, Engine::Vector3(1.0f, 0.0f, -2.0f));
    EXPECT_EQ(stage.Area, Engine::Vector2(30.0f, 20.0f));
    // The last pair of "#336699" is blue: 0x99 is 153, and 153 / 255 is 0.6.
    EXPECT_FLOAT_EQ(stage.Water.b, 0x99 / 255.0f);
    // The second spawn gives just Kind, so Count stays 1 and Delay stays unset.
    EXPECT_EQ(stage.Spawns, (std::vector<Spawn>{{Module::Castaway, 3, 1.5f}, {Module::Chest, 1, std::nullopt}}));
    // Zero is the lower end of Range(0, 50) and is accepted, so the bounds are inclusive.
    EXPECT_EQ(stage.Corners[0], (Spawn{Module::Debris, 0, std::nullopt}));
    // An explicit null leaves the optional unset, the same as leaving the field out.
    EXPECT_EQ(stage.Corners[1], (Spawn{Module::Chest, 1, std::nullopt}));
    EXPECT_EQ(stage.Waves, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(stage.Flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(stage.Bonus, (Spawn{Module::Chest, 7, std::nullopt}));
}

TEST(RecordFieldsTest, AbsentFieldsKeepTheirDefaults)
{
    const Stage stage = ReadStage("{}");
    ExpectSameStage(stage, Stage{});
    EXPECT_EQ(stage.Title, "Untitled");
    EXPECT_EQ(stage.Area, Engine::Vector2(40.0f, 40.0f));
}

TEST(RecordFieldsTest, WrittenRecordsReadBackUnchanged)
{
    // The values are chosen to be hard to carry through text: quotes and a non-ASCII letter,
    // floats such as 0.1f that have no exact binary form, the largest 32-bit integers, an empty
    // inner list and counts at both ends of their range.
    Stage stage;
    stage.Title = "Stor\xC3\xB8y \"quoted\"";
    stage.BossTime = 0.1f;
    stage.Reward = 4294967295u;
    stage.Boss = true;
    stage.Sky = Weather::Storm;
    stage.Start = {1.25f, -0.5f, 1e-7f};
    stage.Area = {3.0f, 4.0f};
    stage.Water = {0.1f, 0.2f, 0.3f, 0.4f};
    stage.Spawns = {{Module::Castaway, 50, 0.3f}, {Module::Debris, 0, std::nullopt}};
    stage.Corners = {Spawn{Module::Chest, 2, 9.0f}, Spawn{}};
    stage.Waves = {{}, {-1, 2147483647}};
    stage.Flags = {false, true};
    stage.Bonus = Spawn{Module::Chest, 5, std::nullopt};

    const Json written = Engine::WriteRecord(stage);
    // Goes through real text instead of reading the Json object directly, so the printed digits
    // must be enough to restore the same floats.
    const std::string text = written.dump(2);
    EXPECT_EQ(written.begin().key(), "Title");  // registration order
    EXPECT_EQ(written["Sky"], "storm");
    EXPECT_EQ(written["Spawns"][1]["Kind"], "Debris");
    ExpectSameStage(ReadStage(text), stage);

    // An unset optional is written as null, so it stays unset even where its default is set.
    stage.Bonus.reset();
    // The member is still present, holding null, instead of being left out.
    EXPECT_TRUE(Engine::WriteRecord(stage)["Bonus"].is_null());
    ExpectSameStage(ReadStage(Engine::WriteRecord(stage).dump()), stage);
}

TEST(RecordFieldsTest, RefusalsNameTheFieldInsideNestedData)
{
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // Paths count from zero, so "/Waves/1/1" is the second number of the second list. Names are
    // case-sensitive for both values and fields: "Storm" is refused where "storm" is known, and
    // "count" is an unknown field beside Count. A fixed array needs its exact length, and null is
    // accepted for an optional but not for a vector.
    const Case cases[] = {
        {R"({"Spawns": [{"Kind": "Chest"}, {"Count": 2}]})", "/Spawns/1/Kind: missing required field"},
        {R"({"Spawns": [{"Kind": "Barrel"}]})",
         "/Spawns/0/Kind: expected one of \"Debris\", \"Castaway\" or \"Chest\", got string \"Barrel\""},
        {R"({"Sky": "Storm"})", "/Sky: expected one of \"calm\" or \"storm\", got string \"Storm\""},
        {R"({"BossTime": 601})", "/BossTime: expected a number in [0, 600], got number 601"},
        {R"({"Corners": [{"Kind": "Chest", "Count": -1}, {"Kind": "Chest"}]})",
         "/Corners/0/Count: expected a number in [0, 50], got number -1"},
        {R"({"Corners": [{"Kind": "Chest"}]})", "/Corners: expected exactly 2 elements, got 1"},
        {R"({"Corners": {"Kind": "Chest"}})", "/Corners: expected an array, got object"},
        {R"({"Waves": [[1], [2, "3"]]})", "/Waves/1/1: expected an integer in [-2147483648, 2147483647], got string \"3\""},
        {R"({"Flags": [true, 0]})", "/Flags/1: expected true or false, got number 0"},
        {R"({"Bonus": {"Kind": "Chest", "count": 2}})", "/Bonus/count: unknown field \"count\"; known fields are Kind, Count, Delay"},
        {R"({"Bonus": 3})", "/Bonus: expected an object, got number 3"},
        {R"({"Spawns": null})", "/Spawns: expected an array, got null"},
        {R"({"Reward": -1})", "/Reward: expected a whole number in [0, 4294967295], got number -1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalWhere(c.Text), c.Expected) << c.Text;
    }
}

TEST(RecordFieldsTest, WritingRefusesValuesThatWouldNotReadBack)
{
    struct Case {
        const char* Label;
        std::function<void(Stage&)> Spoil;
        const char* Where;
    };
    // JSON has no NaN or infinity, and the library would print them as null, which a plain number
    // field refuses. A bad component is reported at the whole vector or colour, "/Start" and not
    // one axis. Casting 7 to Weather is well defined but matches no entry in the name table. In
    // the last case the optional does hold a value, so its NaN has to be checked and is not
    // written as unset.
    const Case cases[] = {
        {"NaN", [](Stage& s) { s.BossTime = std::numeric_limits<float>::quiet_NaN(); }, "/BossTime"},
        {"infinite vector", [](Stage& s) { s.Start.y = std::numeric_limits<float>::infinity(); }, "/Start"},
        {"colour above 1", [](Stage& s) { s.Water.g = 1.5f; }, "/Water"},
        {"enum without a name", [](Stage& s) { s.Sky = static_cast<Weather>(7); }, "/Sky"},
        {"deep inside", [](Stage& s) { s.Spawns = {Spawn{}, Spawn{Module::Chest, 1, std::nanf("")}}; }, "/Spawns/1/Delay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Starts from a default Stage each time, so the spoiled member is the one thing that can
        // be refused.
        Stage stage;
        c.Spoil(stage);
        try {
            Engine::WriteRecord(stage);
            ADD_FAILURE() << "written";
        } catch (const Engine::RecordWriteError& error) {
            EXPECT_EQ(error.Where(), c.Where) << error.what();
        }
    }
}

struct Tally {
    int Value = 0;
};

TEST(RecordFieldsTest, CustomFieldsAndRegistrationMistakes)
{
    // The two functions must undo each other for a value to survive: 21 is read as 42, and 42 is
    // written as 21 again. The integer division in the writer loses nothing here, since the reader
    // produces even numbers.
    const auto fields = Engine::RecordFields<Tally>().Custom(
        "Double",
        [](Tally& t, const Engine::JsonReader& value, Engine::ReadContext&) { t.Value = 2 * value.Int(); },
        [](const Tally& t) { return Json(t.Value / 2); });
    const Json document = Json::parse(R"({"Double": 21})");
    Tally tally;
    // The plain context is enough here because the field holds no reference.
    Engine::ReadContext context;
    fields.Read(tally, Engine::JsonReader(document, "tally.json"), context);
    EXPECT_EQ(tally.Value, 42);
    EXPECT_EQ(fields.Write(tally), document);

    // Registering the same name twice fails while the list is being built, before any data is
    // read.
    EXPECT_THROW(Engine::RecordFields<Tally>().Field("Value", &Tally::Value).Field("Value", &Tally::Value),
                 std::logic_error);
    // With no field registered yet, Required() has nothing to apply to.
    EXPECT_THROW(Engine::RecordFields<Tally>().Required(), std::logic_error);
}

} // namespace
