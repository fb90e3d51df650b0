// Message boxes: word-wrapped text, a drawn icon and OK or Yes/No buttons in a grey box centred on
// the screen, answered by Return (the focused button), Tab, Y/N, Escape or the mouse.
#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/core_state.h"
#include "platform/core/popup.h"
#include "platform/core/recorder.h"
#include "platform/dialogs/dialog_look.h"
#include "platform/dialogs/dialogs.h"
#include "platform/framework/framework.h"

namespace platform {

namespace {

// Shows a modal message box and returns its answer. MessageBox makes a window object, hangs a
// MessageBoxPopup on it and waits in RunModal. The popup's constructor picks icon and buttons from
// the style bits, then Layout fixes the window's rectangles, its surface and the place of the
// buttons. Render draws from those stored positions and HandleInput tests clicks against them, so
// what is seen and what can be clicked agree. Input changes focus_ and pressed_, drawing shows
// them, and End delivers the chosen answer.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 12;
constexpr int kCellHeight = look::kBoxCellHeight;

enum class Icon { None, Question, Exclamation, Hand, Asterisk };

// The order in buttons_ is both the order on screen from left to right and the order Tab walks;
// rect stays empty until Layout sets it.
struct Button {
    const char* label;
    int answer;
    char mnemonic;  // 0 for none
    TRect rect;     // client coordinates
};

class MessageBoxPopup : public Popup {
  public:
    MessageBoxPopup(WindowObject* w, const std::string& text, const std::string& caption,
                    UINT style)
        : text_(text), style_(style) {
        window = w;
        w->caption = caption;
        frame_ = look::FrameStyleFor(WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        // The icon values share bits (in Win32 the exclamation mark's 0x30 contains the hand's
        // 0x10), so the whole field is compared. An unlisted value leaves Icon::None.
        switch (style & 0x70) {
            case MB_ICONQUESTION:
                icon_ = Icon::Question;
                break;
            case MB_ICONEXCLAMATION:
                icon_ = Icon::Exclamation;
                break;
            case MB_ICONHAND:
                icon_ = Icon::Hand;
                break;
            case MB_ICONASTERISK:
                icon_ = Icon::Asterisk;
                break;
            default:
                break;
        }
        // CancelResult and EscapeAnswer switch on the same bits and have to change together with
        // this list.
        switch (style & 0x0F) {
            case MB_YESNO:
                buttons_ = {{"Yes", IDYES, 'Y', {}}, {"No", IDNO, 'N', {}}};
                break;
            case MB_OKCANCEL:
                buttons_ = {{"OK", IDOK, 0, {}}, {"Cancel", IDCANCEL, 0, {}}};
                break;
            default:
                buttons_ = {{"OK", IDOK, 0, {}}};
                break;
        }
        // Has to come last: it reads the caption, frame_, icon_ and buttons_ set above.
        Layout();
    }

    // Unlike EscapeAnswer this has a result for every style: a yes/no box, which Escape cannot
    // close, gives IDNO.
    int CancelResult() const override {
        switch (style_ & 0x0F) {
            case MB_YESNO:
                return IDNO;
            case MB_OKCANCEL:
                return IDCANCEL;
            default:
                return IDOK;
        }
    }

    // The answer Escape and the close box give; none for a yes/no box.
    int EscapeAnswer() const {
        switch (style_ & 0x0F) {
            case MB_YESNO:
                return 0;
            case MB_OKCANCEL:
                return IDCANCEL;
            default:
                return IDOK;
        }
    }

    void HandleInput(const PopupInput& input) override {
        switch (input.message) {
            case WM_KEYDOWN:
                if (input.key == VK_RETURN || input.key == VK_SPACE) {
                    End(buttons_[focus_].answer);
                } else if (input.key == VK_TAB) {
                    int n = static_cast<int>(buttons_.size());
                    // Adding n - 1 steps back without a negative remainder: with two buttons,
                    // Shift+Tab at 0 gives (0 + 1) % 2 = 1. A lone OK keeps the focus.
                    focus_ = (focus_ + (input.shift ? n - 1 : 1)) % n;
                } else if (input.key == VK_ESCAPE && EscapeAnswer() != 0) {
                    End(EscapeAnswer());
                } else if (input.key == VK_LEFT || input.key == VK_RIGHT) {
                    int n = static_cast<int>(buttons_.size());
                    focus_ = (focus_ + (input.key == VK_LEFT ? n - 1 : 1)) % n;
                }
                return;
            case WM_CHAR:
                for (const Button& b : buttons_) {
                    if (b.mnemonic != 0 &&
                        std::toupper(static_cast<int>(input.key)) == b.mnemonic) {
                        End(b.answer);
                        return;
                    }
                }
                return;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK: {
                // A press only arms a button or the close box; the release decides. The focus
                // moves at once and stays moved even if the release misses.
                pressed_ = ButtonAt(input.x, input.y);
                if (pressed_ >= 0) {
                    focus_ = pressed_;
                }
                closePressed_ = look::OnCloseBox(frame_, window->rect, input.x, input.y);
                return;
            }
            case WM_LBUTTONUP: {
                int at = ButtonAt(input.x, input.y);
                // Dragging off the button before the release cancels the click. The test for
                // pressed_ >= 0 is needed because a miss also gives -1, and two misses would
                // otherwise match and index buttons_ with -1.
                if (pressed_ >= 0 && at == pressed_) {
                    End(buttons_[at].answer);
                }
                if (closePressed_ && EscapeAnswer() != 0 &&
                    look::OnCloseBox(frame_, window->rect, input.x, input.y)) {
                    End(EscapeAnswer());
                }
                pressed_ = -1;
                closePressed_ = false;
                return;
            }
            default:
                return;
        }
    }

    void Render() override {
        look::DrawFrame(window, frame_, window->caption);
        TPoint o = look::ClientOffset(frame_);
        Surface& s = window->surface;
        // The surface covers the whole window, frame included. DrawIcon takes surface coordinates,
        // so the client offset is added here; the text painter is given it once as its origin.
        DrawIcon(s, o.x + kMargin, o.y + kMargin);
        look::TextPainter text(window, o, kCellHeight, look::kBoxAverageWidth);
        for (size_t i = 0; i < lines_.size(); ++i) {
            int width = text.Width(lines_[i]);
            // Without an icon each line is centred by itself; beside an icon the lines share a
            // left edge.
            int x = icon_ == Icon::None ? (clientWidth_ - width) / 2 : textLeft_;
            text.Draw(x, textTop_ + static_cast<int>(i) * kCellHeight, lines_[i], look::kBlack,
                      look::kFace);
        }
        for (size_t i = 0; i < buttons_.size(); ++i) {
            const Button& b = buttons_[i];
            const bool focused = static_cast<int>(i) == focus_;
            // The focused button is the one Return presses; Y and N are underlined.
            look::DrawPushButton(
                s, text, o, b.rect, b.label,
                {focused, static_cast<int>(i) == pressed_, focused, b.mnemonic != 0});
        }
    }

  private:
    // Takes screen coordinates, while the button rectangles are relative to the client area; gives
    // -1 when no button is hit.
    int ButtonAt(int screenX, int screenY) const {
        int x = screenX - window->client.left;
        int y = screenY - window->client.top;
        for (size_t i = 0; i < buttons_.size(); ++i) {
            if (look::Inside(buttons_[i].rect, x, y)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void Layout() {
        // Uses the same cell height and average width as Render, so that the widths measured here
        // hold for the drawn text.
        look::TextPainter text(window, TPoint(0, 0), kCellHeight, look::kBoxAverageWidth);
        // Text may take five eighths of the screen less margins and icon, but at least 120: 640
        // pixels give 400 - 24 - 44 = 332 with an icon and 376 without.
        int maxText = std::max(120, ScreenWidth() * 5 / 8 - 2 * kMargin -
                                        (icon_ != Icon::None ? kIconSize + kMargin : 0));
        lines_ = text.Wrap(text_, maxText);
        int textWidth = 0;
        for (const std::string& line : lines_) {
            textWidth = std::max(textWidth, text.Width(line));
        }
        int textHeight = static_cast<int>(lines_.size()) * kCellHeight;
        textLeft_ = kMargin + (icon_ != Icon::None ? kIconSize + kMargin : 0);
        int bodyHeight = std::max(textHeight, icon_ != Icon::None ? kIconSize : 0);
        // Text lower than the icon is centred beside it; with taller text this is just kMargin.
        textTop_ = kMargin + (bodyHeight - textHeight) / 2;
        int buttonsWidth = static_cast<int>(buttons_.size()) * kButtonWidth +
                           (static_cast<int>(buttons_.size()) - 1) * kButtonGap;
        int captionWidth = text.Width(window->caption) + look::kCaptionHeight + 2 * kMargin;
        // The widest need wins. With an icon, 100 pixels of text and Yes/No, the text needs 56 +
        // 100 + 12 = 168 and the buttons 132 + 24 = 156; if the caption needs no more than 168,
        // the buttons start at 18 and 90.
        clientWidth_ =
            std::max({textLeft_ + textWidth + kMargin, buttonsWidth + 2 * kMargin, captionWidth});
        int clientHeight = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
        int x = (clientWidth_ - buttonsWidth) / 2;
        for (Button& b : buttons_) {
            b.rect = TRect(x, clientHeight - kMargin - kButtonHeight, x + kButtonWidth,
                           clientHeight - kMargin);
            x += kButtonWidth + kButtonGap;
        }
        TPoint size = look::WindowSize(frame_, clientWidth_, clientHeight);
        int left = (ScreenWidth() - size.x) / 2;
        int top = (ScreenHeight() - size.y) / 2;
        TPoint o = look::ClientOffset(frame_);
        window->rect = TRect(left, top, left + size.x, top + size.y);
        window->client =
            TRect(left + o.x, top + o.y, left + o.x + clientWidth_, top + o.y + clientHeight);
        // Sized for the whole window, since Render draws the frame into the surface too.
        window->surface.Resize(size.x, size.y, look::kFace);
    }

    void DrawIcon(Surface& s, int left, int top) {
        if (icon_ == Icon::None) {
            return;
        }
        uint32_t fill = icon_ == Icon::Exclamation ? 0xFFFF00u
                        : icon_ == Icon::Hand      ? 0xFF0000u
                                                   : 0xFFFFFFu;
        // A disc with a black rim.
        double c = (kIconSize - 1) / 2.0;
        // Compares squared distances from the centre at 15.5. On row 15, x = 0 gives 240.5, just
        // beyond 240.25, and stays untouched; x = 1 gives 210.5 and is rim; x = 2 gives 182.5,
        // under 196, and takes the fill.
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                double d = (x - c) * (x - c) + (y - c) * (y - c);
                if (d <= 15.5 * 15.5) {
                    look::Put(s, left + x, top + y, d >= 14.0 * 14.0 ? look::kBlack : fill);
                }
            }
        }
        // Its sign, in blocks: "?" in blue, "!" in black, "i" in blue, a bar for the stop sign.
        static const char* const kQuestion[] = {
            ".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", "..XX..", "......", "..XX..",
        };
        static const char* const kExclamation[] = {
            "XX", "XX", "XX", "XX", "XX", "XX", "..", "XX",
        };
        static const char* const kInformation[] = {
            "XX", "..", "XX", "XX", "XX", "XX", "XX", "XX",
        };
        static const char* const kStop[] = {"XXXXXXXX", "XXXXXXXX"};
        const char* const* rows = kQuestion;
        // These defaults suit the question mark, and the cases below replace only what differs.
        // The count must match the sign's array, and its rows must be equally long, because the
        // width is read from the first row alone.
        int count = 8;
        uint32_t ink = 0x000080u;
        switch (icon_) {
            case Icon::Exclamation:
                rows = kExclamation;
                ink = look::kBlack;
                break;
            case Icon::Asterisk:
                rows = kInformation;
                break;
            case Icon::Hand:
                rows = kStop;
                count = 2;
                ink = look::kHighlight;
                break;
            default:
                break;
        }
        int width = static_cast<int>(std::char_traits<char>::length(rows[0]));
        constexpr int kScale = 2;
        // Centres the sign: the question mark's 6 by 8 blocks make 12 by 16 pixels and start at
        // (10, 8) in the icon, the bar's 8 by 2 at (8, 14).
        int x0 = left + (kIconSize - width * kScale) / 2;
        int y0 = top + (kIconSize - count * kScale) / 2;
        for (int r = 0; r < count; ++r) {
            for (int col = 0; col < width; ++col) {
                if (rows[r][col] == 'X') {
                    look::Fill(s,
                               TRect(x0 + col * kScale, y0 + r * kScale, x0 + (col + 1) * kScale,
                                     y0 + (r + 1) * kScale),
                               ink);
                }
            }
        }
    }

    std::string text_;
    UINT style_;
    Icon icon_ = Icon::None;
    look::FrameStyle frame_;
    std::vector<Button> buttons_;
    std::vector<std::string> lines_;
    int focus_ = 0;
    int pressed_ = -1;
    bool closePressed_ = false;
    int clientWidth_ = 0;
    int textLeft_ = 0;
    int textTop_ = 0;
};

}  // namespace

}  // namespace platform

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    using namespace platform;
    CoreState& core = Core();
    // An owner that is not known is not dereferenced: the && below stops before owner->shown, and
    // the box gets no parent.
    bool ownerKnown = IsKnownWindow(owner);
    platform::MessageBoxRecord record{text != nullptr ? text : "",
                                      caption != nullptr ? caption : "",
                                      style,
                                      0,
                                      ownerKnown && owner->shown,
                                      owner};
    auto* box = new WindowObject;
    box->kind = WindowObject::Kind::MessageBox;
    box->parent = ownerKnown ? owner : nullptr;
    core.windows.push_back(box);
    auto popup = std::make_unique<MessageBoxPopup>(box, record.text, record.caption, style);
    // The window object only borrows the popup; the unique_ptr frees it on return.
    box->popup = popup.get();
    // Recorded as it opens (a test's dry handler can see which box waits), answered as it closes.
    platform::Records().MessageBoxOpened(record);
    int answer = RunModal(box);
    platform::Records().MessageBoxAnswered(answer);
    auto& windows = core.windows;
    // Taken off the list before the delete, so that core.windows keeps no pointer to a dead
    // window.
    windows.erase(std::remove(windows.begin(), windows.end(), box), windows.end());
    box->popup = nullptr;
    delete box;
    return answer;
}
