// The floor under the idle measurement: a process that does nothing but sleep 2 ms at a time, as
// an idle loop that yields for at most 2 ms between its idle calls must. Runs for the seconds
// given.
#include <time.h>

#include <cstdlib>

int main(int argc, char* argv[]) {
    const long seconds = argc > 1 ? std::atol(argv[1]) : 15;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const timespec pause{0, 2000000};
    for (;;) {
        clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= seconds) {
            return 0;
        }
    }
}
