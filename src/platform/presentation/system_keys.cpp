// The keys the system keeps to itself. On the platform the game was written for, Alt, F10 and
// every key pressed with Alt were system keys: they opened the window menu and never reached the
// window's key and character handlers nor a dialog. Alt+F4 closed the window. Alt together with
// Ctrl is not a system key (that is AltGr on many layouts, which types characters). F11 and
// Alt+Enter switch between the window and a full screen; the game sees neither their presses nor
// their releases.
#include "platform/presentation/system_keys.h"

#include <algorithm>

namespace platform::presentation {

namespace {
constexpr UINT kF4 = VK_F1 + 3;
constexpr UINT kF10 = VK_F1 + 9;
constexpr UINT kF11 = VK_F1 + 10;
}  // namespace

SystemKey ClassifySystemKey(UINT virtualKey, bool alt, bool ctrl) {
    const bool systemAlt = alt && !ctrl;
    if (systemAlt && virtualKey == kF4) {
        return SystemKey::Close;
    }
    if (virtualKey == VK_MENU || virtualKey == kF10 || systemAlt) {
        return SystemKey::Swallow;
    }
    return SystemKey::None;
}

KeyDecision KeyRules::Take(const KeyFact& key) {
    KeyDecision decision;
    // F11 and Alt+Enter first: Alt+Enter is not one of the swallowed Alt keys.
    auto held = std::find(fullscreenKeysDown_.begin(), fullscreenKeysDown_.end(), key.physicalKey);
    if (!key.down) {
        if (held != fullscreenKeysDown_.end()) {
            fullscreenKeysDown_.erase(held);
            return decision;
        }
    } else if (key.virtualKey == kF11 || (key.virtualKey == VK_RETURN && key.alt)) {
        if (held == fullscreenKeysDown_.end()) {
            fullscreenKeysDown_.push_back(key.physicalKey);
        }
        decision.switchFullscreen = !key.repeat;
        return decision;
    }
    const SystemKey system = ClassifySystemKey(key.virtualKey, key.alt, key.ctrl);
    if (key.down) {
        systemKeyDown_ = system != SystemKey::None;
    }
    if (system == SystemKey::Close && key.down && !key.repeat) {
        decision.close = true;
    }
    if (system != SystemKey::None || key.virtualKey == 0) {
        return decision;
    }
    decision.deliver = true;
    decision.virtualKey = key.virtualKey;
    // Keys that type control characters (their key codes are those characters); the device's
    // text input brings the printable ones.
    if (key.down && (key.virtualKey == VK_RETURN || key.virtualKey == VK_BACK ||
                     key.virtualKey == VK_TAB || key.virtualKey == VK_ESCAPE)) {
        decision.character = static_cast<int>(key.virtualKey);
    }
    return decision;
}

ScreenRequest FullscreenSwitch::Switch(bool fullscreenNow, bool maximisedNow) {
    ScreenRequest request;
    if (!fullscreenNow) {
        maximisedBefore_ = maximisedNow;
        request.fullscreen = true;
    } else {
        request.maximise = maximisedBefore_;
    }
    return request;
}

}  // namespace platform::presentation
