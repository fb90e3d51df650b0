// Decoded resource pictures, shared by LoadBitmap and TDib.
#include "platform/gdi/picture_cache.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/gdi/bmp_decoder.h"

namespace platform {
namespace {

// Every picture decoded while something still holds it; the one used last is held here too, so
// that a picture loaded on every paint is decoded once, and one whose screen is gone (the name
// picture) is freed.
std::map<const ResourceEntry*, std::weak_ptr<Surface>>& Cache() {
    static std::map<const ResourceEntry*, std::weak_ptr<Surface>> cache;
    return cache;
}
std::shared_ptr<Surface>& LastUsed() {
    static std::shared_ptr<Surface> last;
    return last;
}

// Reports a picture that cannot be shown, once per picture and problem.
void ReportOnce(const char* name, const std::string& problem) {
    static std::set<std::string> reported;
    const std::string what =
        "picture resource \"" + std::string(name != nullptr ? name : "(null)") + "\" " + problem;
    if (reported.insert(what).second) {
        std::fprintf(stderr, "Kelvane: %s\n", what.c_str());
    }
}

// Drops every decoded picture when another resource table was registered since the last look.
void ForgetPicturesOfAnOldTable() {
    static unsigned seen = 0;
    const unsigned now = ResourceTableGeneration();
    if (now != seen) {
        Cache().clear();
        LastUsed().reset();
        seen = now;
    }
}

}  // namespace

std::shared_ptr<Surface> DecodedPicture(ResourceKind kind, const char* name) {
    ForgetPicturesOfAnOldTable();
    const ResourceEntry* entry = FindResource(kind, name);
    if (entry == nullptr) {
        ReportOnce(name, "is missing");
        return nullptr;
    }
    auto& cache = Cache();
    auto found = cache.find(entry);
    if (found != cache.end()) {
        if (std::shared_ptr<Surface> held = found->second.lock()) {
            LastUsed() = held;
            return held;
        }
        cache.erase(found);
    }
    LastUsed().reset();  // before decoding the next one: the two are not held at once
    auto picture = std::make_shared<Surface>();
    std::string error;
    if (!DecodeBmp(entry->data, entry->size, *picture, &error)) {
        ReportOnce(name, "cannot be read: " + error);
        return nullptr;
    }
    cache.emplace(entry, picture);
    LastUsed() = picture;
    return picture;
}

std::shared_ptr<const Surface> DecodedPictureAt(const void* bits) {
    for (const auto& [entry, weak] : Cache()) {
        std::shared_ptr<Surface> picture = weak.lock();
        if (picture && !picture->pixels.empty() && picture->pixels.data() == bits) {
            return picture;
        }
    }
    return nullptr;
}

}  // namespace platform
