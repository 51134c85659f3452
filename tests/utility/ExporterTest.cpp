/*
 * Reads typed values through exporters whose storedObject callback returns a std::any. Value()
 * runs the callback on every read and unwraps the result as the exporter's own type. A result of
 * another type, an empty one or a missing callback ends in a GameException.
 */
#include "support/EngineFixture.h"

#include "platform/core/GameException.h"
#include "utility/Exporter.h"

#include <gtest/gtest.h>

namespace Velk::Utility {
namespace {

using Engine::Vector3;

TEST(ExporterTest, ValueRunsTheCallbackAtEveryRead)
{
    int health = 5;
    Exporter_Int exporter;
    exporter.unit = 2;
    // Captured by reference, so a later change to health shows in the next read without touching
    // the exporter.
    exporter.storedObject = [&health] { return std::any(health); };
    const IIngredientInterface<int>& ingredient = exporter;

    EXPECT_EQ(ingredient.Value(), 5);
    health = 40;
    EXPECT_EQ(ingredient.Value(), 40);

    Vector3 where{1.0f, 2.0f, 3.0f};
    Exporter_Vector3 position;
    position.storedObject = [&where] { return std::any(where); };
    EXPECT_EQ(position.Value(), where);
    where.x = -7.0f;
    EXPECT_EQ(position.Value().x, -7.0f);
}

TEST(ExporterTest, AResultOfAnotherTypeIsAnInvalidCast)
{
    // std::any unwraps by exact type: a float is not converted to int, even when it holds a whole
    // number such as 5.
    const std::pair<const char*, std::any> results[] = {
        {"a float for an int", std::any(5.0f)},
        {"a text for an int", std::any(std::string("5"))},
        {"nothing", std::any()},
    };
    for (const auto& [what, result] : results) {
        SCOPED_TRACE(what);
        Exporter_Int exporter;
        exporter.storedObject = [result] { return result; };
        EXPECT_THROW(
            {
                try {
                    (void)exporter.Value();
                } catch (const GameException& e) {
                    EXPECT_NE(std::string(e.what()).find("Specified cast is not valid"), std::string::npos);
                    // Rethrown so that EXPECT_THROW still sees the exception after its text was
                    // checked.
                    throw;
                }
            },
            GameException);
    }
    Exporter_Vector3 vector;
    vector.storedObject = [] { return std::any(3); };
    EXPECT_THROW((void)vector.Value(), GameException);
}

TEST(ExporterTest, WithoutACallbackReadingSaysWhatToSet)
{
    Exporter_Int exporter;
    try {
        (void)exporter.Value();
        ADD_FAILURE() << "read without a callback";
    } catch (const GameException& e) {
        EXPECT_NE(std::string(e.what()).find("set storedObject"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace Velk::Utility
