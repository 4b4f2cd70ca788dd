/*
 * Checks how the SDL window backend turns SDL's events into the game's own, how it keeps the
 * window's placement, and which renderer it picks. The fixtures put events into SDL's queue, or
 * move a virtual pad, and then call poll, which lets the backend translate what is waiting. The
 * backend remembers held touches, touch numbers, pad seats and the text input mode from one poll
 * to the next, so the order of the pushed events matters within a test. The later tests build
 * windows of their own, since they need different placements or video drivers.
 */
#include "engine/backends/sdl/SdlWindowBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/OffscreenVideo.h"
#include "support/VirtualPad.h"

namespace ink {
namespace {

using Kind = PlatformEvent::Kind;

// A window on SDL's dummy video driver; input is pushed into SDL's queue as a user would make it.
class SdlWindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::setEchoToStderr(false);
        // The window is made here and not in the constructor, so that the members of a derived
        // fixture exist before it opens; the fixture with a pad at the start relies on that.
        window = std::make_unique<SdlWindowBackend>(Size(960, 640));
        if (!window->isOpen()) GTEST_SKIP() << "no SDL video here";
        poll();  // what the window said about itself when it opened
    }
    void TearDown() override { LogBuffer::setEchoToStderr(true); }

    std::vector<PlatformEvent> poll() {
        std::vector<PlatformEvent> out;
        window->pollEvents(out);
        return out;
    }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // A key at its place on a US layout, unless the event says where else it is.
    static void key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE,
                    SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        // Without a given place, SDL looks up the key in the current layout. The place matters
        // because it is what the backend passes on as the key.
        e.key.keysym.scancode = place != SDL_SCANCODE_UNKNOWN ? place : SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        push(e);
    }
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // x and y run from 0 to 1 across the frame, as SDL reports fingers. The device counts too: the
    // same finger id on two devices means two fingers.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    // Declared before the window, so the window is destroyed first, while the drivers are still in
    // place.
    SdlTestDrivers drivers;
    std::unique_ptr<SdlWindowBackend> window;
};

::testing::AssertionResult isTouch(const PlatformEvent& e, TouchPhase phase, int id, Vec2 at) {
    // Positions are compared exactly, which works because the tests use fractions such as 0.25
    // that floats hold without rounding: 0.25 * 960 is 240.
    if (e.kind == Kind::Touch && e.touch.phase == phase && e.touch.id == id && e.touch.location == at)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kind " << int(e.kind) << " phase " << int(e.touch.phase) << " id "
                                         << e.touch.id << " at " << e.touch.location.x << "," << e.touch.location.y;
}

TEST_F(SdlWindowBackendTest, OpensAtTheGivenSize) {
    EXPECT_EQ(window->frameSize(), Size(960, 640));
    EXPECT_NE(window->device(), nullptr);
}

// Four mouse events give three touches: the motion before the press is dropped. The touch ends
// where the button was let go, 31,41, not at the last motion.
TEST_F(SdlWindowBackendTest, TheHeldMouseIsTouchZero) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // not pressed: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONUP, 31, 41);
    const auto events = poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 0, {10, 20}));
    EXPECT_TRUE(isTouch(events[1], TouchPhase::Moved, 0, {30, 40}));
    EXPECT_TRUE(isTouch(events[2], TouchPhase::Ended, 0, {31, 41}));
}

// Fingers are numbered from 1, as 0 belongs to the mouse, and SDL's own id is not passed on.
// Finger 77 gets 1 and finger 0 gets 2; once 77 is up, finger 5 takes 1 again while 2 is still
// held. The motion of 999 is dropped for want of a press.
TEST_F(SdlWindowBackendTest, FingersAreNumberedTouchesInFramePixels) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 5, 1, 1);  // takes the freed number
    finger(SDL_FINGERMOTION, 999, 0, 0);  // never went down
    const auto events = poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 1, {480, 160}));
    EXPECT_TRUE(isTouch(events[1], TouchPhase::Began, 2, {240, 320}));
    EXPECT_TRUE(isTouch(events[2], TouchPhase::Ended, 1, {480, 160}));
    EXPECT_TRUE(isTouch(events[3], TouchPhase::Began, 1, {960, 640}));
}

