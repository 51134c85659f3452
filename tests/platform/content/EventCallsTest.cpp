/*
 * Checks method calls that are authored in JSON on UI events: they are bound when a scene is
 * built, run when the event fires, and refused with file and field when they cannot be bound. A
 * recorder component writes each call it receives to one static list. A test builds a scene, fires
 * events and then takes the list, which also empties it, so each comparison sees only what has run
 * since the last one. The same kind of call also goes through the content checker, and the
 * registry's call by name is tested with arguments given as text.
 */
#include "support/EngineFixture.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateBuilder.h"
#include "platform/services/TempDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <fstream>

namespace Engine::Testing {
namespace {

// Writes what it is called with; its Awake adds a listener from code to a button beside it, as
// game screens do, to show where code listeners land relative to authored ones.
class CallRecorder : public Behaviour {
public:
    // Shared by all recorders, so that one list shows the order of calls across objects and the
    // static methods can write to it too. The label tells the instances apart.
    inline static std::vector<std::string> calls;
    std::string label = "?";

    void Ping() { calls.push_back(label + ".Ping"); }
    void Score(int value) { calls.push_back(label + ".Score " + std::to_string(value)); }
    void Flag(bool value) { calls.push_back(label + ".Flag " + (value ? "true" : "false")); }
    // std::to_string prints a float with six decimals, so 0.25 is recorded as "0.250000".
    void Ratio(float value) { calls.push_back(label + ".Ratio " + std::to_string(value)); }
    void Say(const std::string& text) { calls.push_back(label + ".Say " + text); }
    // A static method has no instance and so no label; its line is the bare name.
    static void Win() { calls.push_back("Win"); }
    static void WinBy(int margin) { calls.push_back("WinBy " + std::to_string(margin)); }

    void Awake() override
    {
        // In kMenuScene only the recorder on "Menu" sits beside a button, so the other two add
        // nothing. The listener is added during the build, before a test can add its own.
        if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { calls.push_back(label + ".Awake listener"); });
    }
};

// JSON and InvokeMethod find the methods by the names given here, and the error for an unknown
// method lists them in this order. Method and StaticMethod also decide whether a call needs a
// target or must not have one.
FLOTSAM_COMPONENT(CallRecorder, "Test.CallRecorder", [](auto& f) {
    f.Field("label", &CallRecorder::label)
        .Method("Ping", &CallRecorder::Ping)
        .Method("Score", &CallRecorder::Score)
        .Method("Flag", &CallRecorder::Flag)
        .Method("Ratio", &CallRecorder::Ratio)
        .Method("Say", &CallRecorder::Say)
        .StaticMethod("Win", &CallRecorder::Win)
        .StaticMethod("WinBy", &CallRecorder::WinBy);
});

// "Logic" is reached through "$scene"; "Rate" and "Panel" are relative to "Menu". The static call
// sits between targeted ones: it must still run in its authored place.
constexpr const char* kMenuScene = R"({"objects": [
    {"name": "Logic", "components": [{"type": "Test.CallRecorder", "label": "logic"}]},
    {"name": "Menu", "components": [
        {"type": "Button", "onClick": [
            {"target": {"$scene": "Logic"}, "component": "Test.CallRecorder", "method": "Ping"},
            {"component": "Test.CallRecorder", "method": "Win"},
            {"target": "Rate", "component": "Test.CallRecorder", "method": "Score", "argument": 3},
            {"target": "Panel", "component": "GameObject", "method": "SetActive", "argument": false}]},
        {"type": "Test.CallRecorder", "label": "menu"},
        {"type": "Toggle", "isOn": false, "onValueChanged": [
            {"target": "Rate", "component": "Test.CallRecorder", "method": "Flag"},
            {"target": "Rate", "component": "Test.CallRecorder", "method": "Flag", "argument": false},
            {"target": "Panel", "component": "GameObject", "method": "SetActive"}]},
        {"type": "Slider", "onValueChanged": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Ratio"},
                                              {"component": "Test.CallRecorder", "method": "WinBy", "argument": 2}]},
        {"type": "InputField", "onEndEdit": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Say"},
                                             {"target": "Rate", "component": "Test.CallRecorder", "method": "Say", "argument": "fixed"}]}],
     "children": [{"name": "Rate", "components": [{"type": "Test.CallRecorder", "label": "rate"}]}, {"name": "Panel"}]}]})";

// Keeps the objects that the tests act on and starts each test with an empty list, since the list
// outlives any single scene.
class EventCallsTest : public EngineFixture {
protected:
    EventCallsTest() { CallRecorder::calls.clear(); }
    ~EventCallsTest() override { Resources::ClearCache(); }

