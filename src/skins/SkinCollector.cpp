/*
 * Holds the scene's skin materials and answers static lookups from the table that woke last. Every
 * lookup first asks Current for that table; the indexed ones then go through Pick, which checks
 * the range. Callers must accept a null material, since either step can come up empty. List
 * lengths are checked earlier, while the table's fields are being read.
 */
#include "skins/SkinCollector.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Converter.h"
#include "platform/core/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFields.h"

#include <string>

namespace Velk::Skins {

namespace {
using MaterialList = std::vector<std::shared_ptr<Engine::Material>>;

// The skin indices are shared with the start screen's entries and the stored choice, so a table
// of another length is a content fault, caught when the table is loaded.
Engine::Converter<MaterialList> SkinList()
{
    Engine::Converter<MaterialList> list = Engine::VectorOf(Engine::FieldConverterFor<std::shared_ptr<Engine::Material>>::Make());
    // The stock reader is copied out before list.Read is replaced, because the new reader calls
    // it. Capturing it by value keeps it alive after this function returns.
    auto read = list.Read;
    list.Read = [read](MaterialList& member, const Engine::JsonReader& value, Engine::ReadContext& context) {
        read(member, value, context);
        // Checked after reading, when the size is known: 7 entries fail with "expected 8 skin
        // materials, got 7".
        if (member.size() != static_cast<std::size_t>(SkinCollector::kSkinCount))
            value.Fail("expected " + std::to_string(SkinCollector::kSkinCount) + " skin materials, got " +
                       std::to_string(member.size()));
    };
    return list;
}
} // namespace

void SkinCollector::Awake()
{
    _instance = Engine::Ref<SkinCollector>(this);
    // A new table re-arms the warning, so its later absence is reported once more.
    _warnedMissing = false;
}

SkinCollector* SkinCollector::Current()
{
    SkinCollector* current = _instance.get();
    if (current == nullptr && !_warnedMissing) {
        _warnedMissing = true;
        Engine::Debug::LogWarning("No skin collector in the scene: ships keep their own colours");
    }
    return current;
}

std::shared_ptr<Engine::Material> SkinCollector::Pick(const MaterialList& list, int id, const char* what)
{
    // With 8 entries, ids 0 to 7 are valid; 8 and -1 both log an error and give null.
    if (id >= 0 && static_cast<std::size_t>(id) < list.size()) return list[static_cast<std::size_t>(id)];
    Engine::Debug::LogError(std::string("No ") + what + " skin " + std::to_string(id) + " in the skin collector");
    return nullptr;
}

std::shared_ptr<Engine::Material> SkinCollector::GetColor(int id)
{
    SkinCollector* table = Current();
    return table != nullptr ? Pick(table->Skins, id, "raft") : nullptr;
}

std::shared_ptr<Engine::Material> SkinCollector::GetColorUnit(int id)
{
    SkinCollector* table = Current();
    return table != nullptr ? Pick(table->SkinsUnit, id, "unit") : nullptr;
}

std::shared_ptr<Engine::Material> SkinCollector::GetDefaultSkin()
{
    SkinCollector* table = Current();
    // No index is involved, so null here means no table or a field left unset, and no error is
    // logged.
    return table != nullptr ? table->DefaultSkins : nullptr;
}

std::shared_ptr<Engine::Material> SkinCollector::GetDefaultSkinUnit()
{
    SkinCollector* table = Current();
    return table != nullptr ? table->DefaultSkinUnit : nullptr;
}

} // namespace Velk::Skins

FLOTSAM_COMPONENT(Velk::Skins::SkinCollector, "Velk.Skins.SkinCollector", [](auto& f) {
    // Both lists use the length-checking converter; the two single materials use the ordinary one.
    f.Field("Skins", &Velk::Skins::SkinCollector::Skins, Velk::Skins::SkinList())
        .Field("DefaultSkins", &Velk::Skins::SkinCollector::DefaultSkins)
        .Field("SkinsUnit", &Velk::Skins::SkinCollector::SkinsUnit, Velk::Skins::SkinList())
        .Field("DefaultSkinUnit", &Velk::Skins::SkinCollector::DefaultSkinUnit);
});