// Six key events give four: Back is sent on the press, so the release of Escape and the repeated
// Backspace add nothing. The arrow key sends both its press and its release.
TEST_F(SdlWindowBackendTest, EscapeAndBackspaceAreBackOtherKeysPassThrough) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // held: no second Back
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYUP, SDLK_LEFT);
    const auto events = poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Back);
    EXPECT_EQ(events[1].kind, Kind::Back);
    EXPECT_EQ(events[2].kind, Kind::KeyDown);
    EXPECT_EQ(events[2].key, SDL_SCANCODE_LEFT);
    EXPECT_EQ(events[3].kind, Kind::KeyUp);
}

// A field being edited takes what is typed as text, and Escape and Backspace as its keys.
TEST_F(SdlWindowBackendTest, WhileTextInputIsOnTypingIsTextAndEscapeAndBackspaceAreKeys) {
    // The text field of an SDL event is a fixed array, so the copy is bounded by its size. The
    // text is UTF-8: the first sample below holds one letter of one byte and one of two.
    auto typed = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        push(e);
    };
    window->setTextInput(true);
    typed("a\xC3\xA9");
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // held: it goes on deleting
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_EQ(SDL_SetClipboardText("http://127.0.0.1:8080"), 0) << SDL_GetError();
    key(SDL_KEYDOWN, SDLK_v, false, KMOD_LCTRL);
    auto events = poll();
    // One text, two Backspaces, Escape and the pasted text. Ctrl+V itself must not show up as a
    // key.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Kind::Text);
    EXPECT_EQ(events[0].text, "a\xC3\xA9");
    for (int i : {1, 2}) {
        EXPECT_EQ(events[i].kind, Kind::KeyDown);
        EXPECT_EQ(events[i].key, SDL_SCANCODE_BACKSPACE);
    }
    EXPECT_EQ(events[3].kind, Kind::KeyDown);
    EXPECT_EQ(events[3].key, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(events[4].kind, Kind::Text);
    EXPECT_EQ(events[4].text, "http://127.0.0.1:8080") << "Ctrl+V pastes";

    // Turning text input off brings the first meaning back: the typed b is dropped and Backspace
    // is Back again.
    window->setTextInput(false);
    typed("b");
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    events = poll();
    ASSERT_EQ(events.size(), 1u) << "no text once the field is done";
    EXPECT_EQ(events[0].kind, Kind::Back);
}

// The event carries the symbol W with the scancode of Z, as a French layout would. The game must
// get the scancode, so that controls stay in the same spot on the keyboard whatever is printed
// there.
TEST_F(SdlWindowBackendTest, KeysGoToTheGameByTheirPlace) {
    // The key left of X on a French keyboard types a W.
    key(SDL_KEYDOWN, SDLK_w, false, KMOD_NONE, SDL_SCANCODE_Z);
    key(SDL_KEYUP, SDLK_w, false, KMOD_NONE, SDL_SCANCODE_Z);
    const auto events = poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, SDL_SCANCODE_Z);
    EXPECT_EQ(events[1].key, SDL_SCANCODE_Z);
    EXPECT_EQ(InputNames::placeOf(SDLK_z), SDL_SCANCODE_Z) << "the window's layout, US on the dummy driver";
    EXPECT_EQ(InputNames::keyName(SDL_SCANCODE_Z), "Z");
    EXPECT_EQ(InputNames::keyName(SDL_SCANCODE_LEFT), "") << "the game names keys that type nothing";
}

TEST_F(SdlWindowBackendTest, TheWindowAsksForEveryPixelOfAHighDensityScreen) {
    SDL_Window* shown = nullptr;
    // SDL numbers its windows from 1 and returns null for an unused id, so the first hit is taken
    // as the fixture's window. The search gives up after 15.
    for (Uint32 id = 1; id < 16 && !shown; ++id) shown = SDL_GetWindowFromID(id);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(shown) & SDL_WINDOW_ALLOW_HIGHDPI);
}

