#pragma once
// Gamepads and a window for tests of the real SDL window backend, with no display and no
// hardware: SDL's dummy video driver, and pads on SDL's virtual joystick driver that SDL takes
// for game controllers with the standard mapping (buttons and axes numbered as
// SDL_GameControllerButton and SDL_GameControllerAxis). What a pad does reaches SDL's event
// queue at its next look at the devices, which every event poll makes.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

// Made before the window backend opens, gone after it closes.
class SdlTestDrivers {
public:
    SdlTestDrivers() {
        // What the window says as it opens (no accelerated renderer here) goes to the log only.
        ink::LogBuffer::setEchoToStderr(false);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // A window on the dummy driver never has the keyboard focus, and SDL keeps the presses
        // of pads from a program in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        EXPECT_TRUE(joysticks_) << SDL_GetError();
    }
    ~SdlTestDrivers() {
        if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    SdlTestDrivers(const SdlTestDrivers&) = delete;
    SdlTestDrivers& operator=(const SdlTestDrivers&) = delete;

private:
    bool joysticks_ = false;
};

class VirtualPad {
public:
    // Plugged in at once; needs SdlTestDrivers.
    VirtualPad() { plug(); }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void plug() {
        if (joystick_) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Stickbrawl test pad";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device)) << "SDL has no standard mapping for the test pad";
        joystick_ = SDL_JoystickOpen(device);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }

    // As a cable pulled out: whatever the pad held is still held when it goes.
    void unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int device = 0; device < SDL_NumJoysticks(); ++device)
            if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }

    void button(SDL_GameControllerButton which, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, which, down ? SDL_PRESSED : SDL_RELEASED), 0)
            << SDL_GetError();
    }
    void axis(SDL_GameControllerAxis which, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, which, static_cast<Sint16>(value)), 0) << SDL_GetError();
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};
