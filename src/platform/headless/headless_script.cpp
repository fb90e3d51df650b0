// The test's side of the headless device: scripted input and the clock.
#include "platform/core/core_state.h"
#include "platform/framework/keyboard_map.h"
#include "platform/headless/headless_device.h"
#include "platform/text/code_page.h"

namespace headless {

namespace {
using platform::DeviceEvent;
using Item = platform::HeadlessDevice::ScriptItem;

// Adds one event at the end of the installed device's script. An `atTick` of 0 delivers it at
// whatever the clock then reads; another value moves the clock forward to it but never back: with
// the clock at 500, 800 sets it to 800, while 300 leaves it at 500.
void Push(DeviceEvent::Kind kind, int x, int y, UINT key, uint32_t atTick, bool screen = false) {
    Item item;
    item.event.kind = kind;
    item.event.x = x;
    item.event.y = y;
    item.event.key = key;
    item.event.screen = screen;
    item.atTick = atTick;
    platform::InstalledHeadless().Queue(item);
}
}  // namespace

void MouseMove(int x, int y, uint32_t atTick) {
    Push(DeviceEvent::MouseMove, x, y, 0, atTick);
}
void LeftDown(int x, int y, uint32_t atTick) {
    Push(DeviceEvent::LeftDown, x, y, 0, atTick);
}
void LeftUp(int x, int y, uint32_t atTick) {
    Push(DeviceEvent::LeftUp, x, y, 0, atTick);
}

void LeftClick(int x, int y, uint32_t atTick) {
    LeftDown(x, y, atTick);
    // The release carries no tick, so it follows the press without moving the clock.
    LeftUp(x, y);
}

void LeftDoubleClick(int x, int y, uint32_t atTick) {
    LeftDown(x, y, atTick);
    LeftUp(x, y);
    // The second press arrives as LeftDoubleClick instead of another LeftDown, which makes four
    // events in all.
    Push(DeviceEvent::LeftDoubleClick, x, y, 0, 0);
    LeftUp(x, y);
}

void RightDown(int x, int y, uint32_t atTick) {
    Push(DeviceEvent::RightDown, x, y, 0, atTick);
}

void ScreenClick(int screenX, int screenY, uint32_t atTick) {
    Push(DeviceEvent::LeftDown, screenX, screenY, 0, atTick, true);
    Push(DeviceEvent::LeftUp, screenX, screenY, 0, 0, true);
}

void KeyDown(UINT virtualKey, uint32_t atTick) {
    auto& device = platform::InstalledHeadless();
    // Shift and Caps Lock change when the key is queued, not when it is delivered, so a later Key
    // call in the script sees them at once.
    if (virtualKey == VK_SHIFT) {
        device.shift = true;
    } else if (virtualKey == VK_CAPITAL) {
        // Each press toggles Caps Lock; KeyUp leaves it alone.
        device.capsLock = !device.capsLock;
    }
    Push(DeviceEvent::KeyDown, 0, 0, virtualKey, atTick);
}

void KeyUp(UINT virtualKey, uint32_t atTick) {
    if (virtualKey == VK_SHIFT) {
        platform::InstalledHeadless().shift = false;
    }
    Push(DeviceEvent::KeyUp, 0, 0, virtualKey, atTick);
}

void Char(unsigned char character, uint32_t atTick) {
    Push(DeviceEvent::Char, 0, 0, character, atTick);
}

void Key(UINT virtualKey, uint32_t atTick) {
    KeyDown(virtualKey, atTick);
    auto& device = platform::InstalledHeadless();
    // Looked up after KeyDown, so the key's own effect on Shift or Caps Lock already counts. A
    // negative result means the key types nothing, and only the press and release are queued.
    int character = platform::CharacterForKey(virtualKey, device.shift, device.capsLock);
    if (character >= 0) {
        Char(static_cast<unsigned char>(character));
    }
    KeyUp(virtualKey);
}

void Type(const std::string& utf8Text) {
    auto& device = platform::InstalledHeadless();
    for (unsigned char c : platform::Utf8ToCp1252(utf8Text)) {
        UINT key = 0;
        bool shift = false;
        if (!platform::KeyForCharacter(c, key, shift)) {
            Char(c);  // typed by no single key (an accented letter): the character alone
            continue;
        }
        // Shift is pressed only when the character needs it and the script does not hold it
        // already, so a Shift held by the test stays held. If only the second letter of "aB" needs
        // Shift, three events are queued for the first and five for the second.
        bool pressShift = shift && !device.shift;
        if (pressShift) {
            KeyDown(VK_SHIFT);
        }
        Push(DeviceEvent::KeyDown, 0, 0, key, 0);
        // The character is sent as given, so Caps Lock cannot change the text.
        Char(c);
        Push(DeviceEvent::KeyUp, 0, 0, key, 0);
        if (pressShift) {
            KeyUp(VK_SHIFT);
        }
    }
}

void Expose() {
    Push(DeviceEvent::Expose, 0, 0, 0, 0);
}
void CloseRequest() {
    Push(DeviceEvent::Close, 0, 0, 0, 0);
}

void IdleUntil(uint32_t tick) {
    Item item;
    // This item delivers no event. With the clock at 100 and `tick` 400, a Yield wait of 50 ms
    // moves the clock to 150 and leaves the item in place; a Poll stops at it without moving the
    // clock.
    item.idleUntil = true;
    item.atTick = tick;
    platform::InstalledHeadless().Queue(item);
}

void SetScriptDryHandler(std::function<void()> handler) {
    platform::InstalledHeadless().SetDryHandler(std::move(handler));
}

bool ScriptRanDry() {
    return platform::InstalledHeadless().RanDry();
}
size_t PendingInput() {
    // Idle waits count as well as events.
    return platform::InstalledHeadless().Pending();
}

uint32_t Ticks() {
    return platform::InstalledHeadless().Clock();
}
void SetTicks(uint32_t tick) {
    // Writes the counter that the device, its audio and its recorder share; unlike a scripted
    // tick, it can also set the clock back.
    platform::InstalledHeadless().Clock() = tick;
}
void AdvanceTicks(uint32_t ms) {
    // Unsigned, so it wraps: 0xFFFFFFF0 plus 0x20 gives 0x10.
    platform::InstalledHeadless().Clock() += ms;
}

}  // namespace headless
