/*
 * Drives the UI system as a player would: scenes are built from JSON text, touches and typed text
 * are queued or tapped at screen positions, frames are run, and the outcome is read from
 * components or from one shared log. Buttons, toggles and sliders report into that log through the
 * Recorder in the scene, which they address as target 2, and WorldTapper adds "world" when a press
 * reaches no UI. The order of the entries thus tells who received each touch. Further tests check
 * layout arithmetic, text layout, masks and drawing order by numbers worked out for a 1280 by 720
 * screen with its origin at the bottom left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UISystem.h"
#include "harness/TestWorld.h"

using namespace qmhtest;

namespace {
// Records what authored events and pointer hooks it receives.
class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    // One list for the whole program, shared by Recorder, WorldTapper and Dragger. It outlives the
    // worlds, so entries would leak from one test into the next if UiFixture did not clear it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> l;
        return l;
    }
    void Hit(std::string what) { Log().push_back(what); }
    // The fraction is cut off, so the log holds short whole numbers. A toggle wired to this method
    // arrives as a number too: switching off logs "value 0".
    void Value(float v) { Log().push_back("value " + std::to_string(int(v))); }
};
ENG_REGISTER_COMPONENT(Recorder, eng::Component).Method("Hit", &Recorder::Hit).Method("Value", &Recorder::Value);

// A world-side reader of touch 0, as the game's own input does.
class WorldTapper : public eng::Component {
    ENG_COMPONENT(WorldTapper)
public:
    void OnFrame() override {
        auto& in = world().input();
        // GetMouseButtonDown is true in the frame of the press, so a held touch logs one entry.
        // The second condition leaves presses over UI to the UI.
        if (in.GetMouseButtonDown() && !in.IsPointerOverUI(0)) Recorder::Log().push_back("world");
    }
};
ENG_REGISTER_COMPONENT(WorldTapper, eng::Component);

// A game component on a UI element with its own drag hooks.
class Dragger : public eng::Component {
    ENG_COMPONENT(Dragger)
public:
    void OnPointerDown(const eng::PointerEvent&) override { Recorder::Log().push_back("down"); }
    // Adds up the movement without logging it, so the expected log does not depend on how many
    // move events a drag is made of.
    void OnDrag(const eng::PointerEvent& e) override { moved += e.delta; }
    void OnPointerUp(const eng::PointerEvent&) override { Recorder::Log().push_back("up"); }
    eng::Vec2 moved;
};
ENG_REGISTER_COMPONENT(Dragger, eng::Component);

// A game component on a UI element without pointer hooks: it takes no pointer events.
class Plain : public eng::Component {
    ENG_COMPONENT(Plain)
public:
    void OnFrame() override {}
};
ENG_REGISTER_COMPONENT(Plain, eng::Component);

// Canvas at the reference size; `body` is the list of elements under it.
std::string CanvasScene(const std::string& body) {
    return R"({"objects": [
      {"id": 1, "name": "Log", "components": [{"type": "Recorder", "id": 2}, {"type": "WorldTapper"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1280, 720]}],
       "children": [)" + body + "]}]}";
}

// The name is also the argument of the click event, so a click logs the button's own name. `pos`
// and `size` are JSON arrays written as text, and `extra` is put straight after the last
// component, so it must begin with a comma.
std::string Button(const std::string& name, const std::string& pos, const std::string& size, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": )" + pos +
           R"(, "sizeDelta": )" + size + R"(}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": 2, "method": "Hit", "arg": ")" +
           name + R"("}]})" + extra + "]}";
}

// The log is cleared before the scene is loaded, so anything sent during loading or the first two
// frames shows up in the test's log.
struct UiFixture {
    TestWorld tw;
    explicit UiFixture(const std::string& body) {
        Recorder::Log().clear();
        tw.Load("Ui", CanvasScene(body));
        tw.Frames(2);
    }
    // Screen pixels from the canvas centre (the scaler keeps 1:1 at 1280x720).
    void Tap(float x, float y) { tw.Tap(640 + x, 360 + y); }
    std::vector<std::string>& log() { return Recorder::Log(); }
};
}  // namespace

// Cover lies over the left half of Back, from -100 to 0. It has no button, yet its image takes the
// first tap: neither Back nor the world hears of it. Once catchTouches is off, the same spot
// reaches the button below.
TEST(Pointer, TopmostElementThatCatchesTouchesTakesThePointer) {
    UiFixture f(Button("Back", "[0, 0]", "[200, 100]") + "," +
                R"({"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [-50, 0], "sizeDelta": [100, 100]},
                    {"type": "Image", "color": [0, 0, 0, 0.5]}]})");
    f.Tap(-60, 0);  // under the cover
    f.Tap(60, 0);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"Back"}));
    f.tw.Find("Cover")->GetComponent<eng::Image>()->catchTouches = false;
    f.Tap(-60, 0);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"Back", "Back"}));
}

// The touch on the button is counted as a touch and flagged as over UI at the same time. Since
// "world" comes only after "Ok", the press on the button was not handed to the world as well.
TEST(Pointer, UiOverTheWorldKeepsTheTouchFromTheWorldButRawTouchesStayReadable) {
    UiFixture f(Button("Ok", "[0, 0]", "[200, 100]"));
    auto& in = f.tw.world().input();
    in.QueueTouchDown(0, {640, 360});
    f.tw.Frames(1);
    EXPECT_TRUE(in.IsPointerOverUI(0));
    EXPECT_EQ(in.TouchCount(), 1);
    in.QueueTouchUp(0, {640, 360});
    f.tw.Frames(1);
    f.Tap(400, 300);  // empty screen
    EXPECT_EQ(f.log(), (std::vector<std::string>{"Ok", "world"}));
}

// Panel comes later and covers Under completely, so the first tap arrives only because its group
// does not block.
TEST(Pointer, CanvasGroupThatDoesNotBlockLetsTouchesThroughAndOneNotInteractableStopsClicks) {
    UiFixture f(Button("Under", "[0, 0]", "[200, 100]") + "," +
                R"({"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"},
                    {"type": "CanvasGroup", "blocksRaycasts": false}], "children": [)" + Button("Inner", "[300, 0]", "[50, 50]") + "]}");
    f.Tap(0, 0);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"Under"}));
    auto* group = f.tw.Find("Under")->AddComponent<eng::CanvasGroup>();
    group->interactable = false;
    f.Tap(0, 0);
    // The size stays 1: a group that is not interactable stops the click but still catches the
    // touch, or "world" would have been added.
    EXPECT_EQ(f.log().size(), 1u);
}

TEST(Pointer, ReleaseOffTheButtonIsNoClickAndGameComponentsGetDownDragUp) {
    UiFixture f(Button("B", "[0, 0]", "[100, 100]") + "," +
                R"({"name": "Handle", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [80, 80]},
                    {"type": "Image"}, {"type": "Dragger"}]})");
    f.tw.world().input().QueueTouchDown(0, {640, 360});
    f.tw.Frames(1);
    // The release is at x 840, well outside the button, which spans 590 to 690. The log must stay
    // empty: no click, and no "world" either, because the press began on UI.
    f.tw.world().input().QueueTouchUp(0, {640 + 200, 360});
    f.tw.Frames(2);
    EXPECT_TRUE(f.log().empty());
    auto& in = f.tw.world().input();
    in.QueueTouchDown(0, {940, 360});
    f.tw.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        in.QueueTouchMove(0, {940.0f + 10 * i, 360});
        f.tw.Frames(1);
    }
    in.QueueTouchUp(0, {980, 360});
    f.tw.Frames(1);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"down", "up"}));
    // The finger travels 40 pixels. The lower bound leaves open how much of the start of the
    // movement reaches OnDrag.
    EXPECT_GT(f.tw.Find("Handle")->GetComponent<Dragger>()->moved.x, 20);
}

// The window covers -100 to 100 around the centre and the button 50 to 250, so only the strip from
// 50 to 100 can be seen and touched.
TEST(Mask, ClipsChildrenInDrawingAndInTouches) {
    UiFixture f(R"({"name": "Window", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
                    {"type": "Mask"}], "children": [)" + Button("Wide", "[150, 0]", "[200, 50]") + "]}");
    f.Tap(200, 0);  // the button's part outside the window: the touch falls through to the world
    f.Tap(80, 0);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"world", "Wide"}));
    eng::DrawList list;
    f.tw.Find("Wide")->GetComponent<eng::Image>()->CollectDraw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    ASSERT_TRUE(list.Items()[0].clip.has_value());
    // The clip is the window's rectangle in screen pixels: 640 - 100 and 360 - 100 for the corner,
    // then its size.
    EXPECT_EQ(*list.Items()[0].clip, (eng::Rect{540, 260, 200, 200}));
}

// Corner hangs from the top right of the screen: its pivot is at (1280 - 10, 720 - 20) = (1270,
// 700), and as the pivot is its own top right corner, the rectangle starts at (1170, 650). Stretch
// has its anchors apart in x, so sizeDelta is added to the parent's width: 1280 - 40 = 1240,
// centred from x 20.
TEST(RectTransforms, AnchorsPivotAndScreenToLocal) {
    UiFixture f(R"({"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                    "pivot": [1, 1], "anchoredPosition": [-10, -20], "sizeDelta": [100, 50]}]},
                   {"name": "Stretch", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                    "pivot": [0.5, 0], "sizeDelta": [-40, 80]}]})");
    auto* corner = f.tw.Find("Corner")->GetComponent<eng::RectTransform>();
    EXPECT_EQ(corner->ScreenRect(), (eng::Rect{1170, 650, 100, 50}));
    eng::Vec2 local;
    ASSERT_TRUE(corner->ScreenPointToLocalPoint({1270, 700}, local));
    // Local points are measured from the pivot, so the pivot's own screen position gives zero.
    EXPECT_EQ(local, (eng::Vec2{0, 0}));
    auto* stretch = f.tw.Find("Stretch")->GetComponent<eng::RectTransform>();
    EXPECT_EQ(stretch->Size(), (eng::Vec2{1240, 80}));
    EXPECT_EQ(stretch->ScreenRect(), (eng::Rect{20, 0, 1240, 80}));
    // Moving the plain transform moves the anchored position with it.
    corner->transform().localPosition.x -= 5;
    // The anchored position follows a change of the transform during the next frame.
    f.tw.Frames(1);
    EXPECT_FLOAT_EQ(corner->anchoredPosition.x, -15);
}

// The width alone asks for a scale of 2, the height for 1. Halfway between them the scale is the
// geometric mean, about 1.414, and not the average of 1.5.
TEST(CanvasScaler, MatchesWidthOrHeight) {
    eng::CanvasScaler s;
    s.referenceResolution = {1280, 720};
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.ComputeScale(2560, 720), 2);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ComputeScale(2560, 720), 1);
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.ComputeScale(2560, 720), std::sqrt(2.0f), 1e-5);
}

TEST(Texts, BestFitPicksTheLargestSizeThatFitsAndHonoursTheMinimum) {
    UiFixture f(R"({"name": "T", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
                    {"type": "Text", "text": "Hello there", "bestFit": true, "minSize": 10, "maxSize": 60}]})");
    auto* t = f.tw.Find("T")->GetComponent<eng::Text>();
    int size = t->ResolvedFontSize();
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 60);
    EXPECT_LE(t->Layout().height, 60);
    // Fixing the size one step above the chosen one must overflow the 60 pixel box; this proves
    // that best fit did not stop too early.
    t->bestFit = false;
    t->fontSize = size + 1;
    EXPECT_GT(t->Layout().height, 60) << "one size larger no longer fits";
    t->bestFit = true;
    t->text = std::string(400, 'x') + " the end";
    // This text fits at no allowed size, so the minimum is used even though the text overflows.
    EXPECT_EQ(t->ResolvedFontSize(), 10);
    t->minSize = 14;  // settable while running
    EXPECT_EQ(t->ResolvedFontSize(), 14);
}

TEST(Texts, MeasuredHeightGrowsWithWrappedLinesAndTagsDoNotCount) {
    UiFixture f(R"({"name": "T", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
                    {"type": "Text", "text": "one", "fontSize": 20}]})");
    auto* t = f.tw.Find("T")->GetComponent<eng::Text>();
    float one = t->PreferredHeight();
    EXPECT_GT(one, 20);
    t->text = "many words that will never fit on one line of this box";
    // More than two and a half times one line means that the text wraps onto at least three lines.
    EXPECT_GT(t->PreferredHeight(), 2.5f * one);
    t->text = "<b>bold</b> and <color=#ff0000>red</color>";
    eng::TextBlock b = t->Layout();
    ASSERT_EQ(b.lines.size(), 1u);
    // The runs are "bold", " and " and "red": a new one starts wherever the style changes, and the
    // tags themselves are in none of them.
    ASSERT_EQ(b.lines[0].runs.size(), 3u);
    EXPECT_EQ(b.lines[0].runs[0].text, "bold");
    EXPECT_EQ(b.lines[0].runs[2].text, "red");
    EXPECT_EQ(b.lines[0].runs[2].color, (eng::Color{1, 0, 0, 1}));
    // An unknown tag is ordinary text and stays visible, brackets included.
    t->text = "<u>not a tag</u>";
    EXPECT_EQ(t->Layout().lines[0].runs[0].text, "<u>not a tag</u>");
}

// The ScrollRect's "content" is 20, the id of the RectTransform component and not that of its
// object, 19. Content is anchored to the top edge with its pivot there, so it grows downwards as
// rows are added.
TEST(Layout, VerticalListGrowsAsRowsAreAddedAndScrollsByNormalisedPosition) {
    UiFixture f(R"({"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"},
                    {"type": "Mask"}, {"type": "ScrollRect", "content": 20}],
       "children": [{"name": "Content", "id": 19, "components": [{"type": "RectTransform", "id": 20, "anchorMin": [0, 1],
                    "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                    {"type": "VerticalLayoutGroup", "spacing": 10, "paddingTop": 5}, {"type": "ContentSizeFitter"}]}]})");
    eng::Object* content = f.tw.Find("Content");
    for (int i = 0; i < 5; ++i) {
        auto* row = eng::CreateObject("Row" + std::to_string(i), content);
        row->AddComponent<eng::RectTransform>()->sizeDelta = {0, 50};
        row->AddComponent<eng::Image>();
    }
    f.tw.Frames(1);
    auto* rt = content->GetComponent<eng::RectTransform>();
    // Top padding, five rows and the four gaps between them make 295.
    EXPECT_FLOAT_EQ(rt->Size().y, 5 + 5 * 50 + 4 * 10);
    auto* row0 = f.tw.Find("Row0")->GetComponent<eng::RectTransform>();
    auto* row1 = f.tw.Find("Row1")->GetComponent<eng::RectTransform>();
    EXPECT_FLOAT_EQ(row0->ScreenRect().y + 50, 360 + 100 - 5) << "first row at the top";
    // One row's height of 50 plus the gap of 10; lower rows have the smaller y.
    EXPECT_FLOAT_EQ(row0->ScreenRect().y - row1->ScreenRect().y, 60);
    EXPECT_FLOAT_EQ(row0->Size().x, 300) << "rows take the list's width";
    auto* scroll = f.tw.Find("View")->GetComponent<eng::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // 1 is the top of the list and 0 the bottom. The content is 295 high in a view of 200, so this
    // moves it by 95 pixels, which shows in the rows' rectangles after the next frame.
    scroll->SetVerticalNormalizedPosition(0);
    f.tw.Frames(1);
    auto* last = f.tw.Find("Row4")->GetComponent<eng::RectTransform>();
    EXPECT_NEAR(last->ScreenRect().y, 260, 1e-3) << "the bottom row sits on the view's bottom edge";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST(Layout, DraggingAListScrollsItWithoutClickingTheRowButtonEvenWithAGameComponentOnTheRow) {
    UiFixture f(R"({"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"},
                    {"type": "Mask"}, {"type": "ScrollRect", "content": 20}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform", "id": 20, "anchorMin": [0, 1],
                    "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600]}],
                    "children": [)" + Button("Row", "[0, -50]", "[300, 100]", R"(, {"type": "Plain"})") + "]}]}");
    f.tw.Frames(1);
    auto& in = f.tw.world().input();
    in.QueueTouchDown(0, {640, 400});
    f.tw.Frames(1);
    // Moves the finger up by 100 pixels in steps of 20, one per frame, so that the system sees a
    // drag and not a single jump.
    for (int i = 1; i <= 5; ++i) {
        in.QueueTouchMove(0, {640, 400.0f + 20 * i});
        f.tw.Frames(1);
    }
    in.QueueTouchUp(0, {640, 500});
    f.tw.Frames(2);
    EXPECT_TRUE(f.log().empty());
    auto* scroll = f.tw.Find("View")->GetComponent<eng::ScrollRect>();
    // Pulling the content up shows what lies further down, so the position falls below 1, the top.
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
}

// Both toggles name the group by its component id, 31. Only A starts on, and A reports its new
// state as a number while B sends a fixed text.
TEST(Toggles, SetterFiresTheChangeEventSilentSetterDoesNotAndGroupsKeepOneOn) {
    UiFixture f(R"({"name": "Group", "id": 30, "components": [{"type": "RectTransform"}, {"type": "ToggleGroup", "id": 31}],
       "children": [
        {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0], "sizeDelta": [50, 50]}, {"type": "Image"},
          {"type": "Toggle", "isOn": true, "group": 31, "onValueChanged": [{"target": 2, "method": "Value"}]}]},
        {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [50, 50]}, {"type": "Image"},
          {"type": "Toggle", "group": 31, "onValueChanged": [{"target": 2, "method": "Hit", "arg": "B changed"}]}]}]})");
    auto* a = f.tw.Find("A")->GetComponent<eng::Toggle>();
    auto* b = f.tw.Find("B")->GetComponent<eng::Toggle>();
    f.Tap(-100, 0);  // already on; a group without switch-off keeps it on
    EXPECT_TRUE(a->isOn);
    EXPECT_TRUE(f.log().empty());
    f.Tap(100, 0);
    EXPECT_TRUE(b->isOn);
    EXPECT_FALSE(a->isOn);
    // The toggle that goes off reports before the one that was tapped.
    EXPECT_EQ(f.log(), (std::vector<std::string>{"value 0", "B changed"}));
    f.log().clear();
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(f.log().empty());
    // The silent setter still keeps the group's rule: B goes off, and neither of the two sends an
    // event.
    EXPECT_FALSE(b->isOn);
    b->SetIsOn(true);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"value 0", "B changed"}));
}

TEST(Sliders, PointerAndSetterMoveTheValueAndTheFill) {
    UiFixture f(R"({"name": "S", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
                    {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "fillRect": 41,
                     "onValueChanged": [{"target": 2, "method": "Value"}]}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform", "id": 41, "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]})");
    auto* s = f.tw.Find("S")->GetComponent<eng::Slider>();
    // The slider spans -100 to 100, so 50 is 150/200 = 0.75 of the range, or 7.5, and whole
    // numbers round that to 8. The fill shows it through its right anchor, 8/10.
    f.Tap(50, 0);  // three quarters along
    EXPECT_FLOAT_EQ(s->value, 8);
    EXPECT_FLOAT_EQ(f.tw.Find("Fill")->GetComponent<eng::RectTransform>()->anchorMax.x, 0.8f);
    s->SetValueWithoutNotify(2);
    // 20 is cut to the maximum of 10 before it is stored and reported. The silent change to 2
    // leaves no trace in the log.
    s->SetValue(20);
    EXPECT_FLOAT_EQ(s->value, 10);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"value 8", "value 10"}));
}

TEST(Images, FillAmountShrinksTheQuadAndHsvRoundTrips) {
    UiFixture f(R"({"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]},
                    {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}]})");
    eng::DrawList list;
    auto* img = f.tw.Find("Bar")->GetComponent<eng::Image>();
    img->CollectDraw(list);
    float maxX = 0;
    // The largest x of the drawn corners is the right edge of the filled part: the bar starts at
    // 540, and a quarter of its 200 pixels is 50.
    for (auto& v : list.Items()[0].triangles) maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(maxX, 540 + 50);
    img->fillMethod = eng::EFillMethod::Radial360;
    img->fillAmount = 0.5f;
    // The list is emptied so that Items()[0] below is the radial shape and not the quad collected
    // earlier.
    list.Clear();
    img->CollectDraw(list);
    EXPECT_FALSE(list.Items()[0].triangles.empty());
    // Hue 0.5 at full saturation and value is cyan: no red, full green and blue.
    img->SetHSV(0.5f, 1, 1);
    EXPECT_NEAR(img->color.g, 1, 1e-5);
    EXPECT_NEAR(img->color.r, 0, 1e-5);
    EXPECT_NEAR(img->GetHSV().x, 0.5f, 1e-5);
}

// Without the override the later sibling, Late, would be drawn on top and take the tap. Graphics
// lists the two button images in drawing order, so the same order decides both what is seen and
// what is touched.
TEST(Pointer, ADrawingOrderOverrideLiftsAnEarlierElementAboveItsLaterSiblings) {
    std::string early = R"({"name": "Front", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 5}],
                           "children": [)" + Button("Early", "[0, 0]", "[100, 100]") + "]}";
    UiFixture f(early + "," + Button("Late", "[0, 0]", "[100, 100]"));
    f.Tap(0, 0);
    EXPECT_EQ(f.log(), (std::vector<std::string>{"Early"}));
    auto& graphics = f.tw.world().GetSystem<eng::UISystem>().Graphics();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics.back()->object().name, "Early") << "drawn last, so on top";
}

// Uses the scene from the assets instead of a JSON text, so it also fails when that scene's
// objects or event wiring change.
TEST(DemoScene, ItsButtonClickChangesTheStatusLine) {
    TestWorld tw;
    tw.LoadAsset("Demo");
    tw.Frames(2);
    auto* status = tw.Find("Status")->GetComponent<eng::Text>();
    EXPECT_EQ(status->text, "Not clicked yet");
    tw.Tap(640, 110);  // the button, 110 px above the bottom edge
    EXPECT_EQ(status->text, "Clicked!");
    EXPECT_TRUE(tw.Logged("demo scene running"));
}

// Japanese and Chinese line breaking: closing marks never start a line and
// opening brackets never end one; the character before or after moves with them.
TEST(Texts, ClosingPunctuationNeverStartsALineAndAnOpeningBracketNeverEndsOne) {
    TestWorld tw;  // fonts come with the world's assets
    const float w = eng::fonts::Measure("あ", 24, 0);
    ASSERT_GT(w, 0);
    // In the first four cases a plain break after five characters would break a rule, so お or the
    // opening bracket moves to the next line. The second case has two closing marks in a row, the
    // fourth a small っ, which may not start a line either.
    struct Case { const char* text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"あいうえお。かき", {"あいうえ", "お。かき"}},
        {"あいうえお、」かき", {"あいうえ", "お、」かき"}},
        {"あいうえ「かき」", {"あいうえ", "「かき」"}},
        {"あいうえおっか", {"あいうえ", "おっか"}},
        {"あいうえおかき", {"あいうえお", "かき"}},  // no rule in the way
    };
    for (const Case& c : cases) {
        eng::TextSettings s;
        s.size = 24;
        // Room for five full-width characters; the extra half keeps rounding from deciding whether
        // the fifth one fits.
        s.maxWidth = w * 5.5f;
        std::vector<std::string> lines;
        for (const eng::TextLine& l : eng::LayoutText(c.text, s).lines) {
            std::string t;
            // A line can consist of several runs, so they are joined before comparing.
            for (const auto& r : l.runs) t += r.text;
            lines.push_back(t);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// A canvas whose layout settled is skipped until something it lays out
// changes: each change below must still move the rows as a fresh pass would.
TEST(Layout, ASettledListStillFollowsEachChangeToItsRowsAndTheOtherCanvasKeepsItsDrawingOrder) {
    // The list hangs from the top left corner of the screen, so a row's distance from the top is
    // the sum of the rows and gaps above it. For R2 that is 50 + 10 + 50 + 10 = 120.
    UiFixture f(R"({"name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                    "pivot": [0, 1], "sizeDelta": [300, 0]}, {"type": "VerticalLayoutGroup", "spacing": 10},
                    {"type": "ContentSizeFitter"}],
       "children": [{"name": "R0", "components": [{"type": "RectTransform", "sizeDelta": [0, 50]}, {"type": "Image"}]},
                    {"name": "R1", "components": [{"type": "RectTransform", "sizeDelta": [0, 50]}, {"type": "Image"}]},
                    {"name": "R2", "components": [{"type": "RectTransform", "sizeDelta": [0, 50]}, {"type": "Image"}]}]})");
    // Additive loading keeps the first scene, so two canvases are alive at once.
    f.tw.Load("Second", R"({"objects": [{"name": "Overlay", "components": [{"type": "Canvas"}],
        "children": [{"name": "Badge", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})",
              eng::LoadMode::Additive);
    f.tw.Frames(3);
    auto top = [&](const char* row) {
        auto* rt = f.tw.Find(row)->GetComponent<eng::RectTransform>();
        // ScreenRect has its origin at the bottom, so the row's upper edge is subtracted from the
        // screen height.
        return 720 - (rt->ScreenRect().y + rt->ScreenRect().height);  // pixels from the screen's top
    };
    auto height = [&] { return f.tw.Find("List")->GetComponent<eng::RectTransform>()->Size().y; };
    EXPECT_FLOAT_EQ(top("R2"), 120);
    struct Step {
        const char* what;
        std::function<void()> change;
        float r2Top, listHeight;
    };
    // The steps build on each other. With R0 at 80, R2 starts at 80 + 10 + 50 + 10 = 150 and the
    // list is 200 high; without R1 that becomes 90 and 140. R2 then moves to the top, and dropping
    // the single gap leaves 130. The new row adds 20.
    const Step steps[] = {
        {"a row grows", [&] { f.tw.Find("R0")->GetComponent<eng::RectTransform>()->sizeDelta.y = 80; }, 150, 200},
        {"a row hides", [&] { f.tw.Find("R1")->SetActive(false); }, 90, 140},
        {"a row moves first", [&] { f.tw.Find("R2")->transform().SetAsFirstSibling(); }, 0, 140},
        {"the spacing changes", [&] { f.tw.Find("List")->GetComponent<eng::VerticalLayoutGroup>()->spacing = 0; }, 0, 130},
        {"a row is added", [&] {
             auto* row = eng::CreateObject("R3", f.tw.Find("List"));
             row->AddComponent<eng::RectTransform>()->sizeDelta = {0, 20};
             row->AddComponent<eng::Image>();
         }, 0, 150},
    };
    for (const Step& s : steps) {
        s.change();
        f.tw.Frames(1);
        EXPECT_FLOAT_EQ(top("R2"), s.r2Top) << s.what;
        EXPECT_FLOAT_EQ(height(), s.listHeight) << s.what;
        // Without these frames the next change could meet a canvas that is still being laid out,
        // and a missed change would go unnoticed.
        f.tw.Frames(2);  // settles again
    }
    // R3 comes last, below R2 with 50 and R0 with 80.
    EXPECT_FLOAT_EQ(top("R3"), 130);
    // The second canvas draws after the first, whose pass is replayed.
    auto* badge = f.tw.Find("Badge")->GetComponent<eng::Image>();
    auto* r3 = f.tw.Find("R3")->GetComponent<eng::Image>();
    // R3 was created after Badge but belongs to the first canvas, so it must still be drawn below
    // it.
    EXPECT_GT(badge->drawOrder, r3->drawOrder);
    auto& graphics = f.tw.world().GetSystem<eng::UISystem>().Graphics();
    ASSERT_FALSE(graphics.empty());
    EXPECT_EQ(graphics.back().get(), badge);
}

namespace {
// A field at `pos` with its text child; `password` masks it.
std::string Field(const std::string& name, const std::string& pos, bool password) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": )" + pos +
           R"(, "sizeDelta": [300, 60]}, {"type": "Image"}, {"type": "TextField", "password": )" +
           (password ? "true" : "false") + R"(, "characterLimit": 12, "textComponent": )" +
           (name == "Email" ? "31" : "32") + R"(}], "children": [{"name": ")" + name +
           R"(Text", "components": [{"type": "RectTransform"}, {"type": "Text", "id": )" +
           (name == "Email" ? "31" : "32") + R"(}]}]})";
}
}  // namespace

TEST(TextFields, ATapFocusesTypedTextGoesToTheFocusedFieldAndPasswordsDrawBullets) {
    UiFixture f(Field("Email", "[0, 100]", false) + "," + Field("Pass", "[0, -100]", true) + "," +
                Button("Ok", "[400, 0]", "[100, 100]"));
    auto* email = f.tw.Find("Email")->GetComponent<eng::TextField>();
    auto* pass = f.tw.Find("Pass")->GetComponent<eng::TextField>();
    auto& in = f.tw.world().input();
    // Text typed while no field has the focus is dropped and not kept for later: the email field
    // starts empty when it is tapped below.
    in.QueueText("lost");
    f.tw.Frames(1);
    EXPECT_FALSE(eng::TextField::AnyFocused());
    EXPECT_EQ(email->GetText(), "");
    f.Tap(0, 100);
    ASSERT_TRUE(email->IsFocused());
    // The visible part has 11 characters, one below the limit of 12, so the newline and the delete
    // character are left out for what they are and not for lack of room.
    in.QueueText("me@x.org #1\n\x7f");
    f.tw.Frames(1);
    EXPECT_EQ(email->GetText(), "me@x.org #1") << "control characters never enter";
    f.tw.Key("backspace");
    EXPECT_EQ(email->GetText(), "me@x.org #");
    // The bar is the caret of the focused field. It is part of the drawn text only, and GetText on
    // the field leaves it out.
    EXPECT_EQ(f.tw.Find("EmailText")->GetComponent<eng::Text>()->GetText(), "me@x.org #|");
    f.Tap(0, -100);
    EXPECT_TRUE(pass->IsFocused());
    EXPECT_FALSE(email->IsFocused());
    // The s after \xa4 is not a hex digit, so the escape ends there. The text has four characters
    // in five bytes and must draw four bullets.
    in.QueueText("p\xc3\xa4ss");  // one two-byte character
    f.tw.Frames(1);
    EXPECT_EQ(pass->GetText(), "p\xc3\xa4ss");
    EXPECT_EQ(pass->Shown(), "\u2022\u2022\u2022\u2022|");
    // Removes both s and then the ä. Going byte by byte, the third press would leave half a
    // character behind the p.
    f.tw.Key("backspace");
    f.tw.Key("backspace");
    f.tw.Key("backspace");
    EXPECT_EQ(pass->GetText(), "p") << "backspace takes a whole character";
    // One character is already there, so only eleven of these sixteen can enter.
    in.QueueText("0123456789abcdef");
    f.tw.Frames(1);
    EXPECT_EQ(eng::Utf8Length(pass->GetText()), 12u) << "the limit holds";
    f.Tap(400, 0);
    EXPECT_FALSE(eng::TextField::AnyFocused()) << "a tap elsewhere drops the focus";
    // The tap that drops the focus also clicks the button. The taps on the fields left no "world",
    // so fields catch their touches.
    EXPECT_EQ(f.log(), (std::vector<std::string>{"Ok"}));
    f.Tap(0, 100);
    ASSERT_TRUE(email->IsFocused());
    // The focus must go during SetActive itself, as no frame runs before the check.
    f.tw.Find("Email")->SetActive(false);
    EXPECT_FALSE(eng::TextField::AnyFocused()) << "a hidden field loses the focus";
    pass->Clear();
    EXPECT_EQ(pass->GetText(), "");
}
