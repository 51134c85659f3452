#pragma once

#include "platform/content/FieldIO.h"
#include "platform/content/ObjectReference.h"
#include "platform/content/RecordFields.h"
#include "platform/math/Random.h"

#include <cmath>
#include <string>
#include <vector>

namespace Velk::Utility {

namespace BagDetail {
// "Error {target}/{total}" on the engine log: a draw that found no entry.
void ReportNoEntry(float target, float total);
std::string ShowWeight(float weight);
// Hand-written decimals may sum a hair away from what the float running sum gives.
bool SameWeight(float stored, float computed);
} // namespace BagDetail

// A weighted bag of templates. The running sums are worked out once, by Reorder while the data
// is authored, and stored with the asset; a draw only walks them. Loading refuses a bag whose
// stored sums are not what Reorder would have written (weights edited afterwards), because such
// a bag draws with the wrong odds or draws nothing at all.
template <class T>
class Bag {
public:
    struct Entry {
        // Sum of the weights up to and including this entry, as of the last Reorder.
        float AccumulatedWeight = 0.0f;
        // The bag's total as of the last Reorder; the same in every entry, kept for the reader.
        float BagWeight = 0.0f;
        float Weight = 0.0f;
        T Item{};

        static const Engine::RecordFields<Entry>& Fields()
        {
            static const auto fields = Engine::RecordFields<Entry>()
                                           .Field("AccumulatedWeight", &Entry::AccumulatedWeight)
                                           .Required()
                                           .Field("BagWeight", &Entry::BagWeight)
                                           .Required()
                                           .Field("Weight", &Entry::Weight)
                                           .Required()
                                           .Field("Item", &Entry::Item, Engine::FieldConverterFor<T>::Make())
                                           .Required();
            return fields;
        }
    };

    // Authoring step: recomputes the stored running sums from the weights.
    void Reorder()
    {
        accumulatedWeight = 0.0f;
        for (Entry& entry : list) {
            accumulatedWeight += entry.Weight;
            entry.AccumulatedWeight = accumulatedWeight;
        }
        for (Entry& entry : list) entry.BagWeight = accumulatedWeight;
    }

    // One value from the shared source. Earliest entry wins a tie, so a weight-0 entry behind
    // another is never drawn and a bag with total 0 always gives its first entry. No entry
    // reaching the target (an empty bag) logs and gives T{}.
    T GetRandom() const
    {
        const float target = Engine::Random::value() * accumulatedWeight;
        for (const Entry& entry : list) {
            if (entry.AccumulatedWeight >= target) return entry.Item;
        }
        BagDetail::ReportNoEntry(target, accumulatedWeight);
        return T{};
    }

protected:
    std::vector<Entry> list;
    float accumulatedWeight = 0.0f;

private:
    friend struct Engine::FieldIO<Bag<T>>;

    static const Engine::RecordFields<Bag>& StoredFields()
    {
        static const auto fields = Engine::RecordFields<Bag>()
                                       .Field("list", &Bag::list)
                                       .Required()
                                       .Field("accumulatedWeight", &Bag::accumulatedWeight)
                                       .Required();
        return fields;
    }

    static void Read(Bag& bag, const Engine::JsonReader& value, Engine::ReadContext& context)
    {
        StoredFields().Read(bag, value, context);
        const Engine::JsonReader items = value.Child("list");
        float sum = 0.0f;
        for (std::size_t i = 0; i < bag.list.size(); ++i) {
            const Entry& entry = bag.list[i];
            const Engine::JsonReader at = items.At(i);
            if (entry.Weight < 0.0f)
                at.Child("Weight").Fail("a weight may not be negative, got " + BagDetail::ShowWeight(entry.Weight));
            if constexpr (requires { entry.Item == nullptr; }) {
                if (entry.Item == nullptr) at.Child("Item").Fail("every entry needs an item");
            }
            sum += entry.Weight;
            if (!BagDetail::SameWeight(entry.AccumulatedWeight, sum))
                at.Child("AccumulatedWeight")
                    .Fail("stored running sum " + BagDetail::ShowWeight(entry.AccumulatedWeight) +
                          " disagrees with the weights (" + BagDetail::ShowWeight(sum) + "); reorder the bag and save it");
        }
        // Compared exactly with the last stored sum: a total even slightly above it would let a
        // draw near 1 miss every entry.
        const float last = bag.list.empty() ? 0.0f : bag.list.back().AccumulatedWeight;
        if (bag.accumulatedWeight != last)
            value.Child("accumulatedWeight")
                .Fail("stored total " + BagDetail::ShowWeight(bag.accumulatedWeight) + " is not the last running sum (" +
                      BagDetail::ShowWeight(last) + "); reorder the bag and save it");
        for (std::size_t i = 0; i < bag.list.size(); ++i) {
            if (!BagDetail::SameWeight(bag.list[i].BagWeight, bag.accumulatedWeight))
                items.At(i).Child("BagWeight")
                    .Fail("stored bag weight " + BagDetail::ShowWeight(bag.list[i].BagWeight) + " is not the total (" +
                          BagDetail::ShowWeight(bag.accumulatedWeight) + "); reorder the bag and save it");
        }
    }
};

} // namespace Velk::Utility

// The authored form: {"list": [{"AccumulatedWeight", "BagWeight", "Weight", "Item"}...],
// "accumulatedWeight": total}. A record field of this type takes
// Engine::FieldConverterFor<Velk::Utility::Bag<T>>::Make() as its converter.
template <class T>
struct Engine::FieldIO<Velk::Utility::Bag<T>> {
    static void Read(Velk::Utility::Bag<T>& bag, const JsonReader& value, LoadContext& context)
    {
        Velk::Utility::Bag<T>::Read(bag, value, context);
    }
};