    // Swaps an empty list in and returns the old one, so nothing is compared twice.
    std::vector<std::string> TakeRecorded() { return std::exchange(CallRecorder::calls, {}); }

    GameObject* LoadMenu()
    {
        // The second argument is only the name that errors would carry; the text comes from the
        // constant above.
        const auto roots = TemplateBuilder::BuildScene(nlohmann::ordered_json::parse(kMenuScene), "menu.json");
        // Roots come back in file order, so index 0 is "Logic" and index 1 is "Menu".
        logic = roots.at(0);
        menu = roots.at(1);
        panel = menu->transform()->Find("Panel")->gameObject();
        return menu;
    }

    GameObject* logic = nullptr;
    GameObject* menu = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(EventCallsTest, AuthoredCallsRunInFileOrderBeforeListenersAddedByCode)
{
    LoadMenu();
    auto* button = menu->GetComponent<Button>();
    // Added after the build, so it has to run after the listener that the recorder's Awake added.
    button->onClick.AddListener([] { CallRecorder::calls.push_back("test listener"); });

    button->OnPointerClick({});
    // The fourth authored call, SetActive(false) on "Panel", leaves no line in the list; the check
    // on the panel below covers it.
    EXPECT_EQ(TakeRecorded(), (std::vector<std::string>{"logic.Ping", "Win", "rate.Score 3", "menu.Awake listener", "test listener"}));
    EXPECT_FALSE(panel->activeSelf());

    // The toggle's own value reaches the methods that take a bool and no constant.
    menu->GetComponent<Toggle>()->SetIsOn(true);
    // The first Flag call gets the toggle's new value, while the second keeps its authored false.
    // The third call passes the toggle's true to SetActive, which shows the panel that the button
    // had hidden.
    EXPECT_EQ(TakeRecorded(), (std::vector<std::string>{"rate.Flag true", "rate.Flag false"}));
    EXPECT_TRUE(panel->activeSelf());

    // The events are fired directly, without moving the slider or typing. Ratio receives the 0.25,
    // but WinBy takes an int and uses its authored 2.
    menu->GetComponent<Slider>()->onValueChanged.Invoke(0.25f);
    menu->GetComponent<InputField>()->onEndEdit.Invoke("typed");
    EXPECT_EQ(TakeRecorded(), (std::vector<std::string>{"rate.Ratio 0.250000", "WinBy 2", "rate.Say typed", "rate.Say fixed"}));
}

TEST_F(EventCallsTest, ACallWhoseTargetWasDestroyedIsSkipped)
{
    LoadMenu();
    // Three ways to lose a target: the whole object, only the component on an object that stays,
    // and an object whose own SetActive is called.
    Object::Destroy(logic);
    Object::Destroy(menu->transform()->Find("Rate")->GetComponent<CallRecorder>());
    Object::Destroy(panel);
    // The step comes before the click so that the destruction has taken effect by then.
    Step();

    menu->GetComponent<Button>()->OnPointerClick({});
    // Three of the four authored calls have lost their target. The static call never had one, so
    // it still runs, followed by the listener from Awake.
    EXPECT_EQ(TakeRecorded(), (std::vector<std::string>{"Win", "menu.Awake listener"}));
    // The same two remain in the count; calls with a dead target are not counted.
    EXPECT_EQ(menu->GetComponent<Button>()->onClick.GetListenerCount(), 2);
}

TEST_F(EventCallsTest, EveryFaultInACallRefusesTheLoadAtItsField)
{
    struct Case {
        const char* what;
        const char* component;  // the entry on "Menu"; its child "Rate" has a recorder, "Panel" nothing
        // Compared with the end of the reported place, so most rows can leave out the path down to
        // the component.
        const char* where;
        const char* reason;
    };
    // Each row breaks one thing in an otherwise good call, and the place shows how precise the
    // report must be. A wrong value is reported at its own field, such as /onClick/0/argument. If
    // the argument is left out and the event's value does not fit the method, the call itself is
    // named, as /onClick/0. A target is needed for Ping but refused for the static Win.
    const Case cases[] = {
        {"not an array", R"({"type": "Button", "onClick": {"method": "Ping"}})", "/objects/0/components/0/onClick",
         "expected an array"},
        {"a call that is not an object", R"({"type": "Button", "onClick": ["Ping"]})", "/onClick/0", "expected a call"},
        {"an extra key", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Ping", "args": 1}]})",
         "/onClick/0/args", "unknown field \"args\""},
        {"no component", R"({"type": "Button", "onClick": [{"target": "Rate", "method": "Ping"}]})", "/onClick/0/component",
         "missing required field"},
        {"unknown component type", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.Nope", "method": "Ping"}]})",
         "/onClick/0/component", "unknown component type \"Test.Nope\""},
        {"unknown method", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Pong"}]})",
         "/onClick/0/method", "unknown method \"Pong\" of Test.CallRecorder (methods: Ping, Score, Flag, Ratio, Say, Win, WinBy)"},
        {"unknown object method", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "GameObject", "method": "Destroy"}]})",
         "/onClick/0/method", "(methods: SetActive)"},
        {"target without the component", R"({"type": "Button", "onClick": [{"target": "Panel", "component": "Test.CallRecorder", "method": "Ping"}]})",
         "/onClick/0/target", "object 'Panel' has no Test.CallRecorder component"},
        {"target not in the file", R"({"type": "Button", "onClick": [{"target": "Nowhere", "component": "Test.CallRecorder", "method": "Ping"}]})",
         "/onClick/0/target", "no object \"Nowhere\""},
        {"target not in the scene", R"({"type": "Button", "onClick": [{"target": {"$scene": "Gone"}, "component": "GameObject", "method": "SetActive", "argument": true}]})",
         "/onClick/0/target", "no object \"Gone\" in the scene"},
        {"no target", R"({"type": "Button", "onClick": [{"component": "Test.CallRecorder", "method": "Ping"}]})", "/onClick/0/target",
         "missing required field"},
        {"a template as target", R"({"type": "Button", "onClick": [{"target": {"$prefab": "X"}, "component": "Test.CallRecorder", "method": "Ping"}]})",
         "/onClick/0/target", "expected the object Test.CallRecorder.Ping runs on"},
        {"a target for a static method", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Win"}]})",
         "/onClick/0/target", "Test.CallRecorder.Win is static and takes no \"target\""},
        {"argument of the wrong type", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Score", "argument": "three"}]})",
         "/onClick/0/argument", "expected an integer"},
        {"a fraction for an int", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Score", "argument": 2.5}]})",
         "/onClick/0/argument", "expected an integer"},
        {"argument for a method without one", R"({"type": "Button", "onClick": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Ping", "argument": 1}]})",
         "/onClick/0/argument", "Test.CallRecorder.Ping takes no argument"},
        {"no argument, the event passes none", R"({"type": "Button", "onClick": [{"component": "Test.CallRecorder", "method": "WinBy"}]})",
         "/onClick/0", "Test.CallRecorder.WinBy takes an int: give it an \"argument\" (this event passes nothing)"},
        {"no argument, the event passes another type", R"({"type": "Toggle", "onValueChanged": [{"target": "Rate", "component": "Test.CallRecorder", "method": "Score"}]})",
         "/onValueChanged/0", "takes an int: give it an \"argument\" (this event passes a bool)"},
    };
    for (const Case& c : cases) {
        // Wraps the entry in a scene with "Menu" as its only root, so all places begin with
        // /objects/0/components/0.
        const std::string text = std::string(R"({"objects": [{"name": "Menu", "components": [)") + c.component +
                                 R"(], "children": [{"name": "Rate", "components": [{"type": "Test.CallRecorder"}]}, {"name": "Panel"}]}]})";
        // Counted anew for each case, so that objects left behind by one refused scene do not fail
        // the cases after it.
        const std::size_t before = scene->ObjectCount();
        try {
            TemplateBuilder::BuildScene(nlohmann::ordered_json::parse(text), "faults.json");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "faults.json") << c.what;
            EXPECT_TRUE(e.Where().ends_with(c.where)) << c.what << ": at " << e.Where();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << c.what << ": " << e.Reason();
        }
        // The fault is in a component of the scene's root, so objects may already exist when it is
        // found; they must be gone again once the error arrives.
        EXPECT_EQ(scene->ObjectCount(), before) << c.what << ": a refused scene leaves nothing behind";
    }
}

