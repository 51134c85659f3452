/*
 * Exercises references inside content records, from parsing their written forms to storing what
 * they resolve to. ReadRecordInto walks the fields of Launcher and passes each reference to the
 * context, which either assigns a handle at once or queues the work for ResolvePending. The queued
 * work writes into the launcher and reports faults through a reader, so the launcher and the
 * fixture's document must both stay alive until it has run. Without such a context, reading
 * refuses references.
 */
#include "platform/content/ReadContext.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/RecordFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::ContentReference;
using Engine::ReferenceKind;
using Json = nlohmann::ordered_json;

// Stands in for whatever handle type the template loader stores in a component field.
struct Handle {
    std::string Target;
    bool operator==(const Handle&) const = default;
};

// Projectile lists Prefab as its one accepted kind, while Aim and Spares give no list. This
// difference is what the wrong-kind case relies on.
struct Launcher {
    Handle Projectile;
    Handle Aim;
    std::vector<Handle> Spares;

    static const Engine::RecordFields<Launcher>& Fields()
    {
        static const auto fields = Engine::RecordFields<Launcher>()
                                       .Field("Projectile", &Launcher::Projectile,
                                              Engine::Reference<Handle>({ReferenceKind::Prefab}))
                                       .Field("Aim", &Launcher::Aim, Engine::Reference<Handle>())
                                       .Field("Spares", &Launcher::Spares,
                                              Engine::VectorOf(Engine::Reference<Handle>()));
        return fields;
    }
};

// Resolves templates at once and holds object paths back until "every object exists", as the
// template loader does.
class RecordingContext : public Engine::ReadContext {
public:
    void ResolveReference(const ContentReference& reference, const Engine::JsonReader& at, Assign assign) override
    {
        if (reference.Kind == ReferenceKind::Prefab) {
            assign(Handle{"prefab:" + reference.Path});
        } else {
            // Captures copies because the parameters are references that may be gone when the
            // queue runs. The copied reader still points into the parsed document.
            _pending.push_back([reference, at, assign] {
                if (reference.Path == "Missing") {
                    at.Fail("no object at \"Missing\"");
                }
                if (reference.Path == "WrongType") {
                    // Passes an int where the field holds a Handle, to provoke the type mismatch
                    // fault.
                    assign(42);
                    return;
                }
                assign(Handle{"object:" + reference.Path});
            });
        }
    }

    // Runs the queue in the order the references were read. If an entry throws, clear() is not
    // reached and the queue keeps its entries.
    void ResolvePending()
    {
        for (const auto& resolve : _pending) {
            resolve();
        }
        _pending.clear();
    }

    std::size_t Pending() const { return _pending.size(); }

private:
    std::vector<std::function<void()>> _pending;
};

class ReadContextTest : public ::testing::Test {
protected:
    // Replaces the stored document, so readers from an earlier call, including ones held in a
    // context's queue, must not be used afterwards.
    Engine::JsonReader Read(const std::string& text)
    {
        _document = Engine::JsonFile::Parse(text, "content/Ships/Player.json");
        return Engine::JsonReader(_document, "content/Ships/Player.json");
    }

    // Gives the full what() text, which joins file, path and reason, or "accepted" when nothing
    // was thrown.
    std::string Refusal(const std::function<void()>& act)
    {
        try {
            act();
        } catch (const Engine::ContentError& error) {
            return error.what();
        }
        return "accepted";
    }

private:
    Json _document;
};

