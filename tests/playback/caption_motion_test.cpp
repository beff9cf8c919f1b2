// Caption placement, motion and fade at chosen playlist entries.
#include "tests/playback/overlay_fixture.h"

#include <cmath>
#include <functional>

namespace overlay_test {
namespace {

constexpr int32_t kWidth = 400;  // the view, and so the layer
constexpr int32_t kHeight = 300;
constexpr int32_t kEntries = 11;  // of the step, and of the playlist
constexpr const char* kText = "Caption";

// Leaving and Alone are both captionA; what separates them is whether the step's second caption is
// on. Arriving is captionB, and ShowCaption runs over the playlist instead of the step.
enum class Role { Alone, Leaving, Arriving, ShowCaption };

int SlotOf(Role role)
{
    switch (role) {
        case Role::Arriving:
            return 1;
        case Role::ShowCaption:
            return 2;
        default:
            return 0;
    }
}

// A show whose only caption plays the role, placed at the centre.
std::unique_ptr<Show> ShowWithCaption(Role role, int32_t motion, int32_t fade, int32_t transparency)
{
    auto show = OneStepShow();
    CaptionStyle caption = Caption(kText);
    caption.posX = 50;
    caption.posY = 50;
    caption.motion = motion;
    caption.fade = fade;
    caption.transparency = transparency;
    MorphStep& step = *show->steps[0];
    // This flag alone turns captionA's motion from crossing the layer into leaving its place.
    step.secondCaptionOn = role == Role::Leaving || role == Role::Arriving;
    if (role == Role::ShowCaption) {
        show->showCaptionOn = 1;
        show->showCaption = caption;
    } else {
        step.captionsOn = 1;
        (role == Role::Arriving ? step.captionB : step.captionA) = caption;
    }
    return show;
}

// Text extent at the scaled font: 300 / 600 of -24 is -12.
const SIZE& Text()
{
    static const SIZE text = MeasuredText(kText, -12);
    return text;
}

// x and y are whole pixels, while dx and dy are pixels per entry and keep their fraction.
struct Placement {
    int32_t x, y;
    double dx, dy;
};

// The start position and motion per entry that the caption must get, from
// the placed position (x, y), the text width, the font height p and m = n - 1.
using Expect = std::function<Placement(int32_t x, int32_t y, double tw, double p, double m)>;

// A motion of 0 stands still, 1 goes right, 2 left, 3 down and 4 up; the unknown value 7 is
// expected to stand still too.
struct MotionCase {
    const char* name;
    Role role;
    int32_t motion;
    Expect expect;
};

constexpr double W = kWidth;
constexpr double H = kHeight;

const MotionCase kMotionCases[] = {
    {"alone still", Role::Alone, 0,
     [](int32_t x, int32_t y, double, double, double) {
         return Placement{x, y, 0, 0};
     }},
    {"alone right", Role::Alone, 1,
     [](int32_t, int32_t y, double tw, double, double m) {
         // A lone caption crosses the whole layer, from wholly outside the left edge to x = W at
         // the last entry. A text 50 wide moves (400 + 50) / 10 = 45 pixels per entry.
         return Placement{-int32_t(tw), y, (W + tw) / m, 0};
     }},
    {"alone left", Role::Alone, 2,
     [](int32_t, int32_t y, double tw, double, double m) {
         return Placement{kWidth, y, -(W + tw) / m, 0};
     }},
    {"alone down", Role::Alone, 3,
     [](int32_t x, int32_t, double, double p, double m) {
         // Vertical travel counts the font height p, not the measured text height: with p = 12 it
         // goes from -12 to 300 at 31.2 pixels per entry.
         return Placement{x, -int32_t(p), 0, (H + p) / m};
     }},
    {"alone up", Role::Alone, 4,
     [](int32_t x, int32_t, double, double p, double m) {
         return Placement{x, kHeight, 0, -(H + p) / m};
     }},
    {"alone unknown motion", Role::Alone, 7,
     [](int32_t x, int32_t y, double, double, double) {
         return Placement{x, y, 0, 0};
     }},
    {"show caption right", Role::ShowCaption, 1,
     [](int32_t, int32_t y, double tw, double, double m) {
         // The show caption moves like a lone one, but m then comes from the playlist's length.
         return Placement{-int32_t(tw), y, (W + tw) / m, 0};
     }},
    {"show caption up", Role::ShowCaption, 4,
     [](int32_t x, int32_t, double, double p, double m) {
         return Placement{x, kHeight, 0, -(H + p) / m};
     }},
    {"leaving still", Role::Leaving, 0,
     [](int32_t x, int32_t y, double, double, double) {
         return Placement{x, y, 0, 0};
     }},
    {"leaving right", Role::Leaving, 1,
     [](int32_t x, int32_t y, double, double, double m) {
         // A leaving caption starts at its place and needs only the rest of the way out: from x =
         // 175 that is 225 / 10 = 22.5 pixels per entry.
         return Placement{x, y, (W - x) / m, 0};
     }},
    {"leaving left", Role::Leaving, 2,
     [](int32_t x, int32_t y, double tw, double, double m) {
         return Placement{x, y, -(x + tw) / m, 0};
     }},
    {"leaving down", Role::Leaving, 3,
     [](int32_t x, int32_t y, double, double, double m) {
         return Placement{x, y, 0, (H - y) / m};
     }},
    {"leaving up", Role::Leaving, 4,
     [](int32_t x, int32_t y, double, double p, double m) {
         return Placement{x, y, 0, -(y + p) / m};
     }},
    {"arriving still", Role::Arriving, 0,
     [](int32_t x, int32_t y, double, double, double) {
         return Placement{x, y, 0, 0};
     }},
    {"arriving right", Role::Arriving, 1,
     [](int32_t x, int32_t y, double tw, double, double m) {
         // For an arriving caption x and y are the end of the path. The motion is taken backward
         // from there, so the first entry is at x - (x + tw) = -tw.
         return Placement{x, y, (x + tw) / m, 0};
     }},
    {"arriving left", Role::Arriving, 2,
     [](int32_t x, int32_t y, double, double, double m) {
         return Placement{x, y, -(W - x) / m, 0};
     }},
    {"arriving down", Role::Arriving, 3,
     [](int32_t x, int32_t y, double, double p, double m) {
         // Backward from y this begins at -3p, which is -36 for p = 12, so a text of more than one
         // line may also start out of view.
         return Placement{x, y, 0, (y + 3 * p) / m};
     }},
    {"arriving up", Role::Arriving, 4,
     [](int32_t x, int32_t y, double, double, double m) {
         return Placement{x, y, 0, -(H - y) / m};
     }},
};

// Composes the caption's show over an 11-entry step and playlist.
struct ComposedCaption {
    // EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor does not permit.
    ComposedCaption(Role role, int32_t motion, int32_t fade, int32_t transparency)
        : show(ShowWithCaption(role, motion, fade, transparency)), slot(SlotOf(role))
    {
        position.stepEntries = kEntries;
        position.entries = kEntries;
        EXPECT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, kWidth, kHeight, 1024));
    }
    // Moves to entry k of the step (and of the playlist) and rebuilds the layer.
    void UpdateAt(int32_t k)
    {
        position.before = k;
        position.current = k;
        UpdateOverlays(fixture.layer, *show, position, 0);
    }
    const CaptionSlot& Slot() const { return fixture.surface.slots[slot]; }

