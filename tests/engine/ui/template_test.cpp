/*
 * Builds a popup from a JSON template under the fixture's canvas and follows the template's values
 * to where they take effect. The rectangle and the component fields are read first, then the
 * driver presses the button and types into the field, which works only if the references between
 * objects were resolved. A second, faulty document must fail with an error that says where the
 * fault lies. Both builds share one registry, which has to know the UI components before anything
 * is instantiated.
 */
#include "engine/resources/resources.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;
using eng::Vec2;

// A popup described by a template, as the game's screens are: fields land before the
// creation hooks, references between its objects resolve, and it works through the driver.
class TemplateTest : public UiFixture {};

TEST_F(TemplateTest, DescribesUiWithEveryWidgetsFields) {
    eng::ComponentRegistry registry;
    registerUiComponents(registry);
    // Empty roots will do, since the template names no asset to load.
    eng::Resources resources{eng::ResourceRoots{}};
    // References are paths below the popup's root, as in find(), while the driver's paths start
    // with the root's own name. Several values are picked for the checks further down, such as the
    // stray letter in "42x".
    const auto document = nlohmann::json::parse(R"({
      "name": "Popup",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "CanvasGroup", "fields": {"alpha": 1, "blocksRaycasts": true}},
        {"type": "Image", "fields": {"color": "#00000066"}}
      ],
      "children": [
        {"name": "Ok", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                               "anchoredPosition": [0, 100], "sizeDelta": [300, 120]}},
          {"type": "Image", "fields": {"color": [1, 0.6, 0.1], "cornerRadius": 60}},
          {"type": "Button", "fields": {"transition": "ColorTint", "targetGraphic": {"ref": "Ok"},
                                        "colors": {"pressed": "#808080", "fadeDuration": 0}}}
        ], "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "<b>OK</b>", "fontSize": 48, "alignment": "MiddleCenter",
                                        "raycastTarget": false}}
          ]}
        ]},
        {"name": "Music", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [200, 80]}},
          {"type": "Image"},
          {"type": "Toggle", "fields": {"isOn": true, "graphic": {"ref": "Music/Check"}}}
        ], "children": [
          {"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}
        ]},
        {"name": "Age", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}},
          {"type": "Image"},
          {"type": "TextInput", "fields": {"contentType": "IntegerNumber", "characterLimit": 3, "text": "42x",
                                           "textComponent": {"ref": "Age/Text"}}}
        ], "children": [
          {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
        ]}
      ]
    })");
    auto built = eng::instantiateFromJson(world, registry, resources, document, canvasObject, "popup.json");
    ASSERT_TRUE(built.ok()) << built.error().message;
    eng::Object* popup = built.value();

    // Laid out from the template's anchors: the button sits 100 units above the bottom.
    const Rect ok = RectTransform::of(*popup->find("Ok"))->worldRect();
    // The anchor is at half of 1080 units, so x runs from 540 - 150 to 540 + 150. The pivot is on
    // the bottom edge, so y runs from 100 to 100 + 120.
    expectRect(ok, {390, 100}, {690, 220}, "Ok");
    auto* button = popup->find("Ok")->getComponent<Button>();
    EXPECT_EQ(button->colors().pressed, eng::Color::rgba8(128, 128, 128));
    EXPECT_EQ(button->colors().normal, (eng::Color{1, 1, 1, 1}));  // left out: the default
    auto* toggle = popup->find("Music")->getComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(popup->find("Music/Check")->getComponent<Image>()->tint().a, 1);
    auto* age = popup->find("Age")->getComponent<TextInput>();
    // The number field drops the x. The Text has no text in the template, so its "42" comes from
    // the input through the reference.
    EXPECT_EQ(age->text(), "42");
    EXPECT_EQ(popup->find("Age/Text")->getComponent<Text>()->text(), "42");

    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    ASSERT_TRUE(driver->press("Popup/Ok").ok());
    // A fadeDuration of 0 puts the pressed colour on at once, with no frames to wait for. The
    // click is counted after the release.
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().pressed);
    driver->release();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(driver->type("Popup/Age", "123").ok());
    EXPECT_EQ(age->text(), "421");  // three digits at most

    // A bad value names its place.
    const auto bad =
        nlohmann::json::parse(R"({"components": [{"type": "Text", "fields": {"alignment": "Middle"}}]})");
    // setLogSink hands back the sink it replaces, so quiet holds the former one. It is put back
    // before the assertions, because a failed ASSERT leaves the test at once and the log would
    // stay muted.
    eng::LogSink quiet = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    auto failed = eng::instantiateFromJson(world, registry, resources, bad, canvasObject, "bad.json");
    eng::setLogSink(quiet);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("/components/0/fields/alignment"), std::string::npos);
}

}  // namespace
