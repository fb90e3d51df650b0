/*
 * Serves FluidSynth a font pieced together from a patched header, the file's own bytes and a
 * rebuilt block of presets. OfferSoundFontView builds the view for a song, registers it under the
 * font's path and returns an object whose destruction removes the entry. When the synthesizer
 * loads that path, Open looks it up and creates the handle that Read, Seek, Tell and Close work
 * on. The offer must come before the load, as Open returns null for a path that is not registered.
 * A mutex guards the registry, and shared ownership lets an open handle outlast its registration.
 */
#include "platform/sdl/sound_font_view.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/multimedia/sound_font_presets.h"
#include "platform/sdl/audio_libraries.h"

namespace platform::sdl {

namespace {

// Bytes 0 to 11 come from `head`, those from 12 up to `pdtaAt` from the file, and the rest from
// `pdta`. MakeView fills it in; afterwards it is shared as const, so readers need no lock.
struct View {
    std::string path;
    uint8_t head[12] = {};  // "RIFF", the view's size, "sfbk"
    uint64_t pdtaAt = 0;    // where the file's preset data begins: the view's comes instead
    std::vector<uint8_t> pdta;

    uint64_t Size() const { return pdtaAt + pdta.size(); }
};

// The views in use, by the font's path: FluidSynth opens a font by its name alone.
std::mutex registryMutex;
std::map<std::string, std::shared_ptr<const View>> registry;
std::atomic<bool> useViews{true};
std::atomic<int> viewsOpened{0};

// Each open has its own stream and position, so several handles can read one view independently.
struct OpenView {
    std::shared_ptr<const View> view;
    FILE* file = nullptr;
    uint64_t at = 0;
};

void* Open(const char* name) {
    std::shared_ptr<const View> view;
    {
        // The lock covers the lookup alone. The copied pointer keeps the view alive if its
        // registration ends before the file is opened.
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto found = registry.find(name);
        if (found == registry.end())
            return nullptr;
        view = found->second;
    }
    FILE* file = std::fopen(view->path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    ++viewsOpened;
    return new OpenView{std::move(view), file, 0};
}

int Read(void* buffer, fluid_long_long_t count, void* handle) {
    auto* open = static_cast<OpenView*>(handle);
    const View& view = *open->view;
    // A read that would pass the end fails whole, with nothing copied and the position unchanged.
    // Testing `at` first keeps the subtraction from wrapping below zero.
    if (count < 0 || open->at > view.Size() ||
        static_cast<uint64_t>(count) > view.Size() - open->at)
        return FLUID_FAILED;
    auto* out = static_cast<uint8_t*>(buffer);
    uint64_t left = static_cast<uint64_t>(count);
    // One request may cross from one source to the next: with `pdtaAt` at 1000, 30 bytes from 990
    // take 10 from the file and 20 from `pdta`.
    while (left > 0) {
        uint64_t part = 0;
        if (open->at < sizeof view.head) {
            part = std::min<uint64_t>(left, sizeof view.head - open->at);
            std::memcpy(out, view.head + open->at, part);
        } else if (open->at < view.pdtaAt) {
            part = std::min<uint64_t>(left, view.pdtaAt - open->at);
            // Seek changes only `at`, so the stream has to be placed before every read from it.
            if (std::fseek(open->file, static_cast<long>(open->at), SEEK_SET) != 0 ||
                std::fread(out, 1, part, open->file) != part)
                return FLUID_FAILED;
        } else {
            part = left;
            std::memcpy(out, view.pdta.data() + (open->at - view.pdtaAt), part);
        }
        out += part;
        left -= part;
        open->at += part;
    }
    return FLUID_OK;
}

int Seek(void* handle, fluid_long_long_t offset, int origin) {
    auto* open = static_cast<OpenView*>(handle);
    fluid_long_long_t base = 0;
    if (origin == SEEK_CUR)
        base = static_cast<fluid_long_long_t>(open->at);
    else if (origin == SEEK_END)
        base = static_cast<fluid_long_long_t>(open->view->Size());
    else if (origin != SEEK_SET)
        return FLUID_FAILED;
    if (base + offset < 0)
        return FLUID_FAILED;
    // A position past the end is accepted here; the next Read refuses it.
    open->at = static_cast<uint64_t>(base + offset);
    return FLUID_OK;
}

fluid_long_long_t Tell(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<OpenView*>(handle)->at);
}

int Close(void* handle) {
    auto* open = static_cast<OpenView*>(handle);
    std::fclose(open->file);
    delete open;
    return FLUID_OK;
}

uint32_t Little32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The view of `path` with the presets `keep` accepts; null unless the font is laid out as the
// usual ones are: its information, then its sample data, then its preset data, ending the file.
std::shared_ptr<const View> MakeView(const std::string& path, const SongPresets& keep) {
    // The stream closes itself on each early return below; unique_ptr does not call fclose for a
    // null one.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (file == nullptr || std::fseek(file.get(), 0, SEEK_END) != 0)
        return nullptr;
    const long end = std::ftell(file.get());
    if (end < 12 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return nullptr;
    auto view = std::make_shared<View>();
    view->path = path;
    if (std::fread(view->head, 1, 12, file.get()) != 12 ||
        std::memcmp(view->head, "RIFF", 4) != 0 || std::memcmp(view->head + 8, "sfbk", 4) != 0)
        return nullptr;
    const char* order[] = {"INFO", "sdta", "pdta"};
    uint64_t at = 12;
    // The lists must follow one another directly in this order, because `at` moves from the end of
    // one straight to the next.
    for (const char* type : order) {
        uint8_t list[12];
        if (std::fseek(file.get(), static_cast<long>(at), SEEK_SET) != 0 ||
            std::fread(list, 1, 12, file.get()) != 12 || std::memcmp(list, "LIST", 4) != 0 ||
            std::memcmp(list + 8, type, 4) != 0)
            return nullptr;
        const uint64_t size = Little32(list + 4);
        if (size < 4 || at + 8 + size > static_cast<uint64_t>(end))
            return nullptr;
        if (std::strcmp(type, "pdta") != 0) {
            at += 8 + size + (size & 1);
            continue;
        }
        // Only the pad byte of an odd size may follow the list, and a file that lacks that byte
        // passes too.
        if (at + 8 + size + (size & 1) < static_cast<uint64_t>(end))
            return nullptr;  // something follows the preset data
        // The list's type is counted in its size but has already been read, which leaves the
        // stream at the first byte of the content.
        std::vector<uint8_t> pdta(size - 4);
        if (std::fread(pdta.data(), 1, pdta.size(), file.get()) != pdta.size())
            return nullptr;
        std::optional<std::vector<uint8_t>> rebuilt =
            RebuildPresetData(pdta.data(), pdta.size(), keep);
        if (!rebuilt)
            return nullptr;
        // `at` is still the position of the "LIST" tag, so the rebuilt bytes replace the whole
        // list, its header and type included.
        view->pdtaAt = at;
        view->pdta = std::move(*rebuilt);
    }
    // A RIFF size leaves out its own tag and size field and is stored lowest byte first: a view of
    // 1200 bytes gives 1192, written as A8 04 00 00.
    const uint64_t riff = view->Size() - 8;
    for (int i = 0; i < 4; ++i)
        view->head[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return view;
}

// Ends a view's registration; files still open keep the view itself.
struct Registration {
    explicit Registration(std::string path) : font(std::move(path)) {}
    ~Registration() {
        std::lock_guard<std::mutex> lock(registryMutex);
        registry.erase(font);
    }
    // A copy's destructor would erase the path a second time, possibly removing a later view's
    // entry.
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    std::string font;
};

}  // namespace

std::shared_ptr<void> OfferSoundFontView(fluid_synth_t* synth, fluid_settings_t* settings,
                                         const std::string& font, const std::vector<char>& song) {
    if (!useViews)
        return nullptr;
    const SongPresets keep =
        PresetsSongCanSelect(reinterpret_cast<const uint8_t*>(song.data()), song.size());
    if (keep.everything)
        return nullptr;
    std::shared_ptr<const View> view = MakeView(font, keep);
    if (view == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        // emplace leaves an existing entry alone, so the synthesizer that registered this path
        // first keeps its view.
        if (!registry.emplace(font, view).second)
            return nullptr;
    }
    // Created only once the entry is in, since its destructor erases by path and would otherwise
    // remove another synthesizer's entry. From here on, an early return withdraws the view again.
    auto registration = std::make_shared<Registration>(font);
    fluid_sfloader_t* loader = Synthesizer()->new_defsfloader(settings);
    if (loader == nullptr)
        return nullptr;
    Synthesizer()->sfloader_set_callbacks(loader, Open, Read, Seek, Tell, Close);
    // The synthesizer owns the loader from here, and tries it before its own.
    Synthesizer()->synth_add_sfloader(synth, loader);
    // Though returned as a pointer to void, it still runs Registration's destructor when the last
    // copy goes.
    return registration;
}

// Only later offers are affected; views already registered can still be opened.
void UseSoundFontViews(bool use) {
    useViews = use;
}

// Open adds one after both the lookup and fopen succeed, and the count is never reset.
int SoundFontViewsOpened() {
    return viewsOpened;
}

}  // namespace platform::sdl
