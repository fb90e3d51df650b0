// The dialog templates the game is built with: the texts the player reads on each dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/dialogs/dialog_template.h"
#include "resources/game_resources.h"

namespace {

// Looks up dialog templates among the registered game resources, parses each one and compares its
// caption and controls with a table of expected texts. Each row of the table at the end becomes
// one run of the single test body, which goes from resource name to raw bytes to parsed template.
// The parsed controls are then searched for each expected id and text. A failed lookup or parse
// ends that run at once, while text mismatches are collected so that one run reports them all.
struct ControlText {
    int id;
    const char* text;  // nullptr: any text
};

struct TemplateCase {
    // Serves twice: as the name for the resource lookup and as the end of the test's own name, so
    // it has to be unique among the rows.
    const char* resource;
    const char* caption;
    // Must list every control of the template, since the sizes are compared; the order is free.
    std::vector<ControlText> controls;
};

class ShippedTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ShippedTemplate, CarriesTheGamesTexts) {
    const TemplateCase& tc = GetParam();
    RegisterGameResources();
    const platform::ResourceEntry* entry =
        platform::FindResource(platform::ResourceKind::Dialog, tc.resource);
    ASSERT_NE(entry, nullptr);
    // The length comes from the entry, so the data needs no terminating zero.
    const std::string text(reinterpret_cast<const char*>(entry->data), entry->size);
    platform::DialogTemplate dialog;
    std::string error;
    ASSERT_TRUE(platform::ParseDialogTemplate(text, dialog, error)) << error;
    EXPECT_EQ(dialog.caption, tc.caption);
    // Catches extra or missing controls that the search below would let pass. In template "7"
    // three entries share id -1, and the one with nullptr is already satisfied by the "Orvikon"
    // control, so only this count of 9 shows that a third is gone.
    EXPECT_EQ(dialog.controls.size(), tc.controls.size());
    for (const ControlText& expected : tc.controls) {
        // Names the expected text in a failure, which would otherwise show only the count found.
        SCOPED_TRACE(expected.text != nullptr ? expected.text : "(contact line)");
        int found = 0;
        for (const platform::ControlTemplate& control : dialog.controls) {
            // The id alone does not identify a control, as -1 occurs several times, so the text
            // has to match on the same control.
            if (control.id == expected.id &&
                (expected.text == nullptr || control.text == expected.text)) {
                ++found;
            }
        }
        EXPECT_GE(found, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ShippedTemplate,
                         ::testing::Values(TemplateCase{"2", "", {{101, ""}}},
                                           TemplateCase{"3",
                                                        "HOW HARD",
                                                        {{1, "OK"},
                                                         {2, "Quit"},
                                                         {105, "Difficulty"},
                                                         {102, "Easy"},
                                                         {103, "Medium"},
                                                         {104, "Hard"}}},
                                           TemplateCase{"30",
                                                        "CHOOSE THE MUSIC",
                                                        {{1, "OK"},
                                                         {2, "Cancel"},
                                                         {129, ""},
                                                         {130, "Bach - fugue"},
                                                         {131, "Bach - trio sonata no. 1 in f-"},
                                                         {132, "Bach - another fugue"},
                                                         {133, "Beethoven - Moonlight Sonata"},
                                                         {134, "Brahms - Hungarian Dance no. 1"},
                                                         {135, "Liszt - Hungarian Rhapsodie no. 2"},
                                                         {136, "Rotate thru all songs"},
                                                         {137, "Music off"}}},
                                           TemplateCase{"7",
                                                        "SOUND OPTIONS",
                                                        {{1, "OK"},
                                                         {2, "Cancel"},
                                                         {140, ""},
                                                         {141, "Voices on"},
                                                         {142, "Sounds on"},
                                                         {143, "Music on"},
                                                         {-1, "Orvikon"},
                                                         {-1, "Kelvane ver 1.1"},
                                                         {-1, nullptr}}}),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores; resource
                             // "30" gives "Dialog30".
                             return std::string("Dialog") + test.param.resource;
                         });

}  // namespace
