// Feeds arbitrary bytes through the content-reading layer: JsonFile::Parse, a generic walk of
// whatever parsed, and a record read of a type that uses every converter kind. Bad content may
// only ever surface as ContentError; anything else (a crash, a sanitizer report, another
// exception type) is a finding.
#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs one input through two kinds of reading. LLVMFuzzerTestOneInput parses the bytes, and a
// document that parses goes to Walk, which tries the typed reads on its values whatever their
// kind. The same root is then read as a Sample, whose field table leads on into Entry's through a
// vector, an array and an optional. A record that reads is written, reparsed, read and written
// again, and the two written forms are compared.
enum class Kind { Debris, Castaway, Chest };
constexpr Engine::EnumName<Kind> kKindNames[] = {
    {"Debris", Kind::Debris}, {"Castaway", Kind::Castaway}, {"Chest", Kind::Chest}};
// The parameter is unnamed because only its type matters, to pick this overload. The span stays
// valid after the return because the table has static storage.
constexpr std::span<const Engine::EnumName<Kind>> EnumNames(Kind) { return kKindNames; }

struct Entry {
    Kind Type = Kind::Debris;
    int Count = 0;
    std::optional<float> Delay;

    static const Engine::RecordFields<Entry>& Fields()
    {
        // Built on the first call and kept for the life of the process, so the returned reference
        // never dangles.
        static const auto fields = Engine::RecordFields<Entry>()
                                       .Field("Type", &Entry::Type)
                                       .Required()
                                       .Field("Count", &Entry::Count, Engine::Range(0, 1000))
                                       .Field("Delay", &Entry::Delay);
        return fields;
    }
};

struct Sample {
    std::string Name;
    std::int64_t Seed = 0;
    std::uint32_t Cost = 0;
    double Weight = 0.0;
    bool Boss = false;
    Engine::Vector2 Area;
    Engine::Vector3 Start;
    Engine::Color Tint;
    std::vector<Entry> Entries;
    std::array<Entry, 2> Pair{};
    std::vector<std::vector<float>> Waves;
    std::optional<Entry> Bonus;

    static const Engine::RecordFields<Sample>& Fields()
    {
        static const auto fields = Engine::RecordFields<Sample>()
                                       .Field("Name", &Sample::Name)
                                       .Field("Seed", &Sample::Seed)
                                       .Field("Cost", &Sample::Cost)
                                       .Field("Weight", &Sample::Weight)
                                       .Field("Boss", &Sample::Boss)
                                       .Field("Area", &Sample::Area)
                                       .Field("Start", &Sample::Start)
                                       .Field("Tint", &Sample::Tint)
                                       .Field("Entries", &Sample::Entries)
                                       .Field("Pair", &Sample::Pair)
                                       .Field("Waves", &Sample::Waves)
                                       .Field("Bonus", &Sample::Bonus);
        return fields;
    }
};

// Touches every value through each typed read; refusals are expected and ignored.
void Walk(const Engine::JsonReader& value, std::size_t& budget)
{
    if (budget == 0) {
        return;
    }
    // The budget is shared by reference across the whole recursion, so it caps the values visited
    // in total, not the depth. For an array of 5000 numbers and a budget of 4096, the root takes
    // 1, the first 4095 elements are read and the other 905 calls return at once.
    --budget;
    // Each read gets its own try block, so one refusal does not skip the reads after it. Any other
    // exception type passes through and ends the run.
    const auto attempt = [](auto&& read) {
        try {
            read();
        } catch (const Engine::ContentError& error) {
            // The message is what people see; building it must be safe for any input.
            (void)std::string_view(error.what()).size();
        }
    };
    attempt([&] { (void)value.Int(); });
    attempt([&] { (void)value.Int64(); });
    attempt([&] { (void)value.UInt(); });
    attempt([&] { (void)value.Float(); });
    attempt([&] { (void)value.Bool(); });
    attempt([&] { (void)value.String(); });
    attempt([&] { (void)value.Vector2(); });
    attempt([&] { (void)value.Vector3(); });
    attempt([&] { (void)value.Color(); });
    attempt([&] { (void)value.Enum<Kind>(); });
    attempt([&] { (void)Engine::ReadContext::ParseReference(value); });
    if (value.IsObject()) {
        // Wrapped like the reads, so an object with other keys still has its members walked.
        attempt([&] { value.ExpectOnly({"Name", "Type"}); });
        for (const auto& [key, member] : value.Members()) {
            Walk(member, budget);
        }
    } else if (value.IsArray()) {
        for (const Engine::JsonReader& element : value.Elements()) {
            Walk(element, budget);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The length is passed explicitly because the input has no terminator and may hold zero bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json document;
    try {
        document = Engine::JsonFile::Parse(text, "fuzz.json");
    } catch (const Engine::ContentError&) {
        return 0;
    }

    const Engine::JsonReader root(document, "fuzz.json");
    std::size_t budget = 4096;
    Walk(root, budget);

    try {
        const Sample sample = Engine::ReadRecord<Sample>(root);
        // Whatever was accepted must store and read back.
        const nlohmann::ordered_json written = Engine::WriteRecord(sample);
        // Going through text exercises the parser on the writer's output, not just the in-memory
        // tree.
        const nlohmann::ordered_json reparsed = Engine::JsonFile::Parse(written.dump(), "fuzz-written.json");
        const Sample again = Engine::ReadRecord<Sample>(Engine::JsonReader(reparsed, "fuzz-written.json"));
        // The JSON forms are compared, so Sample needs no equality operator. Key order counts too,
        // since ordered_json keeps it.
        if (Engine::WriteRecord(again) != written) {
            // A trap is not an exception, so the handler below cannot swallow a mismatch.
            __builtin_trap();
        }
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
