// The facts the plan needs (the usable desktop, the window manager's frame) from SDL and the X
// server, and the plan carried out on the window.
#include "platform/sdl/place_window.h"

#include <algorithm>

#include "platform/presentation/window_placement.h"
#include "platform/sdl/display_connection.h"

namespace platform::sdl {

namespace {
// How long the window manager may take to say what frame it will give the window.
constexpr int kFrameAnswerMs = 500;
}  // namespace

void PlaceWindow(SDL_Window* window, int& screenWidth, int& screenHeight) {
    SDL_Rect usable{0, 0, 640, 480};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
            usable.w = desktop.w;
            usable.h = desktop.h;
        }
    }
    FrameWidths asked;
    if (!AskFrameWidths(window, kFrameAnswerMs, asked)) {
        SDL_GetWindowBordersSize(window, &asked.top, &asked.left, &asked.bottom, &asked.right);
    }
    const presentation::WindowPlan plan = presentation::PlanWindow(
        presentation::Rect{usable.x, usable.y, usable.w, usable.h},
        presentation::FrameSides{asked.left, asked.right, asked.top, asked.bottom});
    SDL_SetWindowMinimumSize(window, plan.minimumWidth, plan.minimumHeight);
    SDL_SetWindowSize(window, plan.restored.w, plan.restored.h);
    if (plan.placed) {
        SDL_SetWindowPosition(window, plan.restored.x, plan.restored.y);
    } else {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    screenWidth = plan.screenWidth;
    screenHeight = plan.screenHeight;
}

}  // namespace platform::sdl
