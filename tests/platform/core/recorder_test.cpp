// What a run records goes to the recorder installed and nowhere else: with none installed the
// core keeps nothing, and a device that goes takes its recorder with it.
#include <gtest/gtest.h>

#include "platform/core/core_state.h"
#include "platform/core/recorder.h"
#include "platform/dialogs/dialogs.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_device.h"

namespace {

int AnsweredBox(const char* text) {
    headless::Key(VK_RETURN);
    return MessageBox(nullptr, text, "RECORDS", MB_OK);
}

TEST(Recorder, OnlyTheInstalledRecorderKeepsWhatARunShows) {
    headless::Install();
    ASSERT_EQ(AnsweredBox("one"), IDOK);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);

    // A device installed without a recorder: the first device and its recorder are gone, and the
    // box goes unrecorded.
    platform::InstallDevice(new platform::HeadlessDevice(headless::Options()));
    EXPECT_EQ(AnsweredBox("two"), IDOK);
    EXPECT_TRUE(headless::MessageBoxes().empty()) << "the core keeps no record of its own";

    platform::InstallRecorder(&platform::InstalledHeadless().Records());
    EXPECT_EQ(AnsweredBox("three"), IDOK);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, "three");
    EXPECT_EQ(headless::MessageBoxes()[0].answer, IDOK);

    // The platform's reset has the recorder forget.
    platform::ResetPlatform();
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

}  // namespace