    LayerFixture fixture;
    FakePosition position;
    std::unique_ptr<Show> show;
    int slot;
};

TEST(CaptionMotion, StartPositionAndMotionPerEntryFollowTheRole)
{
    const int32_t placedX = (kWidth - Text().cx) * 50 / 100;
    const int32_t placedY = (kHeight - Text().cy) * 50 / 100;
    for (const MotionCase& c : kMotionCases) {
        SCOPED_TRACE(c.name);
        ComposedCaption composed(c.role, c.motion, 0, 0);
        const CaptionSlot& slot = composed.Slot();
        ASSERT_TRUE(slot.textBitmap);
        EXPECT_EQ(slot.textBitmap->width, Text().cx);
        EXPECT_EQ(slot.textBitmap->height, Text().cy);
        const Placement expected = c.expect(placedX, placedY, Text().cx, 12, kEntries - 1);
        EXPECT_EQ(slot.x, expected.x);
        EXPECT_EQ(slot.y, expected.y);
        EXPECT_DOUBLE_EQ(slot.dx, expected.dx);
        EXPECT_DOUBLE_EQ(slot.dy, expected.dy);
        EXPECT_EQ(slot.opacity, 100);
        EXPECT_EQ(slot.fadeStep, 0);

        // captionB runs backward: it has the step's remaining entries still to travel.
        MakeTextsSolid(composed.fixture.surface);
        for (int32_t k : {0, 1, 5, 10}) {
            SCOPED_TRACE(k);
            composed.UpdateAt(k);
            // An arriving caption counts the entries left, from 10 at the first down to 0 at the
            // last, where it stands on its place.
            const int32_t q = c.role == Role::Arriving ? kEntries - k - 1 : k;
            const int32_t sign = c.role == Role::Arriving ? -1 : 1;
            // The distance travelled is cut toward zero before it is added, not the final
            // position. Moving up from 300 at 31.2 per entry, entry 1 gives 300 - 31 = 269, where
            // cutting 268.8 would give 268.
            const int32_t x = expected.x + sign * int32_t(std::trunc(q * expected.dx));
            const int32_t y = expected.y + sign * int32_t(std::trunc(q * expected.dy));
            EXPECT_EQ(FindStamped(composed.fixture.surface), ExpectedBox(composed.fixture.surface, x, y, Text(), 100));
        }
    }
}

