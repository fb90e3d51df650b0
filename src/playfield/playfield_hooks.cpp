// The installed play-field hooks and the silent defaults.
#include "playfield/playfield_hooks.h"

namespace {

// Built on first use, so the rules can be called from any point of start-up.
PlayFieldHooks& DefaultHooks() {
    static PlayFieldHooks hooks;
    return hooks;
}

PlayFieldHooks* installedHooks = nullptr;

}  // namespace

void SetPlayFieldHooks(PlayFieldHooks* hooks) {
    installedHooks = hooks;
}

PlayFieldHooks& Hooks() {
    return installedHooks != nullptr ? *installedHooks : DefaultHooks();
}

void ResetPlayFieldHooks() {
    installedHooks = nullptr;
    DefaultHooks() = PlayFieldHooks();
}
