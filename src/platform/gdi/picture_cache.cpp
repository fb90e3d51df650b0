// Decoded resource pictures, shared by LoadBitmap and TDib.
#include "platform/gdi/picture_cache.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/gdi/bmp_decoder.h"

namespace platform {
namespace {

std::map<const ResourceEntry*, std::shared_ptr<Surface>>& Cache() {
    static std::map<const ResourceEntry*, std::shared_ptr<Surface>> cache;
    return cache;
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

}  // namespace

std::shared_ptr<Surface> DecodedPicture(ResourceKind kind, const char* name) {
    const ResourceEntry* entry = FindResource(kind, name);
    if (entry == nullptr) {
        ReportOnce(name, "is missing");
        return nullptr;
    }
    auto& cache = Cache();
    auto found = cache.find(entry);
    if (found != cache.end()) {
        return found->second;
    }
    auto picture = std::make_shared<Surface>();
    std::string error;
    if (!DecodeBmp(entry->data, entry->size, *picture, &error)) {
        ReportOnce(name, "cannot be read: " + error);
        return nullptr;
    }
    cache.emplace(entry, picture);
    return picture;
}

void ForgetDecodedPictures() {
    Cache().clear();
}

}  // namespace platform