TEST(CaptionMotion, TravellingCaptionsEnterAndLeaveOutsideTheLayer)
{
    // Alone to the right: just outside the left edge at the first entry,
    // half-way across in the middle.
    ComposedCaption right(Role::Alone, 1, 0, 0);
    MakeTextsSolid(right.fixture.surface);
    right.UpdateAt(0);
    EXPECT_EQ(FindStamped(right.fixture.surface), StampedBox{});
    right.UpdateAt(5);
    // Entry 5 is half of the ten moves, and the half distance is cut like the motion: a text 51
    // wide has gone 225 of 225.5 pixels and stands at 174.
    const int32_t middle = -Text().cx + int32_t((kWidth + Text().cx) / 2.0);
    EXPECT_EQ(FindStamped(right.fixture.surface).box.left, middle);

    // captionB downward starts 3 font heights above its place, off the top
    // edge for one line, and arrives at its place on the last entry.
    ComposedCaption down(Role::Arriving, 3, 0, 0);
    MakeTextsSolid(down.fixture.surface);
    down.UpdateAt(0);
    EXPECT_EQ(FindStamped(down.fixture.surface), StampedBox{});
    down.UpdateAt(10);
    EXPECT_EQ(FindStamped(down.fixture.surface).box.top, (kHeight - Text().cy) / 2);
}

struct FadeCase {
    Role role;
    int32_t fade;
    int32_t entry;
    int opacityPercent;  // 80 at most, the caption's own opacity, except at an odd step's middle
};

// A lone caption gains 16 percent per entry up to entry 4, then has 11 - k units left: 6 * 16 = 96
// at entry 5 and 16 at entry 10. A leaving one loses whole percents, 80 - 36 = 44 at entry 5,
// since 5 * 80 / 11 is 36.4 and the fraction is dropped; an arriving one runs through the same
// values in reverse.
TEST(CaptionFade, OpacityAtChosenEntries)
{
    // Transparency 20 over 11 entries: alone, half = 5 and 16 percent per
    // unit; leaving and arriving 80 / 11 percent per entry.
    const FadeCase cases[] = {
        {Role::Alone, 0, 0, 80},      {Role::Alone, 0, 10, 80},      {Role::Alone, 1, 0, 0},
        {Role::Alone, 1, 4, 64},      {Role::Alone, 1, 5, 96},       {Role::Alone, 1, 10, 16},
        {Role::ShowCaption, 1, 0, 0}, {Role::ShowCaption, 1, 5, 96}, {Role::ShowCaption, 1, 10, 16},
        {Role::Leaving, 1, 0, 80},    {Role::Leaving, 1, 5, 44},     {Role::Leaving, 1, 10, 8},
        {Role::Arriving, 1, 0, 8},    {Role::Arriving, 1, 5, 44},    {Role::Arriving, 1, 10, 80},
    };
    const int32_t placedX = (kWidth - Text().cx) * 50 / 100;
    const int32_t placedY = (kHeight - Text().cy) * 50 / 100;
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << SlotOf(c.role) << " fade " << c.fade << " entry " << c.entry);
        ComposedCaption composed(c.role, 0, c.fade, 20);
        // The slot holds the caption's own opacity; the fade for an entry is worked out on update
        // and is not stored here.
        EXPECT_EQ(composed.Slot().opacity, 80);
        MakeTextsSolid(composed.fixture.surface);
        composed.UpdateAt(c.entry);
        EXPECT_EQ(FindStamped(composed.fixture.surface),
                  ExpectedBox(composed.fixture.surface, placedX, placedY, Text(), c.opacityPercent));
    }
}