TEST_F(SdlWindowBackendTest, PadsAreLabelledByTheirFamily) {
    const struct {
        SDL_GameControllerType type;
        PadFamily family;
    } cases[] = {
        {SDL_CONTROLLER_TYPE_XBOXONE, PadFamily::Letters},
        {SDL_CONTROLLER_TYPE_UNKNOWN, PadFamily::Letters},
        {SDL_CONTROLLER_TYPE_PS4, PadFamily::Shapes},
        {SDL_CONTROLLER_TYPE_PS5, PadFamily::Shapes},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, PadFamily::SwappedLetters},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, PadFamily::SwappedLetters},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlWindowBackend::padFamilyOf(c.type), c.family) << c.type;
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS), "0") << "buttons by place, as keys";
}

TEST_F(SdlWindowBackendTest, F11AndAltEnterToggleFullscreenAndAreNotPassedOn) {
    for (const Uint16 mod : {KMOD_NONE, KMOD_LALT, KMOD_RALT}) {
        const bool before = window->isFullscreen();
        const SDL_Keycode toggle = mod == KMOD_NONE ? SDLK_F11 : SDLK_RETURN;
        key(SDL_KEYDOWN, toggle, false, mod);
        key(SDL_KEYUP, toggle, false, mod);
        // The toggle happens inside poll, so the fullscreen state can be compared only after this
        // line.
        for (const PlatformEvent& e : poll()) EXPECT_NE(e.kind, Kind::KeyDown) << mod;
        EXPECT_NE(window->isFullscreen(), before) << mod;
        window->setFullscreen(before);
    }
    poll();
    key(SDL_KEYDOWN, SDLK_RETURN);
    std::vector<PlatformEvent> keys;
    for (const PlatformEvent& e : poll())
        if (e.kind == Kind::KeyDown) keys.push_back(e);
    ASSERT_EQ(keys.size(), 1u) << "Enter alone is Enter";
    EXPECT_EQ(keys[0].key, SDL_SCANCODE_RETURN);
}

TEST_F(SdlWindowBackendTest, TheWindowsLifeBecomesLifecycleEvents) {
    struct Case {
        Uint8 sdl;
        Kind kind;
    };
    for (const Case& c : {Case{SDL_WINDOWEVENT_MINIMIZED, Kind::Hidden}, Case{SDL_WINDOWEVENT_HIDDEN, Kind::Hidden},
                          Case{SDL_WINDOWEVENT_RESTORED, Kind::Shown}, Case{SDL_WINDOWEVENT_SHOWN, Kind::Shown},
                          Case{SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained},
                          Case{SDL_WINDOWEVENT_SIZE_CHANGED, Kind::Resized}}) {
        windowEvent(c.sdl);
        const auto events = poll();
        ASSERT_EQ(events.size(), 1u) << int(c.sdl);
        EXPECT_EQ(events[0].kind, c.kind) << int(c.sdl);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    const auto events = poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Quit);
}

// Five events come out: two Began, a Cancelled for each held touch at its last position, then
// FocusLost. The cancels come first, so the game has no touch left when it hears of the lost
// focus. The later button release finds no held touch and is dropped.
TEST_F(SdlWindowBackendTest, LosingFocusCancelsTouchesInProgress) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEBUTTONUP, 10, 20);  // the release came too late to count
    const auto events = poll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_TRUE(isTouch(events[2], TouchPhase::Cancelled, 0, {10, 20}));
    EXPECT_TRUE(isTouch(events[3], TouchPhase::Cancelled, 1, {480, 320}));
    EXPECT_EQ(events[4].kind, Kind::FocusLost);
}

// Both fingers have id 0, so the backend must tell them apart by device and id together; with the
// id alone a release could end the wrong touch.
TEST_F(SdlWindowBackendTest, FingersOfTwoTouchDevicesAreTouchesOfTheirOwn) {
    finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f, 1);
    finger(SDL_FINGERDOWN, 0, 0.75f, 0.5f, 2);  // the same number on another screen
    finger(SDL_FINGERUP, 0, 0.75f, 0.5f, 2);
    finger(SDL_FINGERUP, 0, 0.25f, 0.5f, 1);
    const auto events = poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 1, {240, 320}));
    EXPECT_TRUE(isTouch(events[1], TouchPhase::Began, 2, {720, 320}));
    EXPECT_TRUE(isTouch(events[2], TouchPhase::Ended, 2, {720, 320}));
    EXPECT_TRUE(isTouch(events[3], TouchPhase::Ended, 1, {240, 320}));
}

