// The keys the system keeps: which keys the game never sees, Alt+F4's close, F11 and Alt+Enter
// switching the full screen with their releases kept from the game, and the window state the
// switch gives back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/presentation/system_keys.h"

namespace {

using platform::presentation::ClassifySystemKey;
using platform::presentation::FullscreenSwitch;
using platform::presentation::KeyDecision;
using platform::presentation::KeyFact;
using platform::presentation::KeyRules;
using platform::presentation::ScreenRequest;
using platform::presentation::SystemKey;

// The classification takes only the key and the two modifiers, with no memory of earlier keys, so
// the cases can stand in any order.
TEST(SystemKeys, AltF10AndAltWithAKeyAreTheSystemsAltF4Closes) {
    struct Case {
        unsigned key;
        bool alt, ctrl;
        SystemKey expected;
    };
    // The same key appears with different modifiers to show what decides: 0x73 closes with Alt
    // alone, but is an ordinary key without Alt or with Ctrl held as well. Alt itself and F10 are
    // swallowed even when no modifier is reported.
    const Case cases[] = {
        {0x12, false, false, SystemKey::Swallow},  // Alt itself
        {0x12, true, false, SystemKey::Swallow},
        {0x79, false, false, SystemKey::Swallow},  // F10
        {'C', true, false, SystemKey::Swallow},
        {0x20, true, false, SystemKey::Swallow},
        {0x73, true, false, SystemKey::Close},  // Alt+F4
        {0x73, false, false, SystemKey::None},
        {'C', false, false, SystemKey::None},
        // Ctrl+Alt is AltGr on many layouts: it types characters.
        {'Q', true, true, SystemKey::None},
        {0x73, true, true, SystemKey::None},
        {0x70, false, false, SystemKey::None},  // F1
        {0x10, false, false, SystemKey::None},  // Shift
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifySystemKey(c.key, c.alt, c.ctrl), c.expected)
            << std::hex << c.key << " alt " << c.alt << " ctrl " << c.ctrl;
    }
}

// Builds a key fact for the table below. The optional flags come in the order alt, repeat, ctrl,
// so AltGr+Q has to spell out a false repeat between its two modifiers.
KeyFact Key(unsigned vk, bool down, int physical, bool alt = false, bool repeat = false,
            bool ctrl = false) {
    KeyFact fact;
    fact.virtualKey = vk;
    fact.down = down;
    fact.repeat = repeat;
    fact.alt = alt;
    fact.ctrl = ctrl;
    fact.physicalKey = physical;
    return fact;
}

// What the game gets of a key, or "switch" / "close" for what the device does.
struct Step {
    const char* what;
    KeyFact key;
    // The two things the device itself must do; in the table neither comes together with a
    // delivered key.
    bool switchFullscreen;
    bool close;
    int delivered;  // the virtual key delivered; -1 for none
    // The character the rules produce themselves, -1 for none. Only Enter, Escape, Backspace and
    // Tab have one here; a letter's arrives separately as text.
    int character;
    // Whether text that arrives after this key may reach the game. It is false after Alt+C, so the
    // letter is not typed although the key was kept back.
    bool takesText;  // after the key
};

