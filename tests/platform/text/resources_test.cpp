// The resource table: lookups, and the embedding of resource files at build time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture_resources.h"
#include "game_resources.h"
#include "platform/core/resources.h"

namespace {

using platform::FindResource;
using platform::ResourceKind;

TEST(Resources, EmbeddedFilesAreFoundByKindAndName) {
    // The table is shared by the whole process and other tests here replace or empty it, so a test
    // registers the table it needs and doesn't rely on the order of running.
    RegisterFixtureResources();
    const platform::ResourceEntry* bitmap = FindResource(ResourceKind::Bitmap, "TINY_1");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size, 126u);
    EXPECT_EQ(bitmap->data[0], 'B');
    const platform::ResourceEntry* icon = FindResource(ResourceKind::Icon, "5");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size, 126u);
    const platform::ResourceEntry* dialog = FindResource(ResourceKind::Dialog, "99");
    ASSERT_NE(dialog, nullptr);
    // Templates end with a zero byte past their size, so they can be read as text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dialog->data)),
              "99 DIALOG 10, 10, 50, 40\nCAPTION \"FIXTURE\"\nBEGIN\nEND\n");
    EXPECT_EQ(dialog->data[dialog->size], 0);
}

TEST(Resources, KindsAndNamesMustMatch) {
    RegisterFixtureResources();
    EXPECT_EQ(FindResource(ResourceKind::Icon, "TINY_1"), nullptr);
    // The file's prefix chooses the kind and is dropped from the name: the icon is found as "5",
    // not as "ICON_5".
    EXPECT_EQ(FindResource(ResourceKind::Bitmap, "ICON_5"), nullptr);
    EXPECT_EQ(FindResource(ResourceKind::Bitmap, "5"), nullptr);
    // A name must match in full; "9" is only the beginning of "99".
    EXPECT_EQ(FindResource(ResourceKind::Dialog, "9"), nullptr);
    EXPECT_EQ(FindResource(ResourceKind::Bitmap, nullptr), nullptr);
    // Files that are no resources are left out of the table.
    EXPECT_EQ(FindResource(ResourceKind::Bitmap, "notes"), nullptr);
    // Resource names are not case-sensitive.
    EXPECT_NE(FindResource(ResourceKind::Bitmap, "tiny_1"), nullptr);
}

TEST(Resources, EmptyTableFindsNothing) {
    RegisterFixtureResources();
    platform::SetResourceTable(nullptr, 0);
    EXPECT_EQ(FindResource(ResourceKind::Bitmap, "TINY_1"), nullptr);
}

TEST(Resources, GameTableHoldsEveryFileOfTheResourceFolder) {
    RegisterGameResources();
    // The environment variable, when set, takes precedence over the source path built into the
    // program.
    const char* source = std::getenv("KELVANE_SOURCE_DIR");
    if (source == nullptr) {
        source = KELVANE_SOURCE_TREE;
    }
    std::filesystem::path folder = std::filesystem::path(source) / "resources";
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        std::string stem = item.path().stem().string();
        std::string ext = item.path().extension().string();
        ResourceKind kind;
        std::string name;
        // Icons are tested before plain bitmaps because both end in .bmp; the other way round
        // ICON_5.bmp would be looked up as a bitmap. Calling rfind with position 0 matches only at
        // the start of the stem. Cutting 5 characters leaves "5", and cutting the 7 of "DIALOG_"
        // from DIALOG_99 leaves "99".
        if (ext == ".bmp" && stem.rfind("ICON_", 0) == 0) {
            kind = ResourceKind::Icon;
            name = stem.substr(5);
        } else if (ext == ".rc" && stem.rfind("DIALOG_", 0) == 0) {
            kind = ResourceKind::Dialog;
            name = stem.substr(7);
        } else if (ext == ".bmp") {
            kind = ResourceKind::Bitmap;
            name = stem;
        } else {
            continue;
        }
        const platform::ResourceEntry* entry = FindResource(kind, name.c_str());
        // This stops the test at a missing entry, since the entry is dereferenced next.
        ASSERT_NE(entry, nullptr) << item.path();
        std::ifstream in(item.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Equal sizes are asserted first, so that memcmp can't read past the end of the entry's
        // data.
        ASSERT_EQ(entry->size, bytes.size()) << item.path();
        EXPECT_EQ(std::memcmp(entry->data, bytes.data(), bytes.size()), 0) << item.path();
    }
}

}  // namespace