// Neither press may give an event. If the copy of a finger were let through, one finger on a
// screen would count twice, once as touch 0 and once under its own number.
TEST_F(SdlWindowBackendTest, OnlyTheLeftButtonOfARealMouseTouches) {
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    push(right);
    SDL_Event fromFinger{};  // SDL's mouse copy of a finger, which arrives as a finger too
    fromFinger.type = SDL_MOUSEBUTTONDOWN;
    fromFinger.button.button = SDL_BUTTON_LEFT;
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    push(fromFinger);
    EXPECT_TRUE(poll().empty());
}

// The pads' events only, as "down 13", "up 13", "axis 0 -30000" and "removed".
class SdlWindowPadTest : public SdlWindowBackendTest {
protected:
    // "down 13", and for a pad in another seat than the first "down 13 pad 1".
    std::vector<std::string> padEvents() {
        std::vector<std::string> said;
        for (const PlatformEvent& e : poll()) {
            std::string line;
            // In the default case below, continue goes on with the outer loop, so events that are
            // not from a pad never reach the lines that append.
            switch (e.kind) {
                case Kind::PadButtonDown: line = "down " + std::to_string(e.key); break;
                case Kind::PadButtonUp: line = "up " + std::to_string(e.key); break;
                case Kind::PadAxis: line = "axis " + std::to_string(e.key) + " " + std::to_string(e.value); break;
                case Kind::PadRemoved: line = "removed"; break;
                default: continue;
            }
            if (e.pad != 0) line += " pad " + std::to_string(e.pad);
            said.push_back(line);
        }
        return said;
    }
    using Said = std::vector<std::string>;
};

// The first poll opens the new pad, which must give no line of its own. The axis is expected
// before the button though the button was pressed first, so the order is that of the report, not
// of the calls.
TEST_F(SdlWindowPadTest, APadPluggedInLaterIsOpenedAndHeard) {
    VirtualPad pad;
    EXPECT_EQ(padEvents(), Said{});
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(padEvents(), (Said{"axis 0 -20000", "down 10"}));
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_EQ(padEvents(), Said{"up 10"});
}

// Plugged in before the window opened.
class SdlWindowPadAtStartTest : public SdlWindowPadTest {
protected:
    // Built with the fixture, after the drivers in the base class and before SetUp opens the
    // window, which is what puts the pad there first.
    VirtualPad pad;
};

TEST_F(SdlWindowPadAtStartTest, APadPluggedInBeforeTheWindowOpensIsHeard) {
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(padEvents(), Said{"down 0"});
}

TEST_F(SdlWindowPadAtStartTest, EachPadSpeaksFromASeatOfItsOwn) {
    VirtualPad second;
    padEvents();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(padEvents(), Said{"down 13"});
    second.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(padEvents(), Said{"down 13 pad 1"}) << "the game tells whose pad it is (and merges the first player's)";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(padEvents(), Said{"up 13"});
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 1200);
    EXPECT_EQ(padEvents(), Said{"axis 0 1200 pad 1"});
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 1200);
    EXPECT_EQ(padEvents(), Said{}) << "an axis that did not move says nothing";
}