TEST_F(EventCallsTest, TheContentCheckerReportsFaultyCallsInScenesAndTemplates)
{
    TempDirectory dir;
    const std::filesystem::path content = dir / "content";
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "resources" / "UI");
    // The project's own settings supply the limits that the check works with; the rest of this
    // small content tree is written below.
    std::filesystem::copy_file(std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content" / "settings.json", content / "settings.json");
    // Paths are relative to the content folder, and their directories must already exist. Each
    // stream closes at the end of the statement, before the checker reads the file.
    auto write = [&](const std::filesystem::path& file, const std::string& text) { std::ofstream(content / file) << text; };
    write("build.json", R"({"scenes": ["Boot", "Game"]})");
    // A sound binding must pass: the checker may not refuse good calls.
    write("scenes/Boot.json", kMenuScene);
    // The target "." is the object that holds the button. It does have a recorder, so the method
    // name is the only fault.
    write("scenes/Game.json", R"({"objects": [{"name": "Logic", "components": [{"type": "Test.CallRecorder"},
        {"type": "Button", "onClick": [{"target": ".", "component": "Test.CallRecorder", "method": "Pong"}]}]}]})");
    // "Label" exists but has no recorder, so the fault lies in the target. In a template the place
    // starts at /components, as there is no list of objects around it.
    write("resources/UI/Menu.json", R"({"name": "Menu", "components": [
        {"type": "Toggle", "onValueChanged": [{"target": "Label", "component": "Test.CallRecorder", "method": "Flag"}]}],
        "children": [{"name": "Label"}]})");

    const ContentChecker::Report report = ContentChecker::CheckAll(content);
    // Exactly two faults also means that the good Boot scene raised none. The assertion ends the
    // test here if the count is off, because the next line reads both entries.
    ASSERT_EQ(report.faults.size(), 2u) << ::testing::PrintToString(report.faults);
    // Joined, so the checks do not depend on which file is reported first.
    const std::string all = report.faults[0] + "\n" + report.faults[1];
    EXPECT_NE(all.find("Game.json: /objects/0/components/1/onClick/0/method: unknown method \"Pong\""), std::string::npos) << all;
    EXPECT_NE(all.find("Menu.json: /components/0/onValueChanged/0/target: object 'Label' has no Test.CallRecorder component"),
              std::string::npos)
        << all;
}