TEST(CaptionFade, ShowCaptionFollowsThePlaylistNotTheStep)
{
    ComposedCaption composed(Role::ShowCaption, 0, 1, 20);
    composed.position.entries = 21;  // half = 10, 8 percent per unit
    // The fade step is worked out by ComposeOverlays, so the longer playlist takes effect only
    // when it runs again.
    ASSERT_TRUE(ComposeOverlays(composed.fixture.layer, *composed.show, composed.position, 0, kWidth, kHeight, 1024));
    // 21 / 2 is 10, and 80 / 10 is 8; the step, still 11 entries long, would give 16.
    EXPECT_DOUBLE_EQ(composed.Slot().fadeStep, 8);
    MakeTextsSolid(composed.fixture.surface);
    // From the middle on the units count down from 21: (21 - 10) * 8 = 88 at entry 10 and 8 at
    // entry 20.
    for (auto [current, percent] : {std::pair{0, 0}, {10, 88}, {20, 8}}) {
        composed.position.current = current;
        UpdateOverlays(composed.fixture.layer, *composed.show, composed.position, 0);
        EXPECT_EQ(FindStamped(composed.fixture.surface).alpha, percent * 255 / 100) << current;
    }
}

TEST(CaptionFade, TransparencyHundredNeverShows)
{
    for (Role role : {Role::Alone, Role::Leaving, Role::Arriving, Role::ShowCaption}) {
        for (int32_t fade : {0, 1}) {
            // The motion carries the caption across the visible layer, so an empty result comes
            // from the opacity and not from its position.
            ComposedCaption composed(role, 1, fade, 100);
            // A caption of zero opacity still gets its bitmap; it is the stamping that adds
            // nothing.
            ASSERT_TRUE(composed.Slot().textBitmap);
            for (int32_t k = 0; k < kEntries; ++k) {
                composed.UpdateAt(k);
                EXPECT_EQ(FindStamped(composed.fixture.surface), StampedBox{}) << k;
            }
        }
    }
}

// Steps of one or no entries leave nothing to divide: such a caption stands
// still at its place and does not fade.
TEST(CaptionMotion, RangesTooShortToTravelOrFadeKeepTheCaptionPlaced)
{
    const int32_t placedX = (kWidth - Text().cx) * 50 / 100;
    const int32_t placedY = (kHeight - Text().cy) * 50 / 100;
    for (Role role : {Role::Alone, Role::Leaving, Role::Arriving, Role::ShowCaption}) {
        for (int32_t motion = 1; motion <= 4; ++motion) {
            // With n entries the motion would divide by n - 1, here -1 or 0, and a lone caption's
            // fade by half = n / 2 = 0.
            for (int32_t entries : {0, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "slot " << SlotOf(role) << " motion " << motion << " entries " << entries);
                LayerFixture fixture;
                auto show = ShowWithCaption(role, motion, 1, 0);
                FakePosition position;
                position.stepEntries = entries;
                position.entries = entries;
                ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, kWidth, kHeight, 1024));
                const CaptionSlot& slot = fixture.surface.slots[SlotOf(role)];
                // Even a moving lone caption, which otherwise starts outside the layer, is at its
                // place.
                EXPECT_EQ(slot.x, placedX);
                EXPECT_EQ(slot.y, placedY);
                EXPECT_EQ(slot.dx, 0);
                EXPECT_EQ(slot.dy, 0);
                MakeTextsSolid(fixture.surface);
                UpdateOverlays(fixture.layer, *show, position, 0);
                EXPECT_EQ(FindStamped(fixture.surface), ExpectedBox(fixture.surface, placedX, placedY, Text(), 100));
            }
        }
    }
}

}  // namespace
}  // namespace overlay_test