TEST_F(SdlWindowPadAtStartTest, AnUnpluggedPadLetsGoOfWhatItHeldAndOnlyThatAndFreesItsSeat) {
    VirtualPad second;
    padEvents();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    second.button(SDL_CONTROLLER_BUTTON_X, true);
    padEvents();
    pad.unplug();
    Said gone = padEvents();
    // Sorted as text, so the test does not depend on the order in which the releases arrive; that
    // is why up 14 stands before up 2.
    std::sort(gone.begin(), gone.end());
    // Both held buttons are released and the axis returns to 0, so nothing stays pressed in the
    // game. The X held on the second pad has no line here.
    EXPECT_EQ(gone, (Said{"axis 0 0", "removed", "up 14", "up 2"}));
    second.button(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_EQ(padEvents(), Said{"up 2 pad 1"});
    pad.plug();
    padEvents();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // No pad suffix means seat 0: the freed seat is given out again although seat 1 is still
    // taken.
    EXPECT_EQ(padEvents(), Said{"down 14"}) << "plugged in again, it plays again, from the seat it left";
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

// The place and size the game remembers between runs: given at opening, kept while fullscreen.
class SdlWindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { LogBuffer::setEchoToStderr(false); }
    void TearDown() override { LogBuffer::setEchoToStderr(true); }

    SdlTestDrivers drivers;
};

TEST_F(SdlWindowPlacementTest, OpensWhereItIsToldAndKeepsItsWindowedPlacementThroughFullscreen) {
    SdlWindowBackend window(WindowPlacement{{800, 500}, Vec2(40, 60), false});
    if (!window.isOpen()) GTEST_SKIP() << "no SDL video here";
    WindowPlacement now = window.placement();
    EXPECT_EQ(now.size, Size(800, 500));
    ASSERT_TRUE(now.position);
    EXPECT_EQ(*now.position, Vec2(40, 60));
    EXPECT_FALSE(now.fullscreen);

    window.setFullscreen(true);
    now = window.placement();
    EXPECT_TRUE(now.fullscreen);
    EXPECT_EQ(now.size, Size(800, 500)) << "the size to come back to, not the screen's";
    EXPECT_EQ(*now.position, Vec2(40, 60));
    window.setFullscreen(false);
    now = window.placement();
    EXPECT_FALSE(now.fullscreen);
    EXPECT_EQ(now.size, Size(800, 500)) << "back to the window as it was";
    EXPECT_EQ(*now.position, Vec2(40, 60));
}

TEST_F(SdlWindowPlacementTest, OpensFullscreenWhenToldAndAPlaceOnNoScreenGivesWayToTheMiddle) {
    // The place lies far off the screens, so the window is centred on the first display instead:
    // on one of 1024 by 768 at 0,0 that is 192,184. The size is kept, and placement still gives it
    // while the window is fullscreen.
    SdlWindowBackend window(WindowPlacement{{640, 400}, Vec2(30000, -20000), true});
    if (!window.isOpen()) GTEST_SKIP() << "no SDL video here";
    EXPECT_TRUE(window.isFullscreen());
    const WindowPlacement now = window.placement();
    EXPECT_EQ(now.size, Size(640, 400));
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    ASSERT_TRUE(now.position);
    EXPECT_EQ(*now.position, Vec2(float(screen.x + (screen.w - 640) / 2), float(screen.y + (screen.h - 400) / 2)));
    EXPECT_TRUE(LogBuffer::contains("is on no screen now"));
}

TEST(SdlWindowRenderer, AnOpenGlDrawnOnTheCpuIsToldApartByItsName) {
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "SWR (LLVM 6.0, 256 bits)"})
        EXPECT_TRUE(SdlWindowBackend::isCpuOpenGl(cpu)) << cpu;
    // The AMD name contains LLVM as well, so a match on that word alone would take a real graphics
    // card for the CPU.
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                            "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", ""})
        EXPECT_FALSE(SdlWindowBackend::isCpuOpenGl(gpu)) << gpu;
}

// On SDL's offscreen driver Mesa's EGL draws OpenGL with llvmpipe: the window draws with SDL's
// software renderer instead, unless a renderer is asked for by name.
TEST(SdlWindowRenderer, OverAnOpenGlDrawnOnTheCpuTheSoftwareRendererDrawsUnlessOneIsAskedFor) {
    LogBuffer::setEchoToStderr(false);
    {
        // nullptr asks for no renderer by name, which leaves the choice to the backend. The braces
        // end the life of the window and then of the driver setup before the next pair is made.
        OffscreenVideo offscreen(nullptr);
        SdlWindowBackend window(Size(320, 200));
        if (!window.isOpen()) GTEST_SKIP() << "no window on SDL's offscreen driver";
        EXPECT_EQ(window.rendererName(), "software") << "Mesa's EGL draws on the CPU here";
    }
    {
        OffscreenVideo offscreen("opengl");
        SdlWindowBackend window(Size(320, 200));
        ASSERT_TRUE(window.isOpen());
        EXPECT_EQ(window.rendererName(), "opengl");
    }
    LogBuffer::setEchoToStderr(true);
}

}  // namespace
}  // namespace ink