TEST_F(EventCallsTest, InvokeMethodCallsARegisteredMethodByName)
{
    LoadMenu();
    GameObject* rate = menu->transform()->Find("Rate")->gameObject();
    // Arguments arrive as text and are converted to the type of the method's parameter: "5"
    // becomes the int 5 and "-0.5" a float.
    ComponentRegistry::InvokeMethod(rate, "Test.CallRecorder", "Score", "5");
    ComponentRegistry::InvokeMethod(rate, "Test.CallRecorder", "Ratio", "-0.5");
    ComponentRegistry::InvokeMethod(rate, "Test.CallRecorder", "Say", "two words");
    // A static method needs no object, so null is accepted here; the table below shows that the
    // same null is refused for Ping.
    ComponentRegistry::InvokeMethod(nullptr, "Test.CallRecorder", "Win");
    // "GameObject" works as a type name here just as in authored calls. It adds no line to the
    // list, so the panel's state is checked instead.
    ComponentRegistry::InvokeMethod(panel, "GameObject", "SetActive", "false");
    EXPECT_EQ(TakeRecorded(), (std::vector<std::string>{"rate.Score 5", "rate.Ratio -0.500000", "rate.Say two words", "Win"}));
    EXPECT_FALSE(panel->activeSelf());

    struct Case {
        GameObject* object;
        const char* type;
        const char* method;
        // No value means that no argument was given, which differs from an empty text: Score
        // answers the first with "give one" and the second with "got".
        std::optional<std::string_view> argument;
        const char* message;
    };
    // The whole text has to convert, so "5x" is refused and not read as 5. "inf" is refused for a
    // float although common number parsers accept it, and "yes" does not count as a bool.
    const Case cases[] = {
        {rate, "Test.Nope", "Ping", {}, "unknown component type \"Test.Nope\""},
        {rate, "Test.CallRecorder", "Pong", {}, "unknown method \"Pong\" of Test.CallRecorder"},
        {panel, "Test.CallRecorder", "Ping", {}, "object 'Panel' has no Test.CallRecorder component"},
        {nullptr, "Test.CallRecorder", "Ping", {}, "Test.CallRecorder.Ping needs an object to run on"},
        {rate, "Test.CallRecorder", "Ping", "1", "Test.CallRecorder.Ping takes no argument"},
        {rate, "Test.CallRecorder", "Score", {}, "Test.CallRecorder.Score takes an int; give one"},
        {rate, "Test.CallRecorder", "Score", "5x", "Test.CallRecorder.Score takes an int, got \"5x\""},
        {rate, "Test.CallRecorder", "Score", "", "takes an int, got \"\""},
        {rate, "Test.CallRecorder", "Ratio", "inf", "takes a float, got \"inf\""},
        {rate, "Test.CallRecorder", "Flag", "yes", "takes a bool, got \"yes\""},
    };
    for (const Case& c : cases) {
        try {
            ComponentRegistry::InvokeMethod(c.object, c.type, c.method, c.argument);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The arguments are checked before the method runs: a call that ran and was then refused would
    // have left a line here.
    EXPECT_TRUE(TakeRecorded().empty());
}

} // namespace
} // namespace Engine::Testing
