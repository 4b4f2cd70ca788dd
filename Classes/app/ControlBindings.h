#pragma once
// Which keys and pad inputs play each action, in the stage and in the menus: the defaults (the
// stage's and the menus' tables, which the README and --help list), and the player's own,
// kept in the preferences under one key per action ("controlPunch" = "Z, J | X": the keys,
// then the pad inputs, by name) and used from the next input on.
//
// Within a group no input is ever bound twice, and every action keeps at least one key and
// one pad input: a rebind that takes another action's input gives that action the inputs it
// replaced. The two groups may share inputs: the stage's controls come first, the menus take
// what the stage does not (see MenuControls).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct ControlBinding {
    int command;  // the stage: its button's tag; the menus: a MenuCommand
    const char* action;
    std::vector<int> keys;
    std::vector<int> pad;
};

// The second player's stage controls are a group of their own: their own keys (none of the
// first player's) and the pad inputs of the second player's pad.
enum class ControlGroup { Stage, Menus, SecondPlayer };
inline constexpr ControlGroup kControlGroups[] = {ControlGroup::Stage, ControlGroup::Menus, ControlGroup::SecondPlayer};

class ControlBindings {
public:
    static ControlBindings& shared();

    static const std::vector<ControlBinding>& defaults(ControlGroup group);
    const std::vector<ControlBinding>& get(ControlGroup group) const;
    // The action of `group` the input plays; null for none.
    const ControlBinding* actionFor(ControlGroup group, bool pad, int code) const;

    // Every action's binding from the preferences. A value that does not read (an unknown
    // name, a key the window keeps, a side left empty) gives that action its default, and a
    // group whose values bind an input twice gets its defaults back whole; each with a log line.
    void load();
    // Binds the input alone to the action's keys (or pad inputs), and stores the change. An
    // action of the group that had the input takes the action's former inputs in its place.
    // False, and nothing changes, for a key the window keeps or any key of an action whose
    // keys are the window's (back: Escape and Backspace stay Back whatever is bound).
    bool rebind(ControlGroup group, std::size_t action, bool pad, int code);
    // The defaults again; the preferences forget the player's bindings.
    void reset();

    // While waiting, the next key or pad input pressed goes to `taken` and nowhere else (the
    // CONTROLS page waiting for a new input); an empty function stops the wait.
    void awaitInput(std::function<void(bool pad, int code)> taken);
    bool isAwaitingInput() const { return static_cast<bool>(awaiting_); }
    // True when the waiting function took the input. Releases are never taken: the controls
    // that saw the press see its release.
    bool offerInput(bool pad, int code, bool down);

    // "controlWalkLeft" for "walk left"; the second player's "controlPlayer2WalkLeft".
    static std::string preferenceKey(const ControlBinding& binding, ControlGroup group = ControlGroup::Stage);
    // "Left arrow, A" for keys, "d-pad left, stick left" for pad inputs.
    static std::string names(const std::vector<int>& inputs, bool pad);
    // What the preferences hold: the keys, " | ", the pad inputs.
    static std::string describe(const ControlBinding& binding);
    // The group's defaults for --help, one line per action in columns.
    static std::vector<std::string> describeDefaults(ControlGroup group);
    // Escape and Backspace (the Back key) and F11 (fullscreen): the window keeps them.
    static bool isWindowKey(int code);
    // The back action's keys are the window's: they stay, whatever is bound.
    static bool keysAreFixed(const ControlBinding& binding);

private:
    ControlBindings();
    std::vector<ControlBinding>& table(ControlGroup group);
    void loadGroup(ControlGroup group);
    void store(ControlGroup group, const ControlBinding& binding);

    std::vector<ControlBinding> stage_;
    std::vector<ControlBinding> menus_;
    std::vector<ControlBinding> secondPlayer_;
    std::function<void(bool pad, int code)> awaiting_;
};