TEST_F(ReadContextTest, ParsesEveryReferenceForm)
{
    struct Case {
        const char* Text;
        ReferenceKind Kind;
        const char* Path;
    };
    const Case cases[] = {
        {R"({"$prefab": "Rafts/Raft"})", ReferenceKind::Prefab, "Rafts/Raft"},
        {R"({"$asset": "Levels/Level1"})", ReferenceKind::Asset, "Levels/Level1"},
        {R"({"$scene": "Canvas/Score"})", ReferenceKind::Scene, "Canvas/Score"},
        {R"("Hull/Side0")", ReferenceKind::Relative, "Hull/Side0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto reference = Engine::ReadContext::ParseReference(Read(c.Text));
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(reference->Kind, c.Kind);
        EXPECT_EQ(reference->Path, c.Path);
    }
    // A null is a valid way to say "no reference" and gives an empty optional, not an error.
    EXPECT_FALSE(Engine::ReadContext::ParseReference(Read("null")).has_value());

    // In order: two kinds at once, an unknown kind, a path that is not a string, an empty path in
    // both forms, and two JSON types that cannot be references.
    for (const char* bad : {R"({"$prefab": "A", "$asset": "B"})", R"({"$template": "A"})", R"({"$prefab": 3})",
                            R"({"$asset": ""})", R"("")", "[]", "7"}) {
        EXPECT_NE(Refusal([&] { Engine::ReadContext::ParseReference(Read(bad)); }), "accepted") << bad;
    }
}

TEST_F(ReadContextTest, LoaderContextResolvesNowOrAfterEveryObjectExists)
{
    const Engine::JsonReader reader = Read(R"({
        "Projectile": {"$prefab": "Effects/Harpoon"},
        "Aim": "Tower/Barrel",
        "Spares": [{"$prefab": "A"}, "B", null]
    })");
    Launcher launcher;
    RecordingContext context;
    Engine::ReadRecordInto(launcher, reader, context);

    EXPECT_EQ(launcher.Projectile, Handle{"prefab:Effects/Harpoon"});
    EXPECT_EQ(launcher.Aim, Handle{});  // not yet: held back
    // Aim and "B" are waiting. {"$prefab": "A"} was resolved during the read, and null asks for
    // nothing.
    EXPECT_EQ(context.Pending(), 2u);

    context.ResolvePending();
    EXPECT_EQ(launcher.Aim, Handle{"object:Tower/Barrel"});
    // The late handle must land in the second slot although the vector was filled earlier, and the
    // null leaves an empty handle in the third.
    EXPECT_EQ(launcher.Spares, (std::vector<Handle>{{"prefab:A"}, {"object:B"}, {}}));
}

TEST_F(ReadContextTest, ReferenceFaultsNameTheField)
{
    struct Case {
        const char* Text;
        const char* Message;
    };
    // The wrong kind is refused while the record is being read; the other two faults appear only
    // when the queue runs, yet they must still name the file and field.
    const Case cases[] = {
        {R"({"Projectile": {"$scene": "Player"}})",
         "content/Ships/Player.json: /Projectile: this field does not take that kind of reference (\"Player\")"},
        {R"({"Aim": "Missing"})", "content/Ships/Player.json: /Aim: no object at \"Missing\""},
        {R"({"Spares": ["WrongType"]})",
         "content/Ships/Player.json: /Spares/0: the reference resolved to something this field cannot hold"},
    };
    for (const Case& c : cases) {
        Launcher launcher;
        // A new context for each case, since a throwing entry stays in the queue of the old one.
        RecordingContext context;
        EXPECT_EQ(Refusal([&] {
                      Engine::ReadRecordInto(launcher, Read(c.Text), context);
                      context.ResolvePending();
                  }),
                  c.Message);
    }
}

TEST_F(ReadContextTest, PlainDataRefusesReferencesAndCannotStoreThem)
{
    EXPECT_NE(Refusal([&] { Engine::ReadRecord<Launcher>(Read(R"({"Aim": {"$asset": "Levels/Level1"}})")); })
                  .find("content/Ships/Player.json: /Aim: a reference (\"Levels/Level1\") cannot be used in this file"),
              std::string::npos);
    // Null needs no resolving, so plain data may contain it.
    EXPECT_EQ(Refusal([&] { Engine::ReadRecord<Launcher>(Read(R"({"Aim": null})")); }), "accepted");
    // Writing is refused even though the handles here are empty: the refusal depends on the kind
    // of field, not its value.
    EXPECT_THROW(Engine::WriteRecord(Launcher{}), Engine::RecordWriteError);
}

} // namespace