// One set of rules sees the whole sequence, because what happens to a release depends on what was
// done with its press.
TEST(SystemKeys, ASequenceOfKeysIsDecidedInTurn) {
    // The F11 steps show that a kept press accounts for one release: the first release after the
    // switch is withheld, and a second one is delivered as 0x7A. Enter's release after Alt+Enter
    // is withheld though Alt is already up, so the modifiers at the release do not decide it.
    // Adding, removing or moving a step can change what later steps should expect.
    const Step steps[] = {
        {"F11 switches", Key(0x7A, true, 87), true, false, -1, -1, true},
        {"its repeat does not switch again", Key(0x7A, true, 87, false, true), false, false, -1, -1,
         true},
        {"its release is the system's", Key(0x7A, false, 87), false, false, -1, -1, true},
        {"a release of F11 whose press the rules never saw reaches the game", Key(0x7A, false, 87),
         false, false, 0x7A, -1, true},
        {"Alt+Enter switches", Key(0x0D, true, 28, true), true, false, -1, -1, true},
        {"Enter released after Alt is let go stays the system's", Key(0x0D, false, 28), false,
         false, -1, -1, true},
        {"Enter types its control character", Key(0x0D, true, 28), false, false, 0x0D, 0x0D, true},
        {"Enter's release comes without one", Key(0x0D, false, 28), false, false, 0x0D, -1, true},
        {"Escape", Key(0x1B, true, 1), false, false, 0x1B, 0x1B, true},
        {"Backspace", Key(0x08, true, 14), false, false, 0x08, 0x08, true},
        {"Tab", Key(0x09, true, 15), false, false, 0x09, 0x09, true},
        {"a letter's character comes as text", Key('C', true, 46), false, false, 'C', -1, true},
        {"Alt+C is the system's, its text too", Key('C', true, 46, true), false, false, -1, -1,
         false},
        {"so is its release", Key('C', false, 46, true), false, false, -1, -1, false},
        {"Alt+F4 closes", Key(0x73, true, 62, true), false, true, -1, -1, false},
        {"its repeat does not close again", Key(0x73, true, 62, true, true), false, false, -1, -1,
         false},
        {"AltGr+Q types", Key('Q', true, 16, true, false, true), false, false, 'Q', -1, true},
        {"F10", Key(0x79, true, 68), false, false, -1, -1, false},
        {"a key without a virtual key goes nowhere", Key(0, true, 200), false, false, -1, -1, true},
        {"Shift reaches the game", Key(0x10, true, 42), false, false, 0x10, -1, true},
    };
    // Made once outside the loop, since the presses remembered from one step decide later ones.
    KeyRules rules;
    for (const Step& step : steps) {
        const KeyDecision decision = rules.Take(step.key);
        EXPECT_EQ(decision.switchFullscreen, step.switchFullscreen) << step.what;
        EXPECT_EQ(decision.close, step.close) << step.what;
        // A key that is not delivered is folded to -1, so its virtual key is not compared at all.
        EXPECT_EQ(decision.deliver ? static_cast<int>(decision.virtualKey) : -1, step.delivered)
            << step.what;
        EXPECT_EQ(decision.character, step.character) << step.what;
        // Asked after Take, because the answer follows the key just taken: false after F10, true
        // again after the next key.
        EXPECT_EQ(rules.TakesText(), step.takesText) << step.what;
    }
}

// The switch goes to the opposite of the full-screen state it is told. On entering it remembers
// whether the window was maximised, and on leaving it asks for that remembered state.
TEST(FullscreenSwitch, LeavingGivesBackTheMaximisedWindowItLeft) {
    struct Case {
        const char* what;
        bool fullscreenNow, maximisedNow;
        bool fullscreen, maximise;
    };
    // The second row reports a window that is not maximised, yet expects maximise, because the
    // first row entered from a maximised one. The third row enters from a restored window and
    // replaces that memory, so the fourth expects no maximising.
    const Case cases[] = {
        {"from a maximised window", false, true, true, false},
        {"back, maximised again though the window manager forgot it", true, false, false, true},
        {"from a restored window", false, false, true, false},
        {"back, restored", true, false, false, false},
        {"full screen ended by the window manager, then asked again", false, true, true, false},
        {"and back", true, true, false, true},
    };
    // Shared by all rows: each leaving row relies on the entering row just before it.
    FullscreenSwitch fullscreen;
    for (const Case& c : cases) {
        const ScreenRequest request = fullscreen.Switch(c.fullscreenNow, c.maximisedNow);
        EXPECT_EQ(request.fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(request.maximise, c.maximise) << c.what;
    }
}

}  // namespace
